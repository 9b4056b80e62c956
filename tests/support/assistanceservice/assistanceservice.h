#pragma once
// Stand-in for the assistance-data web service, for tests: listens on 127.0.0.1, in plain HTTP or
// TLS (certificate and key given by the test), records every request, checks the request line and
// the RXN-BASIC account header, and answers each request with the next scripted reply: 200 with the
// ephemeris frames of the requested systems (taken from a real RTCM 3 capture) or any other status,
// its body cut into pieces, with a given number of header lines, without Content-Length, short of
// its Content-Length (the connection then stays open), after interim replies, or a byte at a time.
// It has no account of its own: a test sets the one it expects, and every request is refused with
// 401 until then.
//
//   AssistanceService service;
//   service.setAccount("C", "M", "D", "P");
//   service.listen();
//   client.setUrl(QStringLiteral("http://127.0.0.1:%1").arg(service.port()));

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

class QSslSocket;

struct ServiceReply
{
    int status = 200;
    // The body; null: a 200 carries the frames of the requested systems, other codes nothing.
    QByteArray body;
    int pieces = 1;            // the body leaves in this many writes, a few milliseconds apart
    int headerLines = 0;       // total header lines after the status line (padded); 0: the usual three
    bool contentLength = true; // false: no Content-Length, the body ends when the connection closes
    int shortBy = 0;           // bytes of the body never sent; the connection stays open
    bool hold = false;         // wait for release() before answering
    QByteArray interim;        // sent before the status line, e.g. "HTTP/1.1 100 Continue\r\n\r\n"
    int trickleMs = 0;         // above 0: the whole reply leaves one byte every trickleMs
};

class AssistanceService : public QTcpServer
{
    Q_OBJECT

public:
    // Default host name for settings under test: a name of the reserved example domain.
    static const char kDefaultHost[];

    explicit AssistanceService(QObject *parent = nullptr);
    ~AssistanceService() override;

    bool listenPlain();
    bool listenTls(const QString &certificatePem, const QString &keyPem);
    quint16 port() const { return serverPort(); }

    void setAccount(const QString &cId, const QString &mId, const QString &dId, const QString &pw);
    // Replies in order; once they are used up, every request gets the default reply.
    void queueReply(const ServiceReply &reply) { m_script.append(reply); }
    void setDefaultReply(const ServiceReply &reply) { m_defaultReply = reply; }
    // Answers the requests waiting under a held reply.
    void release();
    // Closes every connection still open (a reply short of its length keeps its connection open).
    void closeConnections();

    // Every whole request (header and body) as received, in order.
    QList<QByteArray> requests() const { return m_requests; }
    int connectionCount() const { return m_connections; }
    // Connections that sent at least one byte (a failed TLS handshake sends none over TLS).
    int bytesReceived() const { return m_bytesReceived; }

    // The frames of the capture for the systems named in a request body ("GPS:2NAF", ...).
    static QByteArray ephemerisFrames(const QByteArray &requestBody);
    static QByteArray captureBytes();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Pending
    {
        QPointer<QSslSocket> socket;
        ServiceReply reply;
        QByteArray requestBody;
    };

    void onReadyRead(QSslSocket *socket);
    void answer(QSslSocket *socket, const ServiceReply &reply, const QByteArray &requestBody);
    void writePieces(QPointer<QSslSocket> socket, QList<QByteArray> pieces, bool closeAtEnd, int gapMs);

    bool m_tls = false;
    QSslCertificate m_certificate;
    QSslKey m_key;
    bool m_accountSet = false;
    QByteArray m_expectedAuthorization;
    QList<ServiceReply> m_script;
    ServiceReply m_defaultReply;
    QList<Pending> m_held;
    QList<QByteArray> m_requests;
    int m_connections = 0;
    int m_bytesReceived = 0;
};

// Test certificates made with the openssl program: a CA, a server certificate signed by it for the
// names given, and a self-signed certificate no one trusts.
struct TestCertificates
{
    QString caCertificate;
    QString serverCertificate;
    QString serverKey;
    QString untrustedCertificate;
    QString untrustedKey;

    // subjectAltName entries such as "DNS:localhost"; false when openssl failed.
    bool make(const QString &directory, const QString &subjectAltName);
};
