/*
 * Runs str2str as a child process and holds the TCP connection that feeds it. The two ports are
 * chosen at construction, start launches the process and retries until both ports answer, and send
 * and takeRelayed then use the one input socket.
 */
#include "casters/str2strcaster.h"

#include "loopbackports.h"

#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

Str2StrCaster::Str2StrCaster(const QString &user, const QString &password, const QString &mountpoint)
    : m_user(user), m_password(password), m_mountpoint(mountpoint), m_inputPort(freePort()), m_casterPort(freePort())
{}

Str2StrCaster::~Str2StrCaster()
{
    stop();
}

bool Str2StrCaster::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("str2str")).isEmpty();
}

quint16 Str2StrCaster::freePort()
{
    return freeLoopbackPort();
}

bool Str2StrCaster::start()
{
    // User u with password p gives "u:p@" before the host part; an empty user leaves it out,
    // password included.
    const QString account = m_user.isEmpty() ? QString() : m_user + QLatin1Char(':') + m_password + QLatin1Char('@');
    m_process.setProgram(QStringLiteral("str2str"));
    m_process.setArguments({QStringLiteral("-in"), QStringLiteral("tcpsvr://:%1").arg(m_inputPort),
                            QStringLiteral("-out"),
                            QStringLiteral("ntripc://%1:%2/%3").arg(account).arg(m_casterPort).arg(m_mountpoint),
                            QStringLiteral("-b"), QStringLiteral("1")});
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return false;
    // Up to 50 tries with 100 ms between them, as the process needs time to open its ports after
    // it has started.
    for (int k = 0; k < 50; ++k) {
        if (loopbackAccepts(m_casterPort) && connectInput())
            return true;
        QTest::qWait(100);
    }
    return false;
}

void Str2StrCaster::stop()
{
    m_input.abort();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        // Waiting lets the process really end, so its ports are released before stop returns.
        m_process.waitForFinished(5000);
    }
}

bool Str2StrCaster::connectInput()
{
    // Drops what an earlier try left behind, since connectToHost needs an unconnected socket.
    m_input.abort();
    m_input.connectToHost(QHostAddress::LocalHost, m_inputPort);
    return m_input.waitForConnected(500);
}

void Str2StrCaster::send(const QByteArray &bytes)
{
    m_input.write(bytes);
    m_input.flush();
}

QByteArray Str2StrCaster::takeRelayed()
{
    // A zero timeout fetches what has already arrived without waiting, even if the event loop
    // hasn't run.
    m_input.waitForReadyRead(0);
    return m_input.readAll();
}
