// The AGNSS assistance-data clients against hostile loopback peers (FloodPeer, in a thread of its
// own): a caster that streams preamble bytes as fast as the client reads. What the client holds
// stays bounded and the window's thread keeps answering.

#include "agnssconfig.h"
#include "agnssserverthread.h"
#include "floodpeer.h"
#include "ntripreply.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

QByteArray ephemerides()
{
    QFile file(QStringLiteral(TESSAROX_SHARED_DATA_DIR "/rtcm3/gpsd-rtcm3.2.log"));
    return file.open(QIODevice::ReadOnly) ? filterRtcm(file.readAll(), 1, 31) : QByteArray();
}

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
};

void AgnssBoundsTest::initTestCase()
{
    QVERIFY(!ephemerides().isEmpty());
}

void AgnssBoundsTest::casterFlood()
{
    // Logged in, the caster sends a set of ephemerides and then nothing but preamble bytes, each of
    // which makes the store's filter check a frame's CRC. (At most 1 GiB: more than two seconds' worth
    // here, and all a client that keeps everything could take of the machine.)
    const QByteArray frames = ephemerides();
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
    QVERIFY(caster.closedByClient() >= 1);
}

QTEST_GUILESS_MAIN(AgnssBoundsTest)
#include "tst_agnss_bounds.moc"
