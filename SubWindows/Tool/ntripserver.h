#pragma once
// NTRIP version 1 server (source role): logs in to a caster's mount point with a SOURCE request and
// streams the correction bytes handed in by writeBytes, gathered and written every 10 ms. After the
// caster drops a logged-in connection it reconnects and logs in again. A connection that ends
// before the caster accepts the SOURCE, or before that login held (stayed up the hold time, see
// ReconnectBudget), is a failed retry: it waits the pause and counts towards the reconnection's
// limit, and a reconnection is reported successful only once its login has held.
//
// What is held for the caster (queued and not yet taken by the socket) stays within MaxBacklog: a
// caster that takes less than it is given loses the newest chunks whole (the output tool hands whole
// frames), and the server says so once per login.

#include "casterreply.h"
#include "reconnectbudget.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

class QTcpSocket;
class QTimer;

class NtripServer : public QThread
{
    Q_OBJECT
public:
    explicit NtripServer(QObject *parent = nullptr);
    ~NtripServer() override;

    // Set while the thread is stopped.
    void setParametersContext(const QString &host, const QString &port, const QString &password,
                              const QString &mountPoint);
    // Time allowed for the caster's reply line to complete (2000 ms by default).
    void setReplyTimeout(int milliseconds) { m_replyTimeoutMs = milliseconds; }
    // Pause between two reconnection attempts (100 ms by default).
    void setReconnectInterval(int milliseconds) { m_reconnectIntervalMs = milliseconds; }
    // Time an accepted login must stay up to hold (ReconnectBudget::HoldMs).
    void setLoginHoldTime(int milliseconds) { m_loginHoldMs = milliseconds; }
    // Retries of one reconnection after its first try (ReconnectBudget::MaxRetries).
    void setMaxReconnectRetries(int retries) { m_budget.setMaxRetries(retries); }

    // The most bytes held for the caster at once.
    static constexpr qint64 MaxBacklog = 4 * 1024 * 1024;
    // The most bytes held at once since construction, and the bytes dropped beyond MaxBacklog.
    qint64 backlogHighWater() const;
    qint64 droppedBytes() const;

public slots:
    // Called directly from the thread that carries the correction stream.
    void writeBytes(const QByteArray &bytes);

signals:
    void ConnectState(QString text, uint level = 0);

protected:
    void run() override;

private slots:
    void readClient();
    void GetError(QAbstractSocket::SocketError error);
    void connectState(QAbstractSocket::SocketState state);
    void Tcp_DisConnected();
    void onSendTimeout();
    void onReplyTimeout();
    void onLoginHeld();
    void noteSocketBacklog();

private:
    void SetMountToCaster();
    void writeToCaster(const QByteArray &bytes);
    void takeVerdict();
    void reportDrops();
    quint16 portNumber() const;

    std::unique_ptr<QTcpSocket> m_socket; // made in the server's thread, kept across runs
    QString m_host;
    QString m_port;
    QString m_password;
    QString m_mountPoint;
    std::atomic<int> m_connected{0};
    std::atomic<int> m_loggedIn{0};
    mutable QMutex m_sendMutex;
    QByteArray m_sendQueue;
    qint64 m_socketBacklog = 0;   // under m_sendMutex: handed to the socket, not yet sent by it
    qint64 m_backlogHighWater = 0; // under m_sendMutex
    qint64 m_droppedBytes = 0;    // under m_sendMutex
    bool m_dropSinceLogin = false; // under m_sendMutex
    bool m_dropReported = false;  // the drops of this login were reported

    QTimer *m_sendTimer = nullptr;  // lives for one run, in the server's thread
    QTimer *m_replyTimer = nullptr; // lives for one run, in the server's thread
    QTimer *m_holdTimer = nullptr;  // lives for one run: the accepted login has stayed up long enough
    int m_replyTimeoutMs = 2000;
    int m_reconnectIntervalMs = 100;
    int m_loginHoldMs = ReconnectBudget::HoldMs;
    NtripReplyReader m_reply;      // the caster's answer to the SOURCE in flight
    bool m_awaitingReply = false;  // SOURCE sent, reply not judged yet
    ReconnectBudget m_budget;      // the reconnection under way, and whether this login held
};
