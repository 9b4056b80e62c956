#include "checksums.h"

#include <array>

namespace {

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
    for (int i = 0; i < length; ++i)
        crc = (crc << 8) ^ kCrc24qTable[((crc >> 16) ^ bytes[i]) & 0xFF];
    return static_cast<int>(crc & 0xFFFFFF);
}

uint32_t receiverCrc32(const char *bytes, int length)
{
    uint32_t crc = 0;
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
    uint32_t crc = ~previous;
    for (int i = 0; i < length; ++i)
        crc = (crc >> 8) ^ kCrc32Table[(crc ^ static_cast<uint8_t>(bytes[i])) & 0xFF];
    return ~crc;
}

uint8_t nmeaChecksum(const char *bytes, int length)
{
    uint8_t sum = 0;
    for (int i = 0; i < length; ++i)
        sum ^= static_cast<uint8_t>(bytes[i]);
    return sum;
}
