/*
 * Fetches assistance data from an NTRIP caster over TCP on a thread of its own and hands it to the
 * configuration store one window at a time. The socket and the timers live on the stack of run(),
 * so the socket handlers, the login steps and the periodic hand-over take turns in one event loop.
 * On connecting, a request is sent; the reply is judged by m_reading, and the stream bytes it
 * passes on gather in m_receivedData until the timer takes them. That buffer sits behind
 * m_socketMutex because its accessors may be called from other threads. Parameters must be set
 * before the thread starts.
 */
#include "agnssserverthread.h"

#include "agnssconfig.h"

#include <QDebug>
#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr int kConnectWaitMs = 3000;   // 30 checks 100 ms apart
constexpr int kMinHandOverBytes = 100; // a window of 100 bytes or less holds no usable ephemeris set
constexpr int kStopPollMs = 50;
constexpr qint64 kSocketBuffer = 64 * 1024; // what the socket holds between two reads
const char kAgentName[] = "ROVOZuradizaVezid";
const char kAgentVersion[] = "1.4.10";
} // namespace

AGNSSServerThread::AGNSSServerThread(QObject *parent, AgnssConfig *config)
    : QThread(parent), m_config(config ? config : AgnssConfig::instance())
{}

// Copies the bytes gathered so far without emptying the buffer, so the next timeout() still takes
// them. The lock ends before the store is called, which keeps its work from holding up the
// socket's appends.
void AGNSSServerThread::handOverData()
{
    QByteArray copy;
    {
        QMutexLocker locker(&m_socketMutex);
        copy = m_receivedData.bytes();
    }
    m_config->setAgnssData(copy);
}

int AGNSSServerThread::pendingBytes() const
{
    QMutexLocker locker(&m_socketMutex);
    return m_receivedData.size();
}

int AGNSSServerThread::mostPendingBytes() const
{
    QMutexLocker locker(&m_socketMutex);
    return m_receivedData.mostHeld();
}

// A positive result from append() counts as excess. The flag is tested and set under the lock, but
// the log is written after it is released; later excess stays silent until rearmOverflowLog() is
// called at the next start.
void AGNSSServerThread::appendReceived(const QByteArray &bytes)
{
    bool firstExcess = false;
    {
        QMutexLocker locker(&m_socketMutex);
        if (m_receivedData.append(bytes) > 0 && !m_overflowLogged)
            firstExcess = m_overflowLogged = true;
    }
    if (firstExcess)
        m_config->writeTtffLog(QStringLiteral("NtripConAgnss"),
                               QStringLiteral("more than %1 bytes in one hand-over window: the excess is dropped")
                                   .arg(m_receivedData.capacity()));
}

void AGNSSServerThread::clearReceived()
{
    QMutexLocker locker(&m_socketMutex);
    m_receivedData.clear();
}

QByteArray AGNSSServerThread::takeReceived()
{
    QMutexLocker locker(&m_socketMutex);
    return m_receivedData.take();
}

void AGNSSServerThread::rearmOverflowLog()
{
    QMutexLocker locker(&m_socketMutex);
    m_overflowLogged = false;
}

NtripConAgnss::NtripConAgnss(QObject *parent, AgnssConfig *config) : AGNSSServerThread(parent, config)
{
    // Queued signal connections between threads can carry these types only once they are
    // registered.
    qRegisterMetaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
}

// The thread is stopped here and not in the base class because run() uses members of this class,
// which are gone by the time the base destructor runs.
NtripConAgnss::~NtripConAgnss()
{
    if (!stopClient(5000))
        qWarning() << "NTRIP assistance client did not stop in time";
}

// Ignored while the thread runs, since it reads these strings without a lock. The user name and
// password are not trimmed, as spaces may belong to them.
void NtripConAgnss::setParams(const QString &host, const QString &port, const QString &user,
                              const QString &password, const QString &mountpoint)
{
    if (isRunning())
        return;
    m_host = host.trimmed();
    m_port = port.trimmed();
    m_user = user;
    m_password = password;
    m_mountpoint = mountpoint.trimmed();
}

// quit() ends a loop that is already running; the interruption flag stays set for a run() that has
// not reached its loop yet.
void NtripConAgnss::requestStop()
{
    requestInterruption();
    quit();
}

// Returns true if the thread is not running or ends in time, false if the wait runs out. A
// negative waitMs waits without limit. Call it from another thread, as a thread cannot wait for
// itself.
bool NtripConAgnss::stopClient(int waitMs)
{
    if (!isRunning())
        return true;
    requestStop();
    return wait(waitMs < 0 ? ULONG_MAX : unsigned(waitMs));
}

QByteArray NtripConAgnss::requestWithoutCredentials(const QString &mountpoint)
{
    return QStringLiteral("GET /%1 HTTP/1.0\r\nUser-Agent: NTRIP %2/%3\r\nAccept:*/* \r\nConnection:close\r\n\r\n")
        .arg(mountpoint, QLatin1String(kAgentName), QLatin1String(kAgentVersion))
        .toLocal8Bit();
}

