// The map window's texts and page calls as plain code (no web engine): a record of the shown
// receiver becomes the overlay's texts and one AddMarker call (or RemoveMarker without any fix),
// and the overlay panel shows what it is given.
#include "locateview.h"
#include "mapapi.h"
#include "mappagecalls.h"

#include <QLabel>
#include <QUrlQuery>
#include <QtTest>
#include <limits>

// Calls the plain code behind the map window directly: MapPageCalls for texts and scripts,
// MapTrackState for stored positions, LocateView for the overlay and MapApi for addresses. Most
// fixtures start from exampleFix(), and recordOf() turns a header into the record that
// takeRecord() accepts, so the same fix serves the static helpers and the state. The state tests
// are sequences: showReceiver() and takeRecord() change what later calls return, so their steps
// cannot be reordered. The address tests set and unset environment variables, which MapApi reads
// when it is called.
Q_DECLARE_METATYPE(MapPosHeader)
Q_DECLARE_METATYPE(MapPosHeaders)

namespace {

// The example fix of the page contract: RTK fixed at 116.397528 E, 39.908723 N.
MapPosHeader exampleFix()
{
    // Fields not set below keep their unset defaults, among them the position type, RMC, INS and
    // velocity fields, so the texts of this fix come from the GGA quality and the horizontal
    // speed.
    MapPosHeader h;
    h.hour = 8;
    h.minute = 15;
    h.second = 30;
    h.millisecond = 250;
    h.ggaQuality = 4;
    h.lon = 116.397528;
    h.lat = 39.908723;
    h.height = 51.2;
    h.horSpeed = 0.034;
    // 2D = 0.0120, 3D = 0.0180
    h.latSigma = 0.0072;
    h.lonSigma = 0.0096;
    // The 2D value is the root of 0.0072² + 0.0096² = 0.000144, which is 0.012. Taking that square
    // from 0.018² leaves 0.00018 for the height, a sigma of about 0.0134, so the three together
    // give 0.018 again.
    h.heightSigma = std::sqrt(0.018 * 0.018 - 0.012 * 0.012);
    h.satsUsed = 21;
    return h;
}

// Copies field by field, so a field added to the header must be added here too, or the state tests
// would run with its default.
PosResultInfo recordOf(const MapPosHeader &h)
{
    PosResultInfo r;
    r.hour = h.hour;
    r.minute = h.minute;
    r.second = h.second;
    r.millisecond = h.millisecond;
    r.ggaQuality = h.ggaQuality;
    r.rmcValid = h.rmcValid;
    r.posTypeIndex = h.posTypeIndex;
    r.insStatus = h.insStatus;
    r.satsUsed = h.satsUsed;
    r.lon = h.lon;
    r.lat = h.lat;
    r.height = h.height;
    r.horSpeed = h.horSpeed;
    r.velE = h.velE;
    r.velN = h.velN;
    r.latSigma = h.latSigma;
    r.lonSigma = h.lonSigma;
    r.heightSigma = h.heightSigma;
    return r;
}

// Only the position differs from the example fix, so the quoted texts in the expected scripts stay
// the same for these headers.
MapPosHeader at(double lon, double lat)
{
    MapPosHeader h = exampleFix();
    h.lon = lon;
    h.lat = lat;
    return h;
}

} // namespace

class MapTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void fixType_data();
    void fixType();
    void texts_data();
    void texts();
    void pageCall_data();
    void pageCall();
    void onlyTheShownReceiverDraws();
    void receiverChangeAndColours();
    void overlayShowsWhatItIsGiven_data();
    void overlayShowsWhatItIsGiven();
    void overlayDragsWithTheLeftButtonOnly();
    void overlayEmptiesWithTheMainReceiver_data();
    void overlayEmptiesWithTheMainReceiver();
    void scriptAddresses();
    void refererHosts_data();
    void refererHosts();
};

