// The attitude window: the instrument's heading tape, pitch ladder and horizon sampled on the
// picture, the fix type and INS status of the values panel, which records are taken, the panel only
// while maximised, "-" for unset values, and a dial drawn as soon as a new window is shown.
#include "attitudedial.h"
#include "attitudeview.h"
#include "sattestkit.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QtTest>

using namespace sattest;
using AttitudeDial::Angles;

namespace {

// A 500 x 500 dial: t 250, outer radius 249, disc radius 199, 28 px per 10 degrees.
constexpr int kSide = 500;
constexpr int kT = kSide / 2;
constexpr int kDisc = kT - 51;
// Integer division cuts 199 / 7 = 28.4 down to 28. The tests pass this to the tick functions and
// use it for offsets such as 6 * 28 = 168 px.
constexpr int kQ = kDisc / 7;
const QPoint kCentre(kSide / 2, kSide / 2);

// Draws without any window, on white. White passes none of the colour tests below, so a sample
// that misses the dial fails instead of matching by chance.
QImage dial(const Angles &angles)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    AttitudeDial::draw(painter, image.size(), angles);
    return image;
}

const QColor kGround(QStringLiteral("#E0B98B"));

// The tape's and the ladder's 1.5 px lines blend with what lies under them.
bool reddish(QRgb pixel)
{
    // Plain ground (224, 185, 139) fails because 224 is not above 185 + 80. Pure red covering half
    // of it gives about (239, 92, 69) and passes.
    return qRed(pixel) > qGreen(pixel) + 80 && qRed(pixel) > qBlue(pixel) + 80;
}

bool ladderBlue(QRgb pixel)
{
    // The red limit keeps out ground, whose red is 224: pure blue has to cover a little more than
    // half of a ground pixel before red drops under 110.
    return qRed(pixel) < 110 && qBlue(pixel) > qRed(pixel) + 60;
}

// Searches a square of side 2 * reach + 1, so the default is 3 x 3. That absorbs the rounding of a
// computed position and the spread of an antialiased line. Points off the image count as no match.
bool anyAround(const QImage &image, const QPoint &at, bool (*test)(QRgb), int reach = 1)
{
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (image.rect().contains(at + QPoint(dx, dy)) && test(image.pixel(at + QPoint(dx, dy))))
                return true;
        }
    }
    return false;
}

// Looser than isGround: a blue ladder line would pass as well, so samples have to be taken clear
// of the ladder.
bool isSky(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 20;
}

bool isGround(QRgb pixel)
{
    return near(pixel, kGround, 6);
}

// A point of the dial given in the rolled frame (x right, y down) at this roll.
QPoint rolled(double x, double y, double rollDegrees)
{
    // With y pointing down, a positive angle turns clockwise on the screen. At roll 90 the point
    // (30, -119), above the horizon, lands on (119, 30), to the right of the centre.
    const double a = qDegreesToRadians(rollDegrees);
    return kCentre + QPoint(qRound(x * std::cos(a) - y * std::sin(a)), qRound(x * std::sin(a) + y * std::cos(a)));
}

// Type 17 and INS status 3 give the texts INS_RTKFIXED and INS_SOLUTION_GOOD in the panel. Fields
// not assigned here keep the record's defaults, and unsetValuesShowDash counts on that for the
// acceleration and gyro labels.
PosResultInfo attitudeRecord(double roll, double pitch, double heading)
{
    PosResultInfo record;
    record.roll = roll;
    record.pitch = pitch;
    record.heading = heading;
    record.lat = 31.5;
    record.lon = 121.25;
    record.height = 12.0;
    record.ggaQuality = 4;
    record.posTypeIndex = 17;
    record.insStatus = 3;
    return record;
}

QVariant variant(const PosResultInfo &record)
{
    registerPosResultInfoMetaType();
    return QVariant::fromValue(record);
}

// The window shown in a work area on the manual clock.
struct ShownAttitude
{
    QWidget area;
    // A child of area, which deletes it; nothing here may delete it a second time.
    AttitudeView *view = nullptr;
    ManualClock clock;

