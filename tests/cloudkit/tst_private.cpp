// The kit's private and cloud-chip services against the test correction service: login record
// and its check, authentication replies, scrambled GGA frames, corrections from a real capture in
// frames longer than a read, split and cut frames, redirects, and the cloud-chip login answered
// by a simulated receiver (recsim family "cloud").

#include "cloudbridge.h"
#include "fakecloud/fakecloud.h"
#include "jx_context.h"
#include "jx_sdk.h"
#include "jx_service_private.h"
#include "jx_settings.h"
#include "linecapture.h"
#include "recsim/cloudauth.h"
#include "recsim/families/cloudfamily.h"
#include "recsim/simulator.h"
#include "../support/sharedcaptures.h"

#include <QFile>
#include <QTcpServer>
#include <QtTest>

#include <sys/ioctl.h>
#include <sys/socket.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Drives the kit's client side against a correction service running in the test process, and
// compares what each end saw. Most cases build a Private, connect it by port, then push frames
// from the service and read them through the kit; the cloud-chip cases go through the SDK context
// and a simulated receiver behind a bridge. Log, bridge and SDK context are shared by the tests,
// so the log is emptied before a test and the SDK and receiver are taken down after it. Frames
// carry a 6-byte header whose last two bytes give the body length, low byte first.
LineCapture g_log;

const QByteArray kLogin = "sdp0000001";             // 10 characters
const QByteArray kDevice = "DEV-0123456789AB";      // 16 characters
const QByteArray kPassword = "Pw-of-the-account";
const QString kProduct = QStringLiteral("UM980");
const QString kSerial = QStringLiteral("2310415000001");

// Listening on port 0 lets the system choose an unused port. The number is read before the probe
// is destroyed, which then leaves nobody listening there.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // free again once the probe goes
}

