// The trajectory window: which records make points, positions or times that are unset, the history
// across midnight, the shown span, the zoom series with its labels, distances east and north drawn
// at their length at 60 degrees north, receiver changes, and a frame too small for a grid.
#include "rectrajview.h"
#include "sattestkit.h"
#include "trajectoryplot.h"

#include <QComboBox>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

using namespace sattest;
using namespace TrajectoryPlot;

namespace {

// The tests find a point in the picture by its colour: the last point taken is drawn in kNewest,
// the ones before it in kOlder.
const QColor kOlder(QStringLiteral("#0074f6"));
const QColor kNewest(QStringLiteral("#ff007e"));

// The default quality of 1 is enough to make the record a valid fix, so a test that wants one
// refused, or accepted by another flag, passes -1 or 0.
PosResultInfo fix(const QTime &time, double lat, double lon, int ggaQuality = 1)
{
    PosResultInfo record;
    record.hour = time.hour();
    record.minute = time.minute();
    record.second = time.second();
    record.millisecond = time.msec();
    record.lat = lat;
    record.lon = lon;
    record.ggaQuality = ggaQuality;
    return record;
}

QVariant variant(const PosResultInfo &record)
{
    registerPosResultInfoMetaType();
    return QVariant::fromValue(record);
}

// Degrees of latitude and longitude for metres north and east at a latitude, in the plot's own
// measure (10,000 km to 90 degrees).
double northDegrees(double metres)
{
    // Dividing by the metres per arc second gives arc seconds, and by 3600 degrees: 100 m is about
    // 3.24 arc seconds, or 0.0009 degrees.
    return metres / MetresPerArcSecond / 3600.0;
}
double eastDegrees(double metres, double latitude)
{
    // A degree of longitude shortens with the cosine of the latitude, so the same distance takes
    // more degrees: 100 m east at 60 degrees is 0.0018 degrees, twice the northward figure. The
    // cosine nears zero at the poles, so this does not serve there.
    return northDegrees(metres) / std::cos(qDegreesToRadians(latitude));
}

// A trajectory view in a shown parent window, driven by a manual clock. The parent owns the view
// and deletes it, so the plain pointer needs no clean-up.
struct ShownTrajectory
{
    QWidget area;
    RecTrajView *view = nullptr;
    ManualClock clock;

