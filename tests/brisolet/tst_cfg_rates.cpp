// The output message rates panel and the IMU rate panel behind the real page host, fed bytes
// by hand on an injected clock: reply rates to options, options to rate fields, the order of
// the query chains per class and family, failures, stale replies, and set acknowledgements.

#include "cfgformkit.h"
#include "cfgreply.h"
#include "panels/cfg/cfgimumeaswidget.h"
#include "panels/cfg/cfgmsgwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>

namespace {

// Takes the body of a "$CFGMSG" reply as class, id and rate in that order and leaves the framing
// to withChecksum(). The rate is the divider field of the message, not a frequency: 2 on a 100 ms
// base interval means 5 Hz.
QByteArray msgReply(int cls, int id, int rate)
{
    return withChecksum(QStringLiteral("CFGMSG,%1,%2,%3").arg(cls).arg(id).arg(rate).toLatin1());
}

// The fields go in as raw text so that a test can also send zeros, words or too few of them. The
// second field is the one posInterval() is checked against.
QByteArray navReply(const QByteArray &fields)
{
    return withChecksum("CFGNAV," + fields);
}

// Each pair is "class,id", so "2,3" becomes "$CFGMSG,2,3\r\n". The order of the pairs is kept,
// because the tests compare whole lists and so check the order of a chain too.
QStringList msgQueries(const QStringList &pairs)
{
    QStringList queries;
    for (const QString &pair : pairs)
        queries << QStringLiteral("$CFGMSG,%1\r\n").arg(pair);
    return queries;
}

// Both ends are included: classQueries(0, 0, 8) gives nine queries, ids 0 to 8.
QStringList classQueries(int cls, int first, int last)
{
    QStringList pairs;
    for (int id = first; id <= last; ++id)
        pairs << QStringLiteral("%1,%2").arg(cls).arg(id);
    return msgQueries(pairs);
}

// The page host with the message rates item chosen and its "$CFGNAV" query answered.
struct RatesBench
{
    // The send log is cleared after the page opens and before the item is chosen, so that it
    // starts with the item's own "$CFGNAV". Passing an empty nav leaves that query unanswered, for
    // tests that feed their own reply to it.
    explicit RatesBench(int family, const QByteArray &nav = "100,100,20")
    {
        f.open(family);
        f.sent.clear();
        f.choose(CfgRows::Messages);
        panel = qobject_cast<CFGMsgWidget *>(f.panel());
        if (!nav.isEmpty())
            f.feed(navReply(nav));
    }
    // Gives an empty string while nothing has been sent, since last() must not be called on an
    // empty list.
    QString lastSent() const { return f.sentTexts().isEmpty() ? QString() : f.sentTexts().last(); }
    // Answers the query sent last with rate (or, for "$CFGIMUMEAS", interval 10).
    void answer(int rate = 0)
    {
        // Without trimming, the line end would stay on the text and the comparison below would not
        // match.
        const QString query = lastSent().trimmed();
        if (query == QLatin1String("$CFGIMUMEAS")) {
            f.feed(withChecksum("CFGIMUMEAS,10"));
            return;
        }
        // "$CFGMSG,0,3" splits into the command, "0" and "3". A query without these fields yields
        // 0 and 0 through value(), so an open "$CFGNAV" has to be answered with navReply() and not
        // through this method.
        const QStringList parts = query.split(QLatin1Char(','));
        f.feed(msgReply(parts.value(1).toInt(), parts.value(2).toInt(), rate));
    }
    // Answers every query until the chain reports; at most `limit` answers.
    void answerAll(int limit = 20)
    {
        // The status text is the stop signal, so nothing is answered when a text is already
        // showing. The limit keeps a chain that never reports from looping for ever; the longest
        // one expected here takes nine answers after "$CFGNAV".
        for (int i = 0; i < limit && f.statusText().isEmpty(); ++i)
            answer();
    }
    QComboBox *selector(const char *name) const { return f.control<QComboBox>(QLatin1String("comboBox_") + QLatin1String(name)); }
    QCheckBox *box(const char *name) const { return f.control<QCheckBox>(QLatin1String("checkBox_") + QLatin1String(name)); }
    QComboBox *classCombo() const { return f.control<QComboBox>(QStringLiteral("MsgClassCombo")); }
    // The editor's plain text is turned back into wire form, so the tests can compare it with
    // lines that end in "\r\n".
    QString editorWire() const { return CfgReply::toWireText(f.editor->toPlainText()); }