// Gives an empty array if the file can't be opened and fewer bytes if it is short, so a caller
// that needs an exact amount has to check the size.
QByteArray capture(int bytes)
{
    QFile file(sharedCapture(QStringLiteral("rtcm3/rtklib-GMSD7_20121014.rtcm3")));
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

// ms counts sleeps of at least 1 ms, so the real wait can be longer. The condition is called
// repeatedly, and once more at the end, so it must bear being evaluated many times.
bool waitFor(const std::function<bool()> &done, int ms)
{
    for (int waited = 0; waited < ms && !done(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

// One private service state with its own login record.
struct Private
{
    // Aligned to 8 because service() reads these raw bytes as an St_private_t.
    alignas(8) uint8_t state[JX_SERVICE_STATE_SIZE] = {};
    St_config_t config{};

    explicit Private(const QByteArray &login = kLogin, const QByteArray &password = kPassword,
                     const QByteArray &mountpoint = "RTCM33", int blocktime = 1)
    {
        // qstrncpy cuts a text that is too long and still terminates it, so the fields hold valid
        // strings for whatever a test passes.
        qstrncpy(config.user, login.constData(), sizeof config.user);
        qstrncpy(config.pwd, password.constData(), sizeof config.pwd);
        qstrncpy(config.device_id, kDevice.constData(), sizeof config.device_id);
        qstrncpy(config.mountpoint, mountpoint.constData(), sizeof config.mountpoint);
        config.freq = 1;
        config.authtype = 1005;
        config.blocktime = blocktime;
        config.coordsys = 1;
        jx_service_private_init(state, &config);
        // This counter belongs to the shared context, not to the state above. A value left by a
        // test that stopped in the middle of a frame would make the next connection's first bytes
        // look like the rest of that body.
        pstJxSDKContext->mRemainLength = 0;
    }
    ~Private()
    {
        // A test may have disconnected already, and a second disconnect is an error that returns
        // -1.
        if (service()->socket >= 0)
            jx_service_private_disconnect(state);
    }
    St_private_t *service() { return reinterpret_cast<St_private_t *>(state); }
    int connect(quint16 port) { return jx_service_private_connect_service(state, "127.0.0.1", port); }

    // Reads until wanted bytes came, a read failed (*failed), or maxCalls reads were made.
    QByteArray receive(int wanted, bool *failed, int capacity = 2048, int maxCalls = 100)
    {
        QByteArray got;
        *failed = false;
        for (int call = 0; call < maxCalls && got.size() < wanted; ++call) {
            QByteArray buffer(capacity, 0);
            // In and out: it goes in as the room in the buffer and comes back as the number of
            // bytes delivered, so it is set again for each read.
            int32_t length = capacity;
            const int result = jx_service_private_recv(state, buffer.data(), &length);
            // A redirect's 1101 counts as a failure here as well. Bytes from earlier reads are
            // still returned, which lets a test see how much came before the break.
            if (result != 0) {
                *failed = true;
                break;
            }
            // One read may deliver less than a frame, so the loop adds up sizes and doesn't expect
            // one result per frame.
            got.append(buffer.constData(), length);
        }
        return got;
    }
};

} // namespace

class CloudKitPrivateTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loginRecordCheckedByTheService();
    void authentication_data();
    void authentication();
    void greetings_data();
    void greetings();
    void ggaFramesAreScrambled();
    void correctionsArriveWhole();
    void headerSplitAcrossSegments();
    void bodyCutByACloseFails();
    void serviceWritesInPieces();
    void serviceDropsAfterTheLogin();
    void redirectTable_data();
    void redirectTable();
    void redirectThroughTheStream();
    void redirectAllowList_data();
    void redirectAllowList();
    void cloudChipLoginWithTheReceiver_data();
    void cloudChipLoginWithTheReceiver();
    void badSaltsNeverReachTheReceiver_data();
    void badSaltsNeverReachTheReceiver();

private:
    bool startReceiver();
    int initCloudChip() { return jx_sdk_init(nullptr, nullptr, nullptr, "RTCM33", 1, JX_AUTHTYPE_CLOUDCHIP); }

    CloudBridge m_bridge;
    std::unique_ptr<recsim::Simulator> m_sim;
};

void CloudKitPrivateTest::initTestCase()
{
    // Registered once for the whole run. The bridge is a member, so the address given to the kit
    // stays valid while tests connect it to one simulator after another.
    register_debug_callback(&g_log, 0, LineCapture::capture);
    St_device_info_t info{};
    QCOMPARE(register_device(&info, &m_bridge, CloudBridge::status, CloudBridge::read, CloudBridge::write, nullptr,
                             nullptr, nullptr),
             0);
}

void CloudKitPrivateTest::init()
{
    // Several tests check that a secret is absent or a message present; old lines would spoil both
    // kinds of check.
    g_log.clear();
}

void CloudKitPrivateTest::cleanup()
{
    // Goes from user to provider: the kit's threads end first, then the bridge they write to is
    // disconnected, then the simulator at its far end is destroyed. This also runs after tests
    // that never initialised the SDK.
    jx_sdk_stop();
    jx_sdk_cleanup();
    QCOMPARE(jx_task_count(), 0u);
    m_bridge.disconnect();
    m_sim.reset();
}

bool CloudKitPrivateTest::startReceiver()
{
    m_sim = std::make_unique<recsim::Simulator>(recsim::families::cloudReceiverOptions(kProduct, kSerial));
    const quint16 port = m_sim->startTcp();
    // A connected bridge is not enough: the simulator must also have taken the client, or the
    // first command could be sent before it is served.
    return port != 0 && m_bridge.connectTo(port) && m_sim->waitForClients(1, 5000);
}

void CloudKitPrivateTest::loginRecordCheckedByTheService()
{
    fakecloud::Server service;
    service.addAccount(kLogin, kPassword);
    const quint16 port = service.start();
    QVERIFY(port);
    Private account;
    QCOMPARE(account.connect(port), 0);
    const fakecloud::LoginRecord record = service.lastLogin();
    QVERIFY(record.parsed);
    QVERIFY(service.loginAccepted()); // the service checked the digest over login, device, salt, password
    // 6 bytes of header and 150 of body; the length bytes 0x96 0x00 below are 150 with the low
    // byte first.
    QCOMPARE(record.raw.size(), 156);
    QCOMPARE(uint8_t(record.raw[4]), uint8_t(0x96));
    QCOMPARE(uint8_t(record.raw[5]), uint8_t(0x00));
    QCOMPARE(record.login, kLogin);
    QCOMPARE(record.deviceId, kDevice);
    QCOMPARE(record.salt, QByteArray("Ab3dE5gH"));
    QCOMPARE(record.coordsys, 1);
    QCOMPARE(record.period, 1);
    // The field is 32 bytes wide: 6 characters of name and 26 zeros.
    QCOMPARE(record.mountpoint, QByteArray("RTCM33") + QByteArray(26, '\0'));
    // This kind of account has no receiver to sign the salt, so the signature field goes out as
    // zeros.
    QCOMPARE(record.signature, QByteArray(48, '\0'));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(account.service()->loginKey), 32), service.loginKey());
    QVERIFY(!g_log.contains(kPassword));
    QVERIFY(g_log.contains("salt : 4162336445356748")); // as hex
    QCOMPARE(jx_service_private_disconnect(account.state), 0);
    // A stored digest covers the salt of one greeting; kept across a disconnect, it would not
    // match the next one.
    QCOMPARE(account.service()->hmacContentLength, 0); // the next login makes a fresh digest
    QCOMPARE(jx_service_private_disconnect(account.state), -1);
    QVERIFY(g_log.contains("fd is invalid"));
    QCOMPARE(jx_service_private_cleanup(account.state), 0);
}

