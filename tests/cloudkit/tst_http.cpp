// The kit's web transports: URI and reply-header helpers as tables; JSON POST over HTTP and HTTPS
// against a test server (chunked bodies checked piece by piece); GET over HTTP against the test
// server and over HTTPS against openssl s_server serving prepared replies; untrusted servers and
// two HTTPS handles at once. Certificates are made by openssl at test time.

// The kit's headers come before Qt's object headers, whose "slots" keyword would otherwise
// swallow a member of that name.
#include "jx_context.h"
#include "jx_http.h"
#include "jx_sdk.h"
#include "jx_settings.h"
#include "jx_tcp.h"

#include "fakecloud/httpfixture.h"
#include "fakecloud/testpki.h"
#include "linecapture.h"

#include "loopbackports.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Registered under id 0 in initTestCase and cleared by init before every test function and data
// row, so a contains() check sees the lines of the current row and none from an earlier one.
LineCapture g_log;

// Byte i is 'a' + i % 26. The period does not divide the 10240-byte chunk size (10240 % 26 is 22,
// so byte 10240 is 'w'), which makes a dropped, repeated or swapped chunk show up as a shifted
// alphabet in a comparison.
QByteArray body(int size)
{
    QByteArray bytes(size, 0);
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

// A handle of one of the registry's transports.
struct Handle
{
    const St_transport_t *transport;
    St_http_handle_t handle{};
    bool connected = false;

    explicit Handle(const char *name) : transport(jx_transport_lookup(name, int32_t(strlen(name)))) {}
    ~Handle()
    {
        // Disconnect runs first, and only when open() made a connection; cleanup follows whether
        // or not connecting worked.
        if (connected)
            transport->disconnect(&handle);
        transport->cleanup(&handle);
    }
    // Init has to come before connect_service, which refuses a handle that has not been through it
    // (see handlesWithoutTheirMarker). A name missing from the registry and a failed init both
    // come back as -1; otherwise the result is that of connect_service.
    int open(const QByteArray &uri)
    {
        if (!transport || transport->init(&handle) != 0)
            return -1;
        const int result = transport->connect_service(&handle, uri.constData(), 0);
        connected = result == 0;
        return result;
    }
    // The result covers the server's answer as well as the sending: a 404 reply makes it -1, as
    // refusedRequests checks.
    int post(const QByteArray &bytes) { return transport->send(&handle, bytes.constData(), bytes.size()); }
    // The length goes in as the buffer size and comes out as the number of bytes delivered. With a
    // capacity of 1000 and a 5000-byte body the call still returns 0, and into ends up 1000 bytes
    // long.
    int get(QByteArray *into, int capacity)
    {
        // Resizes as well as zeroes, so recv has exactly capacity bytes to write into.
        into->fill(0, capacity);
        int32_t length = capacity;
        const int result = transport->recv(&handle, into->data(), &length);
        // A failed call leaves an empty array whatever recv wrote, which is what the refused rows
        // of getReplies_data expect.
        into->truncate(result == 0 ? length : 0);
        return result;
    }
};

// openssl s_server answering each GET with the file named by its path (the whole reply, header
// included), from a directory of its own.
class ReplyServer
{
public:
    explicit ReplyServer(const TestPki &pki) : m_pki(pki) {}
    ~ReplyServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            // The server runs until it is stopped. Waiting for its end lets the process go before
            // the QProcess object and the directory are destroyed.
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool start()
    {
        // The port goes on the command line, so it is picked before the process starts; uri() is
        // meaningful only after this.
        m_port = freeLoopbackPort();
        // With -HTTP, openssl looks up the requested name relative to its working directory, which
        // is how it finds the files that put() writes. It must be set before the process starts.
        m_process.setWorkingDirectory(m_dir.path());
        // Standard error joins standard output, and that goes to the null device, so nobody has to
        // read the server's output.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("openssl"),
                        {QStringLiteral("s_server"), QStringLiteral("-accept"), QString::number(m_port),
                         QStringLiteral("-cert"), m_pki.serverCert(), QStringLiteral("-key"), m_pki.serverKey(),
                         QStringLiteral("-HTTP"), QStringLiteral("-quiet")});
        if (!m_process.waitForStarted(5000))
            return false;
        // A started process is not yet a listening one, so connect until a probe gets through.
        // Refused probes cost little more than the 30 ms pause, about 3 s in all; if every probe
        // used up its 200 ms too, the loop would give up after about 23 s.
        for (int attempt = 0; attempt < 100; ++attempt) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            if (probe.waitForConnected(200)) {
                // The probe is dropped before any TLS handshake; it only shows that the port
                // accepts connections.
                probe.abort();
                return true;
            }
            QThread::msleep(30);
        }
        return false;
    }
    // May be called while the server is running, as getReplies does, because the file is looked up
    // when a request names it. The QFile closes on return, which flushes the reply before a client
    // can ask for it. False means that the file could not be opened or that the write was short.
    bool put(const QString &name, const QByteArray &reply)
    {
        QFile file(m_dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(reply) == reply.size();
    }
    QByteArray uri(const QString &name) const
    {
        return QStringLiteral("https://localhost:%1/%2").arg(m_port).arg(name).toLatin1();
    }

private:
    // Held by reference, so the TestPki must outlive the server.
    const TestPki &m_pki;
    // Declared before m_process and therefore destroyed after it, so the directory is still there
    // while the process object goes away.
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace

// Qt Test runs initTestCase once, then init before every test function and data row, and
// cleanupTestCase at the end. The log sink, the SDK with its transport registry and the CA setting
// are shared by the whole run, so a test that changes the CA has to put it back.
class CloudKitHttpTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void uriParts_data();
    void uriParts();
    void bodyLength_data();
    void bodyLength();
    void statusCode_data();
    void statusCode();
    void httpsPostInChunks_data();
    void httpsPostInChunks();
    void httpPostWithItsLength();
    void refusedRequests();
    void getReplies_data();
    void getReplies();
    void untrustedServer_data();
    void untrustedServer();
    void twoHttpsHandlesAtOnce();
    void handlesWithoutTheirMarker();

private:
    void useCa(const QString &caFile);

    // Created once in initTestCase and used by every test that needs a TLS server. It supplies the
    // server's certificate and key, the CA that the kit is told to trust, and a second CA for the
    // refusal case.
    TestPki m_pki;
};

