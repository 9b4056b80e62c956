// End to end, per CONFIG panel of the ports, Ethernet, heading, event inputs, solution engines,
// antenna, stand-alone position, DGPS time-out and phase-range rate: a simulated receiver on a
// pseudo-terminal behind a real serial link and router answers; the bytes on the wire are exact,
// what it lists shows in the panel, what is sent is stored and read back.

#include "cfgreply.h"
#include "cfgtestkit.h"
#include "configbench.h"

using configbench::kQueryOk;
using configbench::kSetOk;
using configbench::kWaitMs;
using configbench::OpenBench;

// Each test builds its own OpenBench, so a simulator option set in one test does not reach the
// next. A test chooses a page by its row number, drives the panel through its widgets, waits for
// the status text while the event loop runs, and only then compares the bytes the simulator
// received.
class ConfigE2eTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data before the slot of the same name and runs that slot
    // once per row of the table.
    void queryChooseSendReadBack_data();
    void queryChooseSendReadBack();
    void resetSendsNoQuery();
    void refusedSetFails();
    void refusedSecondInputFails();
    void unansweredSetTimesOut();
    void unansweredQueryTimesOut();
    void blocksAmidOtherOutput_data();
    void blocksAmidOtherOutput();
};

void ConfigE2eTest::queryChooseSendReadBack_data()
{
    // The number is the page's place in the bench's list, which chooseAndRead takes. The other
    // columns are applied or compared in the order they stand here.
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("listed");   // the panel after the first query
    QTest::addColumn<QStringList>("steps");    // the user's choice
    QTest::addColumn<QByteArray>("wire");      // what Send puts on the wire
    QTest::addColumn<QStringList>("readBack"); // the panel after querying again

    // All three rates are read, yet only the ticked COM2 gives a line, so COM1 is still at 115200
    // on the second read.
    QTest::newRow("serial ports") << 0
                                  << QStringList{"Baud1ComboBox=115200", "Baud2ComboBox=115200", "Baud3ComboBox=115200"}
                                  << QStringList{"choose:Baud2ComboBox=460800", "click:checkBoxCom2"}
                                  << QByteArray("Config com2 460800\r\n")
                                  << QStringList{"Baud1ComboBox=115200", "Baud2ComboBox=460800"};
    // No button is clicked: the first read has already turned the time-out on, and typing 120 over
    // the 300 is enough to compose the line.
    QTest::newRow("DGPS") << 2 << QStringList{"rdio_Dgps_on=1", "lineEdit=300"} << QStringList{"text:lineEdit=120"}
                          << QByteArray("CONFIG DGPS TIMEOUT 120\r\n") << QStringList{"lineEdit=120"};
    QTest::newRow("STANDALONE")
        << 6 << QStringList{"rdio_artk_off_2=1"}
        << QStringList{"click:rdio_artk_on_2", "text:lineEdit_lat_2=31.5", "text:lineEdit_lon_2=121.2",
                       "text:lineEdit_height_2=10"}
        << QByteArray("CONFIG STANDALONE ENABLE 31.5 121.2 10\r\n")
        << QStringList{"rdio_artk_on_2=1", "lineEdit_lat_2=31.5", "lineEdit_height_2=10"};
    // After the read every heading setting is chosen: the mode change sends all four lines.
    QTest::newRow("HEADING")
        << 8
        << QStringList{"rdio_heading_fixlength=1", "rdio_heading_offset=1", "lineEdit_headingoffset=0.0",
                       "rdio_heading_reliability=1", "comboBox_reliability=可靠性要求较严*", "rdio_heading_length=1"}
        << QStringList{"click:rdio_heading_static", "text:lineEdit_pitchoffset=-1.5"}
        << QByteArray("CONFIG HEADING STATIC\r\nCONFIG HEADING OFFSET 0.0 -1.5\r\nCONFIG HEADING RELIABILITY 3\r\n"
                      "CONFIG HEADING LENGTH 0.0 0.0\r\n")
        << QStringList{"rdio_heading_static=1", "lineEdit_pitchoffset=-1.5"};
    // The four addresses go out in the order address, gateway, mask, DNS server. They are all
    // different, so two swapped fields would show in the wire text.
    QTest::newRow("ETH1")
        << 13 << QStringList{"rdio_DHCP=1", "rdio_ETH1=0"}
        << QStringList{"click:rdio_ETH1", "text:lineEdit_IP=192.168.1.20", "text:lineEdit_gateway=192.168.1.1",
                       "text:lineEdit_netmask=255.255.255.0", "text:lineEdit_dns_server=192.168.1.2"}
        << QByteArray("CONFIG ETH1 192.168.1.20 192.168.1.1 255.255.255.0 192.168.1.2\r\n")
        << QStringList{"rdio_ETH1=1", "lineEdit_IP=192.168.1.20", "lineEdit_dns_server=192.168.1.2"};
    // The first read checks the off button of both inputs, so Send carries a line for EVENT2
    // although the user only touched EVENT. The blank after DISABLE belongs to the exact wire
    // text. List index 1 is sent as NEGATIVE and reads back as the falling-edge entry.
    QTest::newRow("EVENT") << 17 << QStringList{"rdio_disable=1", "rdio_disable_2=1"}
                           << QStringList{"click:rdio_enable", "index:comboBox_1=1", "text:lineEdit_tguard=100"}
                           << QByteArray("CONFIG EVENT ENABLE NEGATIVE 100\r\nCONFIG EVENT2 DISABLE \r\n")
                           << QStringList{"rdio_enable=1", "comboBox_1=下降沿有效", "lineEdit_tguard=100",
                                          "rdio_disable_2=1"};
    // The blank before the line end is part of what the panel sends, and the byte comparison fails
    // without it.
    QTest::newRow("RTCMPHASERATE") << 20 << QStringList{"radio_Yes=1"} << QStringList{"click:radio_No"}
                                   << QByteArray("CONFIG RTCMPHASERATE NEGATIVE \r\n") << QStringList{"radio_No=1"};
    QTest::newRow("ANTIJAM") << 25 << QStringList{"radio_auto=1"} << QStringList{"click:radio_close"}
                             << QByteArray("CONFIG ANTIJAM DISABLE\r\n") << QStringList{"radio_close=1"};
    // Height, east and north get different values, so a change in the order of the fields cannot
    // pass unseen.
    QTest::newRow("ANTENNADELTAHEN")
        << 27 << QStringList{"lineEdit_height=0.0000", "lineEdit_north=0.0000"}
        << QStringList{"text:lineEdit_height=1.5", "text:lineEdit_east=2", "text:lineEdit_north=3"}
        << QByteArray("CONFIG ANTENNADELTAHEN 1.5 2 3\r\n")
        << QStringList{"lineEdit_height=1.5", "lineEdit_east=2", "lineEdit_north=3"};
    // The user never types the serial number. The a0001 in the command comes from the first read,
    // which shows that values read are carried into the next Send. The name holds a blank, so it
    // is sent in quotes and read back without them.
    QTest::newRow("BASEANTENNAMODEL")
        << 30 << QStringList{"lineEdit_name=ADVNULLANTENNA", "lineEdit_sn=a0001", "comboBox_type=NO"}
        << QStringList{"text:lineEdit_name=MY ANT", "text:lineEdit_setupID=5", "choose:comboBox_type=USER"}
        << QByteArray("CONFIG BASEANTENNAMODEL \"MY ANT\" a0001 5 USER\r\n")
        << QStringList{"lineEdit_name=MY ANT", "lineEdit_sn=a0001", "lineEdit_setupID=5", "comboBox_type=USER"};
    QTest::newRow("PVTALG") << 31 << QStringList{"rdio_multi=1"} << QStringList{"click:rdio_auto"}
                            << QByteArray("CONFIG PVTALG AUTO\r\n") << QStringList{"rdio_auto=1", "rdio_multi=0"};
}

