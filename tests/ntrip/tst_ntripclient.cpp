// NTRIP client against a real caster (str2str serving a TCP input as an NTRIP mount point), for the
// exact request bytes and a reply cut anywhere against a bare TCP listener, for the pacing and the
// retry count of reconnections against a caster that closes every connection after the first (some
// of them after accepting the login), and against a caster that floods after an answer that is no
// acceptance.

#include "commonhelpers.h"
#include "ntripclient.h"
#include "toollogfile.h"

#include "floodpeer.h"
#include "loopbackports.h"
#include "ntripcaster/flakycaster.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>
#include <unistd.h>

namespace {

const QString kUser = QStringLiteral("rover");
const QString kPassword = QStringLiteral("S3cretPw");
const QString kMount = QStringLiteral("MP01");

// str2str with a TCP server input (the test writes corrections there and reads what the caster
// relays back) and an NTRIP caster output; killed when the object goes.
class Caster
{
public:
    Caster() : m_inputPort(freeLoopbackPort()), m_casterPort(freeLoopbackPort()) {}
    ~Caster() { stop(); }

    bool start()
    {
        m_process.setProgram(QStringLiteral("str2str"));
        m_process.setArguments({QStringLiteral("-in"), QStringLiteral("tcpsvr://:%1").arg(m_inputPort),
                                QStringLiteral("-out"),
                                QStringLiteral("ntripc://%1:%2@:%3/%4").arg(kUser, kPassword).arg(m_casterPort).arg(kMount),
                                QStringLiteral("-b"), QStringLiteral("1")});
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return false;
        for (int k = 0; k < 50; ++k) {
            if (loopbackAccepts(m_casterPort) && connectInput())
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    void stop()
    {
        m_input.abort();
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool connectInput()
    {
        m_input.abort();
        m_input.connectToHost(QHostAddress::LocalHost, m_inputPort);
        return m_input.waitForConnected(500);
    }

    void send(const QByteArray &bytes)
    {
        m_input.write(bytes);
        m_input.flush();
    }

    // Bytes the caster relayed back from its clients (GGA uploads).
    QByteArray relayed()
    {
        m_relayed += m_input.readAll();
        return m_relayed;
    }

    quint16 casterPort() const { return m_casterPort; }

private:
    quint16 m_inputPort;
    quint16 m_casterPort;
    QProcess m_process;
    QTcpSocket m_input;
    QByteArray m_relayed;
};

struct State
{
    QString text;
    uint level;
};

QList<QByteArray> ggaLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.startsWith("$"))
            lines.append(line + '\n');
    }
    return lines;
}

// Seconds of the day from the time field of a GGA line.
double ggaSeconds(const QByteArray &line)
{
    const QByteArray t = line.split(',').value(1);
    return t.left(2).toInt() * 3600 + t.mid(2, 2).toInt() * 60 + t.mid(4).toDouble();
}

QByteArray logText()
{
    QFile log(QStringLiteral("NtripClient.log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

// The lines of the last run in the log (read once the run has ended: the log is not flushed before),
// from its first reconnection attempt on.
QList<QByteArray> linesFromFirstAttempt()
{
    const QByteArray log = logText();
    const int run = log.lastIndexOf("Start running Ntrip Client");
    const int attempt = log.indexOf("Reconnecting to server", run);
    if (run < 0 || attempt < 0)
        return {};
    QList<QByteArray> lines = log.mid(log.lastIndexOf('\n', attempt) + 1).split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

// After its first reconnection attempt a run writes one line per attempt, and its last line.
// The client's connection to the listener, once its whole login request has arrived (in request);
// null, with the reason said, when either does not come.
QTcpSocket *acceptLogin(QTcpServer &listener, QByteArray &request)
{
    if (!QTest::qWaitFor([&] { return listener.hasPendingConnections(); }, 10000)) {
        qWarning("the client did not connect");
        return nullptr;
    }
    QTcpSocket *peer = listener.nextPendingConnection();
    if (!QTest::qWaitFor([&] { return (request += peer->readAll()).endsWith("\r\n\r\n"); }, 10000)) {
        qWarning("no login request");
        return nullptr;
    }
    return peer;
}

QString extraLines(const QList<QByteArray> &lines)
{
    QStringList extra;
    for (const QByteArray &line : lines) {
        if (!line.contains("Reconnecting to server") && !line.endsWith("Stop Ntrip."))
            extra << QString::fromUtf8(line);
    }
    return extra.join(QLatin1Char('|'));
}

} // namespace

class TestNtripClient : public QObject
{
    Q_OBJECT
private slots:
    // Reports queued by a finished test's worker must not reach that test's destroyed recorders.
    void cleanup() { QCoreApplication::removePostedEvents(this, QEvent::MetaCall); }
    void initTestCase();
    void exactRequestAndSplitReply();
    void replyCutAnywhereGivesTheSameCorrections_data();
    void replyCutAnywhereGivesTheSameCorrections();
    void answerWithoutLineEndIsJudgedAtItsTimeOut_data();
    void answerWithoutLineEndIsJudgedAtItsTimeOut();
    void ggaSentenceFromFixedPosition_data();
    void ggaSentenceFromFixedPosition();
    void correctionsAndGgaThroughCaster();
    void receiverGgaIsForwarded();
    void refusedLogin_data();
    void refusedLogin();
    void reconnectsAfterCasterRestart();
    void stopDuringReconnection();
    void reconnectionsArePacedWhateverEndedTheConnection_data();
    void reconnectionsArePacedWhateverEndedTheConnection();
    void reconnectionGivesUpAfterItsRetries_data();
    void reconnectionGivesUpAfterItsRetries();
    void acceptedLoginsThatDoNotHoldAreFailedRetries_data();
    void acceptedLoginsThatDoNotHoldAreFailedRetries();
    void heldLoginEndsTheReconnectionAndRenewsItsRetries_data();
    void heldLoginEndsTheReconnectionAndRenewsItsRetries();
    void answerThatIsNoAcceptanceClosesTheConnection_data();
    void answerThatIsNoAcceptanceClosesTheConnection();
    void logFileNeverHoldsPassword();
    void logLineWriter();

private:
    void setUpClient(NtripClient &client, quint16 port, const QString &password = kPassword,
                     const QString &mount = kMount);
    void recordStates(NtripClient &client, QList<State> &states, QByteArray &received);
    bool loginAtFlakyCaster(NtripClient &client, FlakyCaster &caster, const QByteArray &received);
    bool haveStr2Str() const { return !QStandardPaths::findExecutable(QStringLiteral("str2str")).isEmpty(); }
    QTemporaryDir m_workDir;
};

void TestNtripClient::initTestCase()
{
    // "NtripClient.log" goes to the working directory: one of this test's own, which no other test writes.
    QVERIFY(m_workDir.isValid());
    QVERIFY(QDir::setCurrent(m_workDir.path()));
}

void TestNtripClient::setUpClient(NtripClient &client, quint16 port, const QString &password, const QString &mount)
{
    client.setParametersContext(QStringLiteral("127.0.0.1"), QString::number(port), kUser, password, mount);
}

void TestNtripClient::recordStates(NtripClient &client, QList<State> &states, QByteArray &received)
{
    connect(&client, &NtripClient::ConnectState, this,
            [&states](const QString &text, uint level) { states.append({text, level}); });
    connect(&client, &NtripClient::bytesRead, this, [&received](const QByteArray &bytes) { received += bytes; });
}

void TestNtripClient::exactRequestAndSplitReply()
{
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    NtripClient client;
    QList<State> states;
    QByteArray received;
    recordStates(client, states, received);
    setUpClient(client, listener.serverPort());
    client.setGGAReport(0, false, 0, 0, 0);
    client.start();

    QByteArray request;
    QTcpSocket *peer = acceptLogin(listener, request);
    QVERIFY(peer);
    const QByteArray credentials = QByteArray("rover:S3cretPw").toBase64();
    QCOMPARE(request, QByteArray("GET /MP01 HTTP/1.0\r\nUser-Agent: NTRIP Tessarox/1.4.10\r\nAccept:*/*\r\n"
                                 "Connection:close\r\nAuthorization: Basic ") + credentials + "\r\n\r\n");

    // The reply line in two pieces, the second one followed by the first correction bytes.
    peer->write("ICY 2");
    peer->flush();
    QTest::qWait(300);
    peer->write("00 OK\r\n\xD3\x00\x13");
    peer->flush();
    QTRY_COMPARE_WITH_TIMEOUT(received, QByteArray("\xD3\x00\x13"), 10000);
    peer->write("more");
    QTRY_COMPARE_WITH_TIMEOUT(received, QByteArray("\xD3\x00\x13more"), 10000);
    QTest::qWait(1500); // a period of 0 uploads no GGA
    QVERIFY(peer->readAll().isEmpty());
    QVERIFY(quitThread(&client, 15000, true));
    QVERIFY(states.isEmpty());
}

void TestNtripClient::replyCutAnywhereGivesTheSameCorrections_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("cut");
    QTest::addColumn<QByteArray>("corrections");
    QTest::addColumn<QString>("state");
    const QByteArray frame("\xD3\x00\x13\x3E\xD0", 5);
    // A first line longer than the 1,024 bytes the judgement waits for: judged on those, and what
    // follows them is the stream, wherever the reads end.
    const QByteArray longLine = "ICY 200 OK" + QByteArray(1100, 'x') + "\r\n";
    for (int cut : {5, 1023, 1024, 1030, 1111})
        QTest::addRow("long line cut at %d", cut) << longLine + frame << cut << (longLine + frame).mid(1024) << QString();
    const QByteArray shortLine = "ICY 200 OK\r\n";
    for (int cut : {3, 10, 11, 12})
        QTest::addRow("short line cut at %d", cut) << shortLine + frame << cut << frame << QString();
    const QByteArray refusal = "SOURCETABLE 200 OK\r\nSTR;MP01;x\r\nENDSOURCETABLE\r\n";
    for (int cut : {4, 20, 30})
        QTest::addRow("source table cut at %d", cut) << refusal << cut << QByteArray() << "NTRIP disconnected";
}

void TestNtripClient::replyCutAnywhereGivesTheSameCorrections()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, cut);
    QFETCH(QByteArray, corrections);
    QFETCH(QString, state);
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    NtripClient client;
    QList<State> states;
    QByteArray received;
    recordStates(client, states, received);
    setUpClient(client, listener.serverPort());
    client.setGGAReport(0, false, 0, 0, 0);
    client.start();
    QByteArray request;
    QTcpSocket *peer = acceptLogin(listener, request);
    QVERIFY(peer);

    // Two reads: the client sees the first piece before the second is sent.
    peer->write(reply.left(cut));
    peer->flush();
    QTest::qWait(300);
    peer->write(reply.mid(cut));
    peer->flush();
    if (state.isEmpty()) {
        QVERIFY2(QTest::qWaitFor([&] { return received.size() >= corrections.size(); }, 10000),
                 qPrintable(QStringLiteral("%1 of %2 bytes passed on").arg(received.size()).arg(corrections.size())));
        QTest::qWait(100);
        QCOMPARE(received, corrections);
        QVERIFY(states.isEmpty());
    } else {
        QVERIFY2(QTest::qWaitFor([&] { return !states.isEmpty(); }, 10000), "the refusal was not reported");
        QTest::qWait(300);
        QCOMPARE(states.size(), 1);
        QCOMPARE(states.first().text, state);
        QCOMPARE(states.first().level, 0u);
        QVERIFY(received.isEmpty());
    }
    QVERIFY(quitThread(&client, 15000, true));
}

void TestNtripClient::answerWithoutLineEndIsJudgedAtItsTimeOut_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("login") << QByteArray("ICY 200 OK") << true;
    QTest::newRow("refusal") << QByteArray("HTTP/1.0 401 Unauthorized") << false;
}

