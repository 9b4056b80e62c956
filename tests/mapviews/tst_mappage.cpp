// The map pages themselves, loaded in a real web view with the map API stand-in: what each page
// draws for the program's calls (read back from the stand-in) and what it tells the program on
// the bridge. Drawing runs on the Google page and on both Baidu pages (whose points go through
// the stand-in's convertor: +0.0065 deg longitude, +0.0060 deg latitude).
#include "httppeer.h"
#include "maptestkit.h"
#include "webenginetestmain.h"

#include <QFile>
#include <cfloat>
#include <memory>

using namespace maptest;

namespace {

enum class Page { Google, Baidu, BaiduEnglish };

// The script address is read from the environment when the Google address is built and travels
// inside it. A test that wants another script must therefore set the variable before this call and
// may restore it afterwards.
QUrl pageUrl(Page page)
{
    switch (page) {
    case Page::Google:
        return MapApi::googlePage(QStringLiteral("test-key"));
    case Page::Baidu:
        return MapApi::baiduPage(QStringLiteral(TESSAROX_SOURCE_DIR "/resources"), false, QStringLiteral("test-ak"));
    case Page::BaiduEnglish:
        return MapApi::baiduPage(QStringLiteral(TESSAROX_SOURCE_DIR "/resources"), true, QStringLiteral("test-ak"));
    }
    return QUrl();
}

// The shift of the page's own coordinates.
struct Shift
{
    double lng = 0;
    double lat = 0;
};

// For example, 116.3 E, 39.3 N is compared as is on the Google page, but as 116.3065, 39.306 on
// either Baidu page.
Shift shiftOf(Page page)
{
    return page == Page::Google ? Shift{} : Shift{0.0065, 0.006};
}

// One receiver's share of a call. A call can carry several, and their position is independent of
// the leading one that the page checks first.
struct Group
{
    int seq;
    double lon;
    double lat;
};

// An AddMarker call as the map window writes it.
QString addMarker(double lon, double lat, const QList<Group> &groups)
{
    // An unset DBL_MAX is written out as a plain decimal number, which JavaScript reads back as
    // the same huge value, so the page's own range check sees it.
    QString call = QString::asprintf("AddMarker(%.8f, %.8f,'51.2000','0.0340','RTK Fixed','08:15:30.250','0.0180','0.0120'",
                                     lon, lat);
    for (const Group &g : groups)
        call += QString::asprintf(",%d, %.8f, %.8f", g.seq, g.lon, g.lat);
    return call + QLatin1Char(')');
}

// The usual case of a single receiver: its position serves both as the leading position and as its
// group.
QString addMarker(int seq, double lon, double lat)
{
    return addMarker(lon, lat, {{seq, lon, lat}});
}

} // namespace

Q_DECLARE_METATYPE(Page)

class MapPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unsetLeadingLongitudeDropsTheCall_data() { pages(); }
    void unsetLeadingLongitudeDropsTheCall();
    void singleChannelDrawsOnlyTheShownSequence_data() { pages(); }
    void singleChannelDrawsOnlyTheShownSequence();
    void colourChangesWithTheNextPoint_data() { pages(); }
    void colourChangesWithTheNextPoint();
    void removedMarkerReturnsWithTheNextPoint_data() { pages(); }
    void removedMarkerReturnsWithTheNextPoint();
    void clearingTracksKeepsMarkers_data() { pages(); }
    void clearingTracksKeepsMarkers();
    void trackKeepsTheNewest3001Points_data() { pages(); }
    void trackKeepsTheNewest3001Points();

    void callsBeforeTheScriptLoadedAreDroppedSilently();
    void noMapIsReportedOnce();
    void modeChoiceReachesTheBridge();
    void idlePageCostsTheChannelNoTimer();

private:
    void pages();
    // A shown page of the current row with its map started.
    std::unique_ptr<PageHost> openPage();

    // State codes received over the bridge since init(), in order of arrival. An empty list means
    // that the page has reported nothing.
    QList<int> m_states;
};

