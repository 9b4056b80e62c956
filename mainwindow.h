#pragma once
// The main program's one top-level window: a frameless QMainWindow with its own title bar, the button
// bar on the left, the sub-window area in the middle and the status bar with the four receiver slots.
// It reads "config.ini", installs the language, owns one decoder per receiver slot and the serial-port
// watcher, and stops every worker thread, bounded, when it is destroyed.

#include "devicebase.h"
#include "positionviews.h"
#include "recinfo.h"

#include <QMainWindow>
#include <functional>
#include <QPoint>
#include <QStringList>
#include <QTranslator>

class ColorWidget;
class ConfigurationView;
class ConnectRecDlg;
class DecoderObject;
class FreqjamView;
class KmzFileGeneration;
class MenuWidget;
class MessageView;
class MessageWidget;
class MsgTransferStation;
class OutputView;
class PlaybackView;
class PlatformLockDialog;
class PlatformSettingsView;
class QComboBox;
class RTCMmonitorView;
class QCustomWindow;
class QMenu;
class QMdiArea;
class SerialDivCheckThread;
class StatusBarWidget;
class UpdateFwDialog;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int SlotCount = 4;
    static constexpr int ProductListCount = 7;   // receiver families 1 to 7
    // Upper bound of each thread stop at shutdown: nothing may hang the exit.
    static constexpr int StopWaitMs = 5000;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Language code "CN" or "EN", fixed for the life of the process.
    QString language() const { return m_language; }
    QStringList productNames(int family) const;  // family 1 to 7
    QStringList bootloaderFiles() const { return m_bootloaderFiles; }
    QStringList allProductNames() const { return m_allProductNames; }
    StatusBarWidget *statusBarWidget() const { return m_statusBar; }
    OutputView *outputView() const { return m_outputView; }
    ColorWidget *colorWidget() const { return m_colorWidget; }
    DecoderObject *decoder(int slot) const;
    SerialDivCheckThread *portWatcher() const { return m_portWatcher; }
    // A copy of a slot's record (an empty record for an index outside 0 to 3).
    RecInfo recInfo(int slot) const;
    int currentMainIndex() const { return m_curMainIndex; }
    int connectedCount() const { return m_curRecCnt; }
    // Receiver family of a product name; shortens the name to the list entry that matched.
    int getRecType(QString &name) const;
    MenuWidget *menuWidget() const { return m_menuWidget; }
    // The windows made on first use (null before).
    ConfigurationView *configurationView() const { return m_recConfigView; }
    MessageView *messageView() const { return m_messageView; }
    PlatformSettingsView *platformView() const { return m_platformView; }
    PlatformLockDialog *platformLockDialog() const { return m_platformLockDlg; }
    FreqjamView *freqjamView() const { return m_freqjamView; }
    PlaybackView *playbackView() const { return m_playbackView; }
    DecoderObject *playbackDecoder() const { return m_playbackDecoder; }
    KmzFileGeneration *kmzTool() const { return m_kmzTool; }
    QWidget *grayWidget() const { return m_grayWidget; }
    // The window of a window id (1 to 10) when it exists, else null.
    QCustomWindow *subWindow(int windowId) const;

signals:
    void sendMainRecIndex(int index);
    // The main receiver's family for the configuration and message windows.
    void sendMainRecType(eRecType recType);
    void retranslate();
    void sendCheckBuff(int index, QByteArray data);

