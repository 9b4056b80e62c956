// The signal chart: bar colours by signal code (the crossed NavIC codes included), outlines, the
// overflow rule, the fit, the statistics, the total, the maximised bands and the hover tool tip.
#include "sattestkit.h"
#include "sattrackview.h"
#include "positionviews.h"
#include "trackchart.h"

#include <QFrame>
#include <QHelpEvent>
#include <QHoverEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>
#include <vector>

using namespace sattest;

namespace {

// "code:cn0,code:cn0" -> one satellite's signals.
SatInfo satWithSignals(int prn, const QString &signalText, double azimuth = 100)
{
    // Builds a satellite at elevation 40 and appends one signal per part, so "1:40,5:30" gives two
    // signals and an empty text none. Each part needs its colon, and there must be no more parts
    // than m_aSCN0Info has places; the longest text used here has six.
    SatInfo sat = satellite(prn, 40, azimuth);
    for (const QString &part : signalText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList pair = part.split(QLatin1Char(':'));
        SCN0Info &info = sat.m_aSCN0Info[sat.signalCount++];
        info.m_nSignal = pair.at(0).toInt();
        info.cn0 = pair.at(1).toDouble();
    }
    return sat;
}

// Flattens the groups into one string of legend positions, left to right, so a data row can state
// the expected bars as "0,2,4". No bars give an empty string.
QString colourList(const TrackChart::BandLayout &layout)
{
    QStringList colours;
    for (const TrackChart::Group &group : layout.groups) {
        for (const TrackChart::Bar &bar : group.bars)
            colours << QString::number(bar.colour);
    }
    return colours.join(QLatin1Char(','));
}

// The position is an index into the constellation's signal definitions, the same number that a Bar
// carries as its colour.
QColor colourOf(int system, int position)
{
    return QColor(QLatin1String(TrackChart::signalsOf(system).defs[position].colour));
}

// Puts a real SatTrackView into a parent window that owns it, on a manual clock. The helpers turn
// chart coordinates, where x starts at the band origin and heights are negative y, into window
// pixels for sampling and hovering.
struct ShownChart
{
    QWidget area;
    SatTrackView *chart = nullptr;
    ManualClock clock;

    ShownChart()
    {
        area.resize(1300, 800);
        chart = new SatTrackView(&area);
        // Set before the view is shown, so no render runs on the real clock. The events processed
        // below let the layout size the frame, from which limitX() and band() are worked out.
        chart->setClock(clock.function());
        chart->setGeometry(10, 10, 1000, 520);
        chart->show();
        area.show();
        QCoreApplication::processEvents();
        chart->onGetCurRecIndex(0);
    }
    QPushButton *button(const char *name) const { return chart->findChild<QPushButton *>(QLatin1String(name)); }
    QSize frame() const { return chart->findChild<QFrame *>(QStringLiteral("frame"))->size(); }
    // The band origin stands 40 px inside the image, so the image's right edge is at width - 40 in
    // chart coordinates, which is limitX() + 40. The limit leaves those 40 px free as a margin.
    int limitX() const { return frame().width() - 80; }
    TrackChart::Band band() const { return TrackChart::normalBand(frame().height()); }
    void feed(const SatInfoTable &nmea) { chart->onGetPosResult(0, record(nmea)); }
    QImage picture()
    {
        // Moves past the 500 ms between renders so that the grab draws anew. Tests also call this
        // only to have a click or a new size take effect.
        clock.advanceMs(600);
        return chart->grab().toImage();
    }
    // A chart point (relative to the band origin) in window coordinates.
    QPoint windowPoint(const QPoint &chartPoint) const
    {
        return QPoint(SatTrackView::ImageLeft + 40, SatTrackView::ImageTop + band().y0) + chartPoint;
    }
    // A point inside a bar of the given height, clear of the grid lines.
    QPoint insideBar(int barX, int barHeight) const
    {
        // 10 px is the middle of a bar 20 px wide. For a signal of 40 the height covers four steps
        // of 10, and 3/8 of it is 1.5 steps, halfway between two lines. With another value the
        // point may fall on a line.
        return windowPoint(QPoint(barX + 10, -(barHeight * 3) / 8));
    }
    // Plays the two events of a real pointer in their natural order: first the move, from which
    // the view learns the position, then the tool tip request. sendEvent() delivers them at once,
    // so the usual tool tip delay does not apply.
    void hover(const QPoint &windowPos)
    {
        QHoverEvent move(QEvent::HoverMove, windowPos, windowPos - QPoint(1, 0));
        QApplication::sendEvent(chart, &move);
        QHelpEvent tip(QEvent::ToolTip, windowPos, chart->mapToGlobal(windowPos));
        QApplication::sendEvent(chart, &tip);
    }
};

} // namespace