    // Declared before the host, and so constructed before it and destroyed after it. Keep this
    // order, so that the host never exists without the injected clock.
    ManualClock clock;
    CfgHost f;
    // Points at the panel the host shows and is not deleted here. It stays null if the chosen item
    // brings up some other panel type, which itemQueryChain() checks.
    CFGMsgWidget *panel = nullptr;
};

} // namespace

// Each test builds its own bench or host, so no state passes from one test to the next. Time is
// moved through ManualClock, and the panel's timeout slots are invoked by name, so no test has to
// wait for a real timer to run out.
class CfgRatesTest : public QObject
{
    Q_OBJECT

private slots:
    void itemQueryChain_data();
    void itemQueryChain();
    void replyRateToOption_data();
    void replyRateToOption();
    void optionToRateField_data();
    void optionToRateField();
    void classQueryOrder_data();
    void classQueryOrder();
    void imuIntervalFallback();
    void failureMidChainReportedAtTheEnd();
    void staleRepliesSkipped();
    void unusableIntervalsKeepTheirValue_data();
    void unusableIntervalsKeepTheirValue();
    void eachQueryHasItsOwnTime();
    void silentChainTimesOut_data();
    void silentChainTimesOut();
    void setNeedsOneAckPerLine_data();
    void setNeedsOneAckPerLine();
    void setEndsImuWait();
    void family5Face();
    void imuPanel_data();
    void imuPanel();
};

void CfgRatesTest::itemQueryChain_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("lastId");
    QTest::newRow("family 4: GBS too") << 4 << 8;
    QTest::newRow("family 5") << 5 << 7;
}

void CfgRatesTest::itemQueryChain()
{
    QFETCH(int, family);
    QFETCH(int, lastId);
    RatesBench b(family);
    QVERIFY(b.panel);
    QCOMPARE(b.panel->variant, family == 5 ? 1 : 0);
    b.answerAll();
    // The whole log is compared, which proves that "$CFGNAV" came first, that no id was skipped or
    // asked twice, and that nothing followed the last id.
    QCOMPARE(b.f.sentTexts(), QStringList{"$CFGNAV\r\n"} + classQueries(0, 0, lastId));
    QCOMPARE(b.f.statusText(), QStringLiteral("查询成功"));
    // Both waits have to be over at the end: the panel's pending flag and the host's reply timer.
    // Either one left on could still report a timeout after the success.
    QVERIFY(!b.panel->pollPending);
    QVERIFY(!b.f.replyTimer->isActive());
}

void CfgRatesTest::replyRateToOption_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("checked");
    // Base interval 100 ms: 10 Hz divided by the rate field.
    QTest::newRow("2 -> 5Hz") << 2 << "5Hz" << true;
    QTest::newRow("10 -> 1Hz") << 10 << "1Hz" << true;
    // 10 Hz divided by 3 is about 3.3 Hz, which the selector has no entry for, so 1Hz is shown,
    // and the message still counts as on.
    QTest::newRow("3 (3 Hz, not offered) -> 1Hz") << 3 << "1Hz" << true;
    QTest::newRow("1 -> 10Hz") << 1 << "10Hz" << true;
    // Only a rate of 0 unticks the box. The test ticks it in a first reading, so this row sees a
    // real change and not the initial state.
    QTest::newRow("0 -> off") << 0 << "关闭" << false;
}

