// The kit running after a login: corrections from the test correction service reach a simulated
// receiver (recsim family "cloud", through the bridge), the receiver's GGA sentences reach the
// service (with the cache for short ones), the kit reconnects after the service drops it, follows
// redirects only where it may, and runs the same loop in common mode. The cloud-chip message
// channel runs against a real mosquitto with TLS, as in the field.

// The kit's headers come before Qt's object headers, whose "slots" keyword would otherwise
// swallow a member of that name.
#include "jx_context.h"
#include "jx_rtcm.h"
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
#include "../support/sharedcaptures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// One log sink for the whole run: initTestCase() registers it once and init() empties it before
// each test, so the log counts below start at zero every time.
LineCapture g_log;
const QString kProduct = QStringLiteral("UM980");
const QString kSerial = QStringLiteral("2310415000001");
const QByteArray kChallenge = "Tsx7Chl";
const QByteArray kIdentityQuery = "\r\nPDTINFO\r\n$PDTINFO\r\n";

// Polls about every 5 ms from the test's own thread. The limit adds up the sleeps asked for, not
// measured time, so a slow condition or a loaded machine can stretch the wait past ms. The
// condition runs many times and must not change anything.
bool waitUntil(const std::function<bool()> &done, int ms = 10000)
{
    for (int waited = 0; waited < ms && !done(); waited += 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Asked once more after the loop, so a condition that came true during the last sleep still
    // counts.
    return done();
}

// A GGA sentence of exactly length bytes (CR LF included) with a valid checksum.
QByteArray ggaOfLength(int length)
{
    // With its 6 fixed bytes this body makes a 75-byte sentence; the shorter one below makes 72. A
    // request for 72 therefore takes the shorter body as it stands, while 61 and 62 go through the
    // removing loop, which eats backwards from the N field.
    QByteArray body = "GPGGA,092725.00,4717.11399,N,00833.91590,E,1,08,1.01,499.6,M,48.0,M,,";
    const int fixed = 1 + 3 + 2; // "$", "*hh", CR LF
    if (body.size() + fixed > length)
        body = "GPGGA,092725.00,4717.1139,N,00833.9159,E,1,08,1.0,499.6,M,48.0,M,,";
    while (body.size() + fixed < length)
        body.insert(body.indexOf(",N,"), '0'); // longer latitude fraction
    while (body.size() + fixed > length)
        body.remove(body.indexOf(",N,") - 1, 1);
    // The checksum is the XOR of the characters between "$" and "*", so it can be taken only once
    // the body has its final length.
    quint8 sum = 0;
    for (char c : body)
        sum ^= quint8(c);
    return '$' + body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// Gives the first bytes of the capture, nothing when the file cannot be opened, and fewer than
// asked when it is too short. correctionsArrive() therefore compares the size before it sends.
QByteArray capture(int bytes)
{
    QFile file(sharedCapture(QStringLiteral("rtcm3/rtklib-GMSD7_20121014.rtcm3")));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(bytes);
}

// The service's redirect ports are fixed (8101 to 8103). So that runs of this test side by side
// (other build trees) never share them, each run serves them on a loopback address of its own
// (127/8 is loopback), made from its process id.
QByteArray ownLoopbackAddress(int offset)
{
    const qint64 pid = QCoreApplication::applicationPid();
    return "127." + QByteArray::number(1 + pid % 250) + '.' + QByteArray::number(pid / 250 % 250) + '.'
        + QByteArray::number(2 + offset);
}

// Both values are replaced in initTestCase(), which Qt Test runs before any _data() function, so
// the rows of redirect_data() already see the addresses of this process. Only this one goes on the
// kit's allow-list.
QByteArray g_redirectHost = "127.0.0.2";
QByteArray g_strangerHost = "127.0.0.3";

// Counts the lines that hold the text, not how often it occurs, so two hits in one line are one.
int logCount(const QByteArray &text)
{
    int count = 0;
    for (const QByteArray &line : g_log.all())
        count += line.contains(text) ? 1 : 0;
    return count;
}

} // namespace

// The broker, bridge and simulated receiver live for the whole run, while the correction service
// is new for each test. Each test starts the kit itself and cleanup() takes it down, so no test
// may rely on a link that an earlier one left.
class CloudKitLoopTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void correctionsReachTheReceiver();
    void ggaForwardedAndCached();
    void noGgaWhileTheLinkIsDown_data();
    void noGgaWhileTheLinkIsDown();
    void droppedServiceReconnects();
    void refusingServiceIsRetriedAtMostOnceASecond();
    void redirect_data();
    void redirect();
    void redirectToPrivateUserLogsInAfterInit();
    void commonModeFeedsTheReceiver();
    void stopInEachState_data();
    void stopInEachState();

private:
    bool startKit(int coordsys = 1);
    bool loggedIn(int connections);
    bool correctionsArrive(fakecloud::Server &service, int bytes);
    void sendRedirect(const QByteArray &user, const QByteArray &password, const QByteArray &address);

    // Declared before m_broker, which is built from it, so it is also destroyed after it.
    TestPki m_pki;
    // The kit gets the address of this object together with the read, write and status callbacks,
    // so it has to outlive every kit task.
    CloudBridge m_bridge;
    std::unique_ptr<recsim::Simulator> m_sim;
    // Replaced in init(), which is why connection counts, GGA lists and accounts start empty in
    // each test.
    std::unique_ptr<fakecloud::Server> m_service;
    std::unique_ptr<MosquittoBroker> m_broker;
};