// One round trip: read, change, send, read again. The received bytes are cleared before each later
// step, so each comparison covers the traffic of that step alone.
void ConfigE2eTest::queryChooseSendReadBack()
{
    QFETCH(int, row);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, wire);
    QFETCH(QStringList, readBack);
    OpenBench bench;
    QVERIFY(bench.ready());

    QVERIFY(bench.chooseAndRead(row));
    // The comparison is exact, so choosing the page must lead to one query and no more.
    QCOMPARE(bench.sim->received(), QByteArray("config\r\n"));
    QVERIFY(stateIs(bench.panel(), listed));

    bench.sim->clearReceived();
    QVERIFY(applySteps(bench.panel(), steps));
    bench.sendButton->click();
    // Waiting for the status text keeps the event loop running, which the serial link and the
    // router need. The bytes are compared only after the receiver has confirmed the set.
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), kSetOk, kWaitMs);
    QCOMPARE(bench.sim->received(), wire);

    bench.sim->clearReceived();
    bench.checkButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), kQueryOk, kWaitMs);
    QCOMPARE(bench.sim->received(), QByteArray("config\r\n"));
    QVERIFY(stateIs(bench.panel(), readBack));
    // The editor holds what the panel now stands for: sending it again changes nothing.
    QCOMPARE(CfgReply::toWireText(bench.editor->toPlainText()).toUtf8(), wire);
}

