#include "ntripserver.h"

#include "applog.h"

#include <QDateTime>
#include <QDebug>
#include <QHostAddress>
#include <QMetaType>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QTimer>

NtripServer::NtripServer(QObject *parent) : QThread(parent)
{
    qRegisterMetaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    moveToThread(this); // slots run in the server's own thread
}

NtripServer::~NtripServer()
{
    if (isRunning()) {
        requestInterruption();
        quit();
        wait();
    }
    m_socket.reset();
}

void NtripServer::setParametersContext(const QString &host, const QString &port, const QString &password,
                                       const QString &mountPoint)
{
    m_host = host;
    m_port = port;
    m_password = password;
    m_mountPoint = mountPoint;
}

quint16 NtripServer::portNumber() const
{
    return quint16(m_port.toUInt(nullptr, 10));
}

void NtripServer::writeBytes(const QByteArray &bytes)
{
    if (!m_connected)
        return;
    QMutexLocker lock(&m_sendMutex);
    if (!isRunning() || bytes.isEmpty())
        return;
    const qint64 held = m_sendQueue.size() + m_socketBacklog + bytes.size();
    if (held > MaxBacklog) {
        // The caster takes less than it is given: the newest chunk goes, whole, rather than memory.
        m_droppedBytes += bytes.size();
        m_dropSinceLogin = true;
        return;
    }
    m_sendQueue.append(bytes);
    m_backlogHighWater = qMax(m_backlogHighWater, held);
}

qint64 NtripServer::backlogHighWater() const
{
    QMutexLocker lock(&m_sendMutex);
    return m_backlogHighWater;
}

qint64 NtripServer::droppedBytes() const
{
    QMutexLocker lock(&m_sendMutex);
    return m_droppedBytes;
}

void NtripServer::noteSocketBacklog()
{
    const qint64 pending = m_socket ? m_socket->bytesToWrite() : 0;
    QMutexLocker lock(&m_sendMutex);
    m_socketBacklog = pending;
}

