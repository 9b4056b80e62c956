// CPU the attitude, trajectory and interference windows take per second of live data, each
// maximised in a 1920 x 1080 work area. One iteration is one second of data; the CPU time is that of
// the whole process (feeding thread included), so the CPU time per iteration is the CPU per wall
// second (target: 50 ms each).
//  - interference: 921,600 baud of receiver output (92,160 bytes a second) handed in from another
//    thread in router-sized chunks (one per millisecond, in real time), with a status line 1 or 20
//    times a second, the three charts full (1000 values) and repainted as the event loop does;
//  - trajectory: 7200 points in the store, one new record a second (as the decoder sends them);
//  - attitude: one record a second, the values panel shown.

#include "attitudeview.h"
#include "freqjamview.h"
#include "linechart.h"
#include "posresultinfo.h"
#include "rectrajview.h"
#include "recsim/positionlogs.h"
#include "recsim/sentences.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <QEventLoop>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace {

constexpr int kBytesPerSecond = 921600 / 10;
constexpr int kChunksPerSecond = 1000;

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// One second of receiver output: recorded NMEA with the status lines spread evenly, cut into
// router-sized chunks.
QList<QByteArray> secondOfOutput(int statusLinesPerSecond)
{
    QFile file(QStringLiteral(TESSAROX_SHARED_DATA_DIR "/nmea/gpsd-ublox-zed-f9p-nmea.log"));
    QByteArray filler = file.open(QIODevice::ReadOnly) ? recsim::receiverOutputOf(file.readAll())
                                                       : QByteArray(4096, 'x') + "\r\n";
    // Whole filler lines up to each status line's share of the second, then the status line.
    QByteArray second;
    const int share = kBytesPerSecond / statusLinesPerSecond;
    int from = 0;
    for (int k = 0; k < statusLinesPerSecond; ++k) {
        const QByteArray status = recsim::freqJamStatusLog(recsim::scriptedFreqJam(k));
        const int end = (k + 1) * share - status.size();
        while (second.size() < end) {
            int lineEnd = filler.indexOf('\n', from);
            if (lineEnd < 0) {
                from = 0;
                continue;
            }
            const QByteArray line = filler.mid(from, lineEnd + 1 - from);
            from = lineEnd + 1;
            if (second.size() + line.size() > end)
                break;
            second += line;
        }
        second += status;
    }
    QList<QByteArray> chunks;
    const int size = second.size() / kChunksPerSecond;
    for (int i = 0; i < kChunksPerSecond; ++i)
        chunks.append(second.mid(i * size, i == kChunksPerSecond - 1 ? -1 : size));
    return chunks;
}

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

struct Area
{
    QWidget area;
    Area()
    {
        area.resize(1920, 1080);
        area.show();
    }
    template<class View>
    View *maximised()
    {
        auto *view = new View(&area);
        view->show();
        view->onMaxButton();
        settle();
        return view;
    }
};

void BM_FreqjamLiveSecond(benchmark::State &state)
{
    Area area;
    auto *view = area.maximised<FreqjamView>();
    for (int i = 0; i < LineChart::MaxValues; ++i) {
        for (int band = 0; band < 3; ++band)
            view->chart(band)->appendValue((i * 7 + band * 50) % 280);
    }
    settle();
    const QList<QByteArray> chunks = secondOfOutput(static_cast<int>(state.range(0)));
    PaintCounter chartPaints(view->chart(0)->viewport());
    PaintCounter windowPaints(view);
    // A real second: the feeding thread hands in one chunk a millisecond while the GUI thread runs
    // its event loop, which parses, paints and idles as it would live.
    for (auto _ : state) {
        QEventLoop loop;
        std::thread router([&] {
            auto next = std::chrono::steady_clock::now();
            for (const QByteArray &chunk : chunks) {
                view->onUpdataBuffer(chunk, 0);
                next += std::chrono::milliseconds(1);
                std::this_thread::sleep_until(next);
            }
            QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        });
        loop.exec();
        router.join();
    }
    state.counters["values"] = view->chart(0)->values().size();
    state.counters["chartPaints/s"] = benchmark::Counter(chartPaints.count, benchmark::Counter::kAvgIterations);
    state.counters["windowPaints/s"] = benchmark::Counter(windowPaints.count, benchmark::Counter::kAvgIterations);
}
// What the feeding thread alone costs (its millisecond wake-ups), to be taken off the figures above.
void BM_FeedingThreadAlone(benchmark::State &state)
{
    for (auto _ : state) {
        QEventLoop loop;
        std::thread router([&] {
            auto next = std::chrono::steady_clock::now();
            for (int i = 0; i < kChunksPerSecond; ++i) {
                next += std::chrono::milliseconds(1);
                std::this_thread::sleep_until(next);
            }
            QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        });
        loop.exec();
        router.join();
    }
}
BENCHMARK(BM_FeedingThreadAlone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);

BENCHMARK(BM_FreqjamLiveSecond)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);

PosResultInfo position(int second)
{
    PosResultInfo record;
    const QTime time = QTime(8, 0, 0).addSecs(second);
    record.hour = time.hour();
    record.minute = time.minute();
    record.second = time.second();
    record.millisecond = 0;
    record.ggaQuality = 4;
    // A slow circle of about 20 m.
    record.lat = 31.0 + 0.0002 * std::sin(second * 0.01);
    record.lon = 121.0 + 0.0002 * std::cos(second * 0.01);
    record.roll = 10 * std::sin(second * 0.3);
    record.pitch = 5 * std::cos(second * 0.2);
    record.heading = std::fmod(second * 12.0, 360.0);
    record.insStatus = 3;
    return record;
}

void BM_TrajectoryRecordSecond(benchmark::State &state)
{
    registerPosResultInfoMetaType();
    Area area;
    auto *view = area.maximised<RecTrajView>();
    view->onGetCurRecIndex(0);
    view->onShowTimeCombo(2);
    view->onZoomOutBtn(); // 10 m a step: the whole circle in view
    int second = 0;
    for (; second < TrajectoryPlot::HistoryLimitSecs; ++second)
        view->onGetPosResult(0, QVariant::fromValue(position(second)));
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        const QVariant record = QVariant::fromValue(position(second++));
        state.ResumeTiming();
        view->onGetPosResult(0, record);
        view->repaint();
    }
    state.counters["points"] = view->store().count();
}
BENCHMARK(BM_TrajectoryRecordSecond)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(3.0);

void BM_AttitudeRecordSecond(benchmark::State &state)
{
    registerPosResultInfoMetaType();
    Area area;
    auto *view = area.maximised<AttitudeView>();
    view->onGetCurRecIndex(0);
    int second = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QVariant record = QVariant::fromValue(position(second++));
        state.ResumeTiming();
        view->onGetPosResult(0, record);
        view->repaint();
    }
}
BENCHMARK(BM_AttitudeRecordSecond)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
