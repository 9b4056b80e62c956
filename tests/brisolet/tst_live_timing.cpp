// The timing receivers' panels against a simulated timing receiver on a pseudo-terminal, through
// the real serial device link and receiver router: for every row of the timing tree the exact
// query bytes, the receiver's state shown, a change sent byte-exact and acknowledged, and the new
// value read back; refusals, silence, a stale acknowledgement and 10 Hz of NMEA output beside it.

#include "configbench.h"
#include "recsim/families/timingfamily.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

using configbench::kWaitMs;
const QString kQueryOk = QStringLiteral("查询成功");
const QString kSetOk = QStringLiteral("配置成功");
const char kNoiseFile[] = TESSAROX_SHARED_DATA_DIR "/nmea/gpsd-ublox-zed-f9p-nmea.log";
constexpr int kTimingFamily = 7;
// A family number other than the timing one; opening it makes the window drop the timing panels,
// so that start() gets new ones.
constexpr int kNoTable = 3;

// Rows of the timing tree.
namespace Row {
// The values are the row numbers handed to choose(), so they must follow the order of the tree.
// They also lead the test names, as in "10 $CFGPRT".
constexpr int UtcStandard = 0, Systems = 1, Nmea = 2, TimingMode = 3, LeapSecond = 4, GpsWeeks = 5,
              IrnssWeeks = 6, Thresholds = 7, SatelliteMask = 8, MeasurementFilter = 9, Ports = 10, TimePulse = 11,
              Messages = 12, Clear = 13, Save = 14;
}

// A timing receiver on the configuration window's feed, with the panels' clock held.
struct TimingBench : configbench::Bench
{
    TimingBench() : Bench(QStringList{QStringLiteral("timing")}) {}

    // A fresh receiver and fresh panels (another family drops them), with or without NMEA output.
    // Opening the timing tree queries its first row; that is awaited and set apart.
    bool start(const QString &bank, bool noise)
    {
        // The bench is shared by all tests, so whatever an earlier one left running or switched on
        // is undone first. An unchanged stream would also mix into the opening query.
        sim->stopStream();
        // An empty value puts an option back to normal. Only these three are reset here; a test
        // that sets another one has to reset it itself, as slowChunkedReplies() does.
        for (const char *key : {"timing.query", "timing.ack", "timing.staleOk"})
            sim->setOption(QLatin1String(key), QString());
        // Callers pass a name not used before in this run. The receiver then starts from its
        // initial settings, on which the expected "before" values rest.
        sim->setOption(QStringLiteral("timing.bank"), bank);
        // Opening the other family first is what makes the next open() build new panels; without
        // it, edits from the last test could remain in the controls.
        open(kNoTable);
        sim->clearReceived();
        open(kTimingFamily);
        // The bytes are compared as well as the status, so a second query or a stray command at
        // opening stops the test here and not in a later comparison.
        if (!QTest::qWaitFor([this] { return statusText() == kQueryOk; }, kWaitMs)
            || sim->received() != "$CFGUTCSTD\r\n") {
            qWarning("opening query: \"%s\", receiver got \"%s\"", qPrintable(statusText()),
                     sim->received().constData());
            return false;
        }
        sim->clearReceived();
        // The output begins only after the opening query is settled, so noise touches just the
        // part under test.
        if (noise) {
            recsim::StreamOptions options;
            options.linesPerSecond = 10;
            options.loop = true;
            sim->streamFile(QString::fromLatin1(kNoiseFile), options);
        }
        return true;
    }
    // Asked anew on each call, because the current panel changes with every row chosen. A row must
    // have been opened before control() is used.
    CfgBaseWidget1 *panel() const { return host->currentPanel(); }
    QWidget *control(const QString &name) const { return panel()->findChild<QWidget *>(name); }

