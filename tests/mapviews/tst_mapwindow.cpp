// The map window on its own: a Google map that fails (script at a closed loopback port, or a key
// the map service rejects) says so in the window and asks once per process whether to switch to
// Baidu; OK loads the working directory's English Baidu page, which draws the next position. A Baidu
// page whose script does not load says so too, and asks nothing. The Baidu pages' requests carry
// the installation's referer toward the Baidu map API hosts only, and no made-up cookie.
#include "httppeer.h"
#include "loopbackports.h"
#include "maptestkit.h"
#include "maptrackview.h"
#include "messageboxdriver.h"
#include "webenginetestmain.h"

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

using namespace maptest;

namespace {

// Configured with a path; the engine lets only the origin go to another site.
const char kConfiguredReferer[] = "http://tessarox.test:8080/map/index.html";
const char kReferer[] = "http://tessarox.test:8080/";

PosResultInfo fixAt(double lon, double lat)
{
    PosResultInfo r;
    r.ggaQuality = 4;
    r.lon = lon;
    r.lat = lat;
    return r;
}

QString line(const char *text)
{
    return QCoreApplication::translate("MapTrackView", text);
}

const char kGoogleScriptLine[] = "无法加载谷歌地图脚本，地图无法显示。地图需要网络连接和地图 API 密钥（设置见 README）。";
const char kBaiduScriptLine[] = "无法加载百度地图脚本，地图无法显示。地图需要网络连接和地图 API 密钥（设置见 README）。";
const char kKeyLine[] = "谷歌地图未能启动：地图 API 密钥缺失或被拒绝。地图需要有效的地图 API 密钥和网络连接（设置见 README）。";

void writeSetting(const char *key, const QString &value)
{
    QSettings settings(QStringLiteral("MapTrackView"), QString());
    settings.setValue(QLatin1String(key), value);
}

// Runs what is already queued (a failure report is answered through the event loop); a question
// it shows is answered inside by the driver.
void deliverQueued()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

class MapWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void failingScriptOffersBaiduOnce();
    void rejectedKeyAsksWhetherToSwitch();
    void baiduScriptFailureIsSaidInTheWindow();
    void refererOnlyTowardTheMapHosts();

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_settingsDir;
};

