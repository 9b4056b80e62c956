/*
 * Logs in to an NTRIP caster over TCP, passes on the correction bytes it receives and sends
 * position sentences back on a timer. run() connects, sends the login and enters the event loop,
 * where the rest happens in slots on the same thread. readClient gathers the reply, takeVerdict
 * opens or ends the session, and Tcp_DisConnected reconnects as long as m_budget grants retries. A
 * reconnection is announced only after its login has held for a while or brought data.
 */
#include "ntripclient.h"

#include "commonhelpers.h"
#include "toollogfile.h"

#include <QDebug>
#include <QMetaType>
#include <QMutexLocker>
#include <QTcpSocket>
#include <QTimer>
#include <cmath>

NtripClient::NtripClient(QObject *parent) : QThread(parent)
{
    // Queued signals can carry these types between threads only once they are registered.
    qRegisterMetaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    moveToThread(this); // slots run in the client's own thread
}

NtripClient::~NtripClient()
{
    if (isRunning()) {
        // The interruption request cuts short the polling and retry loops, and quit() ends exec().
        // The request alone would not wake an idle event loop, and wait() would not return.
        requestInterruption();
        quit();
        wait();
    }
    m_socket.reset(); // closed at the end of the last run; its thread has finished
}

void NtripClient::setParametersContext(const QString &host, const QString &port, const QString &user,
                                       const QString &password, const QString &mountPoint)
{
    // Set these before start(): the client's thread reads them without a lock, at each
    // reconnection too.
    m_host = host;
    m_port = port;
    m_user = user;
    m_password = password;
    m_mountPoint = mountPoint;
}

void NtripClient::setGGAReport(quint32 periodSeconds, bool useReceiverGga, double longitude,
                               double latitude, double height)
{
    // A period above 86399 seconds leaves the old interval in place; at the limit the product is
    // 86399000, which fits an int. Zero means that no sentences are sent.
    if (periodSeconds <= 86399)
        m_ggaIntervalMs = int(periodSeconds * 1000);
    m_useReceiverGga = useReceiverGga;
    if (!useReceiverGga) {
        m_longitude = longitude;
        m_latitude = latitude;
        m_height = height;
    }
}

void NtripClient::storeGGA(const QByteArray &gga)
{
    // The lock is shared with onGGATimeout, which takes the sentence in the client's thread. A
    // newer sentence replaces one not yet sent, so the caster gets the latest position and no
    // backlog builds up.
    QMutexLocker lock(&m_ggaMutex);
    if (!isRunning() || gga.isEmpty())
        return;
    if (m_useReceiverGga)
        m_gga = gga;
}

QByteArray NtripClient::buildGGASentence(double longitude, double latitude, double height,
                                         const QDateTime &utc)
{
    // Latitude -33.5 becomes "3330.00000,S" and longitude 151.25 becomes "15115.00000,E": split()
    // drops the sign and the letter brings it back. A latitude of 29.99999999 has 59.9999994
    // minutes, which carry to "3000.00000".
    const QTime t = utc.toUTC().time();
    char timeText[16];
    std::snprintf(timeText, sizeof timeText, "%02d%02d%02d.%03d", t.hour(), t.minute(), t.second(), t.msec());

    // Degrees and minutes; minutes that would print as 60.00000 carry into the degrees.
    auto split = [](double value, int &degrees, double &minutes) {
        degrees = int(std::fabs(std::trunc(value)));
        minutes = std::fabs(value - std::trunc(value)) * 60.0;
        if (minutes >= 59.999995) {
            degrees += 1;
            minutes = 0.0;
        }
    };
    int latDeg = 0;
    int lonDeg = 0;
    double latMin = 0;
    double lonMin = 0;
    split(latitude, latDeg, latMin);
    split(longitude, lonDeg, lonMin);

    char buffer[256] = {};
    std::snprintf(buffer, sizeof buffer, "$GNGGA,%s,%02d%08.5lf,%c,%03d%08.5lf,%c,1,08,1.0,%.3lf,M,0.0,M,,*",
                  timeText, latDeg, latMin, latitude >= 0 ? 'N' : 'S', lonDeg, lonMin,
                  longitude >= 0 ? 'E' : 'W', height);
    QByteArray sentence(buffer);
    const int star = sentence.indexOf('*');
    // The checksum covers what lies between '$' and '*', both excluded: it starts at index 1 and
    // runs for star - 1 characters.
    const quint8 sum = nmeaChecksum(sentence.constData() + 1, star - 1);
    char tail[8];
    std::snprintf(tail, sizeof tail, "%02X\r\n", sum);
    sentence.append(tail);
    return sentence;
}

