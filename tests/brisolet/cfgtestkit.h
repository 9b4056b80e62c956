#pragma once
// Small helpers of the configuration library tests: a settable clock and reply-line builders.

#include "cfgbasewidget1.h"
#include "commonhelpers.h"

#include <QByteArray>
#include <QString>

// Replaces the panels' clock for the life of the object.
class ManualClock
{
public:
    explicit ManualClock(quint32 start = 1700000000u) : m_now(start)
    {
        CfgBaseWidget1::setClock([this] { return m_now; });
    }
    ~ManualClock() { CfgBaseWidget1::setClock({}); }
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    void advance(quint32 seconds) { m_now += seconds; }
    void set(quint32 now) { m_now = now; }
    quint32 now() const { return m_now; }

private:
    quint32 m_now;
};

// "$<body>*hh\r\n" with the NMEA checksum of body.
inline QByteArray withChecksum(const QByteArray &body)
{
    return "$" + body + "*" + QByteArray::number(nmeaChecksum(body), 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// The listing line of one setting: "$CONFIG,<key>,<command>*hh\r\n".
inline QByteArray listingLine(const QByteArray &key, const QByteArray &command)
{
    return withChecksum("CONFIG," + key + "," + command);
}

// The receiver's acknowledgement: "$command,<command>,response: <response>*hh\r\n".
inline QByteArray ackLine(const QByteArray &command, const QByteArray &response = "OK")
{
    return withChecksum("command," + command + ",response: " + response);
}
