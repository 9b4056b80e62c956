/*
 * Cuts RTCM 3 frames out of a byte stream that arrives in chunks of any size and keeps one running
 * record per message type. A chunk joins the held buffer, the scan hands each frame it finds to
 * countFrame, and updateMsgStat folds that frame into its type's record. The consumed front is
 * then dropped from m_buffer and m_spans alike, so both keep describing the same bytes.
 */
#include "rtcmmsgstat.h"

#include "rtcmframe.h"

void RtcmStatistics::addBytes(const QByteArray &data)
{
    addBytes(data.constData(), data.size());
}

void RtcmStatistics::addBytes(const char *data, int size)
{
    m_buffer.append(data, size);
    parseRtcmBuffer();
}

void RtcmStatistics::parseRtcmBuffer()
{
    const auto *data = reinterpret_cast<const unsigned char *>(m_buffer.constData());
    const int consumed = RtcmFrame::scan(data, m_buffer.size(), false, m_spans,
                                         [this](const unsigned char *frame, int length) {
                                             countFrame(frame, length);
                                         });
    if (consumed >= m_buffer.size())
        m_buffer.clear();
    else if (consumed > 0)
        m_buffer.remove(0, consumed);
    m_spans.dropFront(consumed);
}

void RtcmStatistics::countFrame(const unsigned char *frame, int length)
{
    const int type = RtcmFrame::messageType(frame);
    const int epochTime = RtcmFrame::epochTime(frame, length);
    // Types that are not MSM keep flag 0, so each of their frames counts as a new message.
    int numSats = 0;
    int multiMsgFlag = 0;
    if (RtcmFrame::isMsm(type)) {
        multiMsgFlag = RtcmFrame::multipleMessageFlag(frame, length);
        numSats = RtcmFrame::satelliteCount(frame, length);
    }
    updateMsgStat(type, length, numSats, epochTime, multiMsgFlag);
}

void RtcmStatistics::updateMsgStat(int type, int length, int numSats, int epochTime, int multiMsgFlag)
{
    for (RtcmMsgStat &stat : m_records) {
        if (stat.type != type)
            continue;
        // Example: 8 satellites with flag 1, then 5 with flag 0 at the same epoch, give 13
        // satellites and one count.
        if (stat.epochTime == epochTime && stat.multiMsgFlag != 0) {
            // Continuation of a multiple message of the same epoch: only the satellites add up.
            stat.numSats += numSats;
            stat.multiMsgFlag = multiMsgFlag;
            return;
        }
        const quint64 oldCount = quint32(stat.count);
        const quint64 newCount = oldCount + 1;
        // 64-bit intermediate: mean x count passes 2^32 after a few million messages.
        const quint64 sum = quint64(quint32(stat.avgLength)) * oldCount + quint32(length);
        stat.count = qint32(newCount);
        stat.epochTime = epochTime;
        // Truncating mean: 3 messages of mean 10 and a new one of 15 give 45 / 4 = 11.
        stat.avgLength = qint32(sum / newCount);
        stat.lastSize = length;
        stat.numSats = numSats;
        stat.multiMsgFlag = multiMsgFlag;
        return;
    }
    RtcmMsgStat stat;
    stat.count = 1;
    stat.type = type;
    stat.epochTime = epochTime;
    stat.avgLength = length;
    stat.lastSize = length;
    stat.numSats = numSats;
    stat.multiMsgFlag = multiMsgFlag;
    m_records.append(stat);
}

// The pointer goes into m_records, so use it before the next frame or clearRecords.
const RtcmMsgStat *RtcmStatistics::record(int type) const
{
    for (const RtcmMsgStat &stat : m_records) {
        if (stat.type == type)
            return &stat;
    }
    return nullptr;
}
