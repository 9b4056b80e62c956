// NTRIP server role against the test caster: SOURCE login, streaming, reconnection, refusal, and a
// caster that stops reading; against a caster that closes every connection after the first (some
// of them after accepting the login), the retry count of a reconnection and when it has succeeded.

#include "ntripcaster/flakycaster.h"
#include "ntripcaster/ntripcasterfixture.h"
#include "applog.h"
#include "commonhelpers.h"
#include "ntripserver.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

const QByteArray kSourceRequest = "SOURCE S3cretPw MP01\r\nSource-Agent: NTRIP Tessarox/2.4.2\r\nSTR: \r\n\r\n";

constexpr int kSmallChunk = 9;

// Hands numbered chunks to the server every few milliseconds, as the output tool's stream does: the
// number in eight digits, filler, and '|' as the chunk's last byte.
class Feeder : public QObject
{
public:
    explicit Feeder(NtripServer *server, int chunkSize = kSmallChunk) : m_server(server), m_chunkSize(chunkSize)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QByteArray chunk = QByteArray::number(m_next++).rightJustified(8, '0');
            chunk.append(m_chunkSize - 9, '.');
            m_server->writeBytes(chunk + '|');
        });
        m_timer.start(5);
    }
    int next() const { return m_next; }

private:
    NtripServer *m_server;
    const int m_chunkSize;
    QTimer m_timer;
    int m_next = 0;
};

// The chunk numbers in a received stream; empty when a chunk is cut or out of order.
QList<int> chunkNumbers(const QByteArray &stream, int chunkSize = kSmallChunk)
{
    QList<int> numbers;
    if (stream.size() % chunkSize != 0)
        return {};
    for (int pos = 0; pos < stream.size(); pos += chunkSize) {
        if (stream.at(pos + chunkSize - 1) != '|')
            return {};
        const int n = stream.mid(pos, 8).toInt();
        if (!numbers.isEmpty() && n <= numbers.last())
            return {};
        numbers.append(n);
    }
    return numbers;
}

bool contiguous(const QList<int> &numbers, int from, int to)
{
    for (int k = from + 1; k < to; ++k) {
        if (numbers.at(k) != numbers.at(k - 1) + 1)
            return false;
    }
    return true;
}

// Watches a growing stream for the chunk of one number, wherever it lies (a cut chunk before it
// shifts the others), looking only at what came since the last look.
class ChunkWatch
{
public:
    explicit ChunkWatch(int number) : m_marker(QByteArray::number(number).rightJustified(8, '0')) {}
    bool arrivedIn(const QByteArray &stream)
    {
        const bool found = stream.indexOf(m_marker, qMax(0, m_scanned - m_marker.size())) >= 0;
        m_scanned = stream.size();
        return found;
    }

private:
    const QByteArray m_marker;
    int m_scanned = 0;
};

struct State
{
    QString text;
    uint level;
    int acceptedWhenSeen;
};

QString listed(const QList<State> &states)
{
    QStringList lines;
    for (const State &state : states)
        lines.append(QStringLiteral("%1 (%2)").arg(state.text).arg(state.level));
    return lines.join(QStringLiteral("; "));
}

} // namespace

class TestNtripServer : public QObject
{
    Q_OBJECT
private slots:
    // Reports queued by a finished test's worker must not reach that test's destroyed recorders.
    void cleanup() { QCoreApplication::removePostedEvents(this, QEvent::MetaCall); }
    void loginAndStream_data();
    void loginAndStream();
    void dropReconnectsAfterFreshOk();
    void dropBeforeFreshOkKeepsReconnecting();
    void refusedLoginGivesLevelZero_data();
    void refusedLoginGivesLevelZero();
    void stopDuringReconnection();
    void connectionsClosedBeforeTheOkUseUpTheRetries_data();
    void connectionsClosedBeforeTheOkUseUpTheRetries();
    void connectionsClosedRightAfterTheOkAreFailedRetries();
    void acceptedLoginsThatDoNotHoldAreFailedRetries_data();
    void acceptedLoginsThatDoNotHoldAreFailedRetries();
    void heldLoginEndsTheReconnectionAndRenewsItsRetries();
    void stalledCasterHoldsABoundedBacklog_data();
    void stalledCasterHoldsABoundedBacklog();
    void unreachableCaster();

private:
    void startServer(NtripServer &server, quint16 port, const QString &password, const QString &mount);
    void recordStates(NtripServer &server, NtripCasterFixture &caster, QList<State> &states);
    // Logs the server in to the caster and has the caster drop that first connection: the
    // reconnection begins. False when the server did not log in.
    bool loginThenDropFirst(FlakyCaster &caster, NtripServer &server, QList<State> &states);
};

