// Router dispatch throughput: a receiver byte stream handed to nine consumers, each copying the
// batch into its own mutex-guarded buffer as the real consumers do. Reported as bytes processed
// (MB/s of receiver data).
//   BM_RouterDispatch/<chunk>: inbound append + one dispatch, in the calling thread.
//   BM_RouterThreaded/<chunk>: the router's own 1 ms loop dispatching while this thread feeds it.

#include "msgtransferstation.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

namespace {
const char *const kNames[] = {"OutputThread", "DecoderObject", "ConfigurationThread", "MessageViewThread", "FreqJamView",
                              "RTCM",         "RTCMSAVE",      "UpdateFW",            "SDKCloudChip"};

// A consumer as the real ones: copies the batch into its own buffer (2 MiB, emptied when full).
struct Consumer
{
    QMutex mutex;
    QByteArray buffer;
    std::atomic<qint64> total{0};

    Consumer() { buffer.reserve(MsgTransferStation::BufferSize); }
    void take(const QByteArray &bytes)
    {
        QMutexLocker locker(&mutex);
        if (buffer.size() + bytes.size() >= MsgTransferStation::BufferSize)
            buffer.resize(0);
        buffer.append(bytes);
        total += bytes.size();
    }
};

QByteArray receiverData(int size)
{
    static const QByteArray line =
        "$GNGGA,023634.00,4004.73871635,N,11614.19729418,E,1,28,0.7,61.0112,M,-8.4158,M,,*7A\r\n";
    QByteArray data;
    data.reserve(size);
    while (data.size() < size)
        data += line;
    data.truncate(size);
    return data;
}

void registerConsumers(MsgTransferStation &station, std::vector<std::unique_ptr<Consumer>> &consumers)
{
    for (const char *name : kNames) {
        consumers.push_back(std::make_unique<Consumer>());
        Consumer *c = consumers.back().get();
        station.AddDemanderFunc([c](QByteArray bytes, int) { c->take(bytes); }, QString::fromLatin1(name));
    }
}
} // namespace

static void BM_RouterDispatch(benchmark::State &state)
{
    const int chunk = static_cast<int>(state.range(0));
    MsgTransferStation station(0);
    std::vector<std::unique_ptr<Consumer>> consumers;
    registerConsumers(station, consumers);
    const QByteArray data = receiverData(chunk);
    for (auto _ : state) {
        station.onUpdataBuffer(data);
        station.dispatchPending();
    }
    state.SetBytesProcessed(state.iterations() * chunk);
    if (consumers.back()->total.load() != state.iterations() * chunk)
        state.SkipWithError("bytes lost");
}
BENCHMARK(BM_RouterDispatch)->Arg(64)->Arg(1024)->Arg(16384)->Arg(262144);

static void BM_RouterThreaded(benchmark::State &state)
{
    const int chunk = static_cast<int>(state.range(0));
    const qint64 perIteration = 8LL * 1024 * 1024;
    MsgTransferStation station(0);
    std::vector<std::unique_ptr<Consumer>> consumers;
    registerConsumers(station, consumers);
    station.start();
    // The router clears its buffers when its thread starts: feed only once it routes.
    while (consumers.back()->total.load() == 0) {
        station.onUpdataBuffer("$");
        QThread::msleep(2);
    }
    QThread::msleep(5);
    const QByteArray data = receiverData(chunk);
    qint64 fed = consumers.back()->total.load();
    const qint64 before = fed;
    for (auto _ : state) {
        for (qint64 sent = 0; sent < perIteration; sent += chunk) {
            // Keep well below the 2 MiB inbound limit, as a real link does (it never comes close).
            while (station.inboundPending() > MsgTransferStation::BufferSize / 2)
                QThread::usleep(50);
            station.onUpdataBuffer(data);
            fed += chunk;
        }
        while (consumers.back()->total.load() < fed)
            QThread::usleep(50);
    }
    state.SetBytesProcessed(fed - before);
    station.stop();
    for (const auto &c : consumers) {
        if (c->total.load() != fed)
            state.SkipWithError("bytes lost");
    }
}
BENCHMARK(BM_RouterThreaded)->Arg(4096)->Arg(65536)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The router's log lines (debug output until a log file is configured) would drown the table.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