// -1 stands for a source that has not reported. The rows fix the order of precedence: GGA quality,
// then position type, then RMC, then INS status.
void MapTextsTest::fixType_data()
{
    QTest::addColumn<int>("gga");
    QTest::addColumn<int>("posType");
    QTest::addColumn<int>("rmc");
    QTest::addColumn<int>("ins");
    QTest::addColumn<QString>("name");
    QTest::newRow("GGA wins over the position type") << 4 << 17 << -1 << -1 << "RTK Fixed";
    // Quality 0 is a reported value with a name of its own, so the position type of 5 is not
    // consulted.
    QTest::newRow("GGA 0 alone") << 0 << 5 << -1 << -1 << "Invalid";
    QTest::newRow("GGA 7") << 7 << -1 << -1 << -1 << "Fixed Pos";
    QTest::newRow("position type without GGA") << -1 << 17 << -1 << -1 << "INS_RTKFIXED";
    // Zero counts as no position type, and the choice moves on to the valid RMC.
    QTest::newRow("position type 0 is no name") << -1 << 0 << 1 << -1 << "Single";
    QTest::newRow("RMC valid") << -1 << -1 << 1 << -1 << "Single";
    // The RMC is present but not valid (0), so the INS status decides; of the values tried, 2, 3,
    // 6 and 7 count as a position and 0 and 1 do not.
    QTest::newRow("INS good") << -1 << -1 << 0 << 3 << "Ins Pos";
    QTest::newRow("INS 2") << -1 << -1 << 0 << 2 << "Ins Pos";
    QTest::newRow("INS 6") << -1 << -1 << 0 << 6 << "Ins Pos";
    QTest::newRow("INS 7") << -1 << -1 << 0 << 7 << "Ins Pos";
    QTest::newRow("INS aligning") << -1 << -1 << 0 << 1 << "NONE";
    QTest::newRow("INS inactive") << -1 << -1 << 0 << 0 << "NONE";
    // Names end at quality 7. A quality of 8 gives NONE, even with a position type of 20 present.
    QTest::newRow("GGA out of range") << 8 << 20 << -1 << -1 << "NONE";
}

void MapTextsTest::fixType()
{
    QFETCH(int, gga);
    QFETCH(int, posType);
    QFETCH(int, rmc);
    QFETCH(int, ins);
    QFETCH(QString, name);
    MapPosHeader h;
    h.ggaQuality = gga;
    h.posTypeIndex = posType;
    h.rmcValid = rmc;
    h.insStatus = ins;
    QCOMPARE(MapPageCalls::fixTypeName(h), name);
}

void MapTextsTest::texts_data()
{
    QTest::addColumn<MapPosHeader>("header");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("utc");
    QTest::addColumn<QString>("acc2D");
    QTest::addColumn<QString>("acc3D");

    MapPosHeader h = exampleFix();
    QTest::newRow("example fix") << h << "51.2000" << "0.0340" << "08:15:30.250" << "0.0120" << "0.0180";

    h = MapPosHeader();
    // The numbers are chosen for whole roots: 3 and 4 give a speed of 5, sigmas 0.3 and 0.4 give
    // 0.5 in 2D, and with 1.2 for the height 1.3 in 3D.
    h.velE = 3.0;
    h.velN = 4.0;
    h.latSigma = 0.3;
    h.lonSigma = 0.4;
    h.heightSigma = 1.2;
    h.hour = 8;
    h.minute = 5;
    h.second = 9;
    // One- and two-digit parts check the zero padding: 8, 5, 9 and 40 become 08:05:09.040.
    h.millisecond = 40;
    QTest::newRow("speed from velocities") << h << "-" << "5.0000" << "08:05:09.040" << "0.5000" << "1.3000";

    // A missing height sigma costs only the 3D text, while a single missing part of the time turns
    // the whole time into a dash.
    h.heightSigma = kUnsetDouble;
    h.millisecond = -1;
    QTest::newRow("height sigma and millisecond unset") << h << "-" << "5.0000" << "-" << "0.5000" << "-";

    // One velocity without the other gives no speed. Likewise a latitude sigma alone gives no 2D
    // value, and no 3D value either, although the height sigma is set.
    h = MapPosHeader();
    h.velE = 3.0;
    h.latSigma = 0.3;
    h.heightSigma = 1.2;
    h.hour = 23;
    h.minute = 59;
    h.second = 59;
    h.millisecond = 999;
    QTest::newRow("half pairs") << h << "-" << "-" << "23:59:59.999" << "-" << "-";

    h = MapPosHeader();
    // A speed of zero is a value, not an unset field: the text is 0.0000 and not the 5.0000 that
    // the velocities would give.
    h.horSpeed = 0.0;
    h.velE = 3.0;
    h.velN = 4.0;
    // Rounded to four decimals, not cut: -12.34567 becomes -12.3457.
    h.height = -12.34567;
    QTest::newRow("horizontal speed wins") << h << "-12.3457" << "0.0000" << "-" << "-" << "-";
}