void CloudKitLoopTest::initTestCase()
{
    register_debug_callback(&g_log, 0, LineCapture::capture);
    g_redirectHost = ownLoopbackAddress(0);
    g_strangerHost = ownLoopbackAddress(1);
    QVERIFY2(m_pki.create(), qPrintable(m_pki.error()));
    m_broker = std::make_unique<MosquittoBroker>(m_pki);
    // The broker account's password is 12 bytes of the digest, offsets 0 to 5 and 26 to 31,
    // written as 24 uppercase hex digits. The digest depends on kChallenge, and init() puts the
    // same challenge into the kit's settings; change one without the other and the two sides no
    // longer match.
    const QByteArray digest = cloudauth::digest(cloudauth::receiverKey(kSerial.toLatin1()), kChallenge);
    m_broker->addUser(kSerial.toLatin1(), (digest.left(6) + digest.mid(26, 6)).toHex().toUpper());
    QVERIFY2(m_broker->start(), qPrintable(m_broker->error()));
    St_device_info_t info{};
    QCOMPARE(register_device(&info, &m_bridge, CloudBridge::status, CloudBridge::read, CloudBridge::write, nullptr,
                             nullptr, nullptr),
             0);
    m_sim = std::make_unique<recsim::Simulator>(recsim::families::cloudReceiverOptions(kProduct, kSerial));
    const quint16 port = m_sim->startTcp();
    QVERIFY(port);
    QVERIFY(m_bridge.connectTo(port));
    // A finished connect on the bridge's side does not mean that the simulator has taken the
    // client yet, so the first test waits for that here.
    QVERIFY(m_sim->waitForClients(1, 5000));
}

void CloudKitLoopTest::init()
{
    g_log.clear();
    // The "waiting" row of stopInEachState() leaves this option at "none"; without the reset the
    // tests after it would find a receiver that does not answer.
    m_sim->setOption(QStringLiteral("cloud.auth"), QStringLiteral("normal"));
    m_service = std::make_unique<fakecloud::Server>();
    m_service->setReceiverSecret(cloudauth::defaultSecret());
    QVERIFY(m_service->start());
    St_jx_settings_t settings;
    // Defaults first, then the fields this test needs. qstrncpy cuts at the size given and ends
    // the text with a NUL, so each call passes the size of its own target field.
    jx_settings_defaults(&settings);
    qstrncpy(settings.brokerHost, "localhost", sizeof settings.brokerHost);
    settings.brokerPort = m_broker->port();
    qstrncpy(settings.caBundleFile, m_pki.caFile().toLocal8Bit().constData(), sizeof settings.caBundleFile);
    qstrncpy(settings.mqttChallenge, kChallenge.constData(), sizeof settings.mqttChallenge);
    // g_strangerHost is left out on purpose: the "host off the allow-list" row of redirect() needs
    // an address that listens but is not permitted.
    qstrncpy(settings.redirectAllowList, g_redirectHost.constData(), sizeof settings.redirectAllowList);
    QCOMPARE(jx_sdk_settings(&settings), 0);
}

