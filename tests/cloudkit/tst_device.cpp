// The cloud kit with a simulated cloud-chip receiver (recsim family "cloud") on a loopback TCP
// link: identity exchange, authentication commands and replies, GGA hand-over, write failures,
// pacing of an empty source, and the reply parser.

#include "cloudbridge.h"
#include "jx_context.h"
#include "jx_sdk.h"
#include "linecapture.h"
#include "recsim/cloudauth.h"
#include "recsim/families/cloudfamily.h"
#include "recsim/simulator.h"
#include "testclock.h"

#include <QtTest>


#include <atomic>
#include <memory>
#include <thread>

namespace {

const QString kProduct = QStringLiteral("UM980");
const QString kSerial = QStringLiteral("2310415000001");
const QByteArray kIdentityQuery = "\r\nPDTINFO\r\n$PDTINFO\r\n";
const QByteArray kVersionQuery = "\r\nVERSIONA\r\n";
// The length field 8 is the size of "TSXPROBE". The simulator's reply to this text is recomputed
// in initLogsInWithTheSerial, so the two must stay the same.
const QByteArray kProbe = "$JXAuth,1.0,10,0,8,TSXPROBE\r\n";

// Kit output collected through callbacks. g_log is registered once for the whole run and emptied
// by startReceiver; g_ggas is registered by the one test that needs it and emptied in cleanup.
LineCapture g_log;
LineCapture g_ggas;

// The key follows from the serial alone, so the tests can work out the expected digests and
// signatures independently of the reply.
QByteArray receiverKey()
{
    return cloudauth::receiverKey(kSerial.toLatin1());
}

St_device_t *device()
{
    return pstJxSDKContext->devices;
}

// The index wraps at 16 and starts from the character code: 'A' is 65 and 65 % 16 is 1, so
// hexText(4) gives "1234" and the sequence goes on through 'F' to '0'.
QByteArray hexText(int count, char first = 'A')
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "0123456789ABCDEF"[(first + i) % 16];
    return text;
}

