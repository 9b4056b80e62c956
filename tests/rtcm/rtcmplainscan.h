#pragma once
// The RTCM 3 frame rules written as plainly as they can be, for tests and fuzz targets to hold the
// program's scan against: a bitwise CRC-24Q and a scan that computes it over every candidate.

#include <QPair>
#include <QVector>
#include <QtGlobal>

namespace RtcmTest {

inline quint32 bitwiseCrc24q(const unsigned char *p, int n)
{
    quint32 crc = 0;
    for (int i = 0; i < n; ++i) {
        crc ^= quint32(p[i]) << 16;
        for (int b = 0; b < 8; ++b) {
            crc <<= 1;
            if (crc & 0x1000000)
                crc ^= 0x1864CFB;
        }
    }
    return crc & 0xFFFFFF;
}

// The frame scan as plainly as it can be written: at every preamble the CRC over the whole candidate.
// A candidate that would end past the data stops a scan that expects more bytes (it may still
// complete); for a scan at the end of the data it is noise. Frames are given as (offset, payload
// length), with the position of the first byte not consumed.
struct ScanResult
{
    QVector<QPair<int, int>> frames;
    int consumed = 0;
    bool operator==(const ScanResult &other) const { return frames == other.frames && consumed == other.consumed; }
};

// The CRC-24Q of a span; the bitwise one unless a caller needs speed.
using SpanCrc = quint32 (*)(const unsigned char *, int);

// Both scans in one pass: they go the same way up to the first candidate that would end past the data.
struct PlainScans
{
    ScanResult atEnd;      // no more bytes will come
    ScanResult moreToCome; // more bytes may follow
};

inline PlainScans plainScans(const unsigned char *p, int size, SpanCrc crcOf = bitwiseCrc24q)
{
    PlainScans result;
    bool stopped = false; // the scan that expects more has stopped
    int i = 0;
    while (i < size) {
        if (p[i] != 0xD3) {
            ++i;
            continue;
        }
        const int len = i + 3 <= size ? ((p[i + 1] & 3) << 8) | p[i + 2] : -1;
        if (len < 0 || i + len + 6 > size) {
            if (!stopped) {
                stopped = true;
                result.moreToCome.frames = result.atEnd.frames;
                result.moreToCome.consumed = i;
            }
            ++i;
            continue;
        }
        const quint32 crc = (quint32(p[i + len + 3]) << 16) | (quint32(p[i + len + 4]) << 8) | p[i + len + 5];
        if (crcOf(p + i, len + 3) != crc) {
            ++i;
            continue;
        }
        result.atEnd.frames.append({i, len});
        i += len + 6;
    }
    result.atEnd.consumed = i;
    if (!stopped)
        result.moreToCome = result.atEnd;
    return result;
}

inline ScanResult referenceScan(const unsigned char *p, int size, bool atEnd)
{
    const PlainScans scans = plainScans(p, size);
    return atEnd ? scans.atEnd : scans.moreToCome;
}

} // namespace RtcmTest
