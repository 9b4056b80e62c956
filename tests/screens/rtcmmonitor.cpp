// Takes pictures of the RTCM monitor while a simulated receiver's corrections stream through it
// (statistics and hex view), and of its input and output tools, for a person to look at.
// Usage: screens_rtcmmonitor <output folder> <CN|EN>   (run on a display, e.g. under xvfb-run)

#include "ptypair.h"
#include "recinfo.h"
#include "recsim/simulator.h"
#include "routedlink.h"
#include "rtcmmonitorview.h"
#include "secretstore.h"
#include "toolrtcminput.h"
#include "toolrtcmoutput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// The receiver's pty feeds a RoutedLink, whose router and device are handed to the monitor through
// slot 0 of the records. Capture bytes sent by the simulator therefore take the link's route into
// the window before it is grabbed. Exit codes: 2 for missing arguments, 1 when the link, the
// capture or a picture fails, 0 otherwise.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output folder> <CN|EN>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString language = QString::fromLocal8Bit(argv[2]);
    // Keeps the two languages apart in one folder: EN gives rtcm_monitor_en.png, any other value
    // gives rtcm_monitor.png.
    const QString suffix = language == QLatin1String("EN") ? QStringLiteral("_en") : QString();
    QTemporaryDir settingsDir;
    // Must come before any QSettings object is created, since setPath does not affect existing
    // ones. The temporary folder goes away when main returns.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    SecretStore::setKeyFilePath(settingsDir.filePath(QStringLiteral("secret.key")));

    recsim::Simulator receiver(115200, QStringLiteral("TX980"));
    const QString port = receiver.startPty();
    RoutedLink link(RoutedLink::Kind::Serial, 0);
    tag_RECInfoA_t params;
    params.portName = port;
    link.open(params);
    if (!link.waitForRouting(5000)) {
        std::fprintf(stderr, "the simulated receiver did not start\n");
        return 1;
    }
    // These arrays and mainIndex are passed by pointer, so they are declared before the monitor
    // and are destroyed after it. Only slot 0 is filled in.
    RecInfo records[4];
    records[0].portName = port;
    records[0].device = link.device();
    records[0].station = link.router();
    records[0].connectType = SerialLink;
    records[0].isOpen = true;
    DecoderObject *decoders[4] = {nullptr, nullptr, nullptr, nullptr};
    int mainIndex = 0;
    PtyPair spare;
    spare.open();

    RTCMmonitorView monitor(nullptr);
    monitor.setLanguage(language);
    monitor.setRecInfo(records, decoders, &mainIndex);
    // The port names are announced before the combo boxes are set: on a box that is not editable,
    // setCurrentText selects only text already listed.
    monitor.onPortAddedOrRemoved({port, spare.slavePath()});
    monitor.ShowInputConfig(true);
    monitor.ShowOutputConfig(true);
    monitor.inputTool()->portCombo()->setCurrentText(port);
    monitor.outputTool()->rowCheck(0)->setChecked(true);
    monitor.outputTool()->rowPort(0)->setCurrentText(spare.slavePath());
    monitor.hexBox()->setChecked(true);
    monitor.resize(899, 700);
    monitor.show();
    monitor.ControlRTCMState();

    QFile capture(QStringLiteral(TESSAROX_SHARED_DATA_DIR "/rtcm3/rtklib-GMSD7_20121014.rtcm3"));
    if (!capture.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray data = capture.read(40000);
    // At most 40000 bytes go out as ten pieces, about three seconds in all; qWait keeps the event
    // loop running so the window can take each piece in. A shorter last piece is fine, as mid()
    // stops at the end.
    for (int pos = 0; pos < data.size(); pos += 4000) {
        receiver.send(data.mid(pos, 4000));
        QTest::qWait(300);
    }
    QTest::qWait(2300); // two refreshes of the table and the text
    // A failed save is remembered rather than returned, so the remaining pictures are still
    // attempted.
    int result = 0;
    if (!monitor.grab().save(out.filePath(QStringLiteral("rtcm_monitor%1.png").arg(suffix))))
        result = 1;

    for (QWidget *tool : {static_cast<QWidget *>(monitor.inputTool()), static_cast<QWidget *>(monitor.outputTool())}) {
        // Without a parent each tool becomes a window of its own; setParent also hides the widget,
        // hence the show() below.
        tool->setParent(nullptr);
        tool->resize(tool == monitor.inputTool() ? QSize(760, 640) : QSize(807, 620));
        tool->show();
    }
    monitor.inputTool()->typeCombo()->setCurrentIndex(ToolRtcmInput::NtripInput);
    QTest::qWait(300);
    if (!monitor.inputTool()->grab().save(out.filePath(QStringLiteral("rtcm_input%1.png").arg(suffix))))
        result = 1;
    if (!monitor.outputTool()->grab().save(out.filePath(QStringLiteral("rtcm_output%1.png").arg(suffix))))
        result = 1;
    monitor.ControlRTCMState();
    // The tools were taken out of the window for their pictures: they go with it again.
    monitor.inputTool()->setParent(&monitor);
    monitor.outputTool()->setParent(&monitor);
    SecretStore::setKeyFilePath(QString());
    std::printf("screenshots in %s\n", qPrintable(out.path()));
    return result;
}