void CfgRatesTest::replyRateToOption()
{
    QFETCH(int, rate);
    QFETCH(QString, option);
    QFETCH(bool, checked);
    RatesBench b(4);
    // A first reading ticks GGA at 10 Hz, the second one reads the rate under test.
    b.answer(1);
    b.answerAll();
    QVERIFY(b.box("GGA")->isChecked());
    // Query starts the chain again from "$CFGNAV". That reply has to be fed before answer() can be
    // used for GGA.
    b.f.checkButton->click();
    b.f.feed(navReply("100,100,20"));
    // The query open at this point is "$CFGMSG,0,0", so the rate lands on GGA. The rest of the
    // chain is then answered with 0.
    b.answer(rate);
    QCOMPARE(b.selector("GGA")->currentText(), option);
    QCOMPARE(b.box("GGA")->isChecked(), checked);
    b.answerAll();
    QCOMPARE(b.f.statusText(), QStringLiteral("查询成功"));
}

void CfgRatesTest::optionToRateField_data()
{
    // The option is an index into the selector: 0 is off, 1 is 1Hz, 2 is 5Hz and 3 is 10Hz.
    QTest::addColumn<QByteArray>("nav");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shownAfter");
    // 5 Hz is a period of 200 ms, and 200 divided by the 100 ms interval gives the rate field 2.
    QTest::newRow("100 ms, 5Hz") << QByteArray("100,100,20") << 2 << "$CFGMSG,0,0,2\r\n" << "5Hz";
    // A 200 ms interval allows 5 Hz at most, so 10Hz cannot be kept. The selector drops to 5Hz,
    // which is every fix, so the field is 1.
    QTest::newRow("200 ms, 10Hz lowered to 5Hz") << QByteArray("200,200,20") << 3 << "$CFGMSG,0,0,1\r\n" << "5Hz";
    // One fix every 2000 ms is 0.5 Hz, below the slowest option of 1Hz. What remains is off,
    // written as rate 0.
    QTest::newRow("2000 ms, 1Hz lowered to off") << QByteArray("2000,2000,20") << 1 << "$CFGMSG,0,0,0\r\n" << "关闭";
    QTest::newRow("1500 ms, 10Hz lowered to off") << QByteArray("1500,1500,20") << 3 << "$CFGMSG,0,0,0\r\n" << "关闭";
}

void CfgRatesTest::optionToRateField()
{
    QFETCH(QByteArray, nav);
    QFETCH(int, option);
    QFETCH(QString, line);
    QFETCH(QString, shownAfter);
    RatesBench b(4, nav);
    b.answerAll();
    QCOMPARE(b.panel->posInterval(), nav.split(',').at(1).toInt());
    // Choosing a rate for an unticked message writes nothing; the tick below is what puts the line
    // into the editor and lowers the option if the interval cannot carry it.
    b.selector("GGA")->setCurrentIndex(option);
    QVERIFY(b.editorWire().isEmpty());   // nothing ticked yet
    b.box("GGA")->click();
    QCOMPARE(b.editorWire(), line);
    QCOMPARE(b.selector("GGA")->currentText(), shownAfter);
    // Lowered in one pass: one marker per line written.
    QCOMPARE(b.panel->lineMarkers.size(), 1);
}

void CfgRatesTest::classQueryOrder_data()
{
    QTest::addColumn<int>("family");
    // This is the position in the class combo box, not the class number in the messages. Position
    // 2 asks for classes 2 and 9, position 4 for class 5 and position 5 for class 6.
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("queries");
    QTest::newRow("4 NMEA") << 4 << 0 << classQueries(0, 0, 8);
    QTest::newRow("5 NMEA") << 5 << 0 << classQueries(0, 0, 7);
    QTest::newRow("4 navigation") << 4 << 1 << classQueries(1, 0, 3);
    const QStringList raw = msgQueries({"2,3", "2,4", "2,5", "9,1", "9,2", "9,3", "9,4"});
    QTest::newRow("4 raw observations") << 4 << 2 << raw;
    QTest::newRow("5 raw observations") << 5 << 2 << raw;
    // Only family 4 asks for the IMU interval ahead of the sensor messages; the family 5 row below
    // starts with "$CFGMSG,4,0" straight away.
    QTest::newRow("4 sensor: IMU interval first") << 4 << 3
                                                  << QStringList{"$CFGIMUMEAS\r\n"} + classQueries(4, 0, 5);
    QTest::newRow("5 sensor") << 5 << 3 << classQueries(4, 0, 3);
    // Id 1 is asked before id 0 here, so the list is written out and not built as a range.
    QTest::newRow("4 other") << 4 << 4 << msgQueries({"5,1", "5,0"});
    QTest::newRow("5 notice") << 5 << 5 << classQueries(6, 0, 1);
}

