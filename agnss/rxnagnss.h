#pragma once
// Client of the assistance-data web service: every RXCycle it posts one request for the broadcast
// ephemerides of the chosen systems in RTCM 3 form and emits the body of each 200 reply.
//
// The service address is a host ("https" on 443) or "scheme://host[:port]" with scheme http or
// https ("http" on 80 unless a port is given). TLS checks the peer's certificate and host name;
// a certificate error ends the connection before anything is sent. Lives in the GUI thread.

#include <QByteArray>
#include <QObject>
#include <QSslSocket>
#include <QString>
#include <QTimer>

class AgnssConfig;

struct ServiceAddress
{
    bool valid = false;
    bool secure = true;
    QString host;
    quint16 port = 443;
    bool explicitPort = false;

    // Parses a setting's text; an unknown scheme or an empty host is not valid.
    static ServiceAddress parse(const QString &text);
    // The Host header's value: the host, and the port when it is not the scheme's own.
    QString hostHeader() const;
};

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

    void start(unsigned systemMask);
    void stop();
    bool isActive() const { return m_timer.isActive(); }

    // The JSON body (with its closing CR LF) and the whole request for a mask.
    static QByteArray requestBody(unsigned systemMask);
    QByteArray request() const;

signals:
    // 1 connecting, 2 connected (the request follows), the HTTP status of each reply, 5 data ready.
    void stateUpdate(int state);
    void ephDataReady(const QByteArray &data);

public slots:
    void onConnected();
    void onReadReady();
    void onSocketStateChanged(QAbstractSocket::SocketState state);
    void timeoutAgnssflush();

private:
    void connectToService();
    void finishBody();
    void onSslErrors(const QList<QSslError> &errors);
    void log(const QString &text) const;

    AgnssConfig *m_config;
    QSslSocket m_socket;
    QByteArray m_body;
    qint64 m_contentLength = -1; // -1: the reply named none, so its body ends when the peer closes
    QString m_host;
    QString m_cId;
    QString m_mId;
    QString m_dId;
    QString m_pw;
    unsigned m_systemMask = 0;
    int m_readState = 0; // 0 idle, 1 reading header lines, 2 reading the body
    int m_httpStatus = 0;
    bool m_statusRead = false;
    bool m_secure = false;
    ServiceAddress m_address;
    QTimer m_timer;
};
