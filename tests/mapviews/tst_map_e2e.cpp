// The whole road of a position to the map: a simulated receiver on loopback TCP streams a recorded
// capture at 10 epochs a second into the real main window; the map page (with the map API
// stand-in) draws the main receiver's track and the overlay shows the last position. Every point
// drawn must be one of the positions an independent NMEA reader (gpsbabel) takes from the same
// bytes, in file order. Ends with a picture of the main window, tests/screens/map.png. A Chinese
// main window then loads the Baidu page of its working directory, and its buttons, colour chooser,
// main receiver and clearing step reach the map and the overlay.
//
//   test_map_e2e [--capture FILE] [QtTest options]     (default: the RTK capture of the shared data)
#include "colorwidget.h"
#include "connectfixture.h"
#include "layoutreset.h"
#include "locateview.h"
#include "maptestkit.h"
#include "maptrackview.h"
#include "positiontexts.h"
#include "recsim/sentences.h"
#include "recsim/simulator.h"
#include "subwindowtable.h"
#include "webenginetestmain.h"

#include <QLabel>
#include <QProcess>
#include <QQuickWidget>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace connecttest;
using maptest::evaluate;
using maptest::waitForCalls;
using maptest::waitForScript;

namespace {

QString g_capture = QStringLiteral(TESSAROX_SHARED_DATA_DIR "/nmea/gpsd-nmea-rtk.log");

struct Position
{
    double lat;
    double lon;
};

// The positions gpsbabel reads from an NMEA file, in file order.
QList<Position> referencePositions(const QString &file, QString *error)
{
    QProcess reader;
    reader.start(QStringLiteral("gpsbabel"), {"-t", "-i", "nmea", "-f", file, "-o", "unicsv", "-F", "-"});
    if (!reader.waitForFinished(30000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        *error = QStringLiteral("gpsbabel failed: ") + reader.errorString() + QString::fromLocal8Bit(reader.readAllStandardError());
        return {};
    }
    QList<Position> positions;
    const QList<QByteArray> lines = reader.readAllStandardOutput().split('\n');
    const QList<QByteArray> header = lines.value(0).trimmed().split(',');
    const int latColumn = header.indexOf("Latitude");
    const int lonColumn = header.indexOf("Longitude");
    if (latColumn < 0 || lonColumn < 0) {
        *error = QStringLiteral("gpsbabel wrote no Latitude/Longitude columns");
        return {};
    }
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].trimmed().split(',');
        if (fields.size() <= qMax(latColumn, lonColumn))
            continue;
        positions.append({fields[latColumn].toDouble(), fields[lonColumn].toDouble()});
    }
    return positions;
}

struct LastFix
{
    QString utc;     // as the overlay writes it
    QString fixType; // by the GGA quality
};

// The time and fix quality of the last GGA sentence.
LastFix lastFixOf(const QByteArray &bytes)
{
    LastFix fix;
    for (const QByteArray &line : bytes.split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(',');
        if (f.size() < 7 || !f[0].endsWith("GGA") || f[1].size() < 6)
            continue;
        const QByteArray t = f[1];
        const int ms = qRound(t.mid(6).toDouble() * 1000);
        fix.utc = QStringLiteral("%1:%2:%3.%4")
                      .arg(QString::fromLatin1(t.left(2)), QString::fromLatin1(t.mid(2, 2)), QString::fromLatin1(t.mid(4, 2)))
                      .arg(ms, 3, 10, QLatin1Char('0'));
        const int quality = f[6].toInt();
        fix.fixType = quality >= 0 && quality < kGgaQualityNameCount ? QString::fromLatin1(ggaQualityNames[quality])
                                                                     : QStringLiteral("NONE");
    }
    return fix;
}

bool matches(const QVariant &point, const Position &p)
{
    const QVariantList v = point.toList();
    // gpsbabel writes six decimals.
    return v.size() == 2 && qAbs(v[0].toDouble() - p.lat) <= 1e-6 + 1e-12 && qAbs(v[1].toDouble() - p.lon) <= 1e-6 + 1e-12;
}

// Some pixel of the picture inside `area` is of the first track's red (drawn thin and smoothed, so
// only its hue is sure; the stand-in's markers are blue).
bool showsTrackRed(const QImage &picture, const QRect &area)
{
    const QRect r = area & picture.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 120 && qBlue(p) < 120)
                return true;
        }
    }
    return false;
}

} // namespace

class MapE2ETest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void trackOfTheMainReceiver();
    // Last: its Chinese translations stay installed.
    void chineseWindowLoadsBaiduAndWiresTheMap();

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_settingsDir;
};

