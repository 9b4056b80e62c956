/*
 * Splits a typed address into scheme, host and port, and reads one HTTP reply as a state machine
 * that goes from header to body to complete, or to failed. feed() takes pieces of whatever size:
 * feedHeader() gathers them into lines, headerLine() acts on each finished line, and what is left
 * after the blank line is body. Complete and Failed take no more bytes, so one reader serves one
 * reply until reset() is called.
 */
#include "servicereply.h"

#include <QUrl>
#include <cstring>

ServiceAddress ServiceAddress::parse(const QString &text)
{
    ServiceAddress address;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return address;
    // Without the added scheme, QUrl would read "host:8080" as scheme "host" with path "8080".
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
    // QUrl returns an IPv6 host without brackets; they are put back so that the port's colon can
    // be told from the address's own.
    const QString name = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return ownPort ? name : name + QLatin1Char(':') + QString::number(port);
}

void ServiceReplyReader::feed(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    int size = bytes.size();
    if (m_state == State::Header) {
        // One piece may hold the header's end and the body's start; only the bytes the header used
        // are skipped here.
        const int used = feedHeader(data, size);
        data += used;
        size -= used;
    }
    if (m_state != State::Body || size <= 0)
        return;
    if (m_contentLength >= 0) {
        // With 10 bytes announced and 7 held, a piece of 5 gives 3 to the body and the other 2 are
        // dropped.
        const int wanted = int(qMin<qint64>(m_contentLength - m_body.size(), size));
        m_body.append(data, wanted);
        noteHeld();
        if (m_body.size() == m_contentLength)
            m_state = State::Complete;
        return;
    }
    if (m_body.size() + qint64(size) > m_limits.body) {
        fail(Failure::BodyTooLarge);
        return;
    }
    m_body.append(data, size);
    noteHeld();
}

int ServiceReplyReader::feedHeader(const char *data, int size)
{
    int used = 0;
    while (used < size && m_state == State::Header) {
        const char *end = static_cast<const char *>(std::memchr(data + used, '\n', size_t(size - used)));
        const int lineBytes = end ? int(end - (data + used)) : size - used; // without the LF
        const int taken = lineBytes + (end ? 1 : 0);
        // Line feeds and skipped bytes count too, so a line that never ends still reaches the
        // bound.
        if (m_headerBytes + taken > m_limits.header) {
            fail(Failure::HeaderTooLong);
            return size;
        }
        m_headerBytes += taken;
        if (!m_skippingLine) {
            // With a limit of 255 and 250 bytes held, room is 5: a piece of 8 adds 5 and the rest
            // of the line is skipped.
            const int room = m_limits.line - m_line.size();
            m_line.append(data + used, qMin(room, lineBytes));
            m_skippingLine = lineBytes > room;
            noteHeld();
        }
        used += taken;
        if (end) {
            const QByteArray line = m_line;
            m_line.clear();
            m_skippingLine = false;
            headerLine(line);
        }
    }
    return used;
}

void ServiceReplyReader::headerLine(const QByteArray &line)
{
    const QByteArray text = line.trimmed();
    if (m_interim) {
        if (text.isEmpty())
            m_interim = false; // the next line is a status line again
        return;
    }
    // An interim reply leaves m_status at -1, so the line after its blank line is read here as a
    // status line again.
    if (m_status < 0) {
        const QList<QByteArray> words = text.split(' ');
        bool ok = false;
        const int status = words.value(1).toInt(&ok);
        if (!text.startsWith("HTTP/") || !ok || status < 0) {
            fail(Failure::NotHttp);
            return;
        }
        // An interim reply ("100 Continue" and the like): the final reply's status line follows it.
        m_interim = status >= 100 && status < 200;
        if (!m_interim)
            m_status = status;
        return;
    }
    if (text.isEmpty()) {
        // An announced length of 0 completes at once, since no body byte will come to make feed()
        // do it.
        m_state = m_contentLength == 0 ? State::Complete : State::Body;
        return;
    }
    const int colon = text.indexOf(':');
    if (colon > 0 && text.left(colon).trimmed().toLower() == "content-length") {
        bool ok = false;
        const qint64 length = text.mid(colon + 1).trimmed().toLongLong(&ok);
        if (!ok || length < 0) {
            m_contentLength = -1; // unreadable: the body ends with the connection
            return;
        }
        // Refusing larger values here also keeps the remaining length within an int for feed().
        if (length > m_limits.body) {
            fail(Failure::BodyTooLarge);
            return;
        }
        m_contentLength = length;
    }
}

void ServiceReplyReader::finishAtEnd()
{
    if (m_state == State::Body && m_contentLength < 0)
        m_state = State::Complete;
    else if (m_state == State::Header || m_state == State::Body)
        fail(Failure::Incomplete);
}

QByteArray ServiceReplyReader::takeBody()
{
    // Swapping leaves m_body empty; done before Complete, it would make feed() count the taken
    // bytes as still outstanding.
    QByteArray body;
    body.swap(m_body);
    return body;
}

void ServiceReplyReader::fail(Failure failure)
{
    m_state = State::Failed;
    m_failure = failure;
    m_line.clear();
    m_body.clear();
}
