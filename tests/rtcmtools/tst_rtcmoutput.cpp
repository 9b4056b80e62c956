// The RTCM output tool: rows to device slots, write-only ports on ptys, receivers' ports left to the
// monitor, its refusals, and the NTRIP server against the test caster with a protected password.
#include "ntripcaster/ntripcasterfixture.h"
#include "ntripserver.h"
#include "rtcmrig.h"
#include "serialdevice.h"
#include "toolrtcmoutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

// Drives the RTCM output tool through its widgets and checks what leaves it: bytes on ptys or at a
// test caster, and the start and end signals caught by spies. Each test builds its own rig and
// tool, offers a port list, fills rows, then starts with OutPutCreateAndRel, whose argument
// selects the source: 0 serial rows, 1 the NTRIP server, 2 the cloud. Spies are attached before
// the start they observe, as they record only later signals. InputCancleAndDel(-1) stops all
// outputs and must come before a second start is tried.
class RtcmOutputTest : public QObject
{
    Q_OBJECT
private slots:
    void rowsTakeDeviceSlotsInOrder();
    void missingPortMarksItsRowAndOthersGoOn();
    void receiverPortLocksBaudAndIsLeftToTheMonitor();
    void noRowChosen();
    void serverStreamsInOrderWithProtectedPassword();
    void cloudSourceStartsNothing();
};