void TestNtripClient::answerWithoutLineEndIsJudgedAtItsTimeOut()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    NtripClient client;
    client.setReplyTimeout(300);
    QList<State> states;
    QByteArray received;
    recordStates(client, states, received);
    setUpClient(client, listener.serverPort());
    client.setGGAReport(1, false, 121.25, 31.5, 10.0); // a GGA line goes up once the login is taken
    client.start();
    QByteArray fromClient;
    QTcpSocket *peer = acceptLogin(listener, fromClient);
    QVERIFY(peer);

    peer->write(answer); // and never its line end
    peer->flush();
    if (accepted) {
        QVERIFY2(QTest::qWaitFor([&] { return (fromClient += peer->readAll()).contains("$GNGGA"); }, 10000),
                 "no GGA line: the answer was not taken as a login");
        const QByteArray frameStart("\xD3\x00\x13", 3);
        peer->write(frameStart);
        peer->flush();
        QVERIFY2(QTest::qWaitFor([&] { return received.size() >= 3; }, 10000), "nothing passed on after the login");
        QCOMPARE(received, frameStart);
        QVERIFY(states.isEmpty());
    } else {
        QVERIFY2(QTest::qWaitFor([&] { return !states.isEmpty(); }, 10000), "the refusal was not reported");
        QCOMPARE(states.first().text, QStringLiteral("NTRIP disconnected"));
        QCOMPARE(states.first().level, 0u);
        QVERIFY(received.isEmpty());
    }
    QVERIFY(quitThread(&client, 15000, true));
}

