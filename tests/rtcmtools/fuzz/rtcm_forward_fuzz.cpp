// libFuzzer target over what the RTCM monitor does with an arbitrary stream in arbitrary chunks:
// the frame filter that decides what reaches receivers, the statistics and the display texts.
// The first byte of each step chooses the chunk size. The frame scan, whose candidates' CRCs are
// checked in constant time, must find what a plain scan (a full CRC at every preamble) finds, and
// the filter must pass on the frames of the whole stream whatever its chunks.
#include "rtcmforward.h"
#include "rtcmframe.h"
#include "rtcmmsgstat.h"
#include "rtcmplainscan.h"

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

// The plain scan's CRC over each candidate, byte-wise from a table, kept out of the coverage
// tracing: traced, it would take almost all the time of every run of preamble-dense input.
struct CrcTable
{
    quint32 entry[256];
    CrcTable()
    {
        for (int b = 0; b < 256; ++b) {
            const unsigned char byte = static_cast<unsigned char>(b);
            entry[b] = RtcmTest::bitwiseCrc24q(&byte, 1);
        }
    }
};
const CrcTable kCrcTable;

__attribute__((no_sanitize("coverage"))) quint32 candidateCrc(const unsigned char *bytes, int length)
{
    quint32 crc = 0;
    for (int i = 0; i < length; ++i)
        crc = ((crc << 8) ^ kCrcTable.entry[((crc >> 16) ^ bytes[i]) & 0xFF]) & 0xFFFFFF;
    return crc;
}

// A stream scanned at once, the scan at its end and the one that expects more, must give what the
// plain scan gives. The plain scan's cost grows with the preambles in the stream (a CRC over up to
// 1,029 bytes at each), so it is run up to a budget: dense streams of some hundred bytes, sparse ones
// of any length the fuzzer makes. Returns the scan that expects more.
RtcmTest::ScanResult scanWhole(const QByteArray &stream)
{
    const auto *data = reinterpret_cast<const unsigned char *>(stream.constData());
    RtcmTest::ScanResult found[2];
    for (bool atEnd : {false, true}) {
        RtcmTest::ScanResult &result = found[atEnd];
        result.consumed = RtcmFrame::scan(data, stream.size(), atEnd, [&](const unsigned char *frame, int length) {
            result.frames.append({int(frame - data), length});
        });
    }
    if (stream.count(char(RtcmFrame::Preamble)) <= 600) {
        const RtcmTest::PlainScans plain = RtcmTest::plainScans(data, stream.size(), candidateCrc);
        if (!(found[false] == plain.moreToCome) || !(found[true] == plain.atEnd))
            abort();
    }
    return found[false];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    RtcmFrameFilter filter;
    RtcmStatistics statistics;
    QByteArray stream; // the bytes fed, without the chunk-size bytes
    QByteArray passed;
    size_t pos = 0;
    while (pos < size) {
        const size_t chunk = 1 + data[pos] % 97;
        ++pos;
        const size_t take = chunk < size - pos ? chunk : size - pos;
        const QByteArray bytes(reinterpret_cast<const char *>(data + pos), int(take));
        pos += take;
        stream += bytes;
        const QByteArray frames = filter.feed(bytes);
        checkFrames(frames);
        passed += frames;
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
    // Whatever the chunks, the filter passed on the frames a scan of the whole stream finds, and
    // keeps the rest of an incomplete frame.
    const RtcmTest::ScanResult whole = scanWhole(stream);
    QByteArray expected;
    for (const auto &f : whole.frames)
        expected += stream.mid(f.first, f.second + RtcmFrame::Overhead);
    if (passed != expected || filter.carried() != stream.size() - whole.consumed)
        abort();
    return 0;
}