// The layout, fit, statistics and header tests call the TrackChart functions directly with chosen
// sizes, so their results can be worked out by hand. The remaining tests open a ShownChart and
// look at pixels, labels, buttons or the last header drawn.
class TrackChartTest : public QObject
{
    Q_OBJECT

private slots:
    void barColours_data();
    void barColours();
    void groupsFollowEachOther();
    void barsOnThePicture();
    void overflowStopsDrawingButCountsEverySatellite();
    void fit_data();
    void fit();
    void statistics_data();
    void statistics();
    void barHeightsStayInTheImage();
    void headerStaysInTheChart_data();
    void headerStaysInTheChart();
    void narrowChartDrawsTheWholeHeader();
    void headerKeepsClearOfTheLegend_data();
    void headerKeepsClearOfTheLegend();
    void statusLineClearOfTheLegend_data();
    void statusLineClearOfTheLegend();
    void totalCountsFreshConstellationsOnly();
    void maximisedNewConstellationDropsTheOldest();
    void hoverNamesTheSignalUnderThePointer();
};

void TrackChartTest::barColours_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("signalText"); // code:cn0 in table order
    QTest::addColumn<QString>("colours");    // legend positions of the bars drawn, in slot order
    QTest::addColumn<int>("values");         // values counted

    QTest::newRow("NavIC code 1 in slot 0 takes the L5 colour") << int(SysNavIC) << "1:40" << "1" << 1;
    // Code 5 comes first in the text, yet the bars follow the slots: code 1 in slot 0 with colour
    // 1, then code 5 in slot 1 with colour 0. Sorting or colouring by the order of arrival would
    // give "0,1".
    QTest::newRow("NavIC code 5 in slot 1 takes the L1 colour") << int(SysNavIC) << "5:30,1:40" << "1,0" << 2;
    // An unknown code leaves neither a bar nor a value, so it does not touch the averages.
    QTest::newRow("NavIC unknown code dropped") << int(SysNavIC) << "7:30" << "" << 0;
    QTest::newRow("lone code 0 in colour 0") << int(SysGPS) << "0:35" << "0" << 1;
    // Code 8 gives the bar in colour 4. Code 0 gets no bar beside another signal, but its 35 still
    // goes into the statistics, hence two values.
    QTest::newRow("code 0 beside others: no bar, counted") << int(SysGPS) << "0:35,8:40" << "4" << 2;
    QTest::newRow("GPS L2P(Y)") << int(SysGPS) << "4:33" << "3" << 1;
    // The signals arrive as 8, 1, 5 and come out as colours 0, 2 and 4, so the legend decides the
    // order of the bars.
    QTest::newRow("GPS slots in legend order") << int(SysGPS) << "8:41,1:44,5:38" << "0,2,4" << 3;
    QTest::newRow("GPS unknown code dropped silently") << int(SysGPS) << "3:30,1:40" << "0" << 1;
    // Code 7 has the first place in the legend and code 2 the third, although the text names code
    // 2 first.
    QTest::newRow("Galileo E1 as code 7, E5b") << int(SysGalileo) << "2:28,7:30" << "0,2" << 2;
    QTest::newRow("BDS B2I code 11") << int(SysBDS) << "11:30" << "1" << 1;
    QTest::newRow("GLONASS G1 G2") << int(SysGLONASS) << "3:30,1:31" << "0,1" << 2;
    QTest::newRow("SBAS L5") << int(SysSBAS) << "6:30" << "1" << 1;
    // This is the largest double, the mark of a C/N0 that was not set. Counted as a number, it
    // would swamp the sum and push the bar to full height.
    QTest::newRow("unset C/N0 is no signal") << int(SysGPS) << "1:1.7976931348623157e308" << "" << 0;
}