void TestNtripClient::ggaSentenceFromFixedPosition_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("height");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("north east") << 121.25 << 31.5 << 10.0
                                << QByteArray("$GNGGA,010203.004,3130.00000,N,12115.00000,E,1,08,1.0,10.000,M,0.0,M,,*");
    QTest::newRow("south west") << -0.75 << -0.5 << -3.25
                                << QByteArray("$GNGGA,010203.004,0030.00000,S,00045.00000,W,1,08,1.0,-3.250,M,0.0,M,,*");
    QTest::newRow("minutes carry") << 10.9999999999 << 0.0 << 0.0
                                   << QByteArray("$GNGGA,010203.004,0000.00000,N,01100.00000,E,1,08,1.0,0.000,M,0.0,M,,*");
}

void TestNtripClient::ggaSentenceFromFixedPosition()
{
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(double, height);
    QFETCH(QByteArray, body);
    const QDateTime utc(QDate(2026, 1, 2), QTime(1, 2, 3, 4), Qt::UTC);
    const QByteArray sentence = NtripClient::buildGGASentence(longitude, latitude, height, utc);
    QVERIFY2(sentence.startsWith(body), sentence.constData());
    QCOMPARE(sentence.size(), body.size() + 4);
    QVERIFY(sentence.endsWith("\r\n"));
    QCOMPARE(sentence.mid(body.size(), 2), sentence.mid(body.size(), 2).toUpper());
    QVERIFY(verifyChecksum(QString::fromLatin1(sentence)));
}