void CloudKitLoopTest::cleanup()
{
    // Runs after the tests that have already stopped the kit too, so a second stop must do no
    // harm. The service is destroyed only after the task count has reached zero, when no kit task
    // can be using it.
    jx_sdk_stop();
    jx_sdk_cleanup();
    QCOMPARE(jx_task_count(), 0u);
    m_service.reset();
    // The simulator outlives the test, and bytes left in it could satisfy the next test's wait or
    // break its checks for absent text.
    m_sim->clearReceived();
}

void CloudKitLoopTest::cleanupTestCase()
{
    // The bridge lets go of the simulator's port before the simulator is destroyed.
    m_bridge.disconnect();
    m_sim.reset();
    m_broker.reset();
}

bool CloudKitLoopTest::startKit(int coordsys)
{
    // The order is init, configuration, connect. No user or password is given, so the login rests
    // on the cloud-chip authentication of the receiver. A true result covers init and connect
    // only, so callers go on to wait in loggedIn().
    if (jx_sdk_init(nullptr, nullptr, nullptr, "RTCM33", 1, JX_AUTHTYPE_CLOUDCHIP) != 0)
        return false;
    const int32_t config[2] = {3, coordsys};
    jx_sdk_config(config);
    return jx_connect_service("127.0.0.1", m_service->port()) == 0;
}

bool CloudKitLoopTest::loggedIn(int connections)
{
    // The connection count runs over the whole test: 1 asks for the first login and 2 for the one
    // after a drop. Both conditions are checked together under the service's own wait.
    return m_service->waitFor([&] { return m_service->connections() >= connections && m_service->loginAccepted(); },
                              15000);
}

// Frames of a real capture from the service; true when the receiver got them whole and in order.
bool CloudKitLoopTest::correctionsArrive(fakecloud::Server &service, int bytes)
{
    const QByteArray rtcm = capture(bytes);
    if (rtcm.size() != bytes)
        return false;
    // The capture is cut every 1000 bytes without regard to message borders, so 12000 bytes travel
    // as 12 frames and the receiver must see them joined without a gap. Every call starts at the
    // beginning of the capture, so a test that calls this twice asks for more bytes the second
    // time, and the bytes of the first call cannot satisfy the wait.
    for (int at = 0; at < rtcm.size(); at += 1000)
        service.sendFrame(fakecloud::kCorrectionType, rtcm.mid(at, 1000));
    return m_sim->waitForReceived(rtcm, 10000);
}

void CloudKitLoopTest::sendRedirect(const QByteArray &user, const QByteArray &password, const QByteArray &address)
{
    // The body is built with the key of the current login, so a login has to come first.
    m_service->sendFrame(fakecloud::kRedirectType, fakecloud::redirectBody(m_service->loginKey(), user, password,
                                                                           "RTCM32", address, "dev-0001"));
}

void CloudKitLoopTest::correctionsReachTheReceiver()
{
    QVERIFY(startKit());
    QVERIFY(loggedIn(1));
    QVERIFY(correctionsArrive(*m_service, 12000));
    QCOMPARE(pstJxSDKContext->ENetStatus.load(), 1);
}

void CloudKitLoopTest::ggaForwardedAndCached()
{
    TestClock clock;
    const qint64 start = 1760000000000;
    // The wall clock stands still at this value, so the good sentence below is cached with exactly
    // this time and the age limit can be tested to the millisecond.
    clock.setWallClockMs(start);
    QVERIFY(startKit());
    QVERIFY(loggedIn(1));
    QVERIFY(correctionsArrive(*m_service, 2000)); // the first read makes the link "connected"

    const QByteArray good = ggaOfLength(62);
    QCOMPARE(good.size(), 62);
    m_sim->send(good);
    QVERIFY(m_service->waitFor([&] { return m_service->ggas().size() == 1; }, 5000));
    QCOMPARE(m_service->ggas().value(0), good);

    // Too short to carry a position: the cached sentence goes in its place.
    const QByteArray shortGga = ggaOfLength(61);
    QCOMPARE(shortGga.size(), 61);
    // At exactly 600000 ms the cached sentence is still used. Sending it here must not renew its
    // age: the next step comes only 1 ms later and expects it to be refused.
    clock.setWallClockMs(start + 600000);
    m_sim->send(shortGga);
    QVERIFY(m_service->waitFor([&] { return m_service->ggas().size() == 2; }, 5000));
    QCOMPARE(m_service->ggas().value(1), good);

    // Ten minutes and a millisecond later the cache no longer stands in.
    clock.setWallClockMs(start + 600001);
    m_sim->send(shortGga);
    QVERIFY(waitUntil([] { return logCount("reconnectting CacheGGA is invalid!") == 1; }, 5000));
    // The log line shows that the refusal happened; the extra wait gives a wrongly sent sentence
    // time to arrive before the count is checked.
    QTest::qWait(200);
    QCOMPARE(m_service->ggas().size(), 2);
}