void TestNtripServer::startServer(NtripServer &server, quint16 port, const QString &password, const QString &mount)
{
    server.setParametersContext(QStringLiteral("127.0.0.1"), QString::number(port), password, mount);
    server.start();
}

bool TestNtripServer::loginThenDropFirst(FlakyCaster &caster, NtripServer &server, QList<State> &states)
{
    connect(&server, &NtripServer::ConnectState, this,
            [&states](const QString &text, uint level) { states.append({text, level, 0}); });
    startServer(server, caster.port(), QStringLiteral("S3cretPw"), QStringLiteral("MP01"));
    if (!QTest::qWaitFor([&] { return caster.firstStreamBytes() > 0; }, 10000))
        return false;
    caster.dropFirst();
    return true;
}

void TestNtripServer::recordStates(NtripServer &server, NtripCasterFixture &caster, QList<State> &states)
{
    // Queued into this thread, so the caster's count is read after everything it did before.
    connect(&server, &NtripServer::ConnectState, this, [&states, &caster](const QString &text, uint level) {
        states.append({text, level, caster.acceptedCount()});
    });
}

void TestNtripServer::loginAndStream_data()
{
    QTest::addColumn<int>("replyDelay");
    QTest::addColumn<bool>("split");
    QTest::newRow("prompt reply") << 0 << false;
    QTest::newRow("late reply") << 600 << false;
    QTest::newRow("reply in two pieces") << 0 << true;
}

