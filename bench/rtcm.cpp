// Throughput of RTCM 3 frame cutting and per-type statistics over the shared captures.

#include "rtcmframe.h"
#include "rtcmmsgstat.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace {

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

} // namespace

BENCHMARK_MAIN();
