// The assistance-data web-service client against the service's stand-in on loopback, in plain HTTP
// and TLS: exact request bytes, reply reading (split bodies, many header lines, empty and short
// bodies, error codes, interim replies, redirections, replies too slow to wait for), the re-request
// period (one request at a time, never a storm from a period that is no second count), stopping,
// certificate checks and address parsing.

#include "agnssconfig.h"
#include "assistanceservice/assistanceservice.h"
#include "floodpeer.h"
#include "loopbackports.h"
#include "rxnagnss.h"

#include <QFile>
#include <QMutex>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const QString kCid = QStringLiteral("C");
const QString kMid = QStringLiteral("M");
const QString kDid = QStringLiteral("D");
const QString kPw = QStringLiteral("Pw-7f3k");

// Guards g_debugLines. Qt calls a message handler in whichever thread logs, so the list may be
// appended to while a test reads it.
QMutex g_debugMutex;
QStringList g_debugLines;
QtMessageHandler g_previousHandler = nullptr;

// Keeps a copy of each message for passwordNeverLogged and then passes it on to the handler that
// was installed before, so the test output stays as it was.
void captureDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        // The inner block releases the lock before the previous handler runs. QMutex is not
        // recursive, so a handler that logged something itself would otherwise block on it.
        QMutexLocker lock(&g_debugMutex);
        g_debugLines.append(message);
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// What the stand-in sends for a mask (never empty: each system has frames in the capture).
QByteArray framesFor(unsigned mask)
{
    return AssistanceService::ephemerisFrames(RXNAgnss::requestBody(mask));
}

QList<int> states(const QSignalSpy &spy)
{
    // Collects the first argument of each stateUpdate in the order of arrival, so that a test can
    // compare the whole sequence and not just the last state.
    QList<int> list;
    for (const QList<QVariant> &arguments : spy)
        list << arguments.at(0).toInt();
    return list;
}

// One client on a configuration of its own (no automatic re-request during a test).
struct Bench
{
    // The order of the members matters, as they are destroyed in reverse: first the spies, then
    // the client, then the configuration it holds a pointer to, and last the directory with the
    // files.
    QTemporaryDir dir;
    std::unique_ptr<AgnssConfig> config;
    std::unique_ptr<RXNAgnss> client;
    std::unique_ptr<QSignalSpy> stateSpy;
    std::unique_ptr<QSignalSpy> dataSpy;