QByteArray sentence(const QByteArray &body)
{
    unsigned sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    return '$' + body + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

// Waits (without processing events: nothing here needs them) until done() holds, at most ms.
bool waitFor(const std::function<bool()> &done, int ms)
{
    // Counts sleeps rather than measured time, so the wait can last longer than ms on a loaded
    // machine. The call after the loop catches a condition that came true during the last sleep.
    for (int waited = 0; waited < ms && !done(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

// Runs call on another thread while the frozen clock moves on in steps; the kit time it took.
int64_t runOnKitTime(TestClock &clock, const std::function<int()> &call, int *result, int64_t stepMs = 100)
{
    std::atomic<bool> done{false};
    const int64_t start = clock.nowMs();
    // The call blocks on the kit clock, so it needs a thread of its own while this one moves the
    // clock. *result is stored before done is set, and callers read it after the join.
    std::thread caller([&] {
        *result = call();
        done = true;
    });
    clock.advanceUntil([&] { return done.load(); }, stepMs, 1000);
    caller.join();
    // The clock moves in steps of stepMs, so the result is only as fine as a step. Callers compare
    // it with limits, not with exact times.
    return clock.nowMs() - start;
}

} // namespace

// The device and the log callback are registered once. A typical test then starts a simulator,
// runs the kit's init and checks the traffic, and cleanup takes kit, link and simulator down again
// for the next test.
class CloudKitDeviceTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void initLogsInWithTheSerial();
    void identityFromTheVersionLog_data();
    void identityFromTheVersionLog();
    void initNeedsAUsableProbeReply_data();
    void initNeedsAUsableProbeReply();
    void silentReceiverTimesOutThenStops();
    void checksummedIdentityGetsNoProbe();
    void parserAuth_data();
    void parserAuth();
    void twoGgaInOnePieceInOrder();
    void threeFailedWritesFailWithoutWaiting();
    void challengeMustBeVisibleText_data();
    void challengeMustBeVisibleText();
    void digestSignatureAndVerification();
    void emptySourceIsNotPolledBusily();

private:
    void startReceiver(const recsim::Options &options);
    // The first three arguments stay null; the user name ends up as the serial read from the
    // receiver, which initLogsInWithTheSerial checks in config.user.
    int initCloudChip() { return jx_sdk_init(nullptr, nullptr, nullptr, "RTCM33AUTO", 0, JX_AUTHTYPE_CLOUDCHIP); }
    // Takes the test's frozen clock, or null when the kit runs on real time.
    void stopKit(TestClock *clock);

    // Its address is handed to the kit once in initTestCase, so this one object has to serve all
    // tests; only its connection changes. The simulator is made anew by each startReceiver.
    CloudBridge m_bridge;
    std::unique_ptr<recsim::Simulator> m_sim;
};

void CloudKitDeviceTest::initTestCase()
{
    register_debug_callback(&g_log, 0, LineCapture::capture);
    St_device_info_t info{};
    QCOMPARE(register_device(&info, &m_bridge, CloudBridge::status, CloudBridge::read, CloudBridge::write, nullptr,
                             nullptr, nullptr),
             0);
    // Without an info record the registration must be refused; the device registered above stays
    // the one in use.
    QCOMPARE(register_device(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
}

void CloudKitDeviceTest::startReceiver(const recsim::Options &options)
{
    m_sim = std::make_unique<recsim::Simulator>(options);
    const quint16 port = m_sim->startTcp();
    QVERIFY(port != 0);
    QVERIFY(m_bridge.connectTo(port));
    // The link counts as ready only when the simulator has seen the client, so the kit's first
    // query cannot run ahead of the connection.
    QVERIFY(m_sim->waitForClients(1, 5000));
    // Cleared after connecting, so written() and the log hold only what happens from here on.
    // Checks for exact traffic, such as written() == kIdentityQuery, depend on this.
    m_bridge.clearWritten();
    g_log.clear();
}

// On a frozen clock, kit threads waiting for time to pass would not wake by themselves, so the
// stop runs on a second thread while the clock moves on. Tests that freeze the clock call this
// before their TestClock goes out of scope.
void CloudKitDeviceTest::stopKit(TestClock *clock)
{
    int stopped = 0;
    if (clock)
        runOnKitTime(*clock, [] { return jx_sdk_stop(); }, &stopped);
    else
        jx_sdk_stop();
}

void CloudKitDeviceTest::cleanup()
{
    // The kit goes first, because its receiver thread reads through the bridge; link and simulator
    // may be removed only after that. The task count between them shows that no kit thread
    // outlived the stop.
    jx_sdk_stop();
    jx_sdk_cleanup();
    QCOMPARE(jx_task_count(), 0u);
    m_bridge.disconnect();
    m_sim.reset();
    g_ggas.clear();
}

void CloudKitDeviceTest::initLogsInWithTheSerial()
{
    startReceiver(recsim::families::cloudReceiverOptions(kProduct, kSerial));
    QCOMPARE(initCloudChip(), 0);
    QCOMPARE(QByteArray(pstJxSDKContext->config.user), kSerial.toLatin1());
    // The configuration is also read through the service's own interface, to show that the serial
    // reached the service and not just the context.
    St_config_t *config = pstJxSDKContext->ops->get_config(pstJxSDKContext->serviceState);
    QVERIFY(config);
    QCOMPARE(QByteArray(config->user), kSerial.toLatin1());
    QCOMPARE(config->blocktime, 3);
    QCOMPARE(config->coordsys, 1);

    // Exactly the identity query, the version query after the plain "$PDTINFO," and the probe.
    const QByteArray expected = kIdentityQuery + kVersionQuery + kProbe;
    // The sizes are pinned as plain numbers, so an accidental change to one of the constants shows
    // up here even if the kit were changed in the same way.
    QCOMPARE(kIdentityQuery.size(), 21);
    QCOMPARE(kVersionQuery.size(), 12);
    QCOMPARE(kProbe.size(), 29);
    QCOMPARE(m_bridge.written(), expected);
    // written() records what the kit gave to the bridge, but the bytes still have to cross the TCP
    // link. Waiting for the probe, the last part, makes the comparison of received() below
    // reliable.
    QVERIFY(m_sim->waitForReceived(kProbe, 5000));
    QCOMPARE(m_sim->received(), expected);

    // The receiver's reply reached the log only without its data.
    QVERIFY(g_log.contains("$JXAUTH,1.0,10,0,160,<160 bytes hidden>"));
    // Looks for the first 40 characters of the real reply data, so a log line that shows even this
    // much of it fails the test.
    QVERIFY(!g_log.contains(cloudauth::replyData(receiverKey(), "TSXPROBE").left(40)));
}

void CloudKitDeviceTest::identityFromTheVersionLog_data()
{
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<QByteArray>("product");
    QTest::addColumn<QByteArray>("serial");
    QTest::newRow("product and serial") << "UM980-2310415000001" << QByteArray("UM980") << QByteArray("2310415000001");
    QTest::newRow("without '-'") << "UM980SERIALLESS" << QByteArray("UM980SERIALLESS") << QByteArray();
    QTest::newRow("second '-' stays in the serial") << "UM982-SN-7" << QByteArray("UM982") << QByteArray("SN-7");
    // The first 32 characters are "P-" and 30 digits, so the serial is cut to those 30 digits.
    QTest::newRow("only the first 32 characters count")
        << "P-0123456789012345678901234567890123456789" << QByteArray("P") << QByteArray("012345678901234567890123456789");
}

void CloudKitDeviceTest::identityFromTheVersionLog()
{
    QFETCH(QString, versionText);
    QFETCH(QByteArray, product);
    QFETCH(QByteArray, serial);
    recsim::Options options = recsim::families::cloudReceiverOptions(kProduct, kSerial);
    // The simulator puts this text where the version log carries product and serial together, so
    // the kit's splitting at the first '-' is what gets tested.
    options.options.insert(QStringLiteral("serial"), versionText);
    startReceiver(options);
    QCOMPARE(initCloudChip(), 0);
    QCOMPARE(QByteArray(device()->info.product), product);
    QCOMPARE(QByteArray(device()->info.serial), serial);
    QCOMPARE(QByteArray(device()->info.firmware), QByteArray("R1.00Build1000"));
    QCOMPARE(QByteArray(device()->info.efuse), QByteArray("ff27289609cf869f"));
    // The user name follows the serial as parsed. For the text without '-' both are empty, and
    // init still succeeds.
    QCOMPARE(QByteArray(pstJxSDKContext->config.user), serial);
}

void CloudKitDeviceTest::initNeedsAUsableProbeReply_data()
{
    QTest::addColumn<QString>("auth");
    QTest::newRow("silence") << "none";
    QTest::newRow("digest only, length 64") << "len64";
    QTest::newRow("short data") << "short";
    QTest::newRow("bad status") << "badstatus";
}

void CloudKitDeviceTest::initNeedsAUsableProbeReply()
{
    QFETCH(QString, auth);
    recsim::Options options = recsim::families::cloudReceiverOptions(kProduct, kSerial);
    options.options.insert(QStringLiteral("cloud.auth"), auth);
    startReceiver(options);
    TestClock clock;
    clock.freeze();
    int result = 0;
    const int64_t took = runOnKitTime(clock, [this] { return initCloudChip(); }, &result);
    QCOMPARE(result, -1);
    // Init must use up its whole wait of 10 seconds of kit time; an earlier return would mean that
    // the bad reply ended the wait.
    QVERIFY2(took >= 10000, qPrintable(QString::number(took)));
    QVERIFY(m_sim->received().endsWith(kProbe)); // the probe went out and its reply was not taken
    stopKit(&clock);
}

void CloudKitDeviceTest::silentReceiverTimesOutThenStops()
{
    recsim::Options options = recsim::families::cloudReceiverOptions(kProduct, kSerial);
    options.silent = true;
    startReceiver(options);
    TestClock clock;
    clock.freeze();
    // 99 stands for "not finished yet", as init is expected to return 0 or -1. The value is atomic
    // because this thread polls it while the other one writes it.
    std::atomic<int> result{99};
    const int64_t start = clock.nowMs();
    std::thread caller([&] { result = initCloudChip(); });
    // The clock may move only once init has begun to wait. Steps taken before that would count
    // towards took without shortening the timeout, and the upper limit of 12,000 could be missed.
    QTRY_VERIFY_WITH_TIMEOUT(g_log.contains("wait nrvicc thread.."), 5000);
    clock.advanceUntil([&] { return result.load() != 99; }, 100, 1000);
    caller.join();
    const int64_t took = clock.nowMs() - start;
    QCOMPARE(result.load(), -1);
    QVERIFY2(took >= 10000 && took <= 12000, qPrintable(QString::number(took)));
    QVERIFY(g_log.contains("Init device thread timeout"));
    QVERIFY(pstJxSDKContext->deviceThread); // keeps running until the stop
    // The version query and the probe depend on an answer to the identity query, so with a silent
    // receiver nothing else may be written.
    QCOMPARE(m_bridge.written(), kIdentityQuery);

    int stopped = 0;
    // The device thread is still running and the clock is still frozen, so the stop also needs kit
    // time to pass. Afterwards both thread pointers must be empty.
    runOnKitTime(clock, [] { return jx_sdk_stop(); }, &stopped);
    QCOMPARE(jx_task_count(), 0u);
    QVERIFY(!pstJxSDKContext->deviceThread);
    QVERIFY(!pstJxSDKContext->workerThread);
}

void CloudKitDeviceTest::checksummedIdentityGetsNoProbe()
{
    recsim::Options options = recsim::families::cloudReceiverOptions(kProduct, kSerial);
    options.options.insert(QStringLiteral("cloud.pdtinfo"), QStringLiteral("checksum"));
    startReceiver(options);
    TestClock clock;
    clock.freeze();
    int result = 0;
    runOnKitTime(clock, [this] { return initCloudChip(); }, &result);
    QCOMPARE(result, -1);
    // Serial and product from fields 5 and 6; the checksum is no part of the product.
    QCOMPARE(QByteArray(device()->info.serial), kSerial.toLatin1());
    QCOMPARE(QByteArray(device()->info.product), kProduct.toLatin1());
    QCOMPARE(m_bridge.written(), kIdentityQuery); // no "VERSIONA", no probe
    stopKit(&clock);
}

// Results in this table: 0 for a reply that can be used, 1 for one that is passed over, -1 for one
// that is malformed or reports failure. The frames end in CR without LF, as the cutter hands out
// plain lines.
void CloudKitDeviceTest::parserAuth_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("result");
    const QByteArray data160 = hexText(160);
    QTest::newRow("type 10, 160") << "$JXAUTH,1.0,10,0,160," + data160 + "\r" << 0;
    QTest::newRow("type 10, 160, lower case") << "$JXAUTH,1.0,10,0,160," + data160.toLower() + "\r" << 0;
    QTest::newRow("type 10, 64: not usable") << "$JXAUTH,1.0,10,0,64," + data160.left(64) + "\r" << 1;
    QTest::newRow("type 10, 160 with short data") << "$JXAUTH,1.0,10,0,160," + data160.left(100) + "\r" << -1;
    QTest::newRow("type 10, 64 with short data") << "$JXAUTH,1.0,10,0,64," + data160.left(10) + "\r" << -1;
    QTest::newRow("type 10, no data at all") << QByteArray("$JXAUTH,1.0,10,0,160\r") << -1;
    QTest::newRow("type 10, other length") << "$JXAUTH,1.0,10,0,100," + data160.left(100) + "\r" << -1;
    // 150 hex digits and 10 other characters make the announced 160, so the length is right and
    // only the non-hex characters can cause the failure.
    QTest::newRow("type 10, not hex") << "$JXAUTH,1.0,10,0,160," + data160.left(150) + "XYZXYZXYZX\r" << -1;
    QTest::newRow("type 9, 160") << "$JXAUTH,1.0,9,0,160," + data160 + "\r" << 0;
    QTest::newRow("type 9, 159") << "$JXAUTH,1.0,9,0,160," + data160.left(159) + "\r" << -1;
    // Type 9 with a length field of 100 is passed over, whereas the same length in type 10 is an
    // error, as the row "type 10, other length" shows.
    QTest::newRow("type 9, length field below 160") << "$JXAUTH,1.0,9,0,100," + data160 + "\r" << 1;
    QTest::newRow("status -3") << "$JXAUTH,1.0,10,-3,160," + data160 + "\r" << -1;
    QTest::newRow("status -1: dropped") << QByteArray("$JXAUTH,1.0,10,-1,0,\r") << 1;
    QTest::newRow("status -2: dropped") << QByteArray("$JXAUTH,1.0,9,-2,0,\r") << 1;
    QTest::newRow("negative type") << QByteArray("$JXAUTH,1.0,-1,0,0,\r") << -1;
    // For type 1 the status works the other way round than for types 9 and 10: 1 is success and 0
    // is failure.
    QTest::newRow("type 1, status 1") << QByteArray("$JXAUTH,1.0,1,1,0,\r") << 0;
    QTest::newRow("type 1, status 0") << QByteArray("$JXAUTH,1.0,1,0,0,\r") << -1;
    QTest::newRow("other type, 160") << QByteArray("$JXAUTH,1.0,5,0,160,\r") << 0;
    QTest::newRow("other type, 10") << QByteArray("$JXAUTH,1.0,5,0,10,\r") << 1;
    // Numbers beyond the record's fields are malformed, never another type, status or length.
    QTest::newRow("type past 16 bits") << QByteArray("$JXAUTH,1.0,65546,0,160,\r") << -1;
    // 4294967306 is 2^32 + 10. Cut to 32 bits it would read as type 10, and with the complete data
    // behind it the reply would look usable.
    QTest::newRow("type past 32 bits") << "$JXAUTH,1.0,4294967306,0,160," + data160 + "\r" << -1;
    // 65537 is 65536 + 1. Cut to 16 bits it would become status 1, which for type 1 means success.
    QTest::newRow("status past 16 bits") << QByteArray("$JXAUTH,1.0,1,65537,0,\r") << -1;
    // 4294967456 is 2^32 + 160, so a truncated length would match the 160 characters of data.
    QTest::newRow("length past 32 bits") << "$JXAUTH,1.0,10,0,4294967456," + data160 + "\r" << -1;
}

void CloudKitDeviceTest::parserAuth()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, result);
    St_auth_reply_t reply{};
    // The leading :: is needed because the test method has the same name and would hide the kit's
    // function.
    QCOMPARE(::parserAuth(frame.constData(), frame.size(), &reply), result);
    // The version and the filled mark are expected in every row, including those whose result is
    // an error.
    QCOMPARE(reply.filled, int16_t(1));
    QCOMPARE(QByteArray(reply.version), QByteArray("1.0"));
    if (result == 0 && reply.length == 160 && (reply.type == 9 || reply.type == 10)) {
        // 160 hex digits are 80 bytes: the first 32 are the digest and the other 48 the signature.
        // Decoding ignores case, so the lower-case row has to give the same bytes.
        const QByteArray data = QByteArray::fromHex(hexText(160));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(reply.digest), 32), data.left(32));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(reply.signature), 48), data.mid(32));
    }
}