void CloudKitHttpTest::initTestCase()
{
    // The sink is registered first, so lines logged while the SDK starts are captured too.
    register_debug_callback(&g_log, 0, LineCapture::capture);
    QVERIFY2(m_pki.create(), qPrintable(m_pki.error()));
    QCOMPARE(jx_sdk_init("nrp0001", "pw", "dev", "MP", 1, 1005), 0); // fills the transport registry
    useCa(m_pki.caFile());
}

void CloudKitHttpTest::cleanupTestCase()
{
    jx_sdk_stop();
    jx_sdk_cleanup();
    // Back to the defaults, so the name of the test's CA file does not stay behind in the kit's
    // settings.
    St_jx_settings_t settings;
    jx_settings_defaults(&settings);
    jx_sdk_settings(&settings);
}

void CloudKitHttpTest::init()
{
    g_log.clear();
}

// Starts from the defaults, so the CA file is the one setting that differs. A QCOMPARE that fails
// here records the failure but returns from this helper only; the calling test carries on.
void CloudKitHttpTest::useCa(const QString &caFile)
{
    St_jx_settings_t settings;
    jx_settings_defaults(&settings);
    // Copies at most the field's size and always terminates, so a longer path would be cut short.
    qstrncpy(settings.caBundleFile, caFile.toLocal8Bit().constData(), sizeof settings.caBundleFile);
    QCOMPARE(jx_sdk_settings(&settings), 0);
}