void TrackChartTest::barColours()
{
    QFETCH(int, system);
    QFETCH(QString, signalText);
    QFETCH(QString, colours);
    QFETCH(int, values);
    const SatInfo sat = satWithSignals(3, signalText);
    // The limit of 900 leaves ample room for a single group, so a missing bar can only come from
    // the signal code.
    const TrackChart::BandLayout layout = TrackChart::layoutBand(system, &sat, 1, 40, 900, 20, 50, 400);
    QCOMPARE(colourList(layout), colours);
    QCOMPARE(layout.values.size(), values);
    QVERIFY(!layout.overflow);
    QCOMPARE(layout.groups.size(), 1); // a satellite with signals always has its badge
    QCOMPARE(layout.groups.at(0).prn, 3);
}

void TrackChartTest::groupsFollowEachOther()
{
    // Groups start at 30 and are s apart; a satellite without signals takes no place but still
    // shifts the next group by -2.
    const SatInfo sats[] = {satWithSignals(1, "1:40,5:30"), satWithSignals(2, ""), satWithSignals(3, "1:35")};
    // Two bars of 20 px with 2 px between them make a width of 42. The group starts at 30, its
    // second bar at 52, and its badge is centred at 30 + 21 = 51.
    const TrackChart::BandLayout layout = TrackChart::layoutBand(SysGPS, sats, 3, 40, 900, 20, 50, 400);
    QCOMPARE(layout.groups.size(), 2);
    const TrackChart::Group &first = layout.groups.at(0);
    QCOMPARE(first.x0, 30);
    QCOMPARE(first.width, 42);
    QCOMPARE(first.badgeX, 51);
    QCOMPARE(first.bars.at(0).x, 30);
    QCOMPARE(first.bars.at(1).x, 52);
    QCOMPARE(first.bars.at(0).height, 160); // t = 40 px per 10 dB-Hz
    // A group of n bars is 22 n - 2 wide, which is -2 for the satellite without signals. It adds
    // no gap of its own, so the third satellite starts at 30 + 42 + 50 - 2 = 120.
    QCOMPARE(layout.groups.at(1).x0, 30 + 50 + 42 - 2);
    QCOMPARE(layout.groups.at(1).prn, 3);
}

void TrackChartTest::barsOnThePicture()
{
    ShownChart shown;
    const int t = shown.band().t;
    const qint64 now = shown.clock.secs();

    // NavIC code 1 in the "L5" colour.
    shown.button("NAVICButton")->click();
    SatInfoTable navic;
    addSatellite(navic, SysNavIC, satWithSignals(2, "1:40"), now);
    shown.feed(navic);
    QImage picture = shown.picture();
    // The height of a bar for 40: four steps of 10. insideBar() needs it to choose a row of pixels
    // that crosses the bar.
    const int h = (t * 40) / 10;
    QVERIFY(near(picture.pixel(shown.insideBar(30, h)), colourOf(SysNavIC, 1), 2));

    // A lone code-0 signal in colour 0; a GSV satellite without position (azimuth -1) only outlined.
    shown.button("GPSButton")->click();
    // Both satellites carry the same signal and differ in azimuth only, so the outline of the
    // second one is due to its missing position.
    SatInfoTable gps;
    addSatellite(gps, SysGPS, satWithSignals(5, "0:40"), now);
    addSatellite(gps, SysGPS, satWithSignals(9, "0:40", -1), now);
    shown.feed(gps);
    picture = shown.picture();
    QVERIFY(near(picture.pixel(shown.insideBar(30, h)), colourOf(SysGPS, 0), 2));
    // The first group is a single bar from 30 to 50; with the gap of 50, the next one starts at
    // 100.
    const int outlinedX = 30 + 50 + 20;
    // The inside must be exactly the white background, since an outlined bar is not filled at all.
    QCOMPARE(picture.pixel(shown.insideBar(outlinedX, h)), qRgb(255, 255, 255));
    const QPoint edge = shown.windowPoint(QPoint(outlinedX, -(h * 3) / 8));
    // Samples the left edge and, 20 px further, the right edge on the same row, so both sides of
    // the outline are checked.
    QVERIFY(picture.pixel(edge) != qRgb(255, 255, 255));
    QVERIFY(picture.pixel(edge + QPoint(20, 0)) != qRgb(255, 255, 255));
    // Each group wears its PRN badge in colour 0, below the baseline.
    QVERIFY(near(picture.pixel(shown.windowPoint(QPoint(40, 12 + 7))), colourOf(SysGPS, 0), 2));
}