void CloudKitLoopTest::noGgaWhileTheLinkIsDown_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("sent");
    // States 0 and 1 let a sentence through, 2 and 3 hold it back. Other tests read the same
    // numbers from ENetStatus.
    QTest::newRow("before the first read") << 0 << true;
    QTest::newRow("connected") << 1 << true;
    QTest::newRow("lost") << 2 << false;
    QTest::newRow("reconnecting") << 3 << false;
}

void CloudKitLoopTest::noGgaWhileTheLinkIsDown()
{
    QFETCH(int, status);
    QFETCH(bool, sent);
    // Initialised only: no corrections loop changes the link state under the test.
    QCOMPARE(jx_sdk_init(nullptr, nullptr, nullptr, "RTCM33", 1, JX_AUTHTYPE_CLOUDCHIP), 0);
    pstJxSDKContext->ENetStatus = status;
    const QByteArray gga = ggaOfLength(72);
    // The handler is called directly, as no service is connected here. The log lines therefore
    // tell which way it went; "sent" means only that the send was attempted.
    cb_handle_gga(nullptr, JX_REPLY_GGA, gga.constData(), gga.size());
    QCOMPARE(logCount("jx_send_gga ret"), sent ? 1 : 0);
    QCOMPARE(logCount("GGA not sent: link state"), sent ? 0 : 1);
    pstJxSDKContext->ENetStatus = 0;
}

void CloudKitLoopTest::droppedServiceReconnects()
{
    QVERIFY(startKit());
    QVERIFY(loggedIn(1));
    QVERIFY(correctionsArrive(*m_service, 3000));
    const QByteArray firstSalt = m_service->lastLogin().salt;
    // The new salt must be in place before the connection is closed, or the second login could
    // still be given the old one.
    m_service->setSalt("Zx9yW8vU");
    // Empties the receiver's record, so the identity query and the corrections awaited below can
    // only come from after this point.
    m_sim->clearReceived();
    QElapsedTimer dropped;
    dropped.start();
    // This is the time of the first connection. The check further down compares the second
    // connection with it, while the timer started just above covers the time from the drop itself.
    const qint64 droppedAt = m_service->connectionTimesMs().last();
    m_service->closeClient();

    // A GGA while the link is down goes nowhere.
    QVERIFY(waitUntil([] { return pstJxSDKContext->ENetStatus.load() >= 2; }, 5000));
    m_sim->send(ggaOfLength(72));
    QVERIFY(waitUntil([] { return logCount("GGA not sent: link state") >= 1; }, 5000));

    QVERIFY(m_sim->waitForReceived(kIdentityQuery, 10000)); // the receiver is asked who it is again
    QVERIFY(loggedIn(2));
    const fakecloud::LoginRecord login = m_service->lastLogin();
    QCOMPARE(login.salt, QByteArray("Zx9yW8vU"));
    QVERIFY(login.salt != firstSalt);
    QVERIFY2(m_service->connectionTimesMs().value(1) - droppedAt >= 1000,
             qPrintable(QString::number(m_service->connectionTimesMs().value(1) - droppedAt)));
    QVERIFY(dropped.elapsed() >= 1000);
    // The sentence sent while the link was down was dropped, not kept back and delivered after the
    // new login.
    QVERIFY(m_service->ggas().isEmpty());
    QVERIFY(correctionsArrive(*m_service, 5000));
    QCOMPARE(pstJxSDKContext->ENetStatus.load(), 1);
}