    ShownTrajectory()
    {
        area.resize(1200, 900);
        view = new RecTrajView(&area);
        // The clock goes in before the view is shown, so that painting already runs on test time.
        view->setClock(clock.function());
        view->setGeometry(10, 10, 800, 600);
        view->show();
        area.show();
        // Receiver 0 is selected because record() sends under index 0 by default, and records of
        // an unselected receiver are not taken.
        view->onGetCurRecIndex(0);
        settle();
    }
    static void settle()
    {
        // Handling one event can post others, such as a layout or repaint request, so a single
        // round might leave work waiting.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    void record(const PosResultInfo &r, int index = 0) { view->onGetPosResult(index, variant(r)); }
    QImage picture()
    {
        // The view's time comes from the manual clock, so without this step no time would pass for
        // it between two pictures.
        clock.advanceMs(600);
        view->repaint();
        settle();
        return view->plotImage();
    }
    // Worked out from the frame's size at the time of the call, so it stays right after a resize;
    // it is 0 when the frame is too small for a grid.
    int step() const { return gridOf(view->plotFrame()->size()).step; }
    QPoint centre() const
    {
        const QSize frame = view->plotFrame()->size();
        // Whole-number halves: a 401 px width gives 200, not 200.5. The callers allow a pixel or
        // more around the place they look at.
        return QPoint(frame.width() / 2, frame.height() / 2);
    }
    void click(const char *button) { view->findChild<QPushButton *>(QLatin1String(button))->click(); }
};

} // namespace

// The tests share no state: each one that needs a window builds its own ShownTrajectory. A slot
// ending in _data fills the table for the slot of the same name.
class TrajectoryViewTest : public QObject
{
    Q_OBJECT

private slots:
    void validity_data();
    void validity();
    void unsetPositionOrTimeSkipped();
    void midnight();
    void showWindowHidesButKeeps();
    void zoomSeries();
    void eastAndNorthAtSixtyNorth();
    void projectionEdges_data();
    void projectionEdges();
    void receiverChange();
    void frameTooSmallForAGrid();
    void dotPictureMatchesDrawnCircle_data();
    void dotPictureMatchesDrawnCircle();
    void buttonPicturesAreOurs();
};

// In these rows one good field is enough, whatever the others say: GGA, RMC or position type above
// zero, or an INS status of 2, 3, 6 or 7. Both -1 and 0 count as no fix.
void TrajectoryViewTest::validity_data()
{
    QTest::addColumn<int>("gga");
    QTest::addColumn<int>("rmc");
    QTest::addColumn<int>("posType");
    QTest::addColumn<int>("ins");
    QTest::addColumn<bool>("valid");
    QTest::newRow("all unset") << -1 << -1 << -1 << -1 << false;
    QTest::newRow("all zero") << 0 << 0 << 0 << 0 << false;
    QTest::newRow("GGA single") << 1 << -1 << -1 << -1 << true;
    QTest::newRow("RMC A") << 0 << 1 << 0 << 0 << true;
    QTest::newRow("position type") << -1 << 0 << 4 << -1 << true;
    QTest::newRow("INS 2 alone") << 0 << 0 << 0 << 2 << true;
    QTest::newRow("INS 3 alone") << -1 << -1 << -1 << 3 << true;
    QTest::newRow("INS 6 alone") << 0 << 0 << 0 << 6 << true;
    QTest::newRow("INS 7 alone") << 0 << 0 << 0 << 7 << true;
    // INS 1 and 8 lie just outside the accepted values, so a plain "above zero" test on this field
    // would fail here.
    QTest::newRow("INS 1 aligning") << 0 << 0 << 0 << 1 << false;
    QTest::newRow("INS 8") << 0 << 0 << 0 << 8 << false;
}

void TrajectoryViewTest::validity()
{
    QFETCH(int, gga);
    QFETCH(int, rmc);
    QFETCH(int, posType);
    QFETCH(int, ins);
    QFETCH(bool, valid);
    // Time and position are good in every row, which leaves the four status fields alone to
    // decide.
    PosResultInfo record = fix(QTime(10, 0, 0), 31.0, 121.0, gga);
    record.rmcValid = rmc;
    record.posTypeIndex = posType;
    record.insStatus = ins;
    QCOMPARE(isValidFix(record), valid);
    ShownTrajectory shown;
    shown.record(record);
    // The same verdict is checked through the view, so the rule has to hold on the way into the
    // store as well as in isValidFix.
    QCOMPARE(shown.view->store().count(), valid ? 1 : 0);
}

void TrajectoryViewTest::unsetPositionOrTimeSkipped()
{
    ShownTrajectory shown;
    // RMC "A" with empty position fields: valid by its flags, no position.
    PosResultInfo noPosition = fix(QTime(10, 0, 0), kUnsetDouble, kUnsetDouble, -1);
    noPosition.rmcValid = 1;
    shown.record(noPosition);
    QCOMPARE(shown.view->store().count(), 0);

    shown.record(fix(QTime(10, 0, 1), 31.0, 121.0));
    QCOMPARE(shown.view->store().count(), 1);
    // The store keeps its centre in arc seconds, hence the factor 3600: 31 degrees is 111600. The
    // first accepted point sets it, so the record refused before must have left no trace.
    QCOMPARE(shown.view->store().centreLat(), 31.0 * 3600);
    QCOMPARE(shown.view->store().centreLon(), 121.0 * 3600);

    PosResultInfo noLon = fix(QTime(10, 0, 2), 31.1, kUnsetDouble);
    PosResultInfo nanLat = fix(QTime(10, 0, 3), qQNaN(), 121.0);
    PosResultInfo noTime = fix(QTime(10, 0, 4), 31.2, 121.2);
    // Hour, minute and second are good; one unset part is enough to make the whole time unusable.
    noTime.millisecond = -1;
    // All three carry a GGA quality of 1, so only the missing field can be the cause of a refusal.
    for (const PosResultInfo &r : {noLon, nanLat, noTime})
        shown.record(r);
    QCOMPARE(shown.view->store().count(), 1);
    QCOMPARE(shown.view->store().centreLat(), 31.0 * 3600);

    // The point is drawn, at the centre, as the newest.
    const QImage picture = shown.picture();
    QVERIFY(colourAround(picture, shown.centre(), kNewest, 1));
}

void TrajectoryViewTest::midnight()
{
    QCOMPARE(secondsBetween(QTime(23, 59, 50), QTime(0, 0, 10)), 20);
    // The order of the arguments matters: an end earlier than the start is taken as the next day,
    // so the 20 s gap turns into 86400 - 20 = 86380.
    QCOMPARE(secondsBetween(QTime(0, 0, 10), QTime(23, 59, 50)), 86380);
    QCOMPARE(secondsBetween(QTime(12, 0, 0), QTime(12, 0, 0)), 0);

    // Trimmed by the span from the oldest to the newest point, across midnight.
    Store store;
    // From 22:00:00 to 00:00:05 is 7205 s, which is still kept whole.
    for (const QTime &t : {QTime(22, 0, 0), QTime(23, 59, 59), QTime(0, 0, 5)})
        QVERIFY(store.add(fix(t, 31.0, 121.0)));
    QCOMPARE(store.count(), 3);
    // One second more makes the span 7206 s and the oldest point is dropped. One joins and one
    // leaves, so the count stays at 3.
    QVERIFY(store.add(fix(QTime(0, 0, 6), 31.0, 121.0)));
    QCOMPARE(store.count(), 3);
    QCOMPARE(store.points().first().time, QTime(23, 59, 59));
    QCOMPARE(store.points().last().time, QTime(0, 0, 6));
}

void TrajectoryViewTest::showWindowHidesButKeeps()
{
    ShownTrajectory shown;
    QCOMPARE(shown.view->showWindowSecs(), 3600);
    const double lat = 31.0;
    shown.record(fix(QTime(10, 0, 0), lat, 121.0)); // the centre, 2000 s before the newest
    // 2000 s lies between the 1800 s and 3600 s windows, so the first point shows in one and not
    // in the other. At the starting scale of 5 m per step, 10 m east is two grid steps.
    shown.record(fix(QTime(10, 33, 20), lat, 121.0 + eastDegrees(10, lat)));
    auto *combo = shown.view->findChild<QComboBox *>(QStringLiteral("ShowTimeCombo"));
    QCOMPARE(combo->itemText(0), QStringLiteral("30min"));

    QVERIFY(colourAround(shown.picture(), shown.centre(), kOlder, 1));
    combo->setCurrentIndex(0);
    QCOMPARE(shown.view->showWindowSecs(), 1800);
    QImage picture = shown.picture();
    QVERIFY(!colourAround(picture, shown.centre(), kOlder, 2));
    // The shorter window only hides the point. It must stay in the store, or the 7200 s window
    // chosen below could not bring it back.
    QCOMPARE(shown.view->store().count(), 2);
    // The hidden first point still serves as the centre, so the newest one stays two steps to its
    // right.
    const QPoint newest = shown.centre() + QPoint(2 * shown.step(), 0);
    QVERIFY(colourAround(picture, newest, kNewest, 1));
    combo->setCurrentIndex(2);
    QCOMPARE(shown.view->showWindowSecs(), 7200);
    QVERIFY(colourAround(shown.picture(), shown.centre(), kOlder, 1));
}

void TrajectoryViewTest::zoomSeries()
{
    ShownTrajectory shown;
    QCOMPARE(shown.view->scale(), 5.0);
    QCOMPARE(scaleLabel(5.0), QStringLiteral("5.0m"));
    // Eight clicks lead from 5 m to 1 cm; the two repeats at the end check that further clicks
    // stay at the smallest scale.
    const char *const inward[] = {"2.5m", "1.0m", "50.0cm", "25.0cm", "10.0cm", "5.0cm", "2.5cm", "1.0cm", "1.0cm", "1.0cm"};
    for (const char *label : inward) {
        shown.click("ZoomInBtn");
        QCOMPARE(scaleLabel(shown.view->scale()), QLatin1String(label));
    }
    QCOMPARE(shown.view->scale(), 0.01);

    shown.view->initPosInfo();
    QCOMPARE(shown.view->scale(), 5.0);
    // Eighteen clicks reach 5,000 km per step and the nineteenth must change nothing. That is why
    // eighteen clicks inward, not nineteen, lead back to 5 m below.
    const double outward[] = {10, 25, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 25000, 50000, 100000, 250000,
                              500000, 1000000, 2500000, 5000000, 5000000};
    for (double scale : outward) {
        shown.click("ZoomOutBtn");
        QCOMPARE(shown.view->scale(), scale);
    }
    QCOMPARE(scaleLabel(1000.0), QStringLiteral("1.0km"));
    QCOMPARE(scaleLabel(2500.0), QStringLiteral("2.5km"));
    QCOMPARE(scaleLabel(999.0), QStringLiteral("999.0m"));
    QCOMPARE(scaleLabel(0.5), QStringLiteral("50.0cm"));
    // The way back retraces the series exactly.
    for (int i = 0; i < 18; ++i)
        shown.click("ZoomInBtn");
    QCOMPARE(shown.view->scale(), 5.0);
}

void TrajectoryViewTest::eastAndNorthAtSixtyNorth()
{
    ShownTrajectory shown;
    // Four clicks: 10, 25, 50, 100.
    for (int i = 0; i < 4; ++i)
        shown.click("ZoomOutBtn");
    QCOMPARE(shown.view->scale(), 100.0); // one grid step is 100 m
    const double lat = 60.0, lon = 10.0;
    shown.record(fix(QTime(9, 0, 0), lat, lon));
    shown.record(fix(QTime(9, 0, 1), lat, lon + eastDegrees(100, lat)));
    shown.record(fix(QTime(9, 0, 2), lat + northDegrees(100), lon));
    const QImage picture = shown.picture();
    const int b = shown.step();
    // With a step this wide, the pixel or two of tolerance below cannot mistake one step for two.
    QVERIFY(b > 20);
    const QPoint centre = shown.centre();
    QVERIFY(colourAround(picture, centre, kOlder, 1));
    QVERIFY2(colourAround(picture, centre + QPoint(b, 0), kOlder, 1), "100 m east");
    // 100 m east is 0.0018 degrees of longitude here. Drawn without the cosine it would look like
    // 200 m and land on this spot.
    QVERIFY(!colourAround(picture, centre + QPoint(2 * b, 0), kOlder, 2)); // not stretched by 1/cos 60
    // Picture rows count downwards, so north is a negative y.
    QVERIFY2(colourAround(picture, centre + QPoint(0, -b), kNewest, 1), "100 m north");

    // The same through the projection: both one step (b px) from the centre, within a pixel.
    const QSize frame = shown.view->plotFrame()->size();
    QPoint east, north;
    // project takes positions in arc seconds and gives the offset from the middle of the frame,
    // not from its corner.
    QVERIFY(project(lat * 3600, (lon + eastDegrees(100, lat)) * 3600, lat * 3600, lon * 3600, 100, frame, b, &east));
    QVERIFY(project((lat + northDegrees(100)) * 3600, lon * 3600, lat * 3600, lon * 3600, 100, frame, b, &north));
    QVERIFY2(qAbs(east.x() - b) <= 1 && east.y() == 0, qPrintable(QStringLiteral("%1,%2").arg(east.x()).arg(east.y())));
    QVERIFY(north.x() == 0 && qAbs(north.y() + b) <= 1);
}

void TrajectoryViewTest::projectionEdges_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("centreLat");
    QTest::addColumn<double>("centreLon");
    QTest::addColumn<bool>("inView");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // Frame 300 x 300: step 50 px; scale 1 m per step.
    const double m = northDegrees(1.0);
    QTest::newRow("centre") << 0.0 << 0.0 << 0.0 << 0.0 << true << 0 << 0;
    QTest::newRow("2 m south") << -2 * m << 0.0 << 0.0 << 0.0 << true << 0 << 100;
    // 2.99 steps of 50 px are 149.5 px, just short of the 150 px half width; 3.01 steps in the
    // next row are 150.5 px and fall outside.
    QTest::newRow("just inside 3 steps") << 0.0 << 2.99 * m << 0.0 << 0.0 << true << 149 << 0;
    QTest::newRow("3 steps east: outside") << 0.0 << 3.01 * m << 0.0 << 0.0 << false << 0 << 0;
    // The two longitudes are 2 m apart across the 180 degree line, hence 100 px. Their plain
    // difference would be almost 360 degrees and put the point far out of view.
    QTest::newRow("across 180 east") << 0.0 << -180.0 + m << 0.0 << 180.0 - m << true << 100 << 0;
    QTest::newRow("across 180 west") << 0.0 << 180.0 - m << 0.0 << -180.0 << true << -50 << 0;
}