    // The period is given in seconds and written to the file as it stands, so a test can also pass
    // text that is no number. The default of an hour is far beyond the 10 s waits, which leaves
    // re-requests to the tests' own calls of timeoutAgnssflush.
    explicit Bench(const QByteArray &rxCycle = "3600")
    {
        QFile ini(dir.filePath(QStringLiteral("AgnssConfig.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[AGNSS]\nRXCycle=" + rxCycle + "\n");
        // Closing writes the buffered text out before the configuration is built from this
        // directory.
        ini.close();
        config = std::make_unique<AgnssConfig>(dir.path());
        client = std::make_unique<RXNAgnss>(nullptr, config.get());
        client->setCid(kCid);
        client->setMid(kMid);
        client->setDid(kDid);
        client->setPw(kPw);
        // Both spies are connected before any test can call start(), so the first state is
        // recorded too.
        stateSpy = std::make_unique<QSignalSpy>(client.get(), &RXNAgnss::stateUpdate);
        dataSpy = std::make_unique<QSignalSpy>(client.get(), &RXNAgnss::ephDataReady);
    }

    // Points the client at the stand-in's plain HTTP port.
    void usePlain(const AssistanceService &service)
    {
        client->setUrl(QStringLiteral("http://127.0.0.1:%1").arg(service.port()));
    }

    QByteArray toolLog() const
    {
        // Reads the whole log anew at each call, so it can be polled in a QTRY check. While the
        // file does not exist yet the result is empty, and a search in it just finds nothing.
        QFile file(dir.filePath(QStringLiteral("TTFFlog.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

class AgnssWebServiceTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests and cleanup() after each test function, for
    // data-driven ones after each row. A failure in here keeps the tests from running.
    void initTestCase();
    void cleanup();
    void serviceAddress_data();
    void serviceAddress();
    void requestBody_data();
    void requestBody();
    void exactRequestAndData();
    void maskZeroDoesNothing();
    void bodyInThreePieces();
    void emptyBody();
    void errorCodesCarryNoData_data();
    void errorCodesCarryNoData();
    void twelveHeaderLines();
    void bodyWithoutLengthEndsWithConnection();
    void shortBodyHoldsReRequestsUntilClosed();
    void slowReplyOutlastsThePeriod();
    void startAgainAbandonsAloud();
    void periodNotASecondCountMakesNoStorm_data();
    void periodNotASecondCountMakesNoStorm();
    void replyOutcomes_data();
    void replyOutcomes();
    void stopDuringRequest();
    void trustedTls();
    void refusedCertificateSendsNothing_data();
    void refusedCertificateSendsNothing();
    void passwordNeverLogged();
    void unreachableServiceReported_data();
    void unreachableServiceReported();

private:
    // Must outlive the tests, as the certificates are made in this directory; it is removed
    // together with the test object.
    QTemporaryDir m_certDir;
    TestCertificates m_certificates;
    bool m_haveCertificates = false;
};

void AgnssWebServiceTest::initTestCase()
{
    // Tries the five system bits one by one. If a system had no frames, the tests would compare
    // empty with empty and pass without any data.
    for (unsigned mask : {1u, 2u, 4u, 8u, 16u})
        QVERIFY2(!framesFor(mask).isEmpty(), "the capture's ephemerides are missing");
    g_previousHandler = qInstallMessageHandler(captureDebug);
    QVERIFY(QSslSocket::supportsSsl());
    m_haveCertificates = m_certificates.make(m_certDir.path(), QStringLiteral("DNS:localhost"));
    QVERIFY(m_haveCertificates);
    // The clients of this process trust the test CA (each socket copies the default configuration).
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QVERIFY(configuration.addCaCertificates(m_certificates.caCertificate));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void AgnssWebServiceTest::cleanup()
{
    // Locked as in captureDebug. Emptying the list here means that a test sees no messages left
    // from the one before.
    QMutexLocker lock(&g_debugMutex);
    g_debugLines.clear();
}

void AgnssWebServiceTest::serviceAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("hostHeader");
    // Without a scheme the address means TLS on port 443. The Host header leaves out the scheme's
    // default port and keeps any other one, as the next row shows with 8443.
    QTest::newRow("bare host") << "rxn.example.com" << true << true << "rxn.example.com" << 443 << "rxn.example.com";
    QTest::newRow("bare host, port") << "rxn.example.com:8443" << true << true << "rxn.example.com" << 8443
                                     << "rxn.example.com:8443";
    QTest::newRow("http") << "http://rxn.example.com" << true << false << "rxn.example.com" << 80 << "rxn.example.com";
    QTest::newRow("http, port") << "http://127.0.0.1:18080" << true << false << "127.0.0.1" << 18080
                                << "127.0.0.1:18080";
    QTest::newRow("https, port") << "https://localhost:9443" << true << true << "localhost" << 9443 << "localhost:9443";
    // Scheme and host are both turned to lower case, and the port is kept as given.
    QTest::newRow("scheme in capitals") << "HTTP://Rxn.Example.com:81" << true << false << "rxn.example.com" << 81
                                        << "rxn.example.com:81";
    QTest::newRow("surrounding blanks") << "  http://h.example  " << true << false << "h.example" << 80 << "h.example";
    // In this row and the two after it the address is refused, and the columns after "valid" are
    // fillers that the test does not look at.
    QTest::newRow("other scheme") << "ftp://rxn.example.com" << false << true << "" << 443 << "";
    QTest::newRow("empty") << "" << false << true << "" << 443 << "";
    QTest::newRow("no host") << "http://:80" << false << true << "" << 443 << "";
}

void AgnssWebServiceTest::serviceAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(bool, secure);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, hostHeader);
    const ServiceAddress address = ServiceAddress::parse(text);
    QCOMPARE(address.valid, valid);
    // For a refused address there is nothing more to compare, as the other fields carry no
    // promise.
    if (!valid)
        return;
    QCOMPARE(address.secure, secure);
    QCOMPARE(address.host, host);
    // QCOMPARE needs the same type on both sides, hence the cast to the column's int.
    QCOMPARE(int(address.port), port);
    QCOMPARE(address.hostHeader(), hostHeader);
}

// The mask has one bit per system: 1 GPS, 2 BDS, 4 GLO, 8 GAL, 16 QZS. The names follow in the
// order of the bits, so 5 = 1 + 4 gives GPS and GLO, and 18 = 2 + 16 gives BDS and QZS.
void AgnssWebServiceTest::requestBody_data()
{
    QTest::addColumn<uint>("mask");
    QTest::addColumn<QByteArray>("msgs");
    QTest::newRow("GPS") << 1u << QByteArray("\"GPS:2NAF\"");
    QTest::newRow("GPS and GLONASS") << 5u << QByteArray("\"GPS:2NAF\",\"GLO:2NAF\"");
    QTest::newRow("BDS and QZSS") << 18u << QByteArray("\"BDS:2NAF\",\"QZS:2NAF\"");
    QTest::newRow("all") << 31u << QByteArray("\"GPS:2NAF\",\"BDS:2NAF\",\"GLO:2NAF\",\"GAL:2NAF\",\"QZS:2NAF\"");
    // The mask is 72. Bit 64 belongs to no system and leaves no trace in the body, not even an
    // empty entry.
    QTest::newRow("Galileo, unknown bits ignored") << (8u | 64u) << QByteArray("\"GAL:2NAF\"");
}

void AgnssWebServiceTest::requestBody()
{
    QFETCH(uint, mask);
    QFETCH(QByteArray, msgs);
    QCOMPARE(RXNAgnss::requestBody(mask), "[{\"rtAssistance\":{\"format\":\"rtcm\",\"msgs\":[" + msgs + "]}}]\r\n");
}

void AgnssWebServiceTest::exactRequestAndData()
{
    AssistanceService service;
    service.setAccount(kCid, kMid, kDid, kPw);
    QVERIFY(service.listenPlain());
    Bench bench;
    bench.usePlain(service);
    bench.client->start(1);
    QVERIFY(bench.client->isActive());

    // The wait runs the event loop, which the client needs to make progress. It ends as soon as
    // the data is there and fails after 10 s.
    QTRY_COMPARE_WITH_TIMEOUT(bench.dataSpy->count(), 1, 10000);
    QCOMPARE(service.requests().size(), 1);
    // The text is compared byte by byte, including the header names without a blank after the
    // colon. The length of 58 is made up of 56 characters of JSON and the closing CR LF.
    const QByteArray expected = "POST /rxn-api/locationApi/rtcm HTTP/1.1\r\nHost:127.0.0.1:"
        + QByteArray::number(service.port())
        + "\r\nAuthorization:RXN-BASIC cId=C,mId=M,dId=D,pw=Pw-7f3k\r\nContent-type:application/json\r\n"
          "Accept:application/octet-stream\r\nContent-length:58\r\n\r\n"
          "[{\"rtAssistance\":{\"format\":\"rtcm\",\"msgs\":[\"GPS:2NAF\"]}}]\r\n";
    QCOMPARE(service.requests().at(0), expected);

    const QByteArray data = bench.dataSpy->at(0).at(0).toByteArray();
    QCOMPARE(data, framesFor(1));
    // A check that does not go through framesFor: 32 frames of 67 bytes are 2144 bytes.
    QCOMPARE(data.size(), 32 * 67); // the capture's 32 GPS ephemerides
    // The normal sequence. 1 is reported even when no connection comes about, 2 comes before any
    // status is read, then follows the HTTP status itself, and 5 comes with the data. The failure
    // tests below are cut off at the matching place.
    QCOMPARE(states(*bench.stateSpy), (QList<int>{1, 2, 200, 5}));
    QVERIFY(bench.toolLog().contains("RXNAgnss:开始访问RX服务器定时器1"));
}

void AgnssWebServiceTest::maskZeroDoesNothing()
{
    AssistanceService service;
    QVERIFY(service.listenPlain());
    Bench bench;
    bench.usePlain(service);
    bench.client->start(0);
    // Nothing is started: no timer, no signal, only the log line.
    QVERIFY(!bench.client->isActive());
    QCOMPARE(bench.stateSpy->count(), 0);
    QVERIFY(bench.toolLog().contains("RXNAgnss:开始访问RX服务器定时器0"));
    // This is the slot for an elapsed period, called directly. After start(0) it must not ask for
    // anything either.
    bench.client->timeoutAgnssflush();
    QCOMPARE(bench.stateSpy->count(), 0);
    QCOMPARE(service.connectionCount(), 0);
}

void AgnssWebServiceTest::bodyInThreePieces()
{
    AssistanceService service;
    service.setAccount(kCid, kMid, kDid, kPw);
    ServiceReply reply;
    reply.pieces = 3;
    service.queueReply(reply);
    QVERIFY(service.listenPlain());
    Bench bench;
    bench.usePlain(service);
    bench.client->start(5);

    // Waits for the fourth state, not for the data, so that a signal per piece would show up in
    // the count below. The three pieces must arrive as one array.
    QTRY_COMPARE_WITH_TIMEOUT(bench.stateSpy->count(), 4, 10000);
    QCOMPARE(bench.dataSpy->count(), 1);
    const QByteArray whole = framesFor(5);
    QCOMPARE(bench.dataSpy->at(0).at(0).toByteArray(), whole);
    QVERIFY(service.requests().at(0).endsWith("\"msgs\":[\"GPS:2NAF\",\"GLO:2NAF\"]}}]\r\n"));
}

void AgnssWebServiceTest::emptyBody()
{
    AssistanceService service;
    service.setAccount(kCid, kMid, kDid, kPw);
    ServiceReply reply;
    // An empty array that is not null. A reply whose body is left untouched brings the mask's
    // frames, so the empty body has to be set explicitly.
    reply.body = QByteArray("");
    service.queueReply(reply);
    QVERIFY(service.listenPlain());
    Bench bench;
    bench.usePlain(service);
    bench.client->start(1);
    QTRY_COMPARE_WITH_TIMEOUT(bench.dataSpy->count(), 1, 10000);
    // A 200 with no body is still a complete reply: the data signal comes, with an empty array,
    // and state 5 follows as usual.
    QVERIFY(bench.dataSpy->at(0).at(0).toByteArray().isEmpty());
    QCOMPARE(states(*bench.stateSpy), (QList<int>{1, 2, 200, 5}));
}

void AgnssWebServiceTest::errorCodesCarryNoData_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("wrongPassword");
    QTest::newRow("401 from a wrong password") << 401 << true;
    QTest::newRow("204") << 204 << false;
    QTest::newRow("400") << 400 << false;
    QTest::newRow("500") << 500 << false;
    QTest::newRow("503") << 503 << false;
}

void AgnssWebServiceTest::errorCodesCarryNoData()
{
    QFETCH(int, status);
    QFETCH(bool, wrongPassword);
    AssistanceService service;
    service.setAccount(kCid, kMid, kDid, wrongPassword ? QStringLiteral("other") : kPw);
    ServiceReply reply;
    reply.status = status;
    reply.body = QByteArray("refused");
    service.queueReply(reply);
    QVERIFY(service.listenPlain());
    Bench bench;
    bench.usePlain(service);
    bench.client->start(1);
    QTRY_VERIFY_WITH_TIMEOUT(states(*bench.stateSpy).contains(status), 10000);

    // The next period's request gets data: the first reply, read to its end, gave none.
    service.setAccount(kCid, kMid, kDid, kPw);
    // Stands in for the period, which is an hour here. The first request must have ended by now,
    // otherwise this call would be skipped and no data would come.
    bench.client->timeoutAgnssflush();
    QTRY_COMPARE_WITH_TIMEOUT(bench.dataSpy->count(), 1, 10000);
    // The refused request stops at its status, with neither state 5 nor data. The second one runs
    // through the full sequence.
    QCOMPARE(states(*bench.stateSpy), (QList<int>{1, 2, status, 1, 2, 200, 5}));
    QCOMPARE(bench.dataSpy->at(0).at(0).toByteArray(), framesFor(1));
}

void AgnssWebServiceTest::twelveHeaderLines()
{
    AssistanceService service;
    service.setAccount(kCid, kMid, kDid, kPw);
    ServiceReply reply;
    // The body has to be found behind the header whatever number of lines that has. If a header
    // line were taken for data, the comparison with the frames would fail.
    reply.headerLines = 12;
    service.queueReply(reply);
    QVERIFY(service.listenPlain());
    Bench bench;
    bench.usePlain(service);
    bench.client->start(2);
    QTRY_COMPARE_WITH_TIMEOUT(bench.dataSpy->count(), 1, 10000);
    QCOMPARE(bench.dataSpy->at(0).at(0).toByteArray(), framesFor(2));
    QCOMPARE(states(*bench.stateSpy), (QList<int>{1, 2, 200, 5}));
}

void AgnssWebServiceTest::bodyWithoutLengthEndsWithConnection()
{
    AssistanceService service;
    service.setAccount(kCid, kMid, kDid, kPw);
    ServiceReply reply;
    // Without a length the end of the body is known only from the closing of the connection. The
    // two pieces make sure that the first one is not taken for the whole.
    reply.contentLength = false;
    reply.pieces = 2;
    service.queueReply(reply);
    QVERIFY(service.listenPlain());
    Bench bench;
    bench.usePlain(service);
    bench.client->start(8);
    QTRY_COMPARE_WITH_TIMEOUT(bench.dataSpy->count(), 1, 10000);
    QCOMPARE(bench.dataSpy->at(0).at(0).toByteArray(), framesFor(8));
}

void AgnssWebServiceTest::shortBodyHoldsReRequestsUntilClosed()
{
    AssistanceService service;
    service.setAccount(kCid, kMid, kDid, kPw);
    ServiceReply reply;
    // The reply has ten bytes less than its length announces. The client sees the status but goes
    // on waiting for the rest, so state 200 comes without data.
    reply.shortBy = 10;
    service.queueReply(reply);
    QVERIFY(service.listenPlain());
    Bench bench;
    bench.usePlain(service);
    // Bench has no spy for failures, so tests that need one make their own, before start().
    QSignalSpy failed(bench.client.get(), &RXNAgnss::requestFailed);
    bench.client->start(1);
    QTRY_VERIFY_WITH_TIMEOUT(states(*bench.stateSpy).contains(200), 10000);
    QCOMPARE(bench.dataSpy->count(), 0);

    // The stand-in keeps the connection open: the periods that come meanwhile ask nothing.
    bench.client->timeoutAgnssflush();
    bench.client->timeoutAgnssflush();
    QVERIFY(bench.client->requestUnderWay());
    // No second 1 in the list: neither of the two periods began a request.
    QCOMPARE(states(*bench.stateSpy), (QList<int>{1, 2, 200}));
    // Two periods were skipped but the log has one line, so a long wait does not fill it.
    QCOMPARE(bench.toolLog().count("RXNAgnss:re-request skipped: the request under way has not ended\n"), 1);

    // The stand-in's close ends the request, reported; the next period asks again.
    service.closeConnections();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    // The first argument of requestFailed is the reason, the second a text with the detail.
    QCOMPARE(failed.at(0).at(0).toInt(), int(RXNAgnss::Incomplete));
    QVERIFY(bench.toolLog().contains("RXNAgnss:reply incomplete\n"));
    bench.client->timeoutAgnssflush();
    QTRY_COMPARE_WITH_TIMEOUT(bench.dataSpy->count(), 1, 10000);
    QCOMPARE(service.requests().size(), 2);
    // Two requests over two connections: a connection is not used again for the next request.
    QCOMPARE(service.connectionCount(), 2);
    QCOMPARE(bench.dataSpy->at(0).at(0).toByteArray(), framesFor(1));
    QCOMPARE(states(*bench.stateSpy), (QList<int>{1, 2, 200, 1, 2, 200, 5}));
}

void AgnssWebServiceTest::slowReplyOutlastsThePeriod()
{
    // A period of 1 s and a reply held until the period has come at least once.
    AssistanceService service;
    service.setAccount(kCid, kMid, kDid, kPw);
    ServiceReply slow;
    slow.hold = true;
    service.queueReply(slow);
    QVERIFY(service.listenPlain());
    Bench bench("1");
    // The file gives seconds and rxCycle() returns milliseconds, so "1" becomes 1000.
    QCOMPARE(bench.config->rxCycle(), 1000);
    bench.usePlain(service);
    QSignalSpy failed(bench.client.get(), &RXNAgnss::requestFailed);
    bench.client->start(1);
    QTRY_COMPARE_WITH_TIMEOUT(service.requests().size(), 1, 10000);
    // Waits for the log line and not for a fixed time, so the reply is released only after a
    // period has really come.
    QTRY_VERIFY2_WITH_TIMEOUT(bench.toolLog().contains("RXNAgnss:re-request skipped"),
                              "the period did not come while the reply was held", 10000);

    // The request under way was neither dropped nor doubled: its reply still brings the data.
    QCOMPARE(service.connectionCount(), 1);
    service.release();
    QTRY_COMPARE_WITH_TIMEOUT(bench.dataSpy->count(), 1, 10000);
    QCOMPARE(bench.dataSpy->at(0).at(0).toByteArray(), framesFor(1));
    QCOMPARE(failed.count(), 0);
    // The periods go on once it has ended.
    QTRY_COMPARE_WITH_TIMEOUT(bench.dataSpy->count(), 2, 10000);
    // With a period of 1 s the client would go on asking, so it is stopped before the log is
    // looked at.
    bench.client->stop();
    QVERIFY(!bench.toolLog().contains("abandoned"));
}

void AgnssWebServiceTest::startAgainAbandonsAloud()
{
    AssistanceService service;
    service.setAccount(kCid, kMid, kDid, kPw);
    ServiceReply held;
    held.hold = true;
    // The queue holds one reply, and the first request uses it up. The request after the restart
    // gets the normal reply at once.
    service.queueReply(held);
    QVERIFY(service.listenPlain());
    Bench bench;
    bench.usePlain(service);
    bench.client->start(1);
    QTRY_COMPARE_WITH_TIMEOUT(service.requests().size(), 1, 10000);
    QVERIFY(!bench.toolLog().contains("abandoned"));
    // Started again with another mask: the request under way is given up, and the log says so.
    bench.client->start(4);
    // The line must be there as soon as start() returns, as no event loop runs between the two
    // calls.
    QVERIFY(bench.toolLog().contains("RXNAgnss:request under way abandoned: started again\n"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.dataSpy->count(), 1, 10000);
    // Mask 4 frames as the first and only data show that nothing of the abandoned request was
    // delivered.
    QCOMPARE(bench.dataSpy->at(0).at(0).toByteArray(), framesFor(4));
    QCOMPARE(service.requests().size(), 2);
}

void AgnssWebServiceTest::periodNotASecondCountMakesNoStorm_data()
{
    QTest::addColumn<QByteArray>("rxCycle");
    QTest::newRow("0") << QByteArray("0");
    QTest::newRow("not a number") << QByteArray("soon");
}

void AgnssWebServiceTest::periodNotASecondCountMakesNoStorm()
{
    QFETCH(QByteArray, rxCycle);
    AssistanceService service;
    service.setAccount(kCid, kMid, kDid, kPw);
    QVERIFY(service.listenPlain());
    Bench bench(rxCycle);
    bench.usePlain(service);
    bench.client->start(1);
    // The first request is served as usual in spite of the bad period. What counts is that no
    // further ones follow by themselves.
    QTRY_COMPARE_WITH_TIMEOUT(bench.dataSpy->count(), 1, 10000);

    // While a well-behaved client makes three requests one after another, the first asks nothing more.
    Bench probe;
    probe.usePlain(service);
    probe.client->start(2);
    // The probe serves as a clock: three full requests, one after another, give the first client
    // time in which a storm would show.
    for (int n = 1; n <= 3; ++n) {
        QTRY_COMPARE_WITH_TIMEOUT(probe.dataSpy->count(), n, 10000);
        if (n < 3) {
            // The data may be seen before the request has ended. A period that came in between
            // would be skipped, and the loop would then wait for data in vain.
            QTRY_VERIFY_WITH_TIMEOUT(!probe.client->requestUnderWay(), 10000);
            probe.client->timeoutAgnssflush();
        }
    }
    // One request from the client with the bad period and three from the probe.
    QCOMPARE(service.requests().size(), 4);
    QCOMPARE(service.connectionCount(), 4);
    QCOMPARE(bench.dataSpy->count(), 1);
    // The log quotes the refused text as it stood in the file, which lets a user find the entry.
    QVERIFY2(bench.toolLog().contains("ReadConfigData:RXCycle=\"" + rxCycle + "\" is not a positive whole number"),
             bench.toolLog().constData());
}

void AgnssWebServiceTest::replyOutcomes_data()
{
    QTest::addColumn<QByteArray>("interim"); // sent before the status line
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("trickleMs");      // 0: the reply leaves at once
    QTest::addColumn<int>("replyTimeoutMs"); // 0: the client's own
    QTest::addColumn<QList<int>>("expectedStates");
    // Above 0 it is the reason given by requestFailed, and -1 means a status that brings neither
    // data nor a failure.
    QTest::addColumn<int>("failure");        // 0: the frames arrive
    QTest::addColumn<QString>("detail");
    const QByteArray none;
    // An interim reply must leave no trace: 100 does not appear among the states, and the status
    // after it is the one that counts.
    QTest::newRow("100 Continue before 200") << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") << 200 << 0 << 0
                                             << QList<int>{1, 2, 200, 5} << 0 << QString();
    QTest::newRow("100 and 103 with a header line before 200")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </rtcm>\r\n\r\n") << 200 << 0
        << 0 << QList<int>{1, 2, 200, 5} << 0 << QString();
    // The interim reply does not turn a refusal into a success: the final 401 is reported alone,
    // without data.
    QTest::newRow("100 Continue before 401") << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") << 401 << 0 << 0
                                             << QList<int>{1, 2, 401} << -1 << QString();
    QTest::newRow("301") << none << 301 << 0 << 0 << QList<int>{1, 2, 301} << int(RXNAgnss::Redirected)
                         << "HTTP 301";
    QTest::newRow("302") << none << 302 << 0 << 0 << QList<int>{1, 2, 302} << int(RXNAgnss::Redirected)
                         << "HTTP 302";
    // The bounds of the redirections: 300 and 399 are, 400 is a status of its own.
    QTest::newRow("300") << none << 300 << 0 << 0 << QList<int>{1, 2, 300} << int(RXNAgnss::Redirected)
                         << "HTTP 300";
    QTest::newRow("399") << none << 399 << 0 << 0 << QList<int>{1, 2, 399} << int(RXNAgnss::Redirected)
                         << "HTTP 399";
    // From 400 on a status is passed on as a state and is no failure of the request, unlike the
    // redirections just below it.
    QTest::newRow("400") << none << 400 << 0 << 0 << QList<int>{1, 2, 400} << -1 << QString();
    QTest::newRow("307 after 100 Continue") << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") << 307 << 0 << 0
                                            << QList<int>{1, 2, 307} << int(RXNAgnss::Redirected) << "HTTP 307";
    // A byte a second: the status line alone would take 15 s, far past the 300 ms allowed.
    QTest::newRow("one byte a second") << none << 200 << 1000 << 300 << QList<int>{1, 2} << int(RXNAgnss::TimedOut)
                                       << "not whole within 300 ms";
}

void AgnssWebServiceTest::replyOutcomes()
{
    QFETCH(QByteArray, interim);
    QFETCH(int, status);
    QFETCH(int, trickleMs);
    QFETCH(int, replyTimeoutMs);
    QFETCH(QList<int>, expectedStates);
    QFETCH(int, failure);
    QFETCH(QString, detail);
    AssistanceService service;
    service.setAccount(kCid, kMid, kDid, kPw);
    ServiceReply reply;
    reply.status = status;
    reply.interim = interim;
    reply.trickleMs = trickleMs;
    service.queueReply(reply);
    QVERIFY(service.listenPlain());
    Bench bench;
    bench.usePlain(service);
    if (replyTimeoutMs > 0)
        bench.client->setReplyTimeout(replyTimeoutMs);
    QSignalSpy failed(bench.client.get(), &RXNAgnss::requestFailed);
    bench.client->start(1);

    // Three ways to wait, one for each outcome, because a wait for the wrong signal would run into
    // its 10 s limit.
    if (failure == 0) {
        QTRY_COMPARE_WITH_TIMEOUT(bench.dataSpy->count(), 1, 10000);
        QCOMPARE(bench.dataSpy->at(0).at(0).toByteArray(), framesFor(1));
    } else if (failure < 0) {
        // A status of its own, read to the reply's end: no data, no failure.
        QTRY_VERIFY_WITH_TIMEOUT(states(*bench.stateSpy).contains(status), 10000);
    } else {
        QTRY_VERIFY2_WITH_TIMEOUT(!failed.isEmpty(), "no failure reported within 10 s", 10000);
        QCOMPARE(failed.at(0).at(0).toInt(), failure);
        QCOMPARE(failed.at(0).at(1).toString(), detail);
        // The table has two reasons above 0, Redirected and TimedOut, so one choice is enough to
        // find the words in the log.
        const QByteArray name = failure == RXNAgnss::Redirected ? "reply redirected" : "reply too slow";
        QVERIFY2(bench.toolLog().contains("RXNAgnss:" + name + ": " + detail.toUtf8()), bench.toolLog().constData());
        // After a failure the client must have let go of the part of the reply it had collected.
        QCOMPARE(bench.client->heldBytes(), 0);
        QCOMPARE(bench.dataSpy->count(), 0);
    }
    QCOMPARE(states(*bench.stateSpy), expectedStates);
    // Nothing more for the same request.
    QTest::qWait(200);
    // Only a reason above 0 is reported, and just once; 0 and -1 both expect no failure.
    QCOMPARE(failed.count(), failure > 0 ? 1 : 0);
    QCOMPARE(bench.dataSpy->count(), failure == 0 ? 1 : 0);
    // One request also for the redirections: the client reports them and does not follow.
    QCOMPARE(service.requests().size(), 1);
}

void AgnssWebServiceTest::stopDuringRequest()
{
    AssistanceService service;
    service.setAccount(kCid, kMid, kDid, kPw);
    ServiceReply reply;
    reply.hold = true;
    service.queueReply(reply);
    QVERIFY(service.listenPlain());
    Bench bench;
    bench.usePlain(service);
    bench.client->start(1);
    QTRY_COMPARE_WITH_TIMEOUT(service.requests().size(), 1, 10000);
    // Ends the re-requests but not the request under way. The client is inactive from here on,
    // although its reply is still held back.
    bench.client->stop();
    QVERIFY(!bench.client->isActive());
    QVERIFY(bench.toolLog().contains("RXNAgnss:停止访问RX服务器定时器"));

    service.release();
    // The reply released after the stop still brings its data, and it does not start the period
    // again.
    QTRY_COMPARE_WITH_TIMEOUT(bench.dataSpy->count(), 1, 10000);
    QCOMPARE(service.requests().size(), 1);
    QVERIFY(!bench.client->isActive());
}

void AgnssWebServiceTest::trustedTls()
{
    AssistanceService service;
    service.setAccount(kCid, kMid, kDid, kPw);
    QVERIFY(service.listenTls(m_certificates.serverCertificate, m_certificates.serverKey));
    Bench bench;
    // A bare host means https.
    bench.client->setUrl(QStringLiteral("localhost:%1").arg(service.port()));
    // Mask 31 is all five bits, 1 + 2 + 4 + 8 + 16, so the frames of all systems pass through TLS
    // in one reply.
    bench.client->start(31);
    QTRY_COMPARE_WITH_TIMEOUT(bench.dataSpy->count(), 1, 10000);
    QCOMPARE(bench.dataSpy->at(0).at(0).toByteArray(), framesFor(31));
    QVERIFY(service.requests().at(0).contains("\r\nHost:localhost:" + QByteArray::number(service.port()) + "\r\n"));
}

void AgnssWebServiceTest::refusedCertificateSendsNothing_data()
{
    QTest::addColumn<bool>("untrusted");
    QTest::addColumn<QString>("host");
    // The host is the right one here, so the missing trust is the sole cause. The next row is the
    // reverse: a certificate from the test CA, but for localhost and not for 127.0.0.1. The %1
    // takes the port.
    QTest::newRow("self-signed certificate") << true << QStringLiteral("https://localhost:%1");
    QTest::newRow("host name not in the certificate") << false << QStringLiteral("https://127.0.0.1:%1");
}

void AgnssWebServiceTest::refusedCertificateSendsNothing()
{
    QFETCH(bool, untrusted);
    QFETCH(QString, host);
    AssistanceService service;
    service.setAccount(kCid, kMid, kDid, kPw);
    QVERIFY(untrusted ? service.listenTls(m_certificates.untrustedCertificate, m_certificates.untrustedKey)
                      : service.listenTls(m_certificates.serverCertificate, m_certificates.serverKey));
    Bench bench;
    bench.client->setUrl(host.arg(service.port()));
    bench.client->start(1);
    QTRY_VERIFY_WITH_TIMEOUT(bench.toolLog().contains("RXNAgnss:TLS: "), 10000);
    // The connection itself came about, which shows that the refusal happened in the handshake and
    // not before it.
    QVERIFY(service.connectionCount() >= 1);
    // The request carries the password in its header, so nothing of it may leave before the
    // certificate has been accepted.
    QVERIFY(service.requests().isEmpty());
    QCOMPARE(states(*bench.stateSpy), QList<int>{1});
    QCOMPARE(bench.dataSpy->count(), 0);
}

void AgnssWebServiceTest::passwordNeverLogged()
{
    AssistanceService service;
    service.setAccount(kCid, kMid, kDid, kPw);
    QVERIFY(service.listenPlain());
    Bench bench;
    bench.usePlain(service);
    bench.client->start(1);
    QTRY_COMPARE_WITH_TIMEOUT(bench.dataSpy->count(), 1, 10000);
    // Held to the end of the test, so that no message from another thread can change the list
    // during the loop. It is taken after the wait, because captureDebug needs it while the request
    // runs.
    QMutexLocker lock(&g_debugMutex);
    // With an empty list the loop would prove nothing. The data that arrived shows in turn that
    // the password was in use.
    QVERIFY(!g_debugLines.isEmpty());
    for (const QString &line : qAsConst(g_debugLines))
        QVERIFY2(!line.contains(kPw), qPrintable(line));
    QVERIFY(!bench.toolLog().contains(kPw.toUtf8()));
}

void AgnssWebServiceTest::unreachableServiceReported_data()
{
    // Selects one of the three branches in the test. The detail is searched for in the reported
    // cause without regard to case.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("detail"); // a part of the reported cause
    QTest::newRow("nothing listens") << "refused" << "refused";
    // The TCP connection succeeds here, so the 300 ms limit has to cover the TLS handshake as
    // well.
    QTest::newRow("TLS handshake never answered") << "silent" << "no connection within 300 ms";
    QTest::newRow("self-signed certificate") << "untrusted" << "certificate";
}

void AgnssWebServiceTest::unreachableServiceReported()
{
    QFETCH(QString, kind);
    QFETCH(QString, detail);
    AssistanceService service;
    // Made for each row, but it listens only in the branch that uses it.
    FloodPeer silent(QByteArray(), QByteArray(), 0); // accepts and never answers
    Bench bench;
    bench.client->setConnectTimeout(300);
    QSignalSpy failed(bench.client.get(), &RXNAgnss::requestFailed);
    if (kind == QLatin1String("refused")) {
        // A port with no listener, so the connection is refused at once and does not wait for the
        // limit.
        bench.client->setUrl(QStringLiteral("http://127.0.0.1:%1").arg(freeLoopbackPort()));
    } else if (kind == QLatin1String("silent")) {
        QVERIFY(silent.listen());
        bench.client->setUrl(QStringLiteral("https://127.0.0.1:%1").arg(silent.port()));
    } else {
        QVERIFY(service.listenTls(m_certificates.untrustedCertificate, m_certificates.untrustedKey));
        bench.client->setUrl(QStringLiteral("https://localhost:%1").arg(service.port()));
    }
    bench.client->start(1);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QCOMPARE(failed.at(0).at(0).toInt(), int(RXNAgnss::Unreachable));
    const QString cause = failed.at(0).at(1).toString();
    QVERIFY2(cause.contains(detail, Qt::CaseInsensitive), qPrintable(cause));
    // The log must give the same cause as the signal, so both are taken from one text.
    QVERIFY(bench.toolLog().contains("RXNAgnss:service unreachable: " + cause.toUtf8()));
    // Nothing was asked, nothing arrived, and the next period tries again.
    QCOMPARE(states(*bench.stateSpy), QList<int>{1});
    QCOMPARE(bench.dataSpy->count(), 0);
    QVERIFY(service.requests().isEmpty());
    // A failed request does not end the re-requests; only the attempt is over.
    QVERIFY(bench.client->isActive());
    // Longer than the 300 ms connection limit, so a limit still running after the failure would
    // report a second one within this time.
    QTest::qWait(400);
    QCOMPARE(failed.count(), 1);
}

// Sockets and timers need an event loop, which this variant provides through QCoreApplication,
// without a display.
QTEST_GUILESS_MAIN(AgnssWebServiceTest)
#include "tst_agnss_webservice.moc"