    // "#n" a list's index, "[x]"/"[ ]" a box, else an edit's text.
    QString shown(const QString &name) const
    {
        // A name that is not found gives null, which fails each cast, so the result is "<no
        // name>". That text then shows up in the failed comparison instead of a crash.
        QWidget *w = control(name);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return QStringLiteral("#%1").arg(combo->currentIndex());
        if (auto *check = qobject_cast<QCheckBox *>(w))
            return check->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            return edit->text();
        return QStringLiteral("<no %1>").arg(name);
    }
    // As a user: picks an option, clicks a box into the state, types into an edit.
    void change(const QString &name, const QString &value) const
    {
        // An unknown name changes nothing and reports nothing; the mistake appears later as wrong
        // bytes sent.
        QWidget *w = control(name);
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // Skips the "#": "#4" selects index 4.
            combo->setCurrentIndex(value.mid(1).toInt());
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            // A click toggles, so it is made only when the box is not yet in the wanted state;
            // "[x]" on a ticked box leaves it alone.
            if (check->isChecked() != (value == QLatin1String("[x]")))
                check->click();
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->setText(value);
        }
    }
    bool awaitStatus(const QString &expected) const
    {
        // The wait ends at the first text of any kind, so a wrong outcome is reported at once
        // instead of after kWaitMs. For the same reason an old text must be gone before the call,
        // or it is taken for the new outcome.
        if (!QTest::qWaitFor([this] { return !statusText().isEmpty(); }, kWaitMs))
            return false;
        if (statusText() != expected)
            qWarning("status \"%s\", expected \"%s\"", qPrintable(statusText()), qPrintable(expected));
        return statusText() == expected;
    }

    // Time stands still for the panels unless a test advances it, so a slow machine cannot cause a
    // time-out; tests that want one call advance() and then fire the host's timer.
    ManualClock clock;
};

} // namespace

// One receiver and one window serve all the tests. Each test calls start() with nextBank() first,
// which is what keeps them independent of each other and of their order.
class LiveTimingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rows_data();
    void rows();
    void slowChunkedReplies();
    void refusedSetFails();
    void refusedQueries_data();
    void refusedQueries();
    void silenceTimesOut();
    void staleAckDoesNotComplete();
    void untickedRunningMessageStops();

private:
    std::unique_ptr<TimingBench> m_bench;
    int m_bank = 0;
    // Counts up before use, so the first bank is "1" and no name comes twice in a run.
    QString nextBank() { return QString::number(++m_bank); }
};

void LiveTimingTest::initTestCase()
{
    QVERIFY(QFile::exists(QString::fromLatin1(kNoiseFile)));
    // The family has to be registered before the bench is built, since the bench asks for "timing"
    // by name.
    recsim::registerFamily(recsim::families::timing());
    m_bench = std::make_unique<TimingBench>();
    QVERIFY(m_bench->connectReceiver());
}

void LiveTimingTest::cleanupTestCase()
{
    m_bench.reset();
}

