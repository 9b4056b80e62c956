// The $CFG panels against a simulated receiver of families 4 and 5 on a pseudo-terminal, through
// the real serial device link and receiver router: exact query and set bytes, the controls
// showing the receiver's state, round trips of a change, the message rate chains, and the
// failures and time-outs the status line reports; all of it also under 10 Hz of NMEA output.

#include "cfglivebench.h"
#include "panels/cfg/cfgmsgwidget.h"

using namespace cfglive;

namespace {

// Builds the rate queries for one message class, ids first to last inclusive, as one byte string
// to compare with everything the simulator has received. chainBytes(9, 1, 4) gives four lines,
// $CFGMSG,9,1 to $CFGMSG,9,4, each ended by CR LF; a first above last gives an empty string.
QByteArray chainBytes(int cls, int first, int last)
{
    QByteArray bytes;
    for (int id = first; id <= last; ++id)
        bytes += "$CFGMSG," + QByteArray::number(cls) + ',' + QByteArray::number(id) + "\r\n";
    return bytes;
}

} // namespace

// One bench and one connection serve the whole run, so the tests keep apart by calling start()
// with a family and a new bank before they touch a panel. The byte comparisons rely on the
// simulator's log being empty after start(), and the expected control states on the receiver's
// settings being fresh again.
class LiveCfgFormsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void forms_data();
    void forms();
    void messageRates_data();
    void messageRates();
    void refusedSetFails();
    void staleAckDoesNotComplete();
    void refusedQueries_data();
    void refusedQueries();
    void silenceTimesOut();
    void silentClassChainTimesOut();
    void sensorSetOutlivesImuWait();

private:
    std::unique_ptr<Bench> m_bench;
    // Counts the starts of the whole run and is not reset between tests. Since nextBank()
    // increments first, the names run from "1" and none repeats, even in refusedQueries, which
    // starts five times. Without a new bank, a value set by one row could show up as the "before"
    // of a later one.
    int m_bank = 0;
    QString nextBank() { return QString::number(++m_bank); }
};

void LiveCfgFormsTest::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the test functions, so a missing noise
    // file shows here once and not in the rows that need it.
    QVERIFY(QFile::exists(QString::fromLatin1(kNoiseFile)));
    m_bench = std::make_unique<Bench>();
    QVERIFY(m_bench->connectReceiver());
}

void LiveCfgFormsTest::cleanupTestCase()
{
    m_bench.reset();
}

void LiveCfgFormsTest::forms_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("query");    // empty: the row sends none
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("before");      // as the receiver's state shows
    QTest::addColumn<QString>("after");       // the user's change; empty: no set
    QTest::addColumn<QByteArray>("set");
    QTest::addColumn<bool>("noise");

    struct Row
    {
        int family;   // 0: both
        int row;
        const char *query;
        const char *control;
        const char *before;
        const char *after;
        const char *set;
    };
    using namespace CfgRows;
    // A row changes one control, but the set carries the form's other values too, as the receiver
    // reported them. For Rtk, AutoControl_1 goes from index 2 to 3 and the line becomes
    // $CFGRTK,30,3,1, with 30 and 1 left as they were. "#n" is a combo index, "[x]" and "[ ]" a
    // check box, anything else plain text. Rows are split by family where the same panel has other
    // controls, values or bytes.
    const Row rows[] = {
        {0, Port, "$CFGPRT\r\n", "OutRTCMCheck", "[ ]", "[x]", "$CFGPRT,1,h0,115200,129,7\r\n"},
        {5, Constellation, "$CFGSYS\r\n", "GPSCheck", "[ ]", "[x]", "$CFGSYS,h01\r\n"},
        {4, Constellation, "$CFGSYS\r\n", "GPSCheck_L1CA", "[x]", "[ ]", "$CFGSYS,h155156\r\n"},
        {0, Rtk, "$CFGRTK\r\n", "AutoControl_1", "#2", "#3", "$CFGRTK,30,3,1\r\n"},
        {0, WakeUp, "$CFGACC\r\n", "AutoControl_1", "#0", "#1", "$CFGACC,100,1\r\n"},
        {5, PositioningRate, "$CFGNAV\r\n", "AutoControl_2", "#1", "#0", "$CFGNAV,100,100,2\r\n"},
        {4, PositioningRate, "$CFGNAV\r\n", "AutoControl_2", "20", "50", "$CFGNAV,100,100,50\r\n"},
        {0, Heading, "$CFGCOG\r\n", "AutoControl_0", "#1", "#0", "$CFGCOG,0\r\n"},
        {5, TimePulse, "$CFGTP\r\n", "AutoControl_3", "#0", "#1", "$CFGTP,1000000,100000,15,0,0,0\r\n"},
        {4, TimePulse, "$CFGTP\r\n", "AutoControl_3", "#0", "#1", "$CFGTP,1000000,100000,7,0,0,0\r\n"},
        {0, TimeAiding, "", "AutoControl_0", "", "2024", "$AIDTIME,2024,,,,,,\r\n"},
        {0, PositionAiding, "", "AutoControl_1", "#0", "#1", "$AIDPOS,,S,,E,\r\n"},
        {0, AidingData, "$AIDINFO\r\n", "AutoControl_0", "H0000000001", "", ""},
        {0, Imu, "$CFGIMUMEAS\r\n", "FWDCombo", "#1", "#0", "$CFGIMUMEAS,20\r\n"},
        {0, ElevationMask, "$CFGMSK\r\n", "AutoControl_0", "5", "10", "$CFGMSK,10\r\n"},
        {0, ThousandWeeks, "$CFGKILOWEEK\r\n", "AutoControl_0", "2", "3", "$CFGKILOWEEK,3\r\n"},
        {0, LeapSecond, "$CFGLEAPSEC\r\n", "AutoControl_0", "#2", "#0", "$CFGLEAPSEC,0,1,18,4,18,18\r\n"},
    };
    // Each family takes 14 of the 17 rows: 11 shared and 3 of its own. With and without noise,
    // that makes 56 test rows.
    for (bool noise : {false, true}) {
        for (int family : {5, 4}) {
            for (const Row &r : rows) {
                if (r.family != 0 && r.family != family)
                    continue;
                // The aiding rows that send no query take their tag from the set line instead.
                // trimmed() drops the CR LF, which gives tags such as "5 $CFGPRT +NMEA".
                const QByteArray name = QByteArray(r.query[0] ? r.query : r.set).trimmed();
                QTest::addRow("%d %s%s", family, name.constData(), noise ? " +NMEA" : "")
                    << family << r.row << QByteArray(r.query) << QString::fromLatin1(r.control)
                    << QString::fromLatin1(r.before) << QString::fromLatin1(r.after) << QByteArray(r.set) << noise;
            }
        }
    }
}