void TrajectoryViewTest::projectionEdges()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, centreLat);
    QFETCH(double, centreLon);
    QFETCH(bool, inView);
    QFETCH(int, x);
    QFETCH(int, y);
    const QSize frame(300, 300);
    // The expected offsets in the table rest on this step, so it is checked first.
    QCOMPARE(gridOf(frame).step, 50);
    QPoint at;
    QCOMPARE(project(lat * 3600, lon * 3600, centreLat * 3600, centreLon * 3600, 1.0, frame, 50, &at), inView);
    if (inView) {
        QVERIFY2(qAbs(at.x() - x) <= 1 && qAbs(at.y() - y) <= 1, qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    }
}

void TrajectoryViewTest::receiverChange()
{
    ShownTrajectory shown;
    shown.record(fix(QTime(9, 0, 0), 31.0, 121.0));
    shown.record(fix(QTime(9, 0, 1), 31.0, 121.0), 2); // another receiver: not taken
    shown.record(fix(QTime(9, 0, 2), 31.0, 121.0), 4); // the replay: taken
    QCOMPARE(shown.view->store().count(), 2);
    shown.view->onGetCurRecIndex(0);
    QCOMPARE(shown.view->store().count(), 2);
    shown.view->onGetCurRecIndex(1);
    QCOMPARE(shown.view->store().count(), 0);
    QCOMPARE(shown.view->currentIndex(), 1);
    // An index with no receiver behind it is ignored and the selection stays at 1.
    shown.view->onGetCurRecIndex(9);
    QCOMPARE(shown.view->currentIndex(), 1);
    // A new first point becomes the centre.
    shown.record(fix(QTime(9, 0, 3), 40.0, 116.0), 1);
    QCOMPARE(shown.view->store().centreLat(), 40.0 * 3600);
    // Clearing keeps the scale and centre; the clearing step resets the scale.
    shown.click("ZoomOutBtn");
    shown.click("ClearAllBtn");
    QCOMPARE(shown.view->store().count(), 0);
    QCOMPARE(shown.view->scale(), 10.0);
    shown.view->initPosInfo();
    QCOMPARE(shown.view->scale(), 5.0);
    QCOMPARE(shown.view->store().centreLat(), 40.0 * 3600);
    // Centring moves the centre to the newest point.
    shown.record(fix(QTime(9, 0, 4), 40.0, 116.0), 1);
    shown.record(fix(QTime(9, 0, 5), 40.001, 116.0), 1);
    shown.click("CenterInBtn");
    QCOMPARE(shown.view->store().centreLat(), 40.001 * 3600);
}

