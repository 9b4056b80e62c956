// The sky plot: where satellites stand (checked on the picture, inside the icons, never on the PRN
// glyphs), which are left out, the constellation boxes, the plot size of a tall window, and the
// antenna choice.
#include "elidingcombobox.h"
#include "sattestkit.h"
#include "satdistview.h"
#include "skyplot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace sattest;

namespace {

// Puts a real SatDistView into a plain parent window and runs it on a manual clock, so a test
// decides how old its data are. A test feeds a table, takes a picture and looks for icon colours
// at plot points. The parent widget owns the view, so the bare pointer needs no delete.
struct ShownSky
{
    QWidget area;
    SatDistView *sky = nullptr;
    ManualClock clock;

    // The clock is set before the first paint, so no render is timed by the real clock. The event
    // loop then runs once to let the layout give the frame its size, which horizon() and
    // windowPoint() read. Receiver 0 is chosen last because feed() files its records under that
    // index.
    explicit ShownSky(const QSize &size = QSize(460, 480))
    {
        area.resize(1000, 800);
        sky = new SatDistView(&area);
        sky->setClock(clock.function());
        sky->setGeometry(QRect(QPoint(20, 20), size));
        sky->show();
        area.show();
        QCoreApplication::processEvents();
        sky->onGetCurRecIndex(0);
    }
    // The second table holds the satellites from the receiver's log; the tests here leave it
    // empty, so what they see comes from the NMEA table.
    void feed(const SatInfoTable &nmea, const SatInfoTable &log = SatInfoTable())
    {
        sky->onGetPosResult(0, record(nmea, log));
    }
    QSize frame() const { return sky->drawingFrame()->size(); }
    // Goes from frame to plot radius to horizon radius through the view's own functions: a 320 x
    // 320 frame gives 160, then 13 * 160 / 16 = 130.
    int horizon() const { return SkyPlot::horizonRadius(SkyPlot::plotRadius(frame())); }
    // The window point of a plot point (relative to the plot centre).
    QPoint windowPoint(const QPoint &plot) const
    {
        // The image origin plus half the frame is the plot centre. Window y grows downwards, so a
        // point north of the centre has a negative y.
        return QPoint(SatDistView::ImageLeft + frame().width() / 2, SatDistView::ImageTop + frame().height() / 2)
               + plot;
    }
    // A fresh picture: past the 500 ms of the last render.
    QImage picture()
    {
        // Each picture ages the fed data by 0.6 s. Three pictures after one feed make 1.8 s, still
        // fresh; a test that takes many more must feed again or its icons vanish.
        clock.advanceMs(600);
        return sky->grab().toImage();
    }
    // An icon of the constellation is centred at the plot point (sampled above the PRN glyph).
    bool iconAt(const QImage &picture, const QPoint &plot, int system) const
    {
        return colourAround(picture, windowPoint(plot) + QPoint(0, -8), iconColour(system));
    }
    // Any pixel of the plot has the icon colour of the constellation (the box indicators above the
    // plot carry the same colours and are left out).
    bool anyIcon(const QImage &picture, int system) const
    {
        // The intersection keeps the scan inside the grabbed image even if the frame reaches
        // beyond it, since QImage::pixel() must not be asked for a point outside.
        const QRect plot = QRect(QPoint(SatDistView::ImageLeft, SatDistView::ImageTop), frame()) & picture.rect();
        for (int y = plot.top(); y <= plot.bottom(); ++y) {
            for (int x = plot.left(); x <= plot.right(); ++x) {
                if (near(picture.pixel(x, y), iconColour(system), 6))
                    return true;
            }
        }
        return false;
    }
};

// Finds a constellation's check box by object name at any depth below the view. An unknown name
// gives null, and the callers use the result at once, so the names must match the form.
QCheckBox *box(SatDistView *sky, const char *name)
{
    return sky->findChild<QCheckBox *>(QLatin1String(name));
}

} // namespace

// The first tests check the geometry functions alone with data tables, without a window. The
// others build a fresh ShownSky each, so neither box states nor the clock carry over from one test
// to the next.
class SkyPlotTest : public QObject
{
    Q_OBJECT

private slots:
    void skyPoint_data();
    void skyPoint();
    void radii_data();
    void radii();
    void imageCoversTheFrame();
    void satellitesStandWhereTheyAreSeen();
    void unplaceableSatellitesAreLeftOut();
    void uncheckedBoxHidesAFreshConstellation();
    void staleConstellationIsNotDrawn();
    void tallWindowFollowsTheWidth();
    void antennaChoiceIsAnnouncedOnce();
    void narrowWindowKeepsTheControlsApart_data();
    void narrowWindowKeepsTheControlsApart();
    void pagingAndMaximisedBoxes();
};

