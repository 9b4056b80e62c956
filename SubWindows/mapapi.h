#pragma once
// Where the map pages and the map APIs they draw on are, built in one place: the real API
// addresses with the installation's keys, the pages that receive them, the hosts of the Baidu
// map API (which get the installation's referer), and the map settings.
//
// Test hook: TESSAROX_GOOGLE_MAP_SCRIPT and TESSAROX_BAIDU_MAP_SCRIPT, when set, replace the
// address of that API's script (its query is kept and appended to any query the replacement has),
// e.g. the stand-in shim "file:///.../mapshim.js" or a closed loopback port. The host of a
// replaced Baidu address counts as a Baidu map API host.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace MapApi {

// The installation's settings (the settings store, group "MapTrackView"); none has a built-in
// value.
QString googleMapKey();
QString baiduMapKey();
QString mapReferer();

// The script address of each API with the given key.
QUrl googleScript(const QString &key);
QUrl baiduScript(const QString &key);

// "qrc:/google.html" with the Google script address in its query (key "api").
QUrl googlePage(const QString &key);
// "<dir>/map/baidu.html" (or baiduEN.html) as a local-file address, with the Baidu script
// address in its query.
QString baiduPagePath(const QString &workingDir, bool english);
QUrl baiduPage(const QString &workingDir, bool english, const QString &key);

// Hosts whose requests carry the referer: each entry names the host and its subdomains.
QStringList baiduHosts();
bool isBaiduHost(const QString &host, const QStringList &hosts);

} // namespace MapApi
