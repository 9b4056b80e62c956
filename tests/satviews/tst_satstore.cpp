// The satellite windows' snapshot store and render cycle, on a clock the test moves: which table is
// kept and drawn, freshness, receiver indexes, repaints and the picture emptying after the last
// record.
#include "sattestkit.h"
#include "satdistview.h"
#include "sattrackview.h"
#include "satsnapshotstore.h"
#include "satviewpaint.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace sattest;

namespace {

constexpr SatSnapshotStore::SwitchRule kSkyRule{5, true};
constexpr SatSnapshotStore::SwitchRule kChartRule{3, false};

// Counts the paint events a widget receives.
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

// Counts the paint events of a window that reach its picture, and collects what its paints and
// its children's paints cover outside `changing` (the picture and whatever shows the data).
class PaintAreas : public QObject
{
public:
    PaintAreas(QWidget *window, const QRect &picture, const QRegion &changing)
        : m_window(window)
        , m_picture(picture)
        , m_changing(changing)
    {
        window->installEventFilter(this);
        for (QWidget *child : window->findChildren<QWidget *>()) {
            if (child->isVisible() && !changing.intersects(QRect(child->mapTo(window, QPoint()), child->size())))
                child->installEventFilter(this);
        }
    }
    int picturePaints = 0;
    QRegion unchangedPainted; // window coordinates
    QStringList unchangedChildren;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const QRegion region = static_cast<QPaintEvent *>(event)->region();
        if (watched == m_window) {
            if (region.intersects(m_picture))
                ++picturePaints;
            unchangedPainted += region - m_changing;
        } else {
            unchangedChildren << watched->objectName() + QLatin1Char('/') + QLatin1String(watched->metaObject()->className());
        }
        return false;
    }

private:
    QWidget *m_window;
    QRect m_picture;
    QRegion m_changing;
};

// A satellite window shown in a work area, on the manual clock.
struct ShownView
{
    QWidget area;
    QCustomWindow *view = nullptr;
    ManualClock clock;

    explicit ShownView(bool skyPlot)
    {
        area.resize(900, 700);
        if (skyPlot) {
            auto *sky = new SatDistView(&area);
            sky->setClock(clock.function());
            view = sky;
        } else {
            auto *chart = new SatTrackView(&area);
            chart->setClock(clock.function());
            view = chart;
        }
        view->setGeometry(10, 10, 500, 500);
        view->show();
        area.show();
    }
    void record(int index, const QVariant &posResult)
    {
        QMetaObject::invokeMethod(view, "onGetPosResult", Q_ARG(int, index), Q_ARG(QVariant, posResult));
    }
    void show(int index) { QMetaObject::invokeMethod(view, "onGetCurRecIndex", Q_ARG(int, index)); }
    // Waits (at most 5 s) until the window's start-up paints are over, so that paints counted
    // afterwards are the test's own (a control repaints itself some time after the first show, when
    // the window turns active): a fifth of a second without any paint of the window or its controls.
    void comeToRest()
    {
        for (int slice = 0; slice < 25; ++slice) {
            PaintAreas paints(view, QRect(), QRegion());
            QTest::qWait(200);
            if (paints.unchangedPainted.isEmpty() && paints.unchangedChildren.isEmpty())
                return;
        }
    }
    // Where the window draws its picture.
    QRect picture(bool skyPlot) const
    {
        const QSize frame = view->findChild<QFrame *>(QStringLiteral("frame"))->size();
        return skyPlot ? QRect(QPoint(SatDistView::ImageLeft, SatDistView::ImageTop), frame)
                       : QRect(QPoint(SatTrackView::ImageLeft, SatTrackView::ImageTop), frame);
    }
    // Delivers what is pending (paint events included).
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

// One satellite straight overhead, written at `when`.
SatInfoTable overhead(qint64 when, int system = SysGPS)
{
    SatInfoTable table;
    addSatellite(table, system, satellite(7, 90, 0, {{1, 45}}), when);
    return table;
}

SatInfoTable overheadGps(qint64 when)
{
    return overhead(when, SysGPS);
}

// Where the sky plot's overhead icon stands in the window: the image centre, a little above the
// PRN so no glyph is sampled.
QPoint overheadIconPoint(SatDistView *sky)
{
    const QSize frame = sky->drawingFrame()->size();
    return QPoint(SatDistView::ImageLeft + frame.width() / 2, SatDistView::ImageTop + frame.height() / 2 - 8);
}

// What the window shows (a paint inside the render cycle: a cached picture younger than 500 ms
// is shown as it is).
bool showsOverhead(SatDistView *sky, int system)
{
    const QImage picture = sky->grab().toImage();
    return colourAround(picture, overheadIconPoint(sky), iconColour(system));
}

bool showsOverheadGps(SatDistView *sky)
{
    return showsOverhead(sky, SysGPS);
}

// Rows of a test that runs on both windows.
void addViewRows()
{
    QTest::addColumn<bool>("skyPlot");
    QTest::newRow("sky plot") << true;
    QTest::newRow("signal chart") << false;
}

// The record that ends a burst in the repaint tests: BDS overhead and a second GPS satellite.
SatInfoTable burstsLastRecord(qint64 when)
{
    SatInfoTable table = overhead(when, SysBDS);
    addSatellite(table, SysGPS, satellite(9, 30, 200, {{1, 40}}), when);
    return table;
}

// Whether the window shows burstsLastRecord: BDS overhead on the sky plot, two satellites counted by
// the chart. Read without a paint of its own that could render: the chart's total is set by a
// render, and the sky plot is grabbed only while no render is due (the clock stands still).
bool showsBurstsLastRecord(const ShownView &shown, bool skyPlot)
{
    if (skyPlot)
        return showsOverhead(static_cast<SatDistView *>(shown.view), SysBDS);
    const auto *total = shown.view->findChild<QLabel *>(QStringLiteral("label"));
    return total && total->text().endsWith(QLatin1String(":2"));
}

} // namespace

class SatStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void tableChoice_data();
    void tableChoice();
    void freshness_data();
    void freshness();
    void emptyTableKeepsTheStoredOne();
    void indexesOutsideTheRangeChangeNothing_data();
    void indexesOutsideTheRangeChangeNothing();
    void renderCycle();
    void otherReceiversAreStoredSilently_data();
    void otherReceiversAreStoredSilently();
    void pictureEmptiesAfterTheLastRecord();
    void recordsRepaintThePictureOnlyAndOncePerRender_data();
    void recordsRepaintThePictureOnlyAndOncePerRender();
    void lastRecordShowsWhenTheIntervalTimerWakesEarly_data();
    void lastRecordShowsWhenTheIntervalTimerWakesEarly();
};

void SatStoreTest::tableChoice_data()
{
    QTest::addColumn<bool>("skyRule");
    QTest::addColumn<int>("logAge");       // seconds before now the log constellation was written
    QTest::addColumn<bool>("logAzimuth");  // the log satellites carry positions
    QTest::addColumn<bool>("logDrawn");

    // The sky plot turns to the log table below 5 s, and only when it can place a satellite.
    QTest::newRow("sky: log 4 s with azimuth") << true << 4 << true << true;
    QTest::newRow("sky: log 5 s with azimuth") << true << 5 << true << false;
    QTest::newRow("sky: log 0 s signals only") << true << 0 << false << false;
    // The chart turns to the log table below 3 s, positions or not.
    QTest::newRow("chart: log 2 s signals only") << false << 2 << false << true;
    QTest::newRow("chart: log 3 s") << false << 3 << true << false;
    // A time ahead of the clock (clock set back) is stale until the clock passes it.
    QTest::newRow("sky: log in the future") << true << -10 << true << false;
    QTest::newRow("chart: log in the future") << false << -1 << false << false;
}

void SatStoreTest::tableChoice()
{
    QFETCH(bool, skyRule);
    QFETCH(int, logAge);
    QFETCH(bool, logAzimuth);
    QFETCH(bool, logDrawn);

    ManualClock clock;
    SatSnapshotStore store(skyRule ? kSkyRule : kChartRule);
    store.setClock(clock.function());
    SatInfoTable log;
    addSatellite(log, SysBDS, satellite(12, logAzimuth ? 40 : kUnsetDouble, logAzimuth ? 120 : kUnsetDouble, {{1, 40}}),
                 clock.secs() - logAge);
    QVERIFY(store.store(0, record(overheadGps(clock.secs()), log)));
    QCOMPARE(store.drawnTable(), nullptr); // nobody shown yet
    QVERIFY(store.setCurrentIndex(0));
    QCOMPARE(store.drawnTable(), logDrawn ? &store.logTable(0) : &store.nmeaTable(0));
}