QByteArray NtripConAgnss::requestWithCredentials(const QString &mountpoint, const QString &user,
                                                 const QString &password)
{
    // Basic authentication is the Base64 form of "user:password": user "u" with password "p" gives
    // "u:p", sent as "dTpw".
    const QByteArray credentials = (user + QLatin1Char(':') + password).toLocal8Bit().toBase64();
    return QStringLiteral("GET /%1 HTTP/1.0\r\nUser-Agent: NTRIP %2/%3\r\nAccept:*/* \r\nConnection:close\r\n"
                          "Authorization: Basic %4\r\n\r\n")
        .arg(mountpoint, QLatin1String(kAgentName), QLatin1String(kAgentVersion), QString::fromLatin1(credentials))
        .toLocal8Bit();
}

void NtripConAgnss::log(const QString &tag, const QString &text) const
{
    config()->writeTtffLog(tag, text);
}

void NtripConAgnss::run()
{
    log(QStringLiteral("NtripConAgnss"), QStringLiteral("开始连接Ntrip"));
    m_connectionState = 0;
    m_connectedFlag = 0;
    // Clears what an earlier run left behind, so that its login stage, bytes and log flags do not
    // carry over into this one.
    m_reading.restart();
    m_loginStage = m_reading.stage();
    m_loggedConnect = false;
    clearReceived();
    rearmOverflowLog();

    QTimer handOver;
    m_handOverTimer = &handOver;
    handOver.setInterval(m_handOverPeriodMs);
    // Here, not in the object's (the window's) thread: the store's filter works through each window.
    connect(&handOver, &QTimer::timeout, &handOver, [this] { timeout(); });
    handOver.start();

    // A stop request can come before the event loop runs, when quit() alone would be lost.
    QTimer stopPoll;
    stopPoll.setInterval(kStopPollMs);
    connect(&stopPoll, &QTimer::timeout, &stopPoll, [this] {
        if (isInterruptionRequested())
            exit(0);
    });
    stopPoll.start();

    QTcpSocket socket;
    // With a bounded buffer, TCP holds the sender back when reading falls behind, instead of
    // letting memory grow.
    socket.setReadBufferSize(kSocketBuffer);
    m_socket = &socket;
    // The socket is the context object of these connections because it belongs to this thread.
    // With this object as context, the handlers would be queued to the thread that created it.
    connect(&socket, &QTcpSocket::readyRead, &socket, [this] { readClient(); });
    connect(&socket, &QTcpSocket::errorOccurred, &socket, [this] { GetError(); });
    connect(&socket, &QTcpSocket::connected, &socket, [this] { Tcp_OnConnected(); });
    connect(&socket, &QTcpSocket::stateChanged, &socket,
            [this](QAbstractSocket::SocketState state) { connectState(int(state)); });
    connectCaster();

    // No connection within the checks: reported once; the thread then idles until stopped.
    QTimer::singleShot(kConnectWaitMs, &socket, [this] {
        // Tests whether a connection was ever made in this run, not whether one is open now, so a
        // reconnect for the credentials is not reported as a failure. An invalid address also ends
        // up here, since connectCaster() only logs it.
        if (!m_loggedConnect)
            emit errorSome(0);
    });

    if (!isInterruptionRequested())
        exec();

    m_connectedFlag = 0;
    socket.abort();
    // Both pointers refer to locals of run() and must not outlive them.
    m_socket = nullptr;
    m_handOverTimer = nullptr;
    // A finished thread must not keep showing as logged in; any other stage is left as it was.
    if (m_loginStage.loadAcquire() == LoggedIn)
        m_loginStage = CredentialsSent;
    m_connectionState = 4;
    log(QStringLiteral("NtripConAgnss"), QStringLiteral("Ntrip 断开连接ConnDeleteLater"));
}

void NtripConAgnss::connectCaster()
{
    if (!m_socket)
        return;
    // A new connection can start only from the unconnected state, and abort() gets there at once,
    // without waiting for unsent data.
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    // A numeric address only: the caster is named by the engineer as an address.
    const QHostAddress address(m_host);
    bool ok = false;
    const uint port = m_port.toUInt(&ok);
    // The upper bound matters because of the cast below: 67637 would otherwise wrap to port 2101.
    // An empty or non-numeric port fails through ok.
    if (address.isNull() || !ok || port == 0 || port > 65535) {
        log(QStringLiteral("NtripConAgnss"), QStringLiteral("Invalid caster address"));
        m_connectionState = 4;
        return;
    }
    m_socket->connectToHost(address, quint16(port), QIODevice::ReadWrite);
}

void NtripConAgnss::disconnectCaster()
{
    if (m_socket) {
        // A graceful close may still be waiting for unsent bytes, in which case the connection is
        // aborted.
        m_socket->disconnectFromHost();
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->abort();
        else
            qDebug() << "Disconnected success!";
    }
    if (m_handOverTimer && m_handOverTimer->isActive())
        m_handOverTimer->stop();
    // exit() only tells the event loop to end: the next line still runs, and so does the rest of
    // readClient() when the call came from there.
    exit(0);
    m_loginStage = NotLoggedIn;
}