void MapPageTest::initTestCase()
{
    qputenv("TESSAROX_GOOGLE_MAP_SCRIPT", shimAddress().toUtf8());
    qputenv("TESSAROX_BAIDU_MAP_SCRIPT", shimAddress().toUtf8());
}

// QtTest runs this before each data row as well, so the rows of one test do not share reports or
// mode.
void MapPageTest::init()
{
    m_states.clear();
    bridge::instance()->channelMode = 0;
    bridge::instance()->stateHandler = [this](int state) { m_states.append(state); };
}

void MapPageTest::cleanup()
{
    // The handler captures this object, so it is taken off the shared bridge when the test is
    // done.
    bridge::instance()->stateHandler = nullptr;
}

void MapPageTest::pages()
{
    // The column name must stay "page": openPage() and the test bodies fetch it by that name.
    QTest::addColumn<Page>("page");
    QTest::newRow("google") << Page::Google;
    QTest::newRow("baidu") << Page::Baidu;
    QTest::newRow("baiduEN") << Page::BaiduEnglish;
}

// Usable only from a test with a pages() row, because it fetches the row itself. A map that does
// not start gives null, which the caller must check; QVERIFY returns without a value and so does
// not fit in here.
std::unique_ptr<PageHost> MapPageTest::openPage()
{
    QFETCH(Page, page);
    auto host = std::make_unique<PageHost>();
    host->load(pageUrl(page));
    if (!host->waitForMap())
        return nullptr;
    return host;
}

void MapPageTest::unsetLeadingLongitudeDropsTheCall()
{
    QFETCH(Page, page);
    const Shift d = shiftOf(page);
    auto host = openPage();
    QVERIFY(host);
    host->run(QStringLiteral("ClearPolyLine()"));
    // Other receivers' groups in the same call are dropped with it.
    host->run(addMarker(DBL_MAX, 39.9, {{0, 116.1, 39.1}, {1, 116.2, 39.2}}));
    // An unset leading latitude drops the call too, although the group itself holds a whole
    // position.
    host->run(addMarker(116.1, DBL_MAX, {{0, 116.1, 39.1}}));
    // Half a degree beyond the western limit is enough to count as off the map.
    host->run(addMarker(-180.5, 39.9, {{0, 116.1, 39.1}}));
    host->run(addMarker(0, 116.3, 39.3));
    QVERIFY(host->settle());
    const Drawn drawn = host->drawn();
    // Four calls named sequence 0 and only the last was valid, so exactly one point at the last
    // position shows that the other three left nothing.
    QCOMPARE(drawn.path(0).size(), 1);
    QVERIFY(samePoint(drawn.path(0)[0], 39.3 + d.lat, 116.3 + d.lng));
    QVERIFY(drawn.path(1).isEmpty());
    // Dropping a bad position is silent: no state goes to the program.
    QVERIFY(m_states.isEmpty());
}

void MapPageTest::singleChannelDrawsOnlyTheShownSequence()
{
    QFETCH(Page, page);
    const Shift d = shiftOf(page);
    auto host = openPage();
    QVERIFY(host);
    host->run(QStringLiteral("setCurIndex(2)"));
    // Group 0 is whole and on the map, so only the single-channel rule can keep it out.
    host->run(addMarker(116.2, 39.2, {{0, 116.0, 39.0}, {2, 116.2, 39.2}}));
    // A group without a whole position draws nothing, even for the shown sequence.
    host->run(addMarker(116.2, 39.2, {{2, 116.2, DBL_MAX}}));
    QVERIFY(host->settle());
    const Drawn drawn = host->drawn();
    QVERIFY(drawn.path(0).isEmpty());
    QCOMPARE(drawn.path(2).size(), 1);
    QVERIFY(samePoint(drawn.path(2)[0], 39.2 + d.lat, 116.2 + d.lng));
    QVERIFY(drawn.line(2).value("onMap").toBool());
    QVERIFY(drawn.markerShown(2));
    QVERIFY(!drawn.markerShown(1));
}

