// The cloud-chip message channel against a real broker: mosquitto with a TLS listener (test CA and
// certificates made by openssl), a password file holding the receiver's broker password, and its
// verbose log; mosquitto_sub and mosquitto_pub play the service's side of the firmware query. The
// kit logs in through a simulated receiver (recsim family "cloud") and the test correction service.

// The kit's headers come before Qt's object headers, whose "slots" keyword would otherwise
// swallow a member of that name.
#include "jx_context.h"
#include "jx_mqtt.h"
#include "jx_mqtt_proto.h"
#include "jx_sdk.h"
#include "jx_settings.h"

#include "cloudbridge.h"
#include "fakecloud/broker.h"
#include "fakecloud/fakecloud.h"
#include "fakecloud/testpki.h"
#include "linecapture.h"
#include "recsim/cloudauth.h"
#include "recsim/families/cloudfamily.h"
#include "recsim/simulator.h"
#include "testclock.h"

#include "loopbackports.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <signal.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// The kit takes its debug callback as a function plus a data pointer, so the capture lives at file
// scope and initTestCase hands over its address. Many tests wait for text in it or rule text out,
// so init clears it before each test and each data row.
LineCapture g_log;
const QString kProduct = QStringLiteral("UM980");
const QString kSerial = QStringLiteral("2310415000001");
// Must stay below kSerial: globals of one source file are initialised in the order written, and
// this one reads that string.
const QByteArray kSerialBytes = kSerial.toLatin1();
// Used on both sides: applySettings gives it to the kit, and receiverBrokerPassword derives the
// broker's copy of the password from it. Were the two to differ, the login would be refused.
const QByteArray kChallenge = "Tsx7Chl";
const QByteArray kServiceUser = "service";
const QByteArray kServicePassword = "service-pw";

QByteArray receiverKey()
{
    return cloudauth::receiverKey(kSerialBytes);
}

// What the broker must know as the receiver's password: hex of digest bytes 0-5 and 26-31.
QByteArray receiverBrokerPassword()
{
    // Twelve digest bytes become 24 hex digits. They are upper case because the broker's password
    // check is case-sensitive. The second slice ends at byte 31, so a digest shorter than 32 bytes
    // would give a shorter password.
    const QByteArray digest = cloudauth::digest(receiverKey(), kChallenge);
    return (digest.left(6) + digest.mid(26, 6)).toHex().toUpper();
}

// Low byte first, as the frame header wants it: 1007 is 0x03EF and becomes EF 03.
QByteArray le16(int value)
{
    QByteArray bytes(2, 0);
    bytes[0] = char(value & 0xFF);
    bytes[1] = char(value >> 8 & 0xFF);
    return bytes;
}

// The service's signed reply, made to pass mosquitto_pub's line mode: no NUL, CR or LF in it (its
// JSON is 255 bytes, so the length field is 0x0101, and a nonce is tried until the signature fits).
QByteArray serviceReply(int type, const QByteArray &data, bool forge)
{
    for (int nonce = 0; nonce < 100000; ++nonce) {
        QByteArray json = "{\"code\":0,\"msg\":\"ok\",\"data\":" + data + ",\"n\":" + QByteArray::number(nonce)
            + ",\"pad\":\"";
        // The padding fills what the data leaves free. With kUpgradeData and a one-digit nonce 207
        // bytes stand before it, so 46 times 'p' and the two closing characters make 255. If the
        // text before the padding grew past 253 bytes, the JSON would exceed 255 and the length
        // bytes would no longer be 01 01.
        json += QByteArray(255 - json.size() - 2, 'p') + "\"}";
        // Eight header bytes stand before the JSON: 7E, 01, the type, the length and two more
        // bytes. The length counts those last two as well, hence 255 + 2 = 257.
        QByteArray frame = QByteArray(1, char(0x7E)) + char(1) + le16(type) + le16(json.size() + 2)
            + QByteArray::fromHex("0101") + json;
        QByteArray signature = cloudauth::signature(receiverKey(), frame.left(32).toHex());
        // XOR with a non-zero constant changes the byte whatever it was, so the signature is wrong
        // but keeps its length. It happens before the byte check below, so a forged frame fits
        // mosquitto_pub's line mode too.
        if (forge)
            signature[0] = char(signature[0] ^ 0x55);
        frame += char(signature.size()) + signature;
        if (!frame.contains('\0') && !frame.contains('\n') && !frame.contains('\r'))
            return frame;
    }
    // An empty result means that no frame fitted; the caller checks for it before it publishes.
    return QByteArray();
}

