/*
 * Serves scripted HTTP replies to a client under test and keeps what the client sent. An accepted
 * socket feeds onReadyRead, which cuts whole requests out of a per-socket buffer, picks a scripted
 * or default reply and checks the request line and account. The reply then goes to answer, which
 * builds the bytes, and writePieces, which sends them on a timer; a held reply waits in m_held
 * until release. Everything runs on Qt signals and timers, so the event loop must turn. The
 * certificate half runs the openssl program to make the files that listenTls loads.
 */
#include "assistanceservice.h"

#include "rtcmframe.h"
#include "sharedcaptures.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSslSocket>
#include <QTimer>

namespace {
const QByteArray kRequestLine = "POST /rxn-api/locationApi/rtcm HTTP/1.1";
constexpr int kMaxHeader = 65536;
constexpr int kPieceGapMs = 20;

QByteArray reason(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

ServiceReply statusOnly(int status)
{
    ServiceReply reply;
    reply.status = status;
    return reply;
}

// Header value of name (without the colon), case-insensitive; null when absent.
QByteArray headerValue(const QList<QByteArray> &lines, const QByteArray &name)
{
    for (const QByteArray &line : lines) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1);
    }
    return QByteArray();
}

bool runOpenssl(const QStringList &arguments, const QString &directory)
{
    QProcess openssl;
    openssl.setWorkingDirectory(directory);
    // Error output is merged into standard output, so the warning below can print openssl's own
    // message with a single readAll.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // A program that can't be started also ends here, because waitForFinished then returns false.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        qWarning("openssl %s failed: %s", qPrintable(arguments.join(QLatin1Char(' '))),
                 openssl.readAll().constData());
        return false;
    }
    return true;
}
} // namespace

const char AssistanceService::kDefaultHost[] = "rxn.example.com";

AssistanceService::AssistanceService(QObject *parent) : QTcpServer(parent) {}

AssistanceService::~AssistanceService() = default;

bool AssistanceService::listenPlain()
{
    m_tls = false;
    // Port 0 lets the system choose a free port; port() tells which one once listening has begun.
    return listen(QHostAddress::LocalHost, 0);
}

bool AssistanceService::listenTls(const QString &certificatePem, const QString &keyPem)
{
    QFile certificate(certificatePem);
    QFile key(keyPem);
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    m_certificate = QSslCertificate(certificate.readAll(), QSsl::Pem);
    // The key bytes are read once and kept, since a second readAll on the same file would return
    // nothing for the RSA attempt.
    const QByteArray keyBytes = key.readAll();
    // QSslKey has to be told the algorithm, so EC is tried first and RSA only when that gives a
    // null key.
    m_key = QSslKey(keyBytes, QSsl::Ec, QSsl::Pem);
    if (m_key.isNull())
        m_key = QSslKey(keyBytes, QSsl::Rsa, QSsl::Pem);
    if (m_certificate.isNull() || m_key.isNull())
        return false;
    m_tls = true;
    return listen(QHostAddress::LocalHost, 0);
}

void AssistanceService::setAccount(const QString &cId, const QString &mId, const QString &dId, const QString &pw)
{
    m_accountSet = true;
    // The whole header value is compared as one string, so field order and commas count. Account
    // C, M, D, P gives "RXN-BASIC cId=C,mId=M,dId=D,pw=P".
    m_expectedAuthorization = "RXN-BASIC cId=" + cId.toUtf8() + ",mId=" + mId.toUtf8() + ",dId=" + dId.toUtf8()
        + ",pw=" + pw.toUtf8();
}

void AssistanceService::release()
{
    // The list is copied and emptied before the first answer, so each held request is answered
    // once, in order of arrival.
    const QList<Pending> held = m_held;
    m_held.clear();
    for (const Pending &pending : held) {
        // The QPointer is null when the client disconnected while waiting and its socket was
        // deleted; that request is passed over.
        if (pending.socket) {
            ServiceReply reply = pending.reply;
            reply.hold = false;
            answer(pending.socket, reply, pending.requestBody);
        }
    }
}

void AssistanceService::closeConnections()
{
    // Accepted sockets are direct children of the service, so the child list serves as the list of
    // open connections. disconnectFromHost still sends bytes already queued before it closes.
    for (QSslSocket *socket : findChildren<QSslSocket *>(QString(), Qt::FindDirectChildrenOnly))
        socket->disconnectFromHost();
}

void AssistanceService::incomingConnection(qintptr descriptor)
{
    // The same socket class serves both modes: until startServerEncryption is called, a QSslSocket
    // acts as a plain TCP socket.
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Counted before any handshake, so a client that rejects the certificate raises
    // connectionCount but not bytesReceived.
    ++m_connections;
    socket->setProperty("sentBytes", false);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    if (m_tls) {
        // Certificate and key must be set before the handshake starts. VerifyNone means the client
        // isn't asked for a certificate of its own.
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        socket->startServerEncryption();
    }
}