void CloudKitPrivateTest::authentication_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("mountpoint");
    QTest::addColumn<bool>("portClosed");
    QTest::addColumn<int>("expected");
    using B = fakecloud::Server::Behaviour;
    QTest::newRow("accepted") << int(B::Normal) << kPassword << QByteArray("RTCM33") << false << 0;
    // 6004 means the login went out but was not accepted, whether by code, by a malformed reply or
    // by a wrong password. 6002 means that no usable greeting came, so no login was sent.
    QTest::newRow("code 401") << int(B::Refuse) << kPassword << QByteArray("RTCM33") << false << 6004;
    QTest::newRow("body of 5 bytes") << int(B::ReplyLength5) << kPassword << QByteArray("RTCM33") << false << 6004;
    QTest::newRow("wrong password") << int(B::Normal) << QByteArray("not-it") << QByteArray("RTCM33") << false << 6004;
    QTest::newRow("no greeting") << int(B::Silent) << kPassword << QByteArray("RTCM33") << false << 6002;
    QTest::newRow("closed port") << int(B::Normal) << kPassword << QByteArray("RTCM33") << true << 6002;
    // 31 characters and a terminator just fill the 32-byte field. With 32 there is no room for the
    // terminator, and the connect fails with -1 instead of sending a shortened name.
    QTest::newRow("mountpoint of 31") << int(B::Normal) << kPassword << QByteArray(31, 'M') << false << 0;
    QTest::newRow("mountpoint of 32") << int(B::Normal) << kPassword << QByteArray(32, 'M') << false << -1;
}

void CloudKitPrivateTest::authentication()
{
    QFETCH(int, behaviour);
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, mountpoint);
    QFETCH(bool, portClosed);
    QFETCH(int, expected);
    fakecloud::Server service;
    service.addAccount(kLogin, kPassword);
    service.setBehaviour(fakecloud::Server::Behaviour(behaviour));
    quint16 port = service.start();
    QVERIFY(port);
    // The service is started even for this row, then stopped, so that the connect meets a port
    // without a listener.
    if (portClosed) {
        service.stop();
        port = closedPort();
    }
    Private account(kLogin, password, mountpoint);
    QCOMPARE(account.connect(port), expected);
    // A refused connect has to close its own socket, because callers treat a socket of 0 or more
    // as one still to be disconnected.
    if (expected == 6004 || expected == 6002)
        QCOMPARE(account.service()->socket, -1); // closed by the refused connect
    // The reply buffer takes 4 bytes, so a body announced as 5 is turned down on its length alone.
    if (behaviour == int(fakecloud::Server::Behaviour::ReplyLength5))
        QVERIFY(g_log.contains("Need buf_len is 5, but only is 4"));
    if (mountpoint.size() == 31)
        QCOMPARE(service.lastLogin().mountpoint, mountpoint + '\0');
}