// firmwareQuery compares the kit's decoded reply with the values in these two texts, so change
// them together with its expectations.
const QByteArray kVersionData = "{\"fwversion\":\"R2.00Build4000\"}";
const QByteArray kUpgradeData = "{\"fw_url\":[{\"protocol\":1,\"fw_file_size\":123456,\"fw_file_md5\":\""
                                "0123456789abcdef0123456789abcdef\",\"url\":\"https://fw.example/UM980_R2.bin\","
                                "\"expiration\":1720000000000}]}";

// jx_sdk_query type 4's argument: the version text starts 4 bytes in.
struct UpgradeArgument
{
    int32_t type;
    char version[64];
};

// Polls in real time, so it also works while the kit's clock is frozen. The condition is evaluated
// once more after the loop, even when it has already held, so it must be repeatable and free of
// side effects. No Qt events are processed meanwhile.
bool waitUntil(const std::function<bool()> &done, int ms = 10000)
{
    for (int waited = 0; waited < ms && !done(); waited += 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

// What the kit's MQTT thread has read from the broker so far, from its log.
int kitBytesReceived()
{
    // Adds up the number between the brackets of each matching log line: one ending in ": [5]"
    // adds 5. The total starts from the last g_log.clear(), so it counts within one test, and it
    // depends on the kit's exact log wording.
    int total = 0;
    const QByteArray head = "DoMqttHandlerMsg after :recv : [";
    for (const QByteArray &line : g_log.all()) {
        const int at = line.indexOf(head);
        if (at >= 0)
            total += line.mid(at + head.size()).split(']').value(0).toInt();
    }
    return total;
}

// A broker played by the test: openssl s_server takes the TLS connection (the test PKI's
// "localhost" certificate); what the kit sends comes out of its standard output, and what the test
// writes to its standard input goes to the kit as it stands.
class ScriptedBroker
{
public:
    // Keeps only a reference, so the PKI object must outlive the broker.
    explicit ScriptedBroker(const TestPki &pki) : m_pki(pki) {}
    ~ScriptedBroker()
    {
        // The server would go on listening by itself. The wait after the kill lets QProcess see
        // the end before it is destroyed.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool start()
    {
        m_port = freeLoopbackPort();
        // Standard output is read as the kit's byte stream; -quiet keeps openssl's own session
        // details out of it.
        m_process.start(QStringLiteral("openssl"),
                        {QStringLiteral("s_server"), QStringLiteral("-accept"), QString::number(m_port),
                         QStringLiteral("-cert"), m_pki.serverCert(), QStringLiteral("-key"), m_pki.serverKey(),
                         QStringLiteral("-quiet")});
        if (!m_process.waitForStarted(5000))
            return false;
        // A started process is not yet a listening one, so the port is probed up to 100 times with
        // pauses of 30 ms, about three seconds in all.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (loopbackAccepts(m_port))
                return true;
            QThread::msleep(30);
        }
        return false;
    }
    quint16 port() const { return m_port; }
    // Waits until the kit's bytes so far contain text; false when they did not within ms.
    bool waitForFromKit(const QByteArray &text, int ms)
    {
        // Each turn costs 50 ms of the budget even when data ends it early. Earlier output stays
        // in the buffer, so text that arrived before the call, or was split over several reads, is
        // found as well.
        for (int waited = 0; waited < ms; waited += 50) {
            m_fromKit += m_process.readAllStandardOutput();
            if (m_fromKit.contains(text))
                return true;
            m_process.waitForReadyRead(50);
        }
        return false;
    }
    void send(const QByteArray &bytes)
    {
        m_process.write(bytes);
        // Nothing runs an event loop here, so this wait is what pushes the bytes into openssl's
        // input.
        m_process.waitForBytesWritten(5000);
    }

private:
    const TestPki &m_pki;
    QProcess m_process;
    quint16 m_port = 0;
    // Everything received since the start. It is never trimmed, so successive waits do not prove
    // the order in which their texts arrived.
    QByteArray m_fromKit;
};

// Counts SUBSCRIBE packets, not topics: a packet with several topics would count once.
int subscribesOf(const QByteArray &log, const QByteArray &client)
{
    return log.count("Received SUBSCRIBE from " + client);
}

} // namespace

// The broker's log shows what reached the wire, the kit's log and run status show what the kit
// made of it, and the tests compare the two. The keys, the simulated receiver and the correction
// service last for the whole run, while broker and clock are new for each test. A test first
// starts its broker, then applies settings with the broker's port, then starts the kit, and only
// then waits for the channel, which comes up on the kit's own thread.
class CloudKitMqttTlsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void logsInAndSubscribes();
    void firmwareQuery_data();
    void firmwareQuery();
    void clientCertificateWhenBothSet_data();
    void clientCertificateWhenBothSet();
    void untrustedBrokerGetsNoConnect_data();
    void untrustedBrokerGetsNoConnect();
    void refusedLoginRetriesArePaced();
    void brokerRestartedSubscribesAgain();
    void quietChannelIsPingedAndDropped();
    void stopReturnsWhileTheBrokerHangs();
    void noChallengeNoChannel();
    void malformedPublishDropsTheChannel();

private:
    void applySettings(const QByteArray &host, const QString &caFile, quint16 port = 0);
    bool startKit();
    bool waitSubscribed(int subscribes);

    TestPki m_pki;
    // Registered with the kit by address in initTestCase, so it has to stay in place for as long
    // as the kit may read from or write to the receiver.
    CloudBridge m_bridge;
    std::unique_ptr<recsim::Simulator> m_sim;
    std::unique_ptr<fakecloud::Server> m_service;
    std::unique_ptr<MosquittoBroker> m_broker;
    std::unique_ptr<TestClock> m_clock;
};

