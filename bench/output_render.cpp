// Rendering of a receiver's bytes as the output window's text, per batch: a receiver's mixed output
// (NMEA, ASCII logs, RTCM 3 frames) cut into batches of 256 KiB up to 2 MiB - 1, the most a consumer
// channel holds. The consumer renders one batch per cycle in the thread that also hands the bytes to
// the recorders, so the time per batch is time the recorders wait.

#include "outputthread.h"
#include "recsim/loadstream.h"

#include <benchmark/benchmark.h>

namespace {

const QByteArray &stream()
{
    static const QByteArray bytes = recsim::loadStream(0, 8 * 1000 * 1000, QStringLiteral(TESSAROX_SHARED_DATA_DIR));
    return bytes;
}

void BM_DisplayBatch(benchmark::State &state)
{
    const int batch = int(state.range(0));
    if (stream().size() < batch) {
        state.SkipWithError("captures not found");
        return;
    }
    int offset = 0;
    QByteArray carry;
    for (auto _ : state) {
        if (offset + batch > stream().size())
            offset = 0;
        benchmark::DoNotOptimize(toDisplayText(stream().mid(offset, batch), carry));
        offset += batch;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * batch);
}
BENCHMARK(BM_DisplayBatch)->Arg(256 * 1024)->Arg(1024 * 1024)->Arg(2 * 1024 * 1024 - 1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
