// End to end, per CONFIG panel of the satellite masks, the working mode, inertial navigation and
// the RTK engine: a simulated receiver on a pseudo-terminal behind a real serial link and router
// answers; the query bytes and the bytes of a choice are exact, what it reports shows in the
// panel, what is sent is stored and read back; refusals, values out of range and silence.

#include "cfgreply.h"
#include "cfgtestkit.h"
#include "configbench.h"
#include "panels/config/cfgsyswidgeth.h"

using configbench::kQueryOk;
using configbench::kSetOk;
using configbench::kWaitMs;
using configbench::OpenBench;

namespace {

constexpr int kRtkRow = 5;
constexpr int kInsRow = 10;
constexpr int kMaskRow = 12;
constexpr int kModeRow = 15;

const QString kSetFailed = QStringLiteral("配置失败");

// The mask block a fresh receiver (R3, E6C and IRNSS masked) reads as, with GPS L5 masked too.
const QByteArray kMaskWithL5 = "unmask L1\r\nunmask L1C\r\nunmask L2\r\nmask L5\r\n"
                               "unmask bds\r\n"
                               "unmask R1\r\nunmask R2\r\nmask R3\r\n"
                               "unmask E1\r\nunmask E5a\r\nunmask E5b\r\nmask E6C\r\n"
                               "unmask QZSS\r\n"
                               "mask IRNSS\r\n";

QByteArray queryOf(int row)
{
    return row == kMaskRow ? "mask\r\n" : row == kModeRow ? "mode\r\n" : "config\r\n";
}

// Waits until the receiver got `count` command lines, then gives what it got.
QByteArray receivedCommands(OpenBench &bench, int count)
{
    bench.sim->waitForCommands(count, kWaitMs);
    return bench.sim->received();
}

} // namespace

class SetupPanelsE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void queryChooseSendReadBack_data();
    void queryChooseSendReadBack();
    void refusedLineFails_data();
    void refusedLineFails();
    void outOfRangeSendsNothing_data();
    void outOfRangeSendsNothing();
    void silenceTimesOutOnce_data();
    void silenceTimesOutOnce();
    void maskWindowEndsOnItsOwn_data();
    void maskWindowEndsOnItsOwn();
};