    ShownAttitude()
    {
        area.resize(1400, 900);
        view = new AttitudeView(&area);
        // Set before the first show, so that the first paint is already timed by the manual clock.
        view->setClock(clock.function());
        view->setGeometry(10, 10, 700, 600);
        view->show();
        area.show();
        settle();
    }
    // Handling one event can post others, such as layout and paint requests, so the queue is run
    // several times.
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    // A render now: half a second later, repainted.
    void renderNow()
    {
        // The manual clock moves only when told to. 600 ms puts the repaint clearly past the half
        // second between renderings.
        clock.advanceMs(600);
        view->repaint();
        settle();
    }
    // Labels are found by object name, so the name must match the widget's exactly, including
    // spellings such as GryoZLabel.
    QString label(const char *name) const { return view->findChild<QLabel *>(QLatin1String(name))->text(); }
    // isHidden() tells whether the frame itself was hidden, whatever the visibility of its
    // parents.
    bool infoShown() const { return !view->findChild<QFrame *>(QStringLiteral("InfoFrame"))->isHidden(); }
};

} // namespace

// Tests up to unsetAnglesAreNeutral call AttitudeDial directly and sample its picture, and fixType
// checks a static function. The remaining ones drive an AttitudeView through ShownAttitude.
class AttitudeViewTest : public QObject
{
    Q_OBJECT

private slots:
    void headingTape_data();
    void headingTape();
    void pitchLadder_data();
    void pitchLadder();
    void horizonTurnsWithRoll_data();
    void horizonTurnsWithRoll();
    void unsetAnglesAreNeutral();
    void fixType_data();
    void fixType();
    void valuesPanelThroughTheWindow();
    void otherReceiversIgnored();
    void valuesFrameOnlyWhileMaximised();
    void unsetValuesShowDash();
    void newWindowDrawsAtOnce();
};

// Tick k stands for 10 * k degrees, and the tape reaches 60 degrees to either side: 180 gives 12
// to 24. At 75 the ends 1.5 and 13.5 go up to 2 and 14. The range is also cut at -2 and 38, so 0
// starts at -2 instead of -6 and 330 ends at 38 instead of 39.
void AttitudeViewTest::headingTape_data()
{
    QTest::addColumn<double>("heading");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("30") << 30.0 << -2 << 9;
    QTest::newRow("330") << 330.0 << 27 << 38;
    QTest::newRow("180") << 180.0 << 12 << 24;
    QTest::newRow("0") << 0.0 << -2 << 6;
    QTest::newRow("45") << 45.0 << -2 << 11;
    QTest::newRow("75 halves up") << 75.0 << 2 << 14;
    // First above last means an empty range: an absurd heading yields no ticks rather than a huge
    // loop.
    QTest::newRow("wild") << 1e300 << 1000000 << 38;
}

void AttitudeViewTest::headingTape()
{
    QFETCH(double, heading);
    QFETCH(int, first);
    QFETCH(int, last);
    const AttitudeDial::TickRange ticks = AttitudeDial::headingTicks(heading);
    QCOMPARE(ticks.first, first);
    QCOMPARE(ticks.last, last);
    if (heading > 360)
        return;
    // Long ticks (k divisible by 3) stand up to 10 px above the horizon: present exactly in range.
    const QImage image = dial(Angles{0, 0, heading});
    // Three steps past each end include exactly one long tick that must be missing. At heading 0
    // that is k = -3, about 84 px left of the centre and well inside the disc, which proves the
    // cut at -2.
    for (int k = first - 3; k <= last + 3; ++k) {
        if (k % 3 != 0)
            continue;
        const double x = AttitudeDial::headingTickX(k, heading, kQ);
        if (std::fabs(x) < 14 || std::fabs(x) > kDisc - 10)
            continue; // under the centre marker, or outside the disc
        // With a reach of 1 this looks at rows 7 to 9 above the horizon, within the 10 px of a
        // long tick.
        const QPoint at = kCentre + QPoint(qRound(x), -8);
        QCOMPARE(anyAround(image, at, reddish), k >= first && k <= last);
    }
}

// The ladder also spans six ticks each way, but stops at 20 and -20: pitch 150 gives 9 to 20, not
// 21, and -150 mirrors it.
void AttitudeViewTest::pitchLadder_data()
{
    QTest::addColumn<double>("pitch");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("0") << 0.0 << -6 << 6;
    QTest::newRow("20") << 20.0 << -4 << 8;
    QTest::newRow("150") << 150.0 << 9 << 20;
    QTest::newRow("-150") << -150.0 << -20 << -9;
}

