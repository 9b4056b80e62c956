/*
 * Plays the caster's end of source logins on the loopback interface and records what arrives. Each
 * accepted socket gets a Client record; onReadyRead() collects bytes up to the blank line that
 * ends the header, and answer() then accepts or refuses the login, at once or from a timer. Later
 * bytes count as stream or as sent before acceptance. The records live until the destructor, so
 * handlers and timers can hold plain Client pointers, while the QPointer inside turns null once
 * the socket is deleted.
 */
#include "ntripcasterfixture.h"

#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

NtripCasterFixture::NtripCasterFixture(const QString &password, const QString &mountPoint, QObject *parent)
    : QObject(parent), m_password(password), m_mountPoint(mountPoint)
{
    connect(&m_server, &QTcpServer::newConnection, this, &NtripCasterFixture::onNewConnection);
}

NtripCasterFixture::~NtripCasterFixture()
{
    // The sockets are children of the fixture and outlive this body, so they are aborted before
    // the records their handlers point to are freed.
    dropConnections();
    qDeleteAll(m_clients);
}

bool NtripCasterFixture::listen(quint16 port)
{
    if (!m_server.listen(QHostAddress::LocalHost, port))
        return false;
    // Kept in a member because serverPort() gives 0 once the server is closed.
    m_port = m_server.serverPort();
    // Accepted connections take the listener's receive buffer (and keep it from growing).
    if (m_stallBuffer > 0) {
        const int size = m_stallBuffer;
        if (::setsockopt(int(m_server.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &size, sizeof size) != 0)
            return false;
    }
    return true;
}

void NtripCasterFixture::resumeReading()
{
    m_stalled = false;
    for (Client *client : qAsConst(m_clients)) {
        if (!client->socket)
            continue;
        // A receive buffer of the usual size again, so the backlog drains at loopback speed.
        const int size = 1024 * 1024;
        ::setsockopt(int(client->socket->socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        client->socket->setReadBufferSize(0);
        // Bytes that arrived during the stall may raise no further readyRead, so the handler is
        // called by hand.
        onReadyRead(client);
    }
}

void NtripCasterFixture::close()
{
    m_server.close();
    dropConnections();
}

void NtripCasterFixture::dropConnections()
{
    for (Client *client : qAsConst(m_clients)) {
        if (client->socket)
            client->socket->abort();
    }
}

void NtripCasterFixture::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_connections;
        auto *client = new Client;
        client->socket = socket;
        socket->setParent(this);
        m_clients.append(client);
        connect(socket, &QTcpSocket::readyRead, this, [this, client] { onReadyRead(client); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // A stalled connection's unread bytes stay in the kernel, not in this socket's buffer.
        if (m_stalled)
            socket->setReadBufferSize(m_stallBuffer);
        // Data may have come in before readyRead was connected, so it is read here too.
        onReadyRead(client);
    }
}

void NtripCasterFixture::onReadyRead(Client *client)
{
    // A stalled caster still reads until the login is accepted, since it needs the header.
    if (!client->socket || (client->accepted && m_stalled))
        return;
    QByteArray data = client->socket->readAll();
    if (!client->headerDone) {
        client->header += data;
        const int end = client->header.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        data = client->header.mid(end + 4);
        client->header.truncate(end + 4);
        client->headerDone = true;
        m_loginRequests.append(client->header);
        // Without a delay the login is decided before the rest of this chunk is sorted, so bytes
        // sent along with an accepted header count as stream; with a delay they count as early.
        if (m_replyDelayMs > 0)
            QTimer::singleShot(m_replyDelayMs, this, [this, client] { answer(client); });
        else
            answer(client);
    }
    if (data.isEmpty())
        return;
    if (client->accepted)
        m_stream += data;
    else
        m_bytesBeforeAccept += data.size();
}

void NtripCasterFixture::answer(Client *client)
{
    // A client that left during the reply delay is counted neither as accepted nor as refused.
    if (!client->socket || client->socket->state() != QAbstractSocket::ConnectedState)
        return;
    const QList<QByteArray> words = client->header.left(client->header.indexOf("\r\n")).split(' ');
    const bool sourceLine = words.size() == 3 && words.at(0) == "SOURCE";
    if (!sourceLine || words.at(1) != m_password.toUtf8()) {
        ++m_refused;
        client->socket->write("ERROR - Bad Password\r\n");
        client->socket->disconnectFromHost();
        emit loginRefused(m_refused);
        return;
    }
    if (words.at(2) != m_mountPoint.toUtf8()) {
        ++m_refused;
        client->socket->write("ERROR - Bad Mountpoint\r\n");
        client->socket->disconnectFromHost();
        emit loginRefused(m_refused);
        return;
    }
    // Anything that arrives from here on is part of the stream.
    client->accepted = true;
    ++m_accepted;
    if (m_splitReply) {
        // The flush hands over the first piece before the pause. The timer holds a QPointer
        // because the socket may be deleted within those 100 ms.
        client->socket->write("ICY 2");
        client->socket->flush();
        QPointer<QTcpSocket> socket = client->socket;
        QTimer::singleShot(100, this, [socket] {
            if (socket)
                socket->write("00 OK\r\n");
        });
    } else {
        client->socket->write("ICY 200 OK\r\n");
    }
    emit loginAccepted(m_accepted);
}