void TrackChartTest::overflowStopsDrawingButCountsEverySatellite()
{
    SatInfo sats[20];
    double sum = 0;
    for (int i = 0; i < 20; ++i) {
        // Each satellite has its own value, 10 to 29, with a sum of 390. The average is then 390 /
        // 20 = 19.5, and leaving out any satellite would change the sum.
        sats[i] = satWithSignals(i + 1, QStringLiteral("1:%1").arg(10 + i));
        sum += 10 + i;
    }
    // Groups at 30 + 70 i, 20 wide: six fit before 400.
    const TrackChart::BandLayout layout = TrackChart::layoutBand(SysGPS, sats, 20, 30, 400, 20, 50, 400);
    // The sixth group runs from 380 to 400 and just touches the limit; the seventh would end at
    // 470. Drawing stops there, but the values of the remaining 14 satellites are still collected.
    QVERIFY(layout.overflow);
    QCOMPARE(layout.groups.size(), 6);
    QCOMPARE(layout.groups.last().x0, 30 + 5 * 70);
    QCOMPARE(layout.values.size(), 20);
    QCOMPARE(layout.sum, sum);
    const TrackChart::Stats stats = TrackChart::signalStats(layout.values, layout.sum);
    QCOMPARE(stats.average, sum / 20);
    // The four strongest are the last four, which were never drawn: (29 + 28 + 27 + 26) / 4 =
    // 27.5. Statistics taken from the drawn bars alone would give 13.5.
    QCOMPARE(stats.top4, (29 + 28 + 27 + 26) / 4.0);

    // The limit is the group's right end, not its start.
    const TrackChart::BandLayout exact = TrackChart::layoutBand(SysGPS, sats, 20, 30, 30 + 5 * 70 + 19, 20, 50, 400);
    // The limit is 399 here. The sixth group starts at 380, inside it, but ends at 400, so five
    // remain.
    QCOMPARE(exact.groups.size(), 5);
}

void TrackChartTest::fit_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("signalCount");
    QTest::addColumn<int>("limitX");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("s");

    // Five groups of 42 and four gaps of 50 end well before 1800, so the starting size is kept.
    QTest::newRow("fits as it is") << 5 << 2 << 1800 << 20 << 50;
    // 12 satellites of 2 signals end at 30 + 11 s + 12 (2w + 2) - 2: 1084 at w 20, s 50; 1038 at
    // 19 and 48; 992 at 18 and 46.
    QTest::newRow("shrinks until it fits") << 12 << 2 << 1000 << 18 << 46;
    // 50 satellites of six signals cannot fit in 1000 px at any allowed size. The fit stops at its
    // smallest size and leaves the rest to the overflow rule.
    QTest::newRow("ends at w 10, s 30") << 50 << 6 << 1000 << 10 << 30;
    // With no satellites the starting size comes back. The vector is empty then, so its data
    // pointer must not be read.
    QTest::newRow("nothing to fit") << 0 << 1 << 100 << 20 << 50;
}

void TrackChartTest::fit()
{
    QFETCH(int, count);
    QFETCH(int, signalCount);
    QFETCH(int, limitX);
    QFETCH(int, w);
    QFETCH(int, s);
    QString text;
    // Builds "0:40,1:40" and so on, with a comma before each part but the first. The fit depends
    // on how many signals there are, so the values are all alike.
    for (int k = 0; k < signalCount; ++k)
        text += QStringLiteral("%1%2:40").arg(k == 0 ? QString() : QStringLiteral(",")).arg(k);
    std::vector<SatInfo> sats;
    for (int i = 0; i < count; ++i)
        sats.push_back(satWithSignals(i + 1, text));
    const TrackChart::BarSize size = TrackChart::fitBars(sats.data(), count, limitX);
    QCOMPARE(size.w, w);
    QCOMPARE(size.s, s);
    // Cross-check of the two functions: a size above the smallest one was chosen because it fits,
    // so the layout must not overflow with it. At the smallest size an overflow is allowed, and
    // the check is skipped.
    if (w > TrackChart::MinFit && count > 0) {
        const TrackChart::BandLayout layout = TrackChart::layoutBand(SysGPS, sats.data(), count, 30, limitX, w, s, 400);
        QVERIFY(!layout.overflow);
    }
}

