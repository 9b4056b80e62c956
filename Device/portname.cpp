#include "portname.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {
bool isBareDeviceName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
        && name != QLatin1String("..") && QFileInfo::exists(QStringLiteral("/dev/") + name);
}
} // namespace

bool isSerialPortName(const QString &name)
{
    if (name.isEmpty())
        return false;
    if (name.contains(QLatin1String("COM")))
        return true;
    if (name.startsWith(QLatin1String("/dev/")))
        return true;
    if (name.startsWith(QLatin1Char('/'))) {
        // Another absolute path is a device path when it leads to a character device (for example
        // a symbolic link to a simulated receiver's pseudo-terminal).
        struct stat st;
        return ::stat(QFile::encodeName(name).constData(), &st) == 0 && S_ISCHR(st.st_mode);
    }
    return isBareDeviceName(name);
}

QString serialPortSystemName(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')))
        return name;
    if (isBareDeviceName(name))
        return QStringLiteral("/dev/") + name;
    return name;
}
