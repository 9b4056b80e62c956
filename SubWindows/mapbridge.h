#pragma once
// The map pages' side channel to the program: the web-channel object "bridge" the pages call,
// the page that watches its console for the map API's key rejection and for its script's failure
// to load, and the request interceptor that gives the Baidu map API the installation's referer.

#include <QObject>
#include <QStringList>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <functional>

// One per process: every web channel the map window makes registers this instance as "bridge".
class bridge : public QObject
{
    Q_OBJECT

public:
    // Made on first use, owned by the application object (so it goes at exit).
    static bridge *instance();

    // The failure handler (the map window's switch question); may be empty.
    std::function<void(int)> stateHandler;
    // 0 single channel, 1 multi channel: the mode last picked in a page.
    int channelMode = 0;

public slots:
    void channelSet(int nchangestate);
    void accessMapState(int state);
    void logMessage(QString message);

private:
    explicit bridge(QObject *parent);
};

class QWebChannel;

// A web channel that offers the one bridge to a page, as "bridge". The channel's publisher looks
// for property changes twenty times a second for as long as its page is idle; the bridge has no
// properties, so that look is stopped each time it starts and an idle map costs no wake-ups.
QWebChannel *makeBridgeChannel(QObject *parent);

class MyWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit MyWebPage(QObject *parent = nullptr);

signals:
    // 2: the map service rejected the key.
    void googleMapAPIFaild(int state);
    // The page could not load its map API's script (no network, or the address unreachable).
    void mapScriptFailed();

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
};

// Sets the "referer" header on the requests toward the Baidu map API hosts (nothing when the
// referer is empty), in the form the engine lets through: the origin of the configured address.
// Other hosts never see it, and no request's cookies are touched.
class Interceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    Interceptor(const QString &referer, const QStringList &hosts, QObject *parent = nullptr);
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    // Read on the engine's request handling; never changed after construction.
    const QByteArray m_referer;
    const bool m_secureReferer;
    const QStringList m_hosts;
};
