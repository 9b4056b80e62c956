// The RTCM input tool: its serial, NTRIP and file sources against real peers (ptys, simulated
// receivers, a real caster), the port rule for receivers' links, and its settings.
#include "../rtcm/rtcmtestframes.h"
#include "../support/sharedcaptures.h"
#include "casters/str2strcaster.h"
#include "filebytes.h"
#include "ntripclient.h"
#include "rtcmdecode.h"
#include "rtcmmonitorview.h"
#include "rtcmrig.h"
#include "serialdevice.h"
#include "toolrtcminput.h"
#include "toolrtcmoutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

// The whole sentence, CR LF included, is what the NTRIP test counts on the caster's side, so a
// copy that arrives cut or altered is not counted.
const char kGga[] = "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76\r\n";

} // namespace

// Each test function makes its RtcmRig before any tool or QSettings object, because the rig's
// constructor points the settings and the password key at a temporary folder. The tools are
// declared after the rig and so are destroyed before it, while the records they were given a
// pointer to still exist.
class RtcmInputTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void freePortGivesTheFileUnchanged();
    void receiverPortIsReadThroughItsRouter();
    void ntripCorrectionsAndMainReceiverGga();
    void endOfReplayStopsEverySource();
    void portRestoredByNameAfterReorder();
    void oldPortNumberReadAsIndexOnce();
    void invalidInputTypeIgnored();
    void passwordNeverInTheSettingsFile();

private:
    // Loaded once by initTestCase and installed just for the replay test; the other tests compare
    // texts without it.
    QTranslator m_english;
};

void RtcmInputTest::initTestCase()
{
    // Qt Test runs none of the test functions when initTestCase fails, so a missing translation
    // resource shows up here and not as a wrong text later.
    QVERIFY(m_english.load(QStringLiteral(":/translations/rtcmtools_en.qm")));
}

// Drives the tool's own serial port from the far end of a pty: what is written to the master side
// must come out of bytesRead byte for byte.
void RtcmInputTest::freePortGivesTheFileUnchanged()
{
    RtcmRig rig;
    PtyPair pty;
    QVERIFY(pty.open());
    ToolRtcmInput tool(rig.records, nullptr);
    tool.onPortAddedOrRemoved({pty.slavePath()});
    tool.typeCombo()->setCurrentIndex(ToolRtcmInput::SerialInput);
    tool.portCombo()->setCurrentText(pty.slavePath());
    tool.baudCombo()->setCurrentText(QStringLiteral("460800"));
    QByteArray received;
    connect(&tool, &ToolRtcmInput::bytesRead, this, [&received](const QByteArray &b) { received += b; });
    QSignalSpy started(&tool, &ToolRtcmInput::startRtcmInput);

    QCOMPARE(tool.InputCreateAndRel(), 0);
    QCOMPARE(started.count(), 1);
    // The first argument tells who reads the port: 1 when the tool opens it itself, 2 when a
    // receiver's router is read. With 2, the second argument is the receiver's slot.
    QCOMPARE(started.at(0).at(0).toInt(), 1);
    QCOMPARE(started.at(0).at(1).toInt(), 0);
    QVERIFY(!tool.pagesFrame()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(pty.slaveRate(), 460800, 5000); // the tool's port is open at its rate

    const QByteArray capture = fileBytes(sharedCapture(QStringLiteral("rtcm3/rtklib-GMSD7_20121014.rtcm3")));
    // An empty capture would let the write, the wait and the comparison below all pass with
    // nothing sent; the fixed size rules that out.
    QCOMPARE(capture.size(), 262144);
    // writePty sends at most 1024 bytes a time, so this takes at least 256 writes. When the line
    // is full it waits in QTest::qWait, which runs events, so the tool can go on delivering
    // meanwhile.
    QVERIFY(writePty(pty, capture));
    // Waiting for "at least" lets surplus bytes end the wait too; the exact comparison that
    // follows then fails on them.
    QTRY_VERIFY_WITH_TIMEOUT(received.size() >= capture.size(), 20000);
    QVERIFY(received == capture);

    tool.InputCancleAndDel();
    QVERIFY(tool.pagesFrame()->isEnabled());
    // The pages are free again as soon as the cancel returns, but the device's thread may end a
    // little later, hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!tool.serialDevice()->isRunning(), 5000);
}

void RtcmInputTest::receiverPortIsReadThroughItsRouter()
{
    RtcmRig rig;
    // Slot 1 rather than 0, so that the slot number in the start signal cannot be mistaken for the
    // 0 that goes with a free port.
    QVERIFY(rig.openSerial(1));
    const QString receiverPort = rig.records[1].portName;
    // Slot 2 moved to TCP: its record keeps the old serial name, which must never match.
    rig.records[2].portName = QStringLiteral("/dev/ttyRTCMgone");
    // The record is marked open and its name will equal the chosen port, so the link type alone
    // has to keep it from matching.
    rig.records[2].connectType = TcpLink;
    rig.records[2].isOpen = true;

    ToolRtcmInput tool(rig.records, nullptr);
    tool.onPortAddedOrRemoved({QStringLiteral("/dev/ttyRTCMgone"), receiverPort});
    tool.typeCombo()->setCurrentIndex(ToolRtcmInput::SerialInput);
    tool.portCombo()->setCurrentText(receiverPort);
    QSignalSpy started(&tool, &ToolRtcmInput::startRtcmInput);
    QSignalSpy ended(&tool, &ToolRtcmInput::rtcmInputEnd);

    QCOMPARE(tool.InputCreateAndRel(), 0);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toInt(), 2);
    QCOMPARE(started.at(0).at(1).toInt(), 1);
    QVERIFY(!tool.serialDevice()); // the receiver's port is not opened a second time
    tool.InputCancleAndDel();

    // The TCP slot's old name is a port of its own: the tool opens it itself (and it is not there).
    tool.portCombo()->setCurrentText(QStringLiteral("/dev/ttyRTCMgone"));
    started.clear();
    QCOMPARE(tool.InputCreateAndRel(), 0);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toInt(), 1);
    QVERIFY(tool.serialDevice());
    // The start returns 0 and emits its signal before the outcome of opening the port is known;
    // the failure arrives later through rtcmInputEnd, with level 0, and frees the pages.
    QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 5000);
    QCOMPARE(ended.last().at(0).toString(), QStringLiteral("Please check if the serial port is in use."));
    QCOMPARE(ended.last().at(1).toUInt(), 0u);
    QVERIFY(tool.pagesFrame()->isEnabled());
}

