#pragma once
// Cuts the receiver's byte stream into NMEA sentences and test frames and decodes them into
// messages. Holds only what an unfinished sentence or frame needs, however the bytes arrive.

#include "nmeatexts.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ostrevan {

class StreamDecoder
{
public:
    // Longest sentence waited for; a "$" without a line end within it is dropped.
    static constexpr std::size_t kMaxSentence = 1024;
    // Bytes taken in per scan (a large chunk is worked through in slices).
    static constexpr std::size_t kSlice = 4096;

    void feed(const char *data, std::size_t length, std::vector<Message> &out);
    void clear();
    std::size_t pendingBytes() const { return m_pending.size(); }

private:
    void scan(std::vector<Message> &out);

    std::string m_pending;
    NmeaTexts m_nmea;
};

} // namespace ostrevan
