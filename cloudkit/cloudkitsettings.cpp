/*
 * Loads the kit's settings from an INI file into a C struct with fixed-size text fields. read puts
 * the defaults in first, then overlays the port and hands each text value to put, which checks its
 * size before copying. The first value that fails ends the load with the struct partly filled, so
 * the caller may use the settings only after a true result.
 */
#include "cloudkitsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <cstring>

namespace cloudkitsettings {

namespace {

// QSettings reads "a,b" as a list: join it back.
QString textOf(const QSettings &ini, const QString &key)
{
    const QVariant value = ini.value(key);
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString().trimmed();
}

// The size is counted after UTF-8 encoding and one byte is kept for the NUL, so a 64-byte field
// takes at most 63 bytes. An embedded NUL is refused because C code would stop reading there. On
// failure the field is untouched; error may be null.
bool put(char *field, size_t size, const QString &value, const QString &key, QString *error)
{
    const QByteArray bytes = value.toUtf8();
    if (size_t(bytes.size()) >= size || bytes.contains('\0')) {
        if (error)
            *error = QStringLiteral("[CloudKit] %1 is too long").arg(key);
        return false;
    }
    memcpy(field, bytes.constData(), size_t(bytes.size()));
    field[bytes.size()] = '\0';
    return true;
}

} // namespace

bool read(const QString &iniFile, St_jx_settings_t *settings, QString *error)
{
    jx_settings_defaults(settings);
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("CloudKit"));
    const QDir base = QFileInfo(iniFile).absoluteDir();
    // An empty value stays empty here, since resolving it would yield the INI directory itself.
    auto path = [&](const QString &key) {
        const QString value = textOf(ini, key);
        return value.isEmpty() ? value : QDir::cleanPath(base.absoluteFilePath(value));
    };
    // toInt fails on empty text, so this presence test is what lets an absent port keep its
    // default.
    if (ini.contains(QStringLiteral("BrokerPort"))) {
        bool ok = false;
        settings->brokerPort = textOf(ini, QStringLiteral("BrokerPort")).toInt(&ok, 10);
        if (!ok) {
            if (error)
                *error = QStringLiteral("[CloudKit] BrokerPort is not a number");
            return false;
        }
    }
    return put(settings->brokerHost, sizeof settings->brokerHost, textOf(ini, QStringLiteral("BrokerHost")),
               QStringLiteral("BrokerHost"), error)
        && put(settings->caBundleFile, sizeof settings->caBundleFile, path(QStringLiteral("CaFile")),
               QStringLiteral("CaFile"), error)
        && put(settings->clientCertFile, sizeof settings->clientCertFile, path(QStringLiteral("ClientCert")),
               QStringLiteral("ClientCert"), error)
        && put(settings->clientKeyFile, sizeof settings->clientKeyFile, path(QStringLiteral("ClientKey")),
               QStringLiteral("ClientKey"), error)
        && put(settings->mqttChallenge, sizeof settings->mqttChallenge, textOf(ini, QStringLiteral("MqttChallenge")),
               QStringLiteral("MqttChallenge"), error)
        && put(settings->redirectAllowList, sizeof settings->redirectAllowList,
               textOf(ini, QStringLiteral("RedirectHosts")), QStringLiteral("RedirectHosts"), error);
}

} // namespace cloudkitsettings
