// libFuzzer target over what the RTCM monitor does with an arbitrary stream in arbitrary chunks:
// the frame filter that decides what reaches receivers, the statistics and the display texts.
// The first byte of each step chooses the chunk size.
#include "rtcmforward.h"
#include "rtcmframe.h"
#include "rtcmmsgstat.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Every frame the filter lets through is whole and CRC-valid, and nothing lies between them.
void checkFrames(const QByteArray &frames)
{
    const auto *data = reinterpret_cast<const unsigned char *>(frames.constData());
    int covered = 0;
    int expectedStart = 0;
    const int end = RtcmFrame::scan(data, frames.size(), true, [&](const unsigned char *frame, int length) {
        if (frame - data != expectedStart)
            abort();
        expectedStart += length + RtcmFrame::Overhead;
        covered += length + RtcmFrame::Overhead;
    });
    if (covered != frames.size() || end != frames.size())
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RtcmFrameFilter filter;
    RtcmStatistics statistics;
    size_t pos = 0;
    while (pos < size) {
        const size_t chunk = 1 + data[pos] % 97;
        ++pos;
        const size_t take = chunk < size - pos ? chunk : size - pos;
        const QByteArray bytes(reinterpret_cast<const char *>(data + pos), int(take));
        pos += take;
        checkFrames(filter.feed(bytes));
        // At most one incomplete frame waits: header, 1023 payload bytes and the CRC.
        if (filter.carried() > 1023 + RtcmFrame::Overhead)
            abort();
        statistics.addBytes(bytes);
        if (RtcmRoutes::hexText(bytes).size() != 3 * qMin(bytes.size(), 100))
            abort();
        RtcmRoutes::plainText(bytes);
        if (RtcmRoutes::reportText(QString::fromUtf8(bytes)).size() > RtcmRoutes::MaxReportLength)
            abort();
    }
    return 0;
}
