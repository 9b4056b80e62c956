// The AGNSS assistance-data clients against hostile loopback peers (FloodPeer, in a thread of its
// own): a caster that streams preamble bytes as fast as the client reads, and web services whose
// replies never end a header line, announce a huge body or send one without a length. What the
// clients hold stays bounded, they report what happened, and the thread they share with the window
// keeps answering.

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

    // Two seconds of flood: the hand-over window never holds more than its cap.
    const int cap = NtripAssistance::HandOverWindow::kCapBytes;
    int most = 0;
    QElapsedTimer flood;
    flood.start();
    while (flood.elapsed() < 2000) {
        most = qMax(most, client.pendingBytes());
        QTest::qWait(5);
    }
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
    const qint64 flood = qint64(256) << 20;
    QTest::newRow("Content-Length of 99999999999")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n") << QByteArray("x") << flood << false
        << int(RXNAgnss::BodyTooLarge) << QByteArray("reply body too large");
    QTest::newRow("header line that never ends")
        << QByteArray("HTTP/1.1 200 OK\r\nX-Padding: ") << QByteArray("a") << flood << false
        << int(RXNAgnss::HeaderTooLong) << QByteArray("reply header too long");
    QTest::newRow("status line that never ends")
        << QByteArray("HTTP/1.1 200 OK") << QByteArray(" ") << flood << false << int(RXNAgnss::HeaderTooLong)
        << QByteArray("reply header too long");
    QTest::newRow("endless body without a length")
        << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") << QByteArray(1, '\xd3') << flood << false
        << int(RXNAgnss::BodyTooLarge) << QByteArray("reply body too large");
    QTest::newRow("junk instead of a reply")
        << QByteArray() << QByteArray("\xd3\xff junk\r\n") << flood << false << int(RXNAgnss::NotHttp)
        << QByteArray("no HTTP reply");
    QTest::newRow("accepts and closes") << QByteArray() << QByteArray() << qint64(0) << true
                                        << int(RXNAgnss::Incomplete) << QByteArray("reply incomplete");
    QTest::newRow("body cut short")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789") << QByteArray() << qint64(0)
        << true << int(RXNAgnss::Incomplete) << QByteArray("reply incomplete");
}

void AgnssBoundsTest::serviceHostileReplies()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, filler);
    QFETCH(qint64, budget);
    QFETCH(bool, closeWhenSpent);
    QFETCH(int, failure);
    QFETCH(QByteArray, logged);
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

    // The client lives in this thread: what it holds is looked at between its reads.
    int most = 0;
    QElapsedTimer waited;
    waited.start();
    while (failed.isEmpty() && waited.elapsed() < 10000) {
        most = qMax(most, client.heldBytes());
        QTest::qWait(5);
    }
    QVERIFY2(!failed.isEmpty(), "no failure reported within 10 s");
    qInfo("%lld bytes sent after the head; at most %d bytes held, worst tick %lld ms late", service.fillerSent(), most,
          watch.worstLateMs());
    QCOMPARE(failed.at(0).at(0).toInt(), failure);
    QCOMPARE(data.count(), 0);
    QVERIFY2(most <= ServiceReplyReader::kMaxBody + ServiceReplyReader::kMaxLine,
             qPrintable(QStringLiteral("%1 bytes held").arg(most)));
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