void TrajectoryViewTest::frameTooSmallForAGrid()
{
    // A frame needs at least 6 px on its short side for a step of 1 px; at 5 px the step is 0,
    // which stands for no grid.
    QCOMPARE(gridOf(QSize(5, 400)).step, 0);
    QCOMPARE(gridOf(QSize(6, 400)).step, 1);
    QPoint at;
    // The point is the centre itself, which would be in view in any usable frame, so the refusal
    // comes from the zero step.
    QVERIFY(!project(0, 0, 0, 0, 5.0, QSize(5, 400), 0, &at));

    ShownTrajectory shown;
    shown.record(fix(QTime(9, 0, 0), 31.0, 121.0));
    shown.record(fix(QTime(9, 0, 1), 31.0001, 121.0));
    // 4 px is below the 6 px limit, so the view has to paint two stored points with a step of 0
    // and still deliver a picture of the frame's size.
    shown.view->plotFrame()->setFixedSize(4, 300);
    QCoreApplication::processEvents();
    const QImage picture = shown.picture();
    QCOMPARE(picture.size(), QSize(4, 300));
    QCOMPARE(shown.view->outerRadius(), 0);
}

void TrajectoryViewTest::dotPictureMatchesDrawnCircle_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("radius");
    // An even side puts the centre on a whole pixel, an odd one on a half: 41 x 31 gives 20.5,
    // 15.5. The rows cover no half, a half in x, and a half in both.
    QTest::newRow("even frame, 3 px") << QSize(40, 30) << 3;
    QTest::newRow("odd width, 3 px") << QSize(41, 30) << 3;
    QTest::newRow("odd both, 5 px") << QSize(41, 31) << 5;
}