void CfgRatesTest::classQueryOrder()
{
    QFETCH(int, family);
    QFETCH(int, index);
    QFETCH(QStringList, queries);
    RatesBench b(family);
    b.answerAll();
    // A combo box signals only a change of index. The first class is already chosen after the
    // item's chain, so choosing it again directly would start no query.
    if (index == 0)
        b.classCombo()->setCurrentIndex(1);   // to choose the first class again
    // Cleared after the detour above, so that the queries of the class passed through do not
    // count.
    b.f.sent.clear();
    b.classCombo()->setCurrentIndex(index);
    QVERIFY(b.f.statusText().isEmpty());   // a class change clears the status line
    QVERIFY(b.panel->pollPending);
    b.answerAll();
    QCOMPARE(b.f.sentTexts(), queries);
    QCOMPARE(b.f.statusText(), QStringLiteral("查询成功"));

    // Query goes back to the first class with the item's query alone.
    b.f.sent.clear();
    b.f.checkButton->click();
    QCOMPARE(b.f.sentTexts(), QStringList{"$CFGNAV\r\n"});
    QCOMPARE(b.classCombo()->currentIndex(), 0);
    // isHidden() tells whether the frame itself was hidden, whether or not the page is on screen.
    QVERIFY(!b.panel->findChild<QFrame *>(QStringLiteral("frame_0"))->isHidden());
    QCOMPARE(b.panel->findChild<QFrame *>(QStringLiteral("frame_%1").arg(index))->isHidden(), index != 0);
    b.f.feed(navReply("100,100,20"));
    b.answerAll();
    // "$CFGNAV" plus nine messages for family 4, or plus eight for family 5.
    QCOMPARE(b.f.sent.count(), family == 4 ? 10 : 9);
}

void CfgRatesTest::imuIntervalFallback()
{
    RatesBench b(4);
    b.answerAll();
    b.f.sent.clear();
    b.classCombo()->setCurrentIndex(3);
    QCOMPARE(b.f.sentTexts(), QStringList{"$CFGIMUMEAS\r\n"});
    // The timer is found by its object name, so renaming it in the panel breaks this test.
    auto *imuTimer = b.panel->findChild<QTimer *>(QStringLiteral("imuTimer"));
    QVERIFY(imuTimer && imuTimer->isActive());
    QCOMPARE(imuTimer->interval(), 1000);
    // No "$CFGMSG" reply counts while the IMU interval is awaited.
    b.f.feed(msgReply(4, 0, 1));
    QCOMPARE(b.f.sent.count(), 1);

    // The slot is invoked by name in place of waiting the full second. Called within one thread it
    // runs at once, so its effects can be checked on the next line, and the QVERIFY fails if no
    // such slot exists.
    QVERIFY(QMetaObject::invokeMethod(b.panel, "onImuTimeout"));
    QCOMPARE(b.lastSent(), QStringLiteral("$CFGMSG,4,0\r\n"));
    // With no reply the interval stands at 10 ms, and the chain moves on to the first sensor
    // message.
    QCOMPARE(b.panel->imuInterval(), 10);
    // A late IMU reply still sets the interval and asks the head again.
    b.f.feed(withChecksum("CFGIMUMEAS,5"));
    QCOMPARE(b.panel->imuInterval(), 5);
    QCOMPARE(b.f.sentTexts(), (QStringList{"$CFGIMUMEAS\r\n", "$CFGMSG,4,0\r\n", "$CFGMSG,4,0\r\n"}));
    // IMURAW at rate 2 on 5 ms: 100 Hz.
    b.f.feed(msgReply(4, 0, 0));
    b.f.feed(msgReply(4, 1, 0));
    b.f.feed(msgReply(4, 2, 0));
    b.f.feed(msgReply(4, 3, 2));
    // On the fallback interval of 10 ms, rate 2 would be a period of 20 ms, or 50 Hz. Reading
    // 100Hz shows that the late reply's 5 ms is in use.
    QCOMPARE(b.selector("IMURAW7")->currentText(), QStringLiteral("100Hz"));
    b.answerAll();
    QCOMPARE(b.f.statusText(), QStringLiteral("查询成功"));
}