// The placed rows follow one rule: distance from the centre is 160 * (90 - elevation) / 90, with x
// as distance times the sine of the azimuth and y as minus distance times the cosine. South at 45
// gives 160 * 45 / 90 = 80 straight down.
void SkyPlotTest::skyPoint_data()
{
    QTest::addColumn<double>("elevation");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QPoint>("centre");
    // NaN compares false with everything, so a test written as "below the minimum or above the
    // maximum" would let it through. That is why it has its own row.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    // Horizon 160: elevation 90 in the centre, 0 on the horizon; north up, east right.
    QTest::newRow("zenith") << 90.0 << 123.0 << true << QPoint(0, 0);
    QTest::newRow("east horizon") << 0.0 << 90.0 << true << QPoint(160, 0);
    QTest::newRow("north horizon") << 0.0 << 0.0 << true << QPoint(0, -160);
    QTest::newRow("south at 45") << 45.0 << 180.0 << true << QPoint(0, 80);
    QTest::newRow("west at 60") << 60.0 << 270.0 << true << QPoint(-53, 0);
    QTest::newRow("north-east 30") << 30.0 << 45.0 << true << QPoint(75, -75);   // 106.67 * 0.7071 = 75.4
    QTest::newRow("azimuth 360") << 0.0 << 360.0 << true << QPoint(0, -160);
    // 160 * 99 / 90 = 176, so a satellite a little below the horizon is placed outside the horizon
    // circle and not dropped.
    QTest::newRow("below the horizon") << -9.0 << 90.0 << true << QPoint(176, 0);
    // Left out: a GSV satellite without position, an unset log satellite, and values no angle has.
    QTest::newRow("GSV without position") << -1.0 << -1.0 << false << QPoint();
    // Elevation -1 alone is enough to leave a satellite out, although -9 above is placed: -1
    // stands for a missing value, not for an angle.
    QTest::newRow("elevation -1 only") << -1.0 << 100.0 << false << QPoint();
    QTest::newRow("unset") << kUnsetDouble << kUnsetDouble << false << QPoint();
    // The sine and cosine of such a number still lie between -1 and 1 and would give a believable
    // point, so the range of the azimuth itself has to be checked.
    QTest::newRow("azimuth 1e300") << 30.0 << 1e300 << false << QPoint();
    // Above 90 the distance turns negative, here 160 * -5 / 90 = -8.9, which would put the icon on
    // the opposite side of the centre.
    QTest::newRow("elevation 95") << 95.0 << 10.0 << false << QPoint();
    QTest::newRow("elevation -91") << -91.0 << 10.0 << false << QPoint();
    QTest::newRow("azimuth -5") << 30.0 << -5.0 << false << QPoint();
    // The accepted range ends at 360 inclusive, as the row "azimuth 360" shows.
    QTest::newRow("azimuth 361") << 30.0 << 361.0 << false << QPoint();
    QTest::newRow("NaN elevation") << nan << 10.0 << false << QPoint();
    QTest::newRow("infinite azimuth") << 10.0 << inf << false << QPoint();
}

void SkyPlotTest::skyPoint()
{
    QFETCH(double, elevation);
    QFETCH(double, azimuth);
    QFETCH(bool, placed);
    QFETCH(QPoint, centre);
    // Starts at a value no row expects, so a call that reports success without writing the point
    // fails. For rejected rows the point is not compared.
    QPoint got(-999, -999);
    QCOMPARE(SkyPlot::skyPoint(elevation, azimuth, 160, &got), placed);
    if (placed)
        QCOMPARE(got, centre);
}

void SkyPlotTest::radii_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("plot");
    QTest::addColumn<int>("horizon");
    // The shorter side decides: 301 / 2 = 150 in whole numbers. The horizon is cut down to 121,
    // not rounded to 122.
    QTest::newRow("wide") << QSize(500, 301) << 150 << 121;  // 13 * 150 / 16 = 121.9
    QTest::newRow("tall") << QSize(301, 700) << 150 << 121;
    QTest::newRow("square") << QSize(320, 320) << 160 << 130;
    // A frame without size must give radii of 0, as can happen before a layout has run.
    QTest::newRow("empty") << QSize(0, 0) << 0 << 0;
}

void SkyPlotTest::radii()
{
    QFETCH(QSize, frame);
    QFETCH(int, plot);
    QFETCH(int, horizon);
    QCOMPARE(SkyPlot::plotRadius(frame), plot);
    QCOMPARE(SkyPlot::horizonRadius(plot), horizon);
}

