// The kit's NTRIP service against a real caster (str2str serving a TCP input as a mount point)
// and against the test service's canned caster replies: request bytes, plain and chunked streams,
// refusals, and a caster that says nothing.

#include "fakecloud/fakecloud.h"
#include "jx_context.h"
#include "jx_os.h"
#include "jx_sdk.h"
#include "jx_service_ntrip.h"
#include "jx_tcp.h"
#include "linecapture.h"
#include "testclock.h"

#include "loopbackports.h"
#include "../support/sharedcaptures.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

LineCapture g_log;

// A negative count reads the whole file. A file that cannot be opened gives an empty array, so
// callers have to check the size.
QByteArray capture(const char *name, int bytes = -1)
{
    QFile file(sharedCapture(QStringLiteral("rtcm3/") + QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return bytes < 0 ? file.readAll() : file.read(bytes);
}

// Real time in steps of 1 ms, independent of a frozen kit clock. The condition is evaluated again
// on return and must be repeatable.
bool waitUntil(const std::function<bool()> &done, int ms = 5000)
{
    for (int waited = 0; waited < ms && !done(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

// Ends with the blank line, so a row can append chunks to it directly or send them as a write of
// their own.
const QByteArray kChunkedHeader = "HTTP/1.1 200 OK\r\nContent-Type: gnss/data\r\nTransfer-Encoding: chunked\r\n\r\n";

// One NTRIP service state with its own login record.
struct Ntrip
{
    // Raw storage that the kit treats as its own structure, as ntrip() below does; plain bytes
    // would carry no alignment, so it is asked for here.
    alignas(8) uint8_t state[JX_SERVICE_STATE_SIZE] = {};
    St_config_t config{};

    Ntrip(const QByteArray &user, const QByteArray &password, const QByteArray &mountpoint = "MP",
          int blocktime = 1)
    {
        qstrncpy(config.user, user.constData(), sizeof config.user);
        qstrncpy(config.pwd, password.constData(), sizeof config.pwd);
        qstrncpy(config.mountpoint, mountpoint.constData(), sizeof config.mountpoint);
        config.blocktime = blocktime;
        config.coordsys = 1;
        jx_service_ntrip_init(state, &config);
    }
    // Also runs when the test has disconnected already or never connected. The -1 that an idle
    // state then returns does not matter here.
    ~Ntrip() { jx_service_ntrip_disconnect(state); }
    int connect(quint16 port) { return jx_service_ntrip_connect_service(state, "127.0.0.1", port); }
    St_ntrip_t *ntrip() { return reinterpret_cast<St_ntrip_t *>(state); }

    // Reads until wanted bytes came, a read failed (*failed), or maxCalls reads were made.
    QByteArray receive(int wanted, bool *failed, int maxCalls = 200)
    {
        QByteArray got;
        *failed = false;
        // A read may succeed with no bytes, so the call limit is what ends the loop on a silent
        // stream. The last read is not cut to the wanted size, so surplus bytes end up in the
        // result and fail a comparison.
        for (int call = 0; call < maxCalls && got.size() < wanted; ++call) {
            char buffer[2048];
            // Goes in as the buffer's capacity and comes out as the number of bytes read, so it is
            // set anew for each call.
            int32_t length = sizeof buffer;
            if (jx_service_ntrip_recv(state, buffer, &length) != 0) {
                *failed = true;
                break;
            }
            got.append(buffer, length);
        }
        return got;
    }
};

// str2str with a TCP server input and an NTRIP caster output; killed with the object.
class Caster
{
public:
    Caster() : m_inputPort(freeLoopbackPort()), m_casterPort(freeLoopbackPort()) {}
    ~Caster()
    {
        m_input.abort();
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool start()
    {
        m_process.setProgram(QStringLiteral("str2str"));
        // The test feeds the stream through the TCP input, and clients fetch it from mount point
        // MP as user u with password p.
        m_process.setArguments({QStringLiteral("-in"), QStringLiteral("tcpsvr://:%1").arg(m_inputPort),
                                QStringLiteral("-out"), QStringLiteral("ntripc://u:p@:%1/MP").arg(m_casterPort),
                                QStringLiteral("-b"), QStringLiteral("1")}); // relay what clients send back to the input
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return false;
        // The caster port is probed first, then the input is connected. If either is not up yet,
        // the next of the 100 attempts tries again after 50 ms.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (loopbackAccepts(m_casterPort)) {
                m_input.connectToHost(QHostAddress::LocalHost, m_inputPort);
                if (m_input.waitForConnected(1000))
                    return true;
            }
            QThread::msleep(50);
        }
        return false;
    }
    quint16 casterPort() const { return m_casterPort; }
    // Works both ways: what is written here goes out on the mount point, and what clients send
    // back can be read here.
    QTcpSocket &input() { return m_input; }

private:
    quint16 m_inputPort;
    quint16 m_casterPort;
    QProcess m_process;
    QTcpSocket m_input;
};

} // namespace

// The real caster shows that the stream works in both directions, while the canned replies cover
// cases that str2str would not produce on demand. There is no shared cleanup: each test owns its
// caster, clock and NTRIP state as locals. They are declared in that order, so the state
// disconnects before the clock and the caster are destroyed.
class CloudKitNtripTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void requestBytes_data();
    void requestBytes();
    void correctionsFromRealCaster();
    void casterReplies_data();
    void casterReplies();
    void silentCasterFailsAndStopReturns();
    void silentStreamIsLostAfterTheLimit();
    void kitThreadInReadStopsAtOnce();
    void replyReaderHoldsAtMostItsBuffer();
};

void CloudKitNtripTest::initTestCase()
{
    register_debug_callback(&g_log, 0, LineCapture::capture);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("str2str")).isEmpty(), "str2str (rtklib) is missing");
}

