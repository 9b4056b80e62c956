#pragma once
// A loopback caster that misbehaves after its first login, for the reconnection rules of the NTRIP
// client and server: it answers the first connection's login with "ICY 200 OK" and FirstData and
// keeps that connection until dropFirst(); every later connection it closes at once, after reading
// the login, or after answering it with "ICY 200 OK" (at once or a set time later), and it notes
// when each connection came. Later connections chosen by their number can be kept as the first is,
// so that a login holds amid the failing ones.

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

class QTcpSocket;

class FlakyCaster : public QObject
{
    Q_OBJECT
public:
    enum class Later {
        CloseAtOnce,       // accepted and closed before a byte is read
        CloseAfterLogin,   // closed once the login request is complete, without an answer
        CloseAfterOk,      // the login answered "ICY 200 OK", then closed (see setCloseDelay)
    };

    // What follows the first answer: a client that has passed it on has logged in.
    static constexpr char FirstData[] = "corrections";

    explicit FlakyCaster(Later later, QObject *parent = nullptr);
    ~FlakyCaster() override;

    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    // Closes the first connection, the one that logged in.
    void dropFirst();
    // CloseAfterOk: the close follows the OK by this long (0, the default: at once).
    void setCloseDelay(int milliseconds) { m_closeDelayMs = milliseconds; }
    // The connection of this number (the first is 1) is answered and kept as the first is, with
    // FirstData after its OK or with nothing, until dropKept().
    void keepConnection(int number, bool withData);
    // Closes the kept connection that came last (not the first).
    void dropKept();

    int connectionCount() const { return m_acceptTimes.size(); }
    // Connections whose whole login request arrived.
    int loginCount() const { return m_logins; }
    // Bytes the first connection sent after its login (a server streams once it is logged in).
    int firstStreamBytes() const { return m_firstStreamBytes; }
    // Milliseconds from listen() to the acceptance of each connection, in order.
    QList<qint64> acceptTimes() const { return m_acceptTimes; }

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);

    // A login request is a few hundred bytes; more without its end is no login.
    static constexpr int MaxRequest = 8192;

    Later m_later;
    int m_closeDelayMs = 0;
    QMap<int, bool> m_keep; // connection number, FirstData after its OK
    QTcpServer m_server;
    QElapsedTimer m_clock;
    QList<qint64> m_acceptTimes;
    QPointer<QTcpSocket> m_first;
    QPointer<QTcpSocket> m_lastKept;
    int m_firstStreamBytes = 0;
    int m_logins = 0;
};