// Rows 1 and 3 are checked and row 2 is left out, so row numbers and slot numbers differ: row 1
// gets slot 0 and row 3 gets slot 1.
void RtcmOutputTest::rowsTakeDeviceSlotsInOrder()
{
    RtcmRig rig;
    PtyPair first, second;
    QVERIFY(first.open());
    QVERIFY(second.open());
    ToolRtcmOutput tool(rig.records, nullptr);
    tool.onPortAddedOrRemoved({first.slavePath(), second.slavePath()});
    tool.rowCheck(1)->setChecked(true);
    tool.rowPort(1)->setCurrentText(first.slavePath());
    tool.rowCheck(3)->setChecked(true);
    tool.rowPort(3)->setCurrentText(second.slavePath());
    tool.rowBaud(3)->setCurrentText(QStringLiteral("921600"));
    QSignalSpy started(&tool, &ToolRtcmOutput::startRtcmOutput);

    tool.OutPutCreateAndRel(0);
    QCOMPARE(started.count(), 1);
    // The first signal argument acts as a bit mask across these tests: 1 when a receiver's port is
    // chosen, 2 when the tool runs outputs of its own, 3 for both.
    QCOMPARE(started.at(0).at(0).toInt(), 2);
    // The list names receivers' ports only, and neither pty belongs to a record of the rig.
    QVERIFY(started.at(0).at(1).toStringList().isEmpty());
    QCOMPARE(tool.rowMap(), (QVector<int>{1, 3}));
    QVERIFY(!tool.settingsFrame()->isEnabled());
    QCOMPARE(tool.device(0)->getParametersContext().portName, first.slavePath());
    QCOMPARE(tool.device(1)->getParametersContext().portName, second.slavePath());
    QVERIFY(tool.device(0)->onlyWrite());
    // Row 1 never had its baud set, so 115200 is the default; row 3 shows that each row's own
    // choice reaches its port.
    QTRY_COMPARE_WITH_TIMEOUT(first.slaveRate(), 115200, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(second.slaveRate(), 921600, 5000);

    // The explicit length is needed because the data holds zero bytes: without it the array would
    // end after the first byte.
    const QByteArray chunk("\xd3\x00\x02\x40\x00\xaa\xbb\xcc", 8);
    tool.writeOutput(chunk);
    QByteArray a, b;
    // A poll may catch only part of the chunk, so each try appends what it drained and compares
    // the total. The extra parentheses keep the commas from splitting the macro's arguments.
    QTRY_VERIFY_WITH_TIMEOUT((a += drainPty(first), b += drainPty(second), a == chunk && b == chunk), 5000);

    tool.InputCancleAndDel(-1);
    QVERIFY(tool.settingsFrame()->isEnabled());
    // The slot is still dereferenced after the stop, so stopping must leave the device objects in
    // place.
    QVERIFY(!tool.device(0)->isRunning());
    QVERIFY(!tool.device(1)->isRunning());
    tool.writeOutput(chunk); // nothing runs: nothing is written, nothing breaks
    // The pause gives a stray write time to arrive; draining at once could find the pty empty too
    // early.
    QTest::qWait(50);
    QVERIFY(drainPty(first).isEmpty());
}

void RtcmOutputTest::missingPortMarksItsRowAndOthersGoOn()
{
    RtcmRig rig;
    PtyPair pty;
    QVERIFY(pty.open());
    const QString missing = QStringLiteral("/dev/ttyRTCMmissing0");
    ToolRtcmOutput tool(rig.records, nullptr);
    // The missing path is offered like a real port, so row 3 can choose it and the failure comes
    // only on opening.
    tool.onPortAddedOrRemoved({pty.slavePath(), missing});
    tool.rowCheck(1)->setChecked(true);
    tool.rowPort(1)->setCurrentText(pty.slavePath());
    tool.rowCheck(3)->setChecked(true);
    tool.rowPort(3)->setCurrentText(missing);
    QSignalSpy reports(&tool, &ToolRtcmOutput::rtcmInputEnd);

    tool.OutPutCreateAndRel(0);
    QTRY_VERIFY_WITH_TIMEOUT(!reports.isEmpty(), 5000);
    QCOMPARE(reports.at(0).at(0).toString(), QStringLiteral("Please check if the serial port is in use."));
    QCOMPARE(reports.at(0).at(1).toUInt(), 0u);
    // The third value is the slot, not the row: row 3 is the second checked row, hence 1. The tool
    // must map it back through the row order to mark row 3.
    QCOMPARE(reports.at(0).at(2).toInt(), 1);
    QVERIFY(tool.rowMarkedRed(3));
    QVERIFY(!tool.rowMarkedRed(1));
    // A level-0 report that names a slot ends that slot alone; compare noRowChosen, where the slot
    // is -1 and everything stops.
    QVERIFY(tool.device(0)->isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(pty.slaveRate(), 115200, 5000);
    tool.writeOutput("row two goes on");
    QByteArray got;
    QTRY_VERIFY_WITH_TIMEOUT((got += drainPty(pty)) == "row two goes on", 5000);

    // Stopping everything gives every row its normal look again.
    tool.InputCancleAndDel(-1);
    QVERIFY(!tool.rowMarkedRed(3));
}

void RtcmOutputTest::receiverPortLocksBaudAndIsLeftToTheMonitor()
{
    RtcmRig rig;
    QVERIFY(rig.openSerial(0, 460800));
    const QString receiverPort = rig.records[0].portName;
    PtyPair freePort;
    QVERIFY(freePort.open());
    ToolRtcmOutput tool(rig.records, nullptr);
    tool.onPortAddedOrRemoved({freePort.slavePath(), receiverPort});
    tool.rowPort(0)->setCurrentText(receiverPort);
    // The baud comes from the rate at which the receiver's port is already open, and is locked
    // because a second rate on the same port would conflict.
    QCOMPARE(tool.rowBaud(0)->currentText(), QStringLiteral("460800"));
    QVERIFY(!tool.rowBaud(0)->isEnabled());
    // Going to a free port and back checks that the lock follows the selection and isn't left
    // behind.
    tool.rowPort(0)->setCurrentText(freePort.slavePath());
    QVERIFY(tool.rowBaud(0)->isEnabled());
    tool.rowPort(0)->setCurrentText(receiverPort);
    tool.rowCheck(0)->setChecked(true);
    QSignalSpy started(&tool, &ToolRtcmOutput::startRtcmOutput);

    tool.OutPutCreateAndRel(0);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toInt(), 1);
    QCOMPARE(started.at(0).at(1).toStringList(), QStringList{receiverPort});
    QVERIFY(!tool.device(0)); // no second open of the receiver's port
    tool.InputCancleAndDel(-1);

    tool.rowCheck(2)->setChecked(true);
    tool.rowPort(2)->setCurrentText(freePort.slavePath());
    // Clearing the spy makes index 0 refer to the second start.
    started.clear();
    tool.OutPutCreateAndRel(0);
    QCOMPARE(started.count(), 1);
    // Row 0 is still checked, so both kinds are present: 1 + 2 = 3. The receiver's row takes no
    // slot, which leaves slot 0 to row 2.
    QCOMPARE(started.at(0).at(0).toInt(), 3);
    QCOMPARE(started.at(0).at(1).toStringList(), QStringList{receiverPort});
    QCOMPARE(tool.device(0)->getParametersContext().portName, freePort.slavePath());
    tool.InputCancleAndDel(-1);
}

void RtcmOutputTest::noRowChosen()
{
    RtcmRig rig;
    ToolRtcmOutput tool(rig.records, nullptr);
    tool.onPortAddedOrRemoved({QStringLiteral("/dev/ttyA0")});
    QSignalSpy started(&tool, &ToolRtcmOutput::startRtcmOutput);
    QSignalSpy reports(&tool, &ToolRtcmOutput::rtcmInputEnd);
    tool.OutPutCreateAndRel(0);
    QCOMPARE(started.count(), 0);
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).toString(), QStringLiteral("Please check the serial port number."));
    QCOMPARE(reports.at(0).at(1).toUInt(), 0u);
    // No single row is at fault, so the slot is -1.
    QCOMPARE(reports.at(0).at(2).toInt(), -1);
    QVERIFY(tool.settingsFrame()->isEnabled()); // the level-0 report stopped everything
}