public slots:
    // Clears the decoders and the position views (before every connection, and around a replay).
    void initSubWindows();
    void onMaxButton();

    // Receiver slots: connecting and closing, link reports, recognition results.
    void onConnectReceiver(int i);
    void onConnectReceiverDetails(int i, QString n_portname, int n_baudrate, QString n_strname);
    void onRecConnectBtn();
    void successOccurredSLOT(int index, int state);
    void errorOccurredSLOT(int index, int state);
    void BaudrateRecognitionSLOT(int index, bool baudratetrue);
    void ReceiveTypeRecognitionSLOT(int index, QString str);
    void deviceQuitFinishSLOT(int index);
    void onGetRecConnectStatue(int i, QString name);
    void onDeleteReceiver(int i);

    // Main receiver and command road.
    void onChooseReceiver(int i);
    void onRecCmdRequest(QByteArray bytes, int index);
    void onSendTTFFCmd(int i, int index);

    // Line-colour chooser above the status bar.
    void onChooseLineColor(int i);

    // Sub-windows of the button bar and the tools menu; the grey overlay.
    void onOutputView();
    void onSatDisView();
    void onSatTrackView();
    void onMapTrackView();
    void onAttitudeView();
    void onRecTrajView();
    void onMessageView();
    void onRecConfigView();
    void onPlatformView();
    void onPlaybackView();
    void onLocateView();
    void onUpdateFwView();
    void onPlatformLockView();
    void showFreqjam();
    void showRTCMmonitor();
    void showKMZTool();
    void onSubWindowClosed(int windowID);
    void onGrayWidget(int flag);

    // Language switch, layout reset and status-bar expansion.
    void onChangeLanguageBtn();
    void onResetLayoutBtn();
    void onExpandButton();
    void onExpandButtonDetails();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readConfig();
    void initMainWindow1();
    void showMissingConfigWarning();
    void showGrayWidget(bool show);

    // Where the views and bars built by their own modules attach: one place each, in build order.
    // Until its module lands a place does nothing. The windows made on first use (trajectory,
    // attitude, playback with its decoder, interference spectrum, RTCM monitor, KMZ tool, firmware,
    // settings, lock and connection dialogs) belong to the sub-window handlers.
    void attachMenuWidget();       // button bar into "MenuFrame"; Tools actions to their windows
    void attachOutputView();       // raw-data output; sendCmdRequestnew to the command road (queued)
    void attachSatDistView();      // satellite distribution (parent m_mdiArea)
    void attachSatTrackView();     // satellite tracking (parent m_mdiArea)
    void attachMapTrackView();     // map track (parent m_mdiArea); locateInformation to the locate view
    void attachLocateView();       // locate overlay: title tr("定位信息"), events filtered here
    void attachColorWidget();      // line-colour chooser: to the status bar and the map view
    void connectSubViews();        // hide, event filter, windowHided and sendMainRecIndex per sub-view
    void connectButtons();         // language and layout buttons; the button bar's buttons
    void connectStatusBar();       // the status bar's slot signals to the receiver-slot handlers
    void connectDecoderViews(DecoderObject *decoder); // sendPosResultInfo to the position views
    // A position view made on first use: kept with the sub-windows and fed by every decoder.
    void adoptPositionView(QCustomWindow *view);
    // The interference window's consumer onto the main receiver's router (when the window exists).
    void routeFreqJamConsumer();
    // The replay window and its decoder, made on first use and wired to the data windows.
    void makePlaybackView();
    // Before a receiver connects: a shown replay window closes after the user's consent; false
    // when the user keeps the replay.
    bool closeReplayForConnection();
    void handOverLanguage();       // map language flag and first page, button bar language code, tool directory

    void conToSerialDevice(bool conOrDiscon, int index, int n_connectType);
    void makeRouter(int index, bool serial);
    void QuitMsgAndDeviceThread(int index, bool DeviceisExist);
    // The one stop of a slot's link (disconnect, vanished port, ended link, shutdown): the router
    // (which hands on what it holds as it leaves), then the device, then the consumers get what the
    // device read meanwhile and are dropped. False when the router did not stop within the bound.
    bool stopSlotLink(int index, bool deviceExists);
    void removeDemander(int slot, const QString &name);
    // Hides the configuration and message windows and stops their collectors.
    void stopMainRecViews();
    void fillDefaultName(int index);
    int lowestFreeSlot() const;
    static void selectOrAdd(QComboBox *combo, const QString &text);
    static QString defaultName(int slot);
    // A box with the accept button only, over the grey overlay.
    void showGrayMessage(const QString &text);
    void placeColorWidget();

    // What a window adds to the opener rule of the button bar's windows.
    struct SubWindowSteps
    {
        std::function<void()> reload;   // first thing when a hidden window opens
        std::function<void()> opening;  // after the maximise hand-over, before showing
        std::function<void()> opened;   // after showing and raising
        std::function<void()> closed;   // after closing it from shown or minimised
        bool keepSuffixedTitle = false; // a title that begins with the table's title stays
    };
    // Hidden opens (placed and titled the first time), shown or minimised closes.
    void toggleSubWindow(QCustomWindow *window, int id, const SubWindowSteps &steps);
    void adoptSubWindow(QCustomWindow *window);
    void ensurePlatformWindows();
    // The main receiver's family, 0 without a main receiver.
    int mainRecType() const;
    // A collector registered with the main receiver's router and started, or removed and stopped.
    void startMainCollector(QThread *collector, const std::function<void(QByteArray, int)> &feed,
                            const QString &consumer);
    void stopMainCollector(QThread *collector, const QString &consumer);
    // A question or notice over the grey overlay; the box's answer.
    int askOverGray(const QString &title, const QString &text, bool withCancel);
    QWidget *locateWindow() const;

    void createLanguageMenu();
    void onLanguageMenuButton();
    void onEnglishAction();
    void onChineseAction();
    // 1 writes "EN", any other value "CH".
    void writeLanguage(int english);

    static constexpr int FrameBorder = 6;
    // Border zone of a point: row 10/20/30 plus column 1/2/3 (22 inside).
    int hitTest(int x, int y) const;

    Ui::MainWindow *ui = nullptr;
    MenuWidget *m_menuWidget = nullptr;
    StatusBarWidget *m_statusBar = nullptr;
    QMdiArea *m_mdiArea = nullptr;
    OutputView *m_outputView = nullptr;
    ColorWidget *m_colorWidget = nullptr;
    ConnectRecDlg *m_connectRecDlg = nullptr; // made on first use
    PlatformSettingsView *m_platformView = nullptr;
    ConfigurationView *m_recConfigView = nullptr;
    MessageView *m_messageView = nullptr;
    FreqjamView *m_freqjamView = nullptr; // made on first use
    PlaybackView *m_playbackView = nullptr; // made on first use; one of the sub-views
    KmzFileGeneration *m_kmzTool = nullptr; // made on first use; child of the main window
    PlatformLockDialog *m_platformLockDlg = nullptr; // deleted by the destructor
    UpdateFwDialog *m_updateFwDlg = nullptr;         // made on first use, deleted first by the destructor
    RTCMmonitorView *m_rtcmMonitor = nullptr;        // made on first use, deleted before the routers
    QMenu *m_languageMenu = nullptr;
    MessageWidget *m_messageWidget = nullptr;
    SerialDivCheckThread *m_portWatcher = nullptr;
    bool m_bPressed = false;
    QPoint m_pressGlobalPos;
    bool m_bTitlePressed = false;
    QPoint m_pressWindowPos;
    int m_pressArea = 22;
    QTranslator m_translator;
    QTranslator m_kitTranslator;     // the window kit's texts (message box, title bars)
    QTranslator m_connectTranslator; // the output window's and the colour chooser's texts
    QTranslator m_menuTranslator;    // the button bar's, the library hosts' and the sub-window texts
    QList<QWidget *> m_subViewList;
    int m_curRecCnt = 0;
    RecInfo m_recInfoList[SlotCount];
    bool m_bShowAll = false;
    QWidget *m_grayWidget = nullptr;
    int m_curMainIndex = -1;
    QStringList m_productNameLists[ProductListCount];
    QStringList m_bootloaderFiles;
    QStringList m_allProductNames;
    DecoderObject *m_decoders[SlotCount] = {nullptr, nullptr, nullptr, nullptr};
    DecoderObject *m_playbackDecoder = nullptr;
    PositionViews m_positionViews; // the views fed by the decoders' records
    QString m_language;
    bool m_bConfigTreeFilled = false;
    bool m_bLayoutResetOnce = false; // the first connection of the process has laid the views out
};