void AttitudeViewTest::pitchLadder()
{
    QFETCH(double, pitch);
    QFETCH(int, first);
    QFETCH(int, last);
    const AttitudeDial::TickRange ticks = AttitudeDial::pitchTicks(pitch);
    QCOMPARE(ticks.first, first);
    QCOMPARE(ticks.last, last);
    const QImage image = dial(Angles{0, pitch, 180});
    for (int k = first - 2; k <= last + 2; ++k) {
        const double y = AttitudeDial::pitchTickY(k, pitch, kQ);
        // The outer limit is 169 px, which just admits the sixth tick at 6 * 28 = 168. At pitch
        // 150 that sixth tick is k = 21, beyond the end of the ladder, so its absence really is
        // checked.
        if (std::fabs(y) < 14 || std::fabs(y) > kDisc - 30)
            continue;
        const QPoint at = kCentre + QPoint(4, qRound(y));
        QCOMPARE(anyAround(image, at, ladderBlue), k >= first && k <= last);
    }
}

void AttitudeViewTest::horizonTurnsWithRoll_data()
{
    QTest::addColumn<double>("roll");
    QTest::newRow("level") << 0.0;
    QTest::newRow("90: sky on the right") << 90.0;
    QTest::newRow("180: ground above") << 180.0;
    QTest::newRow("-30") << -30.0;
}

void AttitudeViewTest::horizonTurnsWithRoll()
{
    QFETCH(double, roll);
    const QImage image = dial(Angles{roll, 0, 180});
    // Half-way out in the disc, a little off the vertical (clear of ladder, labels and ground lines).
    const QPoint sky = rolled(0.15 * kDisc, -0.6 * kDisc, roll);
    const QPoint ground = rolled(0.15 * kDisc, 0.6 * kDisc, roll);
    QVERIFY2(isSky(image.pixel(sky)), qPrintable(QString::number(image.pixel(sky), 16)));
    QVERIFY(isGround(image.pixel(ground)));
    // These fixed screen points do not go through rolled(), so they pin the direction of the turn
    // even if the helper and the dial were to turn the wrong way together.
    if (roll == 0.0) {
        QVERIFY(isSky(image.pixel(kCentre + QPoint(30, -119))));
        QVERIFY(isGround(image.pixel(kCentre + QPoint(30, 119))));
    } else if (roll == 90.0) {
        QVERIFY(isSky(image.pixel(kCentre + QPoint(119, 30))));
        QVERIFY(isGround(image.pixel(kCentre + QPoint(-119, 30))));
    } else if (roll == 180.0) {
        QVERIFY(isGround(image.pixel(kCentre + QPoint(30, -119))));
        QVERIFY(isSky(image.pixel(kCentre + QPoint(30, 119))));
    }
    // The roll index stays at the top whatever the roll.
    QVERIFY(anyAround(image, kCentre + QPoint(0, 20 - (kT - 1)), reddish));
}

void AttitudeViewTest::unsetAnglesAreNeutral()
{
    // Both marks of a missing value, kUnsetDouble and NaN, have to end in the neutral angle;
    // infinity is tried below.
    const Angles neutral = AttitudeDial::dialAngles(kUnsetDouble, qQNaN(), kUnsetDouble);
    QCOMPARE(neutral.roll, 0.0);
    QCOMPARE(neutral.pitch, 0.0);
    QCOMPARE(neutral.heading, 180.0);
    QCOMPARE(AttitudeDial::dialAngles(5, 6, qInf()).heading, 180.0);
    // Centred on 180: the tick of 120 degrees is there, which a tape centred on 0 lacks.
    const QImage image = dial(neutral);
    QVERIFY(anyAround(image, kCentre + QPoint(-6 * kQ, -8), reddish));
    // Six ticks left of heading 0 would be k = -6, which the cut at -2 removes.
    QVERIFY(!anyAround(dial(Angles{0, 0, 0}), kCentre + QPoint(-6 * kQ, -8), reddish));
}