void TrackChartTest::statistics_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<QString>("average");
    QTest::addColumn<QString>("top4");

    // No values must give the dashes and not a division by zero.
    QTest::newRow("none") << QVector<double>{} << "--" << "--";
    QTest::newRow("only zeros") << QVector<double>{0, 0} << "--" << "--";
    // With fewer than four values, the top-4 figure averages those there are: 90 / 3 = 30, not 90
    // / 4.
    QTest::newRow("three: top-4 is the average") << QVector<double>{40, 30, 20} << "30.00" << "30.00";
    // The zero is left out of the count as well: 61 / 2 = 30.5, where counting it would give
    // 20.33.
    QTest::newRow("zeros do not count") << QVector<double>{40, 0, 21} << "30.50" << "30.50";
    // The values are not sorted on purpose. The average is 150 / 5 = 30 and the top four give (50
    // + 40 + 30 + 20) / 4 = 35.
    QTest::newRow("five") << QVector<double>{10, 50, 20, 40, 30} << "30.00" << "35.00";
    QTest::newRow("four") << QVector<double>{41.5, 38, 33, 29} << "35.38" << "35.38";
}

void TrackChartTest::statistics()
{
    QFETCH(QVector<double>, values);
    QFETCH(QString, average);
    QFETCH(QString, top4);
    // signalStats() takes the sum from its caller, as the band layout collects it along with the
    // values, so the two must belong together.
    double sum = 0;
    for (double v : values)
        sum += v;
    const TrackChart::Stats stats = TrackChart::signalStats(values, sum);
    QCOMPARE(TrackChart::statText(stats, stats.average), average);
    QCOMPARE(TrackChart::statText(stats, stats.top4), top4);
}

void TrackChartTest::barHeightsStayInTheImage()
{
    // A huge, a negative and an ordinary value. The first has to be limited before it becomes a
    // whole number, because 1e300 does not fit into an int; the second must not give a bar that
    // hangs below the baseline.
    const SatInfo sats[] = {satWithSignals(1, "1:1e300"), satWithSignals(2, "1:-20"), satWithSignals(3, "1:45")};
    const TrackChart::BandLayout layout = TrackChart::layoutBand(SysGPS, sats, 3, 50, 900, 20, 50, 180);
    QCOMPARE(layout.groups.size(), 3);
    QCOMPARE(layout.groups.at(0).bars.at(0).height, 180);
    QCOMPARE(layout.groups.at(1).bars.at(0).height, 0);
    QCOMPARE(layout.groups.at(2).bars.at(0).height, 180); // 225 px would leave the image
}

void TrackChartTest::headerStaysInTheChart_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("limitX");
    QTest::addColumn<int>("name");
    QTest::addColumn<int>("average");
    QTest::addColumn<int>("top4");
    // Widths 160, 90 and 120. BDS has six signals, GPS five (and stands 30 px further left).
    QTest::newRow("wide BDS: the fixed places") << 0 << 1000 << 240 << 410 << 510;
    // The name stands at 1000 - 60 * 5 - 430 = 270, with the average 170 px and the top-4 text 270
    // px further right. For BDS the same sum is 1000 - 60 * 6 - 400 = 240.
    QTest::newRow("wide GPS: the fixed places") << 1 << 1000 << 270 << 440 << 540;
    // 695 - 300 - 430 = -35 is exactly the leftmost place, so this is the last width at which
    // nothing has to move.
    QTest::newRow("GPS just fitting") << 1 << 695 << -35 << 135 << 235;
    // The fixed place would be 665 - 730 = -65, outside the image. The name is held at -35 and the
    // other two texts keep their distance from it.
    QTest::newRow("narrow GPS: from the left edge") << 1 << 665 << -35 << 135 << 235;
    QTest::newRow("very narrow BDS: one after the other") << 0 << 500 << -35 << 135 << 235;
}

void TrackChartTest::headerStaysInTheChart()
{
    QFETCH(int, system);
    QFETCH(int, limitX);
    QFETCH(int, name);
    QFETCH(int, average);
    QFETCH(int, top4);
    // Widths in the order name, average, top-4, the order in which the texts stand from left to
    // right.
    const int widths[3] = {160, 90, 120};
    const TrackChart::Header header = TrackChart::headerLayout(system, limitX, widths);
    QCOMPARE(header.name, name);
    QCOMPARE(header.average, average);
    QCOMPARE(header.top4, top4);
}

