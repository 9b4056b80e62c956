// The NTRIP assistance client against a real caster (str2str relaying a capture to a mountpoint)
// and, for exact request bytes and scripted replies, against a bare TCP listener: the login
// dialogue (asking again with credentials on a new connection after a 401), the hand-over of each
// window's bytes to the store, failures, stopping, and the tool log never holding the password.

#include "../support/sharedcaptures.h"
#include "agnssconfig.h"
#include "agnssserverthread.h"
#include "casters/str2strcaster.h"
#include "commonhelpers.h"
#include "queuedspy.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const QString kUser = QStringLiteral("rover");
const QString kPassword = QStringLiteral("Eph-Pass-41");
const QString kMount = QStringLiteral("EPH");

QByteArray capture()
{
    QFile file(sharedCapture(QStringLiteral("rtcm3/gpsd-rtcm3.2.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Message types of data made only of whole CRC-valid frames back to back; empty when it is not.
QList<int> frameTypes(const QByteArray &data)
{
    QList<int> types;
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    int pos = 0;
    while (pos < data.size()) {
        if (data.size() - pos < 6 || p[pos] != 0xD3)
            return {};
        const int length = ((p[pos + 1] & 0x03) << 8) | p[pos + 2];
        if (pos + length + 6 > data.size())
            return {};
        const int crc = (p[pos + length + 3] << 16) | (p[pos + length + 4] << 8) | p[pos + length + 5];
        if (crc24q(0, p + pos, length + 3) != crc)
            return {};
        types << ((p[pos + 3] << 4) | (p[pos + 4] >> 4));
        pos += length + 6;
    }
    return types;
}

struct Bench
{
    QTemporaryDir dir;
    std::unique_ptr<AgnssConfig> config;
    std::unique_ptr<NtripConAgnss> client;
    std::unique_ptr<QueuedSpy> connected;
    std::unique_ptr<QueuedSpy> auth;
    std::unique_ptr<QueuedSpy> errors;

    explicit Bench(int systemMask = 1, int handOverMs = 300)
    {
        config = std::make_unique<AgnssConfig>(dir.path());
        config->setRtcmFilter(1, systemMask);
        client = std::make_unique<NtripConAgnss>(nullptr, config.get());
        client->setHandOverPeriod(handOverMs);
        connected = std::make_unique<QueuedSpy>(client.get(), &NtripConAgnss::SignalconnectState);
        auth = std::make_unique<QueuedSpy>(client.get(), &NtripConAgnss::SignalauthState);
        errors = std::make_unique<QueuedSpy>(client.get(), &NtripConAgnss::errorSome);
    }
    ~Bench()
    {
        client->stopClient(5000);
        QCoreApplication::removePostedEvents(client.get());
    }

    void start(quint16 port, const QString &password = kPassword, const QString &mount = kMount)
    {
        client->setParams(QStringLiteral("127.0.0.1"), QString::number(port), kUser, password, mount);
        client->start();
    }

    QByteArray toolLog() const
    {
        QFile file(dir.filePath(QStringLiteral("TTFFlog.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    int logCount(const QString &line) const { return toolLog().count(line.toUtf8()); }

    // Everything the store received, collected until it holds at least minBytes.
    QByteArray collectStore(int minBytes, int timeoutMs)
    {
        QByteArray all;
        QElapsedTimer timer;
        timer.start();
        while (all.size() < minBytes && timer.elapsed() < timeoutMs) {
            int flag = 0;
            all += config->takeAgnssData(&flag);
            QTest::qWait(20);
        }
        return all;
    }

    bool logHoldsSecret() const
    {
        const QByteArray log = toolLog();
        return log.contains(kPassword.toUtf8()) || log.contains((kUser + ':' + kPassword).toUtf8().toBase64());
    }
};

QList<int> values(const QueuedSpy::Emissions &spy)
{
    QList<int> list;
    for (const QList<QVariant> &arguments : spy)
        list << arguments.at(0).toInt();
    return list;
}

// Reads one request (up to its empty line) from the next connection of a bare listener.
QTcpSocket *nextRequest(QTcpServer &listener, QByteArray *request)
{
    if (!listener.waitForNewConnection(10000) && !listener.hasPendingConnections())
        return nullptr;
    QTcpSocket *peer = listener.nextPendingConnection();
    QElapsedTimer timer;
    timer.start();
    while (!request->endsWith("\r\n\r\n") && timer.elapsed() < 10000) {
        peer->waitForReadyRead(100);
        *request += peer->readAll();
    }
    return peer;
}

// The first line leaves in two pieces: the client must wait for the whole line.
void answerSplit(QTcpSocket *peer, const QByteArray &reply, bool close)
{
    const int cut = qMin(6, reply.size());
    peer->write(reply.left(cut));
    peer->flush();
    peer->waitForBytesWritten(1000);
    QTest::qWait(40);
    peer->write(reply.mid(cut));
    peer->flush();
    peer->waitForBytesWritten(1000);
    if (close)
        peer->disconnectFromHost();
}

const QByteArray kIcy = "ICY 200 OK\r\n";
const QByteArray kUnauthorized = "HTTP/1.0 401 Unauthorized\r\n";
const QByteArray kSourceTable = "SOURCETABLE 200 OK\r\nServer: test\r\nContent-Length: 20\r\n\r\nSTR;EPH;\r\nENDSOURCETABLE\r\n";

} // namespace

class AgnssNtripTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void requestTexts();
    void casterAsksForCredentials();
    void casterRefusesPassword();
    void casterWithoutMountpoint();
    void openCaster();
    void refusedPort();
    void hostNameIsNoAddress();
    void bareListenerDialogue_data();
    void bareListenerDialogue();
    void smallWindowDropped();
    void stopWhileCasterIsSilent();
};

void AgnssNtripTest::initTestCase()
{
    QVERIFY(!capture().isEmpty());
    if (!Str2StrCaster::available())
        QFAIL("str2str (rtklib) is needed as the caster");
}

void AgnssNtripTest::requestTexts()
{
    QCOMPARE(NtripConAgnss::requestWithoutCredentials(kMount),
             QByteArray("GET /EPH HTTP/1.0\r\nUser-Agent: NTRIP ROVOZuradizaVezid/1.4.10\r\nAccept:*/* \r\n"
                        "Connection:close\r\n\r\n"));
    QCOMPARE(NtripConAgnss::requestWithCredentials(kMount, kUser, kPassword),
             QByteArray("GET /EPH HTTP/1.0\r\nUser-Agent: NTRIP ROVOZuradizaVezid/1.4.10\r\nAccept:*/* \r\n"
                        "Connection:close\r\nAuthorization: Basic cm92ZXI6RXBoLVBhc3MtNDE=\r\n\r\n"));
}

void AgnssNtripTest::casterAsksForCredentials()
{
    Str2StrCaster caster(kUser, kPassword, kMount);
    QVERIFY(caster.start());
    Bench bench(/*GPS*/ 1);
    bench.start(caster.casterPort());
    QTRY_COMPARE_WITH_TIMEOUT(bench.connected->count(), 1, 10000);
    QCOMPARE(values(*bench.connected), QList<int>{3});
    QCOMPARE(bench.client->loginStage(), int(NtripConAgnss::LoggedIn));

    caster.send(capture());
    const QByteArray stored = bench.collectStore(67, 10000);
    const QList<int> types = frameTypes(stored);
    QVERIFY2(!types.isEmpty(), "the store holds no whole frames");
    for (int type : types)
        QCOMPARE(type, 1019);

    QCOMPARE(bench.logCount(QStringLiteral("SetMountToCasterNoauth:发送不带登录信息")), 1);
    QCOMPARE(bench.logCount(QStringLiteral("SetMountToCaster:发送带登录信息")), 1);
    QCOMPARE(bench.logCount(QStringLiteral("checkDate:ConnectCasterOK")), 1);
    QCOMPARE(bench.connected->count(), 1);
    QCOMPARE(bench.auth->count(), 0);
    QVERIFY(bench.client->stopClient(5000));
    QCOMPARE(bench.logCount(QStringLiteral("NtripConAgnss:Ntrip 断开连接ConnDeleteLater")), 1);
    QVERIFY(!bench.logHoldsSecret());
}

void AgnssNtripTest::casterRefusesPassword()
{
    Str2StrCaster caster(kUser, kPassword, kMount);
    QVERIFY(caster.start());
    Bench bench;
    bench.start(caster.casterPort(), QStringLiteral("wrong-password"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.auth->count(), 1, 10000);
    QCOMPARE(values(*bench.auth), QList<int>{2});
    // The client ends by itself after the refusal: no further request.
    QVERIFY(bench.client->wait(5000));
    QCOMPARE(bench.logCount(QStringLiteral("SetMountToCasterNoauth:")), 1);
    QCOMPARE(bench.logCount(QStringLiteral("SetMountToCaster:")), 1);
    QCOMPARE(bench.logCount(QStringLiteral("checkDate:用户名密码错误")), 1);
    QCOMPARE(bench.connected->count(), 0);
    QVERIFY(!bench.toolLog().contains("wrong-password"));
}

void AgnssNtripTest::casterWithoutMountpoint()
{
    Str2StrCaster caster(kUser, kPassword, kMount);
    QVERIFY(caster.start());
    Bench bench;
    bench.start(caster.casterPort(), kPassword, QStringLiteral("NOPE"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.auth->count(), 1, 10000);
    QCOMPARE(values(*bench.auth), QList<int>{1});
    QVERIFY(bench.client->wait(5000));
    QCOMPARE(bench.logCount(QStringLiteral("checkDate:挂载点错误")), 1);
    QCOMPARE(bench.logCount(QStringLiteral("SetMountToCaster:")), 0);
    QVERIFY(!bench.logHoldsSecret());
}

void AgnssNtripTest::openCaster()
{
    Str2StrCaster caster(QString(), QString(), kMount);
    QVERIFY(caster.start());
    Bench bench(/*GLONASS and Galileo*/ 4 | 8);
    bench.start(caster.casterPort());
    QTRY_COMPARE_WITH_TIMEOUT(bench.connected->count(), 1, 10000);
    QCOMPARE(bench.logCount(QStringLiteral("SetMountToCaster:")), 0);

    caster.send(capture());
    const QByteArray stored = bench.collectStore(1, 10000);
    const QList<int> types = frameTypes(stored);
    QVERIFY(!types.isEmpty());
    for (int type : types)
        QVERIFY2(type == 1020 || type == 1045 || type == 1046, qPrintable(QString::number(type)));
}

void AgnssNtripTest::refusedPort()
{
    Bench bench;
    bench.start(Str2StrCaster::freePort());
    QTRY_VERIFY_WITH_TIMEOUT(!bench.errors->isEmpty(), 10000);
    QCOMPARE(bench.errors->at(0).at(0).toInt(), 1);
    QCOMPARE(bench.connected->count(), 0);
    QVERIFY(bench.client->isRunning()); // idle until stopped
    QVERIFY(bench.client->stopClient(5000));
}

void AgnssNtripTest::hostNameIsNoAddress()
{
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    Bench bench;
    bench.client->setParams(QStringLiteral("localhost"), QString::number(listener.serverPort()), kUser, kPassword,
                            kMount);
    bench.client->start();
    // The caster is named by its address only: no connection, and after the connection wait the
    // time-out is reported.
    QTRY_COMPARE_WITH_TIMEOUT(bench.errors->count(), 1, 10000);
    QCOMPARE(bench.errors->at(0).at(0).toInt(), 0);
    QVERIFY(!listener.hasPendingConnections());
    QVERIFY(bench.client->stopClient(5000));
}

void AgnssNtripTest::bareListenerDialogue_data()
{
    QTest::addColumn<QByteArray>("firstReply");
    QTest::addColumn<QByteArray>("secondReply"); // null: no second connection
    QTest::addColumn<QList<int>>("connectStates");
    QTest::addColumn<QList<int>>("authStates");
    QTest::newRow("in at once") << kIcy << QByteArray() << QList<int>{3} << QList<int>{};
    QTest::newRow("401, then in") << kUnauthorized << kIcy << QList<int>{3} << QList<int>{};
    // What follows a 401 on its connection is no answer to the credentials: they go on a new one.
    QTest::newRow("401 with more after it, then in") << kUnauthorized + kIcy << kIcy << QList<int>{3} << QList<int>{};
    QTest::newRow("401 twice") << kUnauthorized << kUnauthorized << QList<int>{} << QList<int>{2};
    QTest::newRow("no such mountpoint") << kSourceTable << QByteArray() << QList<int>{} << QList<int>{1};
    QTest::newRow("source table to the credentials") << kUnauthorized << kSourceTable << QList<int>{2}
                                                     << QList<int>{};
}

void AgnssNtripTest::bareListenerDialogue()
{
    QFETCH(QByteArray, firstReply);
    QFETCH(QByteArray, secondReply);
    QFETCH(QList<int>, connectStates);
    QFETCH(QList<int>, authStates);
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    Bench bench;
    bench.start(listener.serverPort());

    QByteArray first;
    QTcpSocket *peer = nextRequest(listener, &first);
    QVERIFY(peer);
    QCOMPARE(first, NtripConAgnss::requestWithoutCredentials(kMount));
    answerSplit(peer, firstReply, firstReply != kIcy);
    if (!secondReply.isNull()) {
        QByteArray second;
        QTcpSocket *again = nextRequest(listener, &second);
        QVERIFY(again);
        QCOMPARE(second, NtripConAgnss::requestWithCredentials(kMount, kUser, kPassword));
        QVERIFY(second.contains("Authorization: Basic " + QByteArray("rover:Eph-Pass-41").toBase64() + "\r\n"));
        answerSplit(again, secondReply, secondReply != kIcy);
    }
    const bool loggedIn = connectStates == QList<int>{3};
    if (loggedIn) {
        QTRY_COMPARE_WITH_TIMEOUT(bench.connected->count(), 1, 10000);
    } else {
        // Refusals end the client by itself.
        QVERIFY(bench.client->wait(10000));
    }
    QCOMPARE(values(*bench.connected), connectStates);
    QCOMPARE(values(*bench.auth), authStates);
    // No request beyond the dialogue's.
    QVERIFY(!listener.hasPendingConnections());
    QVERIFY(!bench.logHoldsSecret());
}

void AgnssNtripTest::smallWindowDropped()
{
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    Bench bench(1, /*no automatic hand-over*/ 3600 * 1000);
    bench.start(listener.serverPort());
    QByteArray request;
    QTcpSocket *peer = nextRequest(listener, &request);
    QVERIFY(peer);
    peer->write(kIcy);
    peer->flush();
    QTRY_COMPARE_WITH_TIMEOUT(bench.connected->count(), 1, 10000);

    // One GPS ephemeris (67 bytes) and 13 other bytes: 80 bytes in the window are dropped.
    const QByteArray all = capture();
    const int pos = all.indexOf(QByteArray::fromHex("d3003d3f"));
    QVERIFY2(pos >= 0, qPrintable(QString::number(all.size())));
    const QByteArray gps = all.mid(pos, 67);
    QCOMPARE(frameTypes(gps), QList<int>{1019});
    peer->write(gps + QByteArray(13, 'x'));
    peer->flush();
    QTRY_COMPARE_WITH_TIMEOUT(bench.client->pendingBytes(), 80, 10000);
    bench.client->timeout();
    QCOMPARE(bench.client->pendingBytes(), 0);
    int flag = 0;
    QVERIFY(bench.config->takeAgnssData(&flag).isEmpty());

    // 101 bytes are handed over.
    peer->write(gps + QByteArray(34, 'x'));
    peer->flush();
    QTRY_COMPARE_WITH_TIMEOUT(bench.client->pendingBytes(), 101, 10000);
    bench.client->timeout();
    QCOMPARE(bench.config->takeAgnssData(&flag), gps);
    QCOMPARE(flag, 1);
}

void AgnssNtripTest::stopWhileCasterIsSilent()
{
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    Bench bench;
    bench.start(listener.serverPort());
    QByteArray request;
    QVERIFY(nextRequest(listener, &request));
    // The caster never answers: a stop still ends the client, aborting its socket.
    QVERIFY(bench.client->stopClient(5000));
    QCOMPARE(bench.logCount(QStringLiteral("NtripConAgnss:Ntrip 断开连接ConnDeleteLater")), 1);
}

QTEST_GUILESS_MAIN(AgnssNtripTest)
#include "tst_agnss_ntrip.moc"
