// The cloud kit's log: line prefix and time, levels, the length cut, raw lines, sinks by id, and
// receiver reads with authentication replies kept out of it.

#include "jx_log.h"
#include "linecapture.h"
#include "testclock.h"

#include <QtTest>


namespace {

LineCapture g_sink;      // id 0
LineCapture g_otherSink; // id 5

// 2024-07-22 03:00:01.123 UTC, 11:00:01.123 in UTC+8.
constexpr int64_t kWallClockMs = 1721617201123;
// Hour, minute and second are not padded, so 03:00:01 UTC reads 11:0:1 in UTC+8, and the 123 ms
// are written as the six digits 123000.
const QByteArray kPrefixTime = "[2024-07-22 11:0:1:123000]";

// Ten rounds of the sixteen hex digits, 160 characters. The repetition gives the reply tests a
// known run of digits to search for in the logged line.
QByteArray hexData()
{
    QByteArray data;
    for (int i = 0; i < 160; ++i)
        data += "0123456789ABCDEF"[i % 16];
    return data;
}

// Clears the sink first, so last() can only be a line from this read. The redactor belongs to the
// caller and must be the same one for successive reads of a stream, because it remembers a reply
// that was cut between them.
QByteArray receiverRead(St_log_redactor_t *redactor, const QByteArray &bytes)
{
    g_sink.clear();
    jx_log_receiver_read(redactor, bytes.constData(), bytes.size());
    return g_sink.last();
}

} // namespace

class CloudKitLogTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void prefixAtASetClock();
    void levelsAndTags_data();
    void levelsAndTags();
    void longLinesAreCut();
    void rawLinesKeepPercentSigns();
    void sinkUnderAnotherIdGetsNothing();
    void authenticationReplyDataStaysOut_data();
    void authenticationReplyDataStaysOut();
    void binaryReadsAsHex();

private:
    TestClock *m_clock = nullptr;
};

void CloudKitLogTest::initTestCase()
{
    // Nothing registered yet: a line goes nowhere.
    QCOMPARE(jx_log_print("SDK", "JXSDK", JX_LOG_ERROR, "lost"), 2);
    register_debug_callback(&g_sink, 0, LineCapture::capture);
    register_debug_callback(&g_otherSink, 5, LineCapture::capture);
    // From here on the prefix time is fixed, so whole lines can be compared.
    m_clock = new TestClock;
    m_clock->setWallClockMs(kWallClockMs);
}

void CloudKitLogTest::init()
{
    g_sink.clear();
    g_otherSink.clear();
}

void CloudKitLogTest::prefixAtASetClock()
{
    char time[64];
    jx_log_time_text(time);
    QCOMPARE(QByteArray(time), QByteArray("2024-07-22 11:0:1:123000"));
    QCOMPARE(jx_log_print("SDK", "JXSDK", JX_LOG_ERROR, "%s %d", "code", 6004), 0);
    QCOMPARE(g_sink.last(), kPrefixTime + " [SDK] [JXSDK] [E] LOG: code 6004");
    // The macro puts the calling function's name in front of the message. What stands between the
    // two is left unchecked, hence one test for the start and one for the end.
    JX_LOGE("refused %d", 6004);
    QVERIFY(g_sink.last().startsWith(kPrefixTime + " [SDK] [JXSDK] [E] LOG: prefixAtASetClock:"));
    QVERIFY(g_sink.last().endsWith(" refused 6004"));
}

void CloudKitLogTest::levelsAndTags_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("line");
    const QByteArray time = kPrefixTime;
    QTest::newRow("verbose") << QByteArray("JXSDK") << 1 << time + " [SDK] [JXSDK] [V] LOG: m";
    QTest::newRow("debug") << QByteArray("JXSDK") << 2 << time + " [SDK] [JXSDK] [D] LOG: m";
    QTest::newRow("info") << QByteArray("JXSDK") << 3 << time + " [SDK] [JXSDK] [I] LOG: m";
    QTest::newRow("warning") << QByteArray("JXSDK") << 4 << time + " [SDK] [JXSDK] [W] LOG: m";
    QTest::newRow("special") << QByteArray("JXSDK") << 99 << time + " [SDK] [JXSDK] [S] LOG: m";
    // A level without a letter of its own is printed as a question mark, and the line still goes
    // out.
    QTest::newRow("level 7") << QByteArray("JXSDK") << 7 << time + " [SDK] [JXSDK] [?] LOG: m";
    QTest::newRow("tag in lower case") << QByteArray("jxsdk") << 5 << time + " [SDK] [jxsdk] [E] LOG: m";
    QTest::newRow("tag SDK") << QByteArray("SDK") << 3 << time + " [SDK] [SDK] [I] LOG: m";
    // Case matters here: "sdk" drops the prefix, while "SDK" above keeps it.
    QTest::newRow("tag sdk: no prefix") << QByteArray("sdk") << 3 << QByteArray("m");
    QTest::newRow("receiver tag: no prefix") << QByteArray("FW") << 5 << QByteArray("m");
    QTest::newRow("raw level: no prefix") << QByteArray("JXSDK") << 100 << QByteArray("m");
}

void CloudKitLogTest::levelsAndTags()
{
    QFETCH(QByteArray, tag);
    QFETCH(int, level);
    QFETCH(QByteArray, line);
    jx_log_print("SDK", tag.constData(), level, "m");
    QCOMPARE(g_sink.last(), line);
}