void CloudKitMqttTlsTest::initTestCase()
{
    // Comes first so that whatever the kit logs during the set-up is captured too.
    register_debug_callback(&g_log, 0, LineCapture::capture);
    QVERIFY2(m_pki.create(), qPrintable(m_pki.error()));
    // A missing tool fails here under its own name. Qt then skips the test functions, which would
    // otherwise run into timeouts that are hard to read.
    for (const char *tool : {"mosquitto_sub", "mosquitto_pub", "mosquitto_passwd"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
    St_device_info_t info{};
    QCOMPARE(register_device(&info, &m_bridge, CloudBridge::status, CloudBridge::read, CloudBridge::write, nullptr,
                             nullptr, nullptr),
             0);
    m_sim = std::make_unique<recsim::Simulator>(recsim::families::cloudReceiverOptions(kProduct, kSerial));
    const quint16 port = m_sim->startTcp();
    QVERIFY(port);
    QVERIFY(m_bridge.connectTo(port));
    // The connection must have reached the simulator's side before a test logs in through it.
    QVERIFY(m_sim->waitForClients(1, 5000));
    m_service = std::make_unique<fakecloud::Server>();
    m_service->setReceiverSecret(cloudauth::defaultSecret());
    QVERIFY(m_service->start());
}

void CloudKitMqttTlsTest::init()
{
    g_log.clear();
    m_clock = std::make_unique<TestClock>();
    // Only built here, not started: a test may still demand client certificates or replace the
    // broker before it calls start().
    m_broker = std::make_unique<MosquittoBroker>(m_pki);
    m_broker->addUser(kSerialBytes, receiverBrokerPassword());
    m_broker->addUser(kServiceUser, kServicePassword);
}

void CloudKitMqttTlsTest::cleanup()
{
    m_clock->thaw(); // the stop itself waits on the kit's clock
    // Some tests have already stopped the kit themselves, so this can be a second stop. The kit
    // goes down before the broker and the clock that its threads use.
    jx_sdk_stop();
    jx_sdk_cleanup();
    QCOMPARE(jx_task_count(), 0u);
    m_broker.reset();
    m_clock.reset();
    St_jx_settings_t settings;
    // Defaults go back in so that host, challenge and client certificate do not leak into the next
    // test.
    jx_settings_defaults(&settings);
    jx_sdk_settings(&settings);
}

void CloudKitMqttTlsTest::cleanupTestCase()
{
    // The reverse of the set-up order: the service goes first, then the bridge, then the simulator
    // it is connected to.
    m_service.reset();
    m_bridge.disconnect();
    m_sim.reset();
}

void CloudKitMqttTlsTest::applySettings(const QByteArray &host, const QString &caFile, quint16 port)
{
    St_jx_settings_t settings;
    jx_settings_defaults(&settings);
    qstrncpy(settings.brokerHost, host.constData(), sizeof settings.brokerHost);
    // A port of 0 stands for m_broker's port, so that broker must be started before this call.
    // Only the scripted broker passes a port of its own.
    settings.brokerPort = port ? port : m_broker->port();
    qstrncpy(settings.caBundleFile, caFile.toLocal8Bit().constData(), sizeof settings.caBundleFile);
    qstrncpy(settings.mqttChallenge, kChallenge.constData(), sizeof settings.mqttChallenge);
    // A failed comparison leaves only this helper. The test is marked as failed, but its function
    // goes on.
    QCOMPARE(jx_sdk_settings(&settings), 0);
}

bool CloudKitMqttTlsTest::startKit()
{
    if (jx_sdk_init(nullptr, nullptr, nullptr, "RTCM33", 1, JX_AUTHTYPE_CLOUDCHIP) != 0)
        return false;
    // True means that the service login worked and the MQTT thread exists, not that the broker was
    // reached: the tests with an untrusted broker get true here as well. Wait for the log or the
    // run status afterwards.
    return jx_connect_service("127.0.0.1", m_service->port()) == 0 && pstJxSDKContext->mqttThread;
}

bool CloudKitMqttTlsTest::waitSubscribed(int subscribes)
{
    // 1012 is the last of the four reply topics, so once the broker has logged it the other three
    // are subscribed. The count runs over the current broker's whole log.
    return m_broker->waitForLog(
        [&](const QByteArray &log) { return log.count("\tedge2/down/" + kSerialBytes + "/1012 (QoS 0)") >= subscribes; },
        10000);
}

void CloudKitMqttTlsTest::logsInAndSubscribes()
{
    QVERIFY2(m_broker->start(), qPrintable(m_broker->error()));
    applySettings("localhost", m_pki.caFile());
    QVERIFY(startKit());
    QVERIFY(waitSubscribed(1));
    // The broker's log line and the kit's own status change in different processes, so one does
    // not imply the other yet.
    QVERIFY(waitUntil([] { return Mqtt_GetRunStatus() == JX_MQTT_CONNECTED; }));
    const QByteArray log = m_broker->log();
    // In mosquitto's notation p2 is MQTT 3.1.1, c1 a clean session, k10 a keep-alive of 10 seconds
    // and u the user name. Client id and user name are both the serial number.
    QVERIFY2(log.contains(" as " + kSerialBytes + " (p2, c1, k10, u'" + kSerialBytes + "')"), log.constData());
    QVERIFY(log.contains("Sending CONNACK to " + kSerialBytes + " (0, 0)"));
    // The four reply topics, in this order.
    int at = 0;
    for (const char *type : {"1006", "1008", "1010", "1012"}) {
        // Each search starts at the previous hit, so a topic that is missing (-1) or out of order
        // is not greater than that position and fails under its number.
        const int found = log.indexOf("\tedge2/down/" + kSerialBytes + '/' + type + " (QoS 0)", at);
        QVERIFY2(found > at, type);
        at = found;
    }
    QCOMPARE(subscribesOf(log, kSerialBytes), 4);
    QVERIFY(!g_log.contains(receiverBrokerPassword())); // the password stays out of the kit log
}

void CloudKitMqttTlsTest::firmwareQuery_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("answer"); // "signed", "forged", "none"
    QTest::addColumn<int>("expected");
    QTest::newRow("signed version reply") << 3 << QStringLiteral("signed") << 0;
    // A forged reply is expected to end with the same code as no reply at all.
    QTest::newRow("forged signature") << 3 << QStringLiteral("forged") << 6009;
    QTest::newRow("no reply") << 3 << QStringLiteral("none") << 6009;
    QTest::newRow("signed upgrade reply") << 4 << QStringLiteral("signed") << 0;
}

void CloudKitMqttTlsTest::firmwareQuery()
{
    QFETCH(int, type);
    QFETCH(QString, answer);
    QFETCH(int, expected);
    QVERIFY2(m_broker->start(), qPrintable(m_broker->error()));
    applySettings("localhost", m_pki.caFile());
    QVERIFY(startKit());
    QVERIFY(waitSubscribed(1));
    QVERIFY(waitUntil([] { return Mqtt_GetRunStatus() == JX_MQTT_CONNECTED; }));

    // The service: one client sees the requests, another publishes the replies line by line.
    const int replyType = type == 3 ? 1008 : 1010;
    QProcess observer;
    // The format prints topic, a space and the payload in hex, so the binary frame survives being
    // read as one line of text and split at the space.
    observer.start(QStringLiteral("mosquitto_sub"),
                   m_broker->clientArguments(kServiceUser, kServicePassword, "observer")
                       + QStringList{QStringLiteral("-t"), QStringLiteral("edge2/up/+/+"), QStringLiteral("-F"),
                                     QStringLiteral("%t %x")});
    QProcess publisher;
    // With -l each line of standard input becomes one message, which is why a frame must not hold
    // a line end and is sent with '\n' behind it.
    publisher.start(QStringLiteral("mosquitto_pub"),
                    m_broker->clientArguments(kServiceUser, kServicePassword, "replier")
                        + QStringList{QStringLiteral("-t"), QStringLiteral("edge2/down/%1/%2").arg(kSerial).arg(replyType),
                                      QStringLiteral("-l")});
    // Both clients must be ready before the query starts: a request published before the
    // observer's subscription stands would not be delivered to it.
    QVERIFY(m_broker->waitForLog([](const QByteArray &log) { return log.contains("observer 0 edge2/up/+/+"); }, 10000));
    QVERIFY(m_broker->waitForLog([](const QByteArray &log) { return log.contains("as replier"); }, 10000));

    // 1 means still running; it is none of the expected results, 0 and 6009.
    std::atomic<int> result{1};
    St_sdk_query_reply_t reply{};
    UpgradeArgument argument{4, "R1.00Build1000"};
    // The query waits for its reply, so it runs beside this thread, which plays the service. The
    // reply and the argument are shared with it and may be read or dropped only after the join.
    std::thread query([&] { result = jx_sdk_query(type, &reply, &argument); });
    QByteArray seen;
    for (int turn = 0; turn < 100 && !seen.contains('\n'); ++turn) {
        observer.waitForReadyRead(100);
        seen += observer.readAll();
    }
    const QList<QByteArray> parts = seen.trimmed().split(' ');
    const int requestType = type == 3 ? 1007 : 1009;
    QCOMPARE(parts.value(0), "edge2/up/" + kSerialBytes + '/' + QByteArray::number(requestType));
    const QByteArray request = QByteArray::fromHex(parts.value(1));
    const QByteArray json = type == 3 ? "{\"pn\":\"" + kProduct.toLatin1() + "\"}"
                                      : "{\"pn\":\"" + kProduct.toLatin1() + "\",\"sn\":\"" + kSerialBytes
            + "\",\"fwversion\":\"R1.00Build1000\"}";
    // For type 3 the JSON has 14 bytes, so the length is 16 and the header reads 7E 01 EF 03 10 00
    // 01 00.
    QCOMPARE(request.left(8).toHex(),
             (QByteArray(1, char(0x7E)) + char(1) + le16(requestType) + le16(json.size() + 2) + le16(1)).toHex());
    QCOMPARE(request.mid(8, json.size()), json);
    // One byte after the JSON is skipped, then the signature runs to the end. It covers the hex
    // text of at most the first 32 bytes: the version request has only 8 + 14 = 22, the longer
    // upgrade request is cut at 32.
    QCOMPARE(request.mid(8 + json.size() + 1),
             cloudauth::signature(receiverKey(), request.left(qMin(8 + json.size(), 32)).toHex()));
    if (answer != QLatin1String("none")) {
        const QByteArray frame =
            serviceReply(replyType, type == 3 ? kVersionData : kUpgradeData, answer == QLatin1String("forged"));
        QVERIFY(!frame.isEmpty());
        publisher.write(frame + '\n');
        QVERIFY(publisher.waitForBytesWritten(5000));
    }
    QVERIFY(waitUntil([&] { return result != 1; }));
    query.join();
    QCOMPARE(result.load(), expected);
    if (expected == 0) {
        QCOMPARE(reply.type, type);
        QCOMPARE(reply.length, 1328);
        St_fw_reply_t decoded{};
        // Copied out rather than cast, so the raw reply bytes need no particular alignment.
        memcpy(&decoded, reply.reply, sizeof decoded);
        QCOMPARE(decoded.code, 0);
        if (type == 3) {
            QCOMPARE(QByteArray(decoded.fwversion), QByteArray("R2.00Build4000"));
        } else {
            QCOMPARE(decoded.count, 1);
            QCOMPARE(QByteArray(decoded.urls[0].url), QByteArray("https://fw.example/UM980_R2.bin"));
            QCOMPARE(decoded.urls[0].fwFileSize, 123456);
            QCOMPARE(decoded.urls[0].expiration, qint64(1720000000000LL));
        }
    }
    for (QProcess *process : {&observer, &publisher}) {
        process->kill();
        process->waitForFinished(5000);
    }
}

void CloudKitMqttTlsTest::clientCertificateWhenBothSet_data()
{
    QTest::addColumn<bool>("withCertificate");
    QTest::newRow("certificate and key set") << true;
    QTest::newRow("none set") << false;
}

void CloudKitMqttTlsTest::clientCertificateWhenBothSet()
{
    QFETCH(bool, withCertificate);
    m_broker->setRequireClientCertificate(true);
    QVERIFY2(m_broker->start(), qPrintable(m_broker->error()));
    applySettings("localhost", m_pki.caFile());
    if (withCertificate) {
        // Starts from the settings just applied, because the call below hands over the whole
        // record: starting from defaults would lose host, port, CA file and challenge.
        St_jx_settings_t settings = jx_settings_current();
        qstrncpy(settings.clientCertFile, m_pki.clientCert().toLocal8Bit().constData(), sizeof settings.clientCertFile);
        qstrncpy(settings.clientKeyFile, m_pki.clientKey().toLocal8Bit().constData(), sizeof settings.clientKeyFile);
        QCOMPARE(jx_sdk_settings(&settings), 0);
    }
    QVERIFY(startKit());
    if (withCertificate) {
        QVERIFY(waitSubscribed(1));
        return;
    }
    // startKit succeeds here too; the refusal shows only when the MQTT thread tries the broker.
    QVERIFY(waitUntil([] { return g_log.contains("##Mqtt connect mqtt error!"); }));
    QVERIFY(!m_broker->log().contains("as " + kSerialBytes));
}

void CloudKitMqttTlsTest::untrustedBrokerGetsNoConnect_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<bool>("otherCa");
    // Each row breaks one condition and keeps the other: here the name matches but the issuer is
    // unknown, below the issuer is known but the name does not match.
    QTest::newRow("certificate from another CA") << QByteArray("localhost") << true;
    QTest::newRow("address instead of the certificate's name") << QByteArray("127.0.0.1") << false;
}