void CloudKitLoopTest::refusingServiceIsRetriedAtMostOnceASecond()
{
    QVERIFY(startKit());
    QVERIFY(loggedIn(1));
    QVERIFY(correctionsArrive(*m_service, 1000));
    // Set before the close, so that already the first new attempt is refused.
    m_service->setBehaviour(fakecloud::Server::Behaviour::Refuse);
    m_service->closeClient();
    // Four connections are the accepted one and three refused ones, which gives three gaps to
    // measure.
    QVERIFY(m_service->waitFor([&] { return m_service->connections() >= 4; }, 20000));
    const QList<qint64> times = m_service->connectionTimesMs();
    for (int i = 1; i < times.size(); ++i)
        QVERIFY2(times[i] - times[i - 1] >= 1000, qPrintable(QString::number(times[i] - times[i - 1])));
    QElapsedTimer stopping;
    stopping.start();
    // The kit is stopped while it is still retrying, so the stop has to end the retry loop within
    // the limit and not wait for a login.
    jx_sdk_stop();
    QVERIFY2(stopping.elapsed() < 5000, qPrintable(QString::number(stopping.elapsed())));
    QCOMPARE(jx_task_count(), 0u);
}

void CloudKitLoopTest::redirect_data()
{
    QTest::addColumn<int>("coordsys");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<int>("port"); // where the kit must go; 0: nowhere
    QTest::addColumn<int>("listen"); // where a service waits to see whether it is contacted
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("refusal"); // the log line of a redirect not followed
    const QByteArray user = "redirected";
    // Coordinate system 2 leads to port 8101 and 3 to port 8103. For 4 there is no port, and the
    // kit logs -1 and stays where it is.
    QTest::newRow("coordsys 2") << 2 << g_redirectHost << 8101 << 8101 << user << QByteArray();
    QTest::newRow("coordsys 3") << 3 << g_redirectHost << 8103 << 8103 << user << QByteArray();
    QTest::newRow("coordsys 4") << 4 << g_redirectHost << 0 << 8101 << user
                                << QByteArray("redirect: port [-1], coordsys [4], ret [-1]");
    QTest::newRow("host off the allow-list") << 2 << g_strangerHost << 0 << 8101 << user
                                             << "redirect to [" + g_strangerHost + "] refused";
    // The explicit length of 8 keeps the bytes after the NUL; built from the plain text the array
    // would end at "bad" and the row would test nothing.
    QTest::newRow("user with a NUL inside") << 2 << g_redirectHost << 0 << 8101
                                            << QByteArray("bad\0user", 8) << QByteArray("is malformed: not followed");
}

void CloudKitLoopTest::redirect()
{
    QFETCH(int, coordsys);
    QFETCH(QByteArray, address);
    QFETCH(int, port);
    QFETCH(int, listen);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, refusal);
    fakecloud::Server target;
    target.setReceiverSecret(cloudauth::defaultSecret());
    // The target listens in the refusal rows as well, so a contact that should not happen would
    // show up in its connection count.
    QVERIFY2(target.start(address, quint16(listen)), "the redirect target cannot listen");
    QVERIFY(startKit(coordsys));
    QVERIFY(loggedIn(1));
    QVERIFY(correctionsArrive(*m_service, 1000));
    sendRedirect(user, "secret-pw", address);
    if (port) {
        QVERIFY(target.waitFor([&] { return target.loginAccepted(); }, 15000));
        const QByteArray followed =
            QStringLiteral("redirect: port [%1], coordsys [%2], ret [0]").arg(port).arg(coordsys).toLatin1();
        // The target can see the login before the kit's log line is there, so the line is waited
        // for and not just looked up.
        QVERIFY(waitUntil([&] { return logCount(followed) == 1; }, 5000));
        QCOMPARE(pstJxSDKContext->redirected, 1);
        QVERIFY(correctionsArrive(target, 4000));
    } else {
        QVERIFY(waitUntil([&] { return logCount(refusal) == 1; }, 5000));
        // Proving that nothing happens needs some time to pass: a connection attempt started after
        // the refusal was logged would be counted by now.
        QTest::qWait(300);
        QCOMPARE(target.connections(), 0);
        QCOMPARE(pstJxSDKContext->redirected, 0);
        QVERIFY(correctionsArrive(*m_service, 2000)); // the current link goes on
    }
    // Holds for both outcomes: the password from the redirect must not show up in the log whether
    // or not it was followed.
    QVERIFY(!g_log.contains("secret-pw"));
}

