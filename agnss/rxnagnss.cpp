/*
 * Runs a periodic HTTP POST over one socket as a small state machine driven by Qt signals. start()
 * or the period timer leads to connectToService(); once the connection is up, onConnected() writes
 * the request, and arriving bytes go through readReply() and feedReply() into m_reply. A request
 * that got as far as connecting ends in finishBody() or failRequest(), unless a new start replaces
 * it. m_connecting and m_readState mark its phase, and the handlers test them so that signals
 * arriving outside their phase do not end a request twice.
 */
#include "rxnagnss.h"

#include "agnssconfig.h"

#include <QDebug>

namespace {
const QString kLogTag = QStringLiteral("RXNAgnss");
constexpr int kConnectTimeoutMs = 10000;
// A few tens of kilobytes take well under a second; a service slower than this is as good as gone.
constexpr int kReplyTimeoutMs = 30000;
constexpr qint64 kSocketBuffer = 64 * 1024; // what the socket holds between two reads

struct SystemRequest
{
    unsigned bit;
    const char *name;
};
// The order here is the order of the names in the request body. A mask bit without a row is left
// out of the request.
const SystemRequest kSystems[] = {
    {AgnssGps, "GPS:2NAF"}, {AgnssBds, "BDS:2NAF"}, {AgnssGlonass, "GLO:2NAF"},
    {AgnssGalileo, "GAL:2NAF"}, {AgnssQzss, "QZS:2NAF"},
};

// None is mapped to Incomplete as well, so the caller gets a Failure value in every case.
RXNAgnss::Failure failureOf(const ServiceReplyReader &reply)
{
    switch (reply.failure()) {
    case ServiceReplyReader::Failure::NotHttp:
        return RXNAgnss::NotHttp;
    case ServiceReplyReader::Failure::HeaderTooLong:
        return RXNAgnss::HeaderTooLong;
    case ServiceReplyReader::Failure::BodyTooLarge:
        return RXNAgnss::BodyTooLarge;
    case ServiceReplyReader::Failure::None:
    case ServiceReplyReader::Failure::Incomplete:
        break;
    }
    return RXNAgnss::Incomplete;
}
} // namespace

RXNAgnss::RXNAgnss(QObject *parent, AgnssConfig *config)
    : QObject(parent), m_config(config ? config : AgnssConfig::instance())
{
    // The period is read from the configuration once, here.
    m_timer.setInterval(m_config->rxCycle());
    connect(&m_timer, &QTimer::timeout, this, &RXNAgnss::timeoutAgnssflush);
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(kConnectTimeoutMs);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        // For a TLS address the handshake counts towards this limit too, because m_connecting is
        // cleared only when onConnected() runs after it.
        if (!m_connecting)
            return;
        failRequest(Unreachable, QStringLiteral("no connection within %1 ms").arg(m_connectTimer.interval()));
    });
    m_replyTimer.setSingleShot(true);
    m_replyTimer.setInterval(kReplyTimeoutMs);
    connect(&m_replyTimer, &QTimer::timeout, this, [this] {
        if (m_readState != 1)
            return;
        failRequest(TimedOut, QStringLiteral("not whole within %1 ms").arg(m_replyTimer.interval()));
    });
    m_socket.setReadBufferSize(kSocketBuffer);
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, &RXNAgnss::onSocketError);
    connect(&m_socket, &QSslSocket::connected, this, [this] {
        // On a TLS connection this signal comes before the handshake. Going on here would start
        // the reply phase too early, so the encrypted signal calls onConnected() instead.
        if (!m_secure)
            onConnected();
    });
    connect(&m_socket, &QSslSocket::encrypted, this, &RXNAgnss::onConnected);
    connect(&m_socket, &QSslSocket::readyRead, this, &RXNAgnss::onReadReady);
    connect(&m_socket, &QSslSocket::stateChanged, this, &RXNAgnss::onSocketStateChanged);
    connect(&m_socket, qOverload<const QList<QSslError> &>(&QSslSocket::sslErrors), this, &RXNAgnss::onSslErrors);
}

RXNAgnss::~RXNAgnss()
{
    // The signals are cut first: abort() changes the socket's state, and with a reply under way
    // that would end the request and emit from an object being destroyed.
    m_socket.disconnect(this);
    m_socket.abort();
}

void RXNAgnss::log(const QString &text) const
{
    m_config->writeTtffLog(kLogTag, text);
}

