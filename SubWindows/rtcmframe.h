#pragma once
// RTCM 3 frame rules shared by every reader of correction streams: a frame is the preamble 0xD3,
// a 10-bit payload length L, L payload bytes and a CRC-24Q over header and payload (L + 6 bytes).
// Readers find frames by the preamble alone, wait for incomplete frames and resynchronise one byte
// later when the CRC does not match.

#include "commonhelpers.h"

#include <QtGlobal>
#include <cstring>

namespace RtcmFrame {

constexpr unsigned char Preamble = 0xD3;
constexpr int HeaderSize = 3;
constexpr int Overhead = 6; // header and CRC

inline int payloadLength(const unsigned char *frame)
{
    return ((frame[1] & 0x03) << 8) | frame[2];
}

// The 12-bit message type from the two bytes after the header. Every frame is at least 6 bytes
// long, so these two bytes always lie inside it (for L < 2 they are CRC bytes).
inline int messageType(const unsigned char *frame)
{
    return (frame[3] << 4) | (frame[4] >> 4);
}

// Multiple-signal messages of GPS, GLONASS, Galileo, SBAS, QZSS and BeiDou (107x to 112x, x != 0).
inline bool isMsm(int type)
{
    const int family = type / 10;
    return family >= 107 && family <= 112 && type % 10 != 0;
}

// Epoch time in whole seconds. Payload bytes 3 to 6 are read only when the payload holds them;
// shorter frames have no epoch time.
inline int epochTime(const unsigned char *frame, int length)
{
    if (length < 7)
        return 0;
    return msmEpochSeconds(messageType(frame), frame + HeaderSize + 3);
}

// Multiple message bit of an MSM header (payload byte 6 AND 0x02); 0 when the payload is too short.
inline int multipleMessageFlag(const unsigned char *frame, int length)
{
    return length >= 7 ? (frame[HeaderSize + 6] & 0x02) : 0;
}

// Satellites in the 64-bit MSM satellite mask (bits 73 to 136 of the payload); 0 for L <= 21.
inline int satelliteCount(const unsigned char *frame, int length)
{
    if (length <= 21)
        return 0;
    const unsigned char *p = frame + HeaderSize;
    int n = countBits(p[9] & 0x7F) + countBits(p[17] & 0x80);
    for (int k = 10; k <= 16; ++k)
        n += countBits(p[k]);
    return n;
}

// Scans data[0, size) for CRC-valid frames and calls onFrame(const unsigned char *frame, int L)
// for each, in order. Returns the position of the first byte not consumed: the start of an
// incomplete frame, or size. With atEnd set no more bytes will follow, so a frame that would end
// past the data can never complete: its preamble is taken as noise and the scan goes on one byte later.
// Every preamble byte is a candidate, so the CRC of a candidate is checked in constant time (crc,
// over the same buffer): a scan costs the same per byte whatever the content, a run of preamble
// bytes included. A reader that carries an incomplete frame to its next scan keeps crc with the
// carry, so the carried bytes are not stepped through again.
template<typename OnFrame>
int scan(const unsigned char *data, int size, bool atEnd, Crc24qSpans &crc, OnFrame &&onFrame)
{
    crc.setData(data);
    int i = 0;
    while (i < size) {
        if (data[i] != Preamble) {
            const void *next = memchr(data + i + 1, Preamble, size_t(size - i - 1));
            i = next ? int(static_cast<const unsigned char *>(next) - data) : size;
            continue;
        }
        if (i + HeaderSize > size) {
            if (!atEnd)
                break;
            ++i;
            continue;
        }
        const int length = payloadLength(data + i);
        if (i + length + Overhead > size) {
            if (!atEnd)
                break;
            ++i;
            continue;
        }
        if (!crc.endsWithItsCrc(i, i + length + Overhead)) {
            ++i;
            continue;
        }
        onFrame(data + i, length);
        i += length + Overhead;
    }
    return i;
}

template<typename OnFrame>
int scan(const unsigned char *data, int size, bool atEnd, OnFrame &&onFrame)
{
    Crc24qSpans crc(data);
    return scan(data, size, atEnd, crc, onFrame);
}

} // namespace RtcmFrame