void CfgRatesTest::failureMidChainReportedAtTheEnd()
{
    RatesBench b(5);
    for (int id = 0; id < 3; ++id)
        b.answer(1);
    QCOMPARE(b.lastSent(), QStringLiteral("$CFGMSG,0,3\r\n"));
    // A bare refusal names no message, so it counts for the query that is open, here id 3. The
    // chain notes the failure and goes on to id 4 without asking again.
    b.f.feed(withChecksum("Fail"));
    QCOMPARE(b.lastSent(), QStringLiteral("$CFGMSG,0,4\r\n"));
    // The failure must not show yet: a text in the status line would also end answerAll() early.
    QVERIFY(b.f.statusText().isEmpty());
    b.answerAll();
    QCOMPARE(b.f.sentTexts(), QStringList{"$CFGNAV\r\n"} + classQueries(0, 0, 7));
    QCOMPARE(b.f.statusText(), QStringLiteral("查询失败"));

    // The next reading starts clean.
    b.f.sent.clear();
    b.f.checkButton->click();
    b.f.feed(navReply("100,100,3"));
    b.answerAll();
    QCOMPARE(b.f.statusText(), QStringLiteral("查询成功"));
    // "$CFGNAV" and the eight family 5 messages. The failure remembered from the first reading
    // must not carry over into this one.
    QCOMPARE(b.f.sent.count(), 9);
}

void CfgRatesTest::staleRepliesSkipped()
{
    RatesBench b(4);
    b.answer(0);
    QCOMPARE(b.lastSent(), QStringLiteral("$CFGMSG,0,1\r\n"));
    // Replies for other messages, another class, and a repeated rates reply answer nothing.
    b.f.feed(msgReply(0, 5, 1) + msgReply(1, 1, 2) + navReply("500,500,20"));
    QCOMPARE(b.lastSent(), QStringLiteral("$CFGMSG,0,1\r\n"));
    // The early reply for 0,5 carried rate 1. It must leave no trace in the controls, even though
    // that message is still to be asked later in the chain.
    QCOMPARE(b.selector("VTG")->currentIndex(), 0);
    QVERIFY(!b.box("VTG")->isChecked());
    // "$CFGNAV" was already answered when the 500 ms line came, so the interval must stay as first
    // read.
    QCOMPARE(b.panel->posInterval(), 100);
    b.f.feed(msgReply(0, 1, 2));
    QCOMPARE(b.lastSent(), QStringLiteral("$CFGMSG,0,2\r\n"));
    QCOMPARE(b.selector("GLL")->currentText(), QStringLiteral("5Hz"));
    // The other receiver output in between passes by.
    b.f.feed("$GPGGA,000000.00,,,,,0,00,99.99,,,,,,*66\r\n" + msgReply(0, 2, 10));
    QCOMPARE(b.lastSent(), QStringLiteral("$CFGMSG,0,3\r\n"));
    b.answerAll();
    QCOMPARE(b.f.statusText(), QStringLiteral("查询成功"));
}

void CfgRatesTest::unusableIntervalsKeepTheirValue_data()
{
    // Whole lines and not just fields, since the last row needs a checksum that navReply() would
    // not produce.
    QTest::addColumn<QByteArray>("navLine");
    QTest::addColumn<QString>("status");
    QTest::newRow("zeros") << navReply("0,0,0") << "查询成功";
    QTest::newRow("negative and no number") << navReply("-5,abc,") << "查询成功";
    // Two usable fields out of three are not taken in part: all three intervals are expected to
    // stay as they were.
    QTest::newRow("too few fields") << navReply("50,50") << "查询成功";
    // A bad checksum differs from unusable values: the chain still goes on, but it reports a
    // failure at its end.
    QTest::newRow("bad checksum") << QByteArray("$CFGNAV,50,50,50*00\r\n") << "查询失败";
}

