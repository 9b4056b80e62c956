// Replay of recorded files:
//  - BM_IndexRecordFile: the epoch indexer over a generated 512 MiB record file of NMEA sentences
//    and ASCII logs, warm cache, in MB/s on one core (target: 300 MB/s);
//  - BM_SliderJump: a slider release at a random epoch of that file until the epoch's bytes have
//    left the replay window, with the 99th percentile over all jumps as a counter (target: 5 ms).
// The file is written once to $TMPDIR (or /tmp) and removed at the end.

#include "decodefilethread.h"
#include "playbackview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSlider>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr qint64 kFileSize = 512LL * 1024 * 1024;

// One second of a receiver's output: NMEA sentences and ASCII logs, about 1 KiB.
QByteArray epochText(int second)
{
    const QByteArray t = QByteArray::number(100000 + second % 86400);
    QByteArray out;
    out += "$GNRMC," + t + ".00,A,4134.49795459,N,09345.03431408,W,0.148,124.888,180320,11.5985,E,D*3F\r\n";
    out += "$GNGSA,A,3,05,13,15,18,20,23,24,29,,,,,1.2,0.9,0.8,1*0D\r\n";
    for (int i = 1; i <= 3; ++i)
        out += "$GPGSV,3," + QByteArray::number(i)
               + ",12,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75\r\n";
    out += "#BESTPOSA,COM1,0,55.0,FINESTEERING,2200," + t
           + ".000,02000000,b1f6,16809;SOL_COMPUTED,NARROW_INT,41.57496592,-93.75057190,278.1610,"
             "-31.4420,WGS84,0.0100,0.0100,0.0200,\"0133\",1.000,0.000,24,20,20,20,00,21,3f,37*2f\r\n";
    out += "#PSRPOSA,COM1,0,58.5,FINESTEERING,2200," + t
           + ".000,02000000,6e8c,16809;SOL_COMPUTED,SINGLE,41.57496101,-93.75057682,279.0010,"
             "-31.4420,WGS84,1.1000,0.9000,2.1000,\"\",0.000,0.000,24,20,0,0,00,06,00,33*aa\r\n";
    out += "$GNGGA," + t + ".00,4134.49795459,N,09345.03431408,W,4,10,0.9,278.161,M,-31.442,M,1.0,0133*6A\r\n";
    return out;
}

QString recordFile()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    const QByteArray tmp = qgetenv("TMPDIR");
    path = (tmp.isEmpty() ? QStringLiteral("/tmp") : QString::fromLocal8Bit(tmp))
           + QStringLiteral("/bench_playback_%1.log").arg(QCoreApplication::applicationPid());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    QByteArray chunk;
    int second = 0;
    qint64 written = 0;
    while (written < kFileSize) {
        chunk.clear();
        while (chunk.size() < 4 * 1024 * 1024)
            chunk += epochText(second++);
        written += file.write(chunk.left(int(qMin<qint64>(chunk.size(), kFileSize - written))));
    }
    file.close();
    // Warm cache: read it once.
    QFile again(path);
    if (again.open(QIODevice::ReadOnly)) {
        while (!again.read(8 * 1024 * 1024).isEmpty()) {
        }
    }
    return path;
}

void BM_IndexRecordFile(benchmark::State &state)
{
    const QString path = recordFile();
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the record file");
        return;
    }
    DecodeFileThread indexer;
    int epochs = 0;
    for (auto _ : state) {
        indexer.setFileInfo(path, kFileSize);
        indexer.start();
        indexer.wait();
        epochs = indexer.index().size() - 2;
    }
    if (indexer.status() != DecodeFileThread::Indexed)
        state.SkipWithError("indexing failed");
    state.SetBytesProcessed(state.iterations() * kFileSize);
    state.counters["epochs"] = epochs;
}
BENCHMARK(BM_IndexRecordFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

void BM_SliderJump(benchmark::State &state)
{
    const QString path = recordFile();
    PlaybackView view;
    view.loadFile(path);
    while (view.loadTimerActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (view.epochCount() < 2) {
        state.SkipWithError("no index");
        return;
    }
    qint64 sent = 0;
    QObject::connect(&view, &PlaybackView::sendReplayData, &view, [&sent](QByteArray bytes, int) { sent += bytes.size(); });
    view.findChild<QPushButton *>(QStringLiteral("PlayOrPauseBtn"))->click();
    view.onReplayTimerOut(); // the file is open from here on
    auto *slider = view.findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    QRandomGenerator random(7);
    std::vector<double> latencies;
    for (auto _ : state) {
        const int v = random.bounded(1, int(view.epochCount()));
        view.onPlaySliderPressed();
        slider->setValue(v);
        const auto start = std::chrono::steady_clock::now();
        view.onPlaySliderReleased();
        const auto end = std::chrono::steady_clock::now();
        latencies.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty()) {
        state.counters["p99_ms"] = latencies[size_t(0.99 * double(latencies.size() - 1))];
        state.counters["max_ms"] = latencies.back();
    }
    state.counters["bytes_sent"] = double(sent);
}
BENCHMARK(BM_SliderJump)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!recordFile().isEmpty())
        QFile::remove(recordFile());
    return 0;
}