void RXNAgnss::start(unsigned systemMask)
{
    log(QStringLiteral("开始访问RX服务器定时器%1").arg(systemMask));
    // A zero mask changes nothing: a timer already running goes on with the earlier mask.
    if (systemMask == 0)
        return;
    m_systemMask = systemMask;
    // A new start may carry another account, address or mask: the reply under way is no longer asked for.
    if (requestUnderWay())
        log(QStringLiteral("request under way abandoned: started again"));
    // The first request goes out at once, not after a period. A timer already running is not
    // restarted and keeps its beat.
    connectToService();
    if (!m_timer.isActive())
        m_timer.start();
}

void RXNAgnss::stop()
{
    log(QStringLiteral("停止访问RX服务器定时器"));
    // Ends the repetition only. A request under way runs on and can still deliver data or report a
    // failure.
    m_timer.stop();
}

QByteArray RXNAgnss::requestBody(unsigned systemMask)
{
    QByteArray msgs;
    for (const SystemRequest &system : kSystems) {
        // A mask of AgnssGps and AgnssGalileo gives "GPS:2NAF","GAL:2NAF"; a mask with no listed
        // bit gives an empty msgs array.
        if (systemMask & system.bit) {
            if (!msgs.isEmpty())
                msgs += ',';
            msgs += '"' + QByteArray(system.name) + '"';
        }
    }
    return "[{\"rtAssistance\":{\"format\":\"rtcm\",\"msgs\":[" + msgs + "]}}]\r\n";
}

QByteArray RXNAgnss::request() const
{
    const QByteArray body = requestBody(m_systemMask);
    QByteArray text = "POST /rxn-api/locationApi/rtcm HTTP/1.1\r\n";
    // m_address is filled by connectToService(), so the Host line is right only after that has
    // run.
    text += "Host:" + m_address.hostHeader().toUtf8() + "\r\n";
    text += "Authorization:RXN-BASIC cId=" + m_cId.toUtf8() + ",mId=" + m_mId.toUtf8() + ",dId=" + m_dId.toUtf8()
        + ",pw=" + m_pw.toUtf8() + "\r\n";
    text += "Content-type:application/json\r\n";
    text += "Accept:application/octet-stream\r\n";
    // The length includes the body's closing CR LF: 58 for a request for GPS alone.
    text += "Content-length:" + QByteArray::number(body.size()) + "\r\n";
    text += "\r\n";
    return text + body;
}