void CloudKitLoopTest::redirectToPrivateUserLogsInAfterInit()
{
    fakecloud::Server target;
    // Unlike the targets of redirect(), this one is given a named account, so the test can check
    // that the user, password and device id of the redirect are the ones used.
    target.addAccount("sdp_redirected", "sdp-secret");
    QVERIFY(target.start(g_redirectHost, 8101));
    QVERIFY(startKit(2));
    QVERIFY(loggedIn(1));
    QVERIFY(correctionsArrive(*m_service, 1000));
    sendRedirect("sdp_redirected", "sdp-secret", g_redirectHost);
    QVERIFY(target.waitFor([&] { return target.loginAccepted(); }, 15000));
    QCOMPARE(target.lastLogin().login, QByteArray("sdp_redirected"));
    QCOMPARE(target.lastLogin().deviceId, QByteArray("dev-0001"));
    QCOMPARE(pstJxSDKContext->mode, int(JX_MODE_PRIVATE));
    QVERIFY(correctionsArrive(target, 4000));
}

void CloudKitLoopTest::commonModeFeedsTheReceiver()
{
    m_service->addAccount("sdp_common", "common-pw");
    QCOMPARE(jx_sdk_init("sdp_common", "common-pw", "dev-7", "RTCM33", 1, 1), 0);
    QCOMPARE(pstJxSDKContext->mode, int(JX_MODE_PRIVATE));
    QCOMPARE(jx_connect_service("127.0.0.1", m_service->port()), 0);
    // Checked without a wait: in this mode the login must be complete when jx_connect_service()
    // returns.
    QVERIFY(m_service->loginAccepted());
    QVERIFY(correctionsArrive(*m_service, 6000));
    // The receiver is not asked for credentials in this mode.
    QVERIFY(!m_sim->received().contains("$JXAuth"));
    QVERIFY(!m_sim->received().contains(kIdentityQuery));
    // Its GGA sentences still go to the service.
    const QByteArray gga = ggaOfLength(72);
    m_sim->send(gga);
    QVERIFY(m_service->waitFor([&] { return m_service->ggas().contains(gga); }, 5000));
}

void CloudKitLoopTest::stopInEachState_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("initialised") << QStringLiteral("initialised");
    QTest::newRow("connected") << QStringLiteral("connected");
    QTest::newRow("lost") << QStringLiteral("lost");
    QTest::newRow("waiting for the receiver") << QStringLiteral("waiting");
    QTest::newRow("common mode") << QStringLiteral("common");
}

void CloudKitLoopTest::stopInEachState()
{
    QFETCH(QString, state);
    if (state == QLatin1String("initialised")) {
        QCOMPARE(jx_sdk_init(nullptr, nullptr, nullptr, "RTCM33", 1, JX_AUTHTYPE_CLOUDCHIP), 0);
    } else if (state == QLatin1String("common")) {
        m_service->addAccount("sdp_common", "common-pw");
        QCOMPARE(jx_sdk_init("sdp_common", "common-pw", "dev-7", "RTCM33", 1, 1), 0);
        QCOMPARE(jx_connect_service("127.0.0.1", m_service->port()), 0);
    } else {
        QVERIFY(startKit());
        QVERIFY(loggedIn(1));
        QVERIFY(correctionsArrive(*m_service, 1000));
        if (state != QLatin1String("connected")) {
            // The receiver is silenced before the connection is closed. The kit then asks for its
            // identity again, gets no answer and stays in state 3, which is where this row wants
            // to stop it.
            if (state == QLatin1String("waiting"))
                m_sim->setOption(QStringLiteral("cloud.auth"), QStringLiteral("none"));
            m_service->closeClient();
            QVERIFY(waitUntil([] { return pstJxSDKContext->ENetStatus.load() >= 2; }, 5000));
            if (state == QLatin1String("waiting"))
                QVERIFY(waitUntil([] { return pstJxSDKContext->ENetStatus.load() == 3; }, 5000));
        }
    }
    QElapsedTimer stopping;
    stopping.start();
    jx_sdk_stop();
    QVERIFY2(stopping.elapsed() < 5000, qPrintable(QString::number(stopping.elapsed())));
    QCOMPARE(jx_task_count(), 0u);
    // The record is taken once the stop has returned; bytes that turn up during the next 300 ms
    // would come from a task that is still writing.
    const QByteArray before = m_sim->received();
    QTest::qWait(300);
    QCOMPARE(m_sim->received(), before); // nothing more reaches the receiver
}

// Provides a main() with a QCoreApplication and no GUI. The moc file is included after it because
// a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(CloudKitLoopTest)
#include "tst_loop.moc"
