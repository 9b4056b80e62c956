#pragma once
// IMU measurement rate panel: reads and sets the inertial sampling interval with "$CFGIMUMEAS",
// offered as 50 Hz (interval 20 ms) or 100 Hz (10 ms).

#include "frame/cfgbasewidget1.h"

class QComboBox;

class CfgImuMeaswidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CfgImuMeaswidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

public slots:
    void onSetConfig();
    void onUpdateBuffer(QByteArray data) override;

public:
    // "$CFGIMUMEAS,<interval>*hh": "10" selects 100 Hz, any other positive interval 50 Hz.
    bool parseReply(QString line) override;

private:
    QComboBox *m_fwdCombo = nullptr;
};
