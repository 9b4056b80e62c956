// Takes pictures of the attitude, trajectory and interference windows for a person to look at: a
// simulated receiver on loopback TCP streams a recorded capture with INS and interference logs
// mixed in (one each per second of the capture), then
//   <dir>/trajectory.png     the trajectory window,
//   <dir>/attitude.png       the attitude window,
//   <dir>/attitude_max.png   the attitude window maximised, with its values panel,
//   <dir>/freqjam.png        the interference window,
//   <dir>/freqjam_waiting.png the interference window before the first status line.
// Usage: screens_position_views <output dir> [capture]   (run on a display, e.g. under xvfb-run;
// language and size as captureshots.h reads them)
// Fails when no position record of the receiver arrived.
#include "attitudeview.h"
#include "captureshots.h"
#include "connectfixture.h"
#include "freqjamview.h"
#include "linechart.h"
#include "rectrajview.h"
#include "recsim/positionlogs.h"
#include "recsim/sentences.h"
#include "recsim/simulator.h"
#include "subwindowtable.h"
#include "webenginesetup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace connecttest;

int main(int argc, char *argv[])
{
    prepareWebEngine();
    QApplication app(argc, argv);
    QString outDir;
    QByteArray capture;
    const QString defaultCapture = QStringLiteral(TESSAROX_SHARED_DATA_DIR "/nmea/gpsd-nmea-rtk.log");
    if (const int failed = readShotArguments(argc, argv, defaultCapture, &outDir, &capture))
        return failed;
    const QByteArray output = recsim::withPositionLogs(recsim::receiverOutputOf(capture));

    const ShotLook look = shotLook();
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()) || !writeConfig(dir.path(), look.language))
        return 1;

    recsim::Simulator receiver(115200, QStringLiteral("TX980"));
    const quint16 port = receiver.startTcp();
    if (port == 0)
        return 1;
    recsim::StreamOptions options;
    options.linesPerSecond = 44; // twice the capture's own pace
    options.loop = true;
    receiver.stream(output, options);

    MessageBoxAnswerer answerer;
    int records = 0;
    int result = 1;
    {
        MainWindow window;
        window.show();
        window.setGeometry(QRect(QPoint(0, 0), look.size));
        QObject::connect(window.decoder(0), &DecoderObject::sendPosResultInfo, &window,
                         [&records](int index, QVariant) { records += index == 0 ? 1 : 0; });
        window.onRecTrajView();
        window.onAttitudeView();
        window.showFreqjam();
        auto *trajectory = qobject_cast<RecTrajView *>(window.subWindow(SubWindowTable::Trajectory));
        auto *attitude = qobject_cast<AttitudeView *>(window.subWindow(SubWindowTable::Attitude));
        FreqjamView *freqjam = window.freqjamView();
        if (freqjam) {
            freqjam->raise();
            pause(300);
            save(freqjam, outDir + QStringLiteral("/freqjam_waiting.png"));
        }
        connectTcpFromDialog(window, {{QStringLiteral("127.0.0.1"), port, QStringLiteral("rover")}});
        if (trajectory && attitude && freqjam && waitUntil([&] { return slotShowsOpen(window, 0); }, 20000)) {
            // A larger plot at 2.5 m a step spreads the track of the capture's few metres.
            trajectory->setGeometry(trajectory->x(), trajectory->y(), 900, 640);
            trajectory->onZoomInBtn();
            // Most of one pass of the capture: a track of several points, interference lines.
            if (waitUntil([&] { return records >= 9 && freqjam->chart(0)->values().size() >= 20; }, 30000)) {
                bool saved = true;
                freqjam->raise();
                pause(700);
                saved = save(freqjam, outDir + QStringLiteral("/freqjam.png")) && saved;
                trajectory->raise();
                pause(700);
                saved = save(trajectory, outDir + QStringLiteral("/trajectory.png")) && saved;
                attitude->raise();
                pause(700);
                saved = save(attitude, outDir + QStringLiteral("/attitude.png")) && saved;
                CustomWindowLook::maxButton(attitude)->click();
                const int seen = records;
                waitUntil([&] { return records > seen; }, 5000);
                pause(700);
                saved = save(attitude, outDir + QStringLiteral("/attitude_max.png")) && saved;
                result = saved ? 0 : 1;
            }
        }
    }
    if (records == 0)
        std::fprintf(stderr, "no position record of the receiver arrived\n");
    return result;
}
