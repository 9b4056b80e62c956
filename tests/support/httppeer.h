#pragma once
// A small HTTP/1.1 server on a loopback address for tests of web pages: it serves fixed bodies by
// path, records every request with its headers, can hold its answers until the test releases
// them, and can set a cookie. It runs in the thread that made it (the test spins that thread's
// event loop while a page loads).

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class HttpPeer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray path; // with its query
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    };

    explicit HttpPeer(QObject *parent = nullptr);
    ~HttpPeer() override;

    // Listens on `address` (a loopback address) at any free port; false on failure.
    bool listen(const QHostAddress &address = QHostAddress::LocalHost);
    quint16 port() const;
    QString origin() const; // "http://<address>:<port>"

    // The body and type answered for a path (query ignored); other paths get 404.
    void serve(const QByteArray &path, const QByteArray &body, const QByteArray &contentType);
    // "Set-Cookie" value added to every answer of that path.
    void setCookie(const QByteArray &path, const QByteArray &cookie);
    // While held, requests are recorded but not answered; release answers them all.
    void hold(bool on);
    void release();

    QList<Request> requests() const { return m_requests; }
    int pendingCount() const { return m_pending.size(); }
    // Waits (spinning the event loop) until at least `count` requests arrived.
    bool waitForRequests(int count, int timeoutMs);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);

    QTcpServer m_server;
    QMap<QByteArray, QPair<QByteArray, QByteArray>> m_bodies;
    QMap<QByteArray, QByteArray> m_cookies;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    QList<Request> m_requests;
    QList<QPair<QPointer<QTcpSocket>, Request>> m_pending;
    bool m_hold = false;
};