void LiveCfgFormsTest::forms()
{
    QFETCH(int, family);
    QFETCH(int, row);
    QFETCH(QByteArray, query);
    QFETCH(QString, control);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QByteArray, set);
    QFETCH(bool, noise);
    QVERIFY(m_bench->start(family, nextBank(), noise));
    // A failed Qt Test check inside a helper leaves just that helper, so anything added after this
    // call would still run.
    checkRoundTrip(*m_bench, row, query, control, before, after, set);
}

void LiveCfgFormsTest::messageRates_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<bool>("noise");
    QTest::newRow("5") << 5 << false;
    QTest::newRow("4") << 4 << false;
    QTest::newRow("5 +NMEA") << 5 << true;
    QTest::newRow("4 +NMEA") << 4 << true;
}

void LiveCfgFormsTest::messageRates()
{
    QFETCH(int, family);
    QFETCH(bool, noise);
    Bench &b = *m_bench;
    CfgHost &h = b.host;
    QVERIFY(b.start(family, nextBank(), noise));

    h.choose(CfgRows::Messages);
    // The navigation interval is asked first because the rates are counts of that interval and the
    // combos show Hz. Family 4 has one id more in class 0, so its chain is 10 lines against 9 for
    // family 5.
    const QByteArray chain = "$CFGNAV\r\n" + chainBytes(0, 0, family == 4 ? 8 : 7);
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询成功"), kWaitMs);
    // Compared after the status has turned to success, which comes at the end of the chain; an
    // earlier look could find half of it.
    QCOMPARE(b.sim->received(), chain);
    // The receiver's rates at 100 ms: GGA 1 -> 10Hz, GSV 10 -> 1Hz, RMC 2 -> 5Hz.
    QCOMPARE(shown(h, QStringLiteral("comboBox_GGA")), QStringLiteral("#3"));
    QCOMPARE(shown(h, QStringLiteral("comboBox_GSV")), QStringLiteral("#1"));
    QCOMPARE(shown(h, QStringLiteral("comboBox_RMC")), QStringLiteral("#2"));
    QCOMPARE(shown(h, QStringLiteral("checkBox_GLL")), QStringLiteral("[ ]"));

    change(h, QStringLiteral("comboBox_GGA"), QStringLiteral("#1"));
    // Index 1 is 1 Hz, which at 100 ms is a rate of 10: 1000 / (100 * 10) = 1. The set also
    // repeats the unchanged GSV (10) and RMC (2), while the unticked messages get no line.
    const QByteArray lines = "$CFGMSG,0,0,10\r\n$CFGMSG,0,3,10\r\n$CFGMSG,0,4,2\r\n";
    h.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("配置成功"), kWaitMs);
    QCOMPARE(b.sim->received(), chain + lines);

    // Reading back shows that GGA's new index is now the receiver's state and not just what the
    // user left in the combo. The log has not been cleared, so the comparison below covers the
    // order of query, set and query.
    h.checkButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询成功"), kWaitMs);
    QCOMPARE(shown(h, QStringLiteral("comboBox_GGA")), QStringLiteral("#1"));
    QCOMPARE(b.sim->received(), chain + lines + chain);

    // Another class, chosen by the user: its own chain.
    b.sim->clearReceived();
    // Choosing a class starts its chain without a button press. The wait that follows looks for
    // the same text the last query left, so it depends on the change of class clearing the status
    // at once.
    h.control<QComboBox>(QStringLiteral("MsgClassCombo"))->setCurrentIndex(2);
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询成功"), kWaitMs);
    // One entry of the class combo covers two message classes here, seven queries in a row.
    // $CFGNAV is not asked again, since the interval is known from the first chain.
    QCOMPARE(b.sim->received(), chainBytes(2, 3, 5) + chainBytes(9, 1, 4));
    QCOMPARE(shown(h, QStringLiteral("comboBox_MSM")), QStringLiteral("#3"));
    QCOMPARE(shown(h, QStringLiteral("comboBox_Receiver")), QStringLiteral("#1"));
    if (family == 4) {
        b.sim->clearReceived();
        h.control<QComboBox>(QStringLiteral("MsgClassCombo"))->setCurrentIndex(3);
        QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询成功"), kWaitMs);
        // The sensor messages are timed by the IMU intervals, not the navigation interval, so
        // $CFGIMUMEAS leads this chain.
        QCOMPARE(b.sim->received(), "$CFGIMUMEAS\r\n" + chainBytes(4, 0, 5));
        // IMURAW rate 2 on the 10 ms IMU interval: 50 Hz; GYOACC rate 1 on 20 ms: 50 Hz.
        QCOMPARE(h.control<QComboBox>(QStringLiteral("comboBox_IMURAW7"))->currentText(), QStringLiteral("50Hz"));
        QCOMPARE(h.control<QComboBox>(QStringLiteral("comboBox_GYOACC"))->currentText(), QStringLiteral("50Hz"));
    }
}