void RtcmOutputTest::serverStreamsInOrderWithProtectedPassword()
{
    RtcmRig rig;
    const QString password = QStringLiteral("srv-Secret-77");
    NtripCasterFixture caster(password, QStringLiteral("RTCMOUT"));
    // Listening has to come first, since the port number is written to the settings below.
    QVERIFY(caster.listen());
    {
        // An earlier installation kept the server password in clear.
        QSettings settings(QStringLiteral("ToolRtcmOutput"), QString());
        // The settings object lives in its own block, so its values are written out before the
        // tool is constructed and reads them.
        settings.setValue(QStringLiteral("InputType"), 1);
        settings.setValue(QStringLiteral("Ntrip/Ntrip_Host"), QStringLiteral("127.0.0.1"));
        settings.setValue(QStringLiteral("Ntrip/Ntrip_port"), QString::number(caster.port()));
        settings.setValue(QStringLiteral("Ntrip/Ntrip_User"), password);
        settings.setValue(QStringLiteral("Ntrip/Ntrip_MP"), QStringLiteral("RTCMOUT"));
    }
    ToolRtcmOutput tool(rig.records, nullptr);
    tool.onPortAddedOrRemoved({QStringLiteral("/dev/ttyA0")});
    QCOMPARE(tool.typeCombo()->currentIndex(), 1);
    QCOMPARE(tool.ntripEdit("Ntrip_Client_User_Edit")->text(), password);
    // The password is kept under the user key and shown in the user field, so that field has to
    // mask its text.
    QCOMPARE(tool.ntripEdit("Ntrip_Client_User_Edit")->echoMode(), QLineEdit::Password);
    tool.rowCheck(0)->setChecked(true); // serial rows are ignored for the server
    QSignalSpy started(&tool, &ToolRtcmOutput::startRtcmOutput);
    QSignalSpy reports(&tool, &ToolRtcmOutput::rtcmInputEnd);

    tool.OutPutCreateAndRel(1);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toInt(), 2);
    QVERIFY(!tool.device(0));
    QTRY_COMPARE_WITH_TIMEOUT(caster.acceptedCount(), 1, 10000);
    // Bytes before the server has read the caster's OK are dropped: a marker shows when it streams.
    QTRY_VERIFY_WITH_TIMEOUT((tool.writeOutput("#"), caster.stream().endsWith('#')), 5000);
    // Markers written by the last tries may still be on their way: one more, of its own kind, comes
    // after all of them.
    tool.writeOutput("=");
    // Once '=' is last, no older '#' can follow it, so the size taken next is a stable starting
    // point.
    QTRY_VERIFY2_WITH_TIMEOUT(caster.stream().endsWith('='), "the marker after the last '#' did not reach the caster",
                              5000);
    const int before = caster.stream().size();

    QByteArray sent;
    for (int k = 0; k < 50; ++k) {
        // Lengths run from 20 to 69 bytes and the letter changes each time, so a lost, repeated or
        // swapped chunk alters the joined bytes.
        const QByteArray chunk = QByteArray(20 + k, char('A' + k % 26));
        tool.writeOutput(chunk);
        sent += chunk;
        if (k % 10 == 0)
            QTest::qWait(15);
    }
    QTRY_COMPARE_WITH_TIMEOUT(caster.stream().mid(before), sent, 5000);
    // Reports with a nonzero level are allowed here; only a last report of level 0 would mean that
    // the server had ended.
    QVERIFY(reports.isEmpty() || reports.last().at(1).toUInt() != 0u);

    tool.okButton()->click();
    const QByteArray stored = settingsText(rig.settingsDir());
    // Without this check, an empty result would let the password test below pass without proving
    // anything.
    QVERIFY(!stored.isEmpty());
    QVERIFY(!stored.contains(password.toUtf8()));
    tool.InputCancleAndDel(-1);
    QVERIFY(!tool.server()->isRunning());
}

void RtcmOutputTest::cloudSourceStartsNothing()
{
    RtcmRig rig;
    ToolRtcmOutput tool(rig.records, nullptr);
    tool.onPortAddedOrRemoved({QStringLiteral("/dev/ttyA0")});
    QSignalSpy started(&tool, &ToolRtcmOutput::startRtcmOutput);
    QSignalSpy reports(&tool, &ToolRtcmOutput::rtcmInputEnd);
    // Unlike a serial start with no row chosen, source 2 gives no report at all, and the settings
    // stay open for editing.
    tool.OutPutCreateAndRel(2);
    QCOMPARE(started.count(), 0);
    QCOMPARE(reports.count(), 0);
    QVERIFY(tool.settingsFrame()->isEnabled());
}

// The macro creates the application object before any test runs, which the tool's widgets need.
QTEST_MAIN(RtcmOutputTest)
#include "tst_rtcmoutput.moc"
