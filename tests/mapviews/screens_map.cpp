// Takes a picture of the main window with the map and the position overlay over it, as the display
// shows it, for a person to look at: the layout reset opens the main views, a short curved track of
// the main receiver is drawn by the map API stand-in (the Google page in English, the
// installation's Baidu page in Chinese), and the map is centred on it.
// Usage: screens_map <output png> <EN|CN>   (run on a display, e.g. under xvfb-run)
// Fails when the track does not show on the display.
#include "connectfixture.h"
#include "decoderobject.h"
#include "locateview.h"
#include "maptestkit.h"
#include "maptrackview.h"
#include "subwindowtable.h"
#include "webenginetestmain.h"

#include <QApplication>
#include <QSettings>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <cmath>
#include <cstdio>

using namespace connecttest;

namespace {

// Some pixel inside `area` is of the first track's red, or of that red under the overlay's
// half-transparent blue.
bool showsTrackRed(const QImage &picture, const QRect &area)
{
    const QRect r = area & picture.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qRed(p) > 120 && qRed(p) > qGreen(p) + 60 && qRed(p) > qBlue(p) + 20)
                return true;
        }
    }
    return false;
}

// One epoch of a receiver driving a gentle curve, about half a metre a step.
PosResultInfo fixAt(int step)
{
    PosResultInfo fix;
    fix.ggaQuality = 4;
    fix.satsUsed = 24;
    fix.lat = 41.5750 + 4.0e-6 * step;
    fix.lon = -93.7506 + 3.0e-4 * std::sin(step / 30.0);
    fix.height = 249.3870;
    fix.horSpeed = 0.52;
    fix.latSigma = 0.0120;
    fix.lonSigma = 0.0140;
    fix.heightSigma = 0.0210;
    fix.hour = 13;
    fix.minute = 39;
    fix.second = step % 60;
    fix.millisecond = 0;
    return fix;
}

} // namespace

int main(int argc, char *argv[])
{
    prepareWebEngine();
    pointMapsAtStandIn();
    QApplication app(argc, argv);
    if (argc < 3 || (qstrcmp(argv[2], "EN") != 0 && qstrcmp(argv[2], "CN") != 0)) {
        std::fprintf(stderr, "usage: %s <output png> <EN|CN>\n", argv[0]);
        return 2;
    }
    const QString out = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const bool chinese = qstrcmp(argv[2], "CN") == 0;
    QTemporaryDir dir;
    QTemporaryDir settings;
    if (!dir.isValid() || !settings.isValid() || !QDir::setCurrent(dir.path()) || !QDir().mkpath(QFileInfo(out).path()))
        return 1;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QFile config(dir.filePath(QStringLiteral("config.ini")));
    QByteArray ini = configIni();
    if (chinese)
        ini.replace("Language=EN", "Language=CH");
    if (!config.open(QIODevice::WriteOnly) || config.write(ini) != ini.size() || !maptest::installMapPages(dir.path()))
        return 1;
    config.close();

    MessageBoxAnswerer answerer;
    int result = 1;
    {
        MainWindow window;
        window.show();
        auto *map = qobject_cast<MapTrackView *>(window.subWindow(SubWindowTable::MapTrack));
        QWidget *area = window.findChild<QWidget *>(QStringLiteral("MdiArea"));
        // The whole screen (a virtual display has no window manager to maximise it).
        window.setGeometry(window.windowHandle()->screen()->availableGeometry());
        if (!map || !area || !QTest::qWaitForWindowExposed(&window) || !waitUntil([&] { return area->height() > 300; }, 5000)) {
            std::fprintf(stderr, "the main window did not fill the screen\n");
            return 1;
        }
        window.findChild<QPushButton *>(QStringLiteral("ResetLayoutBtn"))->click();
        QWebEnginePage *page = reinterpret_cast<QWebEnginePage *>(map->page());
        if (!maptest::waitForScript(page, QStringLiteral("!!window.mapTrack && mapTrack.network && !!mapTrack.lines"), 20000)) {
            std::fprintf(stderr, "the map page did not start\n");
            return 1;
        }
        QMetaObject::invokeMethod(&window, "sendMainRecIndex", Q_ARG(int, 0));
        for (int step = 0; step < 80; ++step)
            emit window.decoder(0)->sendPosResultInfo(0, QVariant::fromValue(fixAt(step)));
        maptest::waitForCalls(page);
        maptest::evaluate(page, QStringLiteral("document.getElementById('centreButton') && document.getElementById('centreButton').click();"
                                               " if (window.mapshim) mapshim.setZoom(19);"));
        const QRect mapArea(map->mapTo(&window, QPoint(0, 0)), map->size());
        QImage picture;
        if (waitUntil(
                [&] {
                    picture = window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
                    return showsTrackRed(picture, mapArea);
                },
                10000)
            && picture.save(out)) {
            std::printf("screenshot: %s\n", qPrintable(out));
            result = 0;
        } else {
            picture.save(out);
            std::fprintf(stderr, "the track did not show on the display: %s\n", qPrintable(out));
        }
    }
    return result;
}
