// End to end, one row per CONFIG panel of the ionosphere model, multipath, geoid undulation,
// lever arm, network ports, smoothing, signal group, PPP, PPS, protocol versions and SBAS: a
// simulated receiver on a pseudo-terminal behind a real serial link and router answers. The
// query bytes and a choice's bytes are exact; what the receiver lists shows in the panel; what
// is sent is stored and read back; a refused key fails the set; a value out of range is never
// sent; silence is reported once.

#include "cfgreply.h"
#include "cfgtestkit.h"
#include "configbench.h"

using configbench::kQueryOk;
using configbench::kSetOk;
using configbench::kWaitMs;
using configbench::OpenBench;

namespace {

const QString kSetFailed = QStringLiteral("配置失败");
const QString kSetTimedOut = QStringLiteral("配置响应超时");
const QString kQueryTimedOut = QStringLiteral("查询响应超时");
const QByteArray kQuery = "config\r\n";

// Waits until the receiver got `count` command lines, then gives what it got.
QByteArray receivedCommands(OpenBench &bench, int count)
{
    bench.sim->waitForCommands(count, kWaitMs);
    return bench.sim->received();
}

QByteArray editorWire(const OpenBench &bench)
{
    return CfgReply::toWireText(bench.editor->toPlainText()).toUtf8();
}

void setOption(OpenBench &bench, const QString &option)
{
    bench.sim->setOption(option.section(QLatin1Char('='), 0, 0), option.section(QLatin1Char('='), 1));
}

} // namespace

class OptionPanelsE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void panelAgainstReceiver_data();
    void panelAgainstReceiver();
};

