#pragma once
// The pulse-per-second output (CONFIG PPS): off, or on in one of three modes with the time
// system, polarity, width, period and two delays, all in one line.

#include "frame/cfgbasewidget1.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

class cfgPPSwidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgPPSwidget(QWidget *parent = nullptr, QTextBrowser *editor = nullptr);
    ~cfgPPSwidget() override;

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;
    void onRetranslateUI();

public:
    bool parseReply(QString line) override;

private:
    QRadioButton *m_disable = nullptr;
    QRadioButton *m_enable = nullptr;
    QRadioButton *m_enable2 = nullptr;
    QRadioButton *m_enable3 = nullptr;
    QComboBox *m_timeSystem = nullptr;
    QComboBox *m_polarity = nullptr;
    QLineEdit *m_width = nullptr;
    QComboBox *m_period = nullptr;
    QLineEdit *m_rfDelay = nullptr;
    QLineEdit *m_userDelay = nullptr;
    QString m_command;
};