void TestNtripClient::correctionsAndGgaThroughCaster()
{
    if (!haveStr2Str())
        QSKIP("str2str is not installed");
    Caster caster;
    QVERIFY(caster.start());
    NtripClient client;
    QList<State> states;
    QByteArray received;
    recordStates(client, states, received);
    setUpClient(client, caster.casterPort());
    client.setGGAReport(1, false, 0, 0, 0);
    client.setGGAReport(86400, false, 121.25, 31.5, 10.0); // out of range: the 1 s period stays
    client.start();

    // Corrections written into the caster's input come out of the client unchanged, header-free.
    QByteArray corrections;
    for (int k = 0; k < 20; ++k)
        corrections += QByteArray::number(k).rightJustified(6, '0') + "-rtcm-bytes;";
    QTRY_VERIFY_WITH_TIMEOUT(!caster.relayed().isEmpty(), 10000); // logged in: the first GGA came back
    caster.send(corrections);
    QTRY_COMPARE_WITH_TIMEOUT(received, corrections, 10000);

    QTRY_VERIFY_WITH_TIMEOUT(ggaLines(caster.relayed()).size() >= 3, 15000);
    const QList<QByteArray> lines = ggaLines(caster.relayed());
    for (const QByteArray &line : lines) {
        QVERIFY2(line.contains(",3130.00000,N,12115.00000,E,1,08,1.0,10.000,M,0.0,M,,*"), line.constData());
        QVERIFY2(verifyChecksum(QString::fromLatin1(line)), line.constData());
    }
    for (int k = 1; k < lines.size(); ++k) {
        double gap = ggaSeconds(lines.at(k)) - ggaSeconds(lines.at(k - 1));
        if (gap < 0)
            gap += 86400;
        QVERIFY2(gap >= 0.9, qPrintable(QString::number(gap))); // one per period, not more often
    }
    QVERIFY(quitThread(&client, 15000, true));
    QVERIFY(states.isEmpty());
}

void TestNtripClient::receiverGgaIsForwarded()
{
    if (!haveStr2Str())
        QSKIP("str2str is not installed");
    Caster caster;
    QVERIFY(caster.start());
    NtripClient client;
    QList<State> states;
    QByteArray received;
    recordStates(client, states, received);
    setUpClient(client, caster.casterPort());
    client.setGGAReport(1, true, 0, 0, 0);
    client.start();
    caster.send("x");
    QTRY_COMPARE_WITH_TIMEOUT(received, QByteArray("x"), 10000);

    // No receiver line yet: nothing goes up.
    QTest::qWait(1600);
    QVERIFY(caster.relayed().isEmpty());

    const QByteArray gga = "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76\r\n";
    client.storeGGA(gga);
    QTRY_COMPARE_WITH_TIMEOUT(caster.relayed(), gga, 10000);
    QTest::qWait(1600); // taken once, not repeated
    QCOMPARE(caster.relayed(), gga);
    QVERIFY(quitThread(&client, 15000, true));
    QVERIFY(states.isEmpty());
}