void RXNAgnss::connectToService()
{
    // Has to come before abort(): onSocketStateChanged() ignores the state change only while
    // m_readState is not 1, and would otherwise report the abandoned reply as ended.
    m_readState = 0;
    m_skipLogged = false;
    m_connecting = false;
    m_connectTimer.stop();
    m_replyTimer.stop();
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
    m_reply.reset();
    // Parsed anew for each request, so an address set by setUrl() takes effect at the next one. An
    // invalid address leaves the client idle, and the period timer goes on.
    m_address = ServiceAddress::parse(m_host);
    if (!m_address.valid) {
        log(QStringLiteral("Invalid service address"));
        return;
    }
    // Set before connecting, because the connected handler reads it to decide whether to wait for
    // encryption.
    m_secure = m_address.secure;
    m_connecting = true;
    m_connectTimer.start();
    emit stateUpdate(1);
    if (m_secure) {
        m_socket.setPeerVerifyMode(QSslSocket::VerifyPeer);
        m_socket.connectToHostEncrypted(m_address.host, m_address.port, QIODevice::ReadWrite,
                                        QAbstractSocket::AnyIPProtocol);
    } else {
        m_socket.connectToHost(m_address.host, m_address.port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    }
}

void RXNAgnss::timeoutAgnssflush()
{
    if (m_systemMask == 0)
        return;
    if (requestUnderWay()) {
        // A period shorter than the service takes to answer: the request under way is let finish,
        // or end by its own time limit, which is reported. Once a request is enough to say so.
        if (!m_skipLogged)
            log(QStringLiteral("re-request skipped: the request under way has not ended"));
        m_skipLogged = true;
        return;
    }
    connectToService();
}

void RXNAgnss::onConnected()
{
    m_connecting = false;
    m_connectTimer.stop();
    emit stateUpdate(2);
    m_reply.reset();
    m_readState = 1;
    // The request line only: the Authorization line carries the password.
    qDebug() << "RXNAgnss: POST /rxn-api/locationApi/rtcm to" << m_address.host << m_address.port;
    m_socket.write(request());
    // Runs once for the whole reply and is not restarted by arriving bytes, so a slow trickle also
    // ends at the limit.
    m_replyTimer.start();
}

void RXNAgnss::onReadReady()
{
    if (m_readState == 0) {
        m_socket.readAll(); // nothing asked for: dropped
        return;
    }
    readReply();
}

void RXNAgnss::readReply()
{
    // Reads pieces of at most kSocketBuffer and looks at the reader's state after each, so a reply
    // that passes its bounds ends the request without the rest being read.
    while (m_readState == 1 && m_socket.bytesAvailable() > 0) {
        if (!feedReply(m_socket.read(kSocketBuffer)))
            return;
        switch (m_reply.state()) {
        case ServiceReplyReader::State::Complete:
            finishBody();
            return;
        case ServiceReplyReader::State::Failed:
            failRequest(failureOf(m_reply), QString());
            return;
        case ServiceReplyReader::State::Header:
        case ServiceReplyReader::State::Body:
            break;
        }
    }
}

bool RXNAgnss::feedReply(const QByteArray &bytes)
{
    // Remembered before feeding, so that the status is emitted once, by the call whose bytes
    // complete it. If the status line comes in two pieces, the first call returns true without
    // reporting.
    const bool statusKnown = m_reply.statusRead();
    m_reply.feed(bytes);
    if (statusKnown || !m_reply.statusRead())
        return true;
    const int status = m_reply.status();
    qDebug() << "respCode:" << status;
    emit stateUpdate(status);
    if (m_readState != 1)
        return false; // a slot started another request
    if (status >= 300 && status < 400) {
        // Not followed: the service's address is the engineer's setting, and a move is theirs to know.
        failRequest(Redirected, QStringLiteral("HTTP %1").arg(status));
        return false;
    }
    return true;
}

void RXNAgnss::finishBody()
{
    // Idle before disconnecting, so that the socket's state change is not taken for the end of a
    // reply. Body and status are taken out before the signals, because a slot that calls start()
    // resets m_reply.
    m_readState = 0;
    m_replyTimer.stop();
    const QByteArray body = m_reply.takeBody();
    const int status = m_reply.status();
    m_socket.disconnectFromHost();
    // With any other status the body is dropped; feedReply() has already emitted that status.
    if (status == 200) {
        emit ephDataReady(body);
        emit stateUpdate(5);
    }
}

void RXNAgnss::failRequest(Failure failure, const QString &detail)
{
    // Idle first: the abort's state change must not end the request a second time.
    m_readState = 0;
    m_connecting = false;
    m_connectTimer.stop();
    m_replyTimer.stop();
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
    // Indexed by the Failure value, hence the empty entry for the unused 0; a new Failure needs
    // its name at the same position. Redirected with detail "HTTP 302" logs "reply redirected:
    // HTTP 302".
    const char *const names[] = {"",
                                 "service unreachable",
                                 "no HTTP reply",
                                 "reply header too long",
                                 "reply body too large",
                                 "reply incomplete",
                                 "reply redirected",
                                 "reply too slow"};
    const QString text = QString::fromLatin1(names[failure]) + (detail.isEmpty() ? QString() : QStringLiteral(": ") + detail);
    log(text);
    m_reply.reset();
    // Emitted last, so that a slot calling start() begins from the idle state and nothing here
    // overwrites the new request.
    emit requestFailed(failure, detail);
}

void RXNAgnss::onSocketStateChanged(QAbstractSocket::SocketState state)
{
    qDebug() << "RXNAgnss socket" << state;
    if (state != QAbstractSocket::UnconnectedState || m_readState != 1)
        return;
    // A reply without a length ends with its connection; any other reply is cut short.
    if (!feedReply(m_socket.readAll()))
        return;
    // The last bytes may already have completed or failed the reply; only an undecided one is told
    // that the connection has ended.
    if (m_reply.state() == ServiceReplyReader::State::Header || m_reply.state() == ServiceReplyReader::State::Body)
        m_reply.finishAtEnd();
    if (m_reply.state() == ServiceReplyReader::State::Complete)
        finishBody();
    else
        failRequest(failureOf(m_reply), QString());
}

void RXNAgnss::onSocketError()
{
    // Errors of a connection that came up end its reply through the state change.
    if (!m_connecting)
        return;
    failRequest(Unreachable, m_socket.errorString());
}

void RXNAgnss::onSslErrors(const QList<QSslError> &errors)
{
    // Never ignored: the handshake fails and nothing is sent.
    QStringList texts;
    for (const QSslError &error : errors)
        texts << error.errorString();
    // This only logs. The failed handshake then raises a socket error while m_connecting is still
    // set, and onSocketError() ends the request as Unreachable.
    log(QStringLiteral("TLS: ") + texts.join(QStringLiteral("; ")));
}
