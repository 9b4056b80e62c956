#pragma once
// The test engine's link to its receiver. Everything but probe() is called from the engine's own
// thread only, which opens, uses and closes the link: the port is never shared between threads.

#include <QByteArray>
#include <QString>

class QSerialPort;

class ReceiverLink
{
public:
    virtual ~ReceiverLink() = default;
    // Whether the port can be opened now (from any thread, while the engine is stopped).
    virtual bool probe(const QString &portName, int baud) = 0;
    virtual bool open(const QString &portName, int baud) = 0;
    virtual void close() = 0;
    // False once closed or vanished.
    virtual bool isOpen() = 0;
    virtual bool write(const QByteArray &bytes) = 0;
    // Pushes out what is still queued.
    virtual void flush() = 0;
    // The bytes that arrived since the last call (no waiting).
    virtual QByteArray read() = 0;
    // Spends realUs microseconds taking in what arrives (a fast receiver fills no line buffer while
    // the engine waits); read() then hands it over.
    virtual void waitForBytes(qint64 realUs) = 0;
};

// A serial port through Qt SerialPort, 8N1 without flow control, used without an event loop.
class SerialReceiverLink : public ReceiverLink
{
public:
    SerialReceiverLink() = default;
    ~SerialReceiverLink() override;
    bool probe(const QString &portName, int baud) override;
    bool open(const QString &portName, int baud) override;
    void close() override;
    bool isOpen() override;
    bool write(const QByteArray &bytes) override;
    void flush() override;
    QByteArray read() override;
    void waitForBytes(qint64 realUs) override;

private:
    QSerialPort *m_port = nullptr;
    QString m_location;
    bool m_vanished = false;
};