void CfgRatesTest::unusableIntervalsKeepTheirValue()
{
    QFETCH(QByteArray, navLine);
    QFETCH(QString, status);
    RatesBench b(4, QByteArray());
    b.f.feed(navLine);
    QCOMPARE(b.lastSent(), QStringLiteral("$CFGMSG,0,0\r\n"));
    // The values the panel holds before any reply are 100, 100 and 10 ms. None of the lines under
    // test may change them.
    QCOMPARE(b.panel->measInterval(), 100);
    QCOMPARE(b.panel->posInterval(), 100);
    QCOMPARE(b.panel->insInterval(), 10);
    b.answer(2);
    // Rate 2 on the kept 100 ms is 5 Hz. Had the 50 ms from one of the replies been taken, the
    // same rate would read as 10Hz.
    QCOMPARE(b.selector("GGA")->currentText(), QStringLiteral("5Hz"));
    b.answerAll();
    QCOMPARE(b.f.statusText(), status);
}

void CfgRatesTest::eachQueryHasItsOwnTime()
{
    RatesBench b(4);
    // Nine gaps of 2 s make 18 s in all, well past the 3 s limit of a single query. The reading
    // can succeed only if the time is counted from the latest query and not from the start of the
    // chain.
    for (int i = 0; i < 9; ++i) {
        b.clock.advance(2);
        b.answer();
    }
    QCOMPARE(b.f.statusText(), QStringLiteral("查询成功"));
}

void CfgRatesTest::silentChainTimesOut_data()
{
    QTest::addColumn<bool>("classSelection");
    QTest::newRow("item query chain") << false;
    QTest::newRow("class selection") << true;
}

void CfgRatesTest::silentChainTimesOut()
{
    QFETCH(bool, classSelection);
    RatesBench b(4);
    if (classSelection) {
        b.answerAll();
        b.f.status->clear();
        b.classCombo()->setCurrentIndex(1);
        QVERIFY(!b.f.replyTimer->isActive());   // the host does not watch a panel's own chain
    } else {
        b.answer();
    }
    auto *chainTimer = b.panel->findChild<QTimer *>(QStringLiteral("chainTimer"));
    QVERIFY(chainTimer && chainTimer->isActive());
    QVERIFY(b.f.statusText().isEmpty());
    // Before 3 s nothing is reported; after, the chain timer reports once no byte comes.
    b.clock.advance(2);
    QVERIFY(QMetaObject::invokeMethod(b.panel, "onChainTimeout"));
    QVERIFY(b.f.statusText().isEmpty());
    b.clock.advance(3);
    QVERIFY(QMetaObject::invokeMethod(b.panel, "onChainTimeout"));
    QCOMPARE(b.f.statusText(), QStringLiteral("查询响应超时"));
    QVERIFY(!b.panel->pollPending);
    // A late reply changes nothing.
    const int sent = b.f.sent.count();
    // This answers the query that timed out. The chain is closed, so no next query may follow and
    // the timeout text must stand.
    b.answer(1);
    QCOMPARE(b.f.sent.count(), sent);
    QCOMPARE(b.f.statusText(), QStringLiteral("查询响应超时"));
}

void CfgRatesTest::setNeedsOneAckPerLine_data()
{
    QTest::addColumn<QByteArray>("acks");
    QTest::addColumn<QString>("status");   // empty: still waiting
    const QByteArray ok = withChecksum("OK,CFGMSG");
    QTest::newRow("three acks") << ok + ok + ok << "配置成功";
    QTest::newRow("two acks") << ok + ok << "";
    // Four acknowledgements arrive, but only two of them name CFGMSG. A plain count of replies
    // would wrongly finish the set.
    QTest::newRow("another command's acks do not count") << withChecksum("OK,CFGRTK") + ok + ok + withChecksum("OK,CFGNAV")
                                                         << "";
    QTest::newRow("stale ack first, then three") << withChecksum("OK,CFGRTK") + ok + ok + ok << "配置成功";
    // One refusal settles the whole set at once, with no wait for the lines still open.
    QTest::newRow("refusal after one ack") << ok + withChecksum("FAIL,CFGMSG") << "配置失败";
    // The third acknowledgement breaks off in the middle of its line and must not count before the
    // rest has come.
    QTest::newRow("acks split across batches") << ok + ok + QByteArray("$OK,CFG") << "";
}

