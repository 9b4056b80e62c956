#pragma once
// Two data-protocol settings, one command at a time: the NMEA 0183 version of the receiver's
// sentences (CONFIG NMEA0183) and whether the BDS B1C and B2a signals go into its RTCM output
// (CONFIG RTCMB1CB2A).

#include "frame/cfgbasewidget1.h"

#include <functional>

class QButtonGroup;
class QRadioButton;

class cfgProtocolVersionwidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgProtocolVersionwidget(QWidget *parent = nullptr, QTextBrowser *editor = nullptr);
    ~cfgProtocolVersionwidget() override;

public slots:
    void onSetConfig();
    void onUpdateBuffer(QByteArray data) override;

public:
    // Takes one NMEAVERSION or RTCMB1CB2A line; the buttons change only when the whole listing
    // was good.
    bool parseReply(QString line) override;

protected:
    void applyRead() override;
    void requestReset() override;

private:
    QRadioButton *m_nmea = nullptr;
    QRadioButton *m_v410 = nullptr;
    QRadioButton *m_v411 = nullptr;
    QRadioButton *m_rtcm = nullptr;
    QRadioButton *m_yes = nullptr;
    QRadioButton *m_no = nullptr;
    QList<std::function<void()>> m_readSteps;
    QString m_command;
};
