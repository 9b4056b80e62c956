#pragma once
// A real MQTT broker for tests: mosquitto with one TLS listener on a free loopback port (server
// certificate from TestPki), a password file, no anonymous clients, and its verbose log written to
// a file the test reads. Started and killed by the test (the process goes with the object).

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class TestPki;

class MosquittoBroker
{
public:
    explicit MosquittoBroker(const TestPki &pki);
    ~MosquittoBroker();

    void addUser(const QByteArray &user, const QByteArray &password);
    void setRequireClientCertificate(bool required);
    // Writes the configuration and the password file and starts the broker (with a fresh log);
    // true once it accepts connections. port 0 takes a free one; a restart passes the old one.
    bool start(quint16 port = 0);
    void kill();
    quint16 port() const { return m_port; }
    qint64 processId() const { return m_process.processId(); }
    QString error() const { return m_error; }

    QByteArray log() const;
    int count(const QByteArray &text) const { return log().count(text); }
    bool waitForLog(const std::function<bool(const QByteArray &)> &done, int ms) const;
    // Arguments that let mosquitto_sub and mosquitto_pub reach the broker as user.
    QStringList clientArguments(const QByteArray &user, const QByteArray &password, const QByteArray &clientId) const;

private:
    const TestPki &m_pki;
    QTemporaryDir m_dir;
    QProcess m_process;
    QMap<QByteArray, QByteArray> m_users;
    bool m_requireClientCertificate = false;
    quint16 m_port = 0;
    QString m_error;
};
