#pragma once
// The one rule for telling serial port names from TCP hosts (platform decision), used everywhere a
// port name is looked at: the main window's connection, the port watchers, the correction tools.

#include <QString>

// True when `name` names a serial port, whether or not the device exists right now (an unplugged
// receiver keeps a serial name): it contains "COM" (case-sensitive, as the system lists Windows
// ports); or it is a path (holds a '/') that does not lead to something other than a character
// device, so a device path ("/dev/ttyUSB0") or a symbolic link to a port counts, present or gone,
// and a folder does not; or it is a bare name of a serial device's form ("ttyUSB0", "ttyACM1",
// "rfcomm0", "cu.usbserial-10", "cuau0") or of another character device under /dev. Everything
// else, including an empty name, is a TCP host ("192.168.1.10", "localhost", "customer-gw").
bool isSerialPortName(const QString &name);

// The name to give the serial-port layer (QSerialPort) for a serial port name on this platform:
// a path stays as it is; a bare serial name becomes "/dev/<name>"; anything else is passed through
// unchanged. The Windows "\\.\" prefix does not apply on Linux.
QString serialPortSystemName(const QString &name);
