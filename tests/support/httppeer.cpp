/*
 * Answers HTTP requests from tables of bodies and cookies, driven by socket signals in the event
 * loop of its own thread. Incoming bytes gather in a buffer per socket until a blank line
 * completes a request, which is recorded and then either answered or queued while answers are
 * held. release() sends the queued answers later, and waitForRequests() runs the event loop so
 * that the sockets make progress while a test waits.
 */
#include "httppeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

HttpPeer::HttpPeer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpPeer::onNewConnection);
}

HttpPeer::~HttpPeer() = default;

bool HttpPeer::listen(const QHostAddress &address)
{
    return m_server.listen(address, 0);
}

quint16 HttpPeer::port() const
{
    return m_server.serverPort();
}

QString HttpPeer::origin() const
{
    return QStringLiteral("http://%1:%2").arg(m_server.serverAddress().toString()).arg(port());
}

void HttpPeer::serve(const QByteArray &path, const QByteArray &body, const QByteArray &contentType)
{
    m_bodies.insert(path, qMakePair(body, contentType));
}

void HttpPeer::setCookie(const QByteArray &path, const QByteArray &cookie)
{
    m_cookies.insert(path, cookie);
}

void HttpPeer::hold(bool on)
{
    m_hold = on;
}

void HttpPeer::release()
{
    m_hold = false;
    // The queue is copied and emptied before the first answer, so no entry can be answered twice.
    const auto pending = m_pending;
    m_pending.clear();
    for (const auto &entry : pending) {
        // The pointer is null once the socket has been deleted; such a request stays recorded but
        // gets no answer.
        if (entry.first)
            answer(entry.first, entry.second);
    }
}

bool HttpPeer::waitForRequests(int count, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (m_requests.size() < count) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void HttpPeer::onNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The buffers are keyed by socket address, so the entry must go before a later socket
            // can reuse that address.
            m_buffers.remove(socket);
            // Deletion is deferred because this runs inside a signal of the same socket.
            socket->deleteLater();
        });
    }
}

void HttpPeer::onReadyRead(QTcpSocket *socket)
{
    // A request may arrive in pieces; the unfinished rest stays here until the next read.
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    // Requests without bodies (what pages send here): one per blank line.
    for (int end = buffer.indexOf("\r\n\r\n"); end >= 0; end = buffer.indexOf("\r\n\r\n")) {
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.remove(0, end + 4);
        Request request;
        // "GET /a?x=1 HTTP/1.1" gives the method "GET" and the path "/a?x=1"; a missing part
        // becomes empty.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            // Splits at the first colon, so "Host: localhost:80" keeps "localhost:80" as its
            // value. A repeated name keeps its last value.
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        m_requests.append(request);
        if (m_hold)
            m_pending.append(qMakePair(QPointer<QTcpSocket>(socket), request));
        else
            answer(socket, request);
    }
}

void HttpPeer::answer(QTcpSocket *socket, const Request &request)
{
    QByteArray path = request.path;
    // "/a?x=1" is looked up as "/a", while the recorded request keeps its query.
    const int query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);
    const auto found = m_bodies.constFind(path);
    QByteArray head;
    QByteArray body;
    if (found == m_bodies.constEnd()) {
        body = "not here";
        head = "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n";
    } else {
        body = found->first;
        head = "HTTP/1.1 200 OK\r\nContent-Type: " + found->second + "\r\n";
    }
    if (m_cookies.contains(path))
        head += "Set-Cookie: " + m_cookies.value(path) + "\r\n";
    // The connection stays open after an answer, so the length tells the client where the body
    // ends: 8 for "not here".
    head += "Cache-Control: no-store\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    socket->write(head + body);
}
