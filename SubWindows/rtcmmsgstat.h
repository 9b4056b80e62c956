#pragma once
// Per-type statistics of an RTCM 3 stream: frames are cut from a growing buffer and counted by
// message type, with the satellite counts of multiple-signal messages. No widget: the monitor
// window shows the records, tests and benchmarks use the class directly.

#include "checksums.h"

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

struct RtcmMsgStat
{
    qint32 count = 0;
    qint32 type = 0;
    qint32 epochTime = 0;   // seconds; 0 for types without an epoch time
    qint32 avgLength = 0;   // running integer mean of the payload lengths
    qint32 lastSize = 0;    // payload length of the last counted message
    qint32 numSats = 0;     // satellites of the last epoch, summed over a multiple message
    qint32 multiMsgFlag = 0;
};

class RtcmStatistics
{
public:
    // The most the frame buffer holds between chunks: the start of one incomplete frame. Every
    // chunk is scanned whole first, so no frame is lost however the stream is read.
    static constexpr int MaxHeldBytes = Crc24qSpans::MaxSpan - 1;

    // Appends a chunk of the stream and counts every frame completed by it.
    void addBytes(const QByteArray &data);
    void addBytes(const char *data, int size);

    // Cuts and checks the frames of the buffer; keeps only an incomplete frame at its end
    // (at most MaxHeldBytes).
    void parseRtcmBuffer();
    void updateMsgStat(int type, int length, int numSats, int epochTime, int multiMsgFlag);

    const QVector<RtcmMsgStat> &records() const { return m_records; }
    const RtcmMsgStat *record(int type) const;
    // Empties the records (a new monitoring run); the frame buffer stays.
    void clearRecords() { m_records.clear(); }
    const QByteArray &frameBuffer() const { return m_buffer; }

private:
    void countFrame(const unsigned char *frame, int length);

    QByteArray m_buffer;
    Crc24qSpans m_spans; // what is known of the buffer's CRCs between chunks
    QVector<RtcmMsgStat> m_records; // in order of first appearance
};
