#include "serialdevice.h"

#include "applog.h"
#include "portname.h"

#include <QDebug>
#include <QSerialPort>

SerialDevice::SerialDevice(int index, QObject *parent)
    : Devicebase(index, parent)
{}

SerialDevice::SerialDevice(QObject *parent)
    : Devicebase(parent)
{}

SerialDevice::~SerialDevice()
{
    stopThreadForDestruction();
    uninitialize();
}

bool SerialDevice::initialize()
{
    mSerialPort = new QSerialPort;
    tag_RECInfoA_t params = getParametersContext();
    // On Linux the port is opened by its device path; the Windows "\\.\" prefix does not apply.
    mSerialPort->setPortName(serialPortSystemName(params.portName));
    if (params.baudRate == 0) {
        params.baudRate = 115200;
        qDebug() << "n_RECInfo.setParametersContext= " << 115200;
        setParametersContext(params);
    }
    mSerialPort->setBaudRate(params.baudRate);
    mSerialPort->setParity(QSerialPort::NoParity);
    mSerialPort->setDataBits(QSerialPort::Data8);
    mSerialPort->setStopBits(QSerialPort::OneStop);
    mSerialPort->setFlowControl(QSerialPort::NoFlowControl);
    // The read/write time-out of qextserialport has no counterpart: Qt SerialPort is event driven
    // and never blocks in read or write.

    if (mSerialPort->open(QIODevice::ReadWrite)) {
        connect(mSerialPort, &QSerialPort::readyRead, this, &SerialDevice::relayReadyRead, Qt::DirectConnection);
        emit successOccurred(m_index, 1);
        TXLOG_INFO << "Devicebase[SerialDevice] initialize success.";
        return true;
    }
    emit errorOccurred(m_index, 0);
    TXLOG_ERROR << "Devicebase SerialDevice Can not open device: " << mSerialPort->errorString();
    delete mSerialPort;
    mSerialPort = nullptr;
    return false;
}

bool SerialDevice::reinit(int baudRate)
{
    if (!mSerialPort)
        return false;
    if (!mSerialPort->setBaudRate(baudRate))
        TXLOG_WARNING << threadIdText() << " Devicebase[SerialDevice] set baud rate failed: " << mSerialPort->errorString();
    return true;
}

QByteArray SerialDevice::read()
{
    if (mSerialPort && mSerialPort->bytesAvailable() > 0)
        return mSerialPort->readAll();
    return QByteArray();
}

int SerialDevice::write(const QByteArray &bytes)
{
    if (!mSerialPort)
        return -1;
    if (mSerialPort->write(bytes) < 0) {
        TXLOG_INFO << threadIdText() << " Write bytes failed: " << mSerialPort->errorString();
        return -1;
    }
    return bytes.size();
}

void SerialDevice::uninitialize()
{
    if (!mSerialPort)
        return;
    if (mSerialPort->isOpen()) {
        if (m_deviceExist) {
            // Ordinary close: push out what is still queued (bounded), restore the settings.
            mSerialPort->flush();
            if (mSerialPort->bytesToWrite() > 0)
                mSerialPort->waitForBytesWritten(100);
        } else {
            // The port has vanished: drop what is queued, do not restore settings, do not flush.
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            mSerialPort->setSettingsRestoredOnClose(false);
            QT_WARNING_POP
            mSerialPort->clear(QSerialPort::AllDirections);
        }
        mSerialPort->close();
        TXLOG_INFO << threadIdText() << " Devicebase[SerialDevice]  uninitialize ok";
    }
    delete mSerialPort;
    mSerialPort = nullptr;
}
