#pragma once
// One-setting panels of the $CFG receivers: the dynamic model and static-hold threshold
// ("$CFGDYN"), the height reference ("$CFGGEOID") and the interference-detection output
// ("$CFGCWOUT"). Their form texts are translated in the forms' own contexts.

#include "cfgkeypanel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class Cfgdynwidget : public CfgKeyPanel
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit Cfgdynwidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    // "$CFGDYN,<mask>,<model>,<velocity>\r\n": mask bit 0 dynamic model, bit 1 static hold.
    QString composeCommand() const;

public slots:
    void onSetConfig();

public:
    // "$CFGDYN,h0<n>,<model>,<velocity>*hh" with n 0 to 3; the model is read when bit 0 is set
    // (0 or 1), the velocity when bit 1 is.
    bool parseReply(QString line) override;

private:
    QCheckBox *m_dynModel = nullptr;
    QComboBox *m_dynCombo = nullptr;
    QCheckBox *m_staticHold = nullptr;
    QLineEdit *m_staticVel = nullptr;
};

class Cfggeoidwidget : public CfgKeyPanel
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit Cfggeoidwidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    // "$CFGGEOID,<0|1>\r\n".
    QString composeCommand() const;

public slots:
    void onSetConfig();

public:
    bool parseReply(QString line) override;

private:
    QComboBox *m_fwdCombo = nullptr;
};

class Cfgcwoutwidget : public CfgKeyPanel
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit Cfgcwoutwidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    // "$CFGCWOUT,<0|1>\r\n".
    QString composeCommand() const;

public slots:
    void onFWDTypeCombo();

public:
    bool parseReply(QString line) override;

private:
    QComboBox *m_fwdCombo = nullptr;
};