void SetupPanelsE2eTest::queryChooseSendReadBack_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("listed");   // the panel after the first query
    QTest::addColumn<QStringList>("steps");    // the user's choice
    QTest::addColumn<QByteArray>("wire");      // what Send puts on the wire
    QTest::addColumn<QStringList>("readBack"); // the panel after querying again
    QTest::addColumn<QByteArray>("again");     // the editor then, when it differs from wire

    QTest::newRow("mask") << kMaskRow
                          << QStringList{"checkBox_GLO_L3=1", "checkBox_GAL_E6C=1", "checkBox_IRNSS=1",
                                         "checkBox_GPS_L5=0", "checkBox_GLO=0"}
                          << QStringList{"click:checkBox_GPS_L5"} << kMaskWithL5
                          << QStringList{"checkBox_GPS_L5=1", "checkBox_GLO_L3=1", "checkBox_GPS_L1=0"} << QByteArray();
    QTest::newRow("mask: a system and a value")
        << kMaskRow << QStringList{"checkBox_BDS=0"}
        << QStringList{"text:lineEdit_BDS=15", "click:checkBox_BDS"}
        << QByteArray("unmask GPS\r\nmask BDS\r\nmask 15 BDS\r\nunmask R1\r\nunmask R2\r\nmask R3\r\n"
                      "unmask E1\r\nunmask E5a\r\nunmask E5b\r\nmask E6C\r\nunmask QZSS\r\nmask IRNSS\r\n")
        << QStringList{"checkBox_BDS=1", "checkBox_BDS_BD3B2B=1", "lineEdit_BDS=15"} << QByteArray();
    QTest::newRow("mode: base at a position")
        << kModeRow << QStringList{"rdio_rover=1", "comboBox_Rtk=精准测量模式"}
        << QStringList{"click:rdio_base", "text:lineEdit_baseID1=12", "text:lineEdit_lon=31.5",
                       "text:lineEdit_lat=121.4", "text:lineEdit_height=10"}
        << QByteArray("MODE BASE 12 31.5 121.4 10\r\n")
        << QStringList{"rdio_base=1", "lineEdit_baseID1=12", "lineEdit_lon=31.5", "lineEdit_lat=121.4",
                       "lineEdit_height=10"} << QByteArray();
    QTest::newRow("mode: heading") << kModeRow << QStringList{"rdio_heading2=0"}
                                   << QStringList{"click:rdio_heading2", "click:rdio_lowdynamic"}
                                   << QByteArray("MODE HEADING2 LOWDYNAMIC\r\n")
                                   << QStringList{"rdio_heading2=1", "rdio_lowdynamic=1"} << QByteArray();
    QTest::newRow("INS") << kInsRow << QStringList{"checkBox=0", "radio_timeout=0"}
                         << QStringList{"click:checkBox", "click:radio_timeout", "text:lineEdit_Timeout=200"}
                         << QByteArray("CONFIG INS RESET\r\nCONFIG INS TIMEOUT 200\r\n")
                         << QStringList{"checkBox=1", "radio_timeout=1", "lineEdit_Timeout=200"} << QByteArray();
    QTest::newRow("INS: offset and attitude")
        << kInsRow << QStringList{"radio_attitud=0"}
        << QStringList{"click:radio_inssol_offset", "text:lineEdit_output_bias_x=0.5", "text:lineEdit_output_bias_y=-1",
                       "text:lineEdit_output_bias_z=2", "click:radio_attitud", "text:lineEdit_apitch=90",
                       "text:lineEdit_aroll=5", "text:lineEdit_aazimuth=-5", "text:lineEdit_apitch_std=1",
                       "text:lineEdit_aroll_std=1", "text:lineEdit_aazimuth_std=2"}
        << QByteArray("CONFIG INS DISABLE\r\nCONFIG INSSOL OFFSET 0.5 -1 2\r\nCONFIG INS ATTITUDE 90 5 -5 1 1 2\r\n")
        << QStringList{"checkBox=0", "radio_inssol_offset=1", "lineEdit_output_bias_y=-1", "radio_attitud=1",
                       "lineEdit_aazimuth=-5", "lineEdit_aazimuth_std=2"} << QByteArray();
    QTest::newRow("RTK") << kRtkRow << QStringList{"rdio_timeout=1", "lineEdit_timeout=300", "rdio_reliability=0"}
                         << QStringList{"click:rdio_reliability", "index:comboBox_rtk=3", "index:comboBox_adr=1"}
                         << QByteArray("CONFIG RTK TIMEOUT 300\r\nCONFIG RTK RELIABILITY 4 2\r\n")
                         << QStringList{"rdio_reliability=1", "comboBox_rtk=可靠性要求严格", "comboBox_adr=可靠性要求一般"} << QByteArray();
    QTest::newRow("RTK: thresholds and no results")
        << kRtkRow << QStringList{"rdio_disable=0"}
        << QStringList{"click:rdio_timeout", "click:rdio_cn0thd", "index:comboBox_cn0thd=1", "click:rdio_mmpl",
                       "click:rdio_disable"}
        << QByteArray("CONFIG RTK DISABLE\r\nCONFIG RTK CN0THD 1 \r\nCONFIG RTK MMPL 0 \r\n")
        // The time-out is still listed: it is read back with the rest.
        << QStringList{"rdio_disable=1", "rdio_cn0thd=1", "comboBox_cn0thd=CN0有效性要求严格", "rdio_mmpl=1",
                       "rdio_timeout=1"}
        << QByteArray("CONFIG RTK TIMEOUT 300\r\nCONFIG RTK DISABLE\r\nCONFIG RTK CN0THD 1 \r\nCONFIG RTK MMPL 0 \r\n");
}

void SetupPanelsE2eTest::queryChooseSendReadBack()
{
    QFETCH(int, row);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, wire);
    QFETCH(QStringList, readBack);
    QFETCH(QByteArray, again);
    OpenBench bench;
    QVERIFY(bench.ready());

    QVERIFY(bench.chooseAndRead(row));
    QCOMPARE(bench.sim->received(), queryOf(row));
    QVERIFY(stateIs(bench.panel(), listed));

    bench.sim->clearReceived();
    QVERIFY(applySteps(bench.panel(), steps));
    bench.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), kSetOk, kWaitMs);
    QCOMPARE(bench.sim->received(), wire);

    bench.sim->clearReceived();
    bench.checkButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), kQueryOk, kWaitMs);
    QCOMPARE(bench.sim->received(), queryOf(row));
    QVERIFY(stateIs(bench.panel(), readBack));
    // The editor holds what the panel now stands for.
    QCOMPARE(CfgReply::toWireText(bench.editor->toPlainText()).toUtf8(), again.isEmpty() ? wire : again);
}