void CfgRatesTest::setNeedsOneAckPerLine()
{
    QFETCH(QByteArray, acks);
    QFETCH(QString, status);
    RatesBench b(5);
    b.answerAll();
    b.box("GGA")->click();
    b.box("GLL")->click();
    // Chosen before the tick, so one line is written and not two. Index 2 is 5Hz, which is rate 2
    // on 100 ms, while GGA and GLL are still off and are written with rate 0.
    b.selector("RMC")->setCurrentIndex(2);
    b.box("RMC")->click();
    const QString lines = QStringLiteral("$CFGMSG,0,0,0\r\n$CFGMSG,0,1,0\r\n$CFGMSG,0,4,2\r\n");
    QCOMPARE(b.editorWire(), lines);
    QCOMPARE(b.panel->lineMarkers.size(), 3);
    b.f.sent.clear();
    b.f.sendButton->click();
    // The three lines go out in a single write, yet each of them is acknowledged on its own.
    QCOMPARE(b.f.sentTexts(), QStringList{lines});
    b.f.feed(acks);
    QCOMPARE(b.f.statusText(), status);
    // An empty expected status means that the set is still waiting, so the pending flag has to
    // agree with the text.
    QCOMPARE(b.panel->cfgPending, status.isEmpty());
}

void CfgRatesTest::setEndsImuWait()
{
    RatesBench b(4);
    b.answerAll();
    // The sensor class waits for its IMU interval; the user sets two lines before it comes.
    b.classCombo()->setCurrentIndex(3);
    auto *imuTimer = b.panel->findChild<QTimer *>(QStringLiteral("imuTimer"));
    QVERIFY(imuTimer && imuTimer->isActive());
    b.box("GYOACC")->click();
    b.box("NAVATT")->click();
    const QString lines = QStringLiteral("$CFGMSG,4,0,0\r\n$CFGMSG,4,2,0\r\n");
    QCOMPARE(b.editorWire(), lines);
    b.f.sent.clear();
    b.f.sendButton->click();
    QCOMPARE(b.f.sentTexts(), QStringList{lines});
    // Sending the set has to end the IMU wait. If the wait ran on, its timeout would send
    // "$CFGMSG,4,0" into the middle of the set.
    QVERIFY(!imuTimer->isActive());

    // The first acknowledgement, then the moment the IMU wait would have run out, then the second.
    const QByteArray ok = withChecksum("OK,CFGMSG");
    b.f.feed(ok);
    // Invoked although the timer has stopped, to show that the slot itself sends nothing while a
    // set is waiting for its acknowledgements.
    QVERIFY(QMetaObject::invokeMethod(b.panel, "onImuTimeout"));
    QCOMPARE(b.f.sentTexts(), QStringList{lines});
    b.f.feed(ok);
    QCOMPARE(b.f.statusText(), QStringLiteral("配置成功"));
    QCOMPARE(b.f.sentTexts(), QStringList{lines});

    // A query of the class that the IMU reply answers ends the wait as well.
    b.classCombo()->setCurrentIndex(2);
    b.classCombo()->setCurrentIndex(3);
    QVERIFY(imuTimer->isActive());
    b.f.feed(withChecksum("CFGIMUMEAS,10"));
    QVERIFY(!imuTimer->isActive());
}