void AssistanceService::onReadyRead(QSslSocket *socket)
{
    // A request may arrive in several parts. The unfinished rest is kept in a property of the
    // socket, so connections don't mix and the rest goes when the socket does.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    // The flag makes m_bytesReceived count connections, not reads. Over TLS, readAll yields
    // decrypted data only, so handshake bytes don't count.
    if (!buffer.isEmpty() && !socket->property("sentBytes").toBool()) {
        socket->setProperty("sentBytes", true);
        ++m_bytesReceived;
    }
    // Each turn takes one whole request from the front of the buffer, so two requests that arrive
    // together are both answered.
    for (;;) {
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            // Without an end of header, more than 65536 bytes bring a 400 and are dropped; up to
            // that size the code waits for more.
            if (buffer.size() > kMaxHeader) {
                answer(socket, statusOnly(400), QByteArray());
                buffer.clear();
            }
            break;
        }
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        QList<QByteArray> trimmed;
        for (const QByteArray &line : lines)
            trimmed.append(line.trimmed());
        // A missing or unreadable length becomes 0, and the request then ends at the blank line.
        // With the header ending at 200 and a length of 50, the request is whole at 200 + 4 + 50 =
        // 254 bytes.
        const int bodyLength = headerValue(trimmed, "Content-length").trimmed().toInt();
        if (buffer.size() < headerEnd + 4 + bodyLength)
            break;
        const QByteArray request = buffer.left(headerEnd + 4 + bodyLength);
        const QByteArray body = buffer.mid(headerEnd + 4, bodyLength);
        buffer.remove(0, request.size());
        // Recorded before the checks, so refused requests show up in requests() too.
        m_requests.append(request);

        // The scripted reply is taken before the checks, so a request refused with 400 or 401
        // still uses one up.
        ServiceReply reply = m_script.isEmpty() ? m_defaultReply : m_script.takeFirst();
        // The request line is checked first: a wrong one gives 400 whatever the account. A refusal
        // replaces the whole reply, its hold flag included, and so goes out at once.
        if (trimmed.value(0) != kRequestLine) {
            reply = statusOnly(400);
        } else {
            const QByteArray authorization = headerValue(trimmed, "Authorization");
            if (!m_accountSet || authorization != m_expectedAuthorization)
                reply = statusOnly(401);
        }
        if (reply.hold)
            m_held.append(Pending{socket, reply, body});
        else
            answer(socket, reply, body);
    }
    socket->setProperty("buffer", buffer);
}

void AssistanceService::answer(QSslSocket *socket, const ServiceReply &reply, const QByteArray &requestBody)
{
    QByteArray body = reply.body;
    // Null and empty differ here: a null body asks for the default content, while an empty but
    // non-null one is sent as empty.
    if (body.isNull())
        body = reply.status == 200 ? ephemerisFrames(requestBody) : QByteArray("");
    QList<QByteArray> lines{"Content-Type: application/octet-stream"};
    if (reply.status >= 300 && reply.status < 400)
        lines.append("Location: http://" + QByteArray(kDefaultHost) + "/rxn-api/locationApi/rtcm");
    // The length is that of the full body, taken before shortBy cuts it, so the client keeps
    // waiting for the bytes that never come.
    if (reply.contentLength)
        lines.append("Content-Length: " + QByteArray::number(body.size()));
    lines.append("Connection: close");
    // Padding continues from the lines already present. With the usual three and headerLines 5, it
    // adds number 3 with four x and number 4 with five x; a total already reached adds none.
    for (int n = lines.size(); n < reply.headerLines; ++n)
        lines.append("X-Stand-In-" + QByteArray::number(n) + ": " + QByteArray(n + 1, 'x'));
    QByteArray header = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    for (const QByteArray &line : lines)
        header += line + "\r\n";
    header += "\r\n";

    header.prepend(reply.interim);
    const QByteArray sent = body.left(qMax(0, body.size() - reply.shortBy));
    QList<QByteArray> pieces;
    // Trickling splits header and body alike into single bytes and ignores the pieces setting.
    if (reply.trickleMs > 0) {
        const QByteArray whole = header + sent;
        for (char byte : whole)
            pieces.append(QByteArray(1, byte));
        // A shortened reply must leave the connection open, since closing it would tell the client
        // at once that the body is cut.
        writePieces(socket, pieces, reply.shortBy == 0, reply.trickleMs);
        return;
    }
    const int count = qMax(1, reply.pieces);
    // Rounded up so that no byte is left over: 10 bytes in 4 pieces give a step of 3 and pieces of
    // 3, 3, 3 and 1. With 5 bytes the step is 2 and the last piece is empty.
    const int step = (sent.size() + count - 1) / count;
    for (int k = 0; k < count; ++k)
        pieces.append(step > 0 ? sent.mid(k * step, step) : QByteArray());
    // The header travels with the first piece, so a reply without a body is still sent.
    pieces[0].prepend(header);
    writePieces(socket, pieces, reply.shortBy == 0, kPieceGapMs);
}

