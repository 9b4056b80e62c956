#pragma once
// Reply family "agnss" of the simulated receiver: a receiver under time-to-first-fix tests, and the
// plain receiver model behind it (also driven directly, on virtual time, by the engine's tests).
//
// The model, given the bytes it receives and the time:
//   - "$reset,0,hff|h00|h01" and "RESET [EPHEM [ALMANAC IONUTC POSITION]]" restart it (cold, hot, warm;
//     the last command of a pair decides); it is silent until its start-up banner, which leaves after
//     the banner delay: "devicename:..." (dialect 1) or "FWVer:..." (dialect 2);
//   - from then on a GGA sentence each second: quality 0 (no position), 1 from the fix delay of the
//     reset kind (shorter once ephemeris frames, RTCM 1019/1020/1042/63/1044/1045/1046, arrived after
//     the restart), 4 from the RTK delay after the fix; before the first restart it reports quality 1;
//   - dialect 1 acknowledges "$AIDTIME,..." and "$AIDPOS,..." with "$command,<command>,response: OK*hh";
//   - "AGNSSSTATUSA 1" (dialect 1) is answered by "#AGNSSSTATUSA,...", "$AIDINFO" (dialect 2) by
//     "$AIDINFO,...".
// All delays are divided by the time scale.
//
// Options of the family (Context::option): "agnss.dialect" 1|2; "agnss.banner" yes|no|both;
// "agnss.ack" yes|no; "agnss.status" yes|no; "agnss.fix" yes|no; "agnss.scale" (a number, default 1).
// The family starts with the first line it understands; from then on it takes every byte raw.

#include "recsim/family.h"

#include <QByteArray>
#include <QList>
#include <deque>

namespace recsim {
namespace families {

struct AgnssReceiverOptions
{
    int dialect = 1;
    bool banner = true;
    bool bothBannerWords = false; // "devicename" and "FWVer" in one banner
    int bannerSplitAt = -1;       // >= 0: the banner word leaves in two pieces, split after this many letters
    bool acknowledge = true;
    bool statusReply = true;
    bool fix = true;              // false: never a fix
    bool garbled = false;         // every byte out as at a wrong line rate
    double timeScale = 1.0;
    int bannerDelayMs = 1500;
    int fixDelayMs[3] = {30000, 5000, 20000};     // cold, hot, warm
    int aidedFixDelayMs[3] = {8000, 3000, 6000}; // once ephemeris frames arrived
    int rtkDelayMs = 10000;                       // after the first fix
    double latitude = 31.2304;
    double longitude = 121.4737;
    double altitude = 12.5;
    double separation = 8.5;
};

class AgnssReceiverModel
{
public:
    struct TimedBytes
    {
        qint64 at;
        QByteArray bytes;
    };

    explicit AgnssReceiverModel(const AgnssReceiverOptions &options = AgnssReceiverOptions());

    // Bytes from the program at time nowMs (milliseconds since the epoch).
    void receive(const QByteArray &bytes, qint64 nowMs);
    // Everything the receiver sends up to nowMs.
    QByteArray output(qint64 nowMs);

    // Command lines understood so far, with the time they arrived.
    QList<TimedBytes> commands() const { return m_commands; }
    int restarts() const { return m_restarts; }
    int ephemerisFrames() const { return m_ephemerisFrames; }
    // Every byte received, frames included.
    QByteArray received() const { return m_received; }

private:
    qint64 scaled(int ms) const;
    void start(qint64 nowMs);
    void absorb(qint64 nowMs);
    void handleLine(const QByteArray &line, qint64 nowMs);
    void restart(int kind, qint64 nowMs);
    void onEphemeris(qint64 nowMs);
    void schedule(qint64 due, const QByteArray &bytes);
    QByteArray ggaAt(qint64 at) const;
    QByteArray bannerText() const;

    AgnssReceiverOptions m_options;
    bool m_started = false;
    QByteArray m_input;
    QByteArray m_received;
    QList<TimedBytes> m_commands;
    std::deque<TimedBytes> m_events; // ordered by time
    qint64 m_nextGga = -1;           // -1: silent (restarting, before the banner delay)
    qint64 m_bootAt = -1;
    int m_kind = 0;
    qint64 m_fixAt = -1;
    qint64 m_rtkAt = -1;
    bool m_aided = false;
    bool m_timeAided = false;
    bool m_positionAided = false;
    int m_restarts = 0;
    int m_ephemerisFrames = 0;
    qint64 m_outCount = 0;
};

Family agnss();

} // namespace families
} // namespace recsim