// Fifteen rows of the tree, each without and with NMEA output, make thirty cases. The noisy pass
// expects the same "before" values as the quiet one, so it relies on start() giving a fresh bank.
void LiveTimingTest::rows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("query");     // empty: the row has none
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("before");       // the receiver's state as shown
    QTest::addColumn<QStringList>("changes");  // "control=value", as the user makes them
    QTest::addColumn<QString>("after");        // the control once the receiver has the change
    QTest::addColumn<QByteArray>("set");
    QTest::addColumn<bool>("noise");

    struct Case
    {
        int row;
        const char *query;
        const char *control;
        const char *before;
        // A list, because some sets need more than one step: the second port is ticked first and
        // only then given its rate.
        QStringList changes;
        const char *after;
        const char *set;
    };
    // Some expected bytes can be worked out. Satellites 1, 2 and 32 set bits 0, 1 and 31, which
    // gives h80000003. Ticking bit 3 of the time pulse turns 5 into 5 + 8 = 13. Bit 3 alone clears
    // with h8, and bits 0 and 14 save with h4001. List index 5 stands for 6 satellites in the
    // measurement filter. Clear and Save have no query, so their "after" is empty and unused.
    const QList<Case> cases = {
        {Row::UtcStandard, "$CFGUTCSTD\r\n", "cboBox_UTCSELECT", "#1", {"cboBox_UTCSELECT=#4"}, "#4",
         "$CFGUTCSTD,255\r\n"},
        {Row::Systems, "$cfggnss\r\n", "checkBox_GAL_E5a", "[ ]", {"checkBox_GAL_E5a=[x]"}, "[x]",
         "$CFGGNSS,h3039\r\n"},
        {Row::Nmea, "$CFGNMEA\r\n", "cboBox_UTCSELECT", "#1", {"cboBox_UTCSELECT=#0"}, "#0", "$CFGNMEA,h51\r\n"},
        {Row::TimingMode, "$cfgtm\r\n", "lineEdit_duration", "2000", {"lineEdit_duration=3600"}, "3600",
         "$CFGTM,2,3600,500,40.1,116.2,60.5\r\n"},
        {Row::LeapSecond, "$cfgleapsec\r\n", "cboBox_leapmode", "#1", {"cboBox_leapmode=#2"}, "#2",
         "$CFGLEAPSEC,2,1,18,4,8\r\n"},
        {Row::GpsWeeks, "$cfgwnkror\r\n", "lineEdit_basewnk", "200", {"lineEdit_basewnk=300"}, "300",
         "$CFGWNKROR,1,300,2\r\n"},
        {Row::IrnssWeeks, "$CFGIRNSSWNKROR\r\n", "cboBox_enable", "#0", {"cboBox_enable=#1"}, "#1",
         "$CFGIRNSSWNKROR,1,5,1\r\n"},
        {Row::Thresholds, "$CFGTIMTH\r\n", "lineEdit_timTP", "100", {"lineEdit_timTP=150"}, "150",
         "$CFGTIMTH,150,10,3,1\r\n"},
        {Row::SatelliteMask, "$CFGSATMASK\r\n", "lineEdit_gps", "1,32", {"lineEdit_gps=1,2,32"}, "1,2,32",
         "$CFGSATMASK,h0,h80000003,h0,h0,h00000003,h0,h0,h0,h00002000,h00002000,h00002000,h00002000\r\n"},
        {Row::MeasurementFilter, "$CFGPMF\r\n", "cboBox_minsatnum", "#3", {"cboBox_minsatnum=#5"}, "#5",
         "$CFGPMF,10,6,30\r\n"},
        {Row::Ports, "$CFGPRT,1\r\n$CFGPRT,2\r\n\r\n", "cboBox_com2", "#0",
         {"checkBox_com2=[x]", "cboBox_com2=#5"}, "#5", "$CFGPRT,2,0,460800,,\r\n"},
        {Row::TimePulse, "$cfgtp\r\n", "checkBox_bit3", "[ ]", {"checkBox_bit3=[x]"}, "[x]",
         "$CFGTP,1000000,100000,13,1,0,10,20,30\r\n"},
        {Row::Messages, "LOGLISTA\r\n", "cboBox_zda", "#2", {"cboBox_zda=#3"}, "#3",
         "$CFGMSG,0,0,1\r\n$CFGMSG,0,4,1\r\n$CFGMSG,0,6,0.1\r\n$CFGMSG,5,0,1\r\n"},
        {Row::Clear, "", "checkBox_bit3", "[ ]", {"checkBox_bit3=[x]"}, "", "$CFGCLR,h8\r\n"},
        {Row::Save, "", "checkBox_bit0", "[ ]", {"checkBox_bit0=[x]", "checkBox_bit14=[x]"}, "",
         "$CFGSAVE,h4001\r\n"},
    };
    for (bool noise : {false, true}) {
        for (const Case &c : cases) {
            // The test is named after the command up to its first comma, taken from the set where
            // the row has no query: "$CFGPRT,1..." gives "$CFGPRT", and Clear gives "$CFGCLR".
            const QByteArray name = QByteArray(c.query[0] ? c.query : c.set).split(',').first().trimmed();
            QTest::addRow("%d %s%s", c.row, name.constData(), noise ? " +NMEA" : "")
                << c.row << QByteArray(c.query) << QString::fromLatin1(c.control) << QString::fromLatin1(c.before)
                << c.changes << QString::fromLatin1(c.after) << QByteArray(c.set) << noise;
        }
    }
}

// One full round for a row: query, state shown, change, set, and read-back. The receiver's record
// is not cleared on the way, so each comparison is the whole traffic so far and any extra byte
// fails it.
void LiveTimingTest::rows()
{
    QFETCH(int, row);
    QFETCH(QByteArray, query);
    QFETCH(QString, control);
    QFETCH(QString, before);
    QFETCH(QStringList, changes);
    QFETCH(QString, after);
    QFETCH(QByteArray, set);
    QFETCH(bool, noise);
    TimingBench &b = *m_bench;
    QVERIFY(b.start(nextBank(), noise));

    b.choose(row);
    if (!query.isEmpty()) {
        QVERIFY(b.awaitStatus(kQueryOk));
        QCOMPARE(b.sim->received(), query);
    } else {
        // Nothing was asked, so no reply may be awaited; a running timer would end in a time-out
        // that belongs to no request.
        QVERIFY(!b.replyTimer->isActive());
    }
    QCOMPARE(b.shown(control), before);

    for (const QString &step : changes) {
        // Split at the first "=" only: "checkBox_com2=[x]" gives the control's name and "[x]".
        const int equals = step.indexOf(QLatin1Char('='));
        b.change(step.left(equals), step.mid(equals + 1));
    }
    b.sendButton->click();
    QVERIFY(b.awaitStatus(kSetOk));
    QCOMPARE(b.sim->received(), query + set);
    if (query.isEmpty())
        return;

    // The receiver now answers the new value, also after the control was moved back.
    b.change(control, before);
    // The control shows the old value again at this point, so the new one can only come from the
    // receiver's reply.
    b.checkButton->click();
    QVERIFY(b.awaitStatus(kQueryOk));
    QCOMPARE(b.shown(control), after);
    QCOMPARE(b.sim->received(), query + set + query);
}

