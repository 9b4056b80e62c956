// libFuzzer entry over the decoder's line cutting and parsers: the input is a byte stream as a
// receiver might send it; the first byte picks the receiver family and the selected antenna.

#include "linedecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    LineDecoder decoder;
    decoder.setFamily(1 + data[0] % 8);
    decoder.context().currentAntenna = (data[0] >> 3) & 1;
    decoder.context().fixedClock = 1700000000;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<int>(size - 1));
    // Feed in two halves so lines that straddle chunks are exercised too.
    const int half = bytes.size() / 2;
    decoder.feed(bytes.left(half));
    decoder.feed(bytes.mid(half));
    decoder.flushPending();
    decoder.takeRecord(decoder.context().currentAntenna);
    return 0;
}