void TrackChartTest::narrowChartDrawsTheWholeHeader()
{
    // The tracking window as the default arrangement of a 1366 x 768 screen makes it.
    ShownChart shown;
    shown.chart->setGeometry(10, 10, 769, 294);
    shown.button("GPSButton")->click();
    SatInfoTable table;
    for (int i = 0; i < 6; ++i)
        addSatellite(table, SysGPS, satWithSignals(i + 1, "1:40,9:35"), shown.clock.secs());
    shown.feed(table);
    // lastHeader() describes the most recent render, so the chart has to be drawn at the new size
    // first.
    shown.picture();
    QVERIFY(shown.limitX() - 60 * 5 - 430 < TrackChart::HeaderLeft); // the fixed place is left of the image
    QCOMPARE(shown.chart->lastHeader().name, TrackChart::HeaderLeft);
    // The texts must not be squeezed onto the same spot when the name is held at the left edge.
    QVERIFY(shown.chart->lastHeader().average > TrackChart::HeaderLeft);
}

void TrackChartTest::headerKeepsClearOfTheLegend_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("limitX");
    QTest::addColumn<QVector<int>>("widths");
    QTest::addColumn<int>("name");
    QTest::addColumn<int>("average");
    QTest::addColumn<int>("top4");
    QTest::addColumn<int>("row");
    // BDS: legend from limitX - 340; GPS: from limitX - 280.
    QTest::newRow("texts at their places") << 0 << 1000 << QVector<int>{160, 90, 120} << 240 << 410 << 510 << 0;
    // At its usual place 510 the top-4 text would end at 660, where the legend begins. It needs 10
    // px of space, so the three texts move left by 10 together.
    QTest::newRow("wide top-4 text ends before the legend")
            << 0 << 1000 << QVector<int>{160, 90, 150} << 230 << 400 << 500 << 0;
    // Set from the right: 760 - 10 - 160 = 590 for the top-4 text, 590 - 10 - 110 = 470 for the
    // average and 470 - 10 - 190 = 270 for the name.
    QTest::newRow("wide texts move left together")
            << 0 << 1100 << QVector<int>{190, 110, 160} << 270 << 470 << 590 << 0;
    // From -35 the last text ends at 235 + 120 = 355, and the legend starts at 665 - 280 = 385, so
    // one row is enough.
    QTest::newRow("narrow GPS, short texts: the legend's row") << 1 << 665 << QVector<int>{160, 90, 120} << -35 << 135
                                                              << 235 << 0;
    // The texts with their gaps need 490 px, but the legend starts at 420, which would put the
    // name at -70. They go to row 1 instead, starting at -35.
    QTest::newRow("no room left of the legend: the row under it")
            << 0 << 760 << QVector<int>{190, 110, 160} << -35 << 165 << 285 << 1;
}

void TrackChartTest::headerKeepsClearOfTheLegend()
{
    QFETCH(int, system);
    QFETCH(int, limitX);
    QFETCH(QVector<int>, widths);
    const TrackChart::Header header = TrackChart::headerLayout(system, limitX, widths.constData());
    // QTEST compares with the column of the current data row, so these columns need no QFETCH.
    QTEST(header.name, "name");
    QTEST(header.average, "average");
    QTEST(header.top4, "top4");
    QTEST(header.row, "row");
    QCOMPARE(header.system, system);
    // Texts on row 1 stand under the legend and may reach below it, so the distance matters on row
    // 0 only.
    if (header.row == 0)
        QVERIFY(header.top4 + widths[2] + TrackChart::HeaderGap <= TrackChart::legendLeft(system, limitX));
}

void TrackChartTest::statusLineClearOfTheLegend_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("window");
    // The tracking window as the default arrangement makes it on a 1920 x 1080 and a 1366 x 768 screen.
    for (const char *language : {"EN", "CN"}) {
        QTest::addRow("%s 1920x1080", language) << QString::fromLatin1(language) << QSize(1102, 440);
        QTest::addRow("%s 1366x768", language) << QString::fromLatin1(language) << QSize(769, 294);
    }
}