void CloudKitHttpTest::uriParts_data()
{
    QTest::addColumn<QByteArray>("uri");
    QTest::addColumn<QByteArray>("host"); // "-": refused
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("port");        // -1: refused; -7: left as it was
    QTest::newRow("https without port") << QByteArray("https://localhost/api/v1") << QByteArray("localhost")
                                        << QByteArray("/api/v1") << 443;
    QTest::newRow("http without port") << QByteArray("http://example.org/") << QByteArray("example.org")
                                       << QByteArray("/") << 80;
    // A port in the authority wins over the scheme's default of 80, and the query string counts as
    // part of the path.
    QTest::newRow("port in the authority") << QByteArray("http://example.org:8080/x?y=1")
                                           << QByteArray("example.org") << QByteArray("/x?y=1") << 8080;
    QTest::newRow("scheme in capitals") << QByteArray("HTTPS://h/p") << QByteArray("h") << QByteArray("/p") << 443;
    // The call succeeds, but an unknown scheme has no default port, so the caller's value stays
    // untouched.
    QTest::newRow("other scheme keeps the port") << QByteArray("ftp://h/p") << QByteArray("h") << QByteArray("/p")
                                                 << -7;
    QTest::newRow("no path") << QByteArray("https://hostonly") << QByteArray("hostonly") << QByteArray("-") << 443;
    QTest::newRow("no protocol") << QByteArray("localhost/path") << QByteArray("-") << QByteArray("-") << -1;
    // 64 letters and a terminator need 65 bytes, one more than the host buffer holds. Only the
    // host is refused; path and port still come out.
    QTest::newRow("authority of 64") << "https://" + QByteArray(64, 'h') + "/p" << QByteArray("-") << QByteArray("/p")
                                     << 443;
    // 70000 is above 65535, the highest port. Host and path do not depend on the port and are
    // still returned.
    QTest::newRow("port out of range") << QByteArray("http://h:70000/") << QByteArray("h") << QByteArray("/") << -1;
    QTest::newRow("empty port") << QByteArray("http://h:/") << QByteArray("h") << QByteArray("/") << -1;
    QTest::newRow("scheme of 8 characters") << QByteArray("abcdefgh://h/p") << QByteArray("h") << QByteArray("/p")
                                            << -1;
}

// Host, path and port are separate calls, so a row can refuse one and accept the others.
void CloudKitHttpTest::uriParts()
{
    QFETCH(QByteArray, uri);
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, path);
    QFETCH(int, port);
    char hostText[64] = {};
    QCOMPARE(jx_getURIHostName(uri.constData(), hostText, sizeof hostText), host == "-" ? -1 : 0);
    if (host != "-")
        QCOMPARE(QByteArray(hostText), host);
    char pathText[1024] = {};
    QCOMPARE(jx_getURIPath(uri.constData(), pathText, sizeof pathText), path == "-" ? -1 : 0);
    if (path != "-")
        QCOMPARE(QByteArray(pathText), path);
    // Starts at -7 so that a call which returns 0 without writing the port can be told from one
    // that sets it, as in the ftp row. Where -1 is returned, the value is not checked.
    int32_t portValue = -7;
    QCOMPARE(jx_getURIPort(uri.constData(), &portValue), port == -1 ? -1 : 0);
    if (port != -1)
        QCOMPARE(portValue, port);
    if (QTest::currentDataTag() == QByteArray("no protocol"))
        QVERIFY(g_log.contains("Didn't find protocol in URI"));
}

// A length of 0 stands for a chunked body and -1 for a reply whose body length cannot be told.
void CloudKitHttpTest::bodyLength_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<qint64>("length");
    QTest::newRow("chunked") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n") << qint64(0);
    QTest::newRow("other coding") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n") << qint64(-1);
    // The word "chunked" counts only on the Transfer-Encoding line itself, not on a later one.
    QTest::newRow("chunked on another line")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nX-Note: chunked\r\n\r\n") << qint64(-1);
    QTest::newRow("Content-Length 27") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 27\r\n\r\n") << qint64(27);
    QTest::newRow("nine digits") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 123456789\r\n\r\n")
                                 << qint64(123456789);
    // The limit is on digits, not on the value: 1234567890 would fit a signed 32-bit integer and
    // is refused all the same, while the nine digits above pass.
    QTest::newRow("ten digits") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1234567890\r\n\r\n") << qint64(-1);
    QTest::newRow("no digits") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: many\r\n\r\n") << qint64(-1);
    QTest::newRow("neither") << QByteArray("HTTP/1.1 200 OK\r\nServer: x\r\n\r\n") << qint64(-1);
}

void CloudKitHttpTest::bodyLength()
{
    QFETCH(QByteArray, header);
    QFETCH(qint64, length);
    QCOMPARE(qint64(jx_http_body_length(header.constData())), length);
}