void CloudKitMqttTlsTest::untrustedBrokerGetsNoConnect()
{
    QFETCH(QByteArray, host);
    QFETCH(bool, otherCa);
    QVERIFY2(m_broker->start(), qPrintable(m_broker->error()));
    applySettings(host, otherCa ? m_pki.otherCaFile() : m_pki.caFile());
    QVERIFY(startKit());
    QVERIFY(waitUntil([] { return g_log.contains("mbedtls_ssl_handshake returned"); }));
    QVERIFY(waitUntil([] { return g_log.contains("##Mqtt connect mqtt error!"); }));
    // TCP came, TLS did not (the broker may write its log line after the kit has given up).
    QVERIFY(m_broker->waitForLog([](const QByteArray &log) { return log.contains("New connection from 127.0.0.1"); },
                                 10000));
    QVERIFY(!m_broker->log().contains("as " + kSerialBytes));           // so no CONNECT ever arrived
    QVERIFY(Mqtt_GetRunStatus() != JX_MQTT_CONNECTED);
}

void CloudKitMqttTlsTest::refusedLoginRetriesArePaced()
{
    // Replaces the broker from init, which knows the right password. The user stays the same, so
    // only the password can be the cause of the refusal.
    m_broker = std::make_unique<MosquittoBroker>(m_pki);
    m_broker->addUser(kSerialBytes, "not-the-receivers-password");
    QVERIFY2(m_broker->start(), qPrintable(m_broker->error()));
    applySettings("localhost", m_pki.caFile());
    QVERIFY(startKit());
    const QByteArray refusal = "not authorised"; // mosquitto refuses with CONNACK code 5
    QVERIFY(m_broker->waitForLog([&](const QByteArray &log) { return log.count(refusal) >= 1; }, 10000));
    QVERIFY(waitUntil([] { return g_log.contains("the broker refused the connection, CONNACK code 5"); }));
    QVERIFY(Mqtt_GetRunStatus() != JX_MQTT_CONNECTED); // a refused login is no connection
    m_clock->freeze();
    // Taken after the freeze, because more than one attempt may already have been refused by then.
    const int attempts = m_broker->count(refusal);
    QTest::qWait(500);
    QCOMPARE(m_broker->count(refusal), attempts); // no retry while the kit's clock stands
    for (int retry = 1; retry <= 2; ++retry) {
        // One pause of kit time has to bring exactly one more refusal. The real wait afterwards
        // gives a surplus attempt time to show up.
        m_clock->advanceMs(JX_MQTT_RETRY_PAUSE_MS);
        QVERIFY(m_broker->waitForLog([&](const QByteArray &log) { return log.count(refusal) >= attempts + retry; },
                                     10000));
        QTest::qWait(300);
        QCOMPARE(m_broker->count(refusal), attempts + retry); // one retry per pause
    }
}

