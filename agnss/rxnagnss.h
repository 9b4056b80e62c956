#pragma once
// Client of the assistance-data web service: every RXCycle it posts one request for the broadcast
// ephemerides of the chosen systems in RTCM 3 form and emits the body of each 200 reply.
//
// The service address is a host ("https" on 443) or "scheme://host[:port]" with scheme http or
// https ("http" on 80 unless a port is given). TLS checks the peer's certificate and host name;
// a certificate error ends the connection before anything is sent. A service that cannot be
// reached, a reply beyond the bounds of ServiceReplyReader, cut short or not whole within the reply
// time-out, and a redirection (which is not followed) end the request and are reported. Interim
// replies (1xx) before the final one are skipped. One request at a time: a period that comes while
// a request is under way asks nothing (the tool log says so once), and a new start gives up the
// request under way with a tool-log line. Lives in the GUI thread.

#include "servicereply.h"

#include <QByteArray>
#include <QObject>
#include <QSslSocket>
#include <QString>
#include <QTimer>

class AgnssConfig;

class RXNAgnss : public QObject
{
    Q_OBJECT

public:
    // Reads RXCycle from config (the program's own configuration unless another is given).
    explicit RXNAgnss(QObject *parent = nullptr, AgnssConfig *config = nullptr);
    ~RXNAgnss() override;

    void setUrl(const QString &url) { m_host = url; }
    void setCid(const QString &cid) { m_cId = cid; }
    void setMid(const QString &mid) { m_mId = mid; }
    void setDid(const QString &did) { m_dId = did; }
    void setPw(const QString &pw) { m_pw = pw; }

    enum Failure {
        Unreachable = 1,   // no connection (refused, no such host, TLS refused, or none within the time-out)
        NotHttp = 2,       // the reply is no HTTP reply
        HeaderTooLong = 3, // the reply's header passed its bound
        BodyTooLarge = 4,  // the reply's body passed its bound (or announced a length above it)
        Incomplete = 5,    // the service ended the connection before its reply was whole
        Redirected = 6,    // the service answered 3xx; detail "HTTP <status>"
        TimedOut = 7,      // the reply was not whole within the reply time-out
    };

    void start(unsigned systemMask);
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    // A connection or a reply is awaited.
    bool requestUnderWay() const { return m_connecting || m_readState == 1; }
    // How long a connection (with its TLS handshake) may take, 10 s unless changed.
    void setConnectTimeout(int ms) { m_connectTimer.setInterval(ms); }
    // How long the whole reply may take once the request is written, 30 s unless changed.
    void setReplyTimeout(int ms) { m_replyTimer.setInterval(ms); }
    // Bytes held of the reply under way (bounded by ServiceReplyReader), and the most held at any
    // moment since the client was made.
    int heldBytes() const { return m_reply.heldBytes(); }
    int mostHeldBytes() const { return m_reply.mostHeld(); }

    // The JSON body (with its closing CR LF) and the whole request for a mask.
    static QByteArray requestBody(unsigned systemMask);
    QByteArray request() const;

signals:
    // 1 connecting, 2 connected (the request follows), the HTTP status of each reply, 5 data ready.
    void stateUpdate(int state);
    void ephDataReady(const QByteArray &data);
    // The request ended without a reply (Failure); detail names the cause, in English.
    void requestFailed(int failure, const QString &detail);

public slots:
    void onConnected();
    void onReadReady();
    void onSocketStateChanged(QAbstractSocket::SocketState state);
    void timeoutAgnssflush();

private:
    void connectToService();
    void readReply();
    // Feeds the reply's next bytes and reports its status once read; false when the request ended.
    bool feedReply(const QByteArray &bytes);
    void finishBody();
    void failRequest(Failure failure, const QString &detail);
    void onSocketError();
    void onSslErrors(const QList<QSslError> &errors);
    void log(const QString &text) const;

    AgnssConfig *m_config;
    QSslSocket m_socket;
    ServiceReplyReader m_reply;
    QString m_host;
    QString m_cId;
    QString m_mId;
    QString m_dId;
    QString m_pw;
    unsigned m_systemMask = 0;
    int m_readState = 0; // 0 idle, 1 reading a reply
    bool m_connecting = false; // a connection attempt under way
    bool m_skipLogged = false; // a skipped period of the request under way is in the tool log
    bool m_secure = false;
    ServiceAddress m_address;
    QTimer m_timer;
    QTimer m_connectTimer;
    QTimer m_replyTimer;
};