void OptionPanelsE2eTest::panelAgainstReceiver_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("listed");     // the panel after the first query
    QTest::addColumn<QStringList>("choice");     // the user's choice
    QTest::addColumn<QByteArray>("wire");        // what Send puts on the wire
    QTest::addColumn<QStringList>("readBack");   // the panel after querying again
    QTest::addColumn<QByteArray>("again");       // the editor then, when it differs from wire
    QTest::addColumn<QString>("refused");        // a key the receiver is made to refuse
    QTest::addColumn<QStringList>("outOfRange"); // steps that put a value outside its range; may be empty
    QTest::addColumn<QString>("marked");         // the edit marked by them
    QTest::addColumn<QString>("listingKeys");    // the panel's listing keys
    QTest::addColumn<bool>("lowerCaseRead");     // their lines are read when listed in lower case

    QTest::newRow("ionosphere") << 29 << QStringList{"rdio_gps=1", "rdio_gal=0"} << QStringList{"click:rdio_gal"}
                                << QByteArray("CONFIG IONMODE GALNTCM\r\n") << QStringList{"rdio_gal=1", "rdio_gps=0"}
                                << QByteArray() << "IONMODE" << QStringList() << "" << "IONMODE" << false;
    QTest::newRow("multipath") << 18 << QStringList{"rdio_disable=1"} << QStringList{"click:rdio_enable"}
                               << QByteArray("CONFIG MMP ENABLE \r\n") << QStringList{"rdio_enable=1"} << QByteArray()
                               << "MMP" << QStringList() << "" << "MMP" << false;
    QTest::newRow("undulation") << 3 << QStringList{"rdio_Undulation_on=1", "lineEdit="}
                                << QStringList{"click:rdio_Undulation_off", "text:lineEdit=-12.3456"}
                                << QByteArray("CONFIG UNDULATION -12.3456\r\n")
                                << QStringList{"rdio_Undulation_off=1", "lineEdit=-12.3456"} << QByteArray() << "UNDULATION"
                                << QStringList{"text:lineEdit=1000.00001"} << "lineEdit" << "UNDULATION" << true;
    QTest::newRow("lever arm")
        << 11 << QStringList{"lineEdit_bias_x_main=0.000", "lineEdit_error_z_main=0.000"}
        << QStringList{"text:lineEdit_bias_x_main=-0.5", "text:lineEdit_bias_y_main=-0.2", "text:lineEdit_bias_z_main=1.1",
                       "text:lineEdit_error_x_main=0.01", "text:lineEdit_error_y_main=0.01", "text:lineEdit_error_z_main=0.02"}
        << QByteArray("CONFIG IMUTOANT OFFSET -0.5 -0.2 1.1 0.01 0.01 0.02\r\n")
        << QStringList{"lineEdit_bias_x_main=-0.5", "lineEdit_bias_z_main=1.1", "lineEdit_error_z_main=0.02"} << QByteArray()
        << "IMUTOANT" << QStringList() << "" << "IMUTOANT" << false;
    QTest::newRow("network ports")
        << 14 << QStringList{"checkBox=1", "comboBox_xieyi=TCP", "lineEdit_Port=3001", "checkBox_2=0", "checkBox_3=0"}
        << QStringList{"click:checkBox_2", "choose:comboBox_xieyi_2=UDP", "text:lineEdit_IP_2=192.168.1.20",
                       "text:lineEdit_Port_2=5000"}
        << QByteArray("CONFIG ICOM1 TCP  3001\r\nCONFIG ICOM2 UDP 192.168.1.20 5000\r\nCONFIG ICOM3 DISABLE\r\n")
        << QStringList{"checkBox_2=1", "comboBox_xieyi_2=UDP", "lineEdit_IP_2=192.168.1.20", "lineEdit_Port_2=5000"}
        << QByteArray() << "ICOM2" << QStringList() << "" << "ICOM1,ICOM2,ICOM3" << true;
    QTest::newRow("smoothing")
        << 4 << QStringList{"cb_smooth_rtk=1", "lineEdit_rtk=0", "cb_smooth_heading=1", "lineEdit_heading=10", "cb_smooth_PSRVEL=0"}
        << QStringList{"text:lineEdit_rtk=10", "click:cb_smooth_heading", "click:cb_smooth_PSRVEL"}
        << QByteArray("CONFIG SMOOTH RTKHEIGHT 10\r\nCONFIG SMOOTH PSRVEL ENABLE \r\n")
        // The heading smoothing is still listed: it is read back with the rest.
        << QStringList{"cb_smooth_rtk=1", "lineEdit_rtk=10", "cb_smooth_heading=1", "cb_smooth_PSRVEL=1"}
        << QByteArray("CONFIG SMOOTH RTKHEIGHT 10\r\nCONFIG SMOOTH HEADING 10\r\nCONFIG SMOOTH PSRVEL ENABLE \r\n")
        << "SMOOTH" << QStringList{"text:lineEdit_heading=101"} << "lineEdit_heading" << "SMOOTH" << false;
    QTest::newRow("signal group") << 26 << QStringList{"comboBox_master=2", "comboBox_slave="}
                                  << QStringList{"choose:comboBox_slave=5"} << QByteArray("CONFIG SIGNALGROUP 2 5\r\n")
                                  << QStringList{"comboBox_master=2", "comboBox_slave=5"} << QByteArray() << "SIGNALGROUP"
                                  << QStringList() << "" << "SIGNALGROUP" << true;
    QTest::newRow("PPP") << 24
                         << QStringList{"radio_Converge=1", "lineEdit_converge_hor=10", "lineEdit_timeout=120",
                                        "radio_PPPORIGINAL=1"}
                         << QStringList{"click:radio_timeout", "text:lineEdit_timeout=150"}
                         << QByteArray("CONFIG PPP TIMEOUT 150\r\n")
                         // The convergence line comes last in the listing: its option is chosen again.
                         << QStringList{"radio_Converge=1", "lineEdit_timeout=150"}
                         << QByteArray("CONFIG PPP CONVERGE 10 15\r\n") << "PPP"
                         << QStringList{"click:radio_timeout", "text:lineEdit_timeout=200"} << "lineEdit_timeout" << "PPP" << true;
    QTest::newRow("PPS") << 9
                         << QStringList{"radio_enable=1", "cboBox_timesys=GPS", "lineEdit_width=500000", "cboBox_period=1000"}
                         << QStringList{"click:radio_enable2", "choose:cboBox_timesys=BDS", "index:cboBox_polarity=1"}
                         << QByteArray("CONFIG PPS ENABLE2 BDS NEGATIVE 500000 1000 0 0\r\n")
                         << QStringList{"radio_enable2=1", "cboBox_timesys=BDS", "cboBox_polarity=下降沿有效"} << QByteArray()
                         << "PPS" << QStringList{"text:lineEdit_rfdelay=40000"} << "lineEdit_rfdelay" << "PPS" << true;
    QTest::newRow("protocol versions")
        << 19 << QStringList{"rdio_V410=1", "rdio_rtcm=1", "rdio_Yes=1"} << QStringList{"click:rdio_name", "click:rdio_V411"}
        << QByteArray("CONFIG NMEA0183 V411 \r\n") << QStringList{"rdio_V411=1", "rdio_rtcm=1", "rdio_Yes=1"}
        << QByteArray("CONFIG RTCMB1CB2A ENABLE \r\n") << "RTCMB1CB2A" << QStringList() << "" << "NMEAVERSION,RTCMB1CB2a" << false;
    QTest::newRow("SBAS") << 7 << QStringList{"rdio_disable=1", "rdio_timeout=1", "lineEdit_timeout=1200"}
                          << QStringList{"click:rdio_enable", "click:rdio_EGNOS", "text:lineEdit_timeout=600"}
                          << QByteArray("CONFIG SBAS ENABLE EGNOS\r\nCONFIG SBAS TIMEOUT 600\r\n")
                          << QStringList{"rdio_enable=1", "rdio_EGNOS=1", "lineEdit_timeout=600"} << QByteArray() << "SBAS"
                          << QStringList{"text:lineEdit_timeout=100"} << "lineEdit_timeout" << "SBAS" << true;
}