// Compares no coordinates, so it needs no shift and leaves fetching the row to openPage().
void MapPageTest::colourChangesWithTheNextPoint()
{
    auto host = openPage();
    QVERIFY(host);
    host->run(QStringLiteral("setCurIndex(1)"));
    host->run(addMarker(1, 116.1, 39.1));
    host->run(QStringLiteral("SetLineColor('1','#ff0000')"));
    // Sequence 4 has no line: nothing happens.
    host->run(QStringLiteral("SetLineColor('4','#00ff00')"));
    QVERIFY(host->settle());
    // The new colour is stored but not yet applied: the line keeps its initial colour until
    // another point arrives.
    QCOMPARE(host->drawn().colour(1), QStringLiteral("#0006f6"));
    host->run(addMarker(1, 116.2, 39.2));
    QVERIFY(host->settle());
    const Drawn drawn = host->drawn();
    QCOMPARE(drawn.colour(1), QStringLiteral("#ff0000"));
    // Sequence 0 keeps its own initial colour, so the change reached only the line it named.
    QCOMPARE(drawn.colour(0), QStringLiteral("#F60000"));
    QCOMPARE(drawn.line(1).value("weight").toInt(), 2);
    QCOMPARE(drawn.line(1).value("opacity").toDouble(), 1.0);
}

void MapPageTest::removedMarkerReturnsWithTheNextPoint()
{
    QFETCH(Page, page);
    const Shift d = shiftOf(page);
    auto host = openPage();
    QVERIFY(host);
    host->run(addMarker(0, 116.1, 39.1));
    host->run(QStringLiteral("RemoveMarker()"));
    // Settling here, between the two points, lets the state without a marker be seen before the
    // next call restores it.
    QVERIFY(host->settle());
    Drawn drawn = host->drawn();
    QVERIFY(!drawn.markerShown(0));
    QCOMPARE(drawn.path(0).size(), 1); // the line stays
    host->run(addMarker(0, 116.2, 39.2));
    QVERIFY(host->settle());
    drawn = host->drawn();
    QVERIFY(drawn.markerShown(0));
    QVERIFY(samePoint(drawn.markerAt(0), 39.2 + d.lat, 116.2 + d.lng));
    // Titles count from one, so sequence 0 is labelled #1.
    QCOMPARE(drawn.marker(0).value("title").toString(), QStringLiteral("#1"));
}

void MapPageTest::clearingTracksKeepsMarkers()
{
    QFETCH(Page, page);
    const Shift d = shiftOf(page);
    auto host = openPage();
    QVERIFY(host);
    // Sequence 3 is not the shown one, so without multi-channel mode its groups would be left out.
    host->run(QStringLiteral("document.querySelector('#channelMode input[value=\"1\"]').click()"));
    host->run(addMarker(116.1, 39.1, {{0, 116.1, 39.1}, {3, 116.4, 39.4}}));
    // A second position for both receivers lets the later checks tell the latest marker position
    // from the first.
    host->run(addMarker(116.2, 39.2, {{0, 116.2, 39.2}, {3, 116.5, 39.5}}));
    host->run(QStringLiteral("ClearPolyLine()"));
    QVERIFY(host->settle());
    const Drawn drawn = host->drawn();
    QVERIFY(drawn.path(0).isEmpty());
    QVERIFY(drawn.path(3).isEmpty());
    QVERIFY(drawn.markerShown(0));
    QVERIFY(drawn.markerShown(3));
    QVERIFY(samePoint(drawn.markerAt(0), 39.2 + d.lat, 116.2 + d.lng));
    QVERIFY(samePoint(drawn.markerAt(3), 39.5 + d.lat, 116.5 + d.lng));
    // The line is emptied, not rebuilt with another colour.
    QCOMPARE(drawn.colour(3), QStringLiteral("#66cc00"));
}