void CloudKitDeviceTest::twoGgaInOnePieceInOrder()
{
    startReceiver(recsim::families::cloudReceiverOptions(kProduct, kSerial));
    QCOMPARE(initCloudChip(), 0);
    QCOMPARE(jx_callbackmgr_register(&pstJxSDKContext->receiverReplies, &g_ggas, JX_REPLY_GGA, LineCapture::capture), 0);
    const QByteArray first = sentence("GPGGA,1,2,3");
    const QByteArray second = sentence("GNGGA,4,5,6");
    const QByteArray other = sentence("GNRMC,7,8");
    // The three sentences take 17 + 15 + 17 = 49 bytes, so a single read of 64 can deliver them
    // together. The RMC sentence in the middle must not reach the GGA callback.
    QVERIFY(first.size() + other.size() + second.size() <= 64);
    m_bridge.queueRead(first + other + second);
    QTRY_COMPARE_WITH_TIMEOUT(g_ggas.all().size(), 2, 5000);
    QCOMPARE(g_ggas.all(), (QList<QByteArray>{first, second}));
}

void CloudKitDeviceTest::threeFailedWritesFailWithoutWaiting()
{
    startReceiver(recsim::families::cloudReceiverOptions(kProduct, kSerial));
    QCOMPARE(initCloudChip(), 0);
    TestClock clock;
    clock.freeze(); // a wait for a reply would never end
    m_bridge.failWrites(3);
    // Calls and bytes are recorded separately: the failed attempts must raise the number of calls
    // by three while the bytes written stay the same.
    const int writesBefore = m_bridge.writeCalls();
    const QByteArray bytesBefore = m_bridge.written();
    std::atomic<int> result{99};
    St_device_info_t record{};
    std::thread caller([&] { result = get_device_id(device(), "ABCDEFGH", &record); });
    // Polls in real time while the kit clock stands still, so the call can finish only if it gives
    // up straight after the failed writes.
    QTRY_VERIFY_WITH_TIMEOUT(result.load() != 99, 5000);
    caller.join();
    QCOMPARE(result.load(), -1);
    QCOMPARE(m_bridge.writeCalls() - writesBefore, 3);
    QCOMPARE(m_bridge.written(), bytesBefore);
    QVERIFY(g_log.contains("The data write has failed or the write length is 0"));
    stopKit(&clock);
}

