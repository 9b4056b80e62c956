// Throughput of RTCM 3 frame cutting and per-type statistics over the shared captures, and of the
// two stream filters over hostile input: 1 MiB of preamble bytes (every byte a frame candidate)
// and 1 MiB of random bytes, beside the same amount of real captures.

#include "agnssconfig.h"
#include "rtcmforward.h"
#include "rtcmframe.h"
#include "rtcmmsgstat.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>

namespace {

constexpr int kMiB = 1 << 20;

// Every capture, '#' comment lines at the start removed, back to back.
const QByteArray &captures()
{
    static const QByteArray data = [] {
        QByteArray all;
        QDir dir(QStringLiteral(TESSAROX_SHARED_DATA_DIR "/rtcm3"));
        const QStringList names = dir.entryList({QStringLiteral("*.log"), QStringLiteral("*.rtcm3")}, QDir::Files, QDir::Name);
        for (const QString &name : names) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            int pos = 0;
            while (pos < bytes.size() && bytes.at(pos) == '#') {
                const int eol = bytes.indexOf('\n', pos);
                pos = eol < 0 ? bytes.size() : eol + 1;
            }
            all += bytes.mid(pos);
        }
        return all;
    }();
    return data;
}

enum Input { Captures, Preambles, Random };

// 1 MiB of the chosen kind; the captures repeated to that size.
const QByteArray &mebibyte(Input kind)
{
    static const QByteArray inputs[3] = {
        [] {
            QByteArray out;
            while (out.size() < kMiB)
                out += captures();
            out.truncate(kMiB);
            return out;
        }(),
        QByteArray(kMiB, char(RtcmFrame::Preamble)),
        [] {
            QByteArray out(kMiB, Qt::Uninitialized);
            QRandomGenerator random(7);
            random.fillRange(reinterpret_cast<quint32 *>(out.data()), kMiB / 4);
            return out;
        }(),
    };
    return inputs[kind];
}

const char *inputName(Input kind)
{
    static const char *const names[] = {"captures", "0xD3 bytes", "random bytes"};
    return names[kind];
}

void BM_StatisticsInChunks(benchmark::State &state)
{
    const QByteArray &data = captures();
    const int chunk = int(state.range(0));
    for (auto _ : state) {
        RtcmStatistics stats;
        for (int pos = 0; pos < data.size(); pos += chunk)
            stats.addBytes(data.constData() + pos, qMin(chunk, data.size() - pos));
        benchmark::DoNotOptimize(stats.records().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}
BENCHMARK(BM_StatisticsInChunks)->Arg(512)->Arg(4096)->Arg(32768);

void BM_FrameScanOnly(benchmark::State &state)
{
    const QByteArray &data = captures();
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    for (auto _ : state) {
        int frames = 0;
        RtcmFrame::scan(bytes, data.size(), true, [&frames](const unsigned char *, int) { ++frames; });
        benchmark::DoNotOptimize(frames);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}
BENCHMARK(BM_FrameScanOnly);

// The AGNSS program's ephemeris filter over 1 MiB in one piece.
void BM_FilterRtcm(benchmark::State &state)
{
    const auto kind = Input(state.range(0));
    const QByteArray &data = mebibyte(kind);
    state.SetLabel(inputName(kind));
    for (auto _ : state)
        benchmark::DoNotOptimize(filterRtcm(data, 1, 31).size());
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}
BENCHMARK(BM_FilterRtcm)->Arg(Captures)->Arg(Preambles)->Arg(Random)->Unit(benchmark::kMillisecond);

// The RTCM monitor's forwarding filter over 1 MiB in chunks of range(1) bytes, as the router hands
// them over.
void BM_RtcmFrameFilter(benchmark::State &state)
{
    const auto kind = Input(state.range(0));
    const int chunk = int(state.range(1));
    const QByteArray &data = mebibyte(kind);
    state.SetLabel(inputName(kind));
    for (auto _ : state) {
        RtcmFrameFilter filter;
        int passed = 0;
        for (int pos = 0; pos < data.size(); pos += chunk)
            passed += filter.feed(data.mid(pos, chunk)).size();
        benchmark::DoNotOptimize(passed);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}
BENCHMARK(BM_RtcmFrameFilter)
    ->ArgsProduct({{Captures, Preambles, Random}, {64, 4096}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Without the captures every figure would be of an empty stream.
    if (captures().isEmpty()) {
        std::fprintf(stderr, "bench_rtcm: no captures in %s\n", TESSAROX_SHARED_DATA_DIR "/rtcm3");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