void CloudKitPrivateTest::greetings_data()
{
    QTest::addColumn<QByteArray>("greeting");
    QTest::addColumn<int>("pieceSize");
    QTest::addColumn<int>("expected");
    const QByteArray salt = "Ab3dE5gH";
    const int type = fakecloud::kGreetingType;
    QTest::newRow("body of 8") << fakecloud::frame(type, salt) << 0 << 0;
    // Bytes after the 8 of the salt are allowed. They have to be read as well, or they would be
    // taken for the start of the next header.
    QTest::newRow("body of 10") << fakecloud::frame(type, salt + "xy") << 0 << 0;
    // Pieces of 3 split even the 6-byte header, so both header and body must be collected over
    // several reads.
    QTest::newRow("body of 10 in pieces of 3") << fakecloud::frame(type, salt + "xy") << 3 << 0;
    // 8 + 49 = 57 is the longest body accepted; the next row has one byte more and is refused.
    QTest::newRow("body of 57") << fakecloud::frame(type, salt + QByteArray(49, 'z')) << 0 << 0;
    QTest::newRow("body of 58") << fakecloud::frame(type, salt + QByteArray(50, 'z')) << 0 << 6002;
    QTest::newRow("body of 7") << fakecloud::frame(type, salt.left(7)) << 0 << 6002;
    QTest::newRow("body of 0") << fakecloud::frame(type, QByteArray()) << 0 << 6002;
    QByteArray unflagged = fakecloud::frame(type, salt);
    unflagged[0] = 'G';
    QTest::newRow("no 0x7e flag") << unflagged << 0 << 6002;
}

void CloudKitPrivateTest::greetings()
{
    QFETCH(QByteArray, greeting);
    QFETCH(int, pieceSize);
    QFETCH(int, expected);
    fakecloud::Server service;
    service.addAccount(kLogin, kPassword);
    service.setGreeting(greeting);
    service.setPieceSize(pieceSize);
    QVERIFY(service.start());
    Private account;
    QCOMPARE(account.connect(service.port()), expected);
    if (expected != 0) {
        QCOMPARE(account.service()->socket, -1);
        QCOMPARE(service.lastLogin().raw, QByteArray()); // refused before any login went out
        return;
    }
    // The whole greeting was read: the service accepted the login and its reply was read as such.
    QVERIFY(service.loginAccepted());
    QCOMPARE(service.lastLogin().salt, QByteArray("Ab3dE5gH"));
    // The body is kept up to the size of the salt field, extra bytes included, and a shorter one
    // is filled with zeros. The digest still uses the first 8 bytes alone.
    QByteArray kept = greeting.mid(6, JX_PRIVATE_SALT_FIELD);
    kept.append(QByteArray(JX_PRIVATE_SALT_FIELD - kept.size(), '\0'));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(account.service()->salt), JX_PRIVATE_SALT_FIELD), kept);
    // The stream after the login starts at a frame.
    service.sendFrame(fakecloud::kCorrectionType, "after-the-login");
    bool failed = false;
    QCOMPARE(account.receive(15, &failed), QByteArray("after-the-login"));
    QVERIFY(!failed);
}

void CloudKitPrivateTest::ggaFramesAreScrambled()
{
    fakecloud::Server service;
    service.addAccount(kLogin, kPassword);
    QVERIFY(service.start());
    Private account;
    QCOMPARE(account.connect(service.port()), 0);
    const QByteArray key = fakecloud::sha256(kLogin);

    const QByteArray gga20 = "$GNGGA,1,2,3,4,5*7\r\n";
    QCOMPARE(gga20.size(), 20);
    QCOMPARE(jx_service_private_send(account.state, gga20.constData(), gga20.size()), 0);
    // The service stores what it received before it reads the frame in it: wait for both.
    QVERIFY(service.waitFor([&] { return service.received().size() >= 26 && service.ggas().size() == 1; }, 5000));
    const QByteArray frame = service.received();
    QCOMPARE(frame.size(), 26);
    // The length bytes 14 00 are 20, the size of the sentence. The header itself is sent plain;
    // scrambling begins at byte 6.
    QCOMPARE(frame.left(6), QByteArray::fromHex("7e0002001400"));
    QCOMPARE(uint8_t(frame[6]), uint8_t(gga20[0] ^ key[0]));
    QCOMPARE(service.ggas().value(0), gga20);

    const QByteArray gga72 = recsim::families::cloudGgaSentence();
    QCOMPARE(jx_service_private_send(account.state, gga72.constData(), gga72.size()), 0);
    QVERIFY(service.waitFor([&] { return service.ggas().size() == 2; }, 5000));
    // Skips the first frame's 26 bytes. The wait above is for the parsed sentence, so the second
    // frame's bytes are complete by now.
    const QByteArray second = service.received().mid(26);
    // The key is a 32-byte SHA-256 value and the sentence has 72 bytes, so byte 32 meets key byte
    // 0 again, and so does byte 64.
    QCOMPARE(uint8_t(second[6 + 32]), uint8_t(gga72[32] ^ key[0])); // the key starts over at byte 32
    QCOMPARE(service.ggas().value(1), gga72);

    // With its header this would make 1025 bytes. It is refused as a whole, not cut or split.
    const QByteArray tooLong(1019, 'G');
    QCOMPARE(jx_service_private_send(account.state, tooLong.constData(), tooLong.size()), -1);
    jx_service_private_disconnect(account.state);
    QCOMPARE(jx_service_private_send(account.state, gga20.constData(), gga20.size()), -1);
}