void OptionPanelsE2eTest::panelAgainstReceiver()
{
    QFETCH(int, row);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, choice);
    QFETCH(QByteArray, wire);
    QFETCH(QStringList, readBack);
    QFETCH(QByteArray, again);
    QFETCH(QString, refused);
    QFETCH(QStringList, outOfRange);
    QFETCH(QString, marked);
    QFETCH(QString, listingKeys);
    QFETCH(bool, lowerCaseRead);
    OpenBench bench;
    QVERIFY(bench.ready());

    // Choosing the item queries the listing, and the form shows what the receiver lists.
    QVERIFY(bench.chooseAndRead(row));
    QCOMPARE(bench.sim->received(), kQuery);
    QVERIFY(stateIs(bench.panel(), listed));

    // A choice: exactly its bytes, accepted and stored.
    bench.sim->clearReceived();
    QVERIFY(applySteps(bench.panel(), choice));
    bench.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), kSetOk, kWaitMs);
    QCOMPARE(bench.sim->received(), wire);

    // Queried again, the panel shows what was stored, and the editor holds what it stands for.
    bench.sim->clearReceived();
    bench.checkButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), kQueryOk, kWaitMs);
    QCOMPARE(bench.sim->received(), kQuery);
    QVERIFY(stateIs(bench.panel(), readBack));
    QCOMPARE(editorWire(bench), again.isEmpty() ? wire : again);

    // A key the receiver refuses fails the set.
    setOption(bench, QStringLiteral("config.refuse=") + refused);
    bench.sim->clearReceived();
    const QByteArray resent = editorWire(bench);
    bench.sendButton->click();
    // The status line names a line the receiver refused.
    const QString failedPrefix = kSetFailed + QStringLiteral("：");
    QTRY_VERIFY_WITH_TIMEOUT(bench.statusText().startsWith(failedPrefix), kWaitMs);
    const QString named = bench.statusText().mid(failedPrefix.size());
    QVERIFY2(named.contains(refused, Qt::CaseInsensitive), qPrintable(named));
    QStringList resentLines;
    for (const QString &line : CfgReply::commandLines(QString::fromUtf8(resent)))
        resentLines << line.trimmed();
    QVERIFY2(resentLines.contains(named), qPrintable(named));
    QCOMPARE(receivedCommands(bench, CfgReply::commandLines(QString::fromUtf8(resent)).size()), resent);
    setOption(bench, QStringLiteral("config.refuse="));

    // A value outside its range is marked and never sent.
    if (!outOfRange.isEmpty()) {
        QSignalSpy sent(&bench.brisolet, &Brisolet::sendCmdRequest);
        auto *field = bench.panel()->findChild<QLineEdit *>(marked);
        const QString previous = field->text();
        QVERIFY(applySteps(bench.panel(), outOfRange));
        QVERIFY(field->property("valueRefused").toBool());
        QVERIFY(!bench.editor->toPlainText().contains(field->text()));
        bench.sendButton->click();
        QCOMPARE(sent.count(), 0);
        QCOMPARE(bench.statusText(), bench.panel()->valueRefusal());
        // Back to its value, the field no longer holds anything back, and the status line lets go.
        field->setText(previous);
        QVERIFY(bench.panel()->valueRefusal().isEmpty());
        QVERIFY(bench.statusText().isEmpty());
    }

    // The receiver lists the panel's keys in lower case: read where the panel looks for them.
    bench.replyTimer->setInterval(100);
    setOption(bench, QStringLiteral("config.lowercase=") + listingKeys);
    bench.checkButton->click();
    if (lowerCaseRead) {
        QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), kQueryOk, kWaitMs);
        QVERIFY(stateIs(bench.panel(), readBack));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(bench.sim->received().endsWith(kQuery), kWaitMs);
        bench.clock.advance(CfgBaseWidget1::kTimeoutSeconds);
        // The host's timer, due now: on a slow machine its 100 ms may have run out before the clock
        // moved, and it fires once only.
        bench.replyTimer->start(1);
        QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), kQueryTimedOut, kWaitMs);
    }
    setOption(bench, QStringLiteral("config.lowercase="));

    // Silence: the set's and the query's time-outs are reported once each.
    setOption(bench, QStringLiteral("config.ack=none"));
    // The record holds the same bytes from the sets before: only this set's may end the wait below.
    bench.sim->clearReceived();
    bench.editor->setPlainText(QString::fromUtf8(wire));
    bench.sendButton->click();
    QSignalSpy outcomes(bench.panel(), &CfgBaseWidget1::pollAndCfgState);
    bench.clock.advance(CfgBaseWidget1::kTimeoutSeconds);
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), kSetTimedOut, kWaitMs);
    QCOMPARE(outcomes.count(), 1);
    QVERIFY(!bench.panel()->checkTimeout());
    QCOMPARE(outcomes.count(), 1);

    setOption(bench, QStringLiteral("config.listing=none"));
    // The set's bytes are in before the record is cleared (the host's timer may end the set first).
    QVERIFY(bench.sim->waitForReceived(wire, kWaitMs));
    bench.sim->clearReceived();
    bench.checkButton->click();
    bench.clock.advance(CfgBaseWidget1::kTimeoutSeconds);
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), kQueryTimedOut, kWaitMs);
    QCOMPARE(outcomes.count(), 2);
    QVERIFY(!bench.panel()->checkTimeout());
    QCOMPARE(outcomes.count(), 2);
    QVERIFY(bench.sim->waitForReceived(kQuery, kWaitMs));
    QCOMPARE(bench.sim->received(), kQuery);
}

QTEST_MAIN(OptionPanelsE2eTest)
#include "tst_option_panels_e2e.moc"