void TestNtripClient::refusedLogin_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("mount");
    QTest::newRow("wrong mount point") << kPassword << "NOSUCH";
    QTest::newRow("wrong password") << "wrong" << kMount;
}

void TestNtripClient::refusedLogin()
{
    if (!haveStr2Str())
        QSKIP("str2str is not installed");
    QFETCH(QString, password);
    QFETCH(QString, mount);
    Caster caster;
    QVERIFY(caster.start());
    NtripClient client;
    QList<State> states;
    QByteArray received;
    recordStates(client, states, received);
    setUpClient(client, caster.casterPort(), password, mount);
    client.start();

    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty(), 10000);
    QCOMPARE(states.first().text, QStringLiteral("NTRIP disconnected"));
    QCOMPARE(states.first().level, 0u);
    caster.send("corrections");
    QTest::qWait(500);
    QVERIFY(quitThread(&client, 15000, true));
    for (const State &s : qAsConst(states)) {
        QCOMPARE(s.text, QStringLiteral("NTRIP disconnected"));
        QCOMPARE(s.level, 0u);
    }
    QVERIFY(received.isEmpty()); // neither the refusal nor a source table pass as corrections
}

void TestNtripClient::reconnectsAfterCasterRestart()
{
    if (!haveStr2Str())
        QSKIP("str2str is not installed");
    auto caster = std::make_unique<Caster>();
    QVERIFY(caster->start());
    NtripClient client;
    client.setReconnectInterval(1000);
    QList<State> states;
    QByteArray received;
    recordStates(client, states, received);
    setUpClient(client, caster->casterPort());
    client.setGGAReport(0, false, 0, 0, 0);
    client.start();
    caster->send("before;");
    QTRY_COMPARE_WITH_TIMEOUT(received, QByteArray("before;"), 10000);

    caster->stop();
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 1, 10000);
    QCOMPARE(states.at(0).text, QStringLiteral("NTRIP reconnecting"));
    QCOMPARE(states.at(0).level, 1u);

    QTest::qWait(300);
    QVERIFY(caster->start()); // same ports
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 2, 20000);
    QCOMPARE(states.at(1).text, QStringLiteral("NTRIP reconnect successed"));
    QCOMPARE(states.at(1).level, 2u);

    // The login is checked afresh, then corrections flow again.
    QTRY_VERIFY_WITH_TIMEOUT((caster->send("after;"), received.endsWith("after;")), 10000);
    QVERIFY(!received.contains("ICY"));
    QVERIFY(quitThread(&client, 15000, true));
    QCOMPARE(states.size(), 2);
}

void TestNtripClient::stopDuringReconnection()
{
    if (!haveStr2Str())
        QSKIP("str2str is not installed");
    Caster caster;
    QVERIFY(caster.start());
    NtripClient client; // default pause of 3 s between retries
    QList<State> states;
    QByteArray received;
    recordStates(client, states, received);
    setUpClient(client, caster.casterPort());
    client.setGGAReport(0, false, 0, 0, 0);
    client.start();
    caster.send("x");
    QTRY_COMPARE_WITH_TIMEOUT(received, QByteArray("x"), 10000);

    caster.stop(); // and gone for good
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 1, 10000);
    QCOMPARE(states.at(0).level, 1u);
    QTest::qWait(500);
    QElapsedTimer stopTimer;
    stopTimer.start();
    QVERIFY(quitThread(&client, 15000, true));
    QVERIFY2(stopTimer.elapsed() < 3000, qPrintable(QString::number(stopTimer.elapsed())));
    QTRY_COMPARE(states.size(), 2);
    QCOMPARE(states.at(1).text, QStringLiteral("NTRIP reconnect fail"));
    QCOMPARE(states.at(1).level, 0u);
}

bool TestNtripClient::loginAtFlakyCaster(NtripClient &client, FlakyCaster &caster, const QByteArray &received)
{
    if (!caster.listen())
        return false;
    setUpClient(client, caster.port());
    client.setGGAReport(0, false, 0, 0, 0);
    client.start();
    return QTest::qWaitFor([&] { return received == FlakyCaster::FirstData; }, 10000);
}

