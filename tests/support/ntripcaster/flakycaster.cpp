/*
 * Accepts connections, numbers them in order of arrival and decides for each whether it stays open
 * or is dropped. The first connection and the numbers given to keepConnection() are kept; the
 * others end at once, after the login or after the reply, as m_later and the close delay say.
 * onNewConnection() stores that decision as properties on the socket, and onReadyRead() acts on
 * them when the request is complete.
 */
#include "flakycaster.h"

#include <QTcpSocket>
#include <QTimer>

FlakyCaster::FlakyCaster(Later later, QObject *parent) : QObject(parent), m_later(later)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FlakyCaster::onNewConnection);
}

FlakyCaster::~FlakyCaster()
{
    m_server.close();
}

bool FlakyCaster::listen()
{
    m_clock.start();
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void FlakyCaster::dropFirst()
{
    if (m_first)
        m_first->abort();
}

void FlakyCaster::keepConnection(int number, bool withData)
{
    // Looked up when the connection is accepted, so it has to be set before that connection
    // arrives.
    m_keep.insert(number, withData);
}

void FlakyCaster::dropKept()
{
    if (m_lastKept)
        m_lastKept->abort();
}

void FlakyCaster::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        m_acceptTimes.append(m_clock.elapsed());
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Taken after the append, so numbers start at 1.
        const int number = m_acceptTimes.size();
        const bool first = number == 1;
        const bool kept = first || m_keep.contains(number);
        socket->setProperty("kept", kept);
        socket->setProperty("withData", first || m_keep.value(number));
        if (first)
            m_first = socket;
        else if (kept)
            m_lastKept = socket;
        if (!kept && m_later == Later::CloseAtOnce) {
            socket->abort();
            continue;
        }
        socket->setProperty("request", QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // Called directly as well, for bytes that came in before readyRead was connected.
        onReadyRead(socket);
    }
}

void FlakyCaster::onReadyRead(QTcpSocket *socket)
{
    const bool first = socket == m_first;
    QByteArray request = socket->property("request").toByteArray();
    // A stored request that ends in the blank line marks the login as done.
    if (request.endsWith("\r\n\r\n")) {
        const int n = socket->readAll().size(); // after the login: corrections or GGA lines, not kept
        if (first)
            m_firstStreamBytes += n;
        return;
    }
    // Reads no more than the room left, so the stored request cannot outgrow MaxRequest.
    request += socket->read(MaxRequest - request.size());
    const int end = request.indexOf("\r\n\r\n");
    if (end < 0) {
        if (request.size() >= MaxRequest)
            socket->abort();
        else
            socket->setProperty("request", request);
        return;
    }
    socket->setProperty("request", request.left(end + 4));
    ++m_logins;
    const bool kept = socket->property("kept").toBool();
    if (!kept && m_later == Later::CloseAfterLogin) {
        socket->disconnectFromHost();
        return;
    }
    socket->write("ICY 200 OK\r\n");
    if (kept && socket->property("withData").toBool())
        socket->write(FirstData);
    socket->flush();
    if (kept)
        return;
    // With the socket as context, the timer does nothing if the socket is deleted first.
    if (m_closeDelayMs > 0)
        QTimer::singleShot(m_closeDelayMs, socket, [socket] { socket->disconnectFromHost(); });
    else
        socket->disconnectFromHost();
}