void SatStoreTest::freshness_data()
{
    QTest::addColumn<qint64>("writtenAgo"); // seconds; a huge value stands for "never" (0)
    QTest::addColumn<bool>("drawable");     // at most 3 s
    QTest::addColumn<bool>("countable");    // below 3 s

    QTest::newRow("now") << qint64(0) << true << true;
    QTest::newRow("2 s") << qint64(2) << true << true;
    QTest::newRow("3 s") << qint64(3) << true << false;
    QTest::newRow("4 s") << qint64(4) << false << false;
    QTest::newRow("an hour") << qint64(3600) << false << false;
    QTest::newRow("never written") << qint64(-1) << false << false;
    QTest::newRow("1 s ahead") << qint64(-2) << false << false;
}

void SatStoreTest::freshness()
{
    QFETCH(qint64, writtenAgo);
    QFETCH(bool, drawable);
    QFETCH(bool, countable);

    ManualClock clock;
    SatSnapshotStore store(kChartRule);
    store.setClock(clock.function());
    SatInfoTable table;
    if (writtenAgo == -1)
        table.updateTime[SysGPS] = 0;
    else if (writtenAgo == -2)
        table.updateTime[SysGPS] = static_cast<int32_t>(clock.secs() + 1);
    else
        table.updateTime[SysGPS] = static_cast<int32_t>(clock.secs() - writtenAgo);
    QCOMPARE(store.drawable(table, SysGPS), drawable);
    QCOMPARE(store.countable(table, SysGPS), countable);
}

void SatStoreTest::emptyTableKeepsTheStoredOne()
{
    ManualClock clock;
    SatSnapshotStore store(kSkyRule);
    store.setClock(clock.function());
    SatInfoTable nmea;
    for (int prn = 1; prn <= 5; ++prn)
        addSatellite(nmea, SysGPS, satellite(prn, 30, 60 * prn, {{1, 40}}), clock.secs());
    QVERIFY(store.store(1, record(nmea)));
    QCOMPARE(store.nmeaTable(1).count[SysGPS], 5);

    // An empty NMEA table beside a filled log table replaces only the log slot.
    clock.advance(3600);
    SatInfoTable log;
    addSatellite(log, SysGLONASS, satellite(65, 20, 200, {{1, 33}}), clock.secs());
    QVERIFY(store.store(1, record(SatInfoTable(), log)));
    QCOMPARE(store.nmeaTable(1).count[SysGPS], 5);
    QCOMPARE(store.nmeaTable(1).sat[SysGPS][4].prn, 5);
    QCOMPARE(store.logTable(1).count[SysGLONASS], 1);

    // Both empty: both kept, though the NMEA table is an hour old and no longer drawn.
    QVERIFY(store.store(1, record(SatInfoTable(), SatInfoTable())));
    QCOMPARE(store.nmeaTable(1).count[SysGPS], 5);
    QCOMPARE(store.logTable(1).count[SysGLONASS], 1);
    QVERIFY(!store.drawable(store.nmeaTable(1), SysGPS));

    // A variant without a record stores nothing and is no error.
    QVERIFY(store.store(1, QVariant(42)));
    QCOMPARE(store.nmeaTable(1).count[SysGPS], 5);
    // Other slots stay untouched.
    QCOMPARE(store.nmeaTable(0).count[SysGPS], 0);
}

void SatStoreTest::indexesOutsideTheRangeChangeNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("5") << 5;
    QTest::newRow("-2") << -2;
    QTest::newRow("7") << 7;
}

void SatStoreTest::indexesOutsideTheRangeChangeNothing()
{
    QFETCH(int, index);
    ManualClock clock;
    SatSnapshotStore store(kSkyRule);
    store.setClock(clock.function());
    QVERIFY(store.setCurrentIndex(2));
    QVERIFY(!store.store(index, record(overheadGps(clock.secs()))));
    for (int slot = 0; slot < SatSnapshotStore::IndexCount; ++slot)
        QCOMPARE(store.nmeaTable(slot).count[SysGPS], 0);
    QVERIFY(!store.setCurrentIndex(index));
    QCOMPARE(store.currentIndex(), 2);
    // The same index again changes nothing either; -1 (no main receiver) is a valid choice.
    QVERIFY(!store.setCurrentIndex(2));
    QVERIFY(store.setCurrentIndex(-1));
    QCOMPARE(store.drawnTable(), nullptr);

    // Through a window: nothing stored, nothing repainted, the shown receiver kept.
    ShownView shown(true);
    auto *sky = static_cast<SatDistView *>(shown.view);
    shown.show(0);
    ShownView::settle();
    shown.comeToRest();
    PaintCounter paints(sky);
    shown.record(index, record(overheadGps(shown.clock.secs())));
    shown.show(index);
    ShownView::settle();
    QCOMPARE(paints.count, 0);
    QCOMPARE(sky->store().currentIndex(), 0);
}