void CloudKitPrivateTest::correctionsArriveWhole()
{
    fakecloud::Server service;
    service.addAccount(kLogin, kPassword);
    QVERIFY(service.start());
    Private account;
    QCOMPARE(account.connect(service.port()), 0);
    const QByteArray corrections = capture(12000);
    QCOMPARE(corrections.size(), 12000);
    // Bodies of one byte, one read, more than a read, and several reads.
    int at = 0;
    // The sizes add up to 12000. With 2048 bytes of room per read, 3000 takes at least two reads
    // and 5000 at least three, so the kit must remember how much of a body is still to come.
    for (const int size : {1, 100, 2048, 3000, 5000, 1851}) {
        service.sendFrame(fakecloud::kCorrectionType, corrections.mid(at, size));
        at += size;
    }
    QCOMPARE(at, corrections.size());
    bool failed = false;
    const QByteArray got = account.receive(corrections.size(), &failed);
    QVERIFY(!failed);
    QVERIFY(got == corrections);
    // Nothing of the last body is outstanding, so the next read would begin with a header.
    QCOMPARE(pstJxSDKContext->mRemainLength, 0);
}

void CloudKitPrivateTest::headerSplitAcrossSegments()
{
    fakecloud::Server service;
    service.addAccount(kLogin, kPassword);
    QVERIFY(service.start());
    Private account;
    QCOMPARE(account.connect(service.port()), 0);
    const QByteArray frame = fakecloud::frame(fakecloud::kCorrectionType, "split-body");
    // 1 marks a read that has not returned; the test later uses it to show that half a header
    // keeps the reader waiting.
    std::atomic<int> result{1};
    QByteArray buffer(64, 0);
    int32_t length = buffer.size();
    // Copied before the reader starts, so this thread need not look into the state while the other
    // one is using it.
    const int fd = account.service()->socket;
    std::thread reader([&] { result = jx_service_private_recv(account.state, buffer.data(), &length); });
    // On any failure below the reader is released (its socket shut down) before the thread goes.
    struct Release
    {
        std::thread &thread;
        int fd;
        // Declared after the thread, so it is destroyed first when a failed check returns early.
        // Destroying a std::thread that is still joinable would end the whole program, and a join
        // without the shutdown could wait forever.
        ~Release()
        {
            if (thread.joinable()) {
                shutdown(fd, SHUT_RDWR);
                thread.join();
            }
        }
    } release{reader, fd};
    service.send(frame.left(3));
    QVERIFY(service.waitFor([&] { return service.sendsDone(); }, 5000));
    // Sent on loopback, the three bytes are in the kit's socket; wait until the kit took them.
    QVERIFY(waitFor([&] {
        // FIONREAD gives the number of bytes received but not yet read. Zero therefore means that
        // the reader has taken the three bytes and is waiting for the other half of the header.
        int pending = -1;
        return ioctl(fd, FIONREAD, &pending) == 0 && pending == 0;
    }, 5000));
    QCOMPARE(result.load(), 1); // still reading the header
    service.send(frame.mid(3));
    reader.join();
    QCOMPARE(result.load(), 0);
    QCOMPARE(buffer.left(length), QByteArray("split-body"));
}

