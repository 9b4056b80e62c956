// Throughput of the cloud kit's frame cutter as the receiver thread drives it: real NMEA captures
// and the receivers' ASCII logs, fed in 64-byte pieces, every complete frame taken out. With no
// log sink the cutter's debug lines cost nothing; with one they are formatted and handed over, as
// in the program.

#include "checksums.h"
#include "jx_cpbuf.h"
#include "jx_log.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QByteArray asciiLog(const QByteArray &content)
{
    // The checksum covers the text between '#' and '*', without either sign, and is written as
    // eight hex digits: 0x1a2b becomes "00001a2b".
    const uint32_t crc = receiverCrc32(content.constData(), content.size());
    return '#' + content + '*' + QByteArray::number(crc, 16).rightJustified(8, '0') + "\r\n";
}

QByteArray capture(const char *name)
{
    QFile file(QStringLiteral(TESSAROX_SHARED_DATA_DIR "/nmea/") + QLatin1String(name));
    // A capture that cannot be opened counts as empty, and mixedStream() still reaches its size
    // from the ASCII logs alone.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray out;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.startsWith('#') || line.isEmpty())
            continue;
        // Dropping a carriage return before adding CR LF gives every line the same ending,
        // whichever one the capture had.
        if (line.endsWith('\r'))
            line.chop(1);
        out += line + "\r\n";
    }
    return out;
}

// About 1 MB: the captures' sentences with a second of ASCII logs after every tenth line.
QByteArray mixedStream()
{
    const QList<QByteArray> lines = (capture("gpsd-ublox-zed-f9p-nmea.log") + capture("gpsd-nmea-rtk.log")).split('\n');
    QByteArray out;
    int second = 0;
    // The size is tested only between passes over all the lines, so the stream ends somewhat above
    // a million bytes.
    while (out.size() < 1000000) {
        for (int i = 0; i < lines.size(); ++i) {
            if (!lines.at(i).isEmpty())
                out += lines.at(i) + '\n';
            if (i % 10 == 0) {
                const QByteArray sow = QByteArray::number(86418 + ++second);
                out += asciiLog("BESTPOSA,COM1,0,55.0,FINESTEERING,2200," + sow
                                + ".000,00000000,18,18;SOL_COMPUTED,NARROW_INT,31.162345678,121.398765432,12.5342,8.1,"
                                  "WGS84,0.0123,0.0145,0.0234,\"0\",1.0,0.0,32,30,30,28,0,0,0,0");
                out += asciiLog("HEADINGA,COM1,0,55.0,FINESTEERING,2200," + sow
                                + ".000,00000000,18,18;SOL_COMPUTED,NARROW_INT,1.2345,271.3512,-0.5123,0.0,0.1234,0.2345,"
                                  "\"0\",30,28,28,20,0,0,0,0");
            }
        }
    }
    return out;
}

struct Cutter
{
    // Both members are value-initialised before the constructor registers the modules with the
    // buffer.
    CPBuf buffer{};
    St_module_t modules[JX_RECEIVER_MODULES]{};

    Cutter() { CPBuf_AddReceiverModules(&buffer, modules); }
};

void countLine(void *user, int32_t, const void *, int32_t)
{
    // The user pointer is the counter given at registration; the line's text is not looked at, so
    // the sink itself adds next to nothing to the measured time.
    ++*static_cast<int64_t *>(user);
}

void cutStream(benchmark::State &state)
{
    // Built on the first call, outside the timed loop, and shared by both benchmarks.
    static const QByteArray stream = mixedStream();
    int64_t frames = 0;
    for (auto _ : state) {
        // A fresh cutter for each pass keeps an unfinished frame at the stream's end from running
        // into the next pass; making it is part of the measured time.
        auto cutter = std::make_unique<Cutter>();
        char destination[1024];
        for (int offset = 0; offset < stream.size(); offset += 64) {
            const int piece = qMin(64, stream.size() - offset);
            CPBuf_Receive(&cutter->buffer, stream.constData() + offset, piece);
            // One piece can complete more than one frame, so frames are taken until none is left.
            while (CPBuf_HasFrame(&cutter->buffer) == 1) {
                int32_t type = 0;
                int32_t length = 0;
                if (CPBuf_GetData(&cutter->buffer, &type, destination, sizeof destination, &length) > 0)
                    ++frames;
            }
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * stream.size());
    // Divided by the passes, this is the number of frames in one run over the stream, which should
    // not vary with the speed.
    state.counters["frames"] = benchmark::Counter(double(frames) / double(state.iterations()));
}

void BM_CutterNoSink(benchmark::State &state)
{
    cutStream(state);
}

void BM_CutterWithLogSink(benchmark::State &state)
{
    static int64_t lines = 0;
    // The library may call this function several times while it settles the iteration count; the
    // static initialiser registers the sink only once.
    static const bool registered = [] {
        register_debug_callback(&lines, 0, countLine);
        return true;
    }();
    (void)registered;
    cutStream(state);
}

} // namespace

// Has to be registered before the benchmark with the sink: they run in this order, and the
// callback stays in place once set.
BENCHMARK(BM_CutterNoSink)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutterWithLogSink)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