void SetupPanelsE2eTest::refusedLineFails_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("option");   // key=value of the simulated receiver, may be empty
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QStringList>("readBack");   // what the receiver took
    QTest::addColumn<QString>("refused");         // the line the status line names

    QTest::newRow("mask: one word refused") << kMaskRow << "mask.refuse=L5" << QStringList{"click:checkBox_GPS_L5"}
                                            << kMaskWithL5 << QStringList{"checkBox_GPS_L5=0", "checkBox_IRNSS=1"}
                                            << "mask L5";
    QTest::newRow("mode: latitude beyond 90")
        << kModeRow << "" << QStringList{"click:rdio_base", "text:lineEdit_lon=95", "text:lineEdit_lat=121", "text:lineEdit_height=3"}
        << QByteArray("MODE BASE 95 121 3\r\n") << QStringList{"rdio_rover=1"} << "MODE BASE 95 121 3";
    QTest::newRow("INS: the offset refused, the rest taken")
        << kInsRow << "config.refuse=INSSOL"
        << QStringList{"click:checkBox", "click:radio_inssol_offset", "text:lineEdit_output_bias_x=1",
                       "text:lineEdit_output_bias_y=1", "text:lineEdit_output_bias_z=1"}
        << QByteArray("CONFIG INS RESET\r\nCONFIG INSSOL OFFSET 1 1 1\r\n")
        << QStringList{"checkBox=1", "radio_inssol_offset=1", "lineEdit_output_bias_x=1"}
        << "CONFIG INSSOL OFFSET 1 1 1";
    QTest::newRow("RTK refused") << kRtkRow << "config.refuse=RTK" << QStringList{"text:lineEdit_timeout=60"}
                                 << QByteArray("CONFIG RTK TIMEOUT 60\r\n") << QStringList{"lineEdit_timeout=300"}
                                 << "CONFIG RTK TIMEOUT 60";
}

void SetupPanelsE2eTest::refusedLineFails()
{
    QFETCH(int, row);
    QFETCH(QString, option);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, wire);
    QFETCH(QStringList, readBack);
    QFETCH(QString, refused);
    OpenBench bench;
    QVERIFY(bench.ready());
    if (!option.isEmpty())
        bench.sim->setOption(option.section(QLatin1Char('='), 0, 0), option.section(QLatin1Char('='), 1));
    QVERIFY(bench.chooseAndRead(row));
    bench.sim->clearReceived();
    QVERIFY(applySteps(bench.panel(), steps));
    bench.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), kSetFailed + QStringLiteral("：") + refused, kWaitMs);
    QCOMPARE(receivedCommands(bench, CfgReply::commandLines(QString::fromLatin1(wire)).size()), wire);

    // The offset the receiver refused is not listed, so the panel keeps it as typed.
    bench.checkButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), kQueryOk, kWaitMs);
    QVERIFY(stateIs(bench.panel(), readBack));
}

void SetupPanelsE2eTest::outOfRangeSendsNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("marked");
    QTest::newRow("mode: base ID 4096")
        << kModeRow
        << QStringList{"click:rdio_base", "text:lineEdit_baseID1=4096", "text:lineEdit_lon=31", "text:lineEdit_lat=121",
                       "text:lineEdit_height=3"}
        << "lineEdit_baseID1";
    QTest::newRow("mode: distance 11") << kModeRow << QStringList{"click:rdio_base_auto", "text:lineEdit_distance=11"}
                                       << "lineEdit_distance";
    QTest::newRow("INS: angle 36001") << kInsRow << QStringList{"click:radio_angle", "text:lineEdit_angle_y=36001"}
                                      << "lineEdit_angle_y";
    QTest::newRow("INS: heading STD 50") << kInsRow << QStringList{"click:radio_azimuth", "text:lineEdit_azimuthStd=50"}
                                         << "lineEdit_azimuthStd";
    QTest::newRow("RTK: time-out 1801") << kRtkRow << QStringList{"text:lineEdit_timeout=1801"} << "lineEdit_timeout";
}

void SetupPanelsE2eTest::outOfRangeSendsNothing()
{
    QFETCH(int, row);
    QFETCH(QStringList, steps);
    QFETCH(QString, marked);
    OpenBench bench;
    QVERIFY(bench.ready());
    QVERIFY(bench.chooseAndRead(row));
    bench.sim->clearReceived();
    QSignalSpy sent(&bench.brisolet, &Brisolet::sendCmdRequest);
    QVERIFY(applySteps(bench.panel(), steps));
    auto *field = bench.panel()->findChild<QLineEdit *>(marked);
    QVERIFY(field->property("valueRefused").toBool());
    // The line of the refused value is held back; the status line says why, and Send sends nothing.
    QVERIFY(!bench.editor->toPlainText().contains(field->text()));
    QVERIFY(!bench.panel()->valueRefusal().isEmpty());
    QCOMPARE(bench.statusText(), bench.panel()->valueRefusal());
    bench.sendButton->click();
    QCOMPARE(sent.count(), 0);
    QCOMPARE(bench.statusText(), bench.panel()->valueRefusal());
    // The next query is the first thing the receiver gets.
    bench.checkButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), kQueryOk, kWaitMs);
    QCOMPARE(bench.sim->received(), queryOf(row));
}