void TrajectoryViewTest::dotPictureMatchesDrawnCircle()
{
    QFETCH(QSize, frame);
    QFETCH(int, radius);
    const QColor colour(QStringLiteral("#0074f6"));
    const QPointF centre(frame.width() / 2.0, frame.height() / 2.0);
    const QPoint whole(static_cast<int>(centre.x()), static_cast<int>(centre.y()));
    // Off the centre, with a different sign on each axis, so a swapped or mirrored offset would
    // show.
    const QPoint at(6, -4);

    QImage drawn(frame, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::white);
    QPainter direct(&drawn);
    direct.setRenderHint(QPainter::Antialiasing, true);
    direct.translate(centre);
    direct.setPen(colour);
    direct.setBrush(colour);
    direct.drawEllipse(at, radius, radius);
    direct.end();

    QImage copied(frame, QImage::Format_ARGB32_Premultiplied);
    copied.fill(Qt::white);
    QPainter blit(&copied);
    blit.setRenderHint(QPainter::Antialiasing, true);
    // The picture has a margin around the circle, so its corner goes that far up and left of the
    // dot's whole-pixel centre. The fraction lost in whole is passed to dotImage, which draws it
    // into the picture: for 41 x 31 the dot sits at (26, 11) and the fraction is (0.5, 0.5).
    blit.drawImage(whole + at - QPoint(dotImageMargin(radius), dotImageMargin(radius)),
                   dotImage(colour, radius, centre - whole));
    blit.end();

    for (int y = 0; y < frame.height(); ++y) {
        // The copied dot's edge is rounded once in its own picture and again when blended onto
        // white, so a small difference is accepted.
        for (int x = 0; x < frame.width(); ++x)
            QVERIFY2(near(drawn.pixel(x, y), copied.pixel(x, y), 2), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
}

void TrajectoryViewTest::buttonPicturesAreOurs()
{
    ShownTrajectory shown;
    // A pixmap is null when its resource is missing or cannot be read; the name is passed on so a
    // failure tells which one.
    for (const char *name : {"zoomIn", "zoomOut", "center", "clearAll", "drag"})
        QVERIFY2(!QPixmap(QStringLiteral(":/imagesSub/%1.png").arg(QLatin1String(name))).isNull(), name);
    // The drag button exists in the view but is kept hidden.
    QVERIFY(shown.view->findChild<QPushButton *>(QStringLiteral("DragViewBtn"))->isHidden());
}

QTEST_MAIN(TrajectoryViewTest)
#include "tst_trajectoryview.moc"
