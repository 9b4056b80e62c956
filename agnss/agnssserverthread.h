#pragma once
// Assistance-data sources that run in a thread of their own. AGNSSServerThread holds what such a
// source received and hands it to the assistance-data store of AgnssConfig; NtripConAgnss fills it
// from an NTRIP caster's mountpoint.

#include "ntripreply.h"

#include <QAtomicInt>
#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThread>

class AgnssConfig;
class QTcpSocket;
class QTimer;

class AGNSSServerThread : public QThread
{
    Q_OBJECT

public:
    // The store is the program's own configuration unless another is given.
    explicit AGNSSServerThread(QObject *parent = nullptr, AgnssConfig *config = nullptr);

    // Hands a copy of the received data to the store (outside the lock).
    void handOverData();
    // Bytes received since the last hand-over window closed (never more than the window's cap), and
    // the most a window held at any moment since the client was made.
    int pendingBytes() const;
    int mostPendingBytes() const;

signals:
    // 0 the connection timed out or never came up, 1 it was refused.
    void errorSome(int code);

protected:
    void run() override {}
    AgnssConfig *config() const { return m_config; }
    // Keeps what fits in the window; the first excess of a run is logged.
    void appendReceived(const QByteArray &bytes);
    void clearReceived();
    QByteArray takeReceived();
    // The next excess is logged again (at the start of each run).
    void rearmOverflowLog();

    mutable QMutex m_socketMutex; // the received data
    NtripAssistance::HandOverWindow m_receivedData;

private:
    AgnssConfig *m_config;
    bool m_overflowLogged = false; // under m_socketMutex
};

// NTRIP 1.0 client of one mountpoint. It asks without credentials first; a caster that wants them
// answers 401 and closes, so the client connects again and asks with them. Once logged in, what
// arrives in each hand-over window (2 s) goes to the store when it is more than 100 bytes; a window
// holds at most HandOverWindow::kCapBytes, the excess is dropped (and logged once a run).
//
// The socket, everything that reads it and the hand-over (with the store's filter) run in the
// client's thread, so a fast caster never holds up the window. Stop it with requestStop() or
// stopClient() (the thread's quit alone can be lost before its event loop runs).
class NtripConAgnss : public AGNSSServerThread
{
    Q_OBJECT

public:
    enum LoginStage { NotLoggedIn = 0, Connected = 1, CredentialsSent = 2, LoggedIn = 3 };

    explicit NtripConAgnss(QObject *parent = nullptr, AgnssConfig *config = nullptr);
    ~NtripConAgnss() override;

    // Set while the thread is stopped. port is a decimal text, host a numeric address.
    void setParams(const QString &host, const QString &port, const QString &user, const QString &password,
                   const QString &mountpoint);
    static constexpr int kHandOverMs = 2000;
    // The hand-over window, kHandOverMs unless changed (set while stopped).
    void setHandOverPeriod(int ms) { m_handOverPeriodMs = ms; }

    // Ends the thread soon (aborting the socket) without waiting.
    void requestStop();
    // Ends the thread and waits at most waitMs for it; true once it has ended.
    bool stopClient(int waitMs = 5000);

    int loginStage() const { return m_loginStage.loadAcquire(); }

    // The two requests, as written to the caster.
    static QByteArray requestWithoutCredentials(const QString &mountpoint);
    static QByteArray requestWithCredentials(const QString &mountpoint, const QString &user, const QString &password);

public slots:
    // End of a hand-over window (client's thread).
    void timeout();

signals:
    // 3 logged in, data arriving; 2 the caster answered the credentials with its source table.
    void SignalconnectState(int state);
    // 1 the mountpoint does not exist; 2 the credentials were refused.
    void SignalauthState(int state);

protected:
    void run() override;

private:
    void connectCaster();
    void disconnectCaster();
    void sendRequest(const QByteArray &bytes);
    void SetMountToCasterNoauth();
    void SetMountToCaster();
    void Tcp_OnConnected();
    void connectState(int socketState);
    void GetError();
    void readClient();
    // Acts on what the caster's first reply line meant in the login stage it came in.
    void checkDate(const NtripAssistance::LoginStep &step);
    void log(const QString &tag, const QString &text) const;

    QString m_host;
    QString m_port;
    QString m_user;
    QString m_password;
    QString m_mountpoint;
    int m_handOverPeriodMs = kHandOverMs;

    QAtomicInt m_connectionState{0}; // 3 connected, 4 after an error or the end of run
    QAtomicInt m_connectedFlag{0};
    QAtomicInt m_loginStage{NotLoggedIn};

    // Client thread only.
    QTcpSocket *m_socket = nullptr;
    QTimer *m_handOverTimer = nullptr;
    NtripAssistance::CasterReading m_reading; // the login dialogue; m_loginStage publishes its stage
    bool m_loggedConnect = false;
};