// Text without a status code gives 0, which keeps it apart from the -1 for a null pointer.
void CloudKitHttpTest::statusCode_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("status");
    QTest::newRow("200") << QByteArray("HTTP/1.1 200 OK\r\n") << 200;
    QTest::newRow("404") << QByteArray("HTTP/1.0 404 Not Found\r\n") << 404;
    QTest::newRow("no space") << QByteArray("garbage") << 0;
    QTest::newRow("no digits") << QByteArray("HTTP/1.1 OK\r\n") << 0;
}

void CloudKitHttpTest::statusCode()
{
    QFETCH(QByteArray, text);
    QFETCH(int, status);
    QCOMPARE(jx_http_status_code(text.constData(), text.size()), status);
    QCOMPARE(jx_http_status_code(nullptr, 0), -1);
}

void CloudKitHttpTest::httpsPostInChunks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<QByteArray>>("sizeLines");
    // Size lines are hexadecimal: 25000 = 10240 + 10240 + 4520, that is 2800, 2800 and 11a8, and
    // then the closing 0.
    QTest::newRow("25,000 bytes") << 25000 << QList<QByteArray>{"2800", "2800", "11a8", "0"};
    // A body that fills its chunk exactly is followed straight away by the closing 0, with no
    // extra chunk between them.
    QTest::newRow("exactly one chunk") << 10240 << QList<QByteArray>{"2800", "0"};
    QTest::newRow("small") << 27 << QList<QByteArray>{"1b", "0"};
}

void CloudKitHttpTest::httpsPostInChunks()
{
    QFETCH(int, size);
    QFETCH(QList<QByteArray>, sizeLines);
    HttpFixture server(true, m_pki.serverCert(), m_pki.serverKey());
    const quint16 port = server.start();
    QVERIFY(port);
    Handle https("https");
    QCOMPARE(https.open("https://localhost:" + QByteArray::number(port) + "/v1/upload"), 0);
    const QByteArray data = body(size);
    QCOMPARE(https.post(data), 0);
    const QList<HttpFixture::Request> requests = server.requests();
    QCOMPARE(requests.size(), 1);
    const HttpFixture::Request &request = requests.first();
    QCOMPARE(request.chunkSizes, sizeLines);
    QVERIFY(request.body == data);
    // The Host line carries the name without the port, although the URI has one.
    QVERIFY(request.head.startsWith("POST /v1/upload HTTP/1.1\r\nHost: localhost\r\nConnection: keep-alive\r\n"));
    QVERIFY(request.head.contains("Content-Type: application/json;charset=UTF-8\r\n"));
    QVERIFY(request.head.contains("Transfer-Encoding: chunked\r\n"));
}

