// Correction latency of the cloud-chip road: a frame written by the test correction service, read
// by the kit's corrections loop, handed to the adapter's sendToDevice, queued into receiver 0's
// router, written by the serial device on its timer, until its last byte is at the simulated
// receiver on a pty. Reported per frame (manual time) with the median and the 99th percentile.

#include "staticcloudchipintegration.h"

#include "fakecloud/fakecloud.h"
#include "recsim/cloudauth.h"
#include "recsim/families/cloudfamily.h"
#include "recsim/simulator.h"
#include "routedlink.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

bool pumpUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::usleep(100);
    }
    return true;
}

void BM_CorrectionLatency(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QFile ini(QStringLiteral("config.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[CloudKit]\nBrokerHost=localhost\nBrokerPort=1\nMqttChallenge=Tsx7Chl\n");
    ini.close();

    recsim::Simulator sim(recsim::families::cloudReceiverOptions(QStringLiteral("UM980"), QStringLiteral("2310415000001")));
    const QString path = sim.startPty();
    // Made before the link, so it outlives the router, which hands on what it holds when it stops.
    StaticCloudChipIntegration adapter;
    auto link = std::make_unique<RoutedLink>(RoutedLink::Kind::Serial, 0);
    tag_RECInfoA_t params;
    params.portName = path;
    params.baudRate = 115200;
    link->open(params);
    fakecloud::Server service;
    service.setReceiverSecret(cloudauth::defaultSecret());
    service.start();
    MsgTransferStation *router = link->router();
    router->AddDemanderFunc(adapter.consumer(), QStringLiteral("SDKCloudChip"));
    QObject::connect(&adapter, &StaticCloudChipIntegration::sendToDevice, router,
                     &MsgTransferStation::onToReceiveBuffer, Qt::QueuedConnection);
    if (!sim.waitForLinkRate(115200, 10000) || !link->waitForRouting(10000)) {
        state.SkipWithError("receiver link did not come up");
        return;
    }
    CloudChipParam param;
    param.ip = QStringLiteral("127.0.0.1");
    param.port = service.port();
    adapter.setParametersContext(param);
    adapter.start();
    if (!pumpUntil([&] { return service.loginAccepted(); }, 20000)) {
        state.SkipWithError("no login");
        return;
    }
    QFile file(QStringLiteral(TESSAROX_SHARED_DATA_DIR "/rtcm3/rtklib-GMSD7_20121014.rtcm3"));
    file.open(QIODevice::ReadOnly);
    const QByteArray capture = file.readAll();
    const int frameSize = int(state.range(0));

    std::vector<double> latencies;
    int at = 0;
    for (auto _ : state) {
        if (at + frameSize > capture.size())
            at = 0;
        const QByteArray frame = capture.mid(at, frameSize);
        at += frameSize;
        const int before = sim.received().size();
        QElapsedTimer timer;
        timer.start();
        service.sendFrame(fakecloud::kCorrectionType, frame);
        const bool arrived = pumpUntil([&] { return sim.received().size() >= before + frame.size(); }, 5000);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (!arrived) {
            state.SkipWithError("frame lost");
            break;
        }
        state.SetIterationTime(seconds);
        latencies.push_back(seconds * 1000.0);
        QTest::qWait(20); // frames apart, as a service sends them
    }
    adapter.requestInterruption();
    adapter.wait();
    link.reset();
    QDir::setCurrent(oldDir);
    if (latencies.empty())
        return;
    std::sort(latencies.begin(), latencies.end());
    state.counters["median_ms"] = latencies[latencies.size() / 2];
    state.counters["p99_ms"] = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    state.counters["max_ms"] = latencies.back();
}
BENCHMARK(BM_CorrectionLatency)->Arg(200)->Arg(1000)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
