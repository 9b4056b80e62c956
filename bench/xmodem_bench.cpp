// XMODEM-1K throughput on the whole road a firmware image takes: the update worker's sender, the
// router in update mode, a SerialDevice on a pseudo-terminal, and the simulated receiver, which
// answers each block one wire time (10 bits a byte at the link rate) after the block began to
// arrive, as over a real serial line. Wall clock, 1 MiB per run.
//   bytes_per_second: image bytes accepted per second
//   share_of_line:    that over rate/10, the line's own byte rate
// The sender's fixed 50 ms wait after each block caps it at 20,480 B/s whatever the rate.

#include "recsim/simulator.h"
#include "updaterig.h"
#include "xmodem1ksend.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>

namespace {
void BM_XmodemThroughPty(benchmark::State &state)
{
    const int rate = static_cast<int>(state.range(0));
    const int length = 1024 * 1024;
    QByteArray image(length, '\0');
    for (int i = 0; i < length; ++i)
        image[i] = static_cast<char>((i * 2654435761u) >> 24);

    for (auto _ : state) {
        recsim::Options options;
        options.rate = rate;
        options.families = QStringList{QStringLiteral("xmodem")};
        options.options.insert(QStringLiteral("xmodem.pacing"), QStringLiteral("1"));
        options.options.insert(QStringLiteral("xmodem.startIntervalMs"), QStringLiteral("200"));
        options.options.insert(QStringLiteral("xmodem.idleMs"), QStringLiteral("30000"));
        recsim::Simulator sim(options);
        const QString port = sim.startPty();
        UpdateRig rig(RoutedLink::Kind::Serial);
        if (port.isEmpty() || !rig.openSerial(port, rate)) {
            state.SkipWithError("no link");
            return;
        }
        std::atomic<int> result{0};
        std::atomic<qint64> firstBlockNs{0};
        QElapsedTimer clock;
        clock.start();
        QObject::connect(&rig.worker(), &DownLoadThread::sendCmdRequestnew, &rig.worker(), [&](const QByteArray &bytes) {
            if (bytes.size() > 1000 && firstBlockNs.load() == 0)
                firstBlockNs = clock.nsecsElapsed();
        }, Qt::DirectConnection);
        rig.worker().setFlowOverride([&](DownLoadThread &w) {
            result = xmodem1kSend(image.constData(), image.size(), &w, 0, 100, QStringLiteral("TX980"));
        });
        if (!rig.start(UpdateRig::Params()) || !sim.trigger(QStringLiteral("xmodem.receive"))) {
            state.SkipWithError("no start");
            return;
        }
        if (!rig.waitDone(600000) || result.load() < length) {
            const QByteArray why = "transfer failed: result " + QByteArray::number(result.load()) + ", refused blocks "
                + sim.value(QStringLiteral("xmodem/naks")).toByteArray() + ", outcome "
                + sim.value(QStringLiteral("xmodem/result")).toByteArray();
            state.SkipWithError(why.constData());
            return;
        }
        // From the first block to the acknowledged end (the start request's own wait is not the line's).
        const double seconds = static_cast<double>(clock.nsecsElapsed() - firstBlockNs.load()) / 1e9;
        state.SetIterationTime(seconds);
        const double bytesPerSecond = length / seconds;
        state.counters["bytes_per_second"] = bytesPerSecond;
        state.counters["share_of_line"] = bytesPerSecond / (rate / 10.0);
        if (sim.value(QStringLiteral("xmodem/image")).toByteArray().left(length) != image)
            state.SkipWithError("image differs");
    }
}
BENCHMARK(BM_XmodemThroughPty)->Arg(115200)->Arg(921600)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
