#include "rxnagnss.h"

#include "agnssconfig.h"

#include <QDebug>
#include <QUrl>

namespace {
const QString kLogTag = QStringLiteral("RXNAgnss");

struct SystemRequest
{
    unsigned bit;
    const char *name;
};
const SystemRequest kSystems[] = {
    {AgnssGps, "GPS:2NAF"}, {AgnssBds, "BDS:2NAF"}, {AgnssGlonass, "GLO:2NAF"},
    {AgnssGalileo, "GAL:2NAF"}, {AgnssQzss, "QZS:2NAF"},
};
} // namespace

ServiceAddress ServiceAddress::parse(const QString &text)
{
    ServiceAddress address;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return address;
    const QUrl url = QUrl(trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("https://") + trimmed,
                          QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return address;
    address.secure = scheme == QLatin1String("https");
    address.host = url.host();
    const int defaultPort = address.secure ? 443 : 80;
    address.explicitPort = url.port() > 0;
    address.port = quint16(address.explicitPort ? url.port() : defaultPort);
    address.valid = true;
    return address;
}

QString ServiceAddress::hostHeader() const
{
    const bool ownPort = port == (secure ? 443 : 80);
    const QString name = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return ownPort ? name : name + QLatin1Char(':') + QString::number(port);
}

RXNAgnss::RXNAgnss(QObject *parent, AgnssConfig *config)
    : QObject(parent), m_config(config ? config : AgnssConfig::instance())
{
    m_timer.setInterval(m_config->rxCycle());
    connect(&m_timer, &QTimer::timeout, this, &RXNAgnss::timeoutAgnssflush);
    connect(&m_socket, &QSslSocket::connected, this, [this] {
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
    if (systemMask == 0)
        return;
    m_systemMask = systemMask;
    connectToService();
    if (!m_timer.isActive())
        m_timer.start();
}

void RXNAgnss::stop()
{
    log(QStringLiteral("停止访问RX服务器定时器"));
    m_timer.stop();
}

QByteArray RXNAgnss::requestBody(unsigned systemMask)
{
    QByteArray msgs;
    for (const SystemRequest &system : kSystems) {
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
    text += "Host:" + m_address.hostHeader().toUtf8() + "\r\n";
    text += "Authorization:RXN-BASIC cId=" + m_cId.toUtf8() + ",mId=" + m_mId.toUtf8() + ",dId=" + m_dId.toUtf8()
        + ",pw=" + m_pw.toUtf8() + "\r\n";
    text += "Content-type:application/json\r\n";
    text += "Accept:application/octet-stream\r\n";
    text += "Content-length:" + QByteArray::number(body.size()) + "\r\n";
    text += "\r\n";
    return text + body;
}

void RXNAgnss::connectToService()
{
    // A request still under way at the next period is given up: its reply will not come.
    m_readState = 0;
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
    m_address = ServiceAddress::parse(m_host);
    if (!m_address.valid) {
        log(QStringLiteral("Invalid service address"));
        return;
    }
    m_secure = m_address.secure;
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
    if (m_systemMask != 0)
        connectToService();
}

void RXNAgnss::onConnected()
{
    emit stateUpdate(2);
    m_body.clear();
    m_contentLength = -1;
    m_httpStatus = 0;
    m_statusRead = false;
    m_readState = 1;
    // The request line only: the Authorization line carries the password.
    qDebug() << "RXNAgnss: POST /rxn-api/locationApi/rtcm to" << m_address.host << m_address.port;
    m_socket.write(request());
}

void RXNAgnss::onReadReady()
{
    while (m_readState == 1 && m_socket.canReadLine()) {
        const QByteArray line = m_socket.readLine();
        const QByteArray text = line.trimmed();
        if (!m_statusRead) {
            m_statusRead = true;
            const QList<QByteArray> words = text.split(' ');
            bool ok = false;
            const int status = words.value(1).toInt(&ok);
            if (!text.startsWith("HTTP/") || !ok) {
                qDebug() << "RXNAgnss: no HTTP reply";
                m_readState = 0;
                m_socket.abort();
                return;
            }
            m_httpStatus = status;
            qDebug() << "respCode:" << status;
            emit stateUpdate(status);
            continue;
        }
        qDebug() << "RXNAgnss:" << text;
        if (text.isEmpty()) {
            m_readState = 2;
            break;
        }
        const int colon = text.indexOf(':');
        if (colon > 0 && text.left(colon).trimmed().toLower() == "content-length") {
            bool ok = false;
            const qint64 length = text.mid(colon + 1).trimmed().toLongLong(&ok);
            m_contentLength = ok && length >= 0 ? length : -1;
        }
    }
    if (m_readState == 2) {
        m_body += m_socket.readAll();
        if (m_contentLength >= 0 && m_body.size() >= m_contentLength)
            finishBody();
    }
}

void RXNAgnss::finishBody()
{
    m_readState = 0;
    if (m_contentLength >= 0)
        m_body.truncate(int(m_contentLength));
    const QByteArray body = m_body;
    m_body.clear();
    const int status = m_httpStatus;
    m_socket.disconnectFromHost();
    if (status == 200) {
        emit ephDataReady(body);
        emit stateUpdate(5);
    }
}

void RXNAgnss::onSocketStateChanged(QAbstractSocket::SocketState state)
{
    qDebug() << "RXNAgnss socket" << state;
    if (state != QAbstractSocket::UnconnectedState)
        return;
    // A reply without a length ends with its connection.
    if (m_readState == 2 && m_contentLength < 0) {
        m_body += m_socket.readAll();
        finishBody();
    }
    m_readState = 0;
}

void RXNAgnss::onSslErrors(const QList<QSslError> &errors)
{
    // Never ignored: the handshake fails and nothing is sent.
    QStringList texts;
    for (const QSslError &error : errors)
        texts << error.errorString();
    log(QStringLiteral("TLS: ") + texts.join(QStringLiteral("; ")));
}