// A named position type wins over the GGA quality. Type 0, -1 or one past the table falls back to
// GGA, and "None" appears when that has no entry either. GGA 0 does have one: "Invalid".
void AttitudeViewTest::fixType_data()
{
    QTest::addColumn<int>("posType");
    QTest::addColumn<int>("gga");
    QTest::addColumn<QString>("text");
    QTest::newRow("INS_RTKFIXED, GGA RTK") << 17 << 4 << "INS_RTKFIXED";
    QTest::newRow("INS_RTKFIXED, GGA unset") << 17 << -1 << "INS_RTKFIXED";
    QTest::newRow("INS_RTKFIXED, GGA invalid") << 17 << 0 << "INS_RTKFIXED";
    QTest::newRow("PPP") << 19 << 1 << "PPP";
    QTest::newRow("type NONE falls to GGA") << 0 << 4 << "RTK Fixed";
    QTest::newRow("type beyond the table") << 20 << 1 << "Single";
    QTest::newRow("GGA 7") << -1 << 7 << "Fixed Pos";
    QTest::newRow("both unset") << -1 << -1 << "None";
    QTest::newRow("GGA beyond the table") << -1 << 8 << "None";
    QTest::newRow("after clearing") << 0 << 0 << "Invalid";
}

void AttitudeViewTest::fixType()
{
    QFETCH(int, posType);
    QFETCH(int, gga);
    QFETCH(QString, text);
    QCOMPARE(AttitudeView::fixTypeText(posType, gga), text);
}

void AttitudeViewTest::valuesPanelThroughTheWindow()
{
    ShownAttitude shown;
    // Maximised first, because the values panel is shown only in that state.
    shown.view->onMaxButton();
    shown.view->onGetPosResult(0, variant(attitudeRecord(1.5, -2.25, 30)));
    shown.renderNow();
    QVERIFY(shown.infoShown());
    QCOMPARE(shown.label("PosTypeLabel"), QStringLiteral("INS_RTKFIXED"));
    QCOMPARE(shown.label("InsTypeLabel"), QStringLiteral("INS_SOLUTION_GOOD"));
    QCOMPARE(shown.label("RollLabel"), QStringLiteral("1.5000°"));
    QCOMPARE(shown.label("PitchLabel"), QStringLiteral("-2.2500°"));
    QCOMPARE(shown.label("AzimuthLabel"), QStringLiteral("30.0000°"));
    QCOMPARE(shown.label("LatLabel"), QStringLiteral("31.5000°"));
    QCOMPARE(shown.label("HgtLabel"), QStringLiteral("12.0000m"));

    PosResultInfo unknown = attitudeRecord(0, 0, 0);
    unknown.posTypeIndex = -1;
    unknown.ggaQuality = -1;
    shown.view->onGetPosResult(0, variant(unknown));
    shown.renderNow();
    QCOMPARE(shown.label("PosTypeLabel"), QStringLiteral("None"));

    // Cleared: the next rendering writes the start values.
    shown.view->initPosInfo();
    // Clearing replaces the record at once, while the labels follow with the next rendering. The
    // start values are real numbers, so latitude reads 0.0000° and not "-".
    QCOMPARE(shown.view->shown().heading, 180.0);
    shown.renderNow();
    QCOMPARE(shown.label("PosTypeLabel"), QStringLiteral("Invalid"));
    QCOMPARE(shown.label("InsTypeLabel"), QStringLiteral("INS_INACTIVE"));
    QCOMPARE(shown.label("AzimuthLabel"), QStringLiteral("180.0000°"));
    QCOMPARE(shown.label("LatLabel"), QStringLiteral("0.0000°"));
}