void CloudKitHttpTest::httpPostWithItsLength()
{
    HttpFixture server(false);
    const quint16 port = server.start();
    QVERIFY(port);
    Handle http("http");
    QCOMPARE(http.open("http://127.0.0.1:" + QByteArray::number(port) + "/report"), 0);
    const QByteArray json = "{\"sn\":\"2310415000001\",\"state\":1}";
    QCOMPARE(http.post(json), 0);
    QCOMPARE(http.post(json), 0); // the same connection serves the next request
    // Waits until the server has recorded both requests before looking at them.
    QVERIFY(server.waitFor([&] { return server.requests().size() == 2; }, 5000));
    const HttpFixture::Request request = server.requests().first();
    QCOMPARE(request.body, json);
    QVERIFY(request.head.startsWith("POST /report HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    // The header must give the exact body size, 32 for this text.
    QVERIFY(request.head.contains("Content-Length: " + QByteArray::number(json.size()) + "\r\n"));
    // One connection for two requests shows that the second post did not reconnect.
    QCOMPARE(server.connections(), 1);
}

void CloudKitHttpTest::refusedRequests()
{
    // The zero length tells the client that the reply is complete, so it need not wait for a body
    // or for the server to close.
    const QByteArray notFound = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    HttpFixture plain(false);
    plain.setReply(notFound);
    const quint16 plainPort = plain.start();
    QVERIFY(plainPort);
    Handle http("http");
    QCOMPARE(http.open("http://127.0.0.1:" + QByteArray::number(plainPort) + "/report"), 0);
    // Opening succeeded, since the server is there; the 404 turns up as the result of the post.
    QCOMPARE(http.post("{}"), -1);

    HttpFixture secure(true, m_pki.serverCert(), m_pki.serverKey());
    secure.setReply(notFound);
    const quint16 securePort = secure.start();
    QVERIFY(securePort);
    Handle https("https");
    QCOMPARE(https.open("https://localhost:" + QByteArray::number(securePort) + "/report"), 0);
    QCOMPARE(https.post("{}"), -1);

    // Nothing listens on a port that was just found free, so connecting fails and the destructor
    // skips the disconnect.
    Handle nobody("http");
    QCOMPARE(nobody.open("http://127.0.0.1:" + QByteArray::number(freeLoopbackPort()) + "/"), -1);
}

// A body larger than the buffer is cut and still counts as success, while a refused reply delivers
// nothing. In the row without a status code the first chunk's size line is "200" (hex for 512
// bytes), so a search for the status that ran on into the body would find a false 200.
void CloudKitHttpTest::getReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("delivered");
    const QByteArray text27 = "0123456789abcdefghijklmnopq";
    QTest::newRow("Content-Length 27") << "HTTP/1.1 200 OK\r\nContent-Length: 27\r\n\r\n" + text27 << 2048 << 0
                                       << text27;
    // Whatever follows the semicolon in a size line is a chunk extension and not data; the two
    // chunks join to 5 + 6 = 11 bytes.
    QTest::newRow("chunked")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6;x=y\r\n world\r\n0\r\n\r\n")
        << 2048 << 0 << QByteArray("hello world");
    QTest::newRow("over the buffer") << "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + body(5000) << 1000 << 0
                                     << body(1000);
    // bb8 is hex for 3000, so the buffer is full in the middle of the first chunk.
    QTest::newRow("chunked over the buffer")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n") + "bb8\r\n" + body(3000) + "\r\n0\r\n\r\n"
        << 1000 << 0 << body(1000);
    QTest::newRow("nothing after the last chunk")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n5\r\nxxxxx\r\n")
        << 2048 << 0 << QByteArray("hello");
    QTest::newRow("404") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nnot") << 2048 << -1
                         << QByteArray();
    QTest::newRow("no length") << QByteArray("HTTP/1.1 200 OK\r\nServer: x\r\n\r\nabc") << 2048 << -1 << QByteArray();
    // The status comes from the header, never from a body that happened to arrive with it.
    QTest::newRow("status line without a code")
        << QByteArray("HTTP/1.1 OK\r\nTransfer-Encoding: chunked\r\n\r\n") + "200\r\n" + body(512) + "\r\n0\r\n\r\n"
        << 2048 << -1 << QByteArray();
    // Nine hex digits would not fit 32 bits. The reply is refused and the "abc" behind the size
    // line is not delivered.
    QTest::newRow("size line over 8 digits")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n123456789\r\nabc") << 2048 << -1
        << QByteArray();
}

// Each row runs twice, over HTTP and over HTTPS, and both transports must give the same result and
// the same bytes.
void CloudKitHttpTest::getReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, capacity);
    QFETCH(int, result);
    QFETCH(QByteArray, delivered);

    // Plain HTTP against the test server.
    HttpFixture plain(false);
    plain.setReply(reply);
    const quint16 port = plain.start();
    QVERIFY(port);
    {
        // The inner scope disconnects the plain handle before the HTTPS half begins.
        Handle http("http");
        QCOMPARE(http.open("http://localhost:" + QByteArray::number(port) + "/fw/latest.json"), 0);
        QByteArray got;
        QCOMPARE(http.get(&got, capacity), result);
        QVERIFY(got == delivered);
        // value(0) yields an empty request when none was recorded, so the check fails instead of
        // reading past the end of the list.
        QVERIFY(plain.requests().value(0).head.startsWith("GET /fw/latest.json HTTP/1.1\r\nHost: localhost\r\n"));
    }

    // HTTPS against openssl s_server.
    ReplyServer server(m_pki);
    QVERIFY2(server.start(), "openssl s_server did not come up");
    QVERIFY(server.put(QStringLiteral("reply.txt"), reply));
    Handle https("https");
    QCOMPARE(https.open(server.uri(QStringLiteral("reply.txt"))), 0);
    QByteArray got;
    QCOMPARE(https.get(&got, capacity), result);
    QVERIFY(got == delivered);
}

