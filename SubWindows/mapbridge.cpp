#include "mapbridge.h"

#include "mapapi.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWebChannel>

namespace {

// Watches the channel's own objects: the first tick of the publisher's look for property changes
// lets updates through once (there are none to send) and blocks them again, which stops the look.
class QuietChannelGuard : public QObject
{
public:
    explicit QuietChannelGuard(QWebChannel *channel)
        : QObject(channel)
        , m_channel(channel)
    {
        const QObjectList parts = channel->children();
        for (QObject *part : parts) {
            if (part != this)
                part->installEventFilter(this);
        }
        channel->setBlockUpdates(true);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && m_channel->blockUpdates()) {
            m_channel->setBlockUpdates(false);
            m_channel->setBlockUpdates(true);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWebChannel *m_channel;
};

} // namespace

QWebChannel *makeBridgeChannel(QObject *parent)
{
    auto *channel = new QWebChannel(parent);
    channel->registerObject(QStringLiteral("bridge"), bridge::instance());
    new QuietChannelGuard(channel);
    return channel;
}

bridge *bridge::instance()
{
    static QPointer<bridge> one;
    if (!one)
        one = new bridge(QCoreApplication::instance());
    return one;
}

bridge::bridge(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("bridge"));
}

void bridge::channelSet(int nchangestate)
{
    channelMode = nchangestate;
}

void bridge::accessMapState(int state)
{
    if (stateHandler)
        stateHandler(state);
}

void bridge::logMessage(QString message)
{
    Q_UNUSED(message);
}

MyWebPage::MyWebPage(QObject *parent)
    : QWebEnginePage(parent)
{}

void MyWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int, const QString &)
{
    if (message.contains(QLatin1String("InvalidKeyMapError")))
        emit googleMapAPIFaild(2);
    // What every map page logs when its map API's script does not load (Google and Baidu alike).
    else if (message == QLatin1String("network is error!"))
        emit mapScriptFailed();
}

namespace {

// The engine cancels a request whose referer its referrer policy would not send: toward another
// site only the origin may go. A referer that is no web address gives nothing.
QByteArray refererOrigin(const QString &referer)
{
    const QUrl url(referer.trimmed());
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return QByteArray();
    QUrl origin;
    origin.setScheme(url.scheme());
    origin.setHost(url.host());
    origin.setPort(url.port());
    origin.setPath(QStringLiteral("/"));
    return origin.toEncoded();
}

} // namespace

Interceptor::Interceptor(const QString &referer, const QStringList &hosts, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
    , m_referer(refererOrigin(referer))
    , m_secureReferer(m_referer.startsWith("https:"))
    , m_hosts(hosts)
{}

void Interceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    if (m_referer.isEmpty() || !MapApi::isBaiduHost(url.host(), m_hosts))
        return;
    // Nor does a secure page's address go to a plain one.
    if (m_secureReferer && url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("wss"))
        return;
    info.setHttpHeader("referer", m_referer);
}
