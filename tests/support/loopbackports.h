#pragma once
// Loopback ports for tests that start a peer of their own: a port free at the moment of asking,
// and whether something accepts connections on a port yet.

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