void CloudKitDeviceTest::challengeMustBeVisibleText_data()
{
    QTest::addColumn<QByteArray>("challenge");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("visible text") << QByteArray("Zq7#9!x~") << true;
    QTest::newRow("comma") << QByteArray("AB,DEFGH") << false;
    QTest::newRow("carriage return") << QByteArray("AB\rDEFGH") << false;
    // The explicit size is needed because a NUL would otherwise end the literal after "AB".
    QTest::newRow("NUL") << QByteArray("AB\0DEFGH", 8) << false;
    QTest::newRow("blank") << QByteArray("AB DEFGH") << false;
    // The literal is split because D, E and F are hex digits and would be read as part of the \x80
    // escape.
    QTest::newRow("byte above 0x7E") << QByteArray("AB\x80" "DEFGH") << false;
}

void CloudKitDeviceTest::challengeMustBeVisibleText()
{
    QFETCH(QByteArray, challenge);
    QFETCH(bool, accepted);
    // get_device_id receives a bare pointer without a size, so each challenge must have the full 8
    // bytes that the command announces.
    QCOMPARE(challenge.size(), 8);
    startReceiver(recsim::families::cloudReceiverOptions(kProduct, kSerial));
    QCOMPARE(initCloudChip(), 0);
    m_bridge.clearWritten();
    const int writesBefore = m_bridge.writeCalls();
    St_device_info_t record{};
    const int result = get_device_id(device(), challenge.constData(), &record);
    // Serial and product come from the identity read during init, so they must be filled in even
    // when the challenge is refused.
    QCOMPARE(QByteArray(record.serial), kSerial.toLatin1());
    QCOMPARE(QByteArray(record.product), kProduct.toLatin1());
    if (!accepted) {
        QCOMPARE(result, -1);
        // A refused challenge must be stopped before the write, so that a comma or CR in it cannot
        // change the command sent to the receiver.
        QCOMPARE(m_bridge.writeCalls(), writesBefore);
        return;
    }
    QCOMPARE(result, 0);
    QCOMPARE(m_bridge.written(), "\r\n$JXAuth,1.0,10,0,8," + challenge + "\r\n");
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(record.digest), 32), cloudauth::digest(receiverKey(), challenge));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(record.signature), 48),
             cloudauth::signature(receiverKey(), challenge));
    QVERIFY(!g_log.contains(challenge)); // the salt stays out of the log
}