void MapTextsTest::texts()
{
    QFETCH(MapPosHeader, header);
    QFETCH(QString, height);
    QFETCH(QString, speed);
    QFETCH(QString, utc);
    QFETCH(QString, acc2D);
    QFETCH(QString, acc3D);
    QCOMPARE(MapPageCalls::heightText(header), height);
    QCOMPARE(MapPageCalls::speedText(header), speed);
    QCOMPARE(MapPageCalls::utcText(header), utc);
    QCOMPARE(MapPageCalls::acc2DText(header), acc2D);
    QCOMPARE(MapPageCalls::acc3DText(header), acc3D);
}

// Scripts are compared character by character, so these rows fix the argument order, the eight
// decimals of coordinates and the quoting that the pages rely on.
void MapTextsTest::pageCall_data()
{
    QTest::addColumn<MapPosHeaders>("headers");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("channelMode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("call");

    MapPosHeaders headers;
    headers[0] = exampleFix();
    // The leading position comes first, then the six quoted texts with 3D accuracy before 2D, then
    // a group of slot number, longitude and latitude for each receiver drawn.
    const QString example = QStringLiteral("AddMarker(116.39752800, 39.90872300,'51.2000','0.0340','RTK Fixed',"
                                           "'08:15:30.250','0.0180','0.0120',0, 116.39752800, 39.90872300)");
    QTest::newRow("example of the page contract") << headers << 0 << 0 << int(MarkerUpdate::Add) << example;

    // The position stays valid here, so it is the missing fix, not a missing position, that
    // removes the marker.
    MapPosHeaders none = headers;
    none[0].ggaQuality = 0;
    none[0].posTypeIndex = 0;
    QTest::newRow("no fix at all") << none << 0 << 0 << int(MarkerUpdate::Remove) << "RemoveMarker()";

    // With no receiver chosen nothing is sent at all, not even a removal, so the page stays as it
    // is.
    QTest::newRow("no receiver shown") << headers << -1 << 0 << int(MarkerUpdate::Nothing) << QString();

    // Slots 0 and 2 also hold positions and the mode is multi-channel, yet the replay in slot 4 is
    // drawn alone, under number 0.
    MapPosHeaders replay = headers;
    replay[4] = at(10.5, -20.25);
    replay[2] = at(1.0, 2.0);
    const QString fixTexts = QStringLiteral(",'51.2000','0.0340','RTK Fixed','08:15:30.250','0.0180','0.0120'");
    QTest::newRow("replay draws as sequence 0 in multi-channel mode")
        << replay << 4 << 1 << int(MarkerUpdate::Add)
        << QStringLiteral("AddMarker(10.50000000, -20.25000000") + fixTexts + QStringLiteral(",0, 10.50000000, -20.25000000)");

    MapPosHeaders multi;
    multi[0] = at(116.1, 39.1);
    multi[2] = at(116.2, 39.2);
    QTest::newRow("multi-channel: slots 0 and 2")
        << multi << 0 << 1 << int(MarkerUpdate::Add)
        << QStringLiteral("AddMarker(116.10000000, 39.10000000") + fixTexts
               + QStringLiteral(",0, 116.10000000, 39.10000000,2, 116.20000000, 39.20000000)");
    // Only the leading position follows the shown receiver; the groups stay in slot order, so slot
    // 0 still comes before slot 2.
    QTest::newRow("multi-channel from slot 2")
        << multi << 2 << 1 << int(MarkerUpdate::Add)
        << QStringLiteral("AddMarker(116.20000000, 39.20000000") + fixTexts
               + QStringLiteral(",0, 116.10000000, 39.10000000,2, 116.20000000, 39.20000000)");
    // The group keeps its slot number 2 in single-channel mode; renumbering to 0 is for the replay
    // alone.
    QTest::newRow("single channel from slot 2")
        << multi << 2 << 0 << int(MarkerUpdate::Add)
        << QStringLiteral("AddMarker(116.20000000, 39.20000000") + fixTexts + QStringLiteral(",2, 116.20000000, 39.20000000)");

    // The shown slot 0 is still whole, so the call goes out and only the incomplete slot is left
    // out.
    MapPosHeaders half = multi;
    half[2].lat = kUnsetDouble;
    QTest::newRow("multi-channel: slot 2 without latitude has no group")
        << half << 0 << 1 << int(MarkerUpdate::Add)
        << QStringLiteral("AddMarker(116.10000000, 39.10000000") + fixTexts + QStringLiteral(",0, 116.10000000, 39.10000000)");
    MapPosHeaders outside = multi;
    // One degree past the limit of 180. Longitude is set, so this is caught by range and not by
    // the unset check.
    outside[2].lon = 181.0;
    QTest::newRow("multi-channel: slot 2 off the map has no group")
        << outside << 0 << 1 << int(MarkerUpdate::Add)
        << QStringLiteral("AddMarker(116.10000000, 39.10000000") + fixTexts + QStringLiteral(",0, 116.10000000, 39.10000000)");
}

void MapTextsTest::pageCall()
{
    QFETCH(MapPosHeaders, headers);
    QFETCH(int, current);
    QFETCH(int, channelMode);
    QFETCH(int, kind);
    QFETCH(QString, call);
    const MarkerUpdate update = MapPageCalls::markerUpdate(headers, current, channelMode);
    QCOMPARE(int(update.kind), kind);
    QCOMPARE(update.script, call);
}

void MapTextsTest::onlyTheShownReceiverDraws()
{
    MapTrackState state;
    // A new state shows no receiver yet, so even index 0 counts as a change and produces both
    // calls.
    QCOMPARE(state.showReceiver(0).calls, QStringList({"setCurIndex(0)", "ClearPolyLine()"}));

    // Receiver 2 is stored but draws nothing; the main receiver's next record carries both.
    MapTrackState::Reply reply = state.takeRecord(2, recordOf(at(116.2, 39.2)), 1);
    QVERIFY(reply.calls.isEmpty());
    QVERIFY(!reply.tellsOverlay);
    reply = state.takeRecord(0, recordOf(at(116.1, 39.1)), 1);
    QCOMPARE(reply.calls.size(), 1);
    // Only the tail is compared: the position stored earlier for receiver 2 must appear as a group
    // in the call caused by receiver 0.
    QVERIFY(reply.calls[0].endsWith(",0, 116.10000000, 39.10000000,2, 116.20000000, 39.20000000)"));
    QVERIFY(reply.tellsOverlay);
    QCOMPARE(reply.texts.lon, 116.1);
    QCOMPARE(reply.texts.sats, 21u);
    QCOMPARE(reply.texts.fixType, QStringLiteral("RTK Fixed"));

    // No fix: RemoveMarker and no overlay texts.
    MapPosHeader none = exampleFix();
    // The same pair of zeros as the "no fix at all" row, with the position left in place.
    none.ggaQuality = 0;
    none.posTypeIndex = 0;
    reply = state.takeRecord(0, recordOf(none), 0);
    QCOMPARE(reply.calls, QStringList{"RemoveMarker()"});
    QVERIFY(!reply.tellsOverlay);

    // A replayed record redraws the shown receiver's last position (here: no fix).
    reply = state.takeRecord(4, recordOf(at(5.0, 6.0)), 0);
    // The replayed record has an RTK fix, but receiver 0 is shown and its last record had none, so
    // the answer is still a removal.
    QCOMPARE(reply.calls, QStringList{"RemoveMarker()"});
    // The record is stored in its own slot even though the redraw did not use it.
    QCOMPARE(state.headers()[4].lon, 5.0);

    // Indexes outside 0 to 4 are ignored; an unset satellite count reaches the overlay as the
    // largest unsigned value.
    QVERIFY(state.takeRecord(5, recordOf(exampleFix()), 0).calls.isEmpty());
    QVERIFY(state.takeRecord(-1, recordOf(exampleFix()), 0).calls.isEmpty());
    MapPosHeader noSats = exampleFix();
    noSats.satsUsed = -1;
    // Converting -1 to unsigned gives 4294967295 for a 32-bit uint, the value that the overlay
    // writes as a dash.
    QCOMPARE(state.takeRecord(0, recordOf(noSats), 0).texts.sats, std::numeric_limits<uint>::max());
}

void MapTextsTest::receiverChangeAndColours()
{
    MapTrackState state;
    state.showReceiver(3);
    state.takeRecord(3, recordOf(exampleFix()), 0);
    // Makes sure that a position was stored, so that the checks after the changes below mean
    // something.
    QVERIFY(state.headers()[3].lon != kUnsetDouble);
    // The same index again: nothing, the stored position stays.
    QVERIFY(state.showReceiver(3).calls.isEmpty());
    QVERIFY(state.headers()[3].lon != kUnsetDouble);
    // The replay: the page follows sequence 0, and every position is forgotten.
    QCOMPARE(state.showReceiver(4).calls, QStringList({"setCurIndex(0)", "ClearPolyLine()"}));
    QCOMPARE(state.headers()[3].lon, kUnsetDouble);
    // The state remembers the replay as 4, although the page was told 0; later calls must keep the
    // two numbers apart.
    QCOMPARE(state.currentIndex(), 4);
    // Clearing keeps the shown receiver.
    QCOMPARE(state.clear().calls, QStringList{"ClearPolyLine()"});
    QCOMPARE(state.currentIndex(), 4);

    // No colour has been chosen yet, so a fresh page is told only the sequence, again 0 for the
    // replay.
    QCOMPARE(state.pageLoaded().calls, QStringList{"setCurIndex(0)"});
    QCOMPARE(state.lineColour(1, "#ff0000").calls, QStringList{"SetLineColor('1','#ff0000')"});
    // Index 4 is within the accepted range and its colour is remembered, as the list below shows.
    QCOMPARE(state.lineColour(4, "#00ff00").calls, QStringList{"SetLineColor('4','#00ff00')"});
    // Indexes outside the range give no call and are not remembered either: neither 5 nor -1 turns
    // up in the later page load.
    QVERIFY(state.lineColour(5, "#00ff00").calls.isEmpty());
    QVERIFY(state.lineColour(-1, "#00ff00").calls.isEmpty());

    // A page loaded anew is told the shown receiver and the colours chosen so far.
    state.showReceiver(2);
    // Replaces the earlier #ff0000, so only the latest colour of a line is sent again.
    state.lineColour(1, "#123456");
    // The sequence comes first, then the colours by index; lines whose colour was never chosen are
    // not mentioned.
    QCOMPARE(state.pageLoaded().calls,
             QStringList({"setCurIndex(2)", "SetLineColor('1','#123456')", "SetLineColor('4','#00ff00')"}));
    // With neither receiver nor colours chosen, there is nothing to tell a new page.
    QVERIFY(MapTrackState().pageLoaded().calls.isEmpty());
}

void MapTextsTest::overlayShowsWhatItIsGiven_data()
{
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("lat");
    QTest::addColumn<uint>("sats");
    QTest::addColumn<QString>("lonText");
    QTest::addColumn<QString>("latText");
    QTest::addColumn<QString>("satsText");
    QTest::newRow("a fix") << 116.397528 << -39.908723 << 12u << "116.3975280000" << "-39.9087230000" << "12";
    // The largest unsigned value is what an unset satellite count arrives as, and it must not be
    // shown as a number.
    QTest::newRow("unset position and count") << kUnsetDouble << kUnsetDouble << 4294967295u << "-" << "-" << "-";
    // Zero is a real value for position and count, so it is written out and not replaced by a
    // dash.
    QTest::newRow("no satellites") << 0.0 << 0.0 << 0u << "0.0000000000" << "0.0000000000" << "0";
}

void MapTextsTest::overlayShowsWhatItIsGiven()
{
    QFETCH(double, lon);
    QFETCH(double, lat);
    QFETCH(uint, sats);
    QFETCH(QString, lonText);
    QFETCH(QString, latText);
    QFETCH(QString, satsText);
    LocateView view;
    view.locateInformation(lon, lat, "51.2000", "0.0340", "RTK Fixed", "08:15:30.250", "1.3000", "0.5000", sats);
    // Rows do not follow the argument order: the time is the sixth argument but stands in row 7,
    // below the two accuracies.
    const QStringList expected = {lonText, latText, "51.2000", "0.0340", "RTK Fixed", "1.3000", "0.5000",
                                  "08:15:30.250", satsText};
    for (int row = 0; row < expected.size(); ++row)
        QCOMPARE(view.valueLabel(row)->text(), expected[row]);
    // The rows by their names: 3D above 2D.
    QCOMPARE(view.findChild<QLabel *>("label_3dacc")->text(), QStringLiteral("3D ACC:"));
    QCOMPARE(view.findChild<QLabel *>("label_3dacc_2")->text(), QStringLiteral("1.3000"));
    QCOMPARE(view.findChild<QLabel *>("label_2dacc_2")->text(), QStringLiteral("0.5000"));
    QCOMPARE(view.size(), QSize(310, 350));

    // Retranslating also empties the value labels, so the panel stays blank until the next
    // position is given.
    view.onRetranslateUI();
    QVERIFY(view.valueLabel(0)->text().isEmpty());
    QVERIFY(view.valueLabel(8)->text().isEmpty());
}

void MapTextsTest::overlayDragsWithTheLeftButtonOnly()
{
    QWidget area;
    area.resize(1000, 800);
    // The area owns the panel and deletes it when the test ends.
    auto *view = new LocateView(&area);
    view->move(100, 100);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The mouse events go to a label inside the panel, so the test also proves that a drag works
    // when it starts on a child widget.
    QLabel *label = view->valueLabel(4);
    const QPoint start = label->rect().center();

    QTest::mousePress(label, Qt::RightButton, Qt::NoModifier, start);
    // Built by hand so that the held button is explicit: a move names no button of its own, and
    // the right one appears only among those held down.
    QMouseEvent move(QEvent::MouseMove, start + QPoint(60, 40), label->mapToGlobal(start + QPoint(60, 40)),
                     Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    QTest::mouseRelease(label, Qt::RightButton, Qt::NoModifier, start + QPoint(60, 40));
    QCOMPARE(view->pos(), QPoint(100, 100));

    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, start);
    // The global position is worked out before the event is sent, because the label moves along
    // with the panel once the drag takes effect.
    QMouseEvent drag(QEvent::MouseMove, start + QPoint(60, 40), label->mapToGlobal(start) + QPoint(60, 40),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &drag);
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, start + QPoint(60, 40));
    // The pointer moved by (60, 40), so the panel goes from (100, 100) to (160, 140).
    QCOMPARE(view->pos(), QPoint(160, 140));
    // The drag moves the panel without resizing it.
    QCOMPARE(view->size(), QSize(310, 350));
}

