#pragma once
// A small NTRIP caster for tests of the NTRIP server role: it accepts "SOURCE <password> <mount>"
// logins on 127.0.0.1, answers "ICY 200 OK" (optionally late or in two pieces) or refuses a wrong
// password or mount point, records everything it receives and drops connections on demand. It can
// also stop reading once it has accepted a login, with a small receive buffer, so that what a
// server sends piles up on the server's side until the caster reads again.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class NtripCasterFixture : public QObject
{
    Q_OBJECT
public:
    NtripCasterFixture(const QString &password, const QString &mountPoint, QObject *parent = nullptr);
    ~NtripCasterFixture() override;

    // Listens on 127.0.0.1, on a free port by default or on a given one (to come back after close()).
    bool listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    // Stops listening and drops every client: the caster is gone.
    void close();

    // Delay between the complete SOURCE request and the OK reply.
    void setReplyDelay(int milliseconds) { m_replyDelayMs = milliseconds; }
    // Sends the OK reply in two writes, some milliseconds apart.
    void setSplitReply(bool split) { m_splitReply = split; }
    // Set before listen(): after its OK the caster reads nothing more from that connection, and
    // the kernel holds at most about receiveBufferBytes of it, so the sender's window closes.
    void setStallAfterLogin(int receiveBufferBytes) { m_stallBuffer = receiveBufferBytes; m_stalled = true; }
    // Reads every connection again, from now on.
    void resumeReading();

    int connectionCount() const { return m_connections; }
    int acceptedCount() const { return m_accepted; }
    int refusedCount() const { return m_refused; }
    // The login header (up to the empty line) of each connection, in order.
    QList<QByteArray> loginRequests() const { return m_loginRequests; }
    // Bytes received after an OK was sent, over every connection, in order.
    QByteArray stream() const { return m_stream; }
    // Bytes that arrived after a login header but before the OK went out.
    int bytesBeforeAccept() const { return m_bytesBeforeAccept; }

    // Aborts every client connection.
    void dropConnections();

signals:
    void loginAccepted(int count);
    void loginRefused(int count);

private:
    struct Client
    {
        QPointer<QTcpSocket> socket;
        QByteArray header;
        bool headerDone = false;
        bool accepted = false;
    };

    void onNewConnection();
    void onReadyRead(Client *client);
    void answer(Client *client);

    QTcpServer m_server;
    quint16 m_port = 0;
    QString m_password;
    QString m_mountPoint;
    int m_replyDelayMs = 0;
    bool m_splitReply = false;
    int m_stallBuffer = 0;
    bool m_stalled = false;
    QList<Client *> m_clients;
    int m_connections = 0;
    int m_accepted = 0;
    int m_refused = 0;
    QList<QByteArray> m_loginRequests;
    QByteArray m_stream;
    int m_bytesBeforeAccept = 0;
};