void SkyPlotTest::imageCoversTheFrame()
{
    // The picture is drawn at a fixed place; the controls above must end there, so nothing covers it.
    ShownSky shown;
    // Translates the frame's corner into window coordinates. The icon checks of the other tests
    // start from ImageLeft and ImageTop, so they hold only while the frame really stands there.
    const QPoint frameTopLeft = shown.sky->drawingFrame()->mapTo(shown.sky, QPoint(0, 0));
    QCOMPARE(frameTopLeft.y(), SatDistView::ImageTop);
    QVERIFY(qAbs(frameTopLeft.x() - SatDistView::ImageLeft) <= 2);
    auto *antenna = shown.sky->findChild<QComboBox *>(QStringLiteral("AntComboBox"));
    // Takes the lower edge of the antenna box; if it reached below ImageTop, the box would cover
    // the top of the picture.
    QVERIFY(antenna->mapTo(shown.sky, QPoint(0, antenna->height())).y() <= SatDistView::ImageTop);
}

void SkyPlotTest::satellitesStandWhereTheyAreSeen()
{
    ShownSky shown;
    const int h = shown.horizon();
    // Guards the test itself: on a tiny plot the five icons would run into each other and a sample
    // could hit the neighbour's colour.
    QVERIFY(h > 100);
    SatInfoTable table;
    // The time stamps come from the manual clock, because the view judges freshness by that same
    // clock.
    const qint64 now = shown.clock.secs();
    addSatellite(table, SysGPS, satellite(12, 90, 0, {{1, 40}}), now);   // zenith
    addSatellite(table, SysGPS, satellite(15, 0, 0, {{1, 40}}), now);    // north, on the horizon
    addSatellite(table, SysBDS, satellite(33, 0, 90, {{1, 40}}), now);   // east, on the horizon
    addSatellite(table, SysGLONASS, satellite(70, 0, 180, {{1, 40}}), now); // south
    addSatellite(table, SysGalileo, satellite(5, 0, 270, {{1, 40}}), now);  // west
    shown.feed(table);
    const QImage picture = shown.picture();
    QVERIFY(shown.iconAt(picture, QPoint(0, 0), SysGPS));
    QVERIFY(shown.iconAt(picture, QPoint(0, -h), SysGPS));
    QVERIFY(shown.iconAt(picture, QPoint(h, 0), SysBDS));
    QVERIFY(shown.iconAt(picture, QPoint(0, h), SysGLONASS));
    QVERIFY(shown.iconAt(picture, QPoint(-h, 0), SysGalileo));
    // Nothing where nothing stands.
    QVERIFY(!shown.iconAt(picture, QPoint(h / 2, h / 2), SysGPS));
    // The GLONASS icon stands at this point, so this shows that the check tells constellations
    // apart and does not accept just any icon.
    QVERIFY(!shown.iconAt(picture, QPoint(0, h), SysBDS));

    // No receiver shown: only the grid.
    shown.sky->onGetCurRecIndex(-1);
    // The fed data are only 1.2 s old here, so the empty plot comes from the missing receiver and
    // not from age.
    const QImage none = shown.picture();
    QVERIFY(!shown.iconAt(none, QPoint(0, 0), SysGPS));
    QVERIFY(!shown.anyIcon(none, SysBDS));
}

void SkyPlotTest::unplaceableSatellitesAreLeftOut()
{
    ShownSky shown;
    SatInfoTable table;
    const qint64 now = shown.clock.secs();
    // A GSV satellite without position, a log satellite with only signals, a damaged log field.
    addSatellite(table, SysGPS, satellite(3, -1, -1, {{1, 40}}), now);
    // Both coordinates are unset here, as opposed to the -1 of the satellite before it.
    addSatellite(table, SysGPS, satellite(4, kUnsetDouble, kUnsetDouble, {{1, 40}}), now);
    addSatellite(table, SysGPS, satellite(5, 30, 1e300, {{1, 40}}), now);
    addSatellite(table, SysGPS, satellite(6, std::numeric_limits<double>::quiet_NaN(), 40, {{1, 40}}), now);
    shown.feed(table);
    // Every constellation counts as checked, so an empty result can only come from the positions
    // and not from a box that is off.
    std::array<bool, kSatSystemCount> all{};
    all.fill(true);
    QVERIFY(SkyPlot::marks(table, all, 150).isEmpty());
    QVERIFY(!shown.anyIcon(shown.picture(), SysGPS));

    // One good satellite beside them is drawn.
    addSatellite(table, SysGPS, satellite(7, 90, 0, {{1, 40}}), now);
    // The four unplaceable satellites are still in the table ahead of the good one, so a loop that
    // stopped at the first bad position would miss it.
    shown.feed(table);
    QVERIFY(shown.iconAt(shown.picture(), QPoint(0, 0), SysGPS));
}