void TestNtripServer::loginAndStream()
{
    QFETCH(int, replyDelay);
    QFETCH(bool, split);
    NtripCasterFixture caster(QStringLiteral("S3cretPw"), QStringLiteral("MP01"));
    caster.setReplyDelay(replyDelay);
    caster.setSplitReply(split);
    QVERIFY(caster.listen());

    NtripServer server;
    QList<State> states;
    recordStates(server, caster, states);
    Feeder feeder(&server); // bytes flow from the start, before the caster has answered
    startServer(server, caster.port(), QStringLiteral("S3cretPw"), QStringLiteral("MP01"));

    QTRY_COMPARE_WITH_TIMEOUT(caster.acceptedCount(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(caster.stream().size() >= 9 * 100, 15000);

    QElapsedTimer stopTimer;
    stopTimer.start();
    QVERIFY(quitThread(&server, 15000, true));
    QVERIFY2(stopTimer.elapsed() < 5000, "stopping waited for the caster");

    QCOMPARE(caster.loginRequests().size(), 1);
    QCOMPARE(caster.loginRequests().first(), kSourceRequest);
    QCOMPARE(caster.bytesBeforeAccept(), 0);
    const QList<int> numbers = chunkNumbers(caster.stream());
    QVERIFY(!numbers.isEmpty());
    QVERIFY(contiguous(numbers, 0, numbers.size()));
    QCoreApplication::processEvents();
    QVERIFY(states.isEmpty()); // the first login reports nothing
}

void TestNtripServer::dropReconnectsAfterFreshOk()
{
    NtripCasterFixture caster(QStringLiteral("S3cretPw"), QStringLiteral("MP01"));
    caster.setReplyDelay(400); // a reconnection must wait for this answer
    QVERIFY(caster.listen());

    NtripServer server;
    QList<State> states;
    recordStates(server, caster, states);
    Feeder feeder(&server);
    startServer(server, caster.port(), QStringLiteral("S3cretPw"), QStringLiteral("MP01"));
    QTRY_COMPARE_WITH_TIMEOUT(caster.acceptedCount(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(caster.stream().size() >= 9 * 50, 10000);
    const int beforeDrop = caster.stream().size();

    caster.dropConnections();
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 2, 15000);
    QCOMPARE(states.at(0).text, QStringLiteral("NTRIP reconnecting"));
    QCOMPARE(states.at(0).level, 1u);
    QCOMPARE(states.at(1).text, QStringLiteral("NTRIP reconnect successed"));
    QCOMPARE(states.at(1).level, 2u);
    QCOMPARE(states.at(1).acceptedWhenSeen, 2); // connected only once the caster said OK again

    QTRY_VERIFY_WITH_TIMEOUT(caster.stream().size() >= beforeDrop + 9 * 50, 10000);
    QVERIFY(quitThread(&server, 15000, true));

    QCOMPARE(caster.loginRequests().size(), 2);
    QCOMPARE(caster.loginRequests().at(1), kSourceRequest);
    QCOMPARE(caster.bytesBeforeAccept(), 0);
    const QList<int> numbers = chunkNumbers(caster.stream());
    QVERIFY(!numbers.isEmpty()); // in order across the reconnection
    const int firstAfter = beforeDrop / 9;
    QVERIFY(contiguous(numbers, 0, firstAfter));
    QVERIFY(contiguous(numbers, firstAfter + 1, numbers.size()));
    QCOMPARE(states.size(), 2);
}

void TestNtripServer::dropBeforeFreshOkKeepsReconnecting()
{
    NtripCasterFixture caster(QStringLiteral("S3cretPw"), QStringLiteral("MP01"));
    caster.setReplyDelay(500);
    QVERIFY(caster.listen());
    NtripServer server;
    QList<State> states;
    recordStates(server, caster, states);
    startServer(server, caster.port(), QStringLiteral("S3cretPw"), QStringLiteral("MP01"));
    QTRY_COMPARE_WITH_TIMEOUT(caster.acceptedCount(), 1, 10000);
    QTest::qWait(200);

    caster.dropConnections();
    QTRY_COMPARE_WITH_TIMEOUT(caster.loginRequests().size(), 2, 10000);
    caster.dropConnections(); // gone again before its answer
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 2, 15000);
    QCOMPARE(states.at(0).level, 1u);
    QCOMPARE(states.at(1).text, QStringLiteral("NTRIP reconnect successed"));
    QCOMPARE(states.at(1).level, 2u);
    QCOMPARE(states.at(1).acceptedWhenSeen, 2);
    QCOMPARE(caster.loginRequests().size(), 3);
    QVERIFY(quitThread(&server, 15000, true));
    QCOMPARE(states.size(), 2);
}

void TestNtripServer::refusedLoginGivesLevelZero_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("mount");
    QTest::addColumn<QString>("reply");
    QTest::newRow("wrong password") << "wrong" << "MP01" << "ERROR - Bad Password";
    QTest::newRow("wrong mount point") << "S3cretPw" << "OTHER" << "ERROR - Bad Mountpoint";
}

void TestNtripServer::refusedLoginGivesLevelZero()
{
    QFETCH(QString, password);
    QFETCH(QString, mount);
    QFETCH(QString, reply);
    NtripCasterFixture caster(QStringLiteral("S3cretPw"), QStringLiteral("MP01"));
    QVERIFY(caster.listen());

    NtripServer server;
    QList<State> states;
    recordStates(server, caster, states);
    Feeder feeder(&server);
    startServer(server, caster.port(), password, mount);

    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 2, 10000);
    QCOMPARE(states.at(0).text, reply);
    QCOMPARE(states.at(0).level, 0u);
    QCOMPARE(states.at(1).text, QStringLiteral("NTRIP disconnected"));
    QCOMPARE(states.at(1).level, 0u);
    QTest::qWait(300);
    QVERIFY(quitThread(&server, 15000, true));
    QCOMPARE(caster.acceptedCount(), 0);
    QCOMPARE(caster.connectionCount(), 1);
    QVERIFY(caster.stream().isEmpty());
    QCOMPARE(states.size(), 2);
}

void TestNtripServer::stopDuringReconnection()
{
    NtripCasterFixture caster(QStringLiteral("S3cretPw"), QStringLiteral("MP01"));
    QVERIFY(caster.listen());
    NtripServer server;
    QList<State> states;
    recordStates(server, caster, states);
    startServer(server, caster.port(), QStringLiteral("S3cretPw"), QStringLiteral("MP01"));
    QTRY_COMPARE_WITH_TIMEOUT(caster.acceptedCount(), 1, 10000);
    QTest::qWait(200);

    caster.close(); // gone for good: the server keeps retrying
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 1, 10000);
    QCOMPARE(states.at(0).level, 1u);
    QTest::qWait(500);

    QElapsedTimer stopTimer;
    stopTimer.start();
    QVERIFY(quitThread(&server, 15000, true));
    QVERIFY2(stopTimer.elapsed() < 3000, qPrintable(QString::number(stopTimer.elapsed())));
    QTRY_COMPARE(states.size(), 2);
    QCOMPARE(states.at(1).text, QStringLiteral("NTRIP reconnect fail"));
    QCOMPARE(states.at(1).level, 0u);
}

