/*
 * Runs the map window: it hosts the web page, loads the Google or a Baidu page, and feeds it with
 * what the receivers report. Receiver events go into m_state, and apply sends the resulting Reply
 * to the overlay signal and the page. Each load gets a fresh web channel, and once it has finished
 * the page is told the shown receiver and the colours again. Failures come in from the page's
 * console or through the bridge; they end in a line above the map and, for the Google map, a
 * question about switching.
 */
#include "maptrackview.h"

#include "applog.h"
#include "mapapi.h"
#include "mapbridge.h"
#include "messagewidget.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QWebChannel>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <mutex>

// The Google page and the pieces it shares with the Baidu pages; a static library's resources are
// not registered by themselves.
static void initMapResourcesOnce()
{
    // The macro declares a function in the global namespace, so it cannot be used inside a
    // namespace; that is why this helper stands outside the unnamed one.
    Q_INIT_RESOURCE(map);
}

namespace {

// Shared by all windows of the process. Any value but 0 means the question has already been asked.
int s_mapFailureState = 0;

// The label rule matches by object name, so it has to agree with the name given in setupUi.
const char kViewStyle[] = "MapTrackView{background: white; border: 2px solid #e5e5e5;}"
                          "QLabel#MapFailureLabel{color: #8a3b00; background: #fff4e5; border: 1px solid #f0c08a;"
                          " padding: 6px 10px; font-size: 13px;}";

} // namespace

// Holds plain pointers only. The widgets belong to their Qt parents, so destroying the Form
// deletes none of them.
struct MapTrackView::Form
{
    QWidget *centralwidget = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *failureLabel = nullptr; // why no map shows; hidden while none failed
    QWebEngineView *webEngineView = nullptr;

    void setupUi(QMainWindow *window)
    {
        window->setObjectName(QStringLiteral("MapTrackView"));
        window->resize(1402, 820);
        centralwidget = new QWidget(window);
        centralwidget->setObjectName(QStringLiteral("centralwidget"));
        centralwidget->setMinimumSize(350, 400);
        gridLayout = new QGridLayout(centralwidget);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setContentsMargins(0, 10, 0, 0);
        failureLabel = new QLabel(centralwidget);
        failureLabel->setObjectName(QStringLiteral("MapFailureLabel"));
        failureLabel->setWordWrap(true);
        failureLabel->hide();
        gridLayout->addWidget(failureLabel, 0, 0);
        webEngineView = new QWebEngineView(centralwidget);
        webEngineView->setObjectName(QStringLiteral("webEngineView"));
        gridLayout->addWidget(webEngineView, 1, 0);
        // The view's row takes all spare height; the label's row takes space only while the label
        // is shown.
        gridLayout->setRowStretch(1, 1);
        window->setCentralWidget(centralwidget);
    }
};

MapTrackView::MapTrackView(QWidget *parent)
    : QCustomWindow(parent)
    , ui(std::make_unique<Form>())
{
    static std::once_flag once;
    std::call_once(once, initMapResourcesOnce);
    ui->setupUi(this);
    setStyleSheet(styleSheet() + QLatin1String(kViewStyle));

    // A failure report can come from inside the engine's own dispatch: the question waits for
    // the event loop. The handler outlives no window.
    QPointer<MapTrackView> self(this);
    // The bridge has room for one handler, so the window made last receives the reports.
    bridge::instance()->stateHandler = [self](int state) {
        if (self)
            QMetaObject::invokeMethod(
                self, [self, state] { if (self) self->askSwitchToBaidu(state); }, Qt::QueuedConnection);
    };

    // Made without a parent, and setPage does not take ownership, so the destructor has to delete
    // it.
    m_page = new MyWebPage();
    ui->webEngineView->setPage(m_page);
    // Queued because the slot opens a message box with its own event loop, which must not run
    // inside the engine's console callback. The script failure below only sets a label and can be
    // handled directly.
    connect(m_page, &MyWebPage::googleMapAPIFaild, this, &MapTrackView::askSwitchToBaidu, Qt::QueuedConnection);
    connect(m_page, &MyWebPage::mapScriptFailed, this, [this] { showMapFailure(ScriptNotLoaded); });

    QWebEngineSettings *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    // The pages come from a local file or the resources but fetch the map script from the network;
    // without this the engine would refuse that.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    connect(ui->webEngineView, &QWebEngineView::loadFinished, this, &MapTrackView::onLoadFinished);
    // With this set, the close() in the destructor also schedules the view's deletion.
    ui->webEngineView->setAttribute(Qt::WA_DeleteOnClose);
    ui->webEngineView->setContextMenuPolicy(Qt::NoContextMenu);

    // The page was made without a profile of its own, so this is the default one: clearing the
    // cache and cookies affects every page that uses it.
    QWebEngineProfile *profile = m_page->profile();
    profile->clearHttpCache();
    profile->cookieStore()->deleteAllCookies();
    profile->cookieStore()->deleteSessionCookies();
}