namespace {
// Overlay events besides the announcement of a main receiver (its index 0 to 4).
constexpr int kLinkEnds = -9;
// Both event codes are negative, so neither can be mistaken for a receiver index in the same list.
constexpr int kPositionArrives = -10;
} // namespace

void MapTextsTest::overlayEmptiesWithTheMainReceiver_data()
{
    // Events after a position of receiver 0 was shown.
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<bool>("shown");
    // An index that does not change must leave the shown position alone.
    QTest::newRow("the same main receiver announced again") << QList<int>{0} << true;
    QTest::newRow("another main receiver") << QList<int>{1} << false;
    QTest::newRow("another one, then its position") << QList<int>{1, kPositionArrives} << true;
    QTest::newRow("the link ends") << QList<int>{kLinkEnds} << false;
    // After the link has ended, positions are ignored until a main receiver is announced again.
    QTest::newRow("a position still on its way from the ended link") << QList<int>{kLinkEnds, kPositionArrives} << false;
    // The index is the same 0 as before, yet announcing it must open the panel to positions again;
    // treating it as no change would leave the overlay blank after a reconnect.
    QTest::newRow("reconnected: announced again, then a position") << QList<int>{kLinkEnds, 0, kPositionArrives} << true;
}

void MapTextsTest::overlayEmptiesWithTheMainReceiver()
{
    QFETCH(QList<int>, events);
    QFETCH(bool, shown);
    LocateView view;
    // Stands for any position that reaches the overlay. It carries no receiver index, so the panel
    // can judge it only by the events that came before.
    auto position = [&view] {
        view.locateInformation(116.5, 39.9, "51.2000", "0.0340", "RTK Fixed", "08:15:30.250", "1.3000", "0.5000", 12);
    };
    view.onGetCurRecIndex(0);
    position();
    // Confirms that the panel was filled, so that empty labels at the end are the work of the
    // events.
    QCOMPARE(view.valueLabel(1)->text(), QStringLiteral("39.9000000000"));
    for (int event : events) {
        if (event == kLinkEnds)
            view.onMainLinkEnded();
        else if (event == kPositionArrives)
            position();
        else
            view.onGetCurRecIndex(event);
    }
    // One position fills all nine rows, so they must be either all filled or all empty; a single
    // stale row fails the test.
    for (int row = 0; row < 9; ++row)
        QCOMPARE(view.valueLabel(row)->text().isEmpty(), !shown);
}

