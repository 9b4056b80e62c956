/*
 * Decides what part of a correction stream goes on and to which receivers. The filter joins each
 * chunk to the bytes left over from the one before and cuts complete frames from the front, one
 * mutex guarding carry and CRC spans together. The route helpers keep no state and read a table of
 * four receiver records. The snapshot hands out shared pointers to a constant plan, so a reader's
 * plan stays valid after a later publish.
 */
#include "rtcmforward.h"

#include "rtcmframe.h"

#include <QMutexLocker>

QByteArray RtcmFrameFilter::feed(const QByteArray &chunk)
{
    QMutexLocker lock(&m_mutex);
    m_carry.append(chunk);
    QByteArray frames;
    const auto *data = reinterpret_cast<const unsigned char *>(m_carry.constData());
    const int used = RtcmFrame::scan(data, m_carry.size(), false, m_spans, [&](const unsigned char *frame, int length) {
        // The length passed in leaves out the framing bytes, so Overhead is added to copy the
        // frame whole.
        frames.append(reinterpret_cast<const char *>(frame), length + RtcmFrame::Overhead);
    });
    // What is left starts with a preamble of a frame that may still complete (at most one frame long).
    m_carry.remove(0, used);
    // The spans describe the carry, so they must drop the same number of bytes from the front or
    // they would no longer match it.
    m_spans.dropFront(used);
    return frames;
}

void RtcmFrameFilter::reset()
{
    QMutexLocker lock(&m_mutex);
    m_carry.clear();
    m_spans.reset();
}

int RtcmFrameFilter::carried() const
{
    QMutexLocker lock(&m_mutex);
    return m_carry.size();
}

namespace RtcmRoutes {

namespace {
bool isOpenSerial(const RecInfo &rec)
{
    return rec.isOpen && rec.connectType == SerialLink && !rec.portName.isEmpty();
}
} // namespace

int openSerialSlot(const RecInfo *records, const QString &port)
{
    if (!records || port.isEmpty())
        return -1;
    // The table must hold at least four records; if two open slots share a port name, the lower
    // one wins.
    for (int slot = 0; slot < 4; ++slot) {
        if (isOpenSerial(records[slot]) && records[slot].portName == port)
            return slot;
    }
    return -1;
}

QStringList openSerialPorts(const RecInfo *records)
{
    QStringList ports;
    if (!records)
        return ports;
    for (int slot = 0; slot < 4; ++slot) {
        if (isOpenSerial(records[slot]))
            ports.append(records[slot].portName);
    }
    return ports;
}

QVector<int> forwardSlots(const RecInfo *records, const QStringList &ports, int sourceSlot)
{
    QVector<int> targets;
    if (!records)
        return targets;
    for (int slot = 0; slot < 4; ++slot) {
        const RecInfo &rec = records[slot];
        if (slot != sourceSlot && isOpenSerial(rec) && rec.station && ports.contains(rec.portName))
            targets.append(slot);
    }
    return targets;
}

QString hexText(const QByteArray &chunk)
{
    const int count = qMin(chunk.size(), 100);
    QString text;
    text.reserve(count * 3);
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(chunk.at(i));
        // High nibble first: byte 0xD3 gives digits[13] and digits[3], hence "d3 ".
        text.append(QLatin1Char(digits[byte >> 4]));
        text.append(QLatin1Char(digits[byte & 0x0F]));
        text.append(QLatin1Char(' '));
    }
    return text;
}

QString plainText(const QByteArray &chunk)
{
    // With no zero byte the whole chunk is converted; a zero in first place gives an empty text.
    const int zero = chunk.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? chunk : chunk.left(zero));
}

QString levelColor(uint level)
{
    if (level == 1)
        return QStringLiteral("#FF8000");
    if (level == 2)
        return QStringLiteral("#00FF00");
    return QStringLiteral("#FF0000");
}

QString reportText(const QString &text)
{
    QString line = text.section(QLatin1Char('\n'), 0, 0);
    QString out;
    out.reserve(qMin(line.size(), MaxReportLength));
    for (const QChar c : qAsConst(line)) {
        // The limit counts the characters kept, so unprintable ones that are skipped don't use it
        // up.
        if (out.size() >= MaxReportLength)
            break;
        if (c.isPrint())
            out.append(c);
    }
    return out;
}

} // namespace RtcmRoutes

RtcmForwardSnapshot::RtcmForwardSnapshot()
    : m_plan(std::make_shared<const RtcmForwardPlan>())
{}

std::shared_ptr<const RtcmForwardPlan> RtcmForwardSnapshot::current() const
{
    QMutexLocker lock(&m_mutex);
    return m_plan;
}

void RtcmForwardSnapshot::publish(RtcmForwardPlan plan)
{
    // Built before locking, so readers don't wait for the allocation, only for the pointer to
    // change.
    auto next = std::make_shared<const RtcmForwardPlan>(std::move(plan));
    QMutexLocker lock(&m_mutex);
    m_plan = std::move(next);
}