void TestNtripClient::reconnectionsArePacedWhateverEndedTheConnection_data()
{
    QTest::addColumn<int>("later");
    QTest::newRow("closed at once") << int(FlakyCaster::Later::CloseAtOnce);
    QTest::newRow("closed after the login request") << int(FlakyCaster::Later::CloseAfterLogin);
    QTest::newRow("closed after accepting the login") << int(FlakyCaster::Later::CloseAfterOk);
}

void TestNtripClient::reconnectionsArePacedWhateverEndedTheConnection()
{
    QFETCH(int, later);
    constexpr int kPause = 300;
    constexpr int kAttempts = 6;
    FlakyCaster caster{FlakyCaster::Later(later)};
    NtripClient client;
    client.setReconnectInterval(kPause);
    QList<State> states;
    QByteArray received;
    recordStates(client, states, received);
    QVERIFY(loginAtFlakyCaster(client, caster, received));
    QVERIFY(states.isEmpty());

    caster.dropFirst();
    QVERIFY2(QTest::qWaitFor([&] { return caster.connectionCount() >= 1 + kAttempts; }, 30000),
             qPrintable(QStringLiteral("%1 attempts after the drop").arg(caster.connectionCount() - 1)));
    QVERIFY(quitThread(&client, 15000, true));
    QTest::qWait(100); // connections the client began before it stopped
    const QList<qint64> times = caster.acceptTimes().mid(1);

    // However the caster ends them, attempts come a pause apart (half a pause allowed for the
    // test's own scheduling); without pacing they come hundreds a second.
    const qint64 span = times.last() - times.first();
    QVERIFY2(span >= (times.size() - 1) * kPause / 2,
             qPrintable(QStringLiteral("%1 attempts in %2 ms").arg(times.size()).arg(span)));
    // One reconnection, its retries used up one by one (a login the caster accepts and drops at
    // once never holds); the stop ends it.
    QCOMPARE(states.first().text, QStringLiteral("NTRIP reconnecting"));
    QCOMPARE(states.first().level, 1u);
    QCOMPARE(states.size(), 2);
    QCOMPARE(states.at(1).text, QStringLiteral("NTRIP reconnect fail"));

    // The log says so once per attempt (the last one may have begun as the client stopped), and
    // nothing else.
    const QList<QByteArray> lines = linesFromFirstAttempt();
    QVERIFY2(lines.size() <= times.size() + 2, qPrintable(QStringLiteral("%1 log lines for %2 attempts")
                                                              .arg(lines.size()).arg(times.size())));
    QVERIFY2(extraLines(lines).isEmpty(), qPrintable(extraLines(lines)));
}

void TestNtripClient::reconnectionGivesUpAfterItsRetries_data()
{
    QTest::addColumn<int>("later");
    QTest::newRow("closed at once") << int(FlakyCaster::Later::CloseAtOnce);
    QTest::newRow("closed after the login request") << int(FlakyCaster::Later::CloseAfterLogin);
}

void TestNtripClient::reconnectionGivesUpAfterItsRetries()
{
    QFETCH(int, later);
    FlakyCaster caster{FlakyCaster::Later(later)};
    NtripClient client;
    client.setReconnectInterval(10);
    QList<State> states;
    QByteArray received;
    recordStates(client, states, received);
    QVERIFY(loginAtFlakyCaster(client, caster, received));

    caster.dropFirst();
    // A connection the caster takes and closes before it accepts the login is a failed retry: after
    // the first try and 200 retries the client gives up, as when no connection can be made.
    QVERIFY2(QTest::qWaitFor([&] { return states.size() >= 2; }, 30000),
             qPrintable(QStringLiteral("no end after %1 attempts").arg(caster.connectionCount() - 1)));
    QCOMPARE(states.at(0).text, QStringLiteral("NTRIP reconnecting"));
    QCOMPARE(states.at(1).text, QStringLiteral("NTRIP reconnect fail"));
    QCOMPARE(states.at(1).level, 0u);
    QTest::qWait(200);
    const int attempts = caster.connectionCount() - 1;
    QVERIFY2(attempts == 200 || attempts == 201, qPrintable(QString::number(attempts)));
    QVERIFY(quitThread(&client, 15000, true));
    QCOMPARE(states.size(), 2);
    const QList<QByteArray> lines = linesFromFirstAttempt();
    QVERIFY2(lines.size() == attempts + 1, qPrintable(QStringLiteral("%1 log lines for %2 attempts")
                                                         .arg(lines.size()).arg(attempts)));
    QVERIFY2(extraLines(lines).isEmpty(), qPrintable(extraLines(lines)));
}

