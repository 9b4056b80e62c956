/*
 * Provides the link operations for a receiver reached over TCP. The device thread opens, reads,
 * writes and closes the socket, while reports of a lost connection or a socket error are handled
 * in the thread that owns the device object. errorOccurred carries state 0 when no connection was
 * made, 2 when the socket could not be opened and 1 when an established connection was lost.
 */
#include "tcpclientdevice.h"

#include "applog.h"

#include <QDebug>
#include <QTcpSocket>

TcpClientDevice::TcpClientDevice(int index, QObject *parent)
    : Devicebase(index, parent)
{
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
}

TcpClientDevice::TcpClientDevice(QObject *parent)
    : Devicebase(parent)
{
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
}

TcpClientDevice::~TcpClientDevice()
{
    stopThreadForDestruction();
}

bool TcpClientDevice::initialize()
{
    const tag_RECInfoA_t params = getParametersContext();
    m_host = params.ipAddress;
    m_port = static_cast<quint16>(params.tcpPort);
    qDebug() << "initialize" << threadIdText();

    mTcpSocket = new QTcpSocket;
    mTcpSocket->setSocketOption(QAbstractSocket::LowDelayOption, 0);
    mTcpSocket->connectToHost(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    // No event loop runs yet, so the wait is a blocking one. On failure the socket is left for
    // uninitialize(), which run() calls in either case.
    if (mTcpSocket->state() != QAbstractSocket::ConnectedState && !mTcpSocket->waitForConnected(connectWaitMs)) {
        TXLOG_ERROR << "Devicebase mTcpSocket= " << mTcpSocket->errorString();
        emit errorOccurred(m_index, 0);
        return false;
    }
    if (!mTcpSocket->isOpen() && !mTcpSocket->open(QIODevice::ReadWrite)) {
        emit errorOccurred(m_index, 2);
        return false;
    }
    connect(mTcpSocket, &QTcpSocket::readyRead, this, &TcpClientDevice::relayReadyRead, Qt::DirectConnection);
    emit successOccurred(m_index, 1);
    // Automatic connection: the socket signals in the device thread and the slot is queued to the
    // thread of this object.
    connect(mTcpSocket, &QAbstractSocket::disconnected, this, &TcpClientDevice::onDisconnected);
    // The error text is read in the device thread, where the socket lives; the report runs in the
    // GUI thread like the disconnection report.
    m_errorConnection = connect(
        mTcpSocket, &QAbstractSocket::errorOccurred, mTcpSocket,
        [this](QAbstractSocket::SocketError error) {
            const QString text = mTcpSocket->errorString();
            QMetaObject::invokeMethod(
                this, [this, error, text]() { onSocketError(error, text); }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    TXLOG_INFO << "Devicebase[TcpClientDevice]  initialize success.";
    return true;
}

void TcpClientDevice::onDisconnected()
{
    emit errorOccurred(m_index, 1);
    if (isRunning()) {
        TXLOG_ERROR << "Devicebase[TcpClientDevice] disconnected";
        // Ends exec(), after which run() closes the link; the wait holds up this thread for at
        // most 100 ms.
        quit();
        wait(100);
    }
}

void TcpClientDevice::onSocketError(QAbstractSocket::SocketError e, const QString &text)
{
    if (e != QAbstractSocket::RemoteHostClosedError)
        TXLOG_ERROR << "Devicebase mTcpSocket= " << text;
}

bool TcpClientDevice::reinit(int)
{
    // A TCP link has no baud rate; returning at once lets the caller of setReInitFlag go on.
    return true;
}

QByteArray TcpClientDevice::read()
{
    if (mTcpSocket && mTcpSocket->isOpen() && mTcpSocket->isReadable())
        return mTcpSocket->readAll();
    return QByteArray();
}

int TcpClientDevice::write(const QByteArray &bytes)
{
    if (!mTcpSocket)
        return -1;
    return static_cast<int>(mTcpSocket->write(bytes));
}

void TcpClientDevice::uninitialize()
{
    if (!mTcpSocket)
        return;
    // Our own close is no lost connection: stop the reports to the GUI thread first.
    QObject::disconnect(mTcpSocket, nullptr, this, nullptr);
    // This connection has the socket as its receiver, not this object, so the call above does not
    // cut it.
    QObject::disconnect(m_errorConnection);
    if (mTcpSocket->state() == QAbstractSocket::ConnectedState) {
        mTcpSocket->disconnectFromHost();
        // Unsent data can keep the socket closing for a while, so the wait is limited to 500 ms.
        if (mTcpSocket->state() != QAbstractSocket::UnconnectedState)
            mTcpSocket->waitForDisconnected(500);
    }
    mTcpSocket->close();
    delete mTcpSocket;
    mTcpSocket = nullptr;
    TXLOG_INFO << threadIdText() << " Devicebase[TcpClientDevice]  uninitialize ok";
}