void MapTextsTest::scriptAddresses()
{
    // A hook left in the environment would replace the real addresses checked here.
    qunsetenv("TESSAROX_GOOGLE_MAP_SCRIPT");
    qunsetenv("TESSAROX_BAIDU_MAP_SCRIPT");
    // The real addresses; a key is a query value, whatever it holds.
    const QUrl google = MapApi::googleScript(QStringLiteral("k&y=1 #"));
    QCOMPARE(google.toString(QUrl::RemoveQuery), QStringLiteral("https://maps.googleapis.com/maps/api/js"));
    const QUrlQuery query(google);
    // Unencoded, the ampersand would end the key early and the hash would start a fragment, so
    // getting the whole text back shows that it was encoded.
    QCOMPARE(query.queryItemValue("key", QUrl::FullyDecoded), QStringLiteral("k&y=1 #"));
    // The script calls this function by name once it has loaded, so the name must match the one
    // that the page defines.
    QCOMPARE(query.queryItemValue("callback"), QStringLiteral("initMap"));
    QCOMPARE(query.queryItemValue("v"), QStringLiteral("weekly"));
    QCOMPARE(query.queryItemValue("loading"), QStringLiteral("async"));
    QCOMPARE(query.queryItemValue("language"), QStringLiteral("en"));
    QVERIFY(query.hasQueryItem("libraries"));
    const QUrl baidu = MapApi::baiduScript(QStringLiteral("ak1"));
    QCOMPARE(baidu.toString(QUrl::RemoveQuery), QStringLiteral("https://api.map.baidu.com/api"));
    QCOMPARE(QUrlQuery(baidu).queryItemValue("ak"), QStringLiteral("ak1"));

    // The page carries the script address whole in its own query.
    const QUrl page = MapApi::googlePage(QStringLiteral("k&y"));
    QCOMPARE(page.toString(QUrl::RemoveQuery), QStringLiteral("qrc:/google.html"));
    // Two layers of encoding: decoding the page's parameter once must give the full script address
    // with its own key still encoded. If the inner ampersand leaked out, it would cut the address
    // short.
    QCOMPARE(QUrl(QUrlQuery(page).queryItemValue("api", QUrl::FullyDecoded)), MapApi::googleScript(QStringLiteral("k&y")));
    const QUrl baiduPage = MapApi::baiduPage(QStringLiteral("/opt/tx"), true, QString());
    // Comparing the local path leaves out the query, so the empty key does not matter here.
    QCOMPARE(baiduPage.toLocalFile(), QStringLiteral("/opt/tx/map/baiduEN.html"));
    QCOMPARE(MapApi::baiduPagePath(QStringLiteral("/opt/tx"), false), QStringLiteral("/opt/tx/map/baidu.html"));

    // The test hook replaces the address and keeps both queries.
    qputenv("TESSAROX_GOOGLE_MAP_SCRIPT", "file:///x/mapshim.js?rejectKey=bad");
    const QUrl hooked = MapApi::googleScript(QStringLiteral("bad"));
    QCOMPARE(hooked.toString(QUrl::RemoveQuery), QStringLiteral("file:///x/mapshim.js"));
    QCOMPARE(QUrlQuery(hooked).queryItemValue("rejectKey"), QStringLiteral("bad"));
    QCOMPARE(QUrlQuery(hooked).queryItemValue("key"), QStringLiteral("bad"));
    qunsetenv("TESSAROX_GOOGLE_MAP_SCRIPT");
}