namespace {

QString listed(const QList<State> &states)
{
    QStringList lines;
    for (const State &state : states)
        lines.append(QStringLiteral("%1 (%2)").arg(state.text).arg(state.level));
    return lines.join(QStringLiteral("; "));
}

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

const State kReconnecting{QStringLiteral("NTRIP reconnecting"), 1};
const State kReconnected{QStringLiteral("NTRIP reconnect successed"), 2};
const State kReconnectFailed{QStringLiteral("NTRIP reconnect fail"), 0};

} // namespace

void TestNtripClient::acceptedLoginsThatDoNotHoldAreFailedRetries_data()
{
    QTest::addColumn<int>("closeDelay");
    QTest::newRow("closed at once after the OK") << 0;
    QTest::newRow("closed 150 ms after the OK") << 150;
    QTest::newRow("closed 400 ms after the OK") << 400;
}

void TestNtripClient::acceptedLoginsThatDoNotHoldAreFailedRetries()
{
    QFETCH(int, closeDelay);
    constexpr int kPause = 20;
    constexpr int kRetries = 4;
    FlakyCaster caster{FlakyCaster::Later::CloseAfterOk};
    caster.setCloseDelay(closeDelay);
    NtripClient client;
    client.setReconnectInterval(kPause);
    client.setLoginHoldTime(60000); // far beyond the caster's close: only data could make a login hold
    client.setMaxReconnectRetries(kRetries);
    QList<State> states;
    QByteArray received;
    recordStates(client, states, received);
    QVERIFY(loginAtFlakyCaster(client, caster, received));
    QTest::qWait(2 * kPause); // the first login, held by its data, began a pause ago: the first try goes at once

    caster.dropFirst();
    QVERIFY2(QTest::qWaitFor([&] { return states.size() >= 2; }, 60000),
             qPrintable(QStringLiteral("%1 after %2 attempts").arg(listed(states)).arg(caster.connectionCount() - 1)));
    // Each login the caster accepts and closes before it held is a failed retry of the one
    // reconnection: none is said to succeed, and the retries end in the failure state.
    QVERIFY2(sameStates(states, {kReconnecting, kReconnectFailed}), qPrintable(listed(states)));
    QCOMPARE(caster.connectionCount() - 1, 1 + kRetries);
    // One connection per attempt, each carrying its login.
    QCOMPARE(caster.loginCount(), caster.connectionCount());
    QVERIFY(quitThread(&client, 15000, true));
    QCOMPARE(states.size(), 2);
    QCOMPARE(received, QByteArray(FlakyCaster::FirstData));
    const QList<QByteArray> lines = linesFromFirstAttempt();
    QVERIFY2(lines.size() == 1 + kRetries + 1, qPrintable(QStringLiteral("%1 log lines").arg(lines.size())));
    QVERIFY2(extraLines(lines).isEmpty(), qPrintable(extraLines(lines)));
}

void TestNtripClient::heldLoginEndsTheReconnectionAndRenewsItsRetries_data()
{
    QTest::addColumn<bool>("withData");
    QTest::addColumn<int>("holdTime");
    QTest::newRow("held by its data") << true << 60000;
    QTest::newRow("held by its time") << false << 1000;
}