// Each row breaks one condition and keeps the other: first the name matches but the CA is a
// different one, then the CA is right but the certificate does not cover the address.
void CloudKitHttpTest::untrustedServer_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<bool>("otherCa");
    QTest::newRow("certificate from another CA") << QByteArray("localhost") << true;
    QTest::newRow("address instead of the certificate's name") << QByteArray("127.0.0.1") << false;
}

void CloudKitHttpTest::untrustedServer()
{
    QFETCH(QByteArray, host);
    QFETCH(bool, otherCa);
    HttpFixture server(true, m_pki.serverCert(), m_pki.serverKey());
    const quint16 port = server.start();
    QVERIFY(port);
    // Must come before open(), which does the handshake with the CA set at that moment.
    if (otherCa)
        useCa(m_pki.otherCaFile());
    Handle https("https");
    QCOMPARE(https.open("https://" + host + ':' + QByteArray::number(port) + "/"), -1);
    // The setting is shared by the whole run, so the trusted CA goes back before the checks below,
    // which leave the function when they fail.
    useCa(m_pki.caFile());
    QVERIFY(g_log.contains("mbedtls_ssl_handshake returned"));
    // The handshake fails before any HTTP is sent, so the server has seen no request.
    QVERIFY(server.requests().isEmpty());
    QCOMPARE(https.post("{}"), -1); // the handle has no "ssl" instance any more
}

void CloudKitHttpTest::twoHttpsHandlesAtOnce()
{
    HttpFixture server(true, m_pki.serverCert(), m_pki.serverKey());
    const quint16 port = server.start();
    QVERIFY(port);
    const QByteArray uri = "https://localhost:" + QByteArray::number(port) + "/both";
    Handle first("https");
    Handle second("https");
    QCOMPARE(first.open(uri), 0);
    QCOMPARE(second.open(uri), 0);
    // Both connections are open at the server before anything is posted, so the handles really
    // overlap.
    QVERIFY(server.waitFor([&] { return server.openConnections() == 2; }, 5000));
    // The handle opened last posts first; state shared between the two handles would show as a
    // body on the wrong request or a failed post.
    QCOMPARE(second.post("{\"n\":2}"), 0);
    QCOMPARE(first.post("{\"n\":1}"), 0);
    // 12000 bytes are more than one 10240-byte chunk, sent on a connection that has already
    // carried a request.
    QCOMPARE(first.post(body(12000)), 0);
    const QList<HttpFixture::Request> requests = server.requests();
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests.at(0).body, QByteArray("{\"n\":2}"));
    QCOMPARE(requests.at(1).body, QByteArray("{\"n\":1}"));
    QCOMPARE(requests.at(2).body, body(12000));
}

void CloudKitHttpTest::handlesWithoutTheirMarker()
{
    const St_transport_t *http = jx_transport_lookup("http", 4);
    const St_transport_t *https = jx_transport_lookup("https", 5);
    // Zeroed but not yet through init, so connect_service refuses it and logs the reason. The same
    // handle is then set up by the HTTPS transport.
    St_http_handle_t handle{};
    QCOMPARE(http->connect_service(&handle, "http://localhost:1/", 0), -1);
    QVERIFY(g_log.contains("extra buffer mashed"));
    QCOMPARE(http->init(nullptr), -1);
    QCOMPARE(https->init(&handle), 0);
    QCOMPARE(https->cleanup(&handle), 0);
    QCOMPARE(https->cleanup(&handle), -1); // no "ssl" instance any more
    // The "ssl" transport answers a null handle with -2, where init of "http" answers with -1.
    const St_transport_t *ssl = jx_transport_lookup("ssl", 3);
    QCOMPARE(ssl->send(nullptr, "x", 1), -2);
    int32_t length = 4;
    char buffer[4];
    QCOMPARE(ssl->recv(nullptr, buffer, &length), -2);
    QCOMPARE(ssl->disconnect(nullptr), -2);
}

QTEST_GUILESS_MAIN(CloudKitHttpTest)
#include "tst_http.moc"
