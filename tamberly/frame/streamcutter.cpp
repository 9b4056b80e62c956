#include "streamcutter.h"

#include "commonhelpers.h"

namespace {
constexpr unsigned char kPreamble = 0xD3;
constexpr int kFrameOverhead = 6; // preamble, two length bytes, three CRC bytes
constexpr unsigned char kReservedBits = 0xFC; // the six bits before the length, zero in every frame
}

void StreamCutter::clear()
{
    m_buffer.clear();
    m_scanPos = 0;
}

std::vector<StreamCutter::Piece> StreamCutter::feed(const QByteArray &chunk)
{
    std::vector<Piece> pieces;
    if (chunk.size() >= kMaxPending)
        return pieces;
    if (m_buffer.size() + chunk.size() >= kMaxPending)
        clear();
    m_buffer.append(chunk);

    const auto *data = reinterpret_cast<const unsigned char *>(m_buffer.constData());
    const int n = m_buffer.size();
    int consumed = 0;
    int i = m_scanPos;
    while (i < n) {
        const unsigned char byte = data[i];
        if (byte == kPreamble) {
            // A frame start (reserved bits zero) still missing bytes is waited for, even when CR LF
            // sits inside the part we have; any other incomplete candidate is passed over.
            const bool plausible = i + 1 >= n || (data[i + 1] & kReservedBits) == 0;
            if (i + 2 >= n) {
                if (plausible)
                    break;
                ++i;
                continue;
            }
            const int payloadLength = (data[i + 1] & 0x03) * 256 + data[i + 2];
            const int frameLength = payloadLength + kFrameOverhead;
            if (i + frameLength > n) {
                if (plausible)
                    break;
                ++i;
                continue;
            }
            const int crc = crc24q(0, data + i, payloadLength + 3);
            const int sent = (data[i + payloadLength + 3] << 16) | (data[i + payloadLength + 4] << 8)
                             | data[i + payloadLength + 5];
            if (crc == sent) {
                pieces.push_back({Kind::Frame, m_buffer.mid(i, frameLength)});
                consumed = i + frameLength;
                i = consumed;
                continue;
            }
            ++i;
            continue;
        }
        if (byte == '\r') {
            if (i + 1 >= n)
                break; // a final CR is not a line end yet
            if (data[i + 1] == '\n') {
                pieces.push_back({Kind::Line, m_buffer.mid(consumed, i + 2 - consumed)});
                consumed = i + 2;
                i = consumed;
                continue;
            }
        }
        ++i;
    }
    m_scanPos = i - consumed;
    if (consumed > 0)
        m_buffer.remove(0, consumed);
    return pieces;
}