void NtripClient::run()
{
    m_logFile = std::fopen("NtripClient.log", "a");
    if (!m_logFile) {
        emit ConnectState(QStringLiteral("NtripClient.log Creation failed"), 0);
        return;
    }
    writeLogFile(m_logFile, "Start running Ntrip Client\n");
    // The thread can be started again, so the state left by an earlier run is cleared before
    // connecting.
    m_connected = 0;
    m_loggedIn = 0;
    m_budget.giveUp();
    m_attemptLogOnly = false;
    // The timers are created here, not in the constructor, so that they belong to this thread and
    // its event loop fires them. They are single-shot and started by the slots that need them.
    m_ggaTimer = new QTimer;
    m_ggaTimer->setSingleShot(true);
    m_ggaTimer->setInterval(m_ggaIntervalMs);
    m_replyTimer = new QTimer;
    m_replyTimer->setSingleShot(true);
    connect(m_replyTimer, &QTimer::timeout, this, &NtripClient::onReplyTimeout, Qt::DirectConnection);
    m_holdTimer = new QTimer;
    m_holdTimer->setSingleShot(true);
    connect(m_holdTimer, &QTimer::timeout, this, &NtripClient::onLoginHeld, Qt::DirectConnection);

    writeLogFile(m_logFile, "Start connecting to server\n");
    connectToCaster();

    bool connected = false;
    // Adds up to 30 waits of at most 100 ms, about three seconds, to the second connectToCaster
    // may already have spent. A stop request is noticed between two waits.
    for (int poll = 0; poll < 30 && !isInterruptionRequested(); ++poll) {
        if (m_socket->state() == QAbstractSocket::ConnectedState) {
            connected = true;
            break;
        }
        if (m_socket->state() == QAbstractSocket::ConnectingState || m_socket->state() == QAbstractSocket::HostLookupState)
            m_socket->waitForConnected(100);
        else
            msleep(100);
    }
    // The loop tests the state before it waits, so a connection made during its last wait shows up
    // only here.
    if (!connected && m_socket->state() == QAbstractSocket::ConnectedState)
        connected = true;

    if (connected) {
        writeLogFile(m_logFile, "Send authentication HTTP request.\n");
        sendLoginRequest();
        connect(m_ggaTimer, &QTimer::timeout, this, &NtripClient::onGGATimeout, Qt::DirectConnection);
        exec();

        // The link is cut before the socket closes; otherwise the client's own closing would count
        // as a loss and start a reconnection.
        disconnect(m_socket.get(), &QTcpSocket::disconnected, this, &NtripClient::Tcp_DisConnected);
        m_loggedIn = 0;
        m_budget.giveUp();
        if (m_connected) {
            m_socket->disconnectFromHost();
            if (m_socket->state() != QAbstractSocket::UnconnectedState && m_socket->waitForDisconnected(1000))
                qDebug() << "Disconnected success!";
        }
        if (m_socket->isOpen())
            m_socket->close();
    } else {
        writeLogFile(m_logFile, "Please check if the IP address and port number are correct.\n");
        if (!isInterruptionRequested()) // a stop while connecting is no failure to report
            emit ConnectState(QStringLiteral("Please check if the IP address and port number are correct."), 0);
        disconnect(m_socket.get(), &QTcpSocket::disconnected, this, &NtripClient::Tcp_DisConnected);
        m_socket->abort();
    }

    m_ggaTimer->stop();
    delete m_ggaTimer;
    m_ggaTimer = nullptr;
    delete m_replyTimer;
    m_replyTimer = nullptr;
    delete m_holdTimer;
    m_holdTimer = nullptr;
    // The log closes last, because closing the socket above still reaches connectState, which
    // writes to it.
    writeLogFile(m_logFile, "Stop Ntrip.\n");
    std::fclose(m_logFile);
    m_logFile = nullptr;
}