void CfgRatesTest::family5Face()
{
    RatesBench b(5);
    b.answerAll();
    for (const char *hidden : {"GBS", "INSPVA", "IMUVEL"})
        QVERIFY(b.box(hidden)->isHidden());
    QCOMPARE(b.box("IMURAW")->text(), QStringLiteral("GYOACC-V"));
    b.classCombo()->setCurrentIndex(3);
    // In family 5 the sensor messages have only off and "打开", no list of frequencies.
    QCOMPARE(b.selector("GYOACC")->count(), 2);
    // A switch answer beyond "打开" cannot be shown: the reading fails, the controls stay.
    b.answer(1);
    QCOMPARE(b.selector("GYOACC")->currentText(), QStringLiteral("打开"));
    // This answers the second message of the class, SNRSTAT, with a rate that a switch cannot
    // show.
    b.answer(2);
    QCOMPARE(b.selector("SNRSTAT")->currentIndex(), 0);
    QVERIFY(!b.box("SNRSTAT")->isChecked());
    b.answerAll();
    QCOMPARE(b.f.statusText(), QStringLiteral("查询失败"));
    // "打开" is written as rate 1.
    b.box("GYOACC")->click();
    QVERIFY(b.editorWire().isEmpty());
    b.box("GYOACC")->click();
    QCOMPARE(b.editorWire(), QStringLiteral("$CFGMSG,4,0,1\r\n"));
}

void CfgRatesTest::imuPanel_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("shown");
    QTest::newRow("10 -> 100HZ") << withChecksum("CFGIMUMEAS,10") << "查询成功" << "100HZ";
    QTest::newRow("20 -> 50HZ") << withChecksum("CFGIMUMEAS,20") << "查询成功" << "50HZ";
    // 5 ms would be 200 Hz, which is not offered. The reading still succeeds and the panel shows
    // its first entry, 50HZ.
    QTest::newRow("5 -> 50HZ") << withChecksum("CFGIMUMEAS,5") << "查询成功" << "50HZ";
    // The reply has no checksum part. In this and the other failing rows "100HZ" is what the test
    // chose before the reply, so it shows that a refused line leaves the selector alone.
    QTest::newRow("two parts") << QByteArray("$CFGIMUMEAS,10\r\n") << "查询失败" << "100HZ";
    QTest::newRow("three fields") << withChecksum("CFGIMUMEAS,10,20") << "查询失败" << "100HZ";
    QTest::newRow("no number") << withChecksum("CFGIMUMEAS,fast") << "查询失败" << "100HZ";
    QTest::newRow("bad checksum") << QByteArray("$CFGIMUMEAS,20*00\r\n") << "查询失败" << "100HZ";
}

void CfgRatesTest::imuPanel()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, status);
    QFETCH(QString, shown);
    // Declared before the host for the same reason as in RatesBench.
    ManualClock clock;
    CfgHost f;
    f.open(4);
    f.sent.clear();
    f.choose(CfgRows::Imu);
    QCOMPARE(f.sentTexts(), QStringList{"$CFGIMUMEAS\r\n"});
    auto *combo = f.control<QComboBox>(QStringLiteral("FWDCombo"));
    QCOMPARE(combo->currentText(), QStringLiteral("50HZ"));
    // Moves the selector off its first entry, so that a reply of 20 has something to change. It
    // also shows that a choice writes its line at once: index 1 is 100HZ, a period of 10 ms.
    combo->setCurrentIndex(1);
    QCOMPARE(CfgReply::toWireText(f.editor->toPlainText()), QStringLiteral("$CFGIMUMEAS,10\r\n"));
    // The line in front is other receiver output, and its checksum does not match either. It must
    // neither answer the query nor fail it.
    f.feed("$GPGGA,1*00\r\n" + reply);
    QCOMPARE(f.statusText(), status);
    QCOMPARE(combo->currentText(), shown);
    // After a good reading the editor holds the reply as received, checksum included, without its
    // line end.
    if (status == QLatin1String("查询成功"))
        QCOMPARE(f.editor->toPlainText(), QString::fromLatin1(reply.trimmed()));

    // Going through index 1 makes sure the step to index 0 is a change, even when 50HZ is already
    // showing. Without a change no line would be written.
    combo->setCurrentIndex(1);
    combo->setCurrentIndex(0);
    QCOMPARE(CfgReply::toWireText(f.editor->toPlainText()), QStringLiteral("$CFGIMUMEAS,20\r\n"));
    f.sendButton->click();
    f.feed(withChecksum("OK,CFGIMUMEAS"));
    QCOMPARE(f.statusText(), QStringLiteral("配置成功"));
}

QTEST_MAIN(CfgRatesTest)
#include "tst_cfg_rates.moc"