// Without a connection the bytes are dropped and a new connection is started; Tcp_OnConnected()
// then sends the request that suits the login stage.
void NtripConAgnss::sendRequest(const QByteArray &bytes)
{
    if (m_connectedFlag.loadAcquire() && m_socket) {
        m_socket->write(bytes);
        m_socket->flush();
    } else {
        connectCaster();
    }
}

void NtripConAgnss::SetMountToCasterNoauth()
{
    log(QStringLiteral("SetMountToCasterNoauth"), QStringLiteral("发送不带登录信息"));
    sendRequest(requestWithoutCredentials(m_mountpoint));
}

void NtripConAgnss::SetMountToCaster()
{
    log(QStringLiteral("SetMountToCaster"), QStringLiteral("发送带登录信息"));
    sendRequest(requestWithCredentials(m_mountpoint, m_user, m_password));
}

void NtripConAgnss::Tcp_OnConnected()
{
    m_connectionState = 3;
    const NtripAssistance::CasterReading::Request request = m_reading.connected();
    m_loginStage = m_reading.stage();
    if (!m_loggedConnect) {
        m_loggedConnect = true;
        log(QStringLiteral("NtripConAgnss"), QStringLiteral("Ntrip TCP连接成功 开始登录"));
    }
    // After a 401 the caster closed the first connection: this one asks with the credentials.
    if (request == NtripAssistance::CasterReading::Request::WithCredentials)
        SetMountToCaster();
    else
        SetMountToCasterNoauth();
}

// The socket emits stateChanged() before connected(), so the flag is already set when
// Tcp_OnConnected() sends its request.
void NtripConAgnss::connectState(int socketState)
{
    m_connectedFlag = socketState == QAbstractSocket::ConnectedState ? 1 : 0;
}

// Only a timeout (0) and a refusal (1) are signalled. Other errors, including the caster closing
// the connection, are just logged and set the connection state to 4.
void NtripConAgnss::GetError()
{
    if (!m_socket)
        return;
    const QAbstractSocket::SocketError error = m_socket->error();
    const QString text = m_socket->errorString();
    log(QStringLiteral("NtripConAgnss"), text);
    qDebug() << "NtripConAgnss:" << text;
    if (error == QAbstractSocket::SocketTimeoutError || text.contains(QLatin1String("Connection timed out")))
        emit errorSome(0);
    else if (error == QAbstractSocket::ConnectionRefusedError || text.contains(QLatin1String("Connection refused")))
        emit errorSome(1);
    m_connectionState = 4;
}

void NtripConAgnss::readClient()
{
    if (!m_socket || !m_socket->isOpen() || !m_socket->isReadable())
        return;
    // The reply is judged on its whole first line, however the caster's bytes were cut.
    const NtripAssistance::CasterReading::Step step = m_reading.read(m_socket->readAll());
    // Stored before checkDate(), which may disconnect and set the stage to NotLoggedIn; the other
    // order would undo that.
    m_loginStage = m_reading.stage();
    if (step.judged)
        checkDate(step.login);
    if (step.reconnect)
        connectCaster();
    // Stream bytes that arrived in the same read as the reply are kept too.
    if (!step.stream.isEmpty())
        appendReceived(step.stream);
}

// Turns a judged reply into signals: connection state 3 for a login and 2 for a caster without
// data, authentication state 1 for a wrong mountpoint and 2 for refused credentials.
void NtripConAgnss::checkDate(const NtripAssistance::LoginStep &step)
{
    using NtripAssistance::Outcome;
    switch (step.outcome) {
    case Outcome::LoggedIn:
        emit SignalconnectState(3);
        log(QStringLiteral("checkDate"), QStringLiteral("ConnectCasterOK"));
        break;
    case Outcome::NoSuchMountpoint:
        log(QStringLiteral("checkDate"), QStringLiteral("挂载点错误"));
        emit SignalauthState(1);
        break;
    case Outcome::ConnectedNoData:
        log(QStringLiteral("checkDate"), QStringLiteral("可以连接但是没有数据（Caster Source)"));
        emit SignalconnectState(2);
        break;
    case Outcome::AskWithCredentials:
        break; // the credentials go on a new connection
    case Outcome::CredentialsRefused:
        log(QStringLiteral("checkDate"), QStringLiteral("用户名密码错误"));
        emit SignalauthState(2);
        break;
    case Outcome::NotLoggedIn:
        break;
    }
    if (step.disconnect)
        disconnectCaster();
}

void NtripConAgnss::timeout()
{
    // The window closes in one step, so no byte falls between the hand-over and the emptying.
    const QByteArray window = takeReceived();
    // The window has already been taken, so one that arrives before login or is too short is
    // discarded, not added to the next: 100 bytes are dropped, 101 are handed over.
    if (m_loginStage.loadAcquire() == LoggedIn && window.size() > kMinHandOverBytes)
        config()->setAgnssData(window);
}