void TrackChartTest::statusLineClearOfTheLegend()
{
    QFETCH(QString, language);
    QFETCH(QSize, window);
    // Declared before the chart, so it outlives the window that shows the translated texts.
    QObject translations;
    installPositionViewTranslator(&translations, language);
    ShownChart shown;
    shown.chart->setGeometry(QRect(QPoint(10, 10), window));
    // Makes the view take its texts in the language just installed; the widths measured at the
    // next render depend on them.
    shown.chart->onRetranslateUI();
    shown.button("BDSButton")->click();
    SatInfoTable table;
    for (int i = 0; i < 8; ++i)
        addSatellite(table, SysBDS, satWithSignals(i + 1, "1:40,11:35,8:30"), shown.clock.secs());
    shown.feed(table);
    shown.picture();
    const TrackChart::Header header = shown.chart->lastHeader();
    QCOMPARE(header.system, int(SysBDS));
    const int legend = TrackChart::legendLeft(SysBDS, shown.limitX());
    // Put together up front so that each failed check below prints the whole arrangement and not
    // just the one comparison.
    const QString line = QStringLiteral("texts at %1 (%2 px), %3 (%4 px), %5 (%6 px) on row %7, legend from %8")
                             .arg(header.name).arg(header.widths[0]).arg(header.average).arg(header.widths[1])
                             .arg(header.top4).arg(header.widths[2]).arg(header.row).arg(legend);
    QVERIFY2(header.name >= TrackChart::HeaderLeft, qPrintable(line));
    QVERIFY2(header.name + header.widths[0] < header.average, qPrintable(line));
    QVERIFY2(header.average + header.widths[1] < header.top4, qPrintable(line));
    // limitX() + 40 is the right edge of the image in chart coordinates, so the last text must not
    // be cut off there, whichever row it is on.
    QVERIFY2(header.top4 + header.widths[2] <= shown.limitX() + 40, qPrintable(line));
    if (header.row == 0)
        QVERIFY2(header.top4 + header.widths[2] < legend, qPrintable(line));
}

void TrackChartTest::totalCountsFreshConstellationsOnly()
{
    ShownChart shown;
    auto *label = shown.chart->findChild<QLabel *>(QStringLiteral("label"));
    // The text before the first render has a full-width colon and the rendered total further down
    // a plain one. Both comparisons are exact.
    QCOMPARE(label->text(), QStringLiteral("总卫星个数：0"));
    const qint64 now = shown.clock.secs();
    SatInfoTable table;
    for (int i = 0; i < 5; ++i)
        addSatellite(table, SysGPS, satWithSignals(i + 1, "1:40"), now);
    for (int i = 0; i < 7; ++i)
        addSatellite(table, SysBDS, satWithSignals(i + 1, "1:40"), now - 4);     // stale
    for (int i = 0; i < 3; ++i)
        addSatellite(table, SysGLONASS, satWithSignals(i + 65, "1:40"), now);    // fresh, not shown
    for (int i = 0; i < 2; ++i)
        addSatellite(table, SysQZSS, satWithSignals(i + 193, "1:40"), now - 3); // drawn, not counted
    addSatellite(table, SysGalileo, satWithSignals(11, ""), now);               // counted without signals
    shown.feed(table);
    shown.picture();
    // 5 GPS + 3 GLONASS + 1 Galileo = 9. The 7 BDS satellites are too old although BDS is the
    // constellation on show, and the 2 QZSS ones at 3 s are no longer counted.
    QCOMPARE(label->text(), QStringLiteral("总卫星个数:9"));
}