// The reset page has no setting to read back, so neither choosing it nor pressing the check button
// may send a query.
void ConfigE2eTest::resetSendsNoQuery()
{
    OpenBench bench;
    QVERIFY(bench.ready());
    // The spy is connected before the page is chosen, so a query sent by the choice itself would
    // be counted too.
    QSignalSpy sent(&bench.brisolet, &Brisolet::sendCmdRequest);
    bench.choose(28);
    bench.checkButton->click();
    QCOMPARE(sent.count(), 0);
    QVERIFY(bench.statusText().isEmpty());
    // With no query sent, no answer is due. A running timer would later report a time-out for a
    // question never asked.
    QVERIFY(!bench.replyTimer->isActive());

    QVERIFY(applySteps(bench.panel(), {"click:rdio_heading"}));
    bench.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), kSetOk, kWaitMs);
    // Nothing clears the received bytes earlier in this test, so a query sent at any point before
    // would stand in front of this line and fail the comparison.
    QCOMPARE(bench.sim->received(), QByteArray("CONFIG ALGRESET HEADING\r\n"));
    // After a reset the choice stays as the user left it.
    QVERIFY(stateIs(bench.panel(), {"rdio_heading=1"}));
}

void ConfigE2eTest::refusedSetFails()
{
    OpenBench bench;
    QVERIFY(bench.ready());
    QVERIFY(bench.chooseAndRead(25));
    // Set after the first read, so the page starts from a good query and only the answer to the
    // set changes.
    bench.sim->setOption(QStringLiteral("config.ack"), QStringLiteral("error"));
    bench.sim->clearReceived();
    QVERIFY(applySteps(bench.panel(), {"click:radio_force"}));
    bench.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), QStringLiteral("配置失败"), kWaitMs);
    QCOMPARE(bench.sim->received(), QByteArray("CONFIG ANTIJAM FORCE\r\n"));
}

// Two lines go out with one Send and only the second is refused. One refusal is enough to fail the
// whole set, while the accepted line stays in force in the receiver.
void ConfigE2eTest::refusedSecondInputFails()
{
    OpenBench bench;
    QVERIFY(bench.ready());
    bench.sim->setOption(QStringLiteral("config.refuse"), QStringLiteral("EVENT2"));
    QVERIFY(bench.chooseAndRead(17));
    bench.sim->clearReceived();
    QVERIFY(applySteps(bench.panel(), {"click:rdio_enable", "text:lineEdit_tguard=4", "click:rdio_enable_2",
                                       "text:lineEdit_tguard_2=8"}));
    bench.sendButton->click();
    // The status line names the refused line.
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), QStringLiteral("配置失败：CONFIG EVENT2 ENABLE POSITIVE 8"),
                              kWaitMs);
    // Both lines are on the wire: the set is sent as a whole, and the refusal shows up only in the
    // answers.
    QCOMPARE(bench.sim->received(),
             QByteArray("CONFIG EVENT ENABLE POSITIVE 4\r\nCONFIG EVENT2 ENABLE POSITIVE 8\r\n"));

    // The receiver took the first input only.
    bench.checkButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), kQueryOk, kWaitMs);
    // EVENT keeps the new guard time 4, while EVENT2 is back to off, because the panel now follows
    // the receiver and not the user's earlier clicks.
    QVERIFY(stateIs(bench.panel(), {"rdio_enable=1", "lineEdit_tguard=4", "rdio_disable_2=1"}));
}