void CloudKitLogTest::longLinesAreCut()
{
    const QByteArray message(3000, 'x');
    jx_log_print("SDK", "JXSDK", JX_LOG_INFO, "%s", message.constData());
    const QByteArray line = g_sink.last();
    // The limit includes the prefix. Its 50 characters leave room for 1998 of the 3000 x's.
    QCOMPARE(line.size(), 2048);
    QVERIFY(line.startsWith(kPrefixTime + " [SDK] [JXSDK] [I] LOG: xxx"));
    // A raw line has no prefix, so all 2048 bytes come from the message.
    jx_log_raw("SDK", "FW", JX_LOG_RAW, message.constData(), message.size());
    QCOMPARE(g_sink.last(), message.left(2048));
}

void CloudKitLogTest::rawLinesKeepPercentSigns()
{
    // Holds %s, %d and %n, which would read or write through missing arguments if the data were
    // ever used as a format string.
    const QByteArray data = "$GPTXT,%s %d %n 100%,*00\r\n";
    jx_log_raw("SDK", "FW", JX_LOG_RAW, data.constData(), data.size());
    QCOMPARE(g_sink.last(), data);
    // A zeroed redactor is the starting state, with no reply in progress.
    St_log_redactor_t redactor{};
    QCOMPARE(receiverRead(&redactor, data), data);
}

void CloudKitLogTest::sinkUnderAnotherIdGetsNothing()
{
    JX_LOGE("to id 0 only");
    jx_log_raw("SDK", "FW", JX_LOG_RAW, "raw", 3);
    // One formatted and one raw line, so both ways into the log are checked against the sink under
    // id 5.
    QCOMPARE(g_sink.count(), 2);
    QCOMPARE(g_otherSink.count(), 0);
}

void CloudKitLogTest::authenticationReplyDataStaysOut_data()
{
    const QByteArray data = hexData();
    const QByteArray reply = "$JXAUTH,1.0,10,0,160," + data + "\r\n";
    const QByteArray gga = "$GNGGA,1,2*00\r\n";
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::newRow("whole reply among other output")
        << QList<QByteArray>{gga + reply + gga}
        << QList<QByteArray>{gga + "$JXAUTH,1.0,10,0,160,<160 bytes hidden>\r\n" + gga};
    // The head "$JXAUTH,1.0,10,0,160," is 21 characters long, so the first 60 hold 39 bytes of
    // data and leave 121 for the second read. Each line states the number hidden in its own read,
    // and normal output resumes after the reply.
    QTest::newRow("reply data split over two reads")
        << QList<QByteArray>{gga + reply.left(60), reply.mid(60) + gga}
        << QList<QByteArray>{gga + "$JXAUTH,1.0,10,0,160,<39 bytes hidden>",
                             "<121 bytes hidden>\r\n" + gga};
    // The four characters of the first read are logged as they stand, since they hold no data; the
    // head is still recognised when the rest arrives.
    QTest::newRow("head split over two reads")
        << QList<QByteArray>{gga + "$JXA", reply.mid(4)}
        << QList<QByteArray>{gga + "$JXA", "UTH,1.0,10,0,160,<160 bytes hidden>\r\n"};
    // The head matches in either case. The fifth field gives the number of data bytes, here 4 for
    // SECR.
    QTest::newRow("lower-case head")
        << QList<QByteArray>{"$jxauth,1.0,9,0,4,SECR\r\n"} << QList<QByteArray>{"$jxauth,1.0,9,0,4,<4 bytes hidden>\r\n"};
    // With a data length of 0 there is nothing to hide, so the line passes unchanged and gets no
    // marker.
    QTest::newRow("reply without data")
        << QList<QByteArray>{"$JXAUTH,1.0,9,-3,0,\r\n"} << QList<QByteArray>{"$JXAUTH,1.0,9,-3,0,\r\n"};
}

void CloudKitLogTest::authenticationReplyDataStaysOut()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, lines);
    // One redactor for all reads of a row; a fresh one for each read would lose track of a reply
    // split between them.
    St_log_redactor_t redactor{};
    for (int i = 0; i < reads.size(); ++i) {
        const QByteArray line = receiverRead(&redactor, reads.at(i));
        QCOMPARE(line, lines.at(i));
        // A second check that does not depend on the expected text: no run of 20 data characters
        // may appear in any line.
        QVERIFY(!line.contains("0123456789ABCDEF0123"));
    }
}

void CloudKitLogTest::binaryReadsAsHex()
{
    St_log_redactor_t redactor{};
    const QByteArray frame = QByteArray::fromHex("AA44121C0A00") + "ok";
    // Six frame bytes and "ok" make 8; the printable letters are written in hex too, as 6f6b.
    QCOMPARE(receiverRead(&redactor, frame), QByteArray("[binary 8 bytes] aa44121c0a006f6b"));
    // A single zero byte turns the whole read into hex, the reply's head included. The count of 23
    // is the size of the read, hidden bytes included, while the marker itself stays readable.
    const QByteArray mixed = QByteArray::fromHex("00") + "$JXAUTH,1.0,9,0,2,AB\r\n";
    const QByteArray line = receiverRead(&redactor, mixed);
    QVERIFY(line.startsWith("[binary 23 bytes] 00244a58415554482c"));
    QVERIFY(line.contains("<2 bytes hidden>"));
    QVERIFY(!line.contains("4142")); // "AB" in hex
}

QTEST_GUILESS_MAIN(CloudKitLogTest)
#include "tst_log.moc"
