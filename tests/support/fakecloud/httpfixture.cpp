/*
 * Serves canned HTTP or HTTPS replies on a loopback port and records each request. acceptLoop
 * gives every connection its own thread, where serve collects bytes, lets completeRequest cut
 * whole requests from the front, stores them and writes the current reply. The lists, counters and
 * reply are shared under m_mutex, with changes announced on m_changed.
 */
#include "fakecloud/httpfixture.h"
#include "fakecloud/loopback.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <chrono>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A whole request at the start of buffer: its length (0 while incomplete).
int completeRequest(const QByteArray &buffer, HttpFixture::Request *request)
{
    // Returns -1 for a chunk size that is not a hex number. While the request is incomplete the
    // buffer stays untouched, and the next call parses it again from the start.
    int start = 0;
    while (buffer.mid(start, 2) == "\r\n")
        start += 2; // the line end some clients write after a body
    const int headEnd = buffer.indexOf("\r\n\r\n", start);
    if (headEnd < 0)
        return 0;
    // The head keeps the line end of its last field but not the blank line, so the search for the
    // end of the Content-Length line below always finds one.
    request->head = buffer.mid(start, headEnd + 2 - start);
    request->body.clear();
    request->chunkSizes.clear();
    int at = headEnd + 4;
    const QByteArray lower = request->head.toLower();
    if (lower.contains("transfer-encoding: chunked")) {
        for (;;) {
            const int lineEnd = buffer.indexOf("\r\n", at);
            if (lineEnd < 0)
                return 0;
            const QByteArray sizeLine = buffer.mid(at, lineEnd - at);
            bool ok = false;
            // Sizes are hex, and an extension after a semicolon is cut off for the number only:
            // 1a;x=1 counts as 26 but is recorded as sent.
            const int size = sizeLine.split(';').value(0).toInt(&ok, 16);
            if (!ok)
                return -1;
            // The last 2 is the line end after the data. For 5, hello, 0 and the blank line, the
            // first chunk ends at 10 and the closing one at 15, counted from the start of the
            // body.
            if (buffer.size() < lineEnd + 2 + size + 2)
                return 0;
            request->chunkSizes << sizeLine;
            request->body += buffer.mid(lineEnd + 2, size);
            at = lineEnd + 2 + size + 2;
            if (size == 0)
                return at;
        }
    }
    const int field = lower.indexOf("content-length:");
    if (field >= 0) {
        const int lineEnd = lower.indexOf("\r\n", field);
        // 15 is the length of the field name with its colon. A value that is not a number counts
        // as 0, thus as no body.
        const int length = lower.mid(field + 15, lineEnd - field - 15).trimmed().toInt();
        if (buffer.size() < at + length)
            return 0;
        request->body = buffer.mid(at, length);
        at += length;
    }
    return at;
}

} // namespace

HttpFixture::HttpFixture(bool tls, const QString &certFile, const QString &keyFile)
    : m_tls(tls), m_certFile(certFile), m_keyFile(keyFile)
{
}

HttpFixture::~HttpFixture()
{
    stop();
}

quint16 HttpFixture::start()
{
    uint16_t port = 0;
    m_listenFd = loopback::listenOn("127.0.0.1", 0, 8, &port);
    if (m_listenFd < 0)
        return 0;
    m_stop = false;
    m_acceptThread = std::thread([this] { acceptLoop(); });
    return port;
}

// The accept thread is joined first because it alone adds to m_connectionThreads; after that the
// list can be walked without a lock.
void HttpFixture::stop()
{
    m_stop = true;
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    for (std::thread &thread : m_connectionThreads) {
        if (thread.joinable())
            thread.join();
    }
    m_connectionThreads.clear();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    m_listenFd = -1;
}

// Sent byte for byte, so it must hold the status line, the headers and the body. It is read anew
// for each request, also on connections already open.
void HttpFixture::setReply(const QByteArray &reply)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_reply = reply;
}

QList<HttpFixture::Request> HttpFixture::requests() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_requests;
}

int HttpFixture::connections() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_connections;
}

int HttpFixture::openConnections() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_open;
}

bool HttpFixture::waitFor(const std::function<bool()> &done, int ms) const
{
    return loopback::waitFor(m_mutex, m_changed, done, ms);
}

void HttpFixture::acceptLoop()
{
    while (!m_stop) {
        pollfd pfd{m_listenFd, POLLIN, 0};
        if (::poll(&pfd, 1, 50) <= 0)
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        {
            // Counted before the thread exists, so its decrement cannot come first. That decrement
            // follows the return of serve, when the socket object has already closed the
            // connection.
            std::lock_guard<std::mutex> locker(m_mutex);
            ++m_connections;
            ++m_open;
        }
        m_changed.notify_all();
        m_connectionThreads.emplace_back([this, fd] {
            serve(fd);
            {
                std::lock_guard<std::mutex> locker(m_mutex);
                --m_open;
            }
            m_changed.notify_all();
        });
    }
}

// The socket is created and used in this thread, which has no event loop; the blocking waitFor
// calls do the work instead. Once setSocketDescriptor succeeds the socket owns fd, so only the
// failure paths close it by hand.
void HttpFixture::serve(int fd)
{
    std::unique_ptr<QTcpSocket> socket;
    if (m_tls) {
        auto *ssl = new QSslSocket;
        socket.reset(ssl);
        if (!ssl->setSocketDescriptor(fd)) {
            ::close(fd);
            return;
        }
        QFile certFile(m_certFile);
        QFile keyFile(m_keyFile);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return;
        ssl->setLocalCertificate(QSslCertificate(certFile.readAll(), QSsl::Pem));
        // The key file must hold an elliptic curve key in PEM form; another kind gives a null key.
        ssl->setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem));
        ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->startServerEncryption();
        if (!ssl->waitForEncrypted(5000))
            return;
    } else {
        socket.reset(new QTcpSocket);
        if (!socket->setSocketDescriptor(fd)) {
            ::close(fd);
            return;
        }
    }
    QByteArray buffer;
    while (!m_stop && socket->state() == QAbstractSocket::ConnectedState) {
        // Data may already have been buffered during the handshake or a write, and
        // waitForReadyRead reports only new data, hence the second test.
        if (!socket->waitForReadyRead(50) && socket->bytesAvailable() == 0)
            continue;
        buffer += socket->readAll();
        // One read can hold several requests; each gets its own reply, in order.
        for (;;) {
            Request request;
            const int used = completeRequest(buffer, &request);
            if (used < 0)
                return;
            if (used == 0)
                break;
            buffer.remove(0, used);
            QByteArray reply;
            {
                std::lock_guard<std::mutex> locker(m_mutex);
                // Stored before the reply is written, so a client that has its answer finds the
                // request in requests().
                m_requests << request;
                reply = m_reply;
            }
            m_changed.notify_all();
            socket->write(reply);
            socket->waitForBytesWritten(2000);
        }
    }
    socket->disconnectFromHost();
}
