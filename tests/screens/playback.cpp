// Takes pictures of the replay window and the KMZ export window for a person to look at: a recorded
// capture is replayed in the main window beside the output window and the satellite views, then
//   <dir>/playback.png      the main window during the replay,
//   <dir>/playback_min.png  the replay window minimised (docked at the lower right),
//   <dir>/kmz.png           the KMZ export window after one file was exported, with the file listed
//                           during that export kept and two more listed.
// Usage: screens_playback <output dir> [capture]   (run on a display, e.g. under xvfb-run; language
// and size as captureshots.h reads them)
// Fails when the replay did not reach the playback decoder.
#include "captureshots.h"
#include "connectfixture.h"
#include "kmzfilegeneration.h"
#include "menuwidget.h"
#include "playbackview.h"
#include "queuedspy.h"
#include "recsim/sentences.h"

#include "webenginesetup.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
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
    const ShotLook look = shotLook();
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()) || !writeConfig(dir.path(), look.language))
        return 1;
    // The export starts the track-analysis tool from "Dat" under the working directory.
    if (!QDir(dir.path()).mkdir(QStringLiteral("Dat"))
        || !QFile::link(QStringLiteral(TESSAROX_BINARY_DIR "/bin/Dat/Varnisk"), dir.filePath(QStringLiteral("Dat/Varnisk"))))
        return 1;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    const QString record = dir.filePath(QStringLiteral("rover_20200318.log"));
    {
        QFile out(record);
        if (!out.open(QIODevice::WriteOnly) || out.write(recsim::receiverOutputOf(capture)) <= 0)
            return 1;
    }

    MessageBoxAnswerer answerer;
    int result = 1;
    {
        MainWindow window;
        window.show();
        window.setGeometry(QRect(QPoint(0, 0), look.size));
        window.onOutputView();
        window.onSatDisView();
        window.menuWidget()->ReplayButton->click();
        PlaybackView *view = window.playbackView();
        if (!view)
            return 1;
        QueuedSpy results(window.playbackDecoder(), &DecoderObject::sendPosResultInfo);
        view->setFileChooser([&record](QWidget *, const QString &) { return record; });
        view->findChild<QPushButton *>(QStringLiteral("LoadFileBtn"))->click();
        waitUntil([&] { return !view->loadTimerActive(); }, 30000);
        view->findChild<QPushButton *>(QStringLiteral("PlayOrPauseBtn"))->click();
        // A third of the file, paced by the event loop; the replay goes on at normal speed.
        for (qint64 k = 0; k < view->epochCount() / 3; ++k) {
            view->onReplayTimerOut();
            pause(25);
        }
        waitUntil([&] { return results.count() >= 2; }, 10000);
        pause(700);
        bool saved = !results.isEmpty() && save(&window, outDir + QStringLiteral("/playback.png"));

        view->onMinButton();
        pause(900);
        saved = save(&window, outDir + QStringLiteral("/playback_min.png")) && saved;
        view->onMaxButton();

        window.showKMZTool();
        KmzFileGeneration *kmz = window.kmzTool();
        if (!kmz)
            return 1;
        auto *colour = kmz->findChild<QComboBox *>(QStringLiteral("com_color"));
        auto *dataType = kmz->findChild<QComboBox *>(QStringLiteral("com_DataType"));
        colour->setCurrentText(QStringLiteral("Red"));
        dataType->setCurrentText(QStringLiteral("OnlyGGA"));
        kmz->addFiles({record});
        QSignalSpy exported(&kmz->controller(), &KmzWorkerController::handleResults);
        kmz->findChild<QPushButton *>(QStringLiteral("pushButton_start"))->click();
        kmz->addFiles({dir.filePath(QStringLiteral("base_20200318.log"))}); // listed while the export runs
        waitUntil([&] { return exported.count() == 1 && kmz->runState() == KmzFileGeneration::Idle; }, 20000);
        colour->setCurrentText(QStringLiteral("Blue"));
        kmz->addFiles({record, dir.filePath(QStringLiteral("rover_20200319.log"))});
        dataType->setCurrentText(QStringLiteral("BESTPOS"));
        kmz->raise();
        pause(700);
        saved = save(&window, outDir + QStringLiteral("/kmz.png")) && saved;
        result = saved && exported.count() == 1 ? 0 : 1;
        if (results.isEmpty())
            std::fprintf(stderr, "the replay did not reach the playback decoder\n");
    }
    return result;
}