// Replies that come late and in small pieces must be put together before they are judged. The 300
// ms cost nothing against the time-out, because the panels' clock does not move.
void LiveTimingTest::slowChunkedReplies()
{
    TimingBench &b = *m_bench;
    QVERIFY(b.start(nextBank(), false));
    // 300 ms late, in pieces of 7 bytes.
    b.sim->setOption(QStringLiteral("timing.delayMs"), QStringLiteral("300"));
    // Pieces of 7 bytes cut through lines and fields, so no line of a reply arrives whole.
    b.sim->setOption(QStringLiteral("timing.chunkSize"), QStringLiteral("7"));
    b.sim->setOption(QStringLiteral("timing.chunkGapMs"), QStringLiteral("2"));
    b.choose(Row::Ports);
    QVERIFY(b.awaitStatus(kQueryOk));
    QCOMPARE(b.shown(QStringLiteral("cboBox_com1")), QStringLiteral("#4"));
    b.choose(Row::Messages);
    QVERIFY(b.awaitStatus(kQueryOk));
    QCOMPARE(b.shown(QStringLiteral("checkBox_tpfinfo")), QStringLiteral("[x]"));
    b.change(QStringLiteral("cboBox_gga"), QStringLiteral("#2"));
    b.sendButton->click();
    QVERIFY(b.awaitStatus(kSetOk));
    // Only the end is compared, since the record also holds the two rows' queries. Choosing "#2"
    // for GGA gives the period 0.2; the other three lines repeat what was read.
    QVERIFY(b.sim->received().endsWith("$CFGMSG,0,0,0.2\r\n$CFGMSG,0,4,1\r\n$CFGMSG,0,6,0.2\r\n$CFGMSG,5,0,1\r\n"));
    // start() does not reset these three, so the tests that follow would otherwise get slow
    // replies too.
    for (const char *key : {"timing.delayMs", "timing.chunkSize", "timing.chunkGapMs"})
        b.sim->setOption(QLatin1String(key), QString());
}

// The refusal must be recognised among the NMEA lines. Only the fifth value differs from what was
// read: the time base goes from 0 to 1.
void LiveTimingTest::refusedSetFails()
{
    TimingBench &b = *m_bench;
    QVERIFY(b.start(nextBank(), true));
    b.choose(Row::TimePulse);
    QVERIFY(b.awaitStatus(kQueryOk));
    b.sim->setOption(QStringLiteral("timing.ack"), QStringLiteral("fail"));
    b.change(QStringLiteral("cboBox_timebase"), QStringLiteral("#1"));
    b.sendButton->click();
    QVERIFY(b.awaitStatus(QStringLiteral("配置失败")));
    QCOMPARE(b.sim->received(), QByteArray("$cfgtp\r\n$CFGTP,1000000,100000,5,1,1,10,20,30\r\n"));
}

void LiveTimingTest::refusedQueries_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("a part missing") << "short";
    QTest::newRow("bad checksum") << "badsum";
    QTest::newRow("$FAIL") << "fail";
}

// A reply that is incomplete or damaged fails the query as soon as it is judged, while "$FAIL" is
// not taken for a reply at all and leaves the query to the time-out.
void LiveTimingTest::refusedQueries()
{
    QFETCH(QString, mode);
    TimingBench &b = *m_bench;
    for (int row : {Row::TimingMode, Row::Systems, Row::SatelliteMask, Row::Ports, Row::Messages}) {
        // start() resets the query mode, so the opening query of each round is answered properly;
        // the mode is set only afterwards.
        QVERIFY(b.start(nextBank(), false));
        b.sim->setOption(QStringLiteral("timing.query"), mode);
        b.choose(row);
        if (mode == QLatin1String("fail")) {
            // A refused query is no reply: the panel waits until the time-out.
            QTRY_VERIFY_WITH_TIMEOUT(b.panel()->replyBuffer.contains("$FAIL"), kWaitMs);
            // "$FAIL" has already been received here, so an empty status shows that it was passed
            // over and not merely late.
            QVERIFY2(b.statusText().isEmpty(), qPrintable(b.statusText()));
            // Both steps are needed: the clock makes the time-out due, and the timer makes the
            // host ask for it.
            b.clock.advance(3);
            QVERIFY(fireTimer(b.host, QStringLiteral("replyTimer")));
            QVERIFY(b.awaitStatus(QStringLiteral("查询响应超时")));
        } else {
            QVERIFY(b.awaitStatus(QStringLiteral("查询失败")));
        }
    }
}

