#pragma once
// The rules of the RTCM monitor's data road, apart from the widgets: which receivers a correction
// stream may go to, what of it may go there (whole CRC-valid frames only), and the snapshot of
// that decision which the router thread reads while the GUI thread changes it.

#include "checksums.h"
#include "recinfo.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class MsgTransferStation;

// Cuts whole CRC-valid RTCM 3 frames out of a stream that arrives in arbitrary chunks. Everything
// else (NMEA, command replies, noise, frames with a bad CRC) is dropped, so a receiver's command
// input never sees it. At most one incomplete frame is carried to the next chunk. Thread-safe.
class RtcmFrameFilter
{
public:
    // The frames completed by this chunk, concatenated in stream order.
    QByteArray feed(const QByteArray &chunk);
    void reset();
    int carried() const;

private:
    mutable QMutex m_mutex;
    QByteArray m_carry;
    Crc24qSpans m_spans; // what is known of the carry's CRCs
};

namespace RtcmRoutes {

// The slot (0 to 3) whose receiver is open on a serial link named port, or -1. A slot that moved to
// TCP keeps its old serial name in its record, so only open serial links count.
int openSerialSlot(const RecInfo *records, const QString &port);
// Names of the ports that are open receivers' serial links.
QStringList openSerialPorts(const RecInfo *records);
// Slots to forward corrections to: open serial receivers whose port is among ports, never the
// source slot (its own corrections would go back into it).
QVector<int> forwardSlots(const RecInfo *records, const QStringList &ports, int sourceSlot);

// Hex of the first 100 bytes, "d3 00 13 " form.
QString hexText(const QByteArray &chunk);
// The chunk as UTF-8 text up to its first zero byte.
QString plainText(const QByteArray &chunk);
// "#FF8000" for level 1, "#00FF00" for 2, "#FF0000" otherwise.
QString levelColor(uint level);
// A tool's report as the status line shows it: one line, printable, at most MaxReportLength.
constexpr int MaxReportLength = 200;
QString reportText(const QString &text);

} // namespace RtcmRoutes

// What the monitor's consumer does with a chunk, decided in the GUI thread and read in router
// threads. Each value is immutable once published; a change publishes a new one.
struct RtcmForwardPlan
{
    int outputFlag = 0;                          // bit 0: receivers' links; > 1: the output tool
    QVector<MsgTransferStation *> receiverRouters; // routers of the receivers to forward to
    std::function<void(const QByteArray &)> outputSink; // the output tool's write operation
    std::function<void(const QByteArray &)> recordSink; // raw stream of a receiver-port source
    bool forwardNothing = false;                 // the cloud source: its bytes are the kit's own
};

class RtcmForwardSnapshot
{
public:
    RtcmForwardSnapshot();
    std::shared_ptr<const RtcmForwardPlan> current() const;
    void publish(RtcmForwardPlan plan);

private:
    mutable QMutex m_mutex;
    std::shared_ptr<const RtcmForwardPlan> m_plan;
};