void MapE2ETest::initTestCase()
{
    QVERIFY(m_dir.isValid() && m_settingsDir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(writeConfig(m_dir.path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    qputenv("TESSAROX_GOOGLE_MAP_SCRIPT", maptest::shimAddress().toUtf8());
}

void MapE2ETest::trackOfTheMainReceiver()
{
    QFile capture(g_capture);
    QVERIFY2(capture.open(QIODevice::ReadOnly), qPrintable(g_capture));
    const QByteArray bytes = recsim::receiverOutputOf(capture.readAll());
    QFile sent(m_dir.filePath(QStringLiteral("sent.nmea")));
    QVERIFY(sent.open(QIODevice::WriteOnly) && sent.write(bytes) == bytes.size());
    sent.close();
    QString error;
    const QList<Position> reference = referencePositions(sent.fileName(), &error);
    QVERIFY2(!reference.isEmpty(), qPrintable(error));

    MessageBoxAnswerer answerer;
    MainWindow window;
    // The layout reset below needs the final size of the view area.
    window.show();
    window.setGeometry(0, 0, 1600, 1000);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *area = window.findChild<QWidget *>(QStringLiteral("MdiArea"));
    QVERIFY(area);
    QVERIFY(waitUntil([&] { return area->height() >= 800; }, 5000));
    auto *map = qobject_cast<MapTrackView *>(window.subWindow(SubWindowTable::MapTrack));
    auto *overlay = window.findChild<LocateView *>(QStringLiteral("LocateView"));
    QVERIFY(map && overlay);
    // The layout reset opens the four main views and the overlay and places them.
    window.findChild<QPushButton *>(QStringLiteral("ResetLayoutBtn"))->click();
    QVERIFY(map->isVisible() && overlay->isVisible());
    QCOMPARE(map->windowTitle(), QStringLiteral("Map"));
    QCOMPARE(overlay->windowTitle(), QStringLiteral("Data"));
    QWebEnginePage *page = reinterpret_cast<QWebEnginePage *>(map->page());
    QVERIFY(waitForScript(page, QStringLiteral("!!window.mapTrack && mapTrack.network && !!mapTrack.lines"), 20000));

    recsim::Simulator receiver(115200, QStringLiteral("TX980"));
    const quint16 port = receiver.startTcp();
    QVERIFY(port != 0);
    connectTcpFromDialog(window, {{QStringLiteral("127.0.0.1"), port, QStringLiteral("rover")}});
    QVERIFY(waitUntil([&] { return slotShowsOpen(window, 0); }, 20000));
    QCOMPARE(map->currentIndex(), 0);

    // 10 epochs a second: a GGA and an RMC line each.
    recsim::StreamOptions options;
    options.linesPerSecond = 20;
    receiver.stream(bytes, options);
    QVERIFY(waitUntil([&] { return !receiver.isStreaming(); }, 60000));
    // The decoder's last report (at most a second later) carries the last epoch.
    const LastFix last = lastFixOf(bytes);
    QVERIFY(!last.utc.isEmpty());
    QVERIFY(waitUntil([&] { return overlay->valueLabel(7)->text() == last.utc; }, 10000));
    QVERIFY(waitForCalls(page));

    const maptest::Drawn drawn = maptest::drawn(page);
    const QVariantList path = drawn.path(0);
    QVERIFY2(path.size() >= bytes.count("GGA") / 10 - 3, qPrintable(QString::number(path.size())));
    int next = 0;
    for (int i = 0; i < path.size(); ++i) {
        while (next < reference.size() && !matches(path[i], reference[next]))
            ++next;
        QVERIFY2(next < reference.size(), qPrintable(QStringLiteral("point %1 (%2) is no reference position in file order")
                                                         .arg(i)
                                                         .arg(path[i].toList().value(0).toString() + QLatin1Char(',')
                                                              + path[i].toList().value(1).toString())));
    }
    for (int seq = 1; seq < 4; ++seq)
        QVERIFY(drawn.path(seq).isEmpty());
    QVERIFY(drawn.markerShown(0));

    // The last point is the capture's last position, and the overlay shows it.
    QVERIFY(matches(path.last(), reference.last()));
    const QVariantList end = path.last().toList();
    QVERIFY(qAbs(overlay->valueLabel(0)->text().toDouble() - end[1].toDouble()) < 1e-8);
    QVERIFY(qAbs(overlay->valueLabel(1)->text().toDouble() - end[0].toDouble()) < 1e-8);
    QCOMPARE(overlay->valueLabel(4)->text(), last.fixType);

    // The picture: the map centred on the receiver (its button) and zoomed in as far as it goes.
    evaluate(page, QStringLiteral("document.getElementById('centreButton').click(); mapshim.setZoom(20);"
                                  " window.painted = false;"
                                  " requestAnimationFrame(function () { requestAnimationFrame(function () { window.painted = true; }); });"));
    QVERIFY(waitForScript(page, QStringLiteral("window.painted === true")));
    // The page is drawn on the CPU by Qt Quick's software adaptation: drawn with OpenGL, its
    // surface would make the whole main window OpenGL-composed on every flush.
    const QList<QQuickWidget *> surfaces = map->webView()->findChildren<QQuickWidget *>();
    QVERIFY(!surfaces.isEmpty());
    for (QQuickWidget *surface : surfaces) {
        QVERIFY(surface->quickWindow()->rendererInterface());
        QCOMPARE(surface->quickWindow()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    }
    // What the display shows, not a render of the widgets: the track and the overlay over it.
    const QRect mapArea(map->mapTo(&window, QPoint(0, 0)), map->size());
    QImage picture;
    QVERIFY(waitUntil(
        [&] {
            picture = window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
            return showsTrackRed(picture, mapArea);
        },
        10000));
    const QString shots = QStringLiteral(TESSAROX_BINARY_DIR "/tests/screens");
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(picture.save(shots + QStringLiteral("/map.png")));
    qInfo("screenshot: %s/map.png", qPrintable(shots));
}

void MapE2ETest::chineseWindowLoadsBaiduAndWiresTheMap()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    QFile config(dir.filePath(QStringLiteral("config.ini")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(configIni().replace("Language=EN", "Language=CH"));
    config.close();
    QVERIFY(maptest::installMapPages(dir.path()));

    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *map = qobject_cast<MapTrackView *>(window.subWindow(SubWindowTable::MapTrack));
    auto *overlay = window.findChild<LocateView *>(QStringLiteral("LocateView"));
    QVERIFY(map && overlay);
    QVERIFY(!map->isVisible() && !overlay->isVisible());
    QCOMPARE(overlay->windowTitle(), QStringLiteral("定位信息"));

    // "CN" loads the installation's Chinese Baidu page, before any button is pressed.
    QWebEnginePage *page = reinterpret_cast<QWebEnginePage *>(map->page());
    QVERIFY(waitForScript(page, QStringLiteral("!!window.mapTrack && mapTrack.network && !!mapTrack.lines"), 20000));
    QCOMPARE(page->url().toLocalFile(), dir.filePath(QStringLiteral("map/baidu.html")));
    QCOMPARE(evaluate(page, QStringLiteral("document.title")).toString(), QStringLiteral("百度地图"));

    // The buttons show and hide the map and the overlay.
    auto *trackButton = window.findChild<QPushButton *>(QStringLiteral("TrackButton"));
    auto *locateButton = window.findChild<QPushButton *>(QStringLiteral("LocateButton"));
    QVERIFY(trackButton && locateButton);
    trackButton->click();
    QVERIFY(map->isVisible());
    QCOMPARE(map->windowTitle(), QStringLiteral("地图跟踪"));
    locateButton->click();
    QVERIFY(overlay->isVisible());
    locateButton->click();
    QVERIFY(!overlay->isVisible());

    // The main receiver, its positions and the overlay; a colour picked in the chooser reaches
    // the page; the clearing step empties the track and keeps the marker.
    QVERIFY(QMetaObject::invokeMethod(&window, "sendMainRecIndex", Q_ARG(int, 1)));
    QCOMPARE(map->currentIndex(), 1);
    emit window.colorWidget()->sendCurColor(1, QStringLiteral("#123456"));
    PosResultInfo fix;
    fix.ggaQuality = 4;
    fix.lon = 116.1;
    fix.lat = 39.1;
    fix.satsUsed = 17;
    window.decoder(1)->sendPosResultInfo(1, QVariant::fromValue(fix));
    QVERIFY(waitForCalls(page));
    maptest::Drawn drawn = maptest::drawn(page);
    QCOMPARE(drawn.path(1).size(), 1);
    QCOMPARE(drawn.colour(1), QStringLiteral("#123456"));
    QCOMPARE(overlay->valueLabel(0)->text(), QStringLiteral("116.1000000000"));
    QCOMPARE(overlay->valueLabel(8)->text(), QStringLiteral("17"));

    window.initSubWindows();
    QVERIFY(waitForCalls(page));
    drawn = maptest::drawn(page);
    QVERIFY(drawn.path(1).isEmpty());
    QVERIFY(drawn.markerShown(1));
    QCOMPARE(map->headers()[1].lon, kUnsetDouble);
    // The overlay keeps the last position.
    QCOMPARE(overlay->valueLabel(0)->text(), QStringLiteral("116.1000000000"));
}

int main(int argc, char *argv[])
{
    prepareWebEngine();
    pointMapsAtStandIn();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--capture"));
    if (at > 0 && at + 1 < args.size()) {
        g_capture = QFileInfo(args.at(at + 1)).absoluteFilePath();
        args.removeAt(at + 1);
        args.removeAt(at);
    }
    MapE2ETest test;
    return QTest::qExec(&test, args);
}
#include "tst_map_e2e.moc"