void MapPageTest::trackKeepsTheNewest3001Points()
{
    QFETCH(Page, page);
    const Shift d = shiftOf(page);
    auto host = openPage();
    QVERIFY(host);
    // 3,002 calls as the window writes them, point i at latitude 30 + i * 1e-5.
    host->run(QStringLiteral("for (var i = 0; i < 3002; ++i) { var lat = 30 + i * 1e-5;"
                             " AddMarker(116.5, lat, '-', '-', 'Single', '-', '-', '-', 0, 116.5, lat); }"));
    QVERIFY(host->settle());
    const QVariantList path = host->drawn().path(0);
    // Points 0 to 3001 were added, one more than the track holds, so point 0 is gone: the first is
    // now at latitude 30.00001 and the last at 30.03001, before the page's shift.
    QCOMPARE(path.size(), 3001);
    QVERIFY(samePoint(path.first(), 30 + 1e-5 + d.lat, 116.5 + d.lng));
    QVERIFY(samePoint(path.last(), 30 + 3001e-5 + d.lat, 116.5 + d.lng));
}

void MapPageTest::callsBeforeTheScriptLoadedAreDroppedSilently()
{
    HttpPeer api;
    QVERIFY(api.listen());
    QFile shim(QStringLiteral(TESSAROX_MAP_SHIM));
    QVERIFY(shim.open(QIODevice::ReadOnly));
    api.serve("/maps/api/js", shim.readAll(), "application/javascript");
    // The server takes the request but keeps the answer back until release(), which holds the page
    // in the state before its script has loaded.
    api.hold(true);
    qputenv("TESSAROX_GOOGLE_MAP_SCRIPT", (api.origin() + QStringLiteral("/maps/api/js")).toUtf8());
    PageHost host;
    host.load(pageUrl(Page::Google));
    // The loaded address already carries the held script, so the variable can go back at once and
    // later tests get the file again even if a check below fails.
    qputenv("TESSAROX_GOOGLE_MAP_SCRIPT", shimAddress().toUtf8());
    QVERIFY(host.waitForPage());
    QVERIFY(api.waitForRequests(1, 10000));
    // The 13 characters include the question mark, so the request must carry a query.
    QCOMPARE(api.requests().first().path.left(13), QByteArray("/maps/api/js?"));

    host.run(addMarker(0, 116.1, 39.1));
    QVERIFY(host.settle());
    QCOMPARE(host.eval(QStringLiteral("mapTrack.network")).toBool(), false);

    api.release();
    QVERIFY(host.waitForMap());
    // The early call is not kept and replayed once the map starts.
    QVERIFY(host.drawn().path(0).isEmpty());
    QVERIFY(m_states.isEmpty());
    // The page works from then on.
    host.run(addMarker(0, 116.2, 39.2));
    QVERIFY(host.settle());
    QCOMPARE(host.drawn().path(0).size(), 1);
    QVERIFY(m_states.isEmpty());
}

void MapPageTest::noMapIsReportedOnce()
{
    // The script loads but never starts the map.
    qputenv("TESSAROX_GOOGLE_MAP_SCRIPT", shimAddress(QStringLiteral("noCallback=1")).toUtf8());
    PageHost host;
    host.load(pageUrl(Page::Google));
    qputenv("TESSAROX_GOOGLE_MAP_SCRIPT", shimAddress().toUtf8());
    // waitForMap() is no use here because the map never starts; the loaded script is all there is
    // to wait for.
    QVERIFY(waitForScript(host.page(), QStringLiteral("!!window.mapTrack && mapTrack.network")));
    // Positions off the map are dropped before the check.
    host.run(addMarker(0, 200.0, 39.1));
    QVERIFY(host.settle());
    QVERIFY(m_states.isEmpty());
    host.run(addMarker(0, 116.1, 39.1));
    host.run(addMarker(0, 116.2, 39.2));
    QVERIFY(host.settle());
    QVERIFY(waitUntil([this] { return !m_states.isEmpty(); }, 5000));
    // Anything still on its way over the channel arrives before this answer.
    QVERIFY(host.eval(QStringLiteral("1")).isValid());
    QCoreApplication::processEvents();
    // Two valid calls met the missing map, so reporting per call would give {2, 2}.
    QCOMPARE(m_states, QList<int>{2});
}

