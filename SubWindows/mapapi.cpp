/*
 * Builds the addresses of the map pages and of the scripts they load, and decides which hosts
 * count as Baidu's. Keys and referer come from the settings, but the address functions take the
 * key as a parameter and do not read it themselves. A script address is made first, then packed
 * whole into the "api" query item of its page.
 */
#include "mapapi.h"

#include <QSettings>
#include <QList>
#include <QPair>

namespace {

const char kGoogleScript[] = "https://maps.googleapis.com/maps/api/js";
const char kBaiduScript[] = "https://api.map.baidu.com/api";
// The API and the tile and service hosts its pages load from.
const char *const kBaiduHosts[] = {"map.baidu.com", "map.bdimg.com", "bdimg.com"};

// The settings are opened anew on each call, so a changed value counts from the next call on. A
// missing entry gives an empty string.
QString setting(const char *key)
{
    QSettings settings(QStringLiteral("MapTrackView"), QString());
    return settings.value(QLatin1String(key)).toString();
}

using QueryItems = QList<QPair<QString, QString>>;

// Encodes "&", "=" and "%" too, so a key that contains them cannot split the query it is put into.
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The real address, or the one the test hook gives, with the API's own query appended to the
// query it already has.
QUrl scriptAddress(const char *real, const char *hookName, const QueryItems &items)
{
    const QString hook = qEnvironmentVariable(hookName);
    QUrl url(hook.isEmpty() ? QString::fromLatin1(real) : hook);
    QStringList query;
    // An address ending in "?a=1" keeps that item and continues with "&v=3.0&ak=...".
    if (url.hasQuery())
        query.append(url.query(QUrl::FullyEncoded));
    for (const auto &item : items)
        query.append(encoded(item.first) + QLatin1Char('=') + encoded(item.second));
    url.setQuery(query.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

// The page reads the script address back from its own query.
QUrl withApi(QUrl page, const QUrl &script)
{
    // The script address is encoded a second time as a whole, or its own "&" would end the "api"
    // value: "?v=3.0&ak=K" travels as "%3Fv%3D3.0%26ak%3DK".
    page.setQuery(QStringLiteral("api=") + encoded(script.toString(QUrl::FullyEncoded)), QUrl::StrictMode);
    return page;
}

} // namespace

namespace MapApi {

QString googleMapKey()
{
    return setting("googleMapKey");
}

QString baiduMapKey()
{
    return setting("baiduMapKey");
}

QString mapReferer()
{
    return setting("mapReferer");
}

QUrl googleScript(const QString &key)
{
    const QueryItems query = {{QStringLiteral("v"), QStringLiteral("weekly")},
                              {QStringLiteral("key"), key},
                              {QStringLiteral("loading"), QStringLiteral("async")},
                              {QStringLiteral("callback"), QStringLiteral("initMap")},
                              {QStringLiteral("libraries"), QString()},
                              {QStringLiteral("language"), QStringLiteral("en")}};
    return scriptAddress(kGoogleScript, "TESSAROX_GOOGLE_MAP_SCRIPT", query);
}

QUrl baiduScript(const QString &key)
{
    const QueryItems query = {{QStringLiteral("v"), QStringLiteral("3.0")},
                              {QStringLiteral("ak"), key},
                              {QStringLiteral("callback"), QStringLiteral("initMap")}};
    return scriptAddress(kBaiduScript, "TESSAROX_BAIDU_MAP_SCRIPT", query);
}

QUrl googlePage(const QString &key)
{
    return withApi(QUrl(QStringLiteral("qrc:/google.html")), googleScript(key));
}

QString baiduPagePath(const QString &workingDir, bool english)
{
    return workingDir + (english ? QStringLiteral("/map/baiduEN.html") : QStringLiteral("/map/baidu.html"));
}

QUrl baiduPage(const QString &workingDir, bool english, const QString &key)
{
    return withApi(QUrl::fromLocalFile(baiduPagePath(workingDir, english)), baiduScript(key));
}

QStringList baiduHosts()
{
    QStringList hosts;
    for (const char *host : kBaiduHosts)
        hosts.append(QString::fromLatin1(host));
    const QString hook = qEnvironmentVariable("TESSAROX_BAIDU_MAP_SCRIPT");
    // A replaced script address may point to another host, which then has to count as Baidu's too.
    const QString hookHost = QUrl(hook).host();
    if (!hookHost.isEmpty())
        hosts.append(hookHost);
    return hosts;
}

bool isBaiduHost(const QString &host, const QStringList &hosts)
{
    const QString h = host.toLower();
    for (const QString &entry : hosts) {
        // The dot in front makes only whole labels match: "api.map.baidu.com" belongs to
        // "map.baidu.com", but "notbdimg.com" does not belong to "bdimg.com". Only the host is
        // lowercased here, so the entries must already be in lower case.
        if (h == entry || h.endsWith(QLatin1Char('.') + entry))
            return true;
    }
    return false;
}

} // namespace MapApi
