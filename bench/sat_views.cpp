// CPU the two satellite windows take per second of live data: both maximised in a 1920 x 1080 work
// area; each second four records arrive (one per receiver, 120 satellites of three signals each)
// and the windows render as their 500 ms cycle allows. One iteration is one such second on a clock
// the benchmark moves, so the CPU time per iteration is the CPU per wall second (target: 50 ms).

#include "satdistview.h"
#include "sattrackview.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// 120 satellites: BDS 40, GPS 30, GLONASS 20, Galileo 25, QZSS 5; three signals each.
PosResultInfo busyRecord(int receiver, int32_t written)
{
    struct Share
    {
        int system, count, firstPrn, codes[3];
    };
    const Share shares[] = {{SysBDS, 40, 1, {1, 11, 8}}, {SysGPS, 30, 1, {1, 5, 8}}, {SysGLONASS, 20, 65, {1, 3, 5}},
                            {SysGalileo, 25, 1, {7, 1, 2}}, {SysQZSS, 5, 193, {1, 6, 8}}};
    PosResultInfo record;
    for (const Share &share : shares) {
        SatInfoTable &table = record.gsvSats;
        for (int i = 0; i < share.count; ++i) {
            SatInfo &sat = table.sat[share.system][i];
            sat.prn = share.firstPrn + i;
            sat.elevation = 5 + (i * 37 + receiver * 11) % 85;
            sat.azimuth = (i * 53 + share.system * 29 + receiver * 7) % 360;
            sat.signalCount = 3;
            for (int s = 0; s < 3; ++s) {
                sat.m_aSCN0Info[s].m_nSignal = share.codes[s];
                sat.m_aSCN0Info[s].cn0 = 25 + (i * 7 + s * 5) % 25;
            }
        }
        table.count[share.system] = share.count;
        table.updateTime[share.system] = written;
    }
    return record;
}

// Both windows maximised in a 1920 x 1080 work area, showing receiver 0, on a clock the benchmark
// moves.
struct Windows
{
    std::shared_ptr<QDateTime> now = std::make_shared<QDateTime>(QDateTime::fromSecsSinceEpoch(1700000000));
    QWidget area;
    SatDistView *sky = nullptr;
    SatTrackView *chart = nullptr;
    PosResultInfo records[4];

    Windows()
    {
        registerPosResultInfoMetaType();
        auto clock = [now = now] { return *now; };
        area.resize(1920, 1080);
        sky = new SatDistView(&area);
        chart = new SatTrackView(&area);
        sky->setClock(clock);
        chart->setClock(clock);
        area.show();
        for (QCustomWindow *window : {static_cast<QCustomWindow *>(sky), static_cast<QCustomWindow *>(chart)}) {
            window->show();
            window->onMaxButton();
        }
        sky->onGetCurRecIndex(0);
        chart->onGetCurRecIndex(0);
        QCoreApplication::processEvents();
        for (int receiver = 0; receiver < 4; ++receiver)
            records[receiver] = busyRecord(receiver, 1);
    }

    // A quarter of a second passes and receiver `receiver`'s record arrives at both windows (as the
    // decoder's queued signal delivers it: the variant is made in the decoder's thread).
    void deliver(benchmark::State &state, int receiver)
    {
        state.PauseTiming();
        *now = now->addMSecs(250);
        for (int32_t &written : records[receiver].gsvSats.updateTime)
            written = written == 0 ? 0 : static_cast<int32_t>(now->toSecsSinceEpoch());
        const QVariant record = QVariant::fromValue(records[receiver]);
        state.ResumeTiming();
        sky->onGetPosResult(receiver, record);
        chart->onGetPosResult(receiver, record);
    }
};

// Live data: each window repaints when the shown receiver's record arrives (one render a second).
void BM_SatViewsLiveSecond(benchmark::State &state)
{
    Windows windows;
    for (auto _ : state) {
        for (int receiver = 0; receiver < 4; ++receiver) {
            windows.deliver(state, receiver);
            QCoreApplication::processEvents();
        }
    }
}
BENCHMARK(BM_SatViewsLiveSecond)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The busiest case: something (a replay, the pointer moving over the window) asks both windows for
// a paint after every record, so they render twice a second, as often as their cycle allows, and
// copy their cached picture in between.
void BM_SatViewsRepaintEveryRecord(benchmark::State &state)
{
    Windows windows;
    for (auto _ : state) {
        for (int receiver = 0; receiver < 4; ++receiver) {
            windows.deliver(state, receiver);
            windows.sky->repaint();
            windows.chart->repaint();
        }
    }
}
BENCHMARK(BM_SatViewsRepaintEveryRecord)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