void CloudKitMqttTlsTest::brokerRestartedSubscribesAgain()
{
    QVERIFY2(m_broker->start(), qPrintable(m_broker->error()));
    applySettings("localhost", m_pki.caFile());
    QVERIFY(startKit());
    QVERIFY(waitSubscribed(1));
    // Remembered because the kit's settings still name this port; the new broker has to come back
    // on it.
    const quint16 port = m_broker->port();
    m_broker->kill();
    QVERIFY(waitUntil([] { return Mqtt_GetRunStatus() != JX_MQTT_CONNECTED; }));
    QVERIFY(waitUntil([] { return g_log.contains("##Mqtt connect mqtt error!"); })); // the broker is gone
    QVERIFY2(m_broker->start(port), qPrintable(m_broker->error()));
    // The kit waits after each failed attempt: its clock moves on until it is back.
    for (int step = 0; step < 30 && !m_broker->log().contains("\tedge2/down/" + kSerialBytes + "/1012 (QoS 0)"); ++step) {
        // Up to 30 steps move the kit's clock by 30 seconds in all, with at most about 100 ms of
        // real waiting each, so the retry pauses pass quickly.
        m_clock->advanceMs(1000);
        m_broker->waitForLog([&](const QByteArray &log) { return log.contains("\tedge2/down/" + kSerialBytes + "/1012"); },
                             100);
    }
    QVERIFY(waitSubscribed(1)); // the log starts afresh with the new broker
    QVERIFY(waitUntil([] { return Mqtt_GetRunStatus() == JX_MQTT_CONNECTED; }));
}