void CloudKitPrivateTest::bodyCutByACloseFails()
{
    fakecloud::Server service;
    service.addAccount(kLogin, kPassword);
    QVERIFY(service.start());
    Private account;
    QCOMPARE(account.connect(service.port()), 0);
    // The header promises 100 bytes but 40 follow. Those 40 are still delivered, and the failure
    // shows on the read after them.
    service.send(fakecloud::frame(fakecloud::kCorrectionType, QByteArray(100, 'C')).left(6 + 40));
    service.closeClient();
    bool failed = false;
    const QByteArray got = account.receive(100, &failed);
    QCOMPARE(got, QByteArray(40, 'C'));
    QVERIFY(failed);
}

void CloudKitPrivateTest::serviceWritesInPieces()
{
    fakecloud::Server service;
    service.addAccount(kLogin, kPassword);
    // Set before start, so that the greeting is split too. The 46-byte frame sent later goes out
    // as fifteen pieces of 3 and one of 1.
    service.setPieceSize(3); // greeting, authentication reply and frames all split
    QVERIFY(service.start());
    Private account;
    QCOMPARE(account.connect(service.port()), 0);
    const QByteArray corrections = capture(40);
    service.sendFrame(fakecloud::kCorrectionType, corrections);
    bool failed = false;
    QCOMPARE(account.receive(corrections.size(), &failed), corrections);
    QVERIFY(!failed);
}

void CloudKitPrivateTest::serviceDropsAfterTheLogin()
{
    fakecloud::Server service;
    service.addAccount(kLogin, kPassword);
    service.setBehaviour(fakecloud::Server::Behaviour::DropAfterLogin);
    QVERIFY(service.start());
    Private account;
    // The connect still succeeds, because the login was answered before the service dropped the
    // line; the first read is what notices.
    QCOMPARE(account.connect(service.port()), 0);
    bool failed = false;
    QCOMPARE(account.receive(1, &failed), QByteArray());
    QVERIFY(failed);
    QVERIFY(account.service()->socket >= 0); // shut down, but closed only by the disconnect
    QCOMPARE(jx_service_private_disconnect(account.state), 0);
}

void CloudKitPrivateTest::redirectTable_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("expected");
    const QByteArray key = fakecloud::sha256(kLogin);
    // The five texts have 10, 3, 3, 8 and 4 characters, 28 in total; with the four length bytes
    // the body has 32.
    const QByteArray valid = fakecloud::redirectBody(key, "nrp0000002", "pw2", "MP2", "10.0.0.9", "DEV2");
    QTest::newRow("valid") << valid << 2048 << 1101;
    // Decoding adds one terminator per text, so a body of 32 grows to 37 bytes; 36 bytes of room
    // are refused.
    QTest::newRow("exactly room for the terminators") << valid << valid.size() + 5 << 1101;
    QTest::newRow("one byte short of room") << valid << valid.size() + 4 << -1;
    QByteArray past = valid;
    // The first four lengths sum to 24. Adding 5 gives 29, one more than the 28 bytes of text the
    // body holds.
    past[0] = char(past[0] + 5); // the lengths pass the body
    QTest::newRow("lengths past L - 4") << past << 2048 << -1;
    QByteArray high = valid;
    high[1] = char(0x80);
    QTest::newRow("length byte 0x80") << high << 2048 << -1;
    // 63 characters and a terminator fill the room for a user, so 64 is the first size refused.
    // The device id has a limit of its own, tried with 128.
    QTest::newRow("user of 64") << fakecloud::redirectBody(key, QByteArray(64, 'u'), "p", "m", "a", "d") << 2048 << -1;
    QTest::newRow("user of 63") << fakecloud::redirectBody(key, QByteArray(63, 'u'), "p", "m", "a", "d") << 2048
                                << 1101;
    QTest::newRow("device id of 128") << fakecloud::redirectBody(key, "u", "p", "m", "a", QByteArray(128, 'd'))
                                      << 2048 << -1;
    // The device id has no length byte: it is whatever remains after the other four texts, which
    // may be nothing.
    QTest::newRow("empty device id") << fakecloud::redirectBody(key, "u", "p", "m", "a", QByteArray()) << 2048
                                     << 1101;
    QTest::newRow("shorter than the lengths") << QByteArray("\x01\x01", 2) << 2048 << -1;
}

