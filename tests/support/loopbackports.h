#pragma once
// Loopback ports for tests that start a peer of their own: a port free at the moment of asking,
// whether something accepts connections on a port yet, and a port that refuses connections.

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

inline quint16 freeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

inline bool loopbackAccepts(quint16 port, int waitMs = 300)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    const bool ok = socket.waitForConnected(waitMs);
    socket.abort();
    return ok;
}

// A loopback port that refuses connections: bound but not listening, and held, so no other program
// on the machine can start listening there meanwhile.
class ClosedLoopbackPort
{
public:
    ClosedLoopbackPort() { m_socket.bind(QHostAddress(QHostAddress::LocalHost), 0); }
    quint16 port() const { return m_socket.localPort(); }

private:
    QTcpSocket m_socket;
};
