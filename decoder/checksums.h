#pragma once
// Receiver and RTCM checksums as plain functions with no toolkit dependency, so the cloud kit (which
// links no Qt) and the rest of the program share one implementation. Safe to call from any thread.

#include <cstdint>

// CRC-24Q of RTCM 3 (polynomial 0x1864CFB, MSB first, no reflection, no final inversion).
int crc24q(int initialValue, const unsigned char *bytes, int length);

// Checks spans of one byte buffer for a CRC-24Q at their end in constant time per span, however
// much the spans overlap. It keeps the CRC of every prefix of the buffer (each byte is stepped
// through once) and uses that the CRC is linear: the CRC of data[begin, end) is the prefix value
// at end XOR the prefix value at begin shifted by the span's length. A scan that tries a frame at
// every preamble byte thereby costs the same on any content.
// Fast for spans no longer than MaxSpan that start less than 2,048 bytes before the furthest end
// checked so far (as a forward scan's spans do); any other span is still answered correctly, by
// the plain CRC over it. A buffer that grows at its end and
// loses bytes at its front (a stream's carry) keeps what is known across scans: setData after the
// buffer changed place, dropFront after bytes left its front.
class Crc24qSpans
{
public:
    // The longest RTCM 3 frame: header, 1023 payload bytes and the CRC.
    static constexpr int MaxSpan = 1029;

    explicit Crc24qSpans(const unsigned char *data = nullptr) : m_data(data) { m_ring[0] = 0; }

    // The buffer now lies at data; the bytes checked so far are unchanged at their positions.
    void setData(const unsigned char *data) { m_data = data; }
    // The first count bytes of the buffer are gone: every position moves down by count.
    void dropFront(int count);
    // Forgets everything: a new buffer begins.
    void reset();

    // True when the last three bytes of data[begin, end) are the big-endian CRC-24Q (initial
    // value 0) of the bytes before them.
    bool endsWithItsCrc(int begin, int end);

private:
    static constexpr int RingSize = 2048; // > 2 * MaxSpan: both ends of a span stay known
    int slot(int position) const { return (position + m_base) & (RingSize - 1); }
    void stepTo(int position);

    const unsigned char *m_data;
    // Prefix values for positions (m_known - RingSize, m_known]. They may start from any value:
    // it cancels out of every span.
    uint32_t m_ring[RingSize];
    int m_known = 0;
    int m_base = 0; // ring slot of position 0
};

// The receivers' CRC-32: reflected polynomial 0xEDB88320, initial value 0, no final inversion.
// (Not zlib's CRC-32, which starts from all ones and inverts at the end.)
uint32_t receiverCrc32(const char *bytes, int length);

// The standard CRC-32 (initial value all ones, final inversion), as used by firmware image checks.
uint32_t standardCrc32(const char *bytes, int length, uint32_t previous = 0);

// CRC-16/XMODEM (polynomial 0x1021, initial value 0, MSB first, no final inversion): the XMODEM
// transfer's block check and the firmware images' block-header check.
uint16_t crc16Xmodem(const char *bytes, int length);

// XOR of the bytes between '$' and '*' of an NMEA sentence.
uint8_t nmeaChecksum(const char *bytes, int length);