void CloudKitPrivateTest::redirectTable()
{
    QFETCH(QByteArray, body);
    QFETCH(int, capacity);
    QFETCH(int, expected);
    const QByteArray key = fakecloud::sha256(kLogin);
    QByteArray buffer = body;
    // Decoding happens in place, so the array is made as large as the capacity the call is told
    // about.
    buffer.resize(qMax(capacity, body.size()));
    int32_t length = body.size();
    // The copy shares its bytes with buffer until data() is called for writing, which gives buffer
    // its own; before keeps the old content.
    const QByteArray before = buffer;
    QCOMPARE(DecodeType104(reinterpret_cast<const uint8_t *>(key.constData()), buffer.data(), &length, capacity),
             expected);
    if (expected != 1101) {
        // A refused body must come back unchanged, which means that the checks have to be finished
        // before the first byte is written.
        QCOMPARE(buffer, before);
        return;
    }
    // The reported length leaves out the last terminator: 36 for the valid body, while 37 bytes
    // are written.
    QCOMPARE(length, body.size() + 4);
    // Four lengths counting their terminators, then five zero-terminated texts.
    const char *texts = buffer.constData() + 4;
    QList<QByteArray> fields;
    for (int i = 0; i < 5; ++i) {
        fields << QByteArray(texts);
        texts += fields.last().size() + 1;
    }
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int(uint8_t(buffer[i])), fields.at(i).size() + 1);
    QCOMPARE(int(texts - buffer.constData()), body.size() + 5);
    if (QTest::currentDataTag() == QByteArray("valid"))
        QCOMPARE(fields, (QList<QByteArray>{"nrp0000002", "pw2", "MP2", "10.0.0.9", "DEV2"}));
}

void CloudKitPrivateTest::redirectThroughTheStream()
{
    fakecloud::Server service;
    service.addAccount(kLogin, kPassword);
    QVERIFY(service.start());
    Private account;
    QCOMPARE(account.connect(service.port()), 0);
    const QByteArray body =
        fakecloud::redirectBody(service.loginKey(), "sdn0000009", "Secret-9", "MP9", "192.0.2.7", "DEV9");
    service.sendFrame(fakecloud::kRedirectType, body);
    char buffer[2048];
    int32_t length = sizeof buffer;
    QCOMPARE(jx_service_private_recv(account.state, buffer, &length), 1101);
    // The texts have 34 characters, which makes a body of 38 and a reported length of 42.
    QCOMPARE(length, body.size() + 4);
    QCOMPARE(QByteArray(buffer + 4), QByteArray("sdn0000009"));
    // The password in a redirect must stay out of the log, so the log line gives the size of the
    // content in its place.
    QVERIFY(!g_log.contains("Secret-9"));
    QVERIFY(g_log.contains("content=[" + QByteArray::number(body.size()) + " bytes]"));
}

void CloudKitPrivateTest::redirectAllowList_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<int>("allowed");
    // Without a list no host is allowed, so redirects have to be enabled by naming their targets.
    QTest::newRow("empty list") << QByteArray() << QByteArray("caster.example") << 0;
    // The blank after the comma is not part of the name.
    QTest::newRow("named") << QByteArray("a.example, caster.example") << QByteArray("caster.example") << 1;
    QTest::newRow("other case") << QByteArray("Caster.Example") << QByteArray("caster.example") << 1;
    // Names are compared whole: neither a shorter host nor one that merely begins with a listed
    // name passes.
    QTest::newRow("prefix only") << QByteArray("caster.example") << QByteArray("caster.exam") << 0;
    QTest::newRow("longer host") << QByteArray("caster.example") << QByteArray("caster.example.evil") << 0;
    QTest::newRow("address") << QByteArray("192.0.2.7") << QByteArray("192.0.2.7") << 1;
    QTest::newRow("empty host") << QByteArray("a") << QByteArray() << 0;
}

void CloudKitPrivateTest::redirectAllowList()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, host);
    QFETCH(int, allowed);
    St_jx_settings_t settings;
    jx_settings_defaults(&settings);
    qstrncpy(settings.redirectAllowList, list.constData(), sizeof settings.redirectAllowList);
    QCOMPARE(jx_sdk_settings(&settings), 0);
    QCOMPARE(jx_redirect_allowed(host.constData()), allowed);
    // The settings apply to the whole SDK, so the defaults go back in to keep this list out of
    // later tests.
    jx_settings_defaults(&settings);
    QCOMPARE(jx_sdk_settings(&settings), 0);
}

