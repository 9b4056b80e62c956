#pragma once
// The map window (window id 4): the tracks of the connected receivers, or of a replay, on a web
// map page (Google from the resources, or a Baidu page of the installation's "map" folder). Each
// new position of the shown receiver becomes a page call and the position overlay's texts. When
// the Google map fails, the user is asked once per process whether to switch to Baidu.

#include "mappagecalls.h"
#include "qcustomwindow.h"

#include <QVariant>
#include <memory>

class MessageWidget;
class MyWebPage;
class QUrl;
class QWebChannel;
class QWebEngineView;

class MapTrackView : public QCustomWindow
{
    Q_OBJECT

public:
    static constexpr int WindowId = 4;

    explicit MapTrackView(QWidget *parent = nullptr);
    ~MapTrackView() override;

    // Page choice of onRetranslateUI: set means the Baidu page. The main window sets it from the
    // language before the first load.
    bool useBaiduMap = true;

    // The clearing step: every stored position unset, the page's tracks emptied.
    void initPosInfo();
    // Loads the English Baidu page (the switch after a failing Google map).
    void loadBaiduMap();
    // Map failures: the page's map script did not load, or the map did not start (key missing or
    // rejected).
    enum MapFailure { ScriptNotLoaded = 1, MapNotStarted = 2 };
    // A map failure of the Google page: said in the window, and asks, once per process, whether to
    // switch to Baidu.
    void askSwitchToBaidu(int state);
    // Says in the window, above the page, why no map shows and what the map needs. A new page
    // takes the line away.
    void showMapFailure(int state);
    // The line shown, empty while no failure is said.
    QString mapFailureText() const;
    // Draws the shown receiver's last position and tells the overlay.
    void updateMarker();

    QWebEngineView *webView() const;
    MyWebPage *page() const { return m_page; }
    int currentIndex() const { return m_state.currentIndex(); }
    const MapPosHeaders &headers() const { return m_state.headers(); }

    // The first map failure of the process (0 none).
    static int mapFailureState();
    // For tests that play several processes' first failures in one.
    static void resetMapFailureState();

signals:
    void locateInformation(double lon, double lat, QString hgt, QString vel, QString type, QString utc,
                           QString acc3D, QString acc2D, uint sats);
    void windowHided(int id);

public slots:
    void onLoadFinished(bool state);
    void onCloseWindow() override;
    void onRetranslateUI() override;
    void onGetCurRecIndex(int index);
    void onGetPosResult(int index, QVariant var);
    void onModifyLineColor(int index, QString colour);

private:
    struct Form;

    void loadPage(const QUrl &url);
    void apply(const MapTrackState::Reply &reply);

    std::unique_ptr<Form> ui;
    MyWebPage *m_page = nullptr;
    QWebChannel *m_channel = nullptr;
    MessageWidget *m_messageWidget = nullptr;
    bool m_googlePage = false; // the page loaded last is the Google page
    MapTrackState m_state;
};