// Runs both directions of an NTRIP session through the monitor: corrections from the caster to the
// statistics, and the main receiver's position sentences back to the caster.
void RtcmInputTest::ntripCorrectionsAndMainReceiverGga()
{
    if (!Str2StrCaster::available())
        QSKIP("str2str is not installed");
    Str2StrCaster caster(QStringLiteral("user"), QStringLiteral("pw"), QStringLiteral("MP"));
    QVERIFY(caster.start());

    RtcmRig rig;
    recsim::Simulator *main = rig.openSerial(0);
    QVERIFY(main);
    rig.startDecoder(0);
    rig.mainIndex = 0;
    recsim::StreamOptions lines;
    // The receiver streams five sentences a second while the tool is set to one, so the count
    // further down shows the tool's rate and not the stream's.
    lines.linesPerSecond = 5;
    lines.loop = true;
    main->stream(QByteArray(kGga), lines);

    RTCMmonitorView monitor(nullptr);
    monitor.setRecInfo(rig.records, rig.decoders, &rig.mainIndex);
    monitor.ShowInputConfig(true);
    ToolRtcmInput *tool = monitor.inputTool();
    tool->typeCombo()->setCurrentIndex(ToolRtcmInput::NtripInput);
    tool->field("Ntrip_Client_Host_Edit")->setText(QStringLiteral("127.0.0.1"));
    tool->field("Ntrip_Client_port_Edit")->setText(QString::number(caster.casterPort()));
    tool->field("Ntrip_Client_User_Edit")->setText(QStringLiteral("user"));
    tool->field("Ntrip_Client_Pass_Edit")->setText(QStringLiteral("pw"));
    tool->field("Ntrip_Client_MP_Edit")->setText(QStringLiteral("MP"));
    tool->findChild<QCheckBox *>(QStringLiteral("checkBox_gga"))->setChecked(true);
    tool->field("lineEdit_hz")->setText(QStringLiteral("1"));
    tool->findChild<QRadioButton *>(QStringLiteral("radio_GGA"))->setChecked(true);
    QByteArray corrections;
    connect(tool, &ToolRtcmInput::bytesRead, this, [&corrections](const QByteArray &b) { corrections += b; });

    // The same call starts and stops: the first one here starts the monitor, the one at the end of
    // the test stops it.
    monitor.ControlRTCMState();
    QVERIFY(monitor.isRunning());
    QVERIFY(tool->ntripClient()->isRunning());

    // Corrections: sent into the caster until the client is logged in and they come through.
    const QByteArray frame = RtcmTest::msmFrame(1074, 123456000u << 0, false, 6);
    // The comma expression is evaluated at each poll, so the frame is sent again every time. A
    // single send could come before the client has logged in and be lost.
    QTRY_VERIFY_WITH_TIMEOUT((caster.send(frame), corrections.contains(frame)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(monitor.statistics().record(1074) != nullptr, 5000);

    // The main receiver's GGA reaches the caster's source side once a second.
    caster.takeRelayed();
    // Sentences relayed while the corrections were awaited are thrown away, before and after this
    // short pause, so that they do not add to the count.
    QTest::qWait(200);
    caster.takeRelayed();
    QByteArray relayed;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3600) {
        relayed += caster.takeRelayed();
        QTest::qWait(50);
    }
    const int count = relayed.count(QByteArray(kGga));
    // At one a second, 3.6 s bring three or four sentences, and five leaves some slack. Passing on
    // all of the receiver's lines would give about 18.
    QVERIFY2(count >= 3 && count <= 5, qPrintable(QString::number(count)));
    // A cut sentence still counts as a start: four whole ones and one truncated would give 5
    // against 4.
    QCOMPARE(relayed.count("$GPGGA"), count); // nothing else but whole sentences of the receiver

    monitor.ControlRTCMState();
    QVERIFY(!monitor.isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!tool->ntripClient()->isRunning(), 5000);
    main->stopStream();
}

void RtcmInputTest::endOfReplayStopsEverySource()
{
    QCoreApplication::installTranslator(&m_english);
    RtcmRig rig;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.rtcm3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Two short frames of different message types keep the replay brief.
    file.write(RtcmTest::msmFrame(1074, 1000u, true, 5) + RtcmTest::msmFrame(1084, 1000u, false, 4));
    // Closing flushes the buffered frames to disk before the tool opens the file.
    file.close();

    ToolRtcmInput tool(rig.records, nullptr);
    tool.onPortAddedOrRemoved({});
    // Stands in for the file dialog, which would otherwise wait for a user when the button is
    // clicked.
    tool.setFilePrompt([path](QWidget *, const QString &, const QString &, const QString &) { return path; });
    tool.typeCombo()->setCurrentIndex(ToolRtcmInput::FileInput);
    tool.findChild<QPushButton *>(QStringLiteral("push_file"))->click();
    QCOMPARE(tool.field("lineEdit_filein")->text(), path);
    QByteArray replayed;
    connect(&tool, &ToolRtcmInput::bytesRead, this, [&replayed](const QByteArray &b) { replayed += b; });
    QSignalSpy ended(&tool, &ToolRtcmInput::rtcmInputEnd);

    // The result names the kind of source: 3 for a file, 0 for a serial port.
    QCOMPARE(tool.InputCreateAndRel(), 3);
    QVERIFY(!tool.pagesFrame()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 10000);
    QCOMPARE(ended.last().at(0).toString(), QStringLiteral("End of the replay."));
    QCOMPARE(ended.last().at(1).toUInt(), 0u);
    QVERIFY(tool.pagesFrame()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!tool.replay()->isRunning(), 5000);
    QCOMPARE(replayed, fileBytes(path));
    QCoreApplication::removeTranslator(&m_english);
}

void RtcmInputTest::portRestoredByNameAfterReorder()
{
    RtcmRig rig;
    const QStringList ports{QStringLiteral("/dev/ttyA0"), QStringLiteral("/dev/ttyB0"), QStringLiteral("/dev/ttyC0")};
    {
        ToolRtcmInput tool(rig.records, nullptr);
        tool.onPortAddedOrRemoved(ports);
        tool.portCombo()->setCurrentText(QStringLiteral("/dev/ttyB0"));
        tool.baudCombo()->setCurrentIndex(2);
        // OK saves the settings, and the end of the block destroys this tool, so the next one can
        // get its values from the store alone.
        tool.okButton()->click();
    }
    ToolRtcmInput later(rig.records, nullptr);
    later.onPortAddedOrRemoved({QStringLiteral("/dev/ttyC0"), QStringLiteral("/dev/ttyA0"), QStringLiteral("/dev/ttyB0")});
    // /dev/ttyB0 was at index 1 when saved and is at index 2 now; restoring by index would have
    // chosen /dev/ttyA0.
    QCOMPARE(later.portCombo()->currentText(), QStringLiteral("/dev/ttyB0"));
    QCOMPARE(later.baudCombo()->currentText(), QStringLiteral("921600"));

    // A saved port that is gone chooses none: a start then refuses instead of opening another port.
    ToolRtcmInput gone(rig.records, nullptr);
    gone.onPortAddedOrRemoved({QStringLiteral("/dev/ttyC0")});
    QCOMPARE(gone.portCombo()->currentIndex(), -1);
    QSignalSpy ended(&gone, &ToolRtcmInput::rtcmInputEnd);
    // A refused start also returns 0. The refusal shows in rtcmInputEnd, which is emitted before
    // the call returns, so no wait is needed.
    QCOMPARE(gone.InputCreateAndRel(), 0);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toString(), QStringLiteral("The serial port number cannot be null."));
    QVERIFY(gone.pagesFrame()->isEnabled());
}