void CloudKitNtripTest::init()
{
    // Also runs before each data row. Otherwise the check that a password is absent would look at
    // lines from earlier rows.
    g_log.clear();
}

void CloudKitNtripTest::requestBytes_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("credentials");
    // The last column is the Base64 of user, colon and password: "u:p" gives dTpw. The colon stays
    // when both are empty, and a lone ":" gives Og==.
    QTest::newRow("u and p") << QByteArray("u") << QByteArray("p") << QByteArray("dTpw");
    QTest::newRow("both empty") << QByteArray() << QByteArray() << QByteArray("Og==");
    QTest::newRow("user only") << QByteArray("abc") << QByteArray() << QByteArray("YWJjOg==");
    QTest::newRow("long password") << QByteArray("rover7") << QByteArray("S3cret-Pw!") << QByteArray("cm52EUE5XkWfL4DftO9WnkW=");
}

void CloudKitNtripTest::requestBytes()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, credentials);
    fakecloud::Server caster(fakecloud::Server::Protocol::Ntrip);
    caster.setNtripReply({"ICY 200 OK\r\n"});
    const quint16 port = caster.start();
    QVERIFY(port);
    Ntrip ntrip(user, password, "MP");
    QCOMPARE(ntrip.connect(port), 0);
    // Compared as a whole, so the order of the headers, their spelling and the single blank line
    // at the end all count.
    QCOMPARE(caster.request(), "GET /MP HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: NTRIP 1.0-2.0/Ntrip 1.51\r\n"
                               "Connection: close\r\nAuthorization: Basic "
                                   + credentials + "\r\n\r\n");
    QVERIFY(g_log.contains("p = [******]"));
    // A password as short as "p" occurs in ordinary log text, and an empty one is contained in
    // everything, so the check makes sense only for longer ones.
    if (password.size() > 3)
        QVERIFY(!g_log.contains(password));
    QCOMPARE(jx_service_ntrip_disconnect(ntrip.state), 0);
    QCOMPARE(jx_service_ntrip_disconnect(ntrip.state), -1); // idle
    // Cleaning up a state that is already idle still succeeds.
    QCOMPARE(jx_service_ntrip_cleanup(ntrip.state), 0);
}

void CloudKitNtripTest::correctionsFromRealCaster()
{
    Caster caster;
    QVERIFY2(caster.start(), "str2str did not come up");
    Ntrip ntrip("u", "p", "MP");
    QCOMPARE(ntrip.connect(caster.casterPort()), 0);
    // This caster's stream comes without chunk framing, so the bytes have to pass through
    // unchanged.
    QCOMPARE(ntrip.ntrip()->chunked, 0);

    const QByteArray corrections = capture("rtklib-GMSD7_20121014.rtcm3", 20000);
    // Catches a missing or shortened capture file before it looks like a fault of the stream.
    QCOMPARE(corrections.size(), 20000);
    caster.input().write(corrections);
    QVERIFY(caster.input().waitForBytesWritten(5000));
    bool failed = false;
    // 20000 bytes against a read buffer of 2048 take at least ten reads, so the order across reads
    // is tested too.
    const QByteArray got = ntrip.receive(corrections.size(), &failed);
    QVERIFY(!failed);
    QCOMPARE(got.size(), corrections.size());
    QVERIFY(got == corrections);

    // The receiver's GGA reaches the caster's source side.
    const QByteArray gga = "$GNGGA,023634.00,3110.47000,N,12123.24000,E,1,12,0.8,12.3,M,8.2,M,,*4B\r\n";
    QCOMPARE(jx_service_ntrip_send(ntrip.state, gga.constData(), gga.size()), 0);
    QByteArray relayed;
    // The line may arrive in pieces, so they are collected for up to 50 turns of 100 ms and the
    // whole is searched.
    for (int attempt = 0; attempt < 50 && !relayed.contains(gga); ++attempt) {
        caster.input().waitForReadyRead(100);
        relayed += caster.input().readAll();
    }
    QVERIFY(relayed.contains(gga));
}

