// End to end: the configuration library drives a simulated CONFIG receiver on a pseudo-terminal
// through a real serial device link and receiver router, and the bytes at the receiver are exact.

#include "configbench.h"

using configbench::Bench;
using configbench::kWaitMs;

// Each case builds its own Bench, so options set on the simulated receiver and bytes it has
// collected do not carry over from one case, or one data row, to the next.
class E2eTest : public QObject
{
    Q_OBJECT

private slots:
    void agnssQueryAndSet();
    void switchPanels_data();
    void switchPanels();
    void errorEchoIsFailure();
    void silentReceiverTimesOut();
    void unansweredSetTimesOut();
    void saveconfig();
};

void E2eTest::agnssQueryAndSet()
{
    Bench bench;
    QVERIFY(bench.connectReceiver());
    // The listing arrives late and in small pieces.
    bench.sim->setOption(QStringLiteral("config.delayMs"), QStringLiteral("300"));
    // Pieces of 7 bytes cut even "$CONFIG," in two, so the query can succeed only if the pieces
    // are joined before a line is judged.
    bench.sim->setOption(QStringLiteral("config.chunkSize"), QStringLiteral("7"));
    bench.sim->setOption(QStringLiteral("config.chunkGapMs"), QStringLiteral("2"));
    QVERIFY(bench.open(1));
    QCOMPARE(bench.openingStatus, QStringLiteral("查询成功"));

    bench.choose(23);
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), QStringLiteral("查询成功"), kWaitMs);
    // The expected bytes start after the opening: open() has already seen one query succeed, yet
    // only the query of the chosen row is counted here.
    QCOMPARE(bench.sim->received(), QByteArray("config\r\n"));
    QVERIFY(bench.radio("radio_No")->isChecked());

    bench.radio("radio_Yes")->click();
    bench.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), QStringLiteral("配置成功"), kWaitMs);
    QCOMPARE(bench.sim->received(), QByteArray("config\r\nCONFIG AGNSS ENABLE \r\n"));

    // The receiver now lists the new setting.
    bench.checkButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), QStringLiteral("查询成功"), kWaitMs);
    QVERIFY(bench.radio("radio_Yes")->isChecked());
    QCOMPARE(bench.sim->received(), QByteArray("config\r\nCONFIG AGNSS ENABLE \r\nconfig\r\n"));
}

void E2eTest::switchPanels_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("enabledAtStart");
    // The last column has to agree with what the simulated receiver lists at the start, because
    // both the radio check and the expected command are derived from it.
    QTest::newRow("RTCMCLOCKOFFSET") << 21 << QByteArray("RTCMCLOCKOFFSET") << true;
    QTest::newRow("PSRVELDRPOS") << 22 << QByteArray("PSRVELDRPOS") << true;
    QTest::newRow("PSRPOSBIAS") << 32 << QByteArray("PSRPOSBIAS") << false;
}

void E2eTest::switchPanels()
{
    QFETCH(int, row);
    QFETCH(QByteArray, key);
    QFETCH(bool, enabledAtStart);
    Bench bench;
    QVERIFY(bench.connectReceiver());
    QVERIFY(bench.open(2));
    bench.choose(row);
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), QStringLiteral("查询成功"), kWaitMs);
    QCOMPARE(bench.radio("radio_Yes")->isChecked(), enabledAtStart);
    QCOMPARE(bench.radio("radio_No")->isChecked(), !enabledAtStart);

    // Clicks the button that is not checked yet. A click on the checked one would not toggle it,
    // and the command expected below is the opposite of the starting state.
    QRadioButton *flip = bench.radio(enabledAtStart ? "radio_No" : "radio_Yes");
    flip->click();
    bench.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), QStringLiteral("配置成功"), kWaitMs);
    // PSRPOSBIAS starts disabled, so its row expects "CONFIG PSRPOSBIAS ENABLE \r\n". The blank
    // before the line end belongs to the exact bytes.
    const QByteArray command = "CONFIG " + key + (enabledAtStart ? " DISABLE \r\n" : " ENABLE \r\n");
    QCOMPARE(bench.sim->received(), "config\r\n" + command);
}

void E2eTest::errorEchoIsFailure()
{
    Bench bench;
    QVERIFY(bench.connectReceiver());
    QVERIFY(bench.open(1));
    bench.choose(23);
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), QStringLiteral("查询成功"), kWaitMs);
    // Switched only after the query has succeeded, so the failure can come from the set alone.
    bench.sim->setOption(QStringLiteral("config.ack"), QStringLiteral("error"));
    bench.radio("radio_Yes")->click();
    bench.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), QStringLiteral("配置失败"), kWaitMs);
    QCOMPARE(bench.sim->received(), QByteArray("config\r\nCONFIG AGNSS ENABLE \r\n"));
}

void E2eTest::silentReceiverTimesOut()
{
    Bench bench;
    QVERIFY(bench.connectReceiver());
    // Silence is set before the family is opened, so the opening query gets no answer either.
    bench.sim->setSilent(true);
    QVERIFY(bench.open(1));
    // The spy is made after the opening and does not count its request. A count of 1 at the end
    // shows that a timed-out query is not sent again.
    QSignalSpy sent(&bench.brisolet, &Brisolet::sendCmdRequest);
    bench.choose(23);
    // No byte comes back: the host's 5 s timer reports the time-out.
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), QStringLiteral("查询响应超时"), 15000);
    QCOMPARE(bench.sim->received(), QByteArray("config\r\n"));
    QVERIFY(!bench.host->currentPanel()->pollPending);
    QCOMPARE(sent.count(), 1);
}

void E2eTest::unansweredSetTimesOut()
{
    Bench bench;
    QVERIFY(bench.connectReceiver());
    QVERIFY(bench.open(1));
    bench.choose(23);
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), QStringLiteral("查询成功"), kWaitMs);
    // The query above needed a normal answer to reach a known state; from here on the receiver
    // takes the command but sends no echo.
    bench.sim->setOption(QStringLiteral("config.ack"), QStringLiteral("none"));
    bench.radio("radio_Yes")->click();
    bench.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(bench.statusText(), QStringLiteral("配置响应超时"), 15000);
    QCOMPARE(bench.sim->received(), QByteArray("config\r\nCONFIG AGNSS ENABLE \r\n"));
    QVERIFY(!bench.host->currentPanel()->cfgPending);
}

void E2eTest::saveconfig()
{
    Bench bench;
    QVERIFY(bench.connectReceiver());
    QVERIFY(bench.open(1));
    bench.host->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    // A save has no reply to wait for, so the test waits for the bytes at the receiver before it
    // compares them and the status line.
    QVERIFY(bench.sim->waitForReceived("saveconfig\r\n", kWaitMs));
    QCOMPARE(bench.sim->received(), QByteArray("saveconfig\r\n"));
    // Saving starts no request; the status line says that the save went out, not the opening
    // query's outcome.
    QCOMPARE(bench.statusText(), QStringLiteral("保存指令已发送"));
    QVERIFY(!bench.host->currentPanel()->cfgPending);
}

QTEST_MAIN(E2eTest)
#include "tst_e2e.moc"
