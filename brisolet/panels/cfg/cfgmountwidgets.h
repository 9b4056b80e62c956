#pragma once
// Installation panels of the $CFG receivers: the mounting angles of the receiver in the vehicle
// ("$CFGROTAT", X/Y/Z in 0.01 degree and the installation mode) and the polarity of the odometer's
// direction signal ("$CFGODOFWD").

#include "cfgkeypanel.h"

class QComboBox;
class QLineEdit;

class CFGRotatWidget : public CfgKeyPanel
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CFGRotatWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    // "$CFGROTAT,<x>,<y>,<z>,<mode>\r\n": the angles as typed, the mode 0, 2 or empty.
    QString composeCommand() const;

public slots:
    void onSetConfig();

public:
    // "$CFGROTAT,<x>,<y>,<z>,<mode>*hh"; a mode the combo does not offer fails the query.
    bool parseReply(QString line) override;

private:
    QLineEdit *m_angleX = nullptr;
    QLineEdit *m_angleY = nullptr;
    QLineEdit *m_angleZ = nullptr;
    QComboBox *m_modeCombo = nullptr;
};

class CFGOdofwdWidget : public CfgKeyPanel
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CFGOdofwdWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    // "$CFGODOFWD,<polarity>\r\n".
    QString composeCommand() const;

public slots:
    void onSetConfig();

public:
    // "$CFGODOFWD,<polarity>*hh", polarity 0 or 1.
    bool parseReply(QString line) override;

private:
    QComboBox *m_fwdCombo = nullptr;
};