void NtripServer::run()
{
    m_loggedIn = 0;
    m_awaitingReply = false;
    m_budget.giveUp();
    m_reply.reset();
    qDebug() << "run" << QDateTime::currentDateTime();

    if (!m_socket) {
        m_socket = std::make_unique<QTcpSocket>();
        connect(m_socket.get(), &QTcpSocket::errorOccurred, this, &NtripServer::GetError, Qt::DirectConnection);
        connect(m_socket.get(), &QTcpSocket::readyRead, this, &NtripServer::readClient, Qt::DirectConnection);
        connect(m_socket.get(), &QTcpSocket::stateChanged, this, &NtripServer::connectState, Qt::DirectConnection);
        connect(m_socket.get(), &QTcpSocket::bytesWritten, this, &NtripServer::noteSocketBacklog, Qt::DirectConnection);
    }
    connect(m_socket.get(), &QTcpSocket::disconnected, this, &NtripServer::Tcp_DisConnected,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    if (m_socket->isOpen()) {
        m_socket->abort();
        m_socket->close();
    }

    m_replyTimer = new QTimer;
    m_replyTimer->setSingleShot(true);
    connect(m_replyTimer, &QTimer::timeout, this, &NtripServer::onReplyTimeout, Qt::DirectConnection);
    m_holdTimer = new QTimer;
    m_holdTimer->setSingleShot(true);
    connect(m_holdTimer, &QTimer::timeout, this, &NtripServer::onLoginHeld, Qt::DirectConnection);

    // The first connection takes the host as a literal address.
    m_socket->connectToHost(QHostAddress(m_host), portNumber(), QIODevice::ReadWrite);
    m_socket->waitForConnected(1000);
    bool connected = false;
    for (int poll = 0; poll < 30 && !isInterruptionRequested(); ++poll) {
        if (m_socket->state() == QAbstractSocket::ConnectedState) {
            connected = true;
            break;
        }
        if (m_socket->state() == QAbstractSocket::ConnectingState)
            m_socket->waitForConnected(100);
        else
            msleep(100);
    }
    if (connected)
        SetMountToCaster();
    else if (!isInterruptionRequested()) // a stop while connecting is no failure to report
        emit ConnectState(QStringLiteral("Please check if the IP address and port number are correct."), 0);

    m_sendTimer = new QTimer;
    m_sendTimer->setSingleShot(true);
    m_sendTimer->setInterval(10);
    connect(m_sendTimer, &QTimer::timeout, this, &NtripServer::onSendTimeout, Qt::DirectConnection);
    m_sendTimer->start();
    exec();

    m_loggedIn = 0;
    m_awaitingReply = false;
    m_budget.giveUp();
    m_sendTimer->stop();
    delete m_sendTimer;
    m_sendTimer = nullptr;
    delete m_replyTimer;
    m_replyTimer = nullptr;
    delete m_holdTimer;
    m_holdTimer = nullptr;
    disconnect(m_socket.get(), &QTcpSocket::disconnected, this, &NtripServer::Tcp_DisConnected);
    // Aborted rather than waited for: a caster that never closes must not hold up the stop.
    m_socket->abort();
    if (m_socket->isOpen())
        m_socket->close();
    {
        QMutexLocker lock(&m_sendMutex);
        m_sendQueue.clear();
        m_socketBacklog = 0;
    }
}

void NtripServer::SetMountToCaster()
{
    const QString request = QStringLiteral("SOURCE %1 %2\r\nSource-Agent: NTRIP Tessarox/%3\r\nSTR: \r\n\r\n")
                                .arg(m_password, m_mountPoint, QStringLiteral("2.4.2"));
    qDebug() << "SetMountToCaster" << QThread::currentThreadId();
    m_reply.reset();
    m_awaitingReply = true;
    writeToCaster(request.toLocal8Bit());
    m_socket->flush();
}

void NtripServer::writeToCaster(const QByteArray &bytes)
{
    if (m_connected && m_socket && m_socket->isWritable())
        m_socket->write(bytes);
}

void NtripServer::readClient()
{
    if (!m_socket || !m_socket->isOpen() || !m_socket->isReadable())
        return;
    const QByteArray data = m_socket->readAll();
    if (m_loggedIn || !m_awaitingReply || data.isEmpty())
        return; // after the login the caster has nothing to say
    if (m_reply.feed(data) == NtripReplyReader::Verdict::Pending) {
        if (m_replyTimer && !m_replyTimer->isActive()) {
            m_replyTimer->setInterval(m_replyTimeoutMs);
            m_replyTimer->start();
        }
        return;
    }
    takeVerdict();
}

void NtripServer::onReplyTimeout()
{
    if (!m_loggedIn && m_awaitingReply && m_reply.waiting()) {
        m_reply.finish();
        takeVerdict();
    }
}

void NtripServer::takeVerdict()
{
    if (m_replyTimer)
        m_replyTimer->stop();
    m_awaitingReply = false;
    if (m_reply.verdict() != NtripReplyReader::Verdict::Accepted) {
        m_budget.giveUp(); // a refusal ends the reconnection too; the caster's close follows
        emit ConnectState(NtripReply::refusalText(m_reply.line()), 0);
        return;
    }
    // Drop whatever was queued while waiting: streaming starts with bytes handed in after the OK.
    {
        QMutexLocker lock(&m_sendMutex);
        m_sendQueue.clear();
        m_dropSinceLogin = false;
    }
    m_dropReported = false;
    m_loggedIn = 1;
    // A reconnection has succeeded once its login holds: a caster that accepts and closes soon
    // after has only used up a retry (Tcp_DisConnected).
    m_budget.loginAccepted();
    if (m_holdTimer)
        m_holdTimer->start(m_loginHoldMs);
}

void NtripServer::onLoginHeld()
{
    if (!m_loggedIn)
        return;
    if (m_budget.holdLogin()) {
        qDebug() << "socket reconnect success";
        emit ConnectState(QStringLiteral("NTRIP reconnect successed"), 2);
    }
}

void NtripServer::reportDrops()
{
    m_dropReported = true;
    const QString text = tr("Caster 接收过慢，待发数据超过 %1 MB，新到的数据整帧丢弃").arg(MaxBacklog / (1024 * 1024));
    TXLOG_WARNING << text;
    emit ConnectState(text, 1);
}

void NtripServer::onSendTimeout()
{
    QByteArray bytes;
    bool dropped = false;
    const bool send = m_loggedIn;
    {
        QMutexLocker lock(&m_sendMutex);
        bytes.swap(m_sendQueue);
        if (send)
            m_socketBacklog += bytes.size(); // still held until the socket has sent it
        dropped = m_dropSinceLogin;
    }
    if (send && !bytes.isEmpty()) {
        writeToCaster(bytes);
        noteSocketBacklog();
    }
    if (send && dropped && !m_dropReported)
        reportDrops();
    if (m_sendTimer)
        m_sendTimer->start();
}

void NtripServer::Tcp_DisConnected()
{
    qDebug() << "Tcp_DisConnected" << QThread::currentThreadId();
    if (m_holdTimer)
        m_holdTimer->stop();
    if (!m_loggedIn && !m_budget.reconnecting()) {
        m_awaitingReply = false;
        emit ConnectState(QStringLiteral("NTRIP disconnected"), 0);
        return;
    }
    // A connection lost before the caster answered the SOURCE, or before its login held, is a
    // failed attempt: the next one waits the pause and counts as a retry, so that no caster can
    // make the server reconnect faster than once a pause, nor for ever. Only the end of a login
    // that held begins a new reconnection with all its retries.
    const bool held = m_loggedIn && m_budget.loginHeld();
    if (m_budget.connectionLost())
        emit ConnectState(QStringLiteral("NTRIP reconnecting"), 1);
    m_loggedIn = 0;
    m_awaitingReply = false;
    m_connected = 0;
    m_socket->abort();
    noteSocketBacklog();
    if (held) {
        m_socket->connectToHost(m_host, portNumber(), QIODevice::ReadWrite);
        m_socket->waitForConnected(100);
    }
    while (m_socket->state() != QAbstractSocket::ConnectedState && !isInterruptionRequested()
           && m_budget.takeRetry()) {
        m_socket->abort();
        m_socket->connectToHost(m_host, portNumber(), QIODevice::ReadWrite);
        msleep(static_cast<unsigned long>(m_reconnectIntervalMs));
        m_socket->waitForConnected(100);
    }
    if (m_socket->state() == QAbstractSocket::ConnectedState && !isInterruptionRequested()) {
        msleep(100);
        // Logged in again when the caster answers this SOURCE with its OK (takeVerdict); reported
        // as reconnected once that login has held (onLoginHeld).
        SetMountToCaster();
    } else {
        qDebug() << "socket reconnect fail";
        m_socket->abort();
        noteSocketBacklog();
        m_budget.giveUp();
        emit ConnectState(QStringLiteral("NTRIP reconnect fail"), 0);
    }
}

void NtripServer::connectState(QAbstractSocket::SocketState state)
{
    qDebug() << "connectState" << QThread::currentThreadId() << "m_NtripCSocket->state()" << state;
    m_connected = state == QAbstractSocket::ConnectedState ? 1 : 0;
}

void NtripServer::GetError(QAbstractSocket::SocketError)
{
    if (m_socket)
        TXLOG_INFO << m_socket->errorString();
}