void RtcmInputTest::oldPortNumberReadAsIndexOnce()
{
    RtcmRig rig;
    {
        QSettings settings(QStringLiteral("ToolRtcmInput"), QString());
        // An integer in place of a name. It counts from zero, so 2 means the third port of the
        // list, /dev/ttyC0.
        settings.setValue(QStringLiteral("COM"), 2);
    }
    ToolRtcmInput tool(rig.records, nullptr);
    tool.onPortAddedOrRemoved({QStringLiteral("/dev/ttyA0"), QStringLiteral("/dev/ttyB0"), QStringLiteral("/dev/ttyC0")});
    QCOMPARE(tool.portCombo()->currentText(), QStringLiteral("/dev/ttyC0"));
    tool.saveCurrentSetting();
    QSettings settings(QStringLiteral("ToolRtcmInput"), QString());
    // After the save the key holds the name, so a later change in the order of the ports no longer
    // matters; a number left in place would read "2" here.
    QCOMPARE(settings.value(QStringLiteral("COM")).toString(), QStringLiteral("/dev/ttyC0"));
}

void RtcmInputTest::invalidInputTypeIgnored()
{
    RtcmRig rig;
    {
        QSettings settings(QStringLiteral("ToolRtcmInput"), QString());
        // A combo box given an index past its end shows no choice at all (-1), so the tool has to
        // drop such a value and stay on the first type.
        settings.setValue(QStringLiteral("InputType"), 7);
    }
    ToolRtcmInput tool(rig.records, nullptr);
    tool.onPortAddedOrRemoved({QStringLiteral("/dev/ttyA0")});
    QCOMPARE(tool.typeCombo()->currentIndex(), 0);
}