void CloudKitDeviceTest::digestSignatureAndVerification()
{
    startReceiver(recsim::families::cloudReceiverOptions(kProduct, kSerial));
    QCOMPARE(initCloudChip(), 0);
    uint8_t digest[32] = {};
    QCOMPARE(sdk_device_option_cmd_sha256("Mq7Chal", 7, digest), 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(digest), 32), cloudauth::digest(receiverKey(), "Mq7Chal"));
    QVERIFY(m_bridge.written().endsWith("$JXAuth,1.0,10,0,7,Mq7Chal\r\n"));
    QVERIFY(!g_log.contains("Mq7Chal"));

    // A request frame: header, JSON text; its first 32 bytes are what gets signed.
    const QByteArray head = QByteArray::fromHex("7e01ef0325000100") + "{\"pn\":\"UM980\",\"sn\":\"2310415000001\"}";
    QVERIFY(head.size() >= 32);
    // The 32 bytes are signed as their 64 hex characters, not as raw bytes, so the expected
    // signature is computed over the same text.
    const QByteArray toSign = head.left(32).toHex();
    uint8_t signature[48] = {};
    // Signing returns the signature's size, 48, on success, unlike the digest call above, which
    // returns 0.
    QCOMPARE(sdk_device_option_cmd_sign(toSign.constData(), toSign.size(), signature), 48);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(signature), 48), cloudauth::signature(receiverKey(), toSign));

    const QByteArray verification = cloudauth::verificationText(receiverKey(), head.left(32));
    QCOMPARE(sdk_device_option_cmd_verify(verification.constData(), verification.size()), 48);
    QCOMPARE(sdk_device_option_cmd_verify("a,b", 3), -1);
    QCOMPARE(sdk_device_option_cmd_sha256("", 0, digest), -1);
    const QByteArray tooLong(120, 'a');
    QCOMPARE(sdk_device_option_cmd_sha256(tooLong.constData(), tooLong.size(), digest), -1);

    // A signature the receiver does not confirm: its reply is dropped and the wait runs out.
    QByteArray forged = verification;
    // Replaces one character by a different digit, so the text keeps its length and stays valid
    // hex; only the receiver can tell that it is wrong.
    forged[100] = forged.at(100) == '0' ? '1' : '0';
    TestClock clock;
    clock.freeze();
    int verified = 0;
    const int64_t took = runOnKitTime(
        clock, [&] { return sdk_device_option_cmd_verify(forged.constData(), forged.size()); }, &verified);
    QCOMPARE(verified, -1);
    QVERIFY(took >= 3000);
    // Shows that the forged text really went out in full, so the -1 comes from the missing
    // confirmation and not from a check before sending.
    QVERIFY(m_sim->waitForReceived("$JXAuth,1.0,9,0,160," + forged + "\r\n", 5000));
    stopKit(&clock);
}