void CloudKitMqttTlsTest::quietChannelIsPingedAndDropped()
{
    QVERIFY2(m_broker->start(), qPrintable(m_broker->error()));
    applySettings("localhost", m_pki.caFile());
    QVERIFY(startKit()); // the receiver sends no GGA: the channel keeps itself alive
    QVERIFY(waitSubscribed(1));
    // The four SUBACKs (5 bytes each) are the last data before the quiet time.
    QVERIFY(waitUntil([] { return kitBytesReceived() >= 20; }));
    // Frozen before the sums below, so that the time cannot move between reading it and advancing
    // it.
    m_clock->freeze();
    const QByteArray ping = "Received PINGREQ from " + kSerialBytes;
    // Puts the clock exactly 4999 ms after the last data. With last data at 1000 and a clock at
    // 1040 it advances by 4959, to 5999.
    m_clock->advanceMs(jx_proto_mbedmqtt_last_data() + 4999 - m_clock->nowMs());
    QTest::qWait(300);
    QCOMPARE(m_broker->count(ping), 0); // not before 5 s
    m_clock->advanceMs(JX_MQTT_READ_WAIT_MS + 1); // the next read turn sees 5 s without data
    QVERIFY(m_broker->waitForLog([&](const QByteArray &log) { return log.count(ping) == 1; }, 10000));
    QVERIFY(m_broker->waitForLog([&](const QByteArray &log) { return log.contains("Sending PINGRESP to " + kSerialBytes); },
                                 10000));
    QVERIFY(waitUntil([] { return kitBytesReceived() >= 22; })); // the PINGRESP is data
    // The count is of pings still unanswered, so the PINGRESP has brought it back to 0.
    QCOMPARE(jx_proto_mbedmqtt_ping_count(), 0);

    // A broker that answers nothing any more: pinged once, then dropped 20 s after its last data.
    const qint64 pid = m_broker->processId();
    // A pid of 0 would make kill() signal the test's own process group.
    QVERIFY(pid > 0);
    ::kill(pid_t(pid), SIGSTOP);
    m_clock->advanceMs(5000 + JX_MQTT_READ_WAIT_MS);
    QVERIFY(waitUntil([] { return jx_proto_mbedmqtt_ping_count() == 1; }));
    QCOMPARE(Mqtt_GetRunStatus(), int32_t(JX_MQTT_CONNECTED));
    // Together with the step above this is at least 20 seconds since the PINGRESP; the first 5
    // alone brought only a ping and left the channel connected.
    m_clock->advanceMs(15000);
    QVERIFY(waitUntil([] { return g_log.contains("##Mqtt DoMqttHandlerMsg disconnect"); }));
    QVERIFY(waitUntil([] { return Mqtt_GetRunStatus() != JX_MQTT_CONNECTED; }));
    ::kill(pid_t(pid), SIGCONT);
}

