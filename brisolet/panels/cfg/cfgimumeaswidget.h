#pragma once
// IMU measurement rate panel: reads and sets the inertial sampling interval with "$CFGIMUMEAS",
// offered as 50 Hz (interval 20 ms) or 100 Hz (10 ms).

#include "cfgkeypanel.h"

class QComboBox;

class CfgImuMeaswidget : public CfgKeyPanel
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CfgImuMeaswidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

public slots:
    void onSetConfig();

public:
    // "$CFGIMUMEAS,<interval>*hh": "10" selects 100 Hz, any other positive interval 50 Hz.
    bool parseReply(QString line) override;

private:
    QComboBox *m_fwdCombo = nullptr;
};