// Sends the first piece and schedules itself with the rest, so the list must not be empty on
// entry. The QPointer ends the chain if the socket is deleted between pieces, and the timer's
// context object ends it with the service.
void AssistanceService::writePieces(QPointer<QSslSocket> socket, QList<QByteArray> pieces, bool closeAtEnd, int gapMs)
{
    if (!socket)
        return;
    socket->write(pieces.takeFirst());
    // Flushing hands each piece to the system separately instead of letting Qt join it with the
    // next.
    socket->flush();
    if (!pieces.isEmpty()) {
        QTimer::singleShot(gapMs, this,
                           [this, socket, pieces, closeAtEnd, gapMs] { writePieces(socket, pieces, closeAtEnd, gapMs); });
        return;
    }
    if (closeAtEnd)
        socket->disconnectFromHost();
}

QByteArray AssistanceService::captureBytes()
{
    QFile file(sharedCapture(QStringLiteral("rtcm3/gpsd-rtcm3.2.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray AssistanceService::ephemerisFrames(const QByteArray &requestBody)
{
    // The names are read from the first array element, under rtAssistance and msgs. Any missing
    // level or invalid JSON gives an empty list, and so an empty result rather than an error.
    const QJsonArray array = QJsonDocument::fromJson(requestBody.trimmed()).array();
    const QJsonArray msgs = array.at(0).toObject().value(QStringLiteral("rtAssistance")).toObject()
                                .value(QStringLiteral("msgs")).toArray();
    QList<int> types;
    for (const QJsonValue &value : msgs) {
        const QString name = value.toString();
        // A name may stand for two message types, as with BDS and GAL; names not listed are
        // ignored.
        if (name == QLatin1String("GPS:2NAF"))
            types << 1019;
        else if (name == QLatin1String("BDS:2NAF"))
            types << 1042 << 63;
        else if (name == QLatin1String("GLO:2NAF"))
            types << 1020;
        else if (name == QLatin1String("GAL:2NAF"))
            types << 1045 << 1046;
        else if (name == QLatin1String("QZS:2NAF"))
            types << 1044;
    }
    const QByteArray capture = captureBytes();
    QByteArray frames;
    RtcmFrame::scan(reinterpret_cast<const unsigned char *>(capture.constData()), capture.size(), true,
                    [&](const unsigned char *frame, int length) {
                        // Frames keep the order of the capture, not that of the request. The
                        // length passed in leaves out the framing bytes, so Overhead is added to
                        // copy the frame whole.
                        if (types.contains(RtcmFrame::messageType(frame)))
                            frames.append(reinterpret_cast<const char *>(frame), length + RtcmFrame::Overhead);
                    });
    return frames;
}

bool TestCertificates::make(const QString &directory, const QString &subjectAltName)
{
    // With -nodes the private keys are written unencrypted, so they can be loaded without a
    // passphrase.
    const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    QFile extensions(directory + QStringLiteral("/server.ext"));
    if (!extensions.open(QIODevice::WriteOnly))
        return false;
    extensions.write("basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\nsubjectAltName=" + subjectAltName.toUtf8()
                     + "\n");
    // Closed here so that the text is on disk before openssl reads it.
    extensions.close();
    // The order matters: signing needs the CA key and certificate, the request and server.ext from
    // the earlier steps, and the first failure stops the chain. File names are relative because
    // each run has the directory as its working directory.
    const bool ok =
        runOpenssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec
                       + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                     QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                     QStringLiteral("-subj"), QStringLiteral("/CN=Tessarox Test CA"),
                                     QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                     QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                   directory)
        && runOpenssl(QStringList{QStringLiteral("req")} + ec
                          + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                        QStringLiteral("server.csr"), QStringLiteral("-subj"),
                                        QStringLiteral("/CN=assistance stand-in")},
                      directory)
        && runOpenssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                       QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                       QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.pem"),
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                       QStringLiteral("server.ext")},
                      directory)
        && runOpenssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec
                          + QStringList{QStringLiteral("-keyout"), QStringLiteral("untrusted.key"), QStringLiteral("-out"),
                                        QStringLiteral("untrusted.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                        QStringLiteral("-subj"), QStringLiteral("/CN=untrusted stand-in"),
                                        QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + subjectAltName},
                      directory);
    if (!ok)
        return false;
    // The paths are set only when every step succeeded, so a failed call leaves the members as
    // they were.
    caCertificate = directory + QStringLiteral("/ca.pem");
    serverCertificate = directory + QStringLiteral("/server.pem");
    serverKey = directory + QStringLiteral("/server.key");
    untrustedCertificate = directory + QStringLiteral("/untrusted.pem");
    untrustedKey = directory + QStringLiteral("/untrusted.key");
    return true;
}
