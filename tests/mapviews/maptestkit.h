#pragma once
// Shared by the map tests: a web view hosting a map page with the one bridge, script evaluation
// with bounded waits, the stand-in map API's address and what it drew, and the map pages
// installed in a working directory as the installation has them.

#include "mapapi.h"
#include "mapbridge.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QUrl>
#include <QVariant>
#include <QWebChannel>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <functional>

namespace maptest {

template<typename Pred>
inline bool waitUntil(Pred pred, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The stand-in's address with extra steering keys ("rejectKey=K", "noCallback=1").
inline QString shimAddress(const QString &query = QString())
{
    QString address = QUrl::fromLocalFile(QStringLiteral(TESSAROX_MAP_SHIM)).toString();
    if (!query.isEmpty())
        address += QLatin1Char('?') + query;
    return address;
}

// Copies the installation's map pages into <dir>/map, as the run script does.
inline bool installMapPages(const QString &dir)
{
    const QString source = QStringLiteral(TESSAROX_SOURCE_DIR "/resources/map/");
    if (!QDir(dir).mkpath(QStringLiteral("map")))
        return false;
    for (const char *name : {"baidu.html", "baiduEN.html", "maptrack.js", "baidumap.js"}) {
        const QString target = dir + QStringLiteral("/map/") + QLatin1String(name);
        QFile::remove(target);
        if (!QFile::copy(source + QLatin1String(name), target))
            return false;
    }
    return true;
}

// Runs a script in a page and waits for its value (null after the time-out).
inline QVariant evaluate(QWebEnginePage *page, const QString &script, int timeoutMs = 5000)
{
    auto result = std::make_shared<QVariant>();
    auto done = std::make_shared<bool>(false);
    page->runJavaScript(script, [result, done](const QVariant &value) {
        *result = value;
        *done = true;
    });
    waitUntil([done] { return *done; }, timeoutMs);
    return *result;
}

inline bool waitForScript(QWebEnginePage *page, const QString &condition, int timeoutMs = 10000)
{
    return waitUntil([&] { return evaluate(page, condition, 1000).toBool(); }, timeoutMs);
}

// The page has taken every call given so far (a Baidu page converts positions first).
inline bool waitForCalls(QWebEnginePage *page)
{
    return waitForScript(page, QStringLiteral("window.mapTrack && mapTrack.queue.length === 0 && !mapTrack.busy"));
}

// What the stand-in drew: lines and markers by sequence, pans.
struct Drawn
{
    QVariantMap state;

    QVariantList lines() const { return state.value(QStringLiteral("lines")).toList(); }
    QVariantList markers() const { return state.value(QStringLiteral("markers")).toList(); }
    QVariantMap line(int seq) const { return lines().value(seq).toMap(); }
    // Markers are titled "#1" to "#4" by sequence (an API may make them with their first point).
    QVariantMap marker(int seq) const
    {
        for (const QVariant &m : markers()) {
            if (m.toMap().value(QStringLiteral("title")).toString() == QStringLiteral("#%1").arg(seq + 1))
                return m.toMap();
        }
        return QVariantMap();
    }
    QVariantList path(int seq) const { return line(seq).value(QStringLiteral("path")).toList(); }
    QString colour(int seq) const { return line(seq).value(QStringLiteral("colour")).toString(); }
    bool markerShown(int seq) const { return marker(seq).value(QStringLiteral("onMap")).toBool(); }
    QVariantList markerAt(int seq) const { return marker(seq).value(QStringLiteral("position")).toList(); }
    int mapCount() const { return state.value(QStringLiteral("maps")).toList().size(); }
};

inline Drawn drawn(QWebEnginePage *page)
{
    return Drawn{evaluate(page, QStringLiteral("window.mapshim ? mapshim.state() : {}")).toMap()};
}

// A point [lat, lng] equals (lat, lng) to 1e-9 degrees.
inline bool samePoint(const QVariant &point, double lat, double lng)
{
    const QVariantList p = point.toList();
    return p.size() == 2 && qAbs(p[0].toDouble() - lat) < 1e-9 && qAbs(p[1].toDouble() - lng) < 1e-9;
}

// A shown web view with a map page and the process's bridge on the map window's kind of channel.
class PageHost
{
public:
    PageHost()
    {
        m_page = new MyWebPage(&m_view);
        m_view.setPage(m_page);
        m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        m_channel = makeBridgeChannel(&m_view);
        m_page->setWebChannel(m_channel);
        m_view.resize(800, 600);
        m_view.show();
    }

    MyWebPage *page() const { return m_page; }
    QWebChannel *channel() const { return m_channel; }
    QWebEngineView *view() { return &m_view; }

    void load(const QUrl &url) { m_page->load(url); }
    // The page has started: its calls exist and it holds the bridge.
    bool waitForPage() { return waitForScript(m_page, QStringLiteral("typeof AddMarker === 'function' && !!window.bridge")); }
    // The map API has loaded and the map has started.
    bool waitForMap() { return waitForScript(m_page, QStringLiteral("!!window.mapTrack && mapTrack.network && !!mapTrack.lines")); }
    void run(const QString &script) { m_page->runJavaScript(script); }
    QVariant eval(const QString &script) { return evaluate(m_page, script); }
    bool settle() { return waitForCalls(m_page); }
    Drawn drawn() { return maptest::drawn(m_page); }

private:
    QWebEngineView m_view;
    MyWebPage *m_page = nullptr;
    QWebChannel *m_channel = nullptr;
};

} // namespace maptest