void SatStoreTest::renderCycle()
{
    ManualClock clock;
    SatSnapshotStore store(kSkyRule);
    store.setClock(clock.function());
    const QSize frame(300, 200);
    QDateTime lastRender = clock.now();

    // No cached image, or one of another size (the layout reset moves and resizes without a
    // repaint flag): render at once.
    QVERIFY(store.renderDue(lastRender, QImage(), frame));
    const QImage cached = SatSnapshotStore::blankImage(frame);
    QCOMPARE(cached.size(), frame);
    QCOMPARE(cached.pixel(150, 100), qRgb(255, 255, 255));
    QVERIFY(store.renderDue(lastRender, SatSnapshotStore::blankImage(QSize(280, 200)), frame));
    // Within 500 ms the cached image is only copied.
    QVERIFY(!store.renderDue(lastRender, cached, frame));
    clock.advanceMs(499);
    QVERIFY(!store.renderDue(lastRender, cached, frame));
    clock.advanceMs(1);
    QVERIFY(store.renderDue(lastRender, cached, frame));
    // A forced render is due at once.
    lastRender = clock.now();
    QVERIFY(!store.renderDue(lastRender, cached, frame));
    store.forceRender(lastRender);
    QCOMPARE(lastRender, clock.now().addMSecs(-1000));
    QVERIFY(store.renderDue(lastRender, cached, frame));
}

void SatStoreTest::otherReceiversAreStoredSilently_data()
{
    addViewRows();
}

void SatStoreTest::otherReceiversAreStoredSilently()
{
    QFETCH(bool, skyPlot);
    ShownView shown(skyPlot);
    shown.show(0);
    ShownView::settle();
    shown.comeToRest();
    PaintCounter paints(shown.view);

    // Receiver 2 while 0 is shown: kept, no repaint.
    shown.record(2, record(overhead(shown.clock.secs(), SysBDS)));
    ShownView::settle();
    QCOMPARE(paints.count, 0);

    // The replay (index 4) repaints even while 0 is shown.
    shown.record(4, record(SatInfoTable(), SatInfoTable()));
    ShownView::settle();
    QVERIFY(paints.count > 0);

    // A hidden window stores but never repaints.
    shown.view->hide();
    paints.count = 0;
    shown.record(0, record(overheadGps(shown.clock.secs())));
    ShownView::settle();
    QCOMPARE(paints.count, 0);
    shown.view->show();

    if (!skyPlot)
        return;
    auto *sky = static_cast<SatDistView *>(shown.view);
    // Receiver 0's own satellite is shown; switching to 2 shows receiver 2's at the next render.
    shown.clock.advanceMs(600);
    QVERIFY(showsOverhead(sky, SysGPS));
    QVERIFY(!showsOverhead(sky, SysBDS));
    shown.show(2);
    ShownView::settle();
    shown.clock.advanceMs(600);
    QCOMPARE(sky->store().currentIndex(), 2);
    QVERIFY(showsOverhead(sky, SysBDS));
    QVERIFY(!showsOverhead(sky, SysGPS));
}

void SatStoreTest::pictureEmptiesAfterTheLastRecord()
{
    ShownView shown(true);
    auto *sky = static_cast<SatDistView *>(shown.view);
    shown.show(1);
    ShownView::settle();
    shown.comeToRest();
    shown.clock.advanceMs(600);
    PaintCounter paints(sky);

    shown.record(1, record(overheadGps(shown.clock.secs())));
    ShownView::settle();
    QCOMPARE(paints.count, 1);
    QVERIFY(showsOverheadGps(sky));

    // The paint timer looks every second and asks for one repaint once 3 s have passed since the
    // last render; the satellite is then older than 3 s and the picture empty.
    int emptiedAfter = 0;
    for (int second = 1; second <= 6 && emptiedAfter == 0; ++second) {
        shown.clock.advance(1);
        paints.count = 0;
        sky->painttimeout();
        ShownView::settle();
        if (paints.count > 0) {
            emptiedAfter = second;
            QVERIFY(!showsOverheadGps(sky));
        }
    }
    QCOMPARE(emptiedAfter, 4);
}