void LiveCfgFormsTest::refusedSetFails()
{
    Bench &b = *m_bench;
    CfgHost &h = b.host;
    QVERIFY(b.start(5, nextBank(), true));
    h.choose(CfgRows::Rtk);
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询成功"), kWaitMs);
    // Set after the query has succeeded, so that the panel holds real values and just the set is
    // refused.
    b.sim->setOption(QStringLiteral("cfg.ack"), QStringLiteral("fail"));
    change(h, QStringLiteral("AutoControl_2"), QStringLiteral("#0"));
    h.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("配置失败"), kWaitMs);
    // The refused set is in the log once: the panel does not send it again. 30 and 2 are the
    // values from the query.
    QCOMPARE(b.sim->received(), QByteArray("$CFGRTK\r\n$CFGRTK,30,2,0\r\n"));
}

void LiveCfgFormsTest::staleAckDoesNotComplete()
{
    Bench &b = *m_bench;
    CfgHost &h = b.host;
    QVERIFY(b.start(4, nextBank(), false));
    h.choose(CfgRows::ElevationMask);
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询成功"), kWaitMs);
    // Makes the simulator send an OK that names CFGNAV while the panel is waiting for CFGMSK. With
    // the real answer switched off below, the stale one is all that arrives.
    b.sim->setOption(QStringLiteral("cfg.staleOk"), QStringLiteral("CFGNAV"));
    b.sim->setOption(QStringLiteral("cfg.ack"), QStringLiteral("none"));
    change(h, QStringLiteral("AutoControl_0"), QStringLiteral("15"));
    h.sendButton->click();
    // Waits until the stale answer is in the panel's buffer. Without this the two checks below
    // would also pass when nothing had arrived yet, and would prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(h.panel()->replyBuffer.contains("$OK,CFGNAV"), kWaitMs);
    QVERIFY(h.statusText().isEmpty());
    QVERIFY(h.panel()->cfgPending);
    // With the answer after the stale one, the set completes.
    b.sim->setOption(QStringLiteral("cfg.ack"), QString());
    // The first set is still pending; a second press sends the same line again, which is why
    // $CFGMSK,15 stands twice in the log.
    h.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("配置成功"), kWaitMs);
    QCOMPARE(b.sim->received(), QByteArray("$CFGMSK\r\n$CFGMSK,15\r\n$CFGMSK,15\r\n"));
}

void LiveCfgFormsTest::refusedQueries_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("a part missing") << "short";
    QTest::newRow("bad checksum") << "badsum";
}

