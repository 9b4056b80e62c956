// The AGNSS assistance-data clients against hostile loopback peers (FloodPeer, in a thread of its
// own): a caster that streams preamble bytes as fast as the client reads, and web services whose
// replies never end a header line, announce a huge body or send one without a length. What the
// clients hold stays bounded (the most they held, as their readers count it), they report what
// happened, and the thread they share with the window keeps answering.

#include "agnssconfig.h"
#include "agnssserverthread.h"
#include "agnsstestkit.h"
#include "floodpeer.h"
#include "ntripreply.h"
#include "rxnagnss.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

QByteArray toolLog(const QTemporaryDir &dir)
{
    QFile file(dir.filePath(QStringLiteral("TTFFlog.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A 20 ms timer in the test's thread, the window's thread of the program: how late its latest tick
// came at worst.
class TickWatch : public QObject
{
public:
    TickWatch()
    {
        m_timer.setInterval(kIntervalMs);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_worstLateMs = qMax(m_worstLateMs, m_since.restart() - kIntervalMs);
        });
        m_since.start();
        m_timer.start();
    }
    qint64 worstLateMs() const { return m_worstLateMs; }

private:
    static constexpr int kIntervalMs = 20;
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_worstLateMs = 0;
};

constexpr qint64 kLatenessLimitMs = 500;

} // namespace

class AgnssBoundsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void casterFlood();
    void serviceHostileReplies_data();
    void serviceHostileReplies();
};

void AgnssBoundsTest::initTestCase()
{
    QVERIFY(!AgnssTest::ephemerisFrames().isEmpty());
}

void AgnssBoundsTest::casterFlood()
{
    // Logged in, the caster sends a set of ephemerides and then nothing but preamble bytes, each of
    // which makes the store's filter check a frame's CRC. (At most 1 GiB: more than two seconds' worth
    // here, and all a client that keeps everything could take of the machine.)
    const QByteArray frames = AgnssTest::ephemerisFrames();
    FloodPeer caster("ICY 200 OK\r\n" + frames, QByteArray(1, '\xd3'), qint64(1) << 30);
    QVERIFY(caster.listen());
    QTemporaryDir dir;
    AgnssConfig config(dir.path());
    config.setRtcmFilter(1, 31);
    NtripConAgnss client(nullptr, &config);
    client.setHandOverPeriod(300);
    client.setParams(QStringLiteral("127.0.0.1"), QString::number(caster.port()), QStringLiteral("rover"),
                     QStringLiteral("pw"), QStringLiteral("EPH"));
    TickWatch watch;
    client.start();
    QTRY_COMPARE_WITH_TIMEOUT(client.loginStage(), int(NtripConAgnss::LoggedIn), 10000);

    // Two seconds of flood: the hand-over window never holds more than its cap, and reached it.
    const int cap = NtripAssistance::HandOverWindow::kCapBytes;
    QTest::qWait(2000);
    const int most = client.mostPendingBytes();
    qInfo("flood of %lld bytes in 2 s: at most %d bytes held, worst tick %lld ms late", caster.fillerSent(), most,
          watch.worstLateMs());
    QVERIFY2(most <= cap, qPrintable(QStringLiteral("%1 bytes held").arg(most)));
    QVERIFY2(caster.fillerSent() > qint64(4) * cap,
             qPrintable(QStringLiteral("only %1 bytes of flood").arg(caster.fillerSent())));
    QVERIFY2(watch.worstLateMs() <= kLatenessLimitMs,
             qPrintable(QStringLiteral("a tick came %1 ms late").arg(watch.worstLateMs())));

    // The ephemerides before the flood reach the store (the filter works through the first window in
    // the client's thread, slowly on a loaded machine); the flood's windows, all noise, do not replace
    // them. The excess was logged once.
    int flag = 0;
    QByteArray stored;
    QElapsedTimer waited;
    waited.start();
    while ((stored = config.takeAgnssData(&flag)).isEmpty() && waited.elapsed() < 20000)
        QTest::qWait(20);
    QVERIFY2(!stored.isEmpty(), "the ephemerides did not reach the store within 20 s");
    QCOMPARE(flag, 1);
    QVERIFY(frames.contains(stored));
    QVERIFY(client.stopClient(5000));
    QCOMPARE(toolLog(dir).count("NtripConAgnss:more than 262144 bytes in one hand-over window"), 1);
    // A window overflowed: it was full to its cap, and no more.
    QCOMPARE(client.mostPendingBytes(), cap);
    // The caster's thread sees the end of the connection on its own time.
    QTRY_VERIFY2_WITH_TIMEOUT(caster.closedByClient() >= 1, "the caster did not see the client end the connection",
                              10000);
}