MapTrackView::~MapTrackView()
{
    // The page is deleted by hand after loading has stopped. The view still exists then, as its
    // deletion is deferred, and the channel, a child of this window, outlives the page.
    m_page->settings()->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    ui->webEngineView->stop();
    ui->webEngineView->close();
    delete m_page;
    m_page = nullptr;
}

QWebEngineView *MapTrackView::webView() const
{
    return ui->webEngineView;
}

QString MapTrackView::mapFailureText() const
{
    // isHidden asks about the label itself, so the text is also returned while the window as a
    // whole is not on screen.
    return ui->failureLabel->isHidden() ? QString() : ui->failureLabel->text();
}

int MapTrackView::mapFailureState()
{
    return s_mapFailureState;
}

void MapTrackView::resetMapFailureState()
{
    s_mapFailureState = 0;
}

void MapTrackView::onLoadFinished(bool state)
{
    // A failed load gets no calls; m_state keeps everything for the next page that loads.
    if (!state)
        return;
    ui->webEngineView->show();
    // A new page starts at its own defaults (sequence 0, initial colours): without this a
    // switch to Baidu would draw nothing while receiver 1 to 3 is shown.
    apply(m_state.pageLoaded());
}

void MapTrackView::onCloseWindow()
{
    // The window is only hidden, so the page stays loaded and positions that arrive meanwhile are
    // still drawn.
    hide();
    emit windowHided(WindowId);
}

// A language change also reloads the map. The tracks drawn so far go with the old page; the
// receiver index and colours are restored in onLoadFinished, and the marker returns with the next
// record.
void MapTrackView::onRetranslateUI()
{
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
    if (useBaiduMap) {
        const QString path = MapApi::baiduPagePath(QDir::currentPath(), false);
        TXLOG_INFO << "map load baidu.html " << path;
        // Set before the load, so that the first request for the map script already carries the
        // referer. The settings are read again on each load.
        m_page->profile()->setUrlRequestInterceptor(
            new Interceptor(MapApi::mapReferer(), MapApi::baiduHosts(), ui->webEngineView));
        loadPage(MapApi::baiduPage(QDir::currentPath(), false, MapApi::baiduMapKey()));
    } else {
        TXLOG_INFO << "map load google.html";
        loadPage(MapApi::googlePage(MapApi::googleMapKey()));
    }
}

// Leaves useBaiduMap as it is, so a later onRetranslateUI again loads the page that flag selects.
void MapTrackView::loadBaiduMap()
{
    const QString path = MapApi::baiduPagePath(QDir::currentPath(), true);
    TXLOG_INFO << "map load baidu.html " << path;
    m_page->profile()->setUrlRequestInterceptor(
        new Interceptor(MapApi::mapReferer(), MapApi::baiduHosts(), ui->webEngineView));
    loadPage(MapApi::baiduPage(QDir::currentPath(), true, MapApi::baiduMapKey()));
}

void MapTrackView::loadPage(const QUrl &url)
{
    // Remembered for showMapFailure, which names the map service in its text.
    m_googlePage = url.scheme() == QLatin1String("qrc");
    ui->failureLabel->hide();
    // A new page gets a new channel with the one bridge.
    if (m_channel)
        m_channel->deleteLater();
    m_channel = makeBridgeChannel(this);
    // Attached before the load, so that the bridge is there when the page's scripts start.
    m_page->setWebChannel(m_channel);
    m_page->load(url);
}