void TestNtripServer::connectionsClosedBeforeTheOkUseUpTheRetries_data()
{
    QTest::addColumn<int>("later");
    // Each row takes about 200 times the 100 ms the server waits before it sends SOURCE again.
    QTest::newRow("closed after the SOURCE request") << int(FlakyCaster::Later::CloseAfterLogin);
}

void TestNtripServer::connectionsClosedBeforeTheOkUseUpTheRetries()
{
    QFETCH(int, later);
    FlakyCaster caster{FlakyCaster::Later(later)};
    QVERIFY(caster.listen());
    NtripServer server;
    server.setReconnectInterval(5);
    server.setLoginHoldTime(60000);
    QList<State> states;
    Feeder feeder(&server);
    QVERIFY2(loginThenDropFirst(caster, server, states), "the server did not log in");
    // The first login, dropped as soon as it streamed, had not held: the reconnection's first
    // attempt is a retry too. Each connection that the caster takes and closes before its OK is a
    // failed retry: after 200 retries the reconnection has failed, as when no connection can be made.
    QVERIFY2(QTest::qWaitFor([&] { return states.size() >= 2; }, 60000),
             qPrintable(QStringLiteral("no end after %1 attempts").arg(caster.connectionCount() - 1)));
    QCOMPARE(states.at(0).text, QStringLiteral("NTRIP reconnecting"));
    QCOMPARE(states.at(1).text, QStringLiteral("NTRIP reconnect fail"));
    QCOMPARE(states.at(1).level, 0u);
    QTest::qWait(200);
    QCOMPARE(caster.connectionCount() - 1, 200);
    QVERIFY(quitThread(&server, 15000, true));
    QCOMPARE(states.size(), 2);
}

void TestNtripServer::connectionsClosedRightAfterTheOkAreFailedRetries()
{
    constexpr int kPause = 1000; // far longer than the caster takes to close after its OK
    constexpr int kAttempts = 4;
    FlakyCaster caster{FlakyCaster::Later::CloseAfterOk};
    QVERIFY(caster.listen());
    NtripServer server;
    server.setReconnectInterval(kPause);
    QList<State> states;
    Feeder feeder(&server);
    QVERIFY2(loginThenDropFirst(caster, server, states), "the server did not log in");
    QElapsedTimer sinceDrop;
    sinceDrop.start();
    QVERIFY2(QTest::qWaitFor([&] { return caster.connectionCount() >= 1 + kAttempts; }, 60000),
             qPrintable(QStringLiteral("%1 attempts after the drop").arg(caster.connectionCount() - 1)));
    // Each attempt waits a pause (a lower bound: a loaded machine only makes it longer); the first
    // one too, as the first login was dropped before it held.
    const qint64 attemptsTook = sinceDrop.elapsed();
    QVERIFY2(attemptsTook >= (kAttempts - 1) * kPause * 9 / 10,
             qPrintable(QStringLiteral("%1 attempts in %2 ms").arg(kAttempts).arg(attemptsTook)));
    QVERIFY(quitThread(&server, 15000, true));
    QTest::qWait(100); // reports queued before the stop

    // Each connection that the caster accepts and closes at once is a failed retry of the one
    // reconnection: none is reported as a success, and the reconnection (with its retry count) is
    // not begun again. The stop may end it while it waits.
    QVERIFY2(!states.isEmpty() && states.size() <= 2, qPrintable(listed(states)));
    QCOMPARE(states.at(0).text, QStringLiteral("NTRIP reconnecting"));
    QCOMPARE(states.at(0).level, 1u);
    if (states.size() == 2)
        QCOMPARE(states.at(1).text, QStringLiteral("NTRIP reconnect fail"));
}

