#pragma once
// An HTTP or HTTPS server for tests of the kit's web transports: it takes any number of
// connections at once, each on its own thread, reads whole requests (Content-Length bodies or
// chunked bodies to their zero-size chunk), keeps them, and answers every request with the
// canned reply. HTTPS uses the given server certificate and key (see TestPki).

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class HttpFixture
{
public:
    struct Request
    {
        QByteArray head;              // request line and header fields, up to the blank line
        QByteArray body;              // decoded
        QList<QByteArray> chunkSizes; // the size lines of a chunked body, as sent
    };

    HttpFixture(bool tls, const QString &certFile = QString(), const QString &keyFile = QString());
    ~HttpFixture();
    HttpFixture(const HttpFixture &) = delete;
    HttpFixture &operator=(const HttpFixture &) = delete;

    quint16 start(); // a free loopback port, or 0
    void stop();
    void setReply(const QByteArray &reply);

    QList<Request> requests() const;
    int connections() const;
    int openConnections() const;
    bool waitFor(const std::function<bool()> &done, int ms) const;

private:
    void acceptLoop();
    void serve(int fd);

    const bool m_tls;
    const QString m_certFile;
    const QString m_keyFile;
    int m_listenFd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptThread;
    std::vector<std::thread> m_connectionThreads;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    QByteArray m_reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
    QList<Request> m_requests;
    int m_connections = 0;
    int m_open = 0;
};
