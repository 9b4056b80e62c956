#pragma once
// What the assistance-data web-service client reads, apart from its socket: the service's address
// as the engineer gives it, and one reply, read as its bytes arrive and held within fixed bounds.

#include <QByteArray>
#include <QString>

struct ServiceAddress
{
    bool valid = false;
    bool secure = true;
    QString host;
    quint16 port = 443;
    bool explicitPort = false;

    // Parses a setting's text: a host ("https" on 443) or "scheme://host[:port]" with scheme http
    // or https; an unknown scheme or an empty host is not valid.
    static ServiceAddress parse(const QString &text);
    // The Host header's value: the host, and the port when it is not the scheme's own.
    QString hostHeader() const;
};

// One HTTP reply of the service. Header lines hold at most kMaxLine bytes (the rest of a longer
// line is skipped), the whole header at most kMaxHeader bytes, and the body at most kMaxBody bytes
// (unless other limits are given),
// whether a Content-Length announces it or the connection's end closes it: a reply beyond a bound
// fails at once. Interim replies (1xx) before the final one are skipped; their lines count towards
// the header's bound. Ephemerides of every system take a few tens of kilobytes. The outcome does not
// depend on how the bytes were cut.
class ServiceReplyReader
{
public:
    static constexpr int kMaxLine = 255;
    static constexpr int kMaxHeader = 16 * 1024;
    static constexpr int kMaxBody = 1024 * 1024;

    struct Limits
    {
        int line = kMaxLine;
        int header = kMaxHeader;
        int body = kMaxBody;
    };

    enum class State { Header, Body, Complete, Failed };
    enum class Failure {
        None,
        NotHttp,       // the first line is no HTTP status line
        HeaderTooLong, // the header passed kMaxHeader bytes
        BodyTooLarge,  // a Content-Length above kMaxBody, or a body without one passing it
        Incomplete,    // the connection ended before the reply was whole
    };

    ServiceReplyReader() = default;
    explicit ServiceReplyReader(const Limits &limits) : m_limits(limits) {}

    void reset()
    {
        const int most = m_mostHeld;
        *this = ServiceReplyReader(m_limits);
        m_mostHeld = most;
    }
    // Takes the reply's next bytes; bytes after a whole or failed reply are ignored.
    void feed(const QByteArray &bytes);
    // The connection ended: a body without a Content-Length is whole now, any other unfinished
    // reply is incomplete.
    void finishAtEnd();

    State state() const { return m_state; }
    Failure failure() const { return m_failure; }
    // The final reply's status line has been read (interim replies are not counted).
    bool statusRead() const { return m_status >= 0; }
    int status() const { return m_status; }
    qint64 contentLength() const { return m_contentLength; } // -1: none announced
    const QByteArray &body() const { return m_body; }
    QByteArray takeBody();
    // Bytes held: the unfinished header line and the body.
    int heldBytes() const { return m_line.size() + m_body.size(); }
    // The most bytes held at any moment since the reader was made (reset keeps it).
    int mostHeld() const { return m_mostHeld; }

private:
    int feedHeader(const char *data, int size);
    void headerLine(const QByteArray &line);
    void fail(Failure failure);
    void noteHeld() { m_mostHeld = qMax(m_mostHeld, heldBytes()); }

    Limits m_limits;
    State m_state = State::Header;
    Failure m_failure = Failure::None;
    int m_status = -1;
    qint64 m_contentLength = -1;
    int m_headerBytes = 0;
    QByteArray m_line;
    bool m_skippingLine = false; // the line passed kMaxLine: the rest of it is skipped
    bool m_interim = false;      // reading the header of an interim (1xx) reply
    QByteArray m_body;
    int m_mostHeld = 0;
};