void SatStoreTest::recordsRepaintThePictureOnlyAndOncePerRender_data()
{
    addViewRows();
}

void SatStoreTest::recordsRepaintThePictureOnlyAndOncePerRender()
{
    QFETCH(bool, skyPlot);
    ShownView shown(skyPlot);
    shown.show(0);
    ShownView::settle();
    const QRect picture = shown.picture(skyPlot);
    // Besides the picture, the chart's total changes with the data.
    auto *total = shown.view->findChild<QLabel *>(QStringLiteral("label"));
    QRegion changing(picture);
    if (!skyPlot)
        changing += QRect(total->mapTo(shown.view, QPoint()), total->size());
    shown.comeToRest();
    shown.clock.advanceMs(600);
    PaintAreas paints(shown.view, picture, changing);
    // A render is due: one paint at once.
    shown.record(0, record(overheadGps(shown.clock.secs())));
    ShownView::settle();
    QCOMPARE(paints.picturePaints, 1);

    // Ten records 300 ms into the interval: one paint of the cached picture, however many come.
    shown.clock.advanceMs(300);
    for (int i = 0; i < 10; ++i) {
        shown.record(0, record(burstsLastRecord(shown.clock.secs())));
        ShownView::settle();
    }
    QCOMPARE(paints.picturePaints, 2);

    // When the interval ends, one more paint, which renders what came.
    shown.clock.advanceMs(200);
    QTRY_VERIFY2_WITH_TIMEOUT(paints.picturePaints == 3, "no paint when the render fell due", 3000);
    ShownView::settle();
    QCOMPARE(paints.picturePaints, 3);

    // Nothing that stayed as it was was painted: not the title bar, not the controls.
    const QRect unchanged = paints.unchangedPainted.boundingRect();
    QVERIFY2(unchanged.isEmpty(), qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                                                  .arg(unchanged.x())
                                                  .arg(unchanged.y())
                                                  .arg(unchanged.width())
                                                  .arg(unchanged.height())));
    QVERIFY2(paints.unchangedChildren.isEmpty(), qPrintable(paints.unchangedChildren.join(QLatin1Char(' '))));
    QVERIFY(showsBurstsLastRecord(shown, skyPlot));
}

void SatStoreTest::lastRecordShowsWhenTheIntervalTimerWakesEarly_data()
{
    addViewRows();
}

// The timer that waits for the end of the render interval may wake a little early; the last record
// of a burst must still be drawn when the interval ends, without waiting for another record.
void SatStoreTest::lastRecordShowsWhenTheIntervalTimerWakesEarly()
{
    QFETCH(bool, skyPlot);
    ShownView shown(skyPlot);
    shown.show(0);
    ShownView::settle();
    const QRect picture = shown.picture(skyPlot);
    shown.comeToRest();
    shown.clock.advanceMs(600);
    PaintAreas paints(shown.view, picture, QRegion(picture));
    shown.record(0, record(overheadGps(shown.clock.secs())));
    ShownView::settle();
    QCOMPARE(paints.picturePaints, 1);

    // The burst's last record, 300 ms into the interval: the timer waits for the other 200 ms. The
    // test wakes it itself.
    shown.clock.advanceMs(300);
    shown.record(0, record(burstsLastRecord(shown.clock.secs())));
    auto *timer = shown.view->findChild<QTimer *>(QLatin1String(PictureRepaint::TimerName));
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    timer->stop();
    ShownView::settle();
    QCOMPARE(paints.picturePaints, 2);

    // It wakes 5 % early: the render is not due yet, the picture stays as it was.
    shown.clock.advanceMs(190);
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    ShownView::settle();
    QVERIFY(!showsBurstsLastRecord(shown, skyPlot));

    // The interval ends: a paint follows, and it renders the record.
    const int before = paints.picturePaints;
    shown.clock.advanceMs(10);
    QTRY_VERIFY2_WITH_TIMEOUT(paints.picturePaints > before, "no paint when the render fell due", 5000);
    QVERIFY(showsBurstsLastRecord(shown, skyPlot));
}

QTEST_MAIN(SatStoreTest)
#include "tst_satstore.moc"
