#pragma once
// The one rule for telling serial port names from TCP hosts (platform decision), used everywhere a
// port name is looked at: the main window's connection, the port watchers, the correction tools.

#include <QString>

// True when `name` names a serial port: it contains "COM" (case-sensitive, as the system lists Windows
// ports), or it is a device path ("/dev/..."), or it is a bare name (no '/') that exists under /dev
// (for example "ttyUSB0"), or it is another absolute path that leads to a character device (a
// symbolic link to a port). Everything else, including an empty name, is a TCP host.
bool isSerialPortName(const QString &name);

// The name to give the serial-port layer (QSerialPort) for a serial port name on this platform:
// a device path stays as it is; a bare name that exists under /dev becomes "/dev/<name>"; anything
// else is passed through unchanged (QSerialPort then looks for it under /dev and fails to open it
// when it is not there). The Windows "\\.\" prefix does not apply on Linux.
QString serialPortSystemName(const QString &name);