void CloudKitNtripTest::casterReplies_data()
{
    // Each list element is a separate write by the caster. "connected" is what the connect call
    // has to return; the last two columns matter only where that is 0.
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<int>("connected");
    QTest::addColumn<QByteArray>("delivered");
    QTest::addColumn<bool>("failsAfter");
    QTest::newRow("ICY with data in the same write")
        << QList<QByteArray>{"ICY 200 OK\r\n\r\nRTCMDATA"} << 0 << QByteArray("RTCMDATA") << false;
    // The status line alone completes an ICY reply; what follows is already the stream.
    QTest::newRow("ICY without a blank line") << QList<QByteArray>{"ICY 200 OK\r\n", "abc"} << 0 << QByteArray("abc")
                                              << false;
    QTest::newRow("HTTP 200 plain stream")
        << QList<QByteArray>{"HTTP/1.1 200 OK\r\nContent-Type: gnss/data\r\n\r\nDATA", "MORE"} << 0
        << QByteArray("DATAMORE") << false;
    QTest::newRow("chunk extension") << QList<QByteArray>{kChunkedHeader, "5;name=value\r\nhello\r\n"} << 0
                                     << QByteArray("hello") << false;
    // The sizes 3 and 4 and the line ends around the data are stripped, which leaves "abc" and
    // "defg" joined.
    QTest::newRow("two chunks in one segment")
        << QList<QByteArray>{kChunkedHeader, "3\r\nabc\r\n4\r\ndefg\r\n"} << 0 << QByteArray("abcdefg") << false;
    // A chunk of size zero does not end the stream: "zzz" after it is still delivered.
    QTest::newRow("zero-size chunk then more")
        << QList<QByteArray>{kChunkedHeader, "2\r\nxy\r\n0\r\n\r\n", "3\r\nzzz\r\n"} << 0 << QByteArray("xyzzz")
        << false;
    QTest::newRow("header and chunk in one write")
        << QList<QByteArray>{kChunkedHeader + "4\r\nwxyz\r\n"} << 0 << QByteArray("wxyz") << false;
    QTest::newRow("eight-digit size") << QList<QByteArray>{kChunkedHeader, "00000003\r\nabc\r\n"} << 0
                                      << QByteArray("abc") << false;
    // Eight size digits are accepted, leading zeros included; a ninth makes the read fail without
    // delivering anything.
    QTest::newRow("nine-digit size") << QList<QByteArray>{kChunkedHeader, "123456789\r\nabc"} << 0 << QByteArray()
                                     << true;
    // Chunked encoding alone is not enough; the reply also has to name the content type gnss/data.
    QTest::newRow("no gnss/data") << QList<QByteArray>{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"} << -1
                                  << QByteArray() << false;
    QTest::newRow("401") << QList<QByteArray>{"HTTP/1.1 401 Unauthorized\r\n\r\n"} << -1 << QByteArray() << false;
    // The verdict and the stream do not depend on how the caster's writes cut its reply.
    QTest::newRow("401 whose body holds an ICY line")
        << QList<QByteArray>{"HTTP/1.1 401 Unauthorized\r\n\r\nICY 200 OK\r\n"} << -1 << QByteArray() << false;
    // The ICY line counts only as the first line of the reply.
    QTest::newRow("ICY line after another status line")
        << QList<QByteArray>{"Server: caster\r\nICY 200 OK\r\nabc"} << -1 << QByteArray() << false;
    QTest::newRow("junk that never ends a line") << QList<QByteArray>{QByteArray(5000, 'x')} << -1 << QByteArray()
                                                 << false;
    QTest::newRow("401 without a blank line") << QList<QByteArray>{"HTTP/1.0 401 Unauthorized\r\n"} << -1
                                              << QByteArray() << false;
    QTest::newRow("blank line after ICY in its own write")
        << QList<QByteArray>{"ICY 200 OK\r\n", "\r\nabc"} << 0 << QByteArray("abc") << false;
    QTest::newRow("blank line after ICY cut after its CR")
        << QList<QByteArray>{"ICY 200 OK\r\n\r", "\nabc"} << 0 << QByteArray("abc") << false;
    // A CR directly after the ICY line is dropped only when an LF follows, as in the row above.
    // Here an 'a' follows, so the held CR has to be delivered as the first data byte.
    QTest::newRow("CR after ICY that is data")
        << QList<QByteArray>{"ICY 200 OK\r\n", "\rabc"} << 0 << QByteArray("\rabc") << false;
    QTest::newRow("source table") << QList<QByteArray>{"SOURCETABLE 200 OK\r\n\r\nSTR;x\r\n"} << -1 << QByteArray()
                                  << false;
}

void CloudKitNtripTest::casterReplies()
{
    QFETCH(QList<QByteArray>, writes);
    QFETCH(int, connected);
    QFETCH(QByteArray, delivered);
    QFETCH(bool, failsAfter);
    fakecloud::Server caster(fakecloud::Server::Protocol::Ntrip);
    caster.setNtripReply(writes);
    const quint16 port = caster.start();
    QVERIFY(port);
    Ntrip ntrip("u", "p");
    QCOMPARE(ntrip.connect(port), connected);
    if (connected != 0)
        return;
    bool failed = false;
    // A failing row expects no data, and asking for 0 bytes would make no read at all, so one byte
    // is requested to provoke the failure.
    const QByteArray got = ntrip.receive(failsAfter ? 1 : delivered.size(), &failed, 10);
    QCOMPARE(got, delivered);
    QCOMPARE(failed, failsAfter);
}

void CloudKitNtripTest::silentCasterFailsAndStopReturns()
{
    fakecloud::Server caster(fakecloud::Server::Protocol::Ntrip);
    caster.setBehaviour(fakecloud::Server::Behaviour::Silent);
    const quint16 port = caster.start();
    QVERIFY(port);
    QCOMPARE(jx_sdk_init("nrp0001", "pw", "dev", "MP", 1, 1005), 0);
    const int32_t values[2] = {1, 1}; // a retry budget of one second
    QCOMPARE(jx_sdk_config(values), 0);
    QCOMPARE(jx_connect_service("127.0.0.1", port), -1);
    // The request did arrive, so the failure above came from the missing answer and not from the
    // connection.
    QVERIFY(caster.waitFor([&] { return !caster.request().isEmpty(); }, 5000));
    jx_sdk_stop();
    // No kit thread may be left over from the failed connect.
    QCOMPARE(jx_task_count(), 0u);
    jx_sdk_cleanup();

    // A port nobody listens on fails at once.
    QCOMPARE(jx_sdk_init("nrp0001", "pw", "dev", "MP", 1, 1005), 0);
    caster.stop();
    // Uses the port that the stopped caster has just given up, so nothing answers there.
    QCOMPARE(jx_connect_service("127.0.0.1", port), JX_NTRIP_OPEN_FAILED);
    jx_sdk_stop();
    jx_sdk_cleanup();
}

void CloudKitNtripTest::silentStreamIsLostAfterTheLimit()
{
    fakecloud::Server caster(fakecloud::Server::Protocol::Ntrip);
    caster.setNtripReply({"ICY 200 OK\r\n"});
    const quint16 port = caster.start();
    QVERIFY(port);
    TestClock clock;
    Ntrip ntrip("u", "p");
    QCOMPARE(ntrip.connect(port), 0);
    char buffer[64];
    int32_t length = sizeof buffer;
    // Only after the connect, so that the time for opening the stream is not held up by the frozen
    // clock.
    clock.freeze();
    // Each read waits one second of kit time; the clock moves on only while the read waits in it.
    auto readOnce = [&](int32_t *got) {
        std::atomic<int> result{1};
        *got = sizeof buffer;
        // The read blocks on the kit's clock, which this thread has to move, so it needs a thread
        // of its own.
        std::thread reader([&] { result = jx_service_ntrip_recv(ntrip.state, buffer, got); });
        // Advancing before the read has begun its wait would use up the step too early and leave
        // the read waiting on a clock that stands.
        const bool waiting = waitUntil([] { return jx_os_clock_waits() > 0; });
        clock.advanceMs(JX_TCP_RECEIVE_WAIT_MS);
        reader.join();
        // 99 is no result of the read; it marks one that was never seen waiting, so the comparison
        // fails visibly.
        return waiting ? result.load() : 99;
    };
    // A silent caster is no loss within the limit: a read brings nothing ...
    QCOMPARE(readOnce(&length), 0);
    QCOMPARE(length, 0);
    // ... until it has been silent for the limit.
    clock.advanceMs(JX_TCP_SILENCE_LIMIT_MS - 3 * JX_TCP_RECEIVE_WAIT_MS); // 29 s since the last data
    // Counted from the freeze, the first read and the jump leave the clock two waits short of the
    // limit. This read ends one wait short and still succeeds; the next ends at the limit and
    // fails.
    QCOMPARE(readOnce(&length), 0);
    QCOMPARE(readOnce(&length), -1);
}

namespace {

// The task function gets only the state pointer, so it reports through these two globals. They are
// atomic because it runs on another thread.
std::atomic<int> g_reads{0};
std::atomic<int> g_readerEnded{0};

void readUntilStopped(void *state)
{
    while (!jx_task_stop_requested()) {
        char buffer[256];
        int32_t length = sizeof buffer;
        // Counted before the call, so a value above 0 tells the test that the task has got as far
        // as its first read.
        ++g_reads;
        if (jx_service_ntrip_recv(state, buffer, &length) < 0)
            break;
    }
    // Set on both ways out, whether the stop request or a failed read ended the loop.
    g_readerEnded = 1;
}

} // namespace

void CloudKitNtripTest::kitThreadInReadStopsAtOnce()
{
    fakecloud::Server caster(fakecloud::Server::Protocol::Ntrip);
    caster.setNtripReply({"ICY 200 OK\r\n"});
    const quint16 port = caster.start();
    QVERIFY(port);
    TestClock clock;
    clock.freeze(); // the reads' own waits never end by time
    Ntrip ntrip("u", "p");
    QCOMPARE(ntrip.connect(port), 0);
    // Reset because the globals outlive a test function and could still hold values from an
    // earlier run.
    g_reads = 0;
    g_readerEnded = 0;
    St_task_t *reader = startTask(readUntilStopped, ntrip.state, "NtripReader", 0);
    QVERIFY(reader);
    // Without this the stop could come before the task has made any read, and the test would show
    // nothing about a waiting one.
    QTRY_VERIFY_WITH_TIMEOUT(g_reads.load() > 0, 5000);
    QCOMPARE(stopTask(reader), 0); // returns although the caster says nothing
    // Shows that stopTask returned only after the task function had run to its end.
    QCOMPARE(g_readerEnded.load(), 1);
}

void CloudKitNtripTest::replyReaderHoldsAtMostItsBuffer()
{
    // A caster that sends a megabyte without ever ending its header, in pieces of 100 bytes.
    struct Endless
    {
        qint64 taken = 0;
        static int receive(void *user, char *buffer, int32_t size, int32_t)
        {
            // The source carries this object as its user pointer and passes it back on each call.
            auto *self = static_cast<Endless *>(user);
            // Never hands out more than the reader has asked for, so the total taken is exactly
            // what the reader chose to read.
            const int32_t count = qMin<int32_t>(size, 100);
            // 1 << 20 is 1048576 bytes. The cap turns a reader that does not stop at its buffer
            // into a failed comparison instead of an endless loop.
            if (self->taken >= 1 << 20)
                return JX_TCP_FAILED;
            memset(buffer, 'x', size_t(count));
            self->taken += count;
            return count;
        }
    } caster;
    const St_jx_source_t source{Endless::receive, &caster};
    // Never connected: the reply reader takes its bytes from the source passed to it, not from a
    // socket.
    Ntrip ntrip("u", "p");
    // One byte larger than the size passed to the reader below.
    char reply[JX_NTRIP_BUFFER + 1] = {};
    int32_t have = 0;
    int32_t headerLength = 0;
    QCOMPARE(jx_ntrip_read_reply(ntrip.ntrip(), &source, 1000, reply, JX_NTRIP_BUFFER, &have, &headerLength),
             int(JX_NTRIP_REPLY_REFUSED));
    // The buffer is filled to the last byte, and the check below shows that the source gave no
    // more than that.
    QCOMPARE(have, int32_t(JX_NTRIP_BUFFER));
    QCOMPARE(caster.taken, qint64(JX_NTRIP_BUFFER)); // nothing read beyond the reply buffer
}

QTEST_GUILESS_MAIN(CloudKitNtripTest)
#include "tst_ntrip.moc"
