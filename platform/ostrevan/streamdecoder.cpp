/*
 * Buffers receiver bytes and scans them from the front: a "$" opens a sentence that is checksummed
 * and handed to the NMEA decoder, the first sync byte opens a test frame, and other bytes are
 * dropped. feed appends one slice at a time and runs scan, which removes what it has settled and
 * leaves an unfinished sentence or frame for the next slice.
 */
#include "streamdecoder.h"

#include "ostrevanframe.h"

#include <cstdint>
#include <cstring>

namespace ostrevan {
namespace {

// Starts at the highest byte and shifts upwards: the bytes 34 12 (hex) give 0x12, then 0x1234. The
// result holds at most four bytes.
uint32_t readLe(const unsigned char *p, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

} // namespace

void StreamDecoder::feed(const char *data, std::size_t length, std::vector<Message> &out)
{
    if (!data)
        return;
    // scan leaves at most 4106 bytes, one short of the longest frame (8 + 4095 + 4), so the buffer
    // stays within 8202 bytes however large the chunk.
    for (std::size_t done = 0; done < length; done += kSlice) {
        m_pending.append(data + done, std::min(kSlice, length - done));
        scan(out);
    }
}

void StreamDecoder::clear()
{
    m_pending.clear();
    m_nmea.clear();
}

void StreamDecoder::scan(std::vector<Message> &out)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(m_pending.data());
    const std::size_t size = m_pending.size();
    std::size_t pos = 0;
    while (pos < size) {
        const unsigned char c = bytes[pos];
        if (c == '$') {
            const std::size_t window = std::min(size, pos + kMaxSentence);
            const void *lf = std::memchr(bytes + pos, '\n', window - pos);
            if (!lf) {
                if (window - pos >= kMaxSentence) {
                    ++pos; // too long to be a sentence
                    continue;
                }
                break; // wait for the line end
            }
            std::size_t end = static_cast<const unsigned char *>(lf) - bytes;
            std::size_t lineEnd = end;
            if (lineEnd > pos && bytes[lineEnd - 1] == '\r')
                --lineEnd;
            const std::string_view line(m_pending.data() + pos, lineEnd - pos);
            if (!nmeaChecksumOk(line)) {
                ++pos; // a broken sentence; what follows its "$" may still be whole
                continue;
            }
            m_nmea.feedSentence(line, out);
            pos = end + 1;
        } else if (c == kSync1) {
            if (size - pos < 2)
                break;
            if (bytes[pos + 1] != kSync2) {
                ++pos;
                continue;
            }
            if (size - pos < std::size_t(kFrameHeaderSize))
                break;
            const uint32_t id = readLe(bytes + pos + 2, 4);
            const std::size_t textLength = readLe(bytes + pos + 6, 2);
            // Judged before waiting for the text, so a false header cannot hold up the stream.
            // Only one byte is skipped, as a real start may follow inside.
            if (id == 0 || textLength > std::size_t(kMaxFrameText)) {
                ++pos;
                continue;
            }
            const std::size_t frameLength = kFrameHeaderSize + textLength + kFrameCrcSize;
            if (size - pos < frameLength)
                break;
            const uint32_t crc = readLe(bytes + pos + kFrameHeaderSize + textLength, 4);
            if (frameCrc32(m_pending.data() + pos + 2, kFrameHeaderSize - 2 + textLength) != crc) {
                ++pos;
                continue;
            }
            // A frame ends a running GSV cycle; whatever that adds must precede the frame's own
            // message.
            m_nmea.endCycle(out);
            Message message;
            message.id = id;
            message.text.assign(m_pending.data() + pos + kFrameHeaderSize, textLength);
            out.push_back(std::move(message));
            pos += frameLength;
        } else {
            ++pos;
        }
    }
    // Erased only after the loop, because bytes and line point into the buffer.
    m_pending.erase(0, pos);
}

} // namespace ostrevan