void TrackChartTest::maximisedNewConstellationDropsTheOldest()
{
    ShownChart shown;
    auto checked = [&] {
        QList<int> on;
        // The names must stay in the order of the constellation numbers, because the loop index is
        // used as the number.
        const char *const names[] = {"BDSButton", "GPSButton", "GLOButton", "GALButton",
                                     "QZSSButton", "SBASButton", "NAVICButton"};
        for (int k = 0; k < kSatSystemCount; ++k) {
            if (shown.button(names[k])->isChecked())
                on << k;
        }
        return on;
    };
    QCOMPARE(checked(), QList<int>{SysBDS});
    // The four bands for the maximised view are held from the start, though the normal view shows
    // one constellation and checks one button.
    QCOMPARE(shown.chart->selection(), (QList<int>{SysBDS, SysGPS, SysGLONASS, SysGalileo}));

    shown.chart->onMaxButton();
    // The buttons take their maximised states from the render, so one is forced before they are
    // read.
    shown.picture();
    QVERIFY(shown.chart->maximisedLayout());
    QCOMPARE(checked(), (QList<int>{SysBDS, SysGPS, SysGLONASS, SysGalileo}));

    shown.button("QZSSButton")->click();
    // The list is kept from oldest to newest and stays at four: BDS leaves at the front and QZSS
    // joins at the end.
    QCOMPARE(shown.chart->selection(), (QList<int>{SysGPS, SysGLONASS, SysGalileo, SysQZSS}));
    QCOMPARE(checked(), (QList<int>{SysGPS, SysGLONASS, SysGalileo, SysQZSS}));

    // A constellation already shown changes nothing; its button's own toggle is undone by the render.
    shown.button("GLOButton")->click();
    // The selection is unchanged right after the click, while the button itself has already
    // switched off. That is why the buttons are compared after the next render and not here.
    QCOMPARE(shown.chart->selection(), (QList<int>{SysGPS, SysGLONASS, SysGalileo, SysQZSS}));
    shown.picture();
    QCOMPARE(checked(), (QList<int>{SysGPS, SysGLONASS, SysGalileo, SysQZSS}));

    // Restored: BDS alone again.
    shown.chart->onMaxButton();
    shown.picture();
    QVERIFY(!shown.chart->maximisedLayout());
    QCOMPARE(checked(), QList<int>{SysBDS});
}

void TrackChartTest::hoverNamesTheSignalUnderThePointer()
{
    ShownChart shown;
    // The picture stands where the frame is, so the pixel under the pointer is the one shown.
    auto *frame = shown.chart->findChild<QFrame *>(QStringLiteral("frame"));
    // Hovering reads a pixel of the picture, so a frame at another height than ImageTop would name
    // the signal of a different row.
    QCOMPARE(frame->mapTo(shown.chart, QPoint(0, 0)).y(), SatTrackView::ImageTop);
    shown.button("GPSButton")->click();
    SatInfoTable table;
    addSatellite(table, SysGPS, satWithSignals(6, "1:40,4:40"), shown.clock.secs());
    shown.feed(table);
    shown.picture();
    // Height of a bar for 40, used to aim the pointer at a coloured row and not at a grid line.
    const int h = (shown.band().t * 40) / 10;

    // Bars of the first group: L1C/A at 30, L2P(Y) at 52.
    shown.hover(shown.insideBar(52, h));
    // insideBar() points to x = 62 here, the middle of the second bar.
    QCOMPARE(shown.chart->hoverSignalName(), QStringLiteral("L2P(Y)"));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("L2P(Y)"));

    // The left pixels of a bar name that bar, not its left neighbour.
    shown.hover(shown.insideBar(52, h) + QPoint(-8, 0));
    // The pointer is at x = 54, two pixels inside the bar that starts at 52; the neighbour ends at
    // 50. An error of a few pixels in the conversion would name L1C/A instead.
    QCOMPARE(shown.chart->hoverSignalName(), QStringLiteral("L2P(Y)"));
    shown.hover(shown.insideBar(30, h) + QPoint(-8, 0));
    QCOMPARE(shown.chart->hoverSignalName(), QStringLiteral("L1C/A"));

    // A gap between groups names nothing and hides the tip.
    shown.hover(shown.windowPoint(QPoint(95, -(h * 3) / 8)));
    // x = 95 lies in the gap after the group, which ends at 30 + 42 = 72; another group would
    // start at 122.
    QCOMPARE(shown.chart->hoverSignalName(), QString());
    // Qt may take the tip down a moment after it is told to, so the check is repeated until it is
    // gone.
    QTRY_VERIFY(!QToolTip::isVisible());

    // Outside the picture nothing is read.
    shown.hover(QPoint(shown.chart->width() - 3, SatTrackView::ImageTop + shown.frame().height() + 2));
    // The point is still inside the window but 2 px below the image, so the position must be
    // checked before a pixel is read. The name has to be empty, not left over from an earlier
    // hover.
    QCOMPARE(shown.chart->hoverSignalName(), QString());
}

// Supplies the QApplication for the widgets, the hover events and the tool tips, then runs the
// slots in their declared order.
QTEST_MAIN(TrackChartTest)
#include "tst_trackchart.moc"
