#pragma once
// The sign of the phase-range rate in RTCM MSM5/MSM7 messages (CONFIG RTCMPHASERATE) and the
// time-out of differential data (CONFIG DGPS TIMEOUT; 0 switches pseudo-range differential off).

#include "frame/cfgbasewidget1.h"

class QLineEdit;
class QRadioButton;

class cfgCarrierPhaseWidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgCarrierPhaseWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~cfgCarrierPhaseWidget() override;

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

private:
    QRadioButton *m_same = nullptr;
    QRadioButton *m_opposite = nullptr;
};

class cfgDgpstimewidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgDgpstimewidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~cfgDgpstimewidget() override;

public slots:
    void onSetConfig();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

private:
    QRadioButton *m_on = nullptr;
    QRadioButton *m_off = nullptr;
    QLineEdit *m_timeout = nullptr;
};