void TestNtripClient::heldLoginEndsTheReconnectionAndRenewsItsRetries()
{
    QFETCH(bool, withData);
    QFETCH(int, holdTime);
    constexpr int kPause = 20;
    constexpr int kRetries = 3;
    // After the first drop: connection 2 (the first try) and 3 (a retry) are accepted and closed at
    // once; connection 4 (the second retry) is kept.
    constexpr int kKept = 4;
    FlakyCaster caster{FlakyCaster::Later::CloseAfterOk};
    caster.keepConnection(kKept, withData);
    NtripClient client;
    client.setReconnectInterval(kPause);
    client.setLoginHoldTime(holdTime);
    client.setMaxReconnectRetries(kRetries);
    QList<State> states;
    QByteArray received;
    recordStates(client, states, received);
    QVERIFY(loginAtFlakyCaster(client, caster, received));
    QTest::qWait(2 * kPause); // the first try goes at once

    caster.dropFirst();
    QVERIFY2(QTest::qWaitFor([&] { return states.size() >= 2; }, 30000), qPrintable(listed(states)));
    QVERIFY2(sameStates(states, {kReconnecting, kReconnected}), qPrintable(listed(states)));
    QCOMPARE(caster.connectionCount(), kKept);

    // The held login ended the reconnection: its loss begins a new one with all its retries, more
    // than the first one had left.
    QTest::qWait(2 * kPause);
    caster.dropKept();
    QVERIFY2(QTest::qWaitFor([&] { return states.size() >= 4; }, 30000), qPrintable(listed(states)));
    QVERIFY2(sameStates(states, {kReconnecting, kReconnected, kReconnecting, kReconnectFailed}),
             qPrintable(listed(states)));
    QCOMPARE(caster.connectionCount(), kKept + 1 + kRetries);
    QCOMPARE(caster.loginCount(), caster.connectionCount());
    QVERIFY(quitThread(&client, 15000, true));
    QCOMPARE(states.size(), 4);
    const QByteArray data(FlakyCaster::FirstData);
    QCOMPARE(received, withData ? data + data : data);
}

void TestNtripClient::answerThatIsNoAcceptanceClosesTheConnection_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("100 Continue") << QByteArray("HTTP/1.1 100 Continue\r\n\r\n");
    QTest::newRow("source table") << QByteArray("SOURCETABLE 200 OK\r\nContent-Type: text/plain\r\n\r\n");
}

void TestNtripClient::answerThatIsNoAcceptanceClosesTheConnection()
{
    QFETCH(QByteArray, answer);
    // A caster that answers, then streams without end.
    FloodPeer caster(answer, QByteArray("STR;MP01;junk;\r\n"), qint64(1) << 30);
    QVERIFY(caster.listen());
    NtripClient client;
    QList<State> states;
    QByteArray received;
    recordStates(client, states, received);
    setUpClient(client, caster.port());
    client.setGGAReport(0, false, 0, 0, 0);
    client.start();

    QVERIFY2(QTest::qWaitFor([&] { return !states.isEmpty(); }, 10000), "the answer was not judged");
    QCOMPARE(states.first().text, QStringLiteral("NTRIP disconnected"));
    QCOMPARE(states.first().level, 0u);
    // Said disconnected, the client has closed the connection: the caster sees it go, and the client
    // has read nothing since it said so.
    const qint64 readWhenSaid = client.bytesReceived();
    QVERIFY2(QTest::qWaitFor([&] { return caster.closedByClient() >= 1; }, 10000),
             qPrintable(QStringLiteral("the connection stayed open; %1 bytes read, %2 when disconnected was said")
                            .arg(client.bytesReceived()).arg(readWhenSaid)));
    QCOMPARE(client.bytesReceived(), readWhenSaid);
    QCOMPARE(caster.connections(), 1);
    QVERIFY(!caster.budgetSpent());
    QVERIFY(quitThread(&client, 15000, true));
    QCOMPARE(states.size(), 1);
    QVERIFY(received.isEmpty());
}

void TestNtripClient::logFileNeverHoldsPassword()
{
    const QByteArray log = logText();
    QVERIFY(log.contains("Start running Ntrip Client"));
    QVERIFY(log.contains("password=\"******\""));
    QVERIFY(!log.contains(kPassword.toUtf8()));
    QVERIFY(!log.contains(QByteArray("rover:S3cretPw").toBase64()));
    QVERIFY(!log.contains("Authorization"));
}

void TestNtripClient::logLineWriter()
{
    QCOMPARE(writeLogFile(nullptr, "x\n"), -1);
    QTemporaryFile file;
    QVERIFY(file.open());
    FILE *stream = fdopen(dup(file.handle()), "w");
    QVERIFY(stream);
    QCOMPARE(writeLogFile(stream, "value=%d\n", 42), 1);
    QCOMPARE(writeLogFile(stream, "%s", QByteArray(20000, 'a').constData()), 1); // cut to the line buffer
    std::fclose(stream);
    QFile written(file.fileName());
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    const QRegularExpression prefix(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\]: value=42\n"));
    QVERIFY2(prefix.match(QString::fromLatin1(text)).hasMatch(), text.left(60).constData());
    QCOMPARE(text.size(), 32 + 10239);
}

QTEST_MAIN(TestNtripClient)
#include "tst_ntripclient.moc"