namespace {

bool sameStates(const QList<State> &states, const QList<State> &expected)
{
    if (states.size() != expected.size())
        return false;
    for (int k = 0; k < states.size(); ++k) {
        if (states.at(k).text != expected.at(k).text || states.at(k).level != expected.at(k).level)
            return false;
    }
    return true;
}

const State kReconnecting{QStringLiteral("NTRIP reconnecting"), 1, 0};
const State kReconnected{QStringLiteral("NTRIP reconnect successed"), 2, 0};
const State kReconnectFailed{QStringLiteral("NTRIP reconnect fail"), 0, 0};

} // namespace

void TestNtripServer::acceptedLoginsThatDoNotHoldAreFailedRetries_data()
{
    QTest::addColumn<int>("closeDelay");
    QTest::newRow("closed at once after the OK") << 0;
    QTest::newRow("closed 150 ms after the OK") << 150;
    QTest::newRow("closed 400 ms after the OK") << 400;
}

void TestNtripServer::acceptedLoginsThatDoNotHoldAreFailedRetries()
{
    QFETCH(int, closeDelay);
    constexpr int kRetries = 4;
    FlakyCaster caster{FlakyCaster::Later::CloseAfterOk};
    caster.setCloseDelay(closeDelay);
    QVERIFY(caster.listen());
    NtripServer server;
    server.setReconnectInterval(20);
    server.setLoginHoldTime(60000); // far beyond the caster's close, and the first login's drop
    server.setMaxReconnectRetries(kRetries);
    QList<State> states;
    Feeder feeder(&server);
    QVERIFY2(loginThenDropFirst(caster, server, states), "the server did not log in");
    QVERIFY2(QTest::qWaitFor([&] { return states.size() >= 2; }, 60000),
             qPrintable(QStringLiteral("%1 after %2 attempts").arg(listed(states)).arg(caster.connectionCount() - 1)));
    // Each login the caster accepts and closes before it held is a failed retry of the one
    // reconnection: none is said to succeed, and the retries end in the failure state.
    QVERIFY2(sameStates(states, {kReconnecting, kReconnectFailed}), qPrintable(listed(states)));
    QCOMPARE(caster.connectionCount() - 1, kRetries);
    QCOMPARE(caster.loginCount(), caster.connectionCount()); // one connection per attempt, each with its SOURCE
    QVERIFY(quitThread(&server, 15000, true));
    QCOMPARE(states.size(), 2);
}

void TestNtripServer::heldLoginEndsTheReconnectionAndRenewsItsRetries()
{
    constexpr int kRetries = 3;
    // After the first drop, connection 2 is accepted and closed at once; connection 3 is kept.
    constexpr int kKept = 3;
    FlakyCaster caster{FlakyCaster::Later::CloseAfterOk};
    caster.keepConnection(kKept, false);
    QVERIFY(caster.listen());
    NtripServer server;
    server.setReconnectInterval(20);
    server.setLoginHoldTime(1000);
    server.setMaxReconnectRetries(kRetries);
    QList<State> states;
    Feeder feeder(&server);
    QVERIFY2(loginThenDropFirst(caster, server, states), "the server did not log in");
    QVERIFY2(QTest::qWaitFor([&] { return states.size() >= 2; }, 30000), qPrintable(listed(states)));
    QVERIFY2(sameStates(states, {kReconnecting, kReconnected}), qPrintable(listed(states)));
    QCOMPARE(caster.connectionCount(), kKept);

    // The held login ended the reconnection: its loss begins a new one, whose first try goes at
    // once, with all its retries, more than the first one had left.
    caster.dropKept();
    QVERIFY2(QTest::qWaitFor([&] { return states.size() >= 4; }, 30000), qPrintable(listed(states)));
    QVERIFY2(sameStates(states, {kReconnecting, kReconnected, kReconnecting, kReconnectFailed}),
             qPrintable(listed(states)));
    QCOMPARE(caster.connectionCount(), kKept + 1 + kRetries);
    QCOMPARE(caster.loginCount(), caster.connectionCount());
    QVERIFY(quitThread(&server, 15000, true));
    QCOMPARE(states.size(), 4);
}

void TestNtripServer::stalledCasterHoldsABoundedBacklog_data()
{
    QTest::addColumn<int>("chunkSize");
    // Chunks that fill the bound exactly, and chunks that leave part of one below it: a chunk that
    // would pass the bound goes whole, never its first part.
    QTest::newRow("64 KiB") << 64 * 1024;
    QTest::newRow("64 KiB + 1") << 64 * 1024 + 1;
    QTest::newRow("100000") << 100000;
    QTest::newRow("1000003") << 1000003;
}

