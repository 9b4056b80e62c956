#pragma once
// Serial link through Qt SerialPort (in place of qextserialport).

#include "devicebase.h"

class QSerialPort;

class SerialDevice : public Devicebase
{
    Q_OBJECT

public:
    SerialDevice(int index, QObject *parent);
    explicit SerialDevice(QObject *parent);
    ~SerialDevice() override;

protected:
    bool initialize() override;
    bool reinit(int baudRate) override;
    QByteArray read() override;
    int write(const QByteArray &bytes) override;
    void uninitialize() override;

private:
    QSerialPort *mSerialPort = nullptr; // made and released in the device thread
};