void SetupPanelsE2eTest::silenceTimesOutOnce_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("steps");   // empty: the query
    QTest::addColumn<QString>("status");
    QTest::newRow("mask query") << kMaskRow << "mask.listing=none" << QStringList() << "查询响应超时";
    QTest::newRow("mode query") << kModeRow << "mode.log=none" << QStringList() << "查询响应超时";
    QTest::newRow("INS listing") << kInsRow << "config.listing=none" << QStringList() << "查询响应超时";
    QTest::newRow("mask set") << kMaskRow << "mask.unanswered=IRNSS" << QStringList{"click:checkBox_IRNSS"}
                              << "配置响应超时";
    QTest::newRow("mode set") << kModeRow << "mode.ack=none" << QStringList{"click:rdio_rover"} << "配置响应超时";
    QTest::newRow("RTK set") << kRtkRow << "config.ack=none" << QStringList{"click:rdio_reset"} << "配置响应超时";
}

void SetupPanelsE2eTest::silenceTimesOutOnce()
{
    QFETCH(int, row);
    QFETCH(QString, option);
    QFETCH(QStringList, steps);
    QFETCH(QString, status);
    OpenBench bench;
    QVERIFY(bench.ready());
    const bool query = steps.isEmpty();
    if (!query)
        QVERIFY(bench.chooseAndRead(row));
    bench.sim->setOption(option.section(QLatin1Char('='), 0, 0), option.section(QLatin1Char('='), 1));
    bench.sim->clearReceived();
    bench.replyTimer->setInterval(100);
    if (query) {
        bench.choose(row);
    } else {
        QVERIFY(applySteps(bench.panel(), steps));
        bench.sendButton->click();
    }
    QSignalSpy outcomes(bench.panel(), &CfgBaseWidget1::pollAndCfgState);
    bench.clock.advance(CfgBaseWidget1::kTimeoutSeconds);
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), status, kWaitMs);
    QCOMPARE(outcomes.count(), 1);
    // Reported once: the host's next look changes nothing.
    QVERIFY(!bench.panel()->checkTimeout());
    QCOMPARE(outcomes.count(), 1);
    if (query)
        QCOMPARE(bench.sim->received(), queryOf(row));
}

void SetupPanelsE2eTest::maskWindowEndsOnItsOwn_data()
{
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("state");
    // The lines come 300 ms after the confirmation and are still read.
    QTest::newRow("confirmation first") << "first" << "查询成功"
                                        << QStringList{"checkBox_GLO_L3=1", "checkBox_IRNSS=1", "checkBox_GPS_L2=0"};
    QTest::newRow("no confirmation") << "none" << "查询失败"
                                     << QStringList{"checkBox_GLO_L3=0", "checkBox_IRNSS=0", "checkBox_GPS_L2=1"};
}

void SetupPanelsE2eTest::maskWindowEndsOnItsOwn()
{
    QFETCH(QString, confirm);
    QFETCH(QString, status);
    QFETCH(QStringList, state);
    OpenBench bench;
    QVERIFY(bench.ready());
    bench.sim->setOption(QStringLiteral("mask.confirm"), confirm);
    bench.sim->setOption(QStringLiteral("mask.gapMs"), QStringLiteral("300"));
    bench.choose(kMaskRow);
    QVERIFY(applySteps(bench.panel(), {"check:checkBox_GPS_L2"}));
    // Everything the receiver says has arrived; the window, held by the panels' clock, is open.
    QTRY_VERIFY_WITH_TIMEOUT(bench.panel()->replyBuffer.contains("MASK IRNSS*"), kWaitMs);
    QVERIFY(bench.statusText().isEmpty());
    // No further bytes: the window ends on its own timer once its time has passed.
    bench.clock.advanceMs(CFGSysWidgetH::kCollectWindowMs + 1);
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), status, kWaitMs);
    QVERIFY(stateIs(bench.panel(), state));
    QCOMPARE(bench.sim->received(), QByteArray("mask\r\n"));
}

QTEST_MAIN(SetupPanelsE2eTest)
#include "tst_setup_panels_e2e.moc"
