#include "portname.h"

#include <QFileInfo>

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