void SkyPlotTest::uncheckedBoxHidesAFreshConstellation()
{
    ShownSky shown;
    const int h = shown.horizon();
    SatInfoTable table;
    addSatellite(table, SysGPS, satellite(8, 90, 0, {{1, 40}}), shown.clock.secs());
    addSatellite(table, SysBDS, satellite(21, 0, 90, {{1, 40}}), shown.clock.secs());
    addSatellite(table, SysQZSS, satellite(194, 0, 270, {{1, 40}}), shown.clock.secs());
    shown.feed(table);
    QImage picture = shown.picture();
    QVERIFY(shown.iconAt(picture, QPoint(0, 0), SysGPS));
    QVERIFY(shown.iconAt(picture, QPoint(h, 0), SysBDS));
    // QZSS starts unchecked.
    QVERIFY(!box(shown.sky, "QZSScheckBox")->isChecked());
    // The QZSS satellite was fed with a fresh time and a valid position, so its unchecked box
    // alone keeps it away.
    QVERIFY(!shown.anyIcon(picture, SysQZSS));

    // The click switches GPS off. The table is not fed again: the view draws from what it has
    // stored, and BDS must stay.
    box(shown.sky, "GPScheckBox")->click();
    picture = shown.picture();
    QVERIFY(!shown.anyIcon(picture, SysGPS));
    QVERIFY(shown.iconAt(picture, QPoint(h, 0), SysBDS));

    // Checking QZSS shows it at the next render.
    shown.sky->NextOtherSys();
    box(shown.sky, "QZSScheckBox")->click();
    QVERIFY(shown.iconAt(shown.picture(), QPoint(-h, 0), SysQZSS));
}

void SkyPlotTest::staleConstellationIsNotDrawn()
{
    ShownSky shown;
    SatInfoTable table;
    // The age belongs to the constellation, not to the record: both arrive in the same feed, yet
    // GPS is stamped 4 s back and is left out, while BDS with the current time is drawn.
    addSatellite(table, SysGPS, satellite(8, 90, 0, {{1, 40}}), shown.clock.secs() - 4);
    addSatellite(table, SysBDS, satellite(21, 0, 90, {{1, 40}}), shown.clock.secs());
    shown.feed(table);
    const QImage picture = shown.picture();
    QVERIFY(!shown.anyIcon(picture, SysGPS));
    QVERIFY(shown.iconAt(picture, QPoint(shown.horizon(), 0), SysBDS));
}

void SkyPlotTest::tallWindowFollowsTheWidth()
{
    ShownSky shown(QSize(340, 700));
    const QSize frame = shown.frame();
    QVERIFY2(frame.height() > frame.width(), "the frame must be taller than wide");
    // Written out from the width on purpose: a radius taken from the height would give a larger
    // horizon and fail here.
    const int h = (13 * (frame.width() / 2)) / 16;
    QCOMPARE(shown.horizon(), h);
    SatInfoTable table;
    addSatellite(table, SysGPS, satellite(9, 0, 90, {{1, 40}}), shown.clock.secs());
    addSatellite(table, SysBDS, satellite(30, 0, 0, {{1, 40}}), shown.clock.secs());
    shown.feed(table);
    const QImage picture = shown.picture();
    QVERIFY(shown.iconAt(picture, QPoint(h, 0), SysGPS));
    // North is the direction with room to spare in a tall frame, so an icon at -h shows that the
    // plot stays a circle and is not stretched with the height.
    QVERIFY(shown.iconAt(picture, QPoint(0, -h), SysBDS));
}

void SkyPlotTest::antennaChoiceIsAnnouncedOnce()
{
    ShownSky shown;
    auto *antenna = shown.sky->findChild<QComboBox *>(QStringLiteral("AntComboBox"));
    QCOMPARE(antenna->currentIndex(), 0);
    QSignalSpy announced(shown.sky, &SatDistView::sendCurAnt);

    // The clearing step at the master antenna announces nothing.
    shown.sky->initPosInfo();
    QCOMPARE(announced.count(), 0);

    antenna->setCurrentIndex(1);
    // The same index again is no change, so one announcement is expected from the two calls.
    antenna->setCurrentIndex(1);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.at(0).at(0).toInt(), 1);

    // Now the clearing step really moves the choice from 1 back to 0, and this is announced so
    // that listeners follow. The repeat below finds 0 already chosen and stays silent.
    shown.sky->initPosInfo();
    QCOMPARE(antenna->currentIndex(), 0);
    QCOMPARE(announced.count(), 2);
    QCOMPARE(announced.at(1).at(0).toInt(), 0);
    shown.sky->initPosInfo();
    QCOMPARE(announced.count(), 2);
}