void AgnssBoundsTest::serviceHostileReplies_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("filler"); // streamed after the head, up to the budget
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<bool>("closeWhenSpent");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QByteArray>("logged");
    QTest::addColumn<int>("least"); // the most the reader held reached this (the fixture pushed it there)
    QTest::addColumn<int>("most");  // and never passed this
    const qint64 flood = qint64(256) << 20;
    const int line = ServiceReplyReader::kMaxLine;
    const int body = ServiceReplyReader::kMaxBody;
    // The client reads its socket in steps of 64 KiB: the body that fails held more than a step less.
    const int bodyLeast = body - 64 * 1024;
    QTest::newRow("Content-Length of 99999999999")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n") << QByteArray("x") << flood << false
        << int(RXNAgnss::BodyTooLarge) << QByteArray("reply body too large")
        << int(sizeof "Content-Length: 99999999999\r" - 1) << line;
    // The header's own bound ends these two, often before a line fills up: as much of the line as came
    // before it is held.
    QTest::newRow("header line that never ends")
        << QByteArray("HTTP/1.1 200 OK\r\nX-Padding: ") << QByteArray("a") << flood << false
        << int(RXNAgnss::HeaderTooLong) << QByteArray("reply header too long") << int(sizeof "HTTP/1.1 200 OK\r" - 1)
        << line;
    QTest::newRow("status line that never ends")
        << QByteArray("HTTP/1.1 200 OK") << QByteArray(" ") << flood << false << int(RXNAgnss::HeaderTooLong)
        << QByteArray("reply header too long") << 0 << line;
    QTest::newRow("header line of 10000 bytes, then a huge length")
        << "HTTP/1.1 200 OK\r\nX-Padding: " + QByteArray(10000, 'a') + "\r\nContent-Length: 99999999999\r\n\r\n"
        << QByteArray("x") << flood << false << int(RXNAgnss::BodyTooLarge) << QByteArray("reply body too large")
        << line << line;
    QTest::newRow("endless body without a length")
        << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") << QByteArray(1, '\xd3') << flood << false
        << int(RXNAgnss::BodyTooLarge) << QByteArray("reply body too large") << bodyLeast << body;
    QTest::newRow("endless interim replies")
        << QByteArray() << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") << flood << false
        << int(RXNAgnss::HeaderTooLong) << QByteArray("reply header too long")
        << int(sizeof "HTTP/1.1 100 Continue\r" - 1) << line;
    QTest::newRow("junk instead of a reply")
        << QByteArray() << QByteArray("\xd3\xff junk\r\n") << flood << false << int(RXNAgnss::NotHttp)
        << QByteArray("no HTTP reply") << int(sizeof "\xd3\xff junk\r" - 1) << line;
    QTest::newRow("accepts and closes") << QByteArray() << QByteArray() << qint64(0) << true
                                        << int(RXNAgnss::Incomplete) << QByteArray("reply incomplete") << 0 << 0;
    QTest::newRow("body cut short")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789") << QByteArray() << qint64(0)
        << true << int(RXNAgnss::Incomplete) << QByteArray("reply incomplete")
        << int(sizeof "Content-Length: 1000\r" - 1) << 1000;
}

void AgnssBoundsTest::serviceHostileReplies()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, filler);
    QFETCH(qint64, budget);
    QFETCH(bool, closeWhenSpent);
    QFETCH(int, failure);
    QFETCH(QByteArray, logged);
    QFETCH(int, least);
    QFETCH(int, most);
    FloodPeer service(head, filler, budget);
    service.setCloseWhenSpent(closeWhenSpent);
    QVERIFY(service.listen());
    QTemporaryDir dir;
    AgnssConfig config(dir.path());
    RXNAgnss client(nullptr, &config);
    client.setUrl(QStringLiteral("http://127.0.0.1:%1").arg(service.port()));
    client.setCid(QStringLiteral("C"));
    client.setPw(QStringLiteral("P"));
    QSignalSpy failed(&client, &RXNAgnss::requestFailed);
    QSignalSpy data(&client, &RXNAgnss::ephDataReady);
    TickWatch watch;
    client.start(1);

    QTRY_VERIFY2_WITH_TIMEOUT(!failed.isEmpty(), "no failure reported within 10 s", 10000);
    // What the reader held at worst, as it counted it while it held it.
    const int held = client.mostHeldBytes();
    qInfo("%lld bytes sent after the head; at most %d bytes held, worst tick %lld ms late", service.fillerSent(), held,
          watch.worstLateMs());
    QCOMPARE(failed.at(0).at(0).toInt(), failure);
    QCOMPARE(data.count(), 0);
    QVERIFY2(held <= most, qPrintable(QStringLiteral("%1 bytes held, more than %2").arg(held).arg(most)));
    QVERIFY2(held >= least, qPrintable(QStringLiteral("%1 bytes held, less than %2").arg(held).arg(least)));
    QCOMPARE(client.heldBytes(), 0);
    QVERIFY2(watch.worstLateMs() <= kLatenessLimitMs,
             qPrintable(QStringLiteral("a tick came %1 ms late").arg(watch.worstLateMs())));
    if (budget > 0) {
        // The client gave the request up: the peer's flood ended at the client's close, far from its budget.
        QTRY_VERIFY_WITH_TIMEOUT(service.closedByClient() >= 1, 5000);
        QVERIFY(service.fillerSent() < budget / 4);
    }
    QVERIFY(toolLog(dir).contains("RXNAgnss:" + logged));
    // Reported once: nothing follows for the same request.
    QTest::qWait(100);
    QCOMPARE(failed.count(), 1);
    client.stop();
}

QTEST_GUILESS_MAIN(AgnssBoundsTest)
#include "tst_agnss_bounds.moc"
