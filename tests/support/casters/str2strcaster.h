#pragma once
// RTKLIB's str2str as a real NTRIP 1.0 caster on loopback: a TCP server input (the test writes the
// stream there) relayed to an NTRIP caster mountpoint, with or without a user and password. The
// process is killed when the object goes.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTcpSocket>

class Str2StrCaster
{
public:
    // An empty user opens the mountpoint to everyone.
    Str2StrCaster(const QString &user, const QString &password, const QString &mountpoint);
    ~Str2StrCaster();

    static bool available();
    // Starts the caster and connects the input; false when it did not come up within a few seconds.
    bool start();
    void stop();
    // Feeds the stream to the caster's clients.
    void send(const QByteArray &bytes);
    quint16 casterPort() const { return m_casterPort; }
    // Bytes the caster relayed back from its clients to the input (their GGA uploads) since the last call.
    QByteArray takeRelayed();

    // A loopback port nothing listens on right now.
    static quint16 freePort();

private:
    bool connectInput();

    QString m_user;
    QString m_password;
    QString m_mountpoint;
    quint16 m_inputPort;
    quint16 m_casterPort;
    QProcess m_process;
    QTcpSocket m_input;
};
