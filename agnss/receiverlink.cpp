#include "receiverlink.h"

#include "portname.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSerialPort>
#include <QThread>
#include <chrono>

namespace {
constexpr int kWriteTimeoutMs = 3000; // a few kilobytes of assistance data at 9600 bit/s and more

bool configure(QSerialPort &port, const QString &portName, int baud)
{
    port.setPortName(serialPortSystemName(portName));
    if (!port.open(QIODevice::ReadWrite))
        return false;
    port.setBaudRate(baud);
    port.setParity(QSerialPort::NoParity);
    port.setDataBits(QSerialPort::Data8);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    return true;
}
} // namespace

SerialReceiverLink::~SerialReceiverLink()
{
    close();
}

bool SerialReceiverLink::probe(const QString &portName, int baud)
{
    QSerialPort port;
    if (!configure(port, portName, baud))
        return false;
    port.close();
    return true;
}

bool SerialReceiverLink::open(const QString &portName, int baud)
{
    close();
    m_port = new QSerialPort;
    m_vanished = false;
    if (!configure(*m_port, portName, baud)) {
        delete m_port;
        m_port = nullptr;
        return false;
    }
    m_location = m_port->portName().startsWith(QLatin1Char('/')) ? m_port->portName()
                                                                    : QStringLiteral("/dev/") + m_port->portName();
    return true;
}

void SerialReceiverLink::close()
{
    if (!m_port)
        return;
    if (m_port->isOpen()) {
        if (m_vanished) {
            // A vanished port: drop what is queued, restore nothing.
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            m_port->setSettingsRestoredOnClose(false);
            QT_WARNING_POP
            m_port->clear(QSerialPort::AllDirections);
        }
        m_port->close();
    }
    delete m_port;
    m_port = nullptr;
}

bool SerialReceiverLink::isOpen()
{
    if (!m_port || !m_port->isOpen())
        return false;
    if (m_vanished || m_port->error() == QSerialPort::ResourceError || !QFileInfo::exists(m_location)) {
        m_vanished = true;
        return false;
    }
    return true;
}

bool SerialReceiverLink::write(const QByteArray &bytes)
{
    if (!isOpen())
        return false;
    if (m_port->write(bytes) != bytes.size())
        return false;
    flush();
    return true;
}

void SerialReceiverLink::flush()
{
    if (!isOpen())
        return;
    // No event loop runs in the engine's thread: write out here, bounded.
    QDeadlineTimer deadline(kWriteTimeoutMs);
    m_port->flush();
    while (m_port->bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!m_port->waitForBytesWritten(int(qMin<qint64>(100, deadline.remainingTime())))
            && m_port->error() == QSerialPort::ResourceError)
            break;
    }
}

QByteArray SerialReceiverLink::read()
{
    if (!isOpen())
        return QByteArray();
    // Without an event loop the port reads only inside its wait functions (bounded: a hung-up
    // line can report readable again and again).
    for (int i = 0; i < 8 && m_port->waitForReadyRead(0); ++i) {
    }
    if (m_port->error() == QSerialPort::ResourceError)
        m_vanished = true;
    return m_port->readAll();
}

void SerialReceiverLink::waitForBytes(qint64 realUs)
{
    const QDeadlineTimer deadline(std::chrono::microseconds{realUs});
    while (isOpen() && !deadline.hasExpired()) {
        // Returns at each arrival (the bytes stay in the port's own buffer) or at the deadline.
        if (!m_port->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))
            && m_port->error() != QSerialPort::TimeoutError) {
            if (m_port->error() == QSerialPort::ResourceError)
                m_vanished = true;
            break;
        }
    }
    // A closed or failed port takes the rest of the wait as a plain sleep.
    const qint64 leftUs = deadline.remainingTimeNSecs() / 1000;
    if (leftUs > 0)
        QThread::usleep(ulong(leftUs));
}
