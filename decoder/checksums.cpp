/*
 * Computes CRCs one byte per table lookup, from tables built at compile time, and an XOR checksum
 * for NMEA. For overlapping spans, the class keeps the CRC of every recent prefix in a ring and
 * compares two of them, multiplying the earlier one by a precomputed power to account for the
 * bytes between.
 */
#include "checksums.h"

#include <array>

namespace {

// Each entry is its index moved through eight polynomial steps. For 1, the value 0x10000 reaches
// 0x1000000 at the eighth shift and is reduced to 0x864CFB.
constexpr std::array<uint32_t, 256> makeCrc24qTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i << 16;
        for (int bit = 0; bit < 8; ++bit) {
            crc <<= 1;
            if (crc & 0x1000000)
                crc ^= 0x1864CFB;
        }
        table[i] = crc & 0xFFFFFF;
    }
    return table;
}

// Bits leave at the low end here: 128 is shifted down to 1 in seven steps, and the eighth gives
// 0xEDB88320.
constexpr std::array<uint32_t, 256> makeReflectedCrc32Table()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        table[i] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> makeCrc16XmodemTable()
{
    std::array<uint16_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        table[static_cast<std::size_t>(i)] = crc;
    }
    return table;
}

constexpr auto kCrc24qTable = makeCrc24qTable();
constexpr auto kCrc16XmodemTable = makeCrc16XmodemTable();
constexpr auto kCrc32Table = makeReflectedCrc32Table();

} // namespace

int crc24q(int initialValue, const unsigned char *bytes, int length)
{
    uint32_t crc = static_cast<uint32_t>(initialValue);
    // Bits above 23 may pile up in crc, but the index ignores them and the final mask removes
    // them.
    for (int i = 0; i < length; ++i)
        crc = (crc << 8) ^ kCrc24qTable[((crc >> 16) ^ bytes[i]) & 0xFF];
    return static_cast<int>(crc & 0xFFFFFF);
}

namespace {

// x^(8n) mod the CRC-24Q polynomial, for n = 0 to MaxSpan: what shifting a CRC by n bytes multiplies it with.
struct ByteShifts
{
    uint32_t power[Crc24qSpans::MaxSpan + 1] = {};
    constexpr ByteShifts()
    {
        power[0] = 1;
        // Each power is the previous one times x^8, reduced: 1, 0x100, 0x10000, then 0x864CFB.
        for (int n = 1; n <= Crc24qSpans::MaxSpan; ++n) {
            const uint32_t p = power[n - 1];
            power[n] = ((p << 8) ^ kCrc24qTable[(p >> 16) & 0xFF]) & 0xFFFFFF;
        }
    }
};
constexpr ByteShifts kByteShifts;

// a * b modulo the CRC-24Q polynomial, for a and b below 2^24.
uint32_t multiplyModPoly(uint32_t a, uint32_t b)
{
    // Four bits of b at a time, from the multiples of a by every polynomial below x^4.
    uint64_t multiple[16];
    multiple[0] = 0;
    multiple[1] = a;
    // Even entries double the entry at half their index and odd ones add a: entry 6 is entry 3
    // shifted, entry 7 is entry 6 XOR a. Nothing is reduced yet, hence 64 bits.
    for (int k = 2; k < 16; k += 2) {
        multiple[k] = multiple[k / 2] << 1;
        multiple[k + 1] = multiple[k] ^ a;
    }
    uint64_t product = 0;
    for (int shift = 20; shift >= 0; shift -= 4)
        product = (product << 4) ^ multiple[(b >> shift) & 0xF];
    // The 23 bits above x^23 are three bytes whose CRC is their remainder times x^24.
    uint32_t high = 0;
    for (int shift = 40; shift >= 24; shift -= 8)
        high = (high << 8) ^ kCrc24qTable[((high >> 16) ^ (product >> shift)) & 0xFF];
    return (high ^ uint32_t(product)) & 0xFFFFFF;
}

} // namespace

// Extends the prefix values from m_known to position, overwriting those 2,048 positions back.
void Crc24qSpans::stepTo(int position)
{
    uint32_t crc = m_ring[slot(m_known)];
    for (int i = m_known; i < position; ++i) {
        crc = ((crc << 8) ^ kCrc24qTable[((crc >> 16) ^ m_data[i]) & 0xFF]) & 0xFFFFFF;
        m_ring[slot(i + 1)] = crc;
    }
    m_known = position;
}

void Crc24qSpans::dropFront(int count)
{
    if (count <= 0)
        return;
    if (count >= m_known) {
        reset();
        return;
    }
    m_known -= count;
    // Values stay where they are and only the mapping moves: with 1,500 known, dropping 500 leaves
    // 1,000 known, and position 1,000 still maps to slot 1,500.
    m_base = (m_base + count) & (RingSize - 1);
}

void Crc24qSpans::reset()
{
    m_known = 0;
    m_base = 0;
    m_ring[0] = 0;
}

bool Crc24qSpans::endsWithItsCrc(int begin, int end)
{
    const int length = end - begin;
    if (length < 3 || begin < 0)
        return false;
    // The start's prefix value may be overwritten already: with 3,000 known, positions 953 to
    // 3,000 are held, so a span from 952 is computed directly.
    if (length > MaxSpan || begin <= m_known - RingSize) {
        const unsigned char *tail = m_data + end - 3;
        return crc24q(0, m_data + begin, length - 3) == ((tail[0] << 16) | (tail[1] << 8) | tail[2]);
    }
    // Stepping to the end cannot overwrite the start's value, because a span here has at most
    // 1,029 bytes and the ring holds 2,048.
    if (end > m_known)
        stepTo(end);
    // A message followed by its own CRC has a CRC of zero over both.
    return m_ring[slot(end)] == multiplyModPoly(m_ring[slot(begin)], kByteShifts.power[length]);
}

uint32_t receiverCrc32(const char *bytes, int length)
{
    uint32_t crc = 0;
    // The cast matters where char is signed. Starting from 0, leading zero bytes leave the result
    // unchanged.
    for (int i = 0; i < length; ++i)
        crc = (crc >> 8) ^ kCrc32Table[(crc ^ static_cast<uint8_t>(bytes[i])) & 0xFF];
    return crc;
}

uint16_t crc16Xmodem(const char *bytes, int length)
{
    uint16_t crc = 0;
    for (int i = 0; i < length; ++i)
        crc = static_cast<uint16_t>((crc << 8) ^ kCrc16XmodemTable[((crc >> 8) ^ static_cast<uint8_t>(bytes[i])) & 0xFF]);
    return crc;
}

uint32_t standardCrc32(const char *bytes, int length, uint32_t previous)
{
    // Inverting previous undoes the last call's final inversion, so a block can be fed in pieces
    // by passing each result on. The default of 0 gives the all-ones start.
    uint32_t crc = ~previous;
    for (int i = 0; i < length; ++i)
        crc = (crc >> 8) ^ kCrc32Table[(crc ^ static_cast<uint8_t>(bytes[i])) & 0xFF];
    return ~crc;
}

uint8_t nmeaChecksum(const char *bytes, int length)
{
    uint8_t sum = 0;
    // The caller must leave out '$' and '*'. For "GP" the result is 0x47 XOR 0x50, which is 0x17.
    for (int i = 0; i < length; ++i)
        sum ^= static_cast<uint8_t>(bytes[i]);
    return sum;
}
