#pragma once
// NTRIP version 1 client: logs in to a caster's mount point with Basic authorization, passes the
// correction stream on, uploads a GGA sentence at a fixed period and reconnects after a drop of a
// logged-in connection. Keeps the plain log "NtripClient.log" in the working directory.
//
// Reconnection attempts are paced whatever ended the connection before: a reconnection's first
// attempt goes at once only after a login that held (ReconnectBudget) and began a pause or more
// ago; every other attempt is a retry that waits the pause and counts towards the limit, a
// connection the caster closes before it accepts the login, or before that login held, included.
// A reconnection is said to have succeeded only once its login held. From the first drop on, the
// log holds one line per attempt.
//
// An answer to the login that is not an acceptance ends the connection: once the client says
// "NTRIP disconnected", it reads nothing more from the caster.

#include "casterreply.h"
#include "reconnectbudget.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMutex>
#include <QString>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <memory>

class QTcpSocket;
class QTimer;

class NtripClient : public QThread
{
    Q_OBJECT
public:
    explicit NtripClient(QObject *parent = nullptr);
    ~NtripClient() override;

    // Setters are called while the thread is stopped.
    void setParametersContext(const QString &host, const QString &port, const QString &user,
                              const QString &password, const QString &mountPoint);
    void setGGAReport(quint32 periodSeconds, bool useReceiverGga, double longitude, double latitude,
                      double height);
    // Pause between two reconnection attempts (3000 ms by default).
    void setReconnectInterval(int milliseconds) { m_reconnectIntervalMs = milliseconds; }
    // Time allowed for the caster's reply line to complete (2000 ms by default).
    void setReplyTimeout(int milliseconds) { m_replyTimeoutMs = milliseconds; }
    // Time an accepted login must stay up to hold when no correction data comes (ReconnectBudget::HoldMs).
    void setLoginHoldTime(int milliseconds) { m_loginHoldMs = milliseconds; }
    // Retries of one reconnection after its first try (ReconnectBudget::MaxRetries).
    void setMaxReconnectRetries(int retries) { m_budget.setMaxRetries(retries); }

    // Every byte read from casters since construction, reply lines included.
    qint64 bytesReceived() const { return m_bytesReceived; }

    // Called from the GUI thread with each receiver GGA line (CR LF included).
    void storeGGA(const QByteArray &gga);

    // "$GNGGA,..." with checksum and CR LF for a fixed position at the given UTC time.
    static QByteArray buildGGASentence(double longitude, double latitude, double height,
                                       const QDateTime &utc);

signals:
    void ConnectState(QString text, uint level = 0);
    void bytesRead(QByteArray bytes);

protected:
    void run() override;

private slots:
    void readClient();
    void GetError(QAbstractSocket::SocketError error);
    void Tcp_DisConnected();
    void connectState(QAbstractSocket::SocketState state);
    void onGGATimeout();
    void onReplyTimeout();
    void onLoginHeld();

private:
    void connectToCaster();
    void startAttempt();
    void sendLoginRequest();
    void writeToCaster(const QByteArray &bytes);
    void takeVerdict();
    void closeAfterRefusal();
    void resetReply();
    quint16 portNumber() const;
    bool sleepInterruptible(int milliseconds);

    QTimer *m_ggaTimer = nullptr;   // lives for one run, in the client's thread
    QTimer *m_replyTimer = nullptr; // lives for one run, in the client's thread
    QTimer *m_holdTimer = nullptr;  // lives for one run: the accepted login has stayed up long enough
    FILE *m_logFile = nullptr;
    std::unique_ptr<QTcpSocket> m_socket; // made in the client's thread, kept across runs
    QString m_host;
    QString m_port;
    QString m_user;
    QString m_password;
    QString m_mountPoint;
    std::atomic<int> m_connected{0};
    std::atomic<int> m_loggedIn{0};
    std::atomic<bool> m_useReceiverGga{false};
    QMutex m_ggaMutex;
    QByteArray m_gga;
    int m_ggaIntervalMs = 1000;
    double m_longitude = 0;
    double m_latitude = 0;
    double m_height = 0;
    int m_reconnectIntervalMs = 3000;
    int m_replyTimeoutMs = 2000;
    int m_loginHoldMs = ReconnectBudget::HoldMs;
    NtripReplyReader m_reply;     // the caster's answer to the login in flight
    ReconnectBudget m_budget;     // the reconnection under way, and whether this login held
    QElapsedTimer m_lastAttempt;  // since the start of the last connection attempt
    std::atomic<qint64> m_bytesReceived{0};
    bool m_attemptLogOnly = false; // after the first drop: one log line per attempt, no socket lines
};