void CloudKitMqttTlsTest::stopReturnsWhileTheBrokerHangs()
{
    QVERIFY2(m_broker->start(), qPrintable(m_broker->error()));
    applySettings("localhost", m_pki.caFile());
    const qint64 pid = m_broker->processId();
    ::kill(pid_t(pid), SIGSTOP); // accepts TCP (the kernel does) but never answers the handshake
    QVERIFY(startKit());
    // Makes sure that the stop falls into the handshake and not before it.
    QVERIFY(waitUntil([] { return g_log.contains("Performing the SSL/TLS handshake"); }));
    jx_sdk_stop(); // returns although the handshake hangs
    QCOMPARE(jx_task_count(), 0u);
    ::kill(pid_t(pid), SIGCONT);
}

void CloudKitMqttTlsTest::noChallengeNoChannel()
{
    QVERIFY2(m_broker->start(), qPrintable(m_broker->error()));
    applySettings("localhost", m_pki.caFile());
    St_jx_settings_t settings = jx_settings_current();
    settings.mqttChallenge[0] = '\0';
    QCOMPARE(jx_sdk_settings(&settings), 0);
    // startKit is not used, as it folds both results into one: here the init has to succeed and
    // only the connect may fail.
    QCOMPARE(jx_sdk_init(nullptr, nullptr, nullptr, "RTCM33", 1, JX_AUTHTYPE_CLOUDCHIP), 0);
    QCOMPARE(jx_connect_service("127.0.0.1", m_service->port()), -1);
    QVERIFY(g_log.contains("get mqtt info error!"));
    QVERIFY(!pstJxSDKContext->mqttThread);
}