void MapTextsTest::refererHosts_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("listed");
    QTest::newRow("API host") << "api.map.baidu.com" << true;
    // Host names do not depend on case, so the comparison must not either.
    QTest::newRow("upper case") << "API.Map.Baidu.COM" << true;
    QTest::newRow("tile host") << "maponline0.bdimg.com" << true;
    // The text ends in map.baidu.com, but not at a dot boundary, so a plain comparison of endings
    // would accept it wrongly.
    QTest::newRow("other site of the same name") << "evilmap.baidu.com" << false;
    // Here the name stands at the front; only the end of a host says which site it belongs to.
    QTest::newRow("name inside another") << "map.baidu.com.example.org" << false;
    QTest::newRow("other map API") << "maps.googleapis.com" << false;
    // Listed only because the test body points the script variable at this host.
    QTest::newRow("hooked stand-in host") << "127.0.0.1" << true;
    QTest::newRow("empty") << "" << false;
}

void MapTextsTest::refererHosts()
{
    QFETCH(QString, host);
    QFETCH(bool, listed);
    // Set before baiduHosts() is called, since the list includes the host of the hooked address at
    // that time.
    qputenv("TESSAROX_BAIDU_MAP_SCRIPT", "http://127.0.0.1:8000/api");
    QCOMPARE(MapApi::isBaiduHost(host, MapApi::baiduHosts()), listed);
    qunsetenv("TESSAROX_BAIDU_MAP_SCRIPT");
    QVERIFY(!MapApi::isBaiduHost(QStringLiteral("127.0.0.1"), MapApi::baiduHosts()));
}

QTEST_MAIN(MapTextsTest)
#include "tst_maptexts.moc"
