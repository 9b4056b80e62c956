#pragma once
// Certificates for TLS tests, made by the openssl program in a temporary directory at test time
// (EC P-256, valid two days):
//   ca.pem / ca.key            the test CA
//   server.pem / server.key    "localhost" (DNS name only, no address), signed by the test CA
//   client.pem / client.key    a client certificate signed by the test CA
//   otherca.pem                a second CA that signed nothing the servers use

#include <QString>
#include <QTemporaryDir>

class TestPki
{
public:
    TestPki();
    // False (with the reason in error()) when openssl is missing or fails.
    bool create();
    QString error() const { return m_error; }
    QString dir() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    QString caFile() const { return file(QStringLiteral("ca.pem")); }
    QString otherCaFile() const { return file(QStringLiteral("otherca.pem")); }
    QString serverCert() const { return file(QStringLiteral("server.pem")); }
    QString serverKey() const { return file(QStringLiteral("server.key")); }
    QString clientCert() const { return file(QStringLiteral("client.pem")); }
    QString clientKey() const { return file(QStringLiteral("client.key")); }

private:
    bool run(const QStringList &arguments);

    QTemporaryDir m_dir;
    QString m_error;
};
