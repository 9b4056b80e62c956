// Cost of the message-view parsers on a mixed receiver stream.

#include "commonhelpers.h"
#include "frame/streamcutter.h"
#include "tables/family/lineparsers.h"
#include "tables/family/tabledescriptors.h"

#include <benchmark/benchmark.h>

#include <QFile>

namespace {

// The CRC covers the text without the leading '#' and is written as eight hex digits padded with
// zeros. The text must hold no %1-style marker, since the second arg() call would fill it.
QString logLine(const QString &text)
{
    return QStringLiteral("#%1*%2\r\n").arg(text).arg(receiverCrc32(text.toLatin1()), 8, 16, QLatin1Char('0'));
}

// The capture comes first and the 200 identical ASCII lines after it, so the two kinds are not
// interleaved. If the capture cannot be opened, the stream is the ASCII lines alone.
QByteArray mixedStream()
{
    QByteArray stream;
    QFile file(QStringLiteral(TESSAROX_SHARED_DATA_DIR "/rtcm3/gpsd-rtcm3.2.log"));
    if (file.open(QIODevice::ReadOnly))
        stream = file.readAll();
    QStringList fields;
    // Values run from 0 to 84 in steps of 1.5, so whole and fractional numbers alternate.
    for (int i = 0; i < 57; ++i)
        fields << QString::number(i * 1.5);
    const QByteArray agric = logLine(QStringLiteral("AGRICA,COM1,0;") + fields.join(QLatin1Char(','))).toLatin1();
    for (int i = 0; i < 200; ++i)
        stream += agric;
    return stream;
}

void BM_CutMixedStream(benchmark::State &state)
{
    const QByteArray stream = mixedStream();
    const int chunk = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A new cutter for each pass keeps leftover state out of the next one; within a pass it
        // lives across all chunks.
        StreamCutter cutter;
        int pieces = 0;
        for (int pos = 0; pos < stream.size(); pos += chunk)
            pieces += static_cast<int>(cutter.feed(stream.mid(pos, chunk)).size());
        benchmark::DoNotOptimize(pieces);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * stream.size());
}
BENCHMARK(BM_CutMixedStream)->Arg(64)->Arg(4096);

void BM_ParseAgricVisible(benchmark::State &state)
{
    QStringList fields;
    for (int i = 0; i < 57; ++i)
        fields << QString::number(i * 1.5);
    const QString line = logLine(QStringLiteral("AGRICA,COM1,0;") + fields.join(QLatin1Char(',')));
    // Line and descriptor are prepared before the loop, so only parseFixed is timed.
    const FixedTableDesc *desc = findFixedTable("AgricTable", QStringLiteral("AGRIC"));
    for (auto _ : state)
        benchmark::DoNotOptimize(lineparse::parseFixed(desc->rule, *desc->rowCount, line, state.range(0) != 0));
}
BENCHMARK(BM_ParseAgricVisible)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
