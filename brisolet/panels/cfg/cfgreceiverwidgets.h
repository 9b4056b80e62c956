#pragma once
// Receiver-wide panels of the $CFG receivers: product information ("$PDTINFO"), restart
// ("$RESET"), saving the configuration ("$CFGSAVE") and restoring the factory one ("$CFGCLR").
// None of them sends by itself: a restart, save or factory reset goes out on the host's Send.

#include "cfgkeypanel.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class PDTInfoWidget : public CfgKeyPanel
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit PDTInfoWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

public:
    // "$PDTINFO,<product>,<not shown>,<hardware>,<firmware>,<part number>,<serial>*hh" ("$pdtinfo" too).
    bool parseReply(QString line) override;

private:
    QLineEdit *m_productName = nullptr;
    QLineEdit *m_hardwareVersion = nullptr;
    QLineEdit *m_firmwareVersion = nullptr;
    QLineEdit *m_partNumber = nullptr;
    QLineEdit *m_serialNumber = nullptr;
};

class ResetWidget : public CfgKeyPanel
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit ResetWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

public slots:
    void onHotStartRadio(bool isCheck);
    void onWarmStartRadio(bool isCheck);
    void onColdStartRadio(bool isCheck);

private:
    void writeReset(bool isCheck, const char *hexField);
};

// Base of the two panels whose command has no parameter: choosing the item puts it in the editor.
class CfgFixedCommandWidget : public CfgKeyPanel
{
    Q_OBJECT

public:
    CfgFixedCommandWidget(QWidget *parent, QTextBrowser *textbrower, const QString &command, const QString &helpText);

    void prepareCmd() override;

private:
    QString m_command;
};

class CFGSaveWidget : public CfgFixedCommandWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CFGSaveWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
};

class CFGClearWidget : public CfgFixedCommandWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CFGClearWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
};