void SkyPlotTest::narrowWindowKeepsTheControlsApart_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("nameWhole");
    QTest::newRow("default arrangement on 1366 x 768") << 336 << false;
    QTest::newRow("wide enough") << 480 << true;
}

void SkyPlotTest::narrowWindowKeepsTheControlsApart()
{
    QFETCH(int, width);
    QFETCH(bool, nameWhole);
    ShownSky shown(QSize(width, 294));
    // The box is looked up as a QComboBox and then cast, so the test fails if the form uses a
    // plain combo box that cannot shorten its text.
    auto *antenna = qobject_cast<ElidingComboBox *>(shown.sky->findChild<QComboBox *>(QStringLiteral("AntComboBox")));
    QVERIFY(antenna);
    const QString name = QStringLiteral("Master Antenna"); // the English name, the longer one
    antenna->setItemText(0, name);
    QCoreApplication::processEvents();

    QList<QWidget *> row{antenna};
    for (const char *b : {"BDScheckBox", "GPScheckBox", "GLOcheckBox", "GALcheckBox"})
        row << box(shown.sky, b);
    // Compares each pair once: the five controls of the first page make 10 pairs.
    for (int i = 0; i < row.size(); ++i) {
        for (int j = i + 1; j < row.size(); ++j)
            QVERIFY2(!row[i]->geometry().intersects(row[j]->geometry()),
                     qPrintable(row[i]->objectName() + QStringLiteral(" covers ") + row[j]->objectName()));
    }
    // Short of room the name is cut at its end, whole in the tool tip.
    const QString shownName = antenna->shownText(antenna->labelWidth());
    QCOMPARE(shownName == name, nameWhole);
    // 0x2026 is the ellipsis character. Without it, the shown text must be the beginning of the
    // full name, such as "Master A" for "Master A…".
    if (!nameWhole)
        QVERIFY(shownName.endsWith(QChar(0x2026)) && name.startsWith(shownName.chopped(1)));
    QCOMPARE(antenna->toolTip(), name);
}

void SkyPlotTest::pagingAndMaximisedBoxes()
{
    ShownSky shown;
    // isVisibleTo() asks whether the box would show with the view, so the result does not depend
    // on the outer window.
    auto visible = [&](const char *name) { return box(shown.sky, name)->isVisibleTo(shown.sky); };
    QVERIFY(visible("BDScheckBox") && visible("GALcheckBox") && !visible("QZSScheckBox"));
    shown.sky->findChild<QPushButton *>(QStringLiteral("NextButton"))->click();
    QVERIFY(!visible("BDScheckBox") && visible("QZSScheckBox") && visible("NAVICcheckBox"));
    shown.sky->findChild<QPushButton *>(QStringLiteral("LastButton"))->click();
    QVERIFY(visible("GPScheckBox") && !visible("SBAScheckBox"));

    // Maximised: all seven boxes with the long names; paging does nothing.
    shown.sky->onMaxButton();
    // The picture is thrown away; it is taken because the new arrangement is applied by a render,
    // and that needs the clock moved on.
    shown.picture();
    for (const char *name : {"BDScheckBox", "GPScheckBox", "GLOcheckBox", "GALcheckBox", "QZSScheckBox",
                             "SBAScheckBox", "NAVICcheckBox"})
        QVERIFY2(visible(name), name);
    QCOMPARE(box(shown.sky, "GLOcheckBox")->text(), QStringLiteral("GLONASS"));
    QCOMPARE(box(shown.sky, "GALcheckBox")->text(), QStringLiteral("GALILEO"));
    shown.sky->findChild<QPushButton *>(QStringLiteral("NextButton"))->click();
    // A box from each page is checked: paging that still worked would have hidden the first.
    QVERIFY(visible("BDScheckBox") && visible("NAVICcheckBox"));

    // Restored: the short names and the first page again.
    shown.sky->onMaxButton();
    shown.picture();
    QCOMPARE(box(shown.sky, "GLOcheckBox")->text(), QStringLiteral("GLO"));
    QVERIFY(visible("BDScheckBox") && !visible("QZSScheckBox"));
}

// Creates the QApplication that widgets need and runs the private slots in their declared order.
QTEST_MAIN(SkyPlotTest)
#include "tst_skyplot.moc"