void RtcmInputTest::passwordNeverInTheSettingsFile()
{
    RtcmRig rig;
    const QString secret = QStringLiteral("Zq9-caster-pass");
    {
        ToolRtcmInput tool(rig.records, nullptr);
        tool.onPortAddedOrRemoved({});
        tool.field("Ntrip_Client_Pass_Edit")->setText(secret);
        QCOMPARE(tool.field("Ntrip_Client_Pass_Edit")->echoMode(), QLineEdit::Password);
        QCOMPARE(tool.field("lineEdit_sdk_psw")->echoMode(), QLineEdit::Password);
        tool.okButton()->click();
    }
    // The search covers every file below the rig's folder. It would also pass if nothing had been
    // saved, so the second tool below has to get the password back.
    QVERIFY(!settingsText(rig.settingsDir()).contains(secret.toUtf8()));
    ToolRtcmInput later(rig.records, nullptr);
    later.onPortAddedOrRemoved({});
    QCOMPARE(later.field("Ntrip_Client_Pass_Edit")->text(), secret);

    // A clear value of an earlier version is read, and the next save protects it.
    {
        QSettings settings(QStringLiteral("ToolRtcmInput"), QString());
        // Overwrites the protected value under the same key with plain text.
        settings.setValue(QStringLiteral("Ntrip/Ntrip_Pass"), QStringLiteral("legacy-clear"));
    }
    ToolRtcmInput legacy(rig.records, nullptr);
    legacy.onPortAddedOrRemoved({});
    QCOMPARE(legacy.field("Ntrip_Client_Pass_Edit")->text(), QStringLiteral("legacy-clear"));
    legacy.okButton()->click();
    QVERIFY(!settingsText(rig.settingsDir()).contains("legacy-clear"));
}

// The tools are widgets, so the generated main makes a QApplication. It then runs the private
// slots in the order of their declaration, initTestCase first.
QTEST_MAIN(RtcmInputTest)
#include "tst_rtcminput.moc"
