/*
 * Runs a real mosquitto process for a test and lets the test wait on its log file. addUser and
 * setRequireClientCertificate only store settings; start turns them into a password file and a
 * configuration in a temporary directory, launches the process and tries the port until it
 * answers. What the broker did afterwards is learnt from the log file, which log and waitForLog
 * read anew on each call. For a restart, call kill first and then start with the old port.
 */
#include "fakecloud/broker.h"

#include "loopbackports.h"

#include "fakecloud/testpki.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace {

QString userName()
{
    const passwd *entry = getpwuid(geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QStringLiteral("root");
}

} // namespace

// Only a reference is kept, and start and clientArguments read the file paths through it, so pki
// must outlive the broker.
MosquittoBroker::MosquittoBroker(const TestPki &pki) : m_pki(pki) {}

MosquittoBroker::~MosquittoBroker()
{
    kill();
}

// Takes effect at the next start, which rebuilds the password file; adding the same user again
// replaces the password.
void MosquittoBroker::addUser(const QByteArray &user, const QByteArray &password)
{
    m_users.insert(user, password);
}

void MosquittoBroker::setRequireClientCertificate(bool required)
{
    m_requireClientCertificate = required;
}

bool MosquittoBroker::start(quint16 port)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mosquitto"), {QStringLiteral("/usr/sbin"),
                                                                     QStringLiteral("/usr/bin")})
            .isEmpty()) {
        m_error = QStringLiteral("mosquitto is not installed");
        return false;
    }
    const QString passwords = m_dir.filePath(QStringLiteral("passwd"));
    // The option -c creates the password file and would overwrite an existing one. With the old
    // file gone, the existence test below gives -c to the first user only, and a second user is
    // appended.
    QFile::remove(passwords);
    for (auto it = m_users.constBegin(); it != m_users.constEnd(); ++it) {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments;
        if (!QFile::exists(passwords))
            arguments << QStringLiteral("-c");
        arguments << QStringLiteral("-b") << passwords << QString::fromLatin1(it.key()) << QString::fromLatin1(it.value());
        tool.start(QStringLiteral("mosquitto_passwd"), arguments);
        if (!tool.waitForFinished(10000) || tool.exitCode() != 0) {
            m_error = QStringLiteral("mosquitto_passwd failed: ") + QString::fromLocal8Bit(tool.readAll());
            return false;
        }
    }
    m_port = port ? port : freeLoopbackPort();
    const QString config = m_dir.filePath(QStringLiteral("mosquitto.conf"));
    QFile out(config);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = QStringLiteral("cannot write the configuration");
        return false;
    }
    out.write(QStringLiteral("listener %1 127.0.0.1\n").arg(m_port).toLocal8Bit());
    out.write(QStringLiteral("cafile %1\ncertfile %2\nkeyfile %3\n")
                  .arg(m_pki.caFile(), m_pki.serverCert(), m_pki.serverKey())
                  .toLocal8Bit());
    out.write(QStringLiteral("password_file %1\nallow_anonymous false\n").arg(passwords).toLocal8Bit());
    if (m_requireClientCertificate)
        out.write("require_certificate true\n");
    // Started as root, mosquitto switches to the account named by user. Naming the current account
    // keeps the certificates and this private temporary directory readable and the log writable.
    out.write(QStringLiteral("log_dest file %1\nuser %2\n")
                  .arg(m_dir.filePath(QStringLiteral("mosquitto.log")), userName())
                  .toLocal8Bit());
    out.close();
    QFile::remove(m_dir.filePath(QStringLiteral("mosquitto.log"))); // each start logs afresh
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("mosquitto"), {QStringLiteral("-c"), config, QStringLiteral("-v")});
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("mosquitto did not start");
        return false;
    }
    // waitForStarted only tells that the process exists; its listener opens some time later, hence
    // the repeated connection attempts.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        if (m_process.state() == QProcess::NotRunning) {
            m_error = QStringLiteral("mosquitto ended: ") + QString::fromLocal8Bit(log());
            return false;
        }
        if (loopbackAccepts(m_port, 200))
            return true;
        QThread::msleep(20);
    }
    m_error = QStringLiteral("mosquitto does not accept connections");
    return false;
}

// Waiting for the end brings m_process back to NotRunning, which QProcess needs before it can be
// started again.
void MosquittoBroker::kill()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QByteArray MosquittoBroker::log() const
{
    QFile in(m_dir.filePath(QStringLiteral("mosquitto.log")));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The condition is tested before the time, so even ms = 0 gives the log one look.
bool MosquittoBroker::waitForLog(const std::function<bool(const QByteArray &)> &done, int ms) const
{
    QElapsedTimer waited;
    waited.start();
    while (!done(log())) {
        if (waited.elapsed() >= ms)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// Holds the port of the latest start, so call it after that. No client certificate is included; a
// broker that requires one needs further arguments from the caller.
QStringList MosquittoBroker::clientArguments(const QByteArray &user, const QByteArray &password,
                                             const QByteArray &clientId) const
{
    return {QStringLiteral("-h"), QStringLiteral("localhost"), QStringLiteral("-p"), QString::number(m_port),
            QStringLiteral("--cafile"), m_pki.caFile(), QStringLiteral("-u"), QString::fromLatin1(user),
            QStringLiteral("-P"), QString::fromLatin1(password), QStringLiteral("-i"), QString::fromLatin1(clientId)};
}