void CloudKitPrivateTest::cloudChipLoginWithTheReceiver_data()
{
    QTest::addColumn<QByteArray>("bodyTail"); // greeting bytes after the salt
    QTest::newRow("greeting of 14 bytes") << QByteArray();
    // The header adds 6 bytes, so the greeting is 14 bytes with the salt alone and 16 with these
    // two.
    QTest::newRow("greeting of 16 bytes") << QByteArray("\x01\x02", 2);
}

void CloudKitPrivateTest::cloudChipLoginWithTheReceiver()
{
    QFETCH(QByteArray, bodyTail);
    QVERIFY(startReceiver());
    // Needs the receiver connected first. No user is passed; the login name comes from the
    // receiver's serial number, as checked below.
    QCOMPARE(initCloudChip(), 0);
    fakecloud::Server service;
    service.setReceiverSecret(cloudauth::defaultSecret());
    service.setSalt("q7Z!x2$k");
    if (!bodyTail.isEmpty())
        service.setGreeting(fakecloud::frame(fakecloud::kGreetingType, "q7Z!x2$k" + bodyTail));
    QVERIFY(service.start());
    // Forgets what was sent during the initialisation, so the sentence found later belongs to this
    // login.
    m_bridge.clearWritten();
    QCOMPARE(pstJxSDKContext->ops->connect_service(pstJxSDKContext->serviceState, "127.0.0.1", service.port()), 0);
    QVERIFY(service.loginAccepted()); // digest and signature of the receiver's key over the salt
    QCOMPARE(service.lastLogin().login, kSerial.toLatin1());
    QCOMPARE(QByteArray(pstJxSDKContext->config.user), kSerial.toLatin1());
    // The sentence ends right after the eighth salt character, so the two extra bytes of the
    // longer greeting don't reach the receiver.
    QVERIFY(m_bridge.written().contains("\r\n$JXAuth,1.0,10,0,8,q7Z!x2$k\r\n"));
    QVERIFY(!g_log.contains("q7Z!x2$k")); // the salt stays out of the log
}

void CloudKitPrivateTest::badSaltsNeverReachTheReceiver_data()
{
    QTest::addColumn<QByteArray>("greeting");
    // The length bytes 08 00 announce 8, and the first four rows do carry 8 bytes, so it is the
    // content that gets them refused.
    const QByteArray head = QByteArray::fromHex("7e0065000800");
    // The salt is placed inside a comma-separated text line, where a comma would add a field and
    // CR LF would begin another line.
    QTest::newRow("comma") << head + "abc,defg";
    QTest::newRow("CR LF") << head + "abc\r\ndef";
    QTest::newRow("NUL") << head + QByteArray("abc\0defg", 8);
    QTest::newRow("blank") << head + "abc defg";
    // Four bytes follow a header that promises eight, so the salt is never complete.
    QTest::newRow("short") << head + "abcd";
}

void CloudKitPrivateTest::badSaltsNeverReachTheReceiver()
{
    QFETCH(QByteArray, greeting);
    QVERIFY(startReceiver());
    QCOMPARE(initCloudChip(), 0);
    const int32_t values[2] = {1, 1};
    QCOMPARE(jx_sdk_config(values), 0);
    fakecloud::Server service;
    service.setReceiverSecret(cloudauth::defaultSecret());
    service.setGreeting(greeting);
    QVERIFY(service.start());
    m_bridge.clearWritten();
    const int received = m_sim->received().size();
    QCOMPARE(pstJxSDKContext->ops->connect_service(pstJxSDKContext->serviceState, "127.0.0.1", service.port()), 6002);
    QVERIFY(!m_bridge.written().contains("$JXAuth"));
    // Looks at the receiver's end of the line too: its byte count has not moved, so no other
    // command went out during the failed login either.
    QCOMPARE(m_sim->received().size(), received);
    QCOMPARE(service.lastLogin().raw, QByteArray());
}

QTEST_GUILESS_MAIN(CloudKitPrivateTest)
#include "tst_private.moc"