void ConfigE2eTest::unansweredSetTimesOut()
{
    OpenBench bench;
    QVERIFY(bench.ready());
    QVERIFY(bench.chooseAndRead(8));
    bench.sim->setOption(QStringLiteral("config.ack"), QStringLiteral("none"));
    bench.sim->clearReceived();
    QVERIFY(applySteps(bench.panel(), {"click:rdio_heading_tractor"}));
    // Two clocks are at work. The time-out itself is measured on the bench's manual clock, and
    // this real timer only decides how soon the check runs, so a short interval saves waiting.
    bench.replyTimer->setInterval(100);
    bench.sendButton->click();
    // The clock moves after Send, because the wait counts from the moment of sending. Moved before
    // the click, the 3 would pass before the wait began.
    bench.clock.advance(3);
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), QStringLiteral("配置响应超时"), kWaitMs);
    // Only the start is compared, since the settings read before add further heading lines after
    // the mode line.
    QVERIFY(bench.sim->received().startsWith("CONFIG HEADING TRACTOR\r\n"));
}

void ConfigE2eTest::unansweredQueryTimesOut()
{
    OpenBench bench;
    QVERIFY(bench.ready());
    // This must come before the choice of the page, because choosing it sends the query. For the
    // same reason the test uses choose and not chooseAndRead, which would wait for a good answer.
    bench.sim->setOption(QStringLiteral("config.listing"), QStringLiteral("none"));
    bench.replyTimer->setInterval(100);
    bench.choose(30);
    bench.clock.advance(3);
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), QStringLiteral("查询响应超时"), kWaitMs);
    // One query only: a time-out does not make the host ask again.
    QCOMPARE(bench.sim->received(), QByteArray("config\r\n"));
    // Nothing was read: the panel is as it was built.
    QVERIFY(stateIs(bench.panel(), {"lineEdit_name=", "comboBox_type=NO"}));
}

// The rows are panels whose answer spans several listing lines, where other output can fall in
// between.
void ConfigE2eTest::blocksAmidOtherOutput_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("serial ports") << 0 << QStringList{"Baud3ComboBox=115200"};
    QTest::newRow("EVENT") << 17 << QStringList{"rdio_disable=1", "rdio_disable_2=1"};
    QTest::newRow("HEADING") << 8 << QStringList{"rdio_heading_fixlength=1", "rdio_heading_length=1"};
}

void ConfigE2eTest::blocksAmidOtherOutput()
{
    QFETCH(int, row);
    QFETCH(QStringList, listed);
    OpenBench bench;
    // A line between every two listing lines, and the receiver's position output going on.
    const QByteArray gga = "$GPGGA,023634.00,3111.8136,N,12124.5533,E,4,24,0.6,21.9,M,9.6,M,1.0,0000*00\r\n";
    // The line is trimmed because the option takes it without its line end.
    bench.sim->setOption(QStringLiteral("config.interleave"), QString::fromLatin1(gga.trimmed()));
    // The looping stream sends 50 lines a second, one every 20 ms, alongside the lines put into
    // the listing. The HEADINGA log carries the word HEADING without being a listing line. The
    // stream starts before the bench is ready, so the query already meets a busy link.
    recsim::StreamOptions options;
    options.linesPerSecond = 50;
    options.loop = true;
    options.fixChecksums = true;
    bench.sim->stream(gga + "#HEADINGA,COM1,0;SOL_COMPUTED,NARROW_INT,1.2,90.0*00000000\r\n", options);
    QVERIFY(bench.ready());
    QVERIFY(bench.chooseAndRead(row));
    QVERIFY(stateIs(bench.panel(), listed));
    bench.sim->stopStream();
}

// The test class is defined in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(ConfigE2eTest)
#include "tst_config_e2e.moc"