void MapTrackView::showMapFailure(int state)
{
    QString text;
    if (state == ScriptNotLoaded)
        text = m_googlePage ? tr("无法加载谷歌地图脚本，地图无法显示。地图需要网络连接和地图 API 密钥（设置见 README）。")
                            : tr("无法加载百度地图脚本，地图无法显示。地图需要网络连接和地图 API 密钥（设置见 README）。");
    else
        text = tr("谷歌地图未能启动：地图 API 密钥缺失或被拒绝。地图需要有效的地图 API 密钥和网络连接（设置见 README）。");
    TXLOG_WARNING << "map failure " << state << ": " << text;
    ui->failureLabel->setText(text);
    ui->failureLabel->show();
}

void MapTrackView::askSwitchToBaidu(int state)
{
    // The line is shown for every failure; only the question below is limited to the first.
    showMapFailure(state);
    if (s_mapFailureState != 0)
        return;
    // Set before the box opens: its event loop can deliver another failure, which then returns
    // above instead of opening a second box. A refusal therefore also holds for the rest of the
    // process.
    s_mapFailureState = state;
    if (!m_messageWidget)
        m_messageWidget = new MessageWidget(this);
    const QString text = state == 2
                             ? QStringLiteral("Google Maps API is not working. Do you need to switch to Baidu Maps?")
                             : QStringLiteral("Google Maps failed to load. Do you need to switch to Baidu Maps?");
    // The box waits in a local event loop; the window may be gone when it returns.
    const QPointer<MapTrackView> alive(this);
    const int answer = m_messageWidget->exec(this, QStringLiteral("warning"), text,
                                             MessageWidget::AcceptButton | MessageWidget::RejectButton,
                                             MessageWidget::RejectButton);
    // alive is tested first, because loadBaiduMap uses members that are gone if the window was
    // destroyed meanwhile.
    if (alive && answer == MessageWidget::Accepted)
        loadBaiduMap();
}

void MapTrackView::onGetCurRecIndex(int index)
{
    TXLOG_INFO << "MapTrackView:Switching receivers curIndex= " << m_state.currentIndex() << " NewIndex= " << index;
    // showReceiver makes the same check; here it keeps the clearing message out of the log when
    // nothing changes.
    if (index == m_state.currentIndex())
        return;
    TXLOG_INFO << "MapTrackView initPosInfo and ClearPolyLine.";
    apply(m_state.showReceiver(index));
}

void MapTrackView::onGetPosResult(int index, QVariant var)
{
    // A variant of another type yields a default record. The channel mode is read for each record,
    // so a change made in the page takes effect with the next one.
    apply(m_state.takeRecord(index, var.value<PosResultInfo>(), bridge::instance()->channelMode));
}

void MapTrackView::updateMarker()
{
    apply(m_state.redraw(bridge::instance()->channelMode));
}

void MapTrackView::initPosInfo()
{
    TXLOG_INFO << "MapTrackView initPosInfo and ClearPolyLine.";
    apply(m_state.clear());
}

void MapTrackView::onModifyLineColor(int index, QString colour)
{
    // 4 is the replay's line. Other indexes are dropped before they reach the log.
    if (index < 0 || index > 4)
        return;
    TXLOG_INFO << "MapTrackView set index=" << index << "Color=" << colour;
    apply(m_state.lineColour(index, colour));
}

void MapTrackView::apply(const MapTrackState::Reply &reply)
{
    if (reply.tellsOverlay) {
        const LocateTexts &t = reply.texts;
        emit locateInformation(t.lon, t.lat, t.height, t.speed, t.fixType, t.utc, t.acc3D, t.acc2D, t.sats);
    }
    // runJavaScript returns before the script has run, so nothing here can rely on its effect. The
    // calls are issued in list order, for example setCurIndex ahead of ClearPolyLine.
    for (const QString &call : reply.calls)
        m_page->runJavaScript(call);
}