void CloudKitDeviceTest::emptySourceIsNotPolledBusily()
{
    startReceiver(recsim::families::cloudReceiverOptions(kProduct, kSerial));
    QCOMPARE(initCloudChip(), 0);
    // "Device_Thread" is the only kit thread that waits on the clock here. A step of the frozen
    // clock is taken only while it sits in its pause: a step taken between its read and the start
    // of its pause would be lost (the pause would then end 10 ms after the stepped time).
    const auto pausing = [] { return jx_os_clock_waits() > 0; };
    TestClock clock;
    clock.freeze();
    QVERIFY(waitFor(pausing, 5000));
    // A pause begun before the freeze may still end on its own and allow one more read.
    const int settled = m_bridge.readCalls();
    // Real time passes here while the kit clock stands still. A thread that polled without pausing
    // would make many reads in these 100 ms.
    QTest::qWait(100);
    QVERIFY2(m_bridge.readCalls() - settled <= 1, "the receiver thread reads without pausing");

    // One second of kit time in 10 ms steps: about one read per step, far below 1,000.
    const int before = m_bridge.readCalls();
    // Each round waits for the pause, moves the clock by 10 ms and then waits for a new read. The
    // order keeps steps from getting lost, and it guarantees at least one read per round, so
    // perSecond reaches 100 if the loop completes.
    for (int step = 0; step < 100; ++step) {
        QVERIFY(waitFor(pausing, 5000));
        const int reads = m_bridge.readCalls();
        clock.advanceMs(10);
        QVERIFY(waitFor([&] { return m_bridge.readCalls() > reads; }, 5000));
    }
    const int perSecond = m_bridge.readCalls() - before;
    // The upper limit is the actual test of pacing: several reads per step are tolerated, but an
    // average of ten or more would mean that the pause is not kept.
    QVERIFY2(perSecond >= 100 && perSecond < 1000, qPrintable(QString::number(perSecond)));
    stopKit(&clock);
}

QTEST_GUILESS_MAIN(CloudKitDeviceTest)
#include "tst_device.moc"