void CloudKitMqttTlsTest::malformedPublishDropsTheChannel()
{
    ScriptedBroker broker(m_pki);
    QVERIFY2(broker.start(), "openssl s_server did not come up");
    applySettings("localhost", m_pki.caFile(), broker.port());
    QVERIFY(startKit());
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. These bytes are the protocol name with its length, near the start of a CONNECT.
    QVERIFY(broker.waitForFromKit(QByteArray("\x00\x04MQTT", 6), 10000)); // the CONNECT
    broker.send(QByteArray::fromHex("20020000"));                          // accepted
    // No SUBACK is ever sent, and the kit still has to reach the connected state.
    QVERIFY(broker.waitForFromKit("edge2/down/" + kSerialBytes + "/1012", 10000));
    QVERIFY(waitUntil([] { return Mqtt_GetRunStatus() == JX_MQTT_CONNECTED; }));
    // A QoS 1 PUBLISH whose remaining length covers its topic but not its packet id.
    broker.send(QByteArray::fromHex("3203000174"));
    // In those five bytes 32 is PUBLISH with QoS 1 and 03 the remaining length. 00 01 74 is the
    // topic "t" with its length, which uses up all three, so nothing is left for the two bytes of
    // the packet id.
    QVERIFY(waitUntil([] { return g_log.contains("a malformed packet from the broker"); }));
    QVERIFY(waitUntil([] { return Mqtt_GetRunStatus() != JX_MQTT_CONNECTED; }));
}

// QProcess needs an application object but no display, so the test also runs on a machine without
// one.
QTEST_GUILESS_MAIN(CloudKitMqttTlsTest)
#include "tst_mqtt_tls.moc"
