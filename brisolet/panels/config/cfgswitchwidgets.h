#pragma once
// The CONFIG switch panels: position-bias compensation, Doppler position prediction and the
// clock-offset compensation of RTCM raw data.

#include "cfgswitchwidget.h"

class cfgPsrPosBiasWidget : public CfgSwitchWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgPsrPosBiasWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
};

class cfgPsrveldrPosWidget : public CfgSwitchWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgPsrveldrPosWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
};

class cfgRtcmLockOffsetWidget : public CfgSwitchWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgRtcmLockOffsetWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
};