void LiveTimingTest::silenceTimesOut()
{
    TimingBench &b = *m_bench;
    QVERIFY(b.start(nextBank(), true));
    b.sim->setOption(QStringLiteral("timing.query"), QStringLiteral("none"));
    b.choose(Row::TimingMode);
    // The clock may move only after the query has left; NMEA lines keep coming meanwhile and must
    // not count as a sign of life.
    QVERIFY(b.sim->waitForReceived("$cfgtm\r\n", kWaitMs));
    QVERIFY(b.replyTimer->isActive());
    b.clock.advance(3);
    QVERIFY(fireTimer(b.host, QStringLiteral("replyTimer")));   // the host's timer, due now
    QVERIFY(b.awaitStatus(QStringLiteral("查询响应超时")));
}

void LiveTimingTest::staleAckDoesNotComplete()
{
    TimingBench &b = *m_bench;
    QVERIFY(b.start(nextBank(), false));
    b.choose(Row::TimingMode);
    QVERIFY(b.awaitStatus(kQueryOk));
    // The receiver sends "$OK,CFGTP" for a CFGTM set and, with the next option, no answer of its
    // own.
    b.sim->setOption(QStringLiteral("timing.staleOk"), QStringLiteral("CFGTP"));
    b.sim->setOption(QStringLiteral("timing.ack"), QStringLiteral("none"));
    b.change(QStringLiteral("lineEdit_accuracy"), QStringLiteral("300"));
    b.sendButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(b.panel()->replyBuffer.contains("$OK,CFGTP"), kWaitMs);
    // The foreign acknowledgement is in the buffer by now, so the set is still open because the
    // name in it does not match.
    QVERIFY(b.statusText().isEmpty());
    QVERIFY(b.panel()->cfgPending);
    // With the answer after the stale one, the set completes.
    b.sim->setOption(QStringLiteral("timing.ack"), QString());
    b.sendButton->click();
    QVERIFY(b.awaitStatus(kSetOk));
    // The set appears twice because the second click sends it again; 300 replaces the 500 that was
    // read.
    QCOMPARE(b.sim->received(),
             QByteArray("$cfgtm\r\n$CFGTM,2,2000,300,40.1,116.2,60.5\r\n$CFGTM,2,2000,300,40.1,116.2,60.5\r\n"));
}

void LiveTimingTest::untickedRunningMessageStops()
{
    TimingBench &b = *m_bench;
    QVERIFY(b.start(nextBank(), false));
    b.choose(Row::Messages);
    QVERIFY(b.awaitStatus(kQueryOk));
    QCOMPARE(b.shown(QStringLiteral("checkBox_rmc")), QStringLiteral("[x]"));   // listed at 1 Hz
    // A message that was read as running and is then unticked needs a line with period 0 to stop
    // it; leaving it out would let it run on.
    b.change(QStringLiteral("checkBox_rmc"), QStringLiteral("[ ]"));
    // awaitStatus() stops at any text, so the query's outcome is removed before the set.
    b.status->clear();
    b.sendButton->click();
    QVERIFY(b.awaitStatus(kSetOk));
    QCOMPARE(b.sim->received(),
             QByteArray("LOGLISTA\r\n$CFGMSG,0,0,1\r\n$CFGMSG,0,4,0\r\n$CFGMSG,0,6,0.2\r\n$CFGMSG,5,0,1\r\n"));

    // The receiver no longer lists it, so nothing stops it again.
    b.status->clear();
    b.checkButton->click();
    QVERIFY(b.awaitStatus(kQueryOk));
    QCOMPARE(b.shown(QStringLiteral("checkBox_rmc")), QStringLiteral("[ ]"));
    // The editor holds what the panel would send now. The line for RMC is gone, since it is
    // neither ticked nor running any more.
    QCOMPARE(CfgReply::toWireText(b.editor->toPlainText()),
             QStringLiteral("$CFGMSG,0,0,1\r\n$CFGMSG,0,6,0.2\r\n$CFGMSG,5,0,1\r\n"));
}

QTEST_MAIN(LiveTimingTest)
#include "tst_live_timing.moc"
