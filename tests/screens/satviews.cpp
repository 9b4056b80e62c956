// Takes two pictures of the satellite windows for a person to look at: a simulated receiver on
// loopback TCP streams a recorded capture into the program, then
//   <dir>/sat_views.png      the main window with the sky plot and the signal chart (GPS) open,
//   <dir>/sat_track_max.png  the signal chart maximised (four constellations).
// Usage: screens_sat_views <output dir> [capture]   (run on a display, e.g. under xvfb-run)
// Fails when no position record of the receiver arrived.
#include "captureshots.h"
#include "connectfixture.h"
#include "recsim/sentences.h"
#include "recsim/simulator.h"
#include "satdistview.h"
#include "sattrackview.h"
#include "subwindowtable.h"
#include "webenginesetup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

using namespace connecttest;

int main(int argc, char *argv[])
{
    prepareWebEngine();
    QApplication app(argc, argv);
    QString outDir;
    QByteArray capture;
    const QString defaultCapture = QStringLiteral(TESSAROX_SHARED_DATA_DIR "/nmea/gpsd-ublox-zed-f9p-nmea.log");
    if (const int failed = readShotArguments(argc, argv, defaultCapture, &outDir, &capture))
        return failed;
    const QByteArray output = recsim::receiverOutputOf(capture);

    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()) || !writeConfig(dir.path()))
        return 1;

    recsim::Simulator receiver(115200, QStringLiteral("TX980"));
    const quint16 port = receiver.startTcp();
    if (port == 0)
        return 1;
    recsim::StreamOptions options;
    options.linesPerSecond = 80;
    options.loop = true;
    receiver.stream(output, options);

    MessageBoxAnswerer answerer;
    int records = 0;
    int result = 1;
    {
        MainWindow window;
        window.show();
        window.setGeometry(0, 0, 1600, 900);
        QObject::connect(window.decoder(0), &DecoderObject::sendPosResultInfo, &window,
                         [&records](int index, QVariant) { records += index == 0 ? 1 : 0; });
        connectTcpFromDialog(window, {{QStringLiteral("127.0.0.1"), port, QStringLiteral("rover")}});
        auto *sky = qobject_cast<SatDistView *>(window.subWindow(SubWindowTable::SatDistribution));
        auto *chart = qobject_cast<SatTrackView *>(window.subWindow(SubWindowTable::SatTracking));
        if (sky && chart && waitUntil([&] { return slotShowsOpen(window, 0); }, 20000)) {
            // The first connection has laid the main views out and opened them; a click on a shown
            // window would close it.
            if (!sky->isVisible())
                window.onSatDisView();
            if (!chart->isVisible())
                window.onSatTrackView();
            chart->findChild<QPushButton *>(QStringLiteral("GPSButton"))->click();
            // Two records: the second one's picture is the steady state.
            if (waitUntil([&] { return records >= 2; }, 20000)) {
                waitUntil([] { return false; }, 700);
                const bool first = save(&window, outDir + QStringLiteral("/sat_views.png"));
                CustomWindowLook::maxButton(chart)->click();
                const int seen = records;
                waitUntil([&] { return records > seen; }, 5000);
                waitUntil([] { return false; }, 700);
                if (first && save(&window, outDir + QStringLiteral("/sat_track_max.png")))
                    result = 0;
            }
        }
    }
    if (records == 0)
        std::fprintf(stderr, "no position record of the receiver arrived\n");
    return result;
}
