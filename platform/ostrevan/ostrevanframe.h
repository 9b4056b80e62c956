#pragma once
// The stand-in's own test frame: it carries the text of a message the stand-in does not decode
// from a receiver format (the binary messages), so tests and demonstrations can send any message.
//
//   bytes 0-1   sync 0xA5 0x5A
//   bytes 2-5   message ID, 32-bit little-endian, not 0
//   bytes 6-7   text length n, 16-bit little-endian, at most 4095
//   n bytes     the message's text, UTF-8, exactly as the library hands it out
//   4 bytes     standard CRC-32 (as zlib) of bytes 2 to 7 + n, little-endian
//
// A frame with a bad CRC, an ID of 0 or a length over 4095 is skipped from its first sync byte on.

#include "commonhelpers.h"

#include <cstdint>
#include <string>

namespace ostrevan {

constexpr unsigned char kSync1 = 0xA5;
constexpr unsigned char kSync2 = 0x5A;
constexpr int kFrameHeaderSize = 8;
constexpr int kFrameCrcSize = 4;
constexpr int kMaxFrameText = 4095;

inline uint32_t frameCrc32(const char *bytes, std::size_t length)
{
    return standardCrc32(bytes, int(length));
}

// The frame carrying text under id. The text is cut at kMaxFrameText bytes.
inline std::string testFrame(uint32_t id, const std::string &text)
{
    const std::string body = text.size() > std::size_t(kMaxFrameText) ? text.substr(0, kMaxFrameText) : text;
    std::string out;
    out.push_back(char(kSync1));
    out.push_back(char(kSync2));
    for (int i = 0; i < 4; ++i)
        out.push_back(char((id >> (8 * i)) & 0xFF));
    out.push_back(char(body.size() & 0xFF));
    out.push_back(char((body.size() >> 8) & 0xFF));
    out += body;
    const uint32_t crc = frameCrc32(out.data() + 2, out.size() - 2);
    for (int i = 0; i < 4; ++i)
        out.push_back(char((crc >> (8 * i)) & 0xFF));
    return out;
}

} // namespace ostrevan