quint16 NtripClient::portNumber() const
{
    // Text that is not a number gives port 0.
    return quint16(m_port.toUInt(nullptr, 10));
}

bool NtripClient::sleepInterruptible(int milliseconds)
{
    // Sleeps in slices so that a stop request waits for one slice at most: 250 ms becomes 100, 100
    // and 50. The result is false when a stop was requested, even during the last slice.
    for (int slept = 0; slept < milliseconds; slept += 100) {
        if (isInterruptionRequested())
            return false;
        msleep(static_cast<unsigned long>(qMin(100, milliseconds - slept)));
    }
    return !isInterruptionRequested();
}

void NtripClient::connectToCaster()
{
    // The socket is made on the first run and kept for later ones, so its three lasting
    // connections are made once.
    if (!m_socket) {
        m_socket = std::make_unique<QTcpSocket>();
        connect(m_socket.get(), &QTcpSocket::errorOccurred, this, &NtripClient::GetError);
        connect(m_socket.get(), &QTcpSocket::readyRead, this, &NtripClient::readClient);
        connect(m_socket.get(), &QTcpSocket::stateChanged, this, &NtripClient::connectState);
    }
    // run() cuts this connection at its end, so each run makes it again, and UniqueConnection
    // prevents a double. It is queued because the slot aborts and reconnects the very socket that
    // emits the signal, which must first have finished emitting.
    connect(m_socket.get(), &QTcpSocket::disconnected, this, &NtripClient::Tcp_DisConnected,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    if (m_socket->isOpen()) {
        qDebug() << "m_NtripCSocket->isOpen()";
        m_socket->abort();
        m_socket->close();
    }
    writeLogFile(m_logFile, "ip=\"%s\" port=\"%d\"\n", m_host.toUtf8().constData(), int(portNumber()));
    m_lastAttempt.start();
    m_socket->connectToHost(m_host, portNumber(), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    if (!m_socket->waitForConnected(1000))
        writeLogFile(m_logFile, "Fail to connect to server\n");
    else
        writeLogFile(m_logFile, "Successed to connect to server\n");
}

void NtripClient::sendLoginRequest()
{
    // Basic authorization is the Base64 form of "user:password"; "a:b" gives "YTpi".
    const QByteArray credentials = (m_user + QLatin1Char(':') + m_password).toLocal8Bit().toBase64();
    QString request = QStringLiteral("GET /%1 HTTP/1.0\r\nUser-Agent: NTRIP Tessarox/1.4.10\r\n").arg(m_mountPoint);
    request += QStringLiteral("Accept:*/*\r\n");
    request += QStringLiteral("Connection:close\r\nAuthorization: Basic %1\r\n\r\n").arg(QString::fromLatin1(credentials));
    // The password and the authorization header never reach the log.
    if (!m_attemptLogOnly)
        writeLogFile(m_logFile, "user=\"%s\" password=\"******\" mountPoint=\"%s\"\n",
                     m_user.toUtf8().constData(), m_mountPoint.toUtf8().constData());
    // The reader ignores chunks once it has a verdict, so the previous login's verdict has to go
    // before this one's reply can be judged.
    resetReply();
    writeToCaster(request.toLocal8Bit());
}

void NtripClient::writeToCaster(const QByteArray &bytes)
{
    // Bytes offered without a connection are dropped, not kept for later.
    if (m_connected && m_socket && m_socket->isWritable())
        m_socket->write(bytes);
}

void NtripClient::resetReply()
{
    m_reply.reset();
    if (m_replyTimer)
        m_replyTimer->stop();
}

void NtripClient::readClient()
{
    if (!m_socket || !m_socket->isOpen() || !m_socket->isReadable())
        return;
    const QByteArray data = m_socket->readAll();
    if (data.isEmpty())
        return;
    m_bytesReceived += data.size();
    if (m_loggedIn) {
        if (!m_budget.loginHeld())
            onLoginHeld(); // correction data came: this login is real
        emit bytesRead(data);
        return;
    }
    if (m_reply.verdict() == NtripReplyReader::Verdict::Refused)
        return; // the rest of a refusal (a source table, an error page) is no correction data
    // The reply is judged on its whole first line, which may arrive in pieces.
    if (m_reply.feed(data) == NtripReplyReader::Verdict::Pending) {
        // The time-out starts with the first incomplete piece and later pieces do not restart it,
        // so a reply that trickles in cannot extend its time.
        if (m_replyTimer && !m_replyTimer->isActive()) {
            m_replyTimer->setInterval(m_replyTimeoutMs);
            m_replyTimer->start();
        }
        return;
    }
    takeVerdict();
}

void NtripClient::onReplyTimeout()
{
    // An unfinished line is judged as it stands: "ICY 200 OK" without its line end is still
    // accepted.
    if (!m_loggedIn && m_reply.waiting()) {
        m_reply.finish();
        takeVerdict();
    }
}

void NtripClient::takeVerdict()
{
    if (m_replyTimer)
        m_replyTimer->stop();
    if (m_reply.verdict() != NtripReplyReader::Verdict::Accepted) {
        closeAfterRefusal();
        emit ConnectState(QStringLiteral("NTRIP disconnected"), 0);
        return;
    }
    // Set before anything below, since onLoginHeld returns at once while no login is recorded.
    m_loggedIn = 1;
    // Said reconnected only once this login holds (onLoginHeld): a caster that accepts and closes
    // has only used up a retry (Tcp_DisConnected).
    m_budget.loginAccepted();
    if (m_holdTimer)
        m_holdTimer->start(m_loginHoldMs);
    // A timer still running from before a reconnection keeps its rhythm. Otherwise the first
    // sentence goes out one full interval after the login.
    if (m_ggaTimer && !m_ggaTimer->isActive() && m_ggaIntervalMs != 0) {
        m_ggaTimer->setInterval(m_ggaIntervalMs);
        m_ggaTimer->start();
    }
    // Only what follows the reply line is correction data.
    const QByteArray rest = m_reply.takeRest();
    if (!rest.isEmpty()) {
        // Data behind the reply line proves the login at once, and confirming it first puts the
        // reconnect message ahead of the data it belongs to.
        onLoginHeld();
        emit bytesRead(rest);
    }
}

void NtripClient::closeAfterRefusal()
{
    // Whatever the caster sends after an answer that is no acceptance (a source table, an error
    // page, an endless stream) is not read: the connection ends here, and with it any reconnection.
    // Its end is this refusal, not one more loss to report.
    disconnect(m_socket.get(), &QTcpSocket::disconnected, this, &NtripClient::Tcp_DisConnected);
    m_budget.giveUp();
    m_socket->abort();
}

void NtripClient::onLoginHeld()
{
    if (!m_loggedIn)
        return;
    // Reached when the hold time runs out or when the first data arrives, whichever comes first;
    // stopping the timer keeps the second path from following.
    if (m_holdTimer)
        m_holdTimer->stop();
    if (m_budget.holdLogin()) {
        qDebug() << "socket reconnect success";
        emit ConnectState(QStringLiteral("NTRIP reconnect successed"), 2);
    }
}

void NtripClient::onGGATimeout()
{
    QByteArray line;
    {
        // The lock covers only the choice of the sentence, so storeGGA never waits for the socket.
        // A receiver's sentence is sent once: if no new one has come by the next turn, nothing
        // goes out.
        QMutexLocker lock(&m_ggaMutex);
        if (!m_useReceiverGga) {
            line = buildGGASentence(m_longitude, m_latitude, m_height, QDateTime::currentDateTimeUtc());
        } else if (!m_gga.isEmpty()) {
            line = m_gga;
            m_gga.clear();
        }
    }
    if (m_loggedIn && !line.isEmpty())
        writeToCaster(line);
    // The timer is single-shot, so each turn starts the next, also while a reconnection has the
    // client logged out.
    if (m_ggaIntervalMs != 0 && m_ggaTimer)
        m_ggaTimer->start();
}

void NtripClient::Tcp_DisConnected()
{
    qDebug() << "Tcp_DisConnected" << QThread::currentThreadId();
    if (m_holdTimer)
        m_holdTimer->stop();
    // A connection lost before its login was accepted, with no reconnection under way, is reported
    // as ended and not retried.
    if (!m_loggedIn && !m_budget.reconnecting()) {
        emit ConnectState(QStringLiteral("NTRIP disconnected"), 0);
        return;
    }
    // Only the end of a login that held begins a new reconnection with all its retries. The end of
    // an attempt that had not held (the caster closed before it accepted the login, or soon after)
    // is a failed retry of the reconnection under way.
    const bool held = m_loggedIn && m_budget.loginHeld();
    if (m_budget.connectionLost()) {
        emit ConnectState(QStringLiteral("NTRIP reconnecting"), 1);
        m_attemptLogOnly = true;
    }
    // held was worked out above because this line clears the flag it depends on.
    m_loggedIn = 0;
    m_connected = 0;
    m_socket->abort();
    bool connected = false;
    // At once only after a login that held and began a pause or more ago, so that no peer can make
    // the client reconnect faster than one attempt per pause.
    if (held && m_lastAttempt.hasExpired(m_reconnectIntervalMs)) {
        // This immediate attempt does not call takeRetry(), so the loop below still has its full
        // number of retries if it fails.
        startAttempt();
        connected = m_socket->waitForConnected(100);
    }
    // The stop request is tested before takeRetry(), so a stop uses up no retry. Each turn begins
    // a connection, gives it the whole pause, then allows 100 ms more for it to complete. The
    // event loop stands still meanwhile, so timers and queued slots wait until this slot returns.
    while (!connected && !isInterruptionRequested() && m_budget.takeRetry()) {
        startAttempt();
        if (!sleepInterruptible(m_reconnectIntervalMs))
            break;
        connected = m_socket->waitForConnected(100);
    }
    // Pieces of a reply from the lost connection must not be joined to the next caster answer.
    resetReply();
    if (m_socket->state() == QAbstractSocket::ConnectedState && !isInterruptionRequested()) {
        // Reported as reconnected once the caster accepts this login and it holds (onLoginHeld).
        sendLoginRequest();
    } else {
        qDebug() << "socket reconnect fail";
        m_socket->abort();
        m_budget.giveUp();
        emit ConnectState(QStringLiteral("NTRIP reconnect fail"), 0);
    }
}

void NtripClient::startAttempt()
{
    writeLogFile(m_logFile, "Reconnecting to server, retry %d of %d.\n", m_budget.retriesUsed(), m_budget.maxRetries());
    // Restarted with each attempt, so the pause test in Tcp_DisConnected measures from the start
    // of the latest one. The connection is only begun here; the caller waits for it.
    m_lastAttempt.start();
    m_socket->abort();
    m_socket->connectToHost(m_host, portNumber(), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void NtripClient::connectState(QAbstractSocket::SocketState state)
{
    // Once a reconnection has begun, only the attempts are logged until run() starts anew, which
    // keeps long outages from filling the file.
    if (!m_attemptLogOnly)
        writeLogFile(m_logFile, "NtripCSocket->state() = %d.\n", int(state));
    qDebug() << "m_NtripCSocket->state()" << state;
    // Socket and client share a thread, so this slot runs inside waitForConnected(). The flag is
    // therefore already set when sendLoginRequest writes, and writeToCaster lets the request
    // through.
    m_connected = state == QAbstractSocket::ConnectedState ? 1 : 0;
}

void NtripClient::GetError(QAbstractSocket::SocketError)
{
    // Errors are only logged here; the waits in run() and Tcp_DisConnected decide what follows
    // from a failed or lost connection.
    if (m_socket && !m_attemptLogOnly)
        writeLogFile(m_logFile, "error = %s.\n", m_socket->errorString().toUtf8().constData());
}
