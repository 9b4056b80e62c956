// Parse throughput of the receiver decoder on one core: a mixed stream of real NMEA sentences and
// ASCII logs (solutions, INS, raw IMU, observations, satellites) cut into lines and parsed.

#include "commonhelpers.h"
#include "linedecoder.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

QByteArray asciiLog(const QByteArray &nameAndHeader, const QByteArray &body)
{
    // The checksum runs over header, semicolon and body together, leaving out the '#' and the '*'.
    const QByteArray covered = nameAndHeader + ";" + body;
    return "#" + covered + "*" + QByteArray::number(receiverCrc32(covered), 16).rightJustified(8, '0') + "\r\n";
}

QByteArray header(const QByteArray &name, const QByteArray &f5, const QByteArray &f6)
{
    // The two varying fields differ by log: BESTPOSA, INSPVAA and RAWIMUXA pass "2200" and
    // seconds, OBSVMA and SATSINFOA pass milliseconds and "0".
    return name + ",COM1,0,55.0,FINESTEERING," + f5 + "," + f6 + ",00000000,18,18";
}

// One second of a receiver's ASCII logs.
QByteArray logEpoch(int second)
{
    // Second 5 gives "86423.000".
    const QByteArray sow = QByteArray::number(86418 + second) + ".000";
    QByteArray out;
    out += asciiLog(header("BESTPOSA", "2200", sow),
                    "SOL_COMPUTED,NARROW_INT,31.162345678,121.398765432,12.5342,8.1,WGS84,0.0123,0.0145,0.0234,\"0\",1.0,0.0,32,30,30,28,0,0,0,0");
    out += asciiLog(header("INSPVAA", "2200", sow),
                    "2200," + sow + ",31.162345678,121.398765432,12.534,0.012,-0.034,0.001,0.52,-1.25,271.35,INS_SOLUTION_GOOD");
    // Ten samples share one header time, while the time in the body moves on in tenths: .000,
    // .100, up to .900.
    for (int i = 0; i < 10; ++i)
        out += asciiLog(header("RAWIMUXA", "2200", sow),
                        "0,32,2200," + QByteArray::number(86418 + second) + "." + QByteArray::number(i * 100).rightJustified(3, '0')
                            + ",0,-1234,5678,4194304,-12,34,-56");
    // The leading count must match the number of entries the loop below appends; the same holds
    // for the 12 satellites further down.
    QByteArray obs = "24";
    // Every third entry, starting with the first, carries 14 shifted left by 21 bits, written
    // "1c00000" in hex; the others carry "0".
    for (int k = 0; k < 24; ++k)
        obs += ",0," + QByteArray::number(k + 1) + ",21234567.123,0.012,-112233445.678,0.004,-1234.567,"
               + QByteArray::number(3500 + k * 37) + ",1234.5,0," + QByteArray::number((k % 3 == 0 ? 14 : 0) << 21, 16);
    out += asciiLog(header("OBSVMA", QByteArray::number((86418 + second) * 1000), "0"), obs);
    QByteArray sats = "12,0,0,0,0,0";
    for (int k = 0; k < 12; ++k)
        sats += "," + QByteArray::number(k + 1) + ",123.5,45.25,0,44,0,2,0,40,14,0";
    out += asciiLog(header("SATSINFOA", QByteArray::number((86418 + second) * 1000), "0"), sats);
    return out;
}

QByteArray nmeaCapture()
{
    QFile file(QStringLiteral(TESSAROX_SHARED_DATA_DIR "/nmea/gpsd-ublox-zed-f9p-nmea.log"));
    QByteArray out;
    if (!file.open(QIODevice::ReadOnly))
        return out;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray line : lines) {
        // Only lines that open with '$' are kept, and a missing carriage return is added, so each
        // ends in CR LF.
        if (line.startsWith("$")) {
            if (!line.endsWith('\r'))
                line += '\r';
            out += line + '\n';
        }
    }
    return out;
}

QByteArray mixedStream()
{
    const QByteArray nmea = nmeaCapture();
    QByteArray stream;
    int second = 0;
    // Each round adds the whole capture and 29 seconds of logs, with the second counting on
    // between rounds; the last round carries the stream past 8 MiB.
    while (stream.size() < 8 * 1024 * 1024) {
        stream += nmea;
        for (int i = 0; i < 29; ++i)
            stream += logEpoch(second++);
    }
    return stream;
}

void BM_DecoderMixedStream(benchmark::State &state)
{
    // Kept between calls, since the library may run this function several times and building the
    // stream is not what is measured.
    static const QByteArray stream = mixedStream();
    if (stream.isEmpty()) {
        state.SkipWithError("capture not found");
        return;
    }
    for (auto _ : state) {
        // A new decoder for each pass starts without the state left by the previous one.
        LineDecoder decoder;
        decoder.setFamily(1);
        // Pieces are cut by size alone, so a line can begin in one and end in the next; mid()
        // shortens the last piece.
        for (int offset = 0; offset < stream.size(); offset += LineDecoder::kMaxChunk) {
            decoder.feed(stream.mid(offset, LineDecoder::kMaxChunk));
            // The record is taken only when new data is flagged, and DoNotOptimize keeps the
            // compiler from dropping the read.
            if (decoder.context().newData)
                benchmark::DoNotOptimize(decoder.takeRecord(0).lat);
        }
    }
    // Lets the library report bytes per second over all passes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * stream.size());
}
BENCHMARK(BM_DecoderMixedStream)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