void TestNtripServer::stalledCasterHoldsABoundedBacklog()
{
    QFETCH(int, chunkSize);
    constexpr qint64 kBound = NtripServer::MaxBacklog;
    const QString notice = QStringLiteral("Caster 接收过慢，待发数据超过 4 MB，新到的数据整帧丢弃");
    QMutex logMutex;
    int noticeLines = 0;
    AppLog::setObserver([&](AppLog::Level, const QString &line) {
        QMutexLocker lock(&logMutex);
        if (line.contains(notice))
            ++noticeLines;
    });
    const auto unobserve = qScopeGuard([] { AppLog::setObserver(nullptr); });

    NtripCasterFixture caster(QStringLiteral("S3cretPw"), QStringLiteral("MP01"));
    caster.setStallAfterLogin(4096);
    QVERIFY(caster.listen());
    NtripServer server;
    QList<State> states;
    recordStates(server, caster, states);
    Feeder feeder(&server, chunkSize);
    startServer(server, caster.port(), QStringLiteral("S3cretPw"), QStringLiteral("MP01"));
    QTRY_COMPARE_WITH_TIMEOUT(caster.acceptedCount(), 1, 10000);

    // Fed twice the bound beyond it while the caster reads nothing.
    QVERIFY2(QTest::qWaitFor([&] { return server.droppedBytes() >= 2 * kBound || server.backlogHighWater() > kBound; },
                             60000),
             qPrintable(QStringLiteral("%1 bytes dropped").arg(server.droppedBytes())));
    QVERIFY(caster.stream().isEmpty()); // the caster has not read
    const qint64 highWater = server.backlogHighWater();
    QVERIFY2(highWater <= kBound, qPrintable(QStringLiteral("held %1 bytes for the caster").arg(highWater)));
    QVERIFY2(highWater > kBound - chunkSize, qPrintable(QString::number(highWater))); // filled up to the bound
    QCOMPARE(server.droppedBytes() % chunkSize, 0); // whole chunks only
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 1, 10000);
    QCOMPARE(states.at(0).text, notice);
    QCOMPARE(states.at(0).level, 1u);

    // Reading again, the caster gets whole chunks in order: those held before the bound was
    // reached, a gap where chunks were dropped, then the newer ones.
    const int resumedAt = feeder.next();
    caster.resumeReading();
    ChunkWatch watch(resumedAt + 20);
    QVERIFY2(QTest::qWaitFor([&] { return watch.arrivedIn(caster.stream()); }, 30000),
             qPrintable(QStringLiteral("%1 bytes arrived, resumed at chunk %2").arg(caster.stream().size()).arg(resumedAt)));
    QVERIFY(quitThread(&server, 15000, true));

    QByteArray stream = caster.stream();
    stream.chop(stream.size() % chunkSize); // the stop may cut the last chunk in flight
    const QList<int> numbers = chunkNumbers(stream, chunkSize);
    QVERIFY2(!numbers.isEmpty(), "a chunk arrived cut or out of order");
    const int missing = numbers.last() - numbers.first() + 1 - numbers.size();
    QVERIFY2(missing > 0 && qint64(missing) * chunkSize <= server.droppedBytes(),
             qPrintable(QStringLiteral("%1 chunks missing, %2 bytes dropped").arg(missing).arg(server.droppedBytes())));
    QVERIFY(server.backlogHighWater() <= kBound);
    // Said once, in the state and in the log.
    QCOMPARE(states.size(), 1);
    QMutexLocker lock(&logMutex);
    QCOMPARE(noticeLines, 1);
}

void TestNtripServer::unreachableCaster()
{
    quint16 port = 0;
    {
        QTcpServer probe; // a port nobody listens on once the probe is gone
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    NtripCasterFixture unused(QStringLiteral("x"), QStringLiteral("y"));
    NtripServer server;
    QList<State> states;
    recordStates(server, unused, states);
    startServer(server, port, QStringLiteral("S3cretPw"), QStringLiteral("MP01"));
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 1, 15000);
    QCOMPARE(states.at(0).text, QStringLiteral("Please check if the IP address and port number are correct."));
    QCOMPARE(states.at(0).level, 0u);
    QVERIFY(quitThread(&server, 15000, true));
}

QTEST_MAIN(TestNtripServer)
#include "tst_ntripserver.moc"
