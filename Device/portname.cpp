#include "portname.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

bool isCharacterDevice(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

// The names the serial drivers give their devices: terminals (ttyS0, ttyUSB0, ttyACM0, ttyAMA0),
// Bluetooth serial links (rfcomm0) and the call-out devices of other systems (cu.usbserial-10, cuau0).
bool hasSerialDeviceForm(const QString &name)
{
    static const QRegularExpression form(
        QStringLiteral("^(tty[A-Za-z0-9][A-Za-z0-9._-]*|rfcomm[0-9]+|cu\\.[A-Za-z0-9._-]+|cua[A-Za-z]*[0-9]+)$"));
    return form.match(name).hasMatch();
}

bool isBareSerialName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return hasSerialDeviceForm(name) || isCharacterDevice(QStringLiteral("/dev/") + name);
}

} // namespace

bool isSerialPortName(const QString &name)
{
    if (name.isEmpty())
        return false;
    if (name.contains(QLatin1String("COM")))
        return true;
    if (name.contains(QLatin1Char('/'))) {
        // A path: a port while present, and still one once it is gone (a vanished device, a
        // dangling link to a simulated receiver's terminal). Something else that exists (a folder,
        // a plain file) is no port.
        struct stat st;
        if (::stat(QFile::encodeName(name).constData(), &st) != 0)
            return true;
        return S_ISCHR(st.st_mode);
    }
    return isBareSerialName(name);
}

QString serialPortSystemName(const QString &name)
{
    if (name.contains(QLatin1Char('/')))
        return name;
    if (isBareSerialName(name))
        return QStringLiteral("/dev/") + name;
    return name;
}