void MapWindowTest::initTestCase()
{
    QVERIFY(m_dir.isValid() && m_settingsDir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(installMapPages(m_dir.path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
}

void MapWindowTest::init()
{
    // Each case plays the first failure of a process.
    MapTrackView::resetMapFailureState();
    bridge::instance()->channelMode = 0;
    qputenv("TESSAROX_GOOGLE_MAP_SCRIPT", shimAddress().toUtf8());
    qputenv("TESSAROX_BAIDU_MAP_SCRIPT", shimAddress().toUtf8());
    writeSetting("googleMapKey", QString());
    writeSetting("mapReferer", QString());
}

void MapWindowTest::failingScriptOffersBaiduOnce()
{
    const ClosedLoopbackPort closed;
    const quint16 port = closed.port();
    QVERIFY(port != 0);
    qputenv("TESSAROX_GOOGLE_MAP_SCRIPT", QStringLiteral("http://127.0.0.1:%1/maps/api/js").arg(port).toUtf8());
    MessageBoxDriver driver(true);
    MapTrackView view;
    QString saidWhileAsking;
    driver.setInspector([&](MessageWidget *) { saidWhileAsking = view.mapFailureText(); });
    view.useBaiduMap = false;
    view.show();
    // Receiver 2 is shown, its line has a colour of its own.
    view.onGetCurRecIndex(2);
    view.onModifyLineColor(2, QStringLiteral("#00aa00"));
    view.onRetranslateUI();
    QVERIFY(waitUntil([&] { return driver.answered() > 0; }, 15000));
    QCOMPARE(driver.texts(), QStringList{"Google Maps failed to load. Do you need to switch to Baidu Maps?"});
    QCOMPARE(MapTrackView::mapFailureState(), 1);
    QCOMPARE(saidWhileAsking, line(kGoogleScriptLine));

    // OK: the working directory's English Baidu page, which draws the next position.
    QVERIFY(waitForScript(view.page(), QStringLiteral("!!window.mapTrack && mapTrack.network && !!mapTrack.lines")));
    QCOMPARE(view.page()->url().toLocalFile(), m_dir.path() + QStringLiteral("/map/baiduEN.html"));
    QCOMPARE(evaluate(view.page(), QStringLiteral("document.title")).toString(), QStringLiteral("Baidu Map"));
    // The page that draws takes the line away.
    QCOMPARE(view.mapFailureText(), QString());
    // The new page follows the shown receiver and its colour.
    QSignalSpy located(&view, &MapTrackView::locateInformation);
    view.onGetPosResult(2, QVariant::fromValue(fixAt(116.1, 39.1)));
    QVERIFY(waitForCalls(view.page()));
    const Drawn drawn = maptest::drawn(view.page());
    QCOMPARE(drawn.path(2).size(), 1);
    QVERIFY(samePoint(drawn.path(2)[0], 39.1 + 0.006, 116.1 + 0.0065));
    QCOMPARE(drawn.colour(2), QStringLiteral("#00aa00"));
    QVERIFY(drawn.path(0).isEmpty());
    QCOMPARE(located.count(), 1);

    // Later failures of any kind ask nothing.
    bridge::instance()->accessMapState(1);
    emit view.page()->googleMapAPIFaild(2);
    view.askSwitchToBaidu(2);
    deliverQueued();
    QCOMPARE(driver.answered(), 1);
    QCOMPARE(MapTrackView::mapFailureState(), 1);
}

void MapWindowTest::rejectedKeyAsksWhetherToSwitch()
{
    writeSetting("googleMapKey", QStringLiteral("rejected-key"));
    qputenv("TESSAROX_GOOGLE_MAP_SCRIPT", shimAddress(QStringLiteral("rejectKey=rejected-key")).toUtf8());
    MessageBoxDriver driver(false);
    MapTrackView view;
    view.useBaiduMap = false;
    view.show();
    view.onRetranslateUI();
    QVERIFY(waitUntil([&] { return driver.answered() > 0; }, 15000));
    QCOMPARE(driver.texts(), QStringList{"Google Maps API is not working. Do you need to switch to Baidu Maps?"});
    QCOMPARE(MapTrackView::mapFailureState(), 2);
    QCOMPARE(view.mapFailureText(), line(kKeyLine));

    // Cancel keeps the Google page; nothing asks again.
    QCOMPARE(view.page()->url().toString(QUrl::RemoveQuery), QStringLiteral("qrc:/google.html"));
    QVERIFY(view.page()->url().query(QUrl::FullyDecoded).contains(QStringLiteral("key=rejected-key")));
    emit view.page()->googleMapAPIFaild(2);
    bridge::instance()->accessMapState(1);
    deliverQueued();
    QCOMPARE(driver.answered(), 1);
    QCOMPARE(evaluate(view.page(), QStringLiteral("document.title")).toString(), QStringLiteral("Google Map"));
}

void MapWindowTest::baiduScriptFailureIsSaidInTheWindow()
{
    const ClosedLoopbackPort closed;
    QVERIFY(closed.port() != 0);
    qputenv("TESSAROX_BAIDU_MAP_SCRIPT", QStringLiteral("http://127.0.0.1:%1/api").arg(closed.port()).toUtf8());
    MessageBoxDriver driver(true);
    MapTrackView view;
    view.useBaiduMap = true;
    view.show();
    QCOMPARE(view.mapFailureText(), QString());
    view.onRetranslateUI();
    QVERIFY2(waitUntil([&] { return !view.mapFailureText().isEmpty(); }, 15000), "the failure was not said");
    QCOMPARE(view.mapFailureText(), line(kBaiduScriptLine));
    auto *label = view.findChild<QLabel *>(QStringLiteral("MapFailureLabel"));
    QVERIFY(label && label->isVisible());
    // Above the page, inside the window.
    QVERIFY(label->geometry().bottom() <= view.webView()->geometry().top());
    QVERIFY(view.rect().contains(QRect(label->mapTo(&view, QPoint(0, 0)), label->size())));
    deliverQueued();
    QCOMPARE(driver.answered(), 0);
    QCOMPARE(MapTrackView::mapFailureState(), 0);
}

void MapWindowTest::refererOnlyTowardTheMapHosts()
{
    // Peer A stands for the Baidu map API (its host is the map script's host); peer B is another
    // site that a page loads from.
    HttpPeer mapHost;
    HttpPeer other;
    QVERIFY(mapHost.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
    QVERIFY(other.listen(QHostAddress(QStringLiteral("127.0.0.2"))));
    QFile shim(QStringLiteral(TESSAROX_MAP_SHIM));
    QVERIFY(shim.open(QIODevice::ReadOnly));
    mapHost.serve("/api", shim.readAll(), "application/javascript");
    mapHost.serve("/page.html",
                  "<html><body><img src=\"/again.png\"><img src=\"" + other.origin().toUtf8() + "/probe.png\"></body></html>",
                  "text/html");
    mapHost.serve("/again.png", QByteArray(), "image/png");
    mapHost.setCookie("/page.html", "session=abc123; Path=/");
    other.serve("/probe.png", QByteArray(), "image/png");
    writeSetting("mapReferer", QString::fromLatin1(kConfiguredReferer));
    qputenv("TESSAROX_BAIDU_MAP_SCRIPT", (mapHost.origin() + QStringLiteral("/api")).toUtf8());

    MapTrackView view;
    view.useBaiduMap = true;
    view.show();
    view.onRetranslateUI();
    QVERIFY(waitForScript(view.page(), QStringLiteral("!!window.mapTrack && mapTrack.network && !!mapTrack.lines")));
    QCOMPARE(view.page()->url().toLocalFile(), m_dir.path() + QStringLiteral("/map/baidu.html"));

    // A page of the map host sets a cookie and loads from both hosts, on the same profile.
    QWebEngineView second;
    second.resize(400, 300);
    second.show();
    second.load(QUrl(mapHost.origin() + QStringLiteral("/page.html")));
    QVERIFY(waitUntil(
        [&] {
            bool again = false;
            for (const HttpPeer::Request &r : mapHost.requests())
                again = again || r.path == "/again.png";
            return again && !other.requests().isEmpty();
        },
        15000));

    const QList<HttpPeer::Request> toMap = mapHost.requests();
    QVERIFY(toMap.size() >= 3);
    QVERIFY(toMap.first().path.startsWith("/api?"));
    for (const HttpPeer::Request &r : toMap) {
        QCOMPARE(r.header("referer"), QByteArray(kReferer));
        QVERIFY2(!r.header("cookie").contains("SameSite"), r.header("cookie").constData());
        if (r.path == "/again.png")
            QCOMPARE(r.header("cookie"), QByteArray("session=abc123"));
    }
    for (const HttpPeer::Request &r : other.requests()) {
        QVERIFY2(r.header("referer") != QByteArray(kReferer), r.header("referer").constData());
        QVERIFY2(!r.headers.contains("cookie"), r.header("cookie").constData());
    }
}

TESSAROX_WEBENGINE_TEST_MAIN(MapWindowTest)
#include "tst_mapwindow.moc"