void MapPageTest::modeChoiceReachesTheBridge()
{
    auto host = std::make_unique<PageHost>();
    host->load(pageUrl(Page::Google));
    QVERIFY(host->waitForMap());
    QCOMPARE(host->eval(QStringLiteral("document.querySelector('#channelMode input[value=\"0\"]').checked")).toBool(), true);
    host->run(QStringLiteral("document.querySelector('#channelMode input[value=\"1\"]').click()"));
    // The choice crosses the channel asynchronously, so the bridge is polled instead of read
    // straight after the click.
    QVERIFY(waitUntil([] { return bridge::instance()->channelMode == 1; }, 5000));
    // Multi channel: every sequence that arrives is drawn.
    host->run(addMarker(116.1, 39.1, {{0, 116.1, 39.1}, {2, 116.2, 39.2}}));
    QVERIFY(host->settle());
    QCOMPARE(host->drawn().path(0).size(), 1);
    QCOMPARE(host->drawn().path(2).size(), 1);

    host->run(QStringLiteral("document.querySelector('#channelMode input[value=\"0\"]').click()"));
    QVERIFY(waitUntil([] { return bridge::instance()->channelMode == 0; }, 5000));
    host->run(addMarker(116.1, 39.1, {{0, 116.3, 39.3}, {2, 116.4, 39.4}}));
    QVERIFY(host->settle());
    // Back in single-channel mode, the shown track grows from one point to two, while track 2
    // keeps its one old point and gains none.
    QCOMPARE(host->drawn().path(0).size(), 2);
    QCOMPARE(host->drawn().path(2).size(), 1);
    QVERIFY(m_states.isEmpty());
}

namespace {

// Counts the timer events that reach a channel's own objects.
class TimerCounter : public QObject
{
public:
    // Only children that exist now are watched, so it must be built on a finished channel. It
    // observes without consuming: events still go on to their objects.
    explicit TimerCounter(QWebChannel *channel)
    {
        const QObjectList parts = channel->children();
        for (QObject *part : parts)
            part->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ++ticks;
        return QObject::eventFilter(watched, event);
    }
    int ticks = 0;
};

} // namespace

void MapPageTest::idlePageCostsTheChannelNoTimer()
{
    // The channel looks for property changes while its page is idle; the bridge has none, so that
    // look stops at its first tick instead of running twenty times a second.
    auto host = std::make_unique<PageHost>();
    // Set up before loading so that the first look is counted, and declared after the host so that
    // it is destroyed before the channel it watches.
    TimerCounter counter(host->channel());
    host->load(pageUrl(Page::Google));
    QVERIFY(host->waitForMap());
    // Seeing one tick first proves that the filter catches this timer; otherwise the zero below
    // could mean that nothing was watched.
    QVERIFY2(waitUntil([&] { return counter.ticks > 0; }, 10000), "the idle page's channel never looked");
    // Leaves time for the timer to stop before counting starts afresh.
    QTest::qWait(200);
    counter.ticks = 0;
    QTest::qWait(1000);
    // A timer still running at that rate would have added about 20 ticks in this second.
    QCOMPARE(counter.ticks, 0);
    // The page still reaches the bridge.
    host->run(QStringLiteral("document.querySelector('#channelMode input[value=\"1\"]').click()"));
    QVERIFY(waitUntil([] { return bridge::instance()->channelMode == 1; }, 5000));
}

TESSAROX_WEBENGINE_TEST_MAIN(MapPageTest)
#include "tst_mappage.moc"