void LiveCfgFormsTest::refusedQueries()
{
    QFETCH(QString, mode);
    Bench &b = *m_bench;
    CfgHost &h = b.host;
    for (int row : {int(CfgRows::Rtk), int(CfgRows::Port), int(CfgRows::Constellation), int(CfgRows::Imu)}) {
        // Starting comes before the option, because opening a family sends a query of its own that
        // must still be answered properly.
        QVERIFY(b.start(5, nextBank(), false));
        b.sim->setOption(QStringLiteral("cfg.query"), mode);
        h.choose(row);
        QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询失败"), kWaitMs);
    }
    // The rate chain reads on and reports the failure at its end.
    QVERIFY(b.start(5, nextBank(), false));
    b.sim->setOption(QStringLiteral("cfg.query"), mode);
    h.choose(CfgRows::Messages);
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询失败"), kWaitMs);
    // All nine queries went out although the replies were bad from the first on; a bad reply does
    // not stop the chain, unlike silence.
    QCOMPARE(b.sim->received(), "$CFGNAV\r\n" + chainBytes(0, 0, 7));
}

void LiveCfgFormsTest::silenceTimesOut()
{
    Bench &b = *m_bench;
    CfgHost &h = b.host;
    QVERIFY(b.start(5, nextBank(), true));
    b.sim->setOption(QStringLiteral("cfg.query"), QStringLiteral("none"));
    h.choose(CfgRows::Rtk);
    QVERIFY(b.sim->waitForReceived("$CFGRTK\r\n", kWaitMs));
    // Must be checked before start(1) below, which would itself arm an idle timer and hide a panel
    // that never started one.
    QVERIFY(h.replyTimer->isActive());
    // The time-out is reached without waiting it out: the bench's clock moves on and the running
    // timer is restarted with 1 ms.
    b.clock.advance(3);
    h.replyTimer->start(1);   // the host's timer, due now
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询响应超时"), kWaitMs);
}

void LiveCfgFormsTest::silentClassChainTimesOut()
{
    Bench &b = *m_bench;
    CfgHost &h = b.host;
    QVERIFY(b.start(4, nextBank(), true));
    h.choose(CfgRows::Messages);
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询成功"), kWaitMs);
    // The first class is loaded with normal answers; silence begins just before the second class
    // is chosen.
    b.sim->setOption(QStringLiteral("cfg.query"), QStringLiteral("none"));
    b.sim->clearReceived();
    h.control<QComboBox>(QStringLiteral("MsgClassCombo"))->setCurrentIndex(1);
    QVERIFY(b.sim->waitForReceived("$CFGMSG,1,0\r\n", kWaitMs));
    // The chain has a timer of its own inside the panel, found by its object name, apart from the
    // host's replyTimer used in silenceTimesOut.
    auto *chainTimer = h.panel()->findChild<QTimer *>(QStringLiteral("chainTimer"));
    QVERIFY(chainTimer && chainTimer->isActive());
    b.clock.advance(5);
    chainTimer->start(1);   // the chain's timer, due now
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询响应超时"), kWaitMs);
    // A single query is in the log: the chain sends the next one after a reply to the last, and a
    // time-out ends it.
    QCOMPARE(b.sim->received(), QByteArray("$CFGMSG,1,0\r\n"));
}

void LiveCfgFormsTest::sensorSetOutlivesImuWait()
{
    Bench &b = *m_bench;
    CfgHost &h = b.host;
    QVERIFY(b.start(4, nextBank(), false));
    h.choose(CfgRows::Messages);
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询成功"), kWaitMs);
    // The IMU interval never comes; the two acknowledgements of a set come 0.9 s and 1.3 s after it,
    // on either side of the moment the panel's 1 s IMU wait would run out.
    b.sim->setOption(QStringLiteral("cfg.query"), QStringLiteral("none"));
    // The second delay counts from the first acknowledgement: 900 ms, then 900 + 400 = 1300 ms.
    b.sim->setOption(QStringLiteral("cfg.ackDelaysMs"), QStringLiteral("900,400"));
    b.sim->clearReceived();
    h.control<QComboBox>(QStringLiteral("MsgClassCombo"))->setCurrentIndex(3);
    change(h, QStringLiteral("checkBox_GYOACC"), QStringLiteral("[x]"));
    change(h, QStringLiteral("checkBox_NAVATT"), QStringLiteral("[x]"));
    // Pressed straight after the class was chosen, while the wait for the IMU interval is still
    // running, so that wait ends in the middle of the set.
    h.sendButton->click();
    const QByteArray sent = "$CFGIMUMEAS\r\n$CFGMSG,4,0,0\r\n$CFGMSG,4,2,0\r\n";
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("配置成功"), kWaitMs);
    QCOMPARE(b.sim->received(), sent);
    // Nothing more goes out on its own.
    QTest::qWait(3000);
    QCOMPARE(b.sim->received(), sent);
}

QTEST_MAIN(LiveCfgFormsTest)
#include "tst_live_cfgforms.moc"
