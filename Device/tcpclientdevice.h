#pragma once
// TCP client link.

#include "devicebase.h"

#include <QAbstractSocket>

class QTcpSocket;

class TcpClientDevice : public Devicebase
{
    Q_OBJECT

public:
    TcpClientDevice(int index, QObject *parent);
    explicit TcpClientDevice(QObject *parent);
    ~TcpClientDevice() override;

    // Wait for the connection in initialize().
    static constexpr int connectWaitMs = 2000;

protected:
    bool initialize() override;
    bool reinit(int baudRate) override;
    QByteArray read() override;
    int write(const QByteArray &bytes) override;
    void uninitialize() override;

private:
    void onDisconnected();                               // GUI thread
    void onSocketError(QAbstractSocket::SocketError e, const QString &text); // GUI thread

    QString m_host;
    quint16 m_port = 0;
    QTcpSocket *mTcpSocket = nullptr; // made and released in the device thread
    QMetaObject::Connection m_errorConnection;
};