void AttitudeViewTest::otherReceiversIgnored()
{
    ShownAttitude shown;
    QCOMPARE(shown.view->currentIndex(), 0);
    shown.view->onGetPosResult(2, variant(attitudeRecord(0, 0, 30)));
    QCOMPARE(shown.view->shown().heading, 180.0);
    // Index 4 is the replay, taken although the current receiver is 0; index 2 above was refused.
    shown.view->onGetPosResult(4, variant(attitudeRecord(0, 0, 40)));
    QCOMPARE(shown.view->shown().heading, 40.0);
    shown.view->onGetPosResult(0, variant(attitudeRecord(0, 0, 50)));
    QCOMPARE(shown.view->shown().heading, 50.0);

    // A new receiver clears what was shown; the same one again keeps it; an index beyond the
    // slots and the replay is ignored.
    shown.view->onGetCurRecIndex(2);
    QCOMPARE(shown.view->shown().heading, 180.0);
    shown.view->onGetPosResult(2, variant(attitudeRecord(0, 0, 60)));
    shown.view->onGetCurRecIndex(2);
    QCOMPARE(shown.view->shown().heading, 60.0);
    shown.view->onGetCurRecIndex(7);
    QCOMPARE(shown.view->currentIndex(), 2);
    QCOMPARE(shown.view->shown().heading, 60.0);

    // Another type in the variant counts as a record with every field unset.
    shown.view->onGetPosResult(2, QVariant(42));
    // shown() hands back the raw unset value. The neutral 180 is substituted only for drawing, by
    // dialAngles.
    QCOMPARE(shown.view->shown().heading, kUnsetDouble);
    QCOMPARE(shown.view->shown().insStatus, -1);
}

void AttitudeViewTest::valuesFrameOnlyWhileMaximised()
{
    ShownAttitude shown;
    QVERIFY(!shown.infoShown());
    shown.view->onMaxButton();
    shown.renderNow();
    QVERIFY(shown.infoShown());
    // The same call switches back, so this second press restores the window.
    shown.view->onMaxButton();
    shown.renderNow();
    QVERIFY(!shown.infoShown());
}

void AttitudeViewTest::unsetValuesShowDash()
{
    ShownAttitude shown;
    shown.view->onMaxButton();
    // The unset marks are mixed on purpose: kUnsetDouble here and for the latitude, NaN for the
    // north velocity. Longitude stays set, to show that the dash is decided field by field.
    PosResultInfo record = attitudeRecord(kUnsetDouble, kUnsetDouble, kUnsetDouble);
    record.lat = kUnsetDouble;
    record.velN = qQNaN();
    shown.view->onGetPosResult(0, variant(record));
    shown.renderNow();
    for (const char *name : {"LatLabel", "RollLabel", "PitchLabel", "AzimuthLabel", "VelnLabel", "AccXLabel", "GryoZLabel"})
        QCOMPARE(shown.label(name), QStringLiteral("-"));
    QCOMPARE(shown.label("LonLabel"), QStringLiteral("121.2500°"));
    // The dial keeps its neutral heading.
    const QImage image = shown.view->dialImage();
    // The window's layout sets the size of this dial, so the scale comes from the image and not
    // from kQ.
    const int q = AttitudeDial::pixelsPerTenDegrees(AttitudeDial::halfSide(image.size()));
    const QPoint centre(image.width() / 2, image.height() / 2);
    QVERIFY(anyAround(image, centre + QPoint(-6 * q, -8), reddish));
    QVERIFY(anyAround(image, centre + QPoint(6 * q, -8), reddish));
}

void AttitudeViewTest::newWindowDrawsAtOnce()
{
    // Index 0 stays, no record arrives and the clock stands still: the first paint draws the dial.
    ShownAttitude shown;
    // No renderNow() before this: only the paint from the constructor's show can have filled the
    // image.
    const QImage image = shown.view->dialImage();
    QCOMPARE(image.size(), shown.view->dialFrame()->size());
    const QPoint centre(image.width() / 2, image.height() / 2);
    const int t = AttitudeDial::halfSide(image.size());
    // With neutral angles the horizon is level, so a point half of t below the centre must be
    // ground.
    QVERIFY(isGround(image.pixel(centre + QPoint(t / 8, t / 2))));
    // And the window shows it.
    const QImage window = shown.view->grab().toImage();
    // grab() pictures the whole view, so the sample has to be in view coordinates: the frame's
    // position, the offset (5, 50), then the same point as in the dial image. A change of layout
    // has to be followed here.
    const QPoint at = shown.view->dialFrame()->pos() + QPoint(5, 50) + centre + QPoint(t / 8, t / 2);
    QVERIFY(isGround(window.pixel(at)));
}

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(AttitudeViewTest)
#include "tst_attitudeview.moc"
