/*
 * Runs the frameless main window: it connects receivers in numbered slots, opens and hides the
 * sub-windows, and switches between live data, replay and languages. Received bytes go from a
 * slot's device thread to its router, which hands them to the registered consumers (decoder,
 * output window, collectors of the message and configuration windows); commands come back through
 * onRecCmdRequest to the router and from there to the device. The slots share m_recInfoList,
 * m_curRecCnt and m_curMainIndex, the last naming the receiver that the collectors and commands to
 * index -1 follow. Connecting runs onConnectReceiverDetails, then successOccurredSLOT and
 * BaudrateRecognitionSLOT; deviceQuitFinishSLOT later returns the slot to its idle state. When a
 * link ends, its router stops before the device and before the consumers, so that the last bytes
 * still arrive.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "applog.h"
#include "attitudeview.h"
#include "colorwidget.h"
#include "commonhelpers.h"
#include "configurationthread.h"
#include "configurationview.h"
#include "connectrecdlg.h"
#include "decoderobject.h"
#include "freqjamview.h"
#include "kmzfilegeneration.h"
#include "languageswitch.h"
#include "layoutreset.h"
#include "locateview.h"
#include "menuwidget.h"
#include "messageview.h"
#include "messageviewthread.h"
#include "messagewidget.h"
#include "moduletranslator.h"
#include "maptrackview.h"
#include "minwidget.h"
#include "msgtransferstation.h"
#include "outputthread.h"
#include "outputview.h"
#include "platformlockdialog.h"
#include "platformsettingsview.h"
#include "playbackview.h"
#include "portname.h"
#include "receiverslotrules.h"
#include "rectrajview.h"
#include "rtcmmonitorview.h"
#include "satdistview.h"
#include "sattrackview.h"
#include "serialDivCheckThread.h"
#include "serialdevice.h"
#include "statusbarwidget.h"
#include "subwindowtable.h"
#include "tcpclientdevice.h"
#include "updatefwdialog.h"
#include "windowplacement.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {

// "config.ini" and the "bootloader" folder are looked up here, in the current directory of the
// process. That can differ from the folder of the executable, which handOverLanguage passes to the
// button bar for the sibling tools.
QString workingDir() { return QDir::currentPath(); }

// Stops a thread within the shutdown bound. A thread that will not stop is logged and left alive,
// detached from its parent, because destroying a running thread aborts the program.
bool stopWithinBound(QThread *thread, bool requestInterruption, const char *what, int slot)
{
    // A null thread and one that is not running count as stopped. True therefore tells the
    // destructor that it may delete the object; after false it only drops its pointer.
    if (!thread || !thread->isRunning())
        return true;
    if (quitThread(thread, MainWindow::StopWaitMs, requestInterruption))
        return true;
    TXLOG_ERROR << what << " of slot " << slot << " did not stop within " << MainWindow::StopWaitMs << " ms";
    thread->setParent(nullptr);
    return false;
}

} // namespace

// The order of the steps matters. The menu and status bars come first because readConfig fills the
// status bar's product lists; the message box and the grey overlay must exist by then too, as a
// missing "config.ini" is reported at once. The views follow the language, so their translators
// can be installed before they are built, and the decoders follow the views they are connected to.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    qDebug() << "MainWindow loading";
    TXLOG_INFO << "MainWindow loading";

    // Registers the two compiled-in translation resources by hand, before readConfig loads any
    // catalogue. Qt needs this when a resource is linked from a static library, where the linker
    // may drop the automatic registration.
    Q_INIT_RESOURCE(TxMainWindow_translations);
    Q_INIT_RESOURCE(TxConnect_translations);
    ui = new Ui::MainWindow;
    ui->setupUi(this);
    // Without a native frame the system offers no border or title bar, so the mouse handlers
    // further down do the moving and resizing with hitTest, and the form's own buttons minimise,
    // maximise and close.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setMenuBar(nullptr);

    // Creates m_menuWidget and m_statusBar. The mouse-tracking loop below already needs the first,
    // readConfig the second.
    initMainWindow1();
    setWindowTitle(QStringLiteral("Tessarox"));

    m_bPressed = false;
    // 22 is hitTest's code for the middle of the window (row 20 plus column 2), where a press
    // resizes nothing.
    m_pressArea = 22;
    // Moves without a pressed button must reach the window, for the cursor shapes at the border.
    for (QWidget *widget : {static_cast<QWidget *>(this), static_cast<QWidget *>(ui->TitleFrame),
                            static_cast<QWidget *>(ui->MenuFrame), static_cast<QWidget *>(ui->StatueFrame),
                            ui->centralwidget, static_cast<QWidget *>(ui->MdiArea),
                            static_cast<QWidget *>(m_menuWidget)})
        widget->setAttribute(Qt::WA_MouseTracking);

    // Qt keeps a widget at or above its minimum size, so the width of 1200 asked for next comes
    // out as at least 1300. This is the size the window returns to when it is restored.
    setMinimumWidth(1300);
    resize(1200, 750);
    // The window is not maximised yet, so this toggle maximises it, and showMaximized() also makes
    // it visible. From here on the constructor works on a shown window, and child widgets made
    // later stay invisible until they are shown.
    onMaxButton();

    m_messageWidget = new MessageWidget(this);

    // A sheet of 60 % black that showGrayWidget and onGrayWidget lay over the whole window while a
    // message or dialog is open.
    m_grayWidget = new QWidget(this);
    m_grayWidget->setWindowFlags(Qt::FramelessWindowHint);
    m_grayWidget->setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,60%);"));
    m_grayWidget->setAutoFillBackground(true);
    m_grayWidget->hide();

    TXLOG_INFO << "start read Config.ini";
    // Stands when "config.ini" is missing: readConfig then returns before it picks a language or
    // loads a translator.
    m_language = QStringLiteral("EN");
    readConfig();

    // Parent of the sub-windows, so it is set before the first of them is made.
    m_mdiArea = ui->MdiArea;
    // The map must be attached before the position overlay and the colour picker, whose attach
    // steps connect to it. connectSubViews comes after the views because it walks m_subViewList as
    // they have filled it.
    attachOutputView();
    attachSatDistView();
    attachSatTrackView();
    attachMapTrackView();
    attachLocateView();
    attachColorWidget();
    connectSubViews();
    connectButtons();

    m_portWatcher = new SerialDivCheckThread(this);
    connect(m_portWatcher, &SerialDivCheckThread::PortDivChange, m_statusBar, &StatusBarWidget::onPortAddedOrRemoved);
    startThread(m_portWatcher);

    connectStatusBar();

    m_curRecCnt = 0;
    m_bShowAll = false;

    // There is one decoder per slot from the start, so the views are connected to it here and not
    // again at each connection; onConnectReceiverDetails only sets its flag and starts the thread.
    // The pointer is stored before connectDecoderViews runs, because that method looks it up in
    // m_decoders.
    for (int slot = 0; slot < SlotCount; ++slot) {
        // Started when the slot connects.
        m_decoders[slot] = new DecoderObject(this);
        connectDecoderViews(m_decoders[slot]);
    }
    m_playbackDecoder = nullptr;
    // -1 means that no receiver has been connected since the start. The first connection sets the
    // index.
    m_curMainIndex = -1;

    // Needs the map window and the button bar as well as the language read from the configuration,
    // so it cannot run earlier.
    handOverLanguage();
    m_messageWidget->onRetranslateUI();
    m_statusBar->onRetranslateUI();

    TXLOG_INFO << "MainWindow load OK";
    createLanguageMenu();
}

// Takes the program down from the sources of data to the displays. The slot links, decoders and
// port watcher are waited for at most StopWaitMs each; a thread that does not end in time is
// logged and left allocated, since deleting a running QThread aborts the process.
MainWindow::~MainWindow()
{
    // A running firmware update ends first: its workers talk through the routers.
    delete m_updateFwDlg;
    m_updateFwDlg = nullptr;
    // The RTCM monitor's consumers leave the routers before those go.
    delete m_rtcmMonitor;
    m_rtcmMonitor = nullptr;
    // Routers first: after this no receiver data reaches a consumer that is about to go.
    for (int slot = 0; slot < SlotCount; ++slot) {
        // A reference, not a copy: clearing rec.station below has to change the slot itself.
        RecInfo &rec = m_recInfoList[slot];
        // The consumers (the recordings among them) stop after this, with the stream's tail.
        if (stopSlotLink(slot, true)) {
            // makeRouter gives the router no parent, so nothing else deletes it. The device is a
            // child of this window and goes with the base class.
            delete rec.station;
            rec.station = nullptr;
        } else {
            TXLOG_ERROR << "router of slot " << slot << " did not stop; left alive";
        }
        if (m_decoders[slot]) {
            // The flag is cleared before the thread is asked to quit and waited for.
            // onConnectReceiverDetails sets it to 1 when a slot starts.
            m_decoders[slot]->m_runFlag = 0;
            if (stopWithinBound(m_decoders[slot], false, "decoder", slot))
                delete m_decoders[slot];
            m_decoders[slot] = nullptr;
        }
    }
    if (m_playbackDecoder) {
        m_playbackDecoder->m_runFlag = 0;
        // The 4 is just the number for the log text, the receiver index under which the replay
        // runs.
        if (stopWithinBound(m_playbackDecoder, false, "playback decoder", 4))
            delete m_playbackDecoder;
        m_playbackDecoder = nullptr;
    }
    // The watcher is a child: end it before the base class deletes it.
    if (m_portWatcher && !m_portWatcher->stop(StopWaitMs)) {
        TXLOG_ERROR << "port watcher did not stop within " << StopWaitMs << " ms";
        m_portWatcher->setParent(nullptr);
    }

    // Each sub-view goes with its minimise strip; then the windows made on first use (connection
    // dialog, interference spectrum, firmware and lock dialogs) are deleted around the overlay.
    for (QWidget *&view : m_subViewList) {
        // Entries are set to null and not removed, because the loop is still running over the
        // list. The handlers that walk the list skip null entries.
        delete view;
        view = nullptr;
    }
    // These windows were in m_subViewList and have just been deleted, so their pointers must not
    // be used again.
    m_platformView = nullptr;
    m_recConfigView = nullptr;
    m_messageView = nullptr;
    delete m_grayWidget;
    m_grayWidget = nullptr;
    delete m_platformLockDlg;
    m_platformLockDlg = nullptr;
    delete ui;
    AppLog::flush();
}

// Families count from 1 and the lists from 0: family 1 gives the names read from "ZVK/VX8". A
// family outside the range, such as 0 for a receiver not recognised yet, gives an empty list.
QStringList MainWindow::productNames(int family) const
{
    if (family < 1 || family > ProductListCount)
        return {};
    return m_productNameLists[family - 1];
}

// Null for a slot number out of range, so the caller has to check the result.
DecoderObject *MainWindow::decoder(int slot) const
{
    return (slot >= 0 && slot < SlotCount) ? m_decoders[slot] : nullptr;
}

void MainWindow::initMainWindow1()
{
    ui->MdiArea->setBackground(QBrush(QColor(242, 242, 242)));
    qDebug() << "initMainWindow1" << QDateTime::currentDateTime();

    attachMenuWidget();
    ui->MenuFrame->setFixedWidth(100);

    // Made without a parent. setLayout() below hands the status bar to StatueFrame, which then
    // owns and deletes it.
    m_statusBar = new StatusBarWidget;
    m_statusBar->setMouseTracking(true);
    auto *statusLayout = new QHBoxLayout;
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->addWidget(m_statusBar);
    ui->StatueFrame->setLayout(statusLayout);
    ui->StatueFrame->setContentsMargins(0, 0, 0, 0);
    ui->StatueFrame->adjustSize();

    connect(ui->MinButton, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(ui->MaxButton, &QPushButton::clicked, this, &MainWindow::onMaxButton);
    connect(ui->CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

// Toggles between maximised and normal size. The button shows what the next click will do, so the
// maximised window gets the picture and tip for restoring, and the restored one those for
// maximising. The state is read before it is changed.
void MainWindow::onMaxButton()
{
    TXLOG_INFO << "onMaxButton Is it currently maximizing = " << isMaximized();
    // The button's sheet holds the rules of the current state only: toggling replaces them.
    if (isMaximized()) {
        showNormal();
        ui->MaxButton->setStyleSheet(QStringLiteral("#MaxButton{background-image: url(:/images/max.png);}"
                                                    "#MaxButton:hover{background-image: url(:/images/max_hover.png);}"));
        ui->MaxButton->setToolTip(tr("最大化"));
    } else {
        ui->MaxButton->setStyleSheet(QStringLiteral(
            "#MaxButton{background-image: url(:/images/normal.png);}"
            "#MaxButton:hover{background-image: url(:/images/normal_hover.png);}"));
        ui->MaxButton->setToolTip(tr("向下还原"));
        showMaximized();
    }
    // A maximised sub-window follows the new size of the view area.
    QTimer::singleShot(100, this, [this] {
        // Runs 100 ms later, when the layout has had time to give the area its new size. If the
        // message about a missing configuration runs an event loop inside the constructor, this
        // can fire before m_mdiArea is set, hence the check.
        if (!m_mdiArea)
            return;
        // The search ends at the first maximised view, which is made to fill the area again.
        for (QWidget *view : qAsConst(m_subViewList)) {
            auto *window = qobject_cast<QCustomWindow *>(view);
            if (window && CustomWindowLook::isMaximized(window)) {
                window->move(0, 0);
                window->resize(m_mdiArea->width(), m_mdiArea->height());
                break;
            }
        }
    });
}

// Reads the product names, the bootloader paths and the language, installs the translators and
// fills the product lists of the status bar. Without the file it warns and returns early: the
// product lists stay as they are, no translator is installed and m_language keeps the
// constructor's value.
void MainWindow::readConfig()
{
    for (QStringList &list : m_productNameLists)
        list.clear();
    m_bootloaderFiles.clear();
    m_allProductNames.clear();

    const QString path = workingDir() + QStringLiteral("/config.ini");
    qDebug() << "configFile" << path;
    if (!QFile::exists(path)) {
        showMissingConfigWarning();
        return;
    }

    QSettings config(path, QSettings::IniFormat);
    // Qt 5 reads INI files as Latin-1 unless told otherwise, which would garble names that are not
    // plain ASCII.
    config.setIniCodec("UTF-8");
    // The file and the program use different codes for Chinese: "CH" here, "CN" in m_language. Any
    // value that does not contain "EN", a missing key included, selects Chinese.
    const QString language = config.value(QStringLiteral("DefaultLanguage/Language"), QStringLiteral("CH")).toString();
    static const char *const productKeys[ProductListCount] = {"ZVK/VX8", "ZVK/VX5", "ZVK/Other", "KDW/LZ9",
                                                              "KDW/LZ7", "KDW/Other", "Timing/Timing"};
    // QSettings splits a value at its commas, so a line with A, B gives two names. A missing key
    // gives a list holding one empty name, which the loop near the end of this method leaves out.
    for (int i = 0; i < ProductListCount; ++i)
        m_productNameLists[i] = config.value(QLatin1String(productKeys[i]), QString()).toStringList();
    // Both paths are appended even if a key is missing (the entry is then just the folder), so
    // position 0 stays the general KDW file and position 1 the one for LZ9.
    for (const char *key : {"UpdateFW/bootloader_kdw_115200", "UpdateFW/bootloader_kdw_LZ9_115200"}) {
        const QString file = config.value(QLatin1String(key), QString()).toString();
        m_bootloaderFiles.append(workingDir() + QStringLiteral("/bootloader/") + file);
    }

    if (language.contains(QStringLiteral("EN"))) {
        TXLOG_INFO << "current language is English";
        m_translator.load(QStringLiteral(":/translations/language_English.qm"));
        m_kitTranslator.load(QStringLiteral(":/translations/widgets_en.qm"));
        m_connectTranslator.load(QStringLiteral(":/translations/connect_en.qm"));
        m_menuTranslator.load(QStringLiteral(":/translations/menu_en.qm"));
        m_language = QStringLiteral("EN");
    } else {
        TXLOG_INFO << "current language is Chinese";
        m_translator.load(QStringLiteral(":/translations/language_Chinese.qm"));
        m_kitTranslator.load(QStringLiteral(":/translations/widgets_zh.qm"));
        m_connectTranslator.load(QStringLiteral(":/translations/connect_zh.qm"));
        m_menuTranslator.load(QStringLiteral(":/translations/menu_zh.qm"));
        m_language = QStringLiteral("CN");
    }
    // Qt asks the translator installed last first, so for a text found in several of these
    // catalogues the menu's one wins and the main window's comes last.
    QApplication::installTranslator(&m_translator);
    QApplication::installTranslator(&m_kitTranslator);
    QApplication::installTranslator(&m_connectTranslator);
    QApplication::installTranslator(&m_menuTranslator);
    // The file dialogs and standard buttons speak the program's language too.
    if (!installToolkitTranslator(this, m_language))
        TXLOG_WARNING << "the toolkit's Chinese texts are missing: " << toolkitChineseCatalogue().toUtf8().constData();
    // setupUi set the form's texts before any translator was installed, so they are set again
    // here.
    ui->retranslateUi(this);

    for (const QStringList &list : m_productNameLists) {
        if (!list.isEmpty() && !list.first().isEmpty())
            m_allProductNames.append(list);
    }
    // Entry 0 serves as the idle state: deviceQuitFinishSLOT goes back to it, and onRecConfigView
    // takes only an index above 0 as a type the user has chosen.
    for (QComboBox *combo : m_statusBar->m_productComboList) {
        combo->addItems(m_allProductNames);
        combo->setCurrentIndex(0);
    }
}

// Called from readConfig while the window is still being built, and from writeLanguage later on.
// In the first case no translator is installed yet, so the source texts are shown.
void MainWindow::showMissingConfigWarning()
{
    TXLOG_WARNING << "The configuration file does not exist";
    const bool wasShown = m_grayWidget->isVisible();
    if (!wasShown)
        showGrayWidget(true);
    m_messageWidget->exec(this, tr("warning"), tr("The configuration file does not exist"),
                          MessageWidget::AcceptButton, MessageWidget::AcceptButton);
    m_grayWidget->close();
}

// The overlay is in no layout and does not follow the window, so its size is taken afresh each
// time it is shown. raise() puts it above the sibling widgets made before it.
void MainWindow::showGrayWidget(bool show)
{
    if (!show) {
        m_grayWidget->hide();
        return;
    }
    m_grayWidget->resize(size());
    m_grayWidget->move(0, 0);
    m_grayWidget->show();
    m_grayWidget->raise();
}

// Runs when a receiver connects and when the replay window opens or closes. It goes through the
// decoders of all slots, so connecting one receiver also calls initPosInfo() for those already
// running.
void MainWindow::initSubWindows()
{
    TXLOG_INFO << "initSubWindows";
    for (DecoderObject *decoder : m_decoders) {
        if (decoder)
            decoder->initPosInfo();
    }
    if (m_playbackDecoder)
        m_playbackDecoder->initPosInfo();
    m_outputView->initPosInfo();
    m_positionViews.initPosInfo();
}

// --- Attachment points of the views and bars built by their own modules ---

void MainWindow::attachMenuWidget()
{
    // A child of the central widget and not of MenuFrame: paintEvent keeps the bar on the place
    // and size of that frame.
    m_menuWidget = new MenuWidget(ui->centralwidget);
    m_menuWidget->ToolsButton->setVisible(true);
    connect(m_menuWidget->m_freqJamAction, &QAction::triggered, this, [this] { showFreqjam(); });
    connect(m_menuWidget->m_rtcmAction, &QAction::triggered, this, [this] { showRTCMmonitor(); });
    connect(m_menuWidget->m_kmzAction, &QAction::triggered, this, [this] { showKMZTool(); });
}

void MainWindow::attachOutputView()
{
    m_outputView = new OutputView(m_mdiArea);
    // qOverload picks one of several signals with the same name. The queued connection lets the
    // view's own handler finish before the command is processed.
    connect(m_outputView, qOverload<QByteArray, int>(&OutputView::sendCmdRequestnew), this,
            &MainWindow::onRecCmdRequest, Qt::QueuedConnection);
    // connectSubViews hides the windows in this list and installs the event filter on them, and
    // the destructor deletes them.
    m_subViewList.append(m_outputView);
    connect(this, &MainWindow::sendMainRecIndex, m_outputView, &OutputView::onGetCurRecIndex);
    // A record's gap is logged under the receiver's name as the status bar shows it.
    m_outputView->setReceiverNames([this](int index) {
        // The name is read at the time of the call, so a later change in the edit field counts.
        // value() gives null for an index outside the list, and the name is then empty.
        QLineEdit *name = m_statusBar ? m_statusBar->m_recNameEditList.value(index) : nullptr;
        return name ? name->text() : QString();
    });
}

void MainWindow::attachSatDistView()
{
    // The views speak the language the main window installed (none without "config.ini").
    if (!m_translator.isEmpty())
        installPositionViewTranslator(this, m_language);
    m_positionViews.satDist = new SatDistView(m_mdiArea);
    m_subViewList.append(m_positionViews.satDist);
}

void MainWindow::attachSatTrackView()
{
    if (!m_translator.isEmpty())
        installPositionViewTranslator(this, m_language);
    m_positionViews.satTrack = new SatTrackView(m_mdiArea);
    m_subViewList.append(m_positionViews.satTrack);
}

void MainWindow::attachMapTrackView()
{
    // Its map-language flag is set by handOverLanguage, which also loads the first page.
    if (!m_translator.isEmpty())
        installPositionViewTranslator(this, m_language);
    m_positionViews.map = new MapTrackView(m_mdiArea);
    m_subViewList.append(m_positionViews.map);
    // The map is connected here; the two satellite windows get the same step in connectSubViews.
    connectPositionView(this, m_positionViews.map);
}

void MainWindow::attachLocateView()
{
    // No window id and not in m_subViewList: its own button shows and hides it.
    m_positionViews.locate = new LocateView(m_mdiArea);
    connectLocateView(m_positionViews.map, m_positionViews.locate);
    connect(this, &MainWindow::sendMainRecIndex, m_positionViews.locate, &LocateView::onGetCurRecIndex);
    m_positionViews.locate->setWindowTitle(tr("定位信息"));
    m_positionViews.locate->hide();
    // connectSubViews covers only the windows in m_subViewList, so the overlay installs its event
    // filter itself.
    m_positionViews.locate->installEventFilter(this);
}

void MainWindow::attachColorWidget()
{
    // Made after the window is shown, so it starts hidden.
    m_colorWidget = new ColorWidget(this);
    // One choice of colour goes to two places, the slot's mark in the status bar and the line on
    // the map.
    connect(m_colorWidget, &ColorWidget::sendCurColor, m_statusBar, &StatusBarWidget::onGetCurLineColor);
    connect(m_colorWidget, &ColorWidget::sendCurColor, m_positionViews.map, &MapTrackView::onModifyLineColor);
}

// Handles the windows attached during construction. Those made at a first click get the same
// hiding and event filter from adoptSubWindow.
void MainWindow::connectSubViews()
{
    for (QWidget *view : qAsConst(m_subViewList)) {
        view->hide();
        view->installEventFilter(this);
    }
    // Each view's onGetCurRecIndex(int) is connected by its attach step.
    connect(m_outputView, &OutputView::windowHided, this, &MainWindow::onSubWindowClosed);
    connectPositionView(this, m_positionViews.satDist);
    connectPositionView(this, m_positionViews.satTrack);
}

void MainWindow::connectButtons()
{
    connect(ui->LanguageBtn, &QPushButton::clicked, this, &MainWindow::onChangeLanguageBtn);
    connect(ui->ResetLayoutBtn, &QPushButton::clicked, this, &MainWindow::onResetLayoutBtn);
    MenuWidget *bar = m_menuWidget;
    connect(bar->ConnectButton, &QPushButton::clicked, this, &MainWindow::onRecConnectBtn);
    connect(bar->OutputButton, &QPushButton::clicked, this, &MainWindow::onOutputView);
    connect(bar->SatDistriButton, &QPushButton::clicked, this, &MainWindow::onSatDisView);
    connect(bar->SatCN0Button, &QPushButton::clicked, this, &MainWindow::onSatTrackView);
    connect(bar->TrackButton, &QPushButton::clicked, this, &MainWindow::onMapTrackView);
    connect(bar->DownloadButton, &QPushButton::clicked, this, &MainWindow::onUpdateFwView);
    connect(bar->ConfigButton, &QPushButton::clicked, this, &MainWindow::onPlatformView);
    connect(bar->RecConfigButton, &QPushButton::clicked, this, &MainWindow::onRecConfigView);
    connect(bar->MessageButton, &QPushButton::clicked, this, &MainWindow::onMessageView);
    connect(bar->LockButton, &QPushButton::clicked, this, &MainWindow::onPlatformLockView);
    connect(bar->RecTraButton, &QPushButton::clicked, this, &MainWindow::onRecTrajView);
    connect(bar->PostureButton, &QPushButton::clicked, this, &MainWindow::onAttitudeView);
    connect(bar->ReplayButton, &QPushButton::clicked, this, &MainWindow::onPlaybackView);
    connect(bar->LocateButton, &QPushButton::clicked, this, [this](bool) { onLocateView(); });
}

void MainWindow::connectStatusBar()
{
    connect(m_statusBar, &StatusBarWidget::connectBtnClick, this, &MainWindow::onConnectReceiver);
    connect(m_statusBar, &StatusBarWidget::deleteBtnClick, this, &MainWindow::onDeleteReceiver);
    connect(m_statusBar, &StatusBarWidget::chooseBtnClick, this, &MainWindow::onChooseReceiver);
    connect(m_statusBar, &StatusBarWidget::chooseLineColor, this, &MainWindow::onChooseLineColor);
    connect(m_statusBar, &StatusBarWidget::sendRecConnectStatue, this, &MainWindow::onGetRecConnectStatue);
    connect(m_statusBar, &StatusBarWidget::sendTTFFCmd, this, &MainWindow::onSendTTFFCmd);
    connect(m_statusBar->UpButton, &QPushButton::clicked, this, &MainWindow::onExpandButton);
}

void MainWindow::connectDecoderViews(DecoderObject *decoder)
{
    // Only the receiver slots' decoders follow the sky plot's antenna choice, not the playback's.
    const bool slotDecoder = std::find(std::begin(m_decoders), std::end(m_decoders), decoder) != std::end(m_decoders);
    // The second argument tells a slot's decoder from the playback decoder. adoptPositionView
    // comes here again for decoders that are already connected, whenever the attitude or
    // trajectory window is made.
    m_positionViews.connectDecoder(decoder, slotDecoder);
}

void MainWindow::handOverLanguage()
{
    // "CN": the map window takes the Baidu page and the button bar the code "CH"; otherwise Google
    // and "EN". The map's first page loads here. The sibling tools are started from the program's
    // own directory.
    const bool chinese = m_language == QLatin1String("CN");
    // The language choices are stored before the matching onRetranslateUI() calls, which put them
    // to use.
    m_positionViews.map->useBaiduMap = chinese;
    m_positionViews.map->onRetranslateUI();
    m_menuWidget->setLanguage(chinese ? QStringLiteral("CH") : QStringLiteral("EN"));
    m_menuWidget->setToolDir(QCoreApplication::applicationDirPath());
    m_menuWidget->onRetranslateUI();
}

// ---- Receiver slots and connection ----

RecInfo MainWindow::recInfo(int slot) const
{
    // Returns a copy, so changes to it do not reach the slot, but its station and device pointers
    // still refer to the live objects. A slot number out of range gives a default record.
    return (slot >= 0 && slot < SlotCount) ? m_recInfoList[slot] : RecInfo();
}

void MainWindow::showGrayMessage(const QString &text)
{
    showGrayWidget(true);
    m_messageWidget->exec(this, tr("连接接收机"), text, MessageWidget::AcceptButton, 0);
    m_grayWidget->close();
}

// Serves the slot's single button, which both connects and disconnects: onConnectReceiverDetails
// takes a call for an open slot as a disconnect, and onPlaybackView relies on that too. The
// question about closing the replay comes up only while no receiver is connected.
void MainWindow::onConnectReceiver(int i)
{
    TXLOG_INFO << "onConnectReceiver index = " << i;
    if (i < 0 || i >= SlotCount)
        return;
    if (m_curRecCnt == 0 && !closeReplayForConnection())
        return;
    const QString port = m_statusBar->m_portOrIpComboList[i]->currentText();
    if (port.isEmpty()) {
        TXLOG_INFO << "The serial port number cannot be empty！";
        showGrayMessage(QStringLiteral("The serial port number cannot be empty！"));
        return;
    }
    // Text that is not a number, such as "AUTO", gives 0. A serial port accepts that as the
    // automatic rate; for a network address the same field holds the TCP port, where 0 is refused
    // with a message.
    const int rate = m_statusBar->m_baudOrPortComboList[i]->currentText().toInt(nullptr, 10);
    if (isSerialPortName(port) || rate != 0) {
        const QString typed = m_statusBar->m_recNameEditList[i]->text();
        m_recInfoList[i].name = typed.isEmpty() ? defaultName(i) : typed;
        onConnectReceiverDetails(i, port, rate, m_recInfoList[i].name);
        return;
    }
    TXLOG_INFO << tr("TCP连接端口号不能为空！");
    showGrayMessage(tr("TCP连接端口号不能为空！"));
}

QString MainWindow::defaultName(int slot)
{
    // Slots count from 0 and names from 1: slot 0 becomes "Receiver1".
    return QStringLiteral("Receiver") + QString::number(slot + 1);
}

// Opens the slot, or stops its link if it is already open. When opening, the router is made before
// the device is wired, because conToSerialDevice does nothing unless both exist, and the
// parameters are set before the device thread starts. For a network link n_portname is the address
// and n_baudrate the TCP port. The router is not started here but in successOccurredSLOT.
void MainWindow::onConnectReceiverDetails(int i, QString n_portname, int n_baudrate, QString n_strname)
{
    TXLOG_INFO << "onConnectReceiverDetails index= " << i << " portname= " << n_portname;
    TXLOG_INFO << "onConnectReceiverDetails strname= " << n_strname << " baudrate= " << n_baudrate;
    if (i < 0 || i >= SlotCount)
        return;
    RecInfo &rec = m_recInfoList[i];
    TXLOG_INFO << "m_recInfoList[index].isOpen= " << rec.isOpen;

    // The first connection of the process lays the views out once.
    if (!m_bLayoutResetOnce) {
        m_bLayoutResetOnce = true;
        onResetLayoutBtn();
    }

    // Only the link is stopped here. isOpen, the count of receivers and the widgets change when
    // the device reports its end to deviceQuitFinishSLOT.
    if (rec.isOpen) {
        QuitMsgAndDeviceThread(i, true);
        return;
    }

    // Disabled so that a second click during the set-up is not taken as a disconnect.
    // BaudrateRecognitionSLOT enables it on success, deviceQuitFinishSLOT at the end of the link,
    // and errorOccurredSLOT after a network error.
    m_statusBar->m_connectBtnList[i]->setEnabled(false);
    if (m_curRecCnt < SlotCount)
        ++m_curRecCnt;
    // isOpen is set together with the count, and deviceQuitFinishSLOT lowers the count only if it
    // finds isOpen set, so one connection is counted down once.
    rec.isOpen = true;
    // 0 means not recognised; ReceiveTypeRecognitionSLOT stores the family when the router reports
    // it.
    rec.recType = 0;

    tag_RECInfoA_t params;
    const QString defaultType = m_statusBar->m_productComboList[i]->currentText();
    const bool serial = isSerialPortName(n_portname);
    m_statusBar->setSlotLink(i, serial ? SerialLink : TcpLink, n_portname);
    if (serial) {
        qDebug() << "MainWindow" << QThread::currentThreadId();
        rec.portName = n_portname;
        params.portName = n_portname;
        params.baudRate = n_baudrate;
        params.ipAddress.clear();
        params.tcpPort = 0;
        if (!rec.station)
            makeRouter(i, true);
        // There are three cases: no device yet, one of the same kind, which is used again with its
        // connections in place, or one of the other kind, which is replaced. Wiring a reused
        // device again would deliver its bytes twice. The old device is unwired under its own link
        // type, because only a serial link has the baud-rate connection.
        if (!rec.device) {
            rec.device = new SerialDevice(i, this);
            rec.connectType = SerialLink;
            conToSerialDevice(true, i, SerialLink);
        } else if (rec.connectType != SerialLink) {
            conToSerialDevice(false, i, TcpLink);
            delete rec.device;
            rec.device = new SerialDevice(i, this);
            rec.connectType = SerialLink;
            conToSerialDevice(true, i, SerialLink);
        }
        rec.device->setParametersContext(params);
        startThread(rec.device);
        // The router gets the requested rate to check, 0 for "AUTO". A network link has no rate,
        // so its branch below asks only for the receiver type check.
        rec.station->SetBandRateCheckSelf(n_baudrate, true);
        rec.station->SetReceiveTypeCheck(defaultType, true);
    } else {
        params.portName.clear();
        // The baud rate is just filled in for a network link. The port arrives in n_baudrate.
        params.baudRate = 115200;
        params.ipAddress = n_portname;
        params.tcpPort = n_baudrate;
        if (!rec.station)
            makeRouter(i, false);
        if (!rec.device) {
            qDebug() << "MainWindow" << QThread::currentThreadId();
            rec.device = new TcpClientDevice(i, this);
            conToSerialDevice(true, i, TcpLink);
            rec.connectType = TcpLink;
        } else if (rec.connectType != TcpLink) {
            conToSerialDevice(false, i, SerialLink);
            delete rec.device;
            rec.device = new TcpClientDevice(i, this);
            rec.connectType = TcpLink;
            conToSerialDevice(true, i, TcpLink);
        }
        rec.device->setParametersContext(params);
        m_statusBar->m_connectBtnList[i]->setText(tr(" 连接..."));
        startThread(rec.device);
        rec.station->SetReceiveTypeCheck(defaultType, true);
    }

    initSubWindows();
    // The flag is set before the thread starts, because ending an earlier connection cleared it.
    m_decoders[i]->m_runFlag = 1;
    startThread(m_decoders[i]);

    // The first connection has no former main receiver to release, so the index is set directly;
    // later ones take over through onChooseReceiver, which detaches the old one. The methods here
    // do not set the index back to -1 when a link ends, so a live main receiver has to be tested
    // with isOpen as well.
    if (m_curMainIndex < 0) {
        m_curMainIndex = i;
        routeFreqJamConsumer();
        emit sendMainRecIndex(i);
    } else {
        onChooseReceiver(i);
    }

    // stopSlotLink clears the router's consumers when a link ends, so the output window and the
    // decoder are registered again for every connection, although the router object itself is
    // kept.
    m_outputView->attachRouter(rec.station);
    rec.station->AddDemanderFunc(m_decoders[i]->m_demander, QStringLiteral("DecoderObject"));

    for (QRadioButton *radio : qAsConst(m_statusBar->m_radioBtnList)) {
        if (radio->isChecked())
            radio->setChecked(false);
    }
    m_statusBar->m_radioBtnList[i]->setChecked(true);
    m_statusBar->m_recNameEditList[i]->setText(n_strname);
}

// Runs once per slot: the router is kept for later connections, so its signals are connected here
// and not each time. It has no parent, and the destructor deletes it once its thread has stopped.
void MainWindow::makeRouter(int i, bool serial)
{
    auto *station = new MsgTransferStation(i);
    m_recInfoList[i].station = station;
    if (serial) {
        connect(station, &MsgTransferStation::Baudraterecognition, this, &MainWindow::BaudrateRecognitionSLOT);
        connect(station, &MsgTransferStation::ReceiveTypeRecognition, this, &MainWindow::ReceiveTypeRecognitionSLOT);
    } else {
        connect(station, &MsgTransferStation::ReceiveTypeRecognition, this, &MainWindow::ReceiveTypeRecognitionSLOT);
        connect(station, &MsgTransferStation::Baudraterecognition, this, &MainWindow::BaudrateRecognitionSLOT);
    }
}

// Ties the device of a slot to its router, or unties them. The second branch mirrors the first, so
// a connection added to one needs its counterpart in the other. Nothing happens while either
// object is missing.
void MainWindow::conToSerialDevice(bool conOrDiscon, int index, int n_connectType)
{
    TXLOG_INFO << "conToSerialDevice conOrDiscon= " << conOrDiscon << " index= " << index
               << " n_connectType= " << n_connectType;
    Devicebase *device = m_recInfoList[index].device;
    MsgTransferStation *station = m_recInfoList[index].station;
    if (!device || !station)
        return;
    if (conOrDiscon) {
        // The window's own slots keep the automatic connection type: a signal emitted in another
        // thread is queued to the GUI thread, the only one that may touch widgets.
        connect(device, &Devicebase::errorOccurred, this, &MainWindow::errorOccurredSLOT);
        connect(device, &Devicebase::successOccurred, this, &MainWindow::successOccurredSLOT);
        // Straight from the device thread into the router's locked buffer: the receiver's bytes
        // never wait for the GUI thread, so a busy window cannot delay or lose them.
        connect(device, &Devicebase::bytesRead, station, &MsgTransferStation::onUpdataBuffer, Qt::DirectConnection);
        // The way of the commands, direct as well: writeBytes() runs in whichever thread emits
        // OnWriteRead, without passing through an event loop.
        connect(station, &MsgTransferStation::OnWriteRead, device, &Devicebase::writeBytes, Qt::DirectConnection);
        if (n_connectType == SerialLink)
            connect(station, &MsgTransferStation::OnChangeBaudRate, device, &Devicebase::setReInitFlag,
                    Qt::DirectConnection);
        connect(device, &Devicebase::threadExitFinish, this, &MainWindow::deviceQuitFinishSLOT);
    } else {
        disconnect(device, &Devicebase::errorOccurred, this, &MainWindow::errorOccurredSLOT);
        disconnect(device, &Devicebase::successOccurred, this, &MainWindow::successOccurredSLOT);
        disconnect(device, &Devicebase::bytesRead, station, &MsgTransferStation::onUpdataBuffer);
        disconnect(station, &MsgTransferStation::OnWriteRead, device, &Devicebase::writeBytes);
        if (n_connectType == SerialLink)
            disconnect(station, &MsgTransferStation::OnChangeBaudRate, device, &Devicebase::setReInitFlag);
        disconnect(device, &Devicebase::threadExitFinish, this, &MainWindow::deviceQuitFinishSLOT);
    }
}

// Starts the router only when the device reports success, so no router thread runs for a link that
// never came up.
void MainWindow::successOccurredSLOT(int index, int state)
{
    TXLOG_INFO << "successOccurredSLOT index= " << index << " state= " << state;
    if (index >= 0 && index < SlotCount && m_recInfoList[index].station)
        startThread(m_recInfoList[index].station);
}

// Marks the slot as connected, for network links as well as serial ones. For a serial link the
// list changes to the rate the device now uses, for instance from "AUTO" to 115200 if the list has
// that entry; the slot record takes the rate only when baudratetrue is set.
void MainWindow::BaudrateRecognitionSLOT(int index, bool baudratetrue)
{
    TXLOG_INFO << "BaudrateRecognitionSLOT index= " << index << " baudratetrue= " << baudratetrue;
    if (index < 0 || index >= SlotCount || !m_recInfoList[index].device)
        return;
    RecInfo &rec = m_recInfoList[index];
    const tag_RECInfoA_t params = rec.device->getParametersContext();
    if (rec.connectType == SerialLink) {
        QComboBox *rates = m_statusBar->m_baudOrPortComboList[index];
        const int entry = rates->findText(QString::number(params.baudRate));
        if (entry >= 0)
            rates->setCurrentIndex(entry);
        if (baudratetrue)
            rec.baudRate = params.baudRate;
    } else {
        rec.tcpPort = params.tcpPort;
    }
    QPushButton *button = m_statusBar->m_connectBtnList[index];
    // This text also serves as a state: onPlaybackView compares with it to find the slots it has
    // to disconnect.
    button->setText(tr(" 断开"));
    button->setIcon(QIcon(QStringLiteral(":/imagesStatus/Connect.png")));
    // The fields stay locked while the link is up, so they keep showing what is connected.
    // deviceQuitFinishSLOT unlocks them.
    m_statusBar->m_portOrIpComboList[index]->setEnabled(false);
    m_statusBar->m_baudOrPortComboList[index]->setEnabled(false);
    m_statusBar->m_recNameEditList[index]->setEnabled(false);
    m_statusBar->m_productComboList[index]->setEnabled(false);
    fillDefaultName(index);
    button->setEnabled(true);
}

// Leaves a name the user has typed alone and fills in the numbered one only when the field is
// empty.
void MainWindow::fillDefaultName(int index)
{
    if (m_statusBar->m_recNameEditList[index]->text().isEmpty()) {
        m_recInfoList[index].name = defaultName(index);
        m_statusBar->m_recNameEditList[index]->setText(m_recInfoList[index].name);
    }
}

// The name is passed by reference and may come back changed. ReceiveTypeRecognitionSLOT therefore
// passes a copy, keeps the full name in productName and looks the returned text up in the list.
int MainWindow::getRecType(QString &name) const
{
    return ReceiverSlotRules::recTypeOf(m_productNameLists, ProductListCount, name);
}

void MainWindow::ReceiveTypeRecognitionSLOT(int index, QString str)
{
    TXLOG_INFO << "ReceiveTypeRecognitionSLOT index= " << index << " ProductName= " << str;
    if (index < 0 || index >= SlotCount)
        return;
    RecInfo &rec = m_recInfoList[index];
    rec.productName = str;
    QString shortened = str;
    rec.recType = getRecType(shortened);
    TXLOG_INFO << "ReceiveTypeRecognitionSLOT recType= " << rec.recType;
    // The decoder learns the slot and the family as soon as they are known; until then rec.recType
    // is 0.
    m_decoders[index]->setRecPara(index, rec.recType);
    QComboBox *types = m_statusBar->m_productComboList[index];
    // The match is exact, upper and lower case included. A type that is not in the list leaves the
    // user's selection as it was.
    const int entry = types->findText(shortened, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0)
        types->setCurrentIndex(entry);
    fillDefaultName(index);
}

void MainWindow::errorOccurredSLOT(int index, int state)
{
    TXLOG_INFO << "errorOccurredSLOT index= " << index << " state= " << state;
    if (index < 0 || index >= SlotCount)
        return;
    const RecInfo &rec = m_recInfoList[index];
    TXLOG_INFO << "isOpen= " << rec.isOpen << " connectType= " << rec.connectType;
    // Errors reported after the slot has been closed bring up no message.
    if (!rec.isOpen)
        return;
    QString text;
    QString link;
    if (rec.connectType == TcpLink) {
        // The slot still counts as open, so a click on the button after a network error runs the
        // disconnect path. A serial slot's button stays disabled until deviceQuitFinishSLOT.
        m_statusBar->m_connectBtnList[index]->setEnabled(true);
        if (state == 1)
            text = tr("网络断开连接！");
        else if (state == 2)
            text = tr("网络设备打开失败！");
        else
            text = tr("网络连接失败！");
        const tag_RECInfoA_t params = rec.device->getParametersContext();
        link = params.ipAddress + QLatin1Char(':') + QString::number(params.tcpPort);
    } else {
        text = tr("请检查串口是否已占用！");
        link = rec.portName;
    }
    // With up to four receivers the message says which one it is about.
    showGrayMessage(QStringLiteral("%1 (%2): %3").arg(rec.name, link, text));
}

void MainWindow::QuitMsgAndDeviceThread(int index, bool DeviceisExist)
{
    TXLOG_INFO << "QuitMsgAndDeviceThread index = " << index << " DeviceisExist= " << DeviceisExist;
    stopSlotLink(index, DeviceisExist);
}

// Stops the router, then the device, hands on what was left in between and only then clears the
// consumers; cleared earlier, they would miss those last bytes. With both threads stopped, the
// rest can be dispatched from this thread. It can run twice for one link, from the disconnect and
// again from deviceQuitFinishSLOT. The result says whether the router stopped, and the destructor
// deletes it only then.
bool MainWindow::stopSlotLink(int index, bool deviceExists)
{
    RecInfo &rec = m_recInfoList[index];
    // Bounded: a router in its baud-rate check never needs this thread, so it leaves within the bound.
    const bool routerStopped = !rec.station || rec.station->stop(StopWaitMs);
    if (!routerStopped)
        TXLOG_ERROR << "router of slot " << index << " did not stop within " << StopWaitMs << " ms";
    if (rec.device && rec.device->isRunning()) {
        // Tells the device thread that its hardware is gone before it is asked to stop.
        if (!deviceExists)
            rec.device->setDeviceExistFlag(false);
        stopWithinBound(rec.device, false, "device", index);
    }
    if (!rec.station)
        return true;
    // What the device read after the loop's last turn follows what the loop handed on.
    if (routerStopped && rec.station->reachedRouting())
        rec.station->dispatchPending();
    rec.station->ClearDemanderFunc();
    return routerStopped;
}

// The one place where a slot returns to its idle state, whether the user disconnected, the port
// vanished or the peer closed the link. It reacts to the device thread's report that it has
// finished.
void MainWindow::deviceQuitFinishSLOT(int index)
{
    TXLOG_INFO << "deviceQuitFinishSLOT index= " << index << " m_curRecCnt= " << m_curRecCnt
               << "m_curMainIndex= " << m_curMainIndex;
    if (index < 0 || index >= SlotCount)
        return;
    RecInfo &rec = m_recInfoList[index];
    m_statusBar->m_connectBtnList[index]->setEnabled(true);
    // A network slot keeps its address and port, so Connect reconnects it; a serial slot goes back
    // to no port at an automatic rate.
    if (rec.connectType != TcpLink) {
        QComboBox *ports = m_statusBar->m_portOrIpComboList[index];
        const int empty = ports->findText(QString());
        // Without an empty entry in the list the port name stays selected.
        if (empty >= 0)
            ports->setCurrentIndex(empty);
        m_statusBar->m_baudOrPortComboList[index]->setCurrentText(QStringLiteral("AUTO"));
    }
    // A link that ended by itself (a TCP peer gone) leaves its router running with its consumers:
    // stop it, bounded, so the slot can connect again at once; the collectors stopped below still
    // get its tail (a stopped one would keep it for its next start).
    stopSlotLink(index, true);
    if (index == m_curMainIndex) {
        stopMainRecViews();
        m_positionViews.locate->onMainLinkEnded();
    }
    // The test of isOpen makes a repeated report harmless to the count, which otherwise would drop
    // twice for one receiver.
    if (rec.isOpen) {
        rec.isOpen = false;
        rec.recType = 0;
        m_curRecCnt = qMax(0, m_curRecCnt - 1);
    }
    // Comes after stopSlotLink has cleared the router's consumers, so the router no longer feeds
    // the decoder. The decoder object stays for the next connection.
    if (m_decoders[index]->isRunning()) {
        m_decoders[index]->m_runFlag = 0;
        stopWithinBound(m_decoders[index], false, "decoder", index);
    }
    QPushButton *button = m_statusBar->m_connectBtnList[index];
    // onSendTTFFCmd reads this text to tell that the slot has no receiver.
    button->setText(tr(" 连接"));
    m_statusBar->m_productComboList[index]->setCurrentIndex(0);
    button->setIcon(QIcon(QStringLiteral(":/imagesStatus/Disconnect.png")));
    m_statusBar->m_connectShown[index] = 0;
    m_statusBar->m_portOrIpComboList[index]->setEnabled(true);
    m_statusBar->m_baudOrPortComboList[index]->setEnabled(true);
    m_statusBar->m_recNameEditList[index]->setEnabled(true);
    m_statusBar->m_productComboList[index]->setEnabled(true);
}

// Ends a slot's link with the device marked as gone, in contrast to a disconnect by the user,
// which passes true. The widgets and the count follow in deviceQuitFinishSLOT.
void MainWindow::onGetRecConnectStatue(int i, QString name)
{
    TXLOG_INFO << "onGetRecConnectStatue index= " << i << " name= " << name;
    if (i < 0 || i >= SlotCount || !m_recInfoList[i].station)
        return;
    // The link first: the main receiver's collectors get its tail before they stop.
    QuitMsgAndDeviceThread(i, false);
    if (i == m_curMainIndex)
        stopMainRecViews();
}

void MainWindow::onDeleteReceiver(int i)
{
    Q_UNUSED(i)
}

// With slots 0 and 2 open the result is 1, so a slot that has become free is used again before a
// higher one. -1 means that all of them are open.
int MainWindow::lowestFreeSlot() const
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!m_recInfoList[slot].isOpen)
            return slot;
    }
    return -1;
}

// Selects the entry of that text, appending it first when the combo has none (a slot connected to
// the same address again does not collect copies).
void MainWindow::selectOrAdd(QComboBox *combo, const QString &text)
{
    int entry = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry < 0) {
        combo->addItem(text);
        entry = combo->count() - 1;
    }
    combo->setCurrentIndex(entry);
}

void MainWindow::onRecConnectBtn()
{
    TXLOG_INFO << "onRecConnectBtn= " << static_cast<const void *>(m_connectRecDlg);
    // Made at the first click and kept, so the rows still hold their entries the next time.
    if (!m_connectRecDlg)
        m_connectRecDlg = new ConnectRecDlg(this);
    TXLOG_INFO << "onRecConnectBtn curRecCnt= " << m_curRecCnt;
    if (m_curRecCnt >= SlotCount) {
        qDebug() << "cant open extra receivers";
        showGrayMessage(tr("目前工具最大可连接4台接收机，可关掉现有接收机后重试！"));
        return;
    }
    if (!closeReplayForConnection())
        return;
    showGrayWidget(true);
    m_menuWidget->ConnectButton->setIcon(QIcon(QStringLiteral(":/imagesMenu/01.svg")));
    m_connectRecDlg->move(width() / 4, height() / 5);
    m_connectRecDlg->m_connectedCnt = m_curRecCnt;
    if (m_connectRecDlg->exec() == ConnectRecDlg::ResultOk) {
        ConnectRecDlg *dlg = m_connectRecDlg;
        if (dlg->SerialRadioBtn->isChecked()) {
            for (int r = 0; r < dlg->m_serialStateList.size() && r < ConnectRecDlg::RowCount; ++r) {
                // A row is connected when its state is 1. The count is tested again for each row
                // because every connection made in this loop raises it: with three receivers
                // connected and two rows marked, the first row takes the last free slot and the
                // second is skipped.
                if (dlg->m_serialStateList[r] != 1 || m_curRecCnt >= SlotCount)
                    continue;
                const int h = lowestFreeSlot();
                if (h < 0) {
                    qDebug() << "cannot find usable port";
                    continue;
                }
                const QString port = dlg->m_portComboList[r]->currentText();
                if (port.isEmpty())
                    continue;
                const QString baudText = dlg->m_baudComboList[r]->currentText();
                const int rate = baudText.toInt(nullptr, 10);
                const QString name = dlg->m_serialInfoList[r]->text();
                // The slot record gets a default name at once, while the text typed by the user,
                // possibly empty, goes on to the status bar. fillDefaultName fills an empty field
                // there when the receiver is recognised.
                m_recInfoList[h].name = name.isEmpty() ? defaultName(h) : name;
                QComboBox *ports = m_statusBar->m_portOrIpComboList[h];
                const int portEntry = ports->findText(port);
                if (portEntry >= 0)
                    ports->setCurrentIndex(portEntry);
                QComboBox *rates = m_statusBar->m_baudOrPortComboList[h];
                const int rateEntry = rates->findText(baudText);
                if (rateEntry >= 0)
                    rates->setCurrentIndex(rateEntry);
                onConnectReceiverDetails(h, port, rate, name);
                // Called after the connection because it shows the row of the main receiver, which
                // the new one has just become.
                onExpandButtonDetails();
            }
        } else if (dlg->TelnetRadioBtn->isChecked() && !dlg->m_telnetStateList.isEmpty()) {
            for (int r = 0; r < dlg->m_telnetStateList.size() && r < ConnectRecDlg::RowCount; ++r) {
                if (dlg->m_telnetStateList[r] != 1 || m_curRecCnt >= SlotCount)
                    continue;
                const int h = lowestFreeSlot();
                if (h < 0) {
                    qDebug() << "cannot find usable tcp";
                    continue;
                }
                const QString address = dlg->m_ipEditList[r]->text();
                const int port = dlg->m_telnetPortList[r]->text().toInt(nullptr, 10);
                // An address is free text and is added to the list if it is new. A serial port
                // above is only selected, since the port list follows the hardware.
                selectOrAdd(m_statusBar->m_portOrIpComboList[h], address);
                selectOrAdd(m_statusBar->m_baudOrPortComboList[h], QString::number(port));
                const QString remark = dlg->m_telnetInfoList[r]->text();
                m_recInfoList[h].name = remark.isEmpty() ? defaultName(h) : remark;
                onConnectReceiverDetails(h, address, port, m_recInfoList[h].name);
                onExpandButtonDetails();
            }
        }
    }
    m_grayWidget->close();
    // Reached after a cancelled dialog too; the icon stays highlighted as long as a receiver is
    // connected.
    if (m_curRecCnt == 0)
        m_menuWidget->ConnectButton->setIcon(QIcon(QStringLiteral(":/imagesMenu/01_2.svg")));
}

// ---- Main receiver and command road ----

void MainWindow::onChooseReceiver(int i)
{
    TXLOG_INFO << "onChooseReceiver m_curMainIndex= " << m_curMainIndex << " index= " << i;
    // Before the first connection there is nothing to switch; onConnectReceiverDetails sets the
    // first index itself.
    if (m_curMainIndex < 0)
        return;
    for (const char *name : {"ConfigurationThread", "MessageViewThread", "FreqJamView"})
        removeDemander(m_curMainIndex, QLatin1String(name));
    // Set after the loop above, which has to take the consumers off the old receiver's router, and
    // before routeFreqJamConsumer, which registers with the new one. The message and configuration
    // windows are not moved over: they are closed, and reopening them starts their collectors on
    // the new receiver.
    m_curMainIndex = i;
    routeFreqJamConsumer();
    stopMainRecViews();
    emit sendMainRecIndex(m_curMainIndex);
}

// Does nothing for -1 or for a slot without a router, so callers need not test for a main receiver
// first.
void MainWindow::removeDemander(int slot, const QString &name)
{
    if (slot >= 0 && slot < SlotCount && m_recInfoList[slot].station)
        m_recInfoList[slot].station->RemoveDemanderFunc(name);
}

// Sends a command to one or more routers. Index -2 means all slots, -1 the main receiver and 0
// upwards a single slot; any other number is dropped, so a command goes nowhere by mistake.
void MainWindow::onRecCmdRequest(QByteArray bytes, int index)
{
    TXLOG_INFO << "onRecCmdRequest sendto= " << index << " sendData = " << ReceiverSlotRules::commandLogText(bytes);
    auto sendTo = [this, &bytes](int slot) {
        MsgTransferStation *station = m_recInfoList[slot].station;
        // A router that is not running is skipped, so a command for a closed slot is not kept for
        // its next connection.
        if (station && station->isRunning())
            emit station->onToReceiveBufferSIGNAL(bytes);
    };
    if (index == -2) {
        for (int slot = 0; slot < SlotCount; ++slot)
            sendTo(slot);
    } else if (index == -1) {
        if (m_curMainIndex >= 0 && m_curMainIndex < SlotCount)
            sendTo(m_curMainIndex);
    } else if (index >= 0 && index < SlotCount) {
        sendTo(index);
    }
}

void MainWindow::onSendTTFFCmd(int i, int index)
{
    TXLOG_INFO << "onSendTTFFCmd index= " << i << " cmd index= " << index;
    if (i < 0 || i >= SlotCount)
        return;
    // The button's text is the test for an idle slot. While a network link is being made the text
    // is " 连接...", which is not equal, so the command goes on to onRecCmdRequest, where only a
    // running router gets it.
    if (m_statusBar->m_connectBtnList[i]->text() == tr(" 连接")) {
        qDebug() << "Please connect the receiver first";
        return;
    }
    onRecCmdRequest(ReceiverSlotRules::ttffCommand(index), i);
}

// ---- Line colour ----

void MainWindow::placeColorWidget()
{
    // Centres the picker on a point 112 pixels to the right of the colour label's left edge and
    // lets it overlap the status bar by 15. With the label at 200 and a picker 100 wide, x is 200
    // + 112 - 50 = 262; with a window 800 high, a bar of 60 and a picker of 90, y is 800 - 60 - 90
    // + 15 = 665.
    const int x = m_statusBar->ColorLabel_1->pos().x() + 112 - m_colorWidget->frameGeometry().width() / 2;
    const int y = frameGeometry().height() - m_statusBar->frameGeometry().height()
                  - m_colorWidget->frameGeometry().height() + 15;
    m_colorWidget->move(x, y);
}

void MainWindow::onChooseLineColor(int i)
{
    TXLOG_INFO << "onChooseLineColor index = " << i;
    // A click while the picker is open just closes it, even if it came from another slot's label.
    if (m_colorWidget->isVisible()) {
        m_colorWidget->hide();
        return;
    }
    placeColorWidget();
    m_colorWidget->setCurrentSlot(i);
    m_colorWidget->show();
    m_colorWidget->raise();
}


void MainWindow::onExpandButtonDetails()
{
    TXLOG_INFO << "onExpandButtonDetails m_bShowAll= " << m_bShowAll;
    // With all rows unfolded the new receiver's row is visible already.
    if (m_bShowAll)
        return;
    // Run right after a dialog connection, so the new receiver is the main one and its row shows.
    const int shown = m_curMainIndex >= 0 && m_curMainIndex < SlotCount ? m_curMainIndex : 0;
    for (int slot = 0; slot < m_statusBar->m_frameList.size(); ++slot)
        m_statusBar->m_frameList.at(slot)->setVisible(slot == shown);
    qDebug() << "onExpandButtonDetails" << m_curMainIndex;
}

// ---------------------------------------------------------------------------------------------
// Sub-windows: the button bar's windows, their collectors and the grey overlay
// ---------------------------------------------------------------------------------------------

void MainWindow::onGrayWidget(int flag)
{
    // 0 takes the overlay away and any other value shows it. The sub-windows reach this through
    // their grayWidgetState signals.
    if (flag == 0) {
        m_grayWidget->close();
        return;
    }
    if (m_grayWidget->isVisible())
        return;
    m_grayWidget->resize(width(), height());
    m_grayWidget->move(0, 0);
    m_grayWidget->show();
    m_grayWidget->raise();
}

// Shows a question or a notice over the darkened window and returns the answer, which callers
// compare with MessageWidget::Accepted. The overlay is gone again before the caller goes on.
int MainWindow::askOverGray(const QString &title, const QString &text, bool withCancel)
{
    onGrayWidget(1);
    const int buttons = withCancel ? (MessageWidget::AcceptButton | MessageWidget::RejectButton)
                                   : int(MessageWidget::AcceptButton);
    const int answer = m_messageWidget->exec(this, title, text, buttons, MessageWidget::AcceptButton);
    onGrayWidget(0);
    return answer;
}

// The window has already hidden itself when this arrives; only the button bar still has to follow.
// A number outside the table is ignored before anything is looked up with it.
void MainWindow::onSubWindowClosed(int windowID)
{
    TXLOG_INFO << "SubWindow Closed windowID= " << windowID;
    if (!SubWindowTable::isWindowId(windowID))
        return;
    if (windowID == 10 && m_rtcmMonitor)
        m_rtcmMonitor->setButtonStyle(true);
    if (QPushButton *button = SubWindowTable::button(m_menuWidget, windowID))
        button->setChecked(false);
    SubWindowTable::setButtonState(m_menuWidget, windowID, false);
}

// Takes a window made after start-up into the common handling. The event filter turns its close
// into hiding, and the list entry lets maximising, the minimise strips and the final deletion
// reach it.
void MainWindow::adoptSubWindow(QCustomWindow *window)
{
    window->hide();
    window->installEventFilter(this);
    m_subViewList.append(window);
}

// One click on a bar button has three outcomes: a minimised window loses its strip and counts as
// closed, a visible one is hidden, and a hidden one is placed and shown. The steps in
// SubWindowSteps are optional. When opening, reload runs before the placing, opening just before
// show() and opened after the button has changed; closed follows both ways of closing.
void MainWindow::toggleSubWindow(QCustomWindow *window, int id, const SubWindowSteps &steps)
{
    if (CustomWindowLook::isMinimised(window)) {
        // The window stays hidden: the click closes a minimised window completely.
        SubWindowTable::setButtonState(m_menuWidget, id, false);
        CustomWindowLook::strip(window)->hide();
        if (steps.closed)
            steps.closed();
        return;
    }
    if (window->isVisible()) {
        window->hide();
        SubWindowTable::setButtonState(m_menuWidget, id, false);
        if (steps.closed)
            steps.closed();
        return;
    }
    if (steps.reload)
        steps.reload();
    const QString title = SubWindowTable::title(id);
    const QString saved = window->windowTitle();
    // The title doubles as the mark of a first opening: a new window does not carry the table's
    // title yet, so it gets the default place and then the title. At the next opening the titles
    // are equal and the user's place is kept. A title with a suffix also differs, so such a window
    // takes the default place again, and keepSuffixedTitle puts its suffix back.
    if (saved != title) {
        WindowPlacement::place(window, SubWindowTable::placement(id, m_mdiArea->size(), window->size()), m_mdiArea, true);
        window->storeNormalGeometry();
        window->setWindowTitle(title);
        if (steps.keepSuffixedTitle && saved.startsWith(title))
            window->setWindowTitle(saved);
    } else {
        // The user's place is kept, inside the area as it is now.
        WindowPlacement::place(window, window->geometry(), m_mdiArea, false);
    }
    window->setWindowIcon(QIcon(SubWindowTable::windowIcon(id)));
    CustomWindowLook::handOverMaximised(m_subViewList, window, true);
    if (steps.opening)
        steps.opening();
    window->show();
    window->raise();
    SubWindowTable::setButtonState(m_menuWidget, id, true);
    if (steps.opened)
        steps.opened();
}

void MainWindow::onOutputView()
{
    toggleSubWindow(m_outputView, SubWindowTable::Output, SubWindowSteps());
}

void MainWindow::onSatDisView()
{
    toggleSubWindow(m_positionViews.satDist, SubWindowTable::SatDistribution, SubWindowSteps());
}

void MainWindow::onSatTrackView()
{
    toggleSubWindow(m_positionViews.satTrack, SubWindowTable::SatTracking, SubWindowSteps());
}

void MainWindow::onMapTrackView()
{
    toggleSubWindow(m_positionViews.map, SubWindowTable::MapTrack, SubWindowSteps());
}

// The constructor connected the decoders before this view existed, so they are all gone through
// again. m_playbackDecoder is still null if no replay has been opened.
void MainWindow::adoptPositionView(QCustomWindow *view)
{
    adoptSubWindow(view);
    for (DecoderObject *decoder : m_decoders)
        connectDecoderViews(decoder);
    connectDecoderViews(m_playbackDecoder);
}

void MainWindow::onAttitudeView()
{
    TXLOG_INFO << "attitudeView= " << static_cast<void *>(m_positionViews.attitude);
    if (!m_positionViews.attitude) {
        m_positionViews.attitude = new AttitudeView(m_mdiArea);
        connectPositionView(this, m_positionViews.attitude);
        // The view did not exist when the main receiver was last announced by signal, so it is
        // told directly. The trajectory window below gets its index in the same way.
        m_positionViews.attitude->onGetCurRecIndex(m_curMainIndex);
        adoptPositionView(m_positionViews.attitude);
    }
    toggleSubWindow(m_positionViews.attitude, SubWindowTable::Attitude, SubWindowSteps());
}

void MainWindow::onRecTrajView()
{
    TXLOG_INFO << "onRecTrajView= " << static_cast<void *>(m_positionViews.trajectory);
    if (!m_positionViews.trajectory) {
        m_positionViews.trajectory = new RecTrajView(m_mdiArea);
        connectPositionView(this, m_positionViews.trajectory);
        m_positionViews.trajectory->onGetCurRecIndex(m_curMainIndex);
        adoptPositionView(m_positionViews.trajectory);
    }
    toggleSubWindow(m_positionViews.trajectory, SubWindowTable::Trajectory, SubWindowSteps());
}

void MainWindow::onLocateView()
{
    // No title, placement or maximise hand-over: the overlay stays where it was left.
    LocateView *locate = m_positionViews.locate;
    QPushButton *button = m_menuWidget->LocateButton;
    if (locate->isVisible()) {
        locate->hide();
        SubWindowTable::setButtonLook(m_menuWidget, button, QStringLiteral(":/imagesMenu/10_2.svg"), false);
    } else {
        locate->show();
        SubWindowTable::setButtonLook(m_menuWidget, button, QStringLiteral(":/imagesMenu/10.svg"), true);
        locate->raise();
    }
}

void MainWindow::showFreqjam()
{
    TXLOG_INFO << "showFreqjam= " << static_cast<void *>(m_freqjamView);
    if (!m_freqjamView) {
        m_freqjamView = new FreqjamView(m_mdiArea);
        adoptSubWindow(m_freqjamView);
        WindowPlacement::place(m_freqjamView, QRect(40, 10, 1050, 700), m_mdiArea, true);
        m_freqjamView->setWindowIcon(QIcon(QStringLiteral(":/images/freq.png")));
    }
    // Repeated at each opening, because the replay window may have been made after this one.
    // makePlaybackView makes the same connection from its side, so the order in which the two are
    // first opened does not matter.
    connectReplayFeed(m_playbackView, m_freqjamView);
    routeFreqJamConsumer();
    if (!m_freqjamView->isVisible())
        m_freqjamView->show();
    m_freqjamView->raise();
}

void MainWindow::routeFreqJamConsumer()
{
    // Until the spectrum window is opened for the first time there is no consumer to move.
    if (!m_freqjamView)
        return;
    QVector<MsgTransferStation *> routers;
    // One entry per slot, null where no receiver has been connected yet, so that m_curMainIndex
    // also fits as an index into this list.
    for (const RecInfo &rec : m_recInfoList)
        routers.append(rec.station);
    routeFreqJamFeed(m_freqjamView, routers, m_curMainIndex);
}

void MainWindow::showRTCMmonitor()
{
    if (!m_rtcmMonitor) {
        m_rtcmMonitor = new RTCMmonitorView(m_mdiArea);
        m_rtcmMonitor->setLanguage(m_language);
        // Changes of the port list arrive by signal from now on; the list as it is at present has
        // to be handed over once.
        m_rtcmMonitor->onPortAddedOrRemoved(m_portWatcher->portList());
        m_rtcmMonitor->installEventFilter(this);
        // The monitor gets the slot and decoder arrays and the address of the main index, not
        // copies, so it sees later changes. The destructor therefore deletes it before it takes
        // the slots apart.
        m_rtcmMonitor->setRecInfo(m_recInfoList, m_decoders, &m_curMainIndex);
        connect(m_portWatcher, &SerialDivCheckThread::PortDivChange, m_rtcmMonitor,
                &RTCMmonitorView::onPortAddedOrRemoved);
        m_rtcmMonitor->setGeometry(40, 10, 900, 600);
        m_rtcmMonitor->setWindowIcon(QIcon(QStringLiteral(":/images/rtcm.png")));
    }
    WindowPlacement::place(m_rtcmMonitor, QRect(QPoint(40, 10), m_rtcmMonitor->size()), m_mdiArea, true);
    m_rtcmMonitor->show();
    m_rtcmMonitor->raise();
}

void MainWindow::showKMZTool()
{
    if (!m_kmzTool) {
        // Installed before the window is built, so that texts set in its constructor are already
        // translated. Without "config.ini" no language was loaded and this is skipped.
        if (!m_translator.isEmpty())
            installKmzTranslator(this, m_language);
        m_kmzTool = new KmzFileGeneration(this);
        m_kmzTool->installEventFilter(this);
        m_kmzTool->storeNormalGeometry();
        m_kmzTool->setWindowIcon(QIcon(QStringLiteral(":/images/icon_KMZ.png")));
        m_kmzTool->resize(800, 500);
    }
    WindowPlacement::place(m_kmzTool, QRect(QPoint(300, 350), m_kmzTool->size()), m_mdiArea, true);
    m_kmzTool->show();
}

void MainWindow::onUpdateFwView()
{
    TXLOG_INFO << "curRecCnt= " << m_curRecCnt << " updateFwDlg= " << static_cast<void *>(m_updateFwDlg);
    if (m_curRecCnt == 0) {
        askOverGray(tr("接收机升级"), tr("请先连接接收机再打开！"), false);
        return;
    }
    if (!m_updateFwDlg) {
        m_updateFwDlg = new UpdateFwDialog(this);
        m_updateFwDlg->setLanguage(m_language);
    }
    m_menuWidget->DownloadButton->setIcon(QIcon(QStringLiteral(":/imagesMenu/12.svg")));
    m_updateFwDlg->move(width() / 4, height() / 10);
    // The dialog is kept between openings, so it is given the slots again each time.
    m_updateFwDlg->setRecInfo(m_recInfoList, SlotCount, m_bootloaderFiles);
    showGrayWidget(true);
    m_updateFwDlg->raise();
    if (m_updateFwDlg->exec() == 1)
        TXLOG_INFO << "update dialog close";
    showGrayWidget(false);
    m_menuWidget->DownloadButton->setIcon(QIcon(QStringLiteral(":/imagesMenu/12_2.svg")));
}

// The consumer leaves the router first, so no new data comes in while the collector winds down.
// The wait is given as -1 here, not as the StopWaitMs bound used at shutdown.
void MainWindow::stopMainCollector(QThread *collector, const QString &consumer)
{
    removeDemander(m_curMainIndex, consumer);
    quitThread(collector, -1, true);
}

void MainWindow::startMainCollector(QThread *collector, const DemanderFunc &feed, const QString &consumer)
{
    if (m_curMainIndex < 0 || m_curMainIndex >= SlotCount)
        return;
    // A name already registered is refused by the router; the first registration keeps serving.
    if (MsgTransferStation *station = m_recInfoList[m_curMainIndex].station)
        station->AddDemanderFunc(feed, consumer);
    // The collector starts even when the slot has no router; it then gets no bytes from a
    // receiver.
    startThread(collector);
}

void MainWindow::onMessageView()
{
    TXLOG_INFO << "messageView= " << static_cast<void *>(m_messageView);
    if (!m_messageView) {
        m_messageView = new MessageView(m_mdiArea);
        adoptSubWindow(m_messageView);
        connect(m_messageView, &MessageView::windowHided, this, &MainWindow::onSubWindowClosed);
        m_messageView->initModule(m_language);
        connect(this, &MainWindow::sendMainRecType, m_messageView, &MessageView::onUpdateMsgList);
    }
    connectReplayBytes(m_playbackView, m_messageView);
    MessageView *view = m_messageView;
    MessageviewThread *collector = view->getMessageviewThread();
    TXLOG_INFO << "minWidget isVisible= " << CustomWindowLook::isMinimised(view)
               << " messageView isVisible" << view->isVisible();

    // Taken once for both steps below, which run within this click, so the value cannot go stale.
    // Without a main receiver the collector is left alone; replayed bytes come over the connection
    // made above.
    const bool hasMain = m_curMainIndex != -1;
    // A minimised window only closes; an opening or closing click first tells the family.
    if (!CustomWindowLook::isMinimised(view))
        emit sendMainRecType(eRecType(mainRecType()));

    SubWindowSteps steps;
    steps.keepSuffixedTitle = true;
    steps.closed = [this, collector, hasMain] {
        if (hasMain)
            stopMainCollector(collector, QStringLiteral("MessageViewThread"));
    };
    steps.opening = [this, collector, hasMain] {
        if (hasMain)
            startMainCollector(collector, collector->m_demander, QStringLiteral("MessageViewThread"));
    };
    toggleSubWindow(view, SubWindowTable::Message, steps);
}

// 0 stands both for no main receiver and for one whose type has not been recognised.
int MainWindow::mainRecType() const
{
    return m_curMainIndex >= 0 && m_curMainIndex < SlotCount ? int(m_recInfoList[m_curMainIndex].recType) : 0;
}

// Opens the configuration window for the main receiver or, before any connection, for the product
// type chosen in slot 0. The other cases end in a message and leave the window as it is. The
// family is sent to the window on each click that gets through, so that its list fits the
// receiver.
void MainWindow::onRecConfigView()
{
    TXLOG_INFO << "curRecCnt= " << m_curRecCnt << " curMainIndex= " << m_curMainIndex
               << " recConfigView= " << static_cast<void *>(m_recConfigView);
    int family = 0;
    QComboBox *slot0Type = m_statusBar->m_productComboList[0];
    if (m_curMainIndex == -1 && slot0Type->currentIndex() > 0) {
        // Without a receiver the window opens for the type chosen in slot 0.
        QString product = slot0Type->currentText();
        family = getRecType(product);
    } else {
        const bool hasMain = m_curMainIndex >= 0 && m_curMainIndex < SlotCount;
        if (hasMain) {
            const RecInfo &rec = m_recInfoList[m_curMainIndex];
            TXLOG_INFO << "isOpen= " << rec.isOpen << " recType= " << int(rec.recType);
        }
        // The main index outlives its link, so isOpen decides whether a receiver is really there.
        if (m_curRecCnt <= 0 || !hasMain || !m_recInfoList[m_curMainIndex].isOpen) {
            askOverGray(tr("接收机设置"), tr("请先连接接收机再打开！"), false);
            return;
        }
        family = int(m_recInfoList[m_curMainIndex].recType);
        // 0 means that the receiver type is not recognised yet; family 8 has no configuration to
        // offer either.
        if (family == 0 || family == 8) {
            askOverGray(tr("接收机设置"), tr("不提供当前接收机的配置，请确认！"), false);
            return;
        }
    }

    if (!m_recConfigView) {
        m_recConfigView = new ConfigurationView(m_mdiArea);
        m_recConfigView->installEventFilter(this);
        m_subViewList.append(m_recConfigView);
        connect(m_recConfigView, &ConfigurationView::windowHided, this, &MainWindow::onSubWindowClosed);
        m_recConfigView->initModule(m_language);
        connect(m_recConfigView, &ConfigurationView::sendCmdRequestnew, this, &MainWindow::onRecCmdRequest,
                Qt::QueuedConnection);
        connect(this, &MainWindow::sendMainRecType, m_recConfigView, &ConfigurationView::onUpdateCfgList);
    }
    ConfigurationView *view = m_recConfigView;
    ConfigurationThread *collector = view->getConfigurationThread();
    TXLOG_INFO << "minWidget isVisible= " << CustomWindowLook::isMinimised(view)
               << " recConfigView isVisible= " << view->isVisible();
    // Sent after the window has been made and connected, otherwise the first opening would miss
    // it.
    emit sendMainRecType(eRecType(family));

    SubWindowSteps steps;
    // Needs no test for a main receiver: removeDemander ignores the index -1.
    steps.closed = [this, collector] { stopMainCollector(collector, QStringLiteral("ConfigurationThread")); };
    steps.opening = [this, collector] {
        if (m_curMainIndex != -1)
            startMainCollector(collector, collector->m_demander, QStringLiteral("ConfigurationThread"));
    };
    // The tree is loaded once, after the window has been shown for the first time. The flag
    // belongs to the main window and keeps later openings from loading it again.
    steps.opened = [this, view] {
        if (!m_bConfigTreeFilled) {
            m_bConfigTreeFilled = true;
            view->loadCfgList();
        }
    };
    toggleSubWindow(view, SubWindowTable::Configuration, steps);
}

// Stops the two collectors and closes their windows, minimised ones included. It does not take the
// consumers off the router: onChooseReceiver has removed them by name before calling this, and
// stopSlotLink clears them when a link ends.
void MainWindow::stopMainRecViews()
{
    if (m_recConfigView)
        quitThread(m_recConfigView->getConfigurationThread(), -1, true);
    if (m_messageView)
        quitThread(m_messageView->getMessageviewThread(), -1, true);
    const QList<QPair<QCustomWindow *, int>> windows = {{m_recConfigView, SubWindowTable::Configuration},
                                                        {m_messageView, SubWindowTable::Message}};
    for (const auto &entry : windows) {
        QCustomWindow *window = entry.first;
        // Both windows are made at their first use, so either entry can be null.
        if (!window)
            continue;
        if (CustomWindowLook::isMinimised(window)) {
            SubWindowTable::setButtonState(m_menuWidget, entry.second, false);
            CustomWindowLook::strip(window)->hide();
        }
        if (window->isVisible()) {
            window->hide();
            SubWindowTable::setButtonState(m_menuWidget, entry.second, false);
        }
    }
}

// The settings window and the lock dialog are made as a pair because they talk to each other: the
// settings send the lock request and the password, and the dialog sends back the order to stop the
// lock timer. Either bar button may be the first to need them.
void MainWindow::ensurePlatformWindows()
{
    if (m_platformView && m_platformLockDlg)
        return;
    m_platformView = new PlatformSettingsView(m_mdiArea);
    adoptSubWindow(m_platformView);
    connect(m_platformView, &PlatformSettingsView::windowHided, this, &MainWindow::onSubWindowClosed);
    connect(m_platformView, &PlatformSettingsView::grayWidgetState, this, &MainWindow::onGrayWidget);
    m_platformLockDlg = new PlatformLockDialog(this);
    connect(m_platformLockDlg, &PlatformLockDialog::grayWidgetState, this, &MainWindow::onGrayWidget);
    connect(m_platformView, &PlatformSettingsView::lockMainWindow, m_platformLockDlg,
            &PlatformLockDialog::onShowLockButton);
    connect(m_platformView, &PlatformSettingsView::sendPassWord, m_platformLockDlg,
            &PlatformLockDialog::onGetUserPassWord);
    connect(m_platformLockDlg, &PlatformLockDialog::stopLockTimer, m_platformView,
            &PlatformSettingsView::onStopLockTimer);
}

void MainWindow::onPlatformView()
{
    TXLOG_INFO << "platformView= " << static_cast<void *>(m_platformView);
    ensurePlatformWindows();
    PlatformSettingsView *view = m_platformView;
    SubWindowSteps steps;
    // Read at each opening, so the window starts from the stored settings and not from what was
    // left in its fields.
    steps.reload = [view] { view->readSettings(); };
    toggleSubWindow(view, SubWindowTable::PlatformSettings, steps);
}

void MainWindow::onPlatformLockView()
{
    TXLOG_INFO << "onPlatformLockView= " << static_cast<void *>(m_platformLockDlg);
    ensurePlatformWindows();
    if (m_platformLockDlg->hasUserPassword()) {
        m_platformLockDlg->onShowLockButton();
        return;
    }
    askOverGray(tr("平台锁定"), tr("请先在“平台设置”里设置密码再锁定！"), false);
}

// Opens, raises or closes the replay window. It does not use toggleSubWindow because closing may
// need a question first, and because a click on a visible but covered window must not hide it.
void MainWindow::onPlaybackView()
{
    TXLOG_INFO << "onPlaybackView= " << static_cast<void *>(m_playbackView) << "curRecCnt= " << m_curRecCnt;
    if (m_curRecCnt > 0) {
        // Replay and live monitoring exclude each other: every connected slot is disconnected first.
        if (askOverGray(tr("数据回放"), tr("是否停止实时监控？"), true) != MessageWidget::Accepted)
            return;
        for (int slot = 0; slot < SlotCount; ++slot) {
            // The text marks an established link, and for an open slot onConnectReceiver means
            // disconnect. The count of receivers falls later, when the device threads report their
            // end.
            if (m_statusBar->m_connectBtnList[slot]->text() == tr(" 断开"))
                onConnectReceiver(slot);
        }
    }
    makePlaybackView();
    PlaybackView *view = m_playbackView;
    TXLOG_INFO << "playbackView isVisible= " << view->isVisible();
    if (view->isVisible()) {
        // A click on a covered window only brings it to the front.
        if (coveringWindow(view, m_subViewList, m_mdiArea)) {
            view->raise();
            return;
        }
        // A question is asked only while data is playing; a replay that stands still is closed at
        // once.
        if (view->isPlaying() && askOverGray(tr("数据回放"), tr("是否要关闭数据回放？"), true) != MessageWidget::Accepted)
            return;
        TXLOG_INFO << "close Playback";
        view->stopPlayback();
        view->hide();
        SubWindowTable::setButtonState(m_menuWidget, SubWindowTable::Playback, false);
        // The decoders and views start afresh, without the data of the replay just closed.
        initSubWindows();
        return;
    }
    const QString title = SubWindowTable::title(SubWindowTable::Playback);
    // The same first-opening test by title as in toggleSubWindow: the default place once, later
    // the one the user chose.
    if (view->windowTitle() != title) {
        WindowPlacement::place(view, SubWindowTable::placement(SubWindowTable::Playback, m_mdiArea->size(), view->size()),
                               m_mdiArea, true);
        view->setWindowTitle(title);
    } else {
        WindowPlacement::place(view, view->geometry(), m_mdiArea, false);
    }
    view->setWindowIcon(QIcon(SubWindowTable::windowIcon(SubWindowTable::Playback)));
    CustomWindowLook::handOverMaximised(m_subViewList, view, false);
    view->show();
    initSubWindows();
    // Points the views at the replay's index. m_curMainIndex itself is not touched, and the next
    // live connection announces its own slot again.
    emit sendMainRecIndex(PlaybackView::ReplayIndex);
    view->raise();
    SubWindowTable::setButtonState(m_menuWidget, SubWindowTable::Playback, true);
}

// Makes the replay window and its decoder at the first use and keeps both, so later openings find
// them ready. Once started, the decoder's thread is not stopped when the replay closes, only in
// the destructor.
void MainWindow::makePlaybackView()
{
    if (!m_playbackView) {
        if (!m_translator.isEmpty())
            installPlaybackTranslator(this, m_language);
        m_playbackView = new PlaybackView(m_mdiArea);
        adoptSubWindow(m_playbackView);
        connect(m_playbackView, &PlaybackView::windowHided, this, &MainWindow::onSubWindowClosed);
        connect(m_playbackView, &PlaybackView::grayWidgetState, this, &MainWindow::onGrayWidget);
        connect(m_playbackView, &PlaybackView::InitSubWindows, this, &MainWindow::initSubWindows);
        connectReplayBytes(m_playbackView, m_outputView);
        // The message and spectrum windows may not have been opened yet. They ask for the same
        // connection again when they open.
        connectReplayBytes(m_playbackView, m_messageView);
        connectReplayFeed(m_playbackView, m_freqjamView);
    }
    if (!m_playbackDecoder) {
        // Replayed data: receiver index 4, a family of its own; not told the sky plot's antenna.
        m_playbackDecoder = new DecoderObject(this);
        // Set before the data signal is connected and the thread starts, so that no replayed byte
        // is decoded under another index.
        m_playbackDecoder->setRecPara(PlaybackView::ReplayIndex, RecTypeUnknown);
        connect(m_playbackView, &PlaybackView::sendReplayData, m_playbackDecoder, &DecoderObject::onUpdataBuffer);
        m_positionViews.connectPlaybackDecoder(m_playbackDecoder);
        startThread(m_playbackDecoder);
    }
}

// True means that the connection may go on, either because no replay is showing or because the
// user agreed to close it. The views are not reset here; onConnectReceiverDetails does that as the
// receiver connects.
bool MainWindow::closeReplayForConnection()
{
    if (!m_playbackView || !m_playbackView->isVisible())
        return true;
    TXLOG_INFO << "playbackView isVisible = " << 1;
    if (askOverGray(tr("连接接收机"), tr("是否要关闭数据回放？"), true) != MessageWidget::Accepted) {
        TXLOG_INFO << "dont closePlayback";
        return false;
    }
    TXLOG_INFO << "closePlayback";
    m_playbackView->stopPlayback();
    m_playbackView->hide();
    SubWindowTable::setButtonState(m_menuWidget, SubWindowTable::Playback, false);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Language menu and switch, layout reset
// ---------------------------------------------------------------------------------------------

void MainWindow::createLanguageMenu()
{
    m_languageMenu = new QMenu(ui->pushButton);
    m_languageMenu->setStyleSheet(QStringLiteral(
        "QMenu{background-color: #505050; color: white; border: 1px solid #606060;}"
        "QMenu::item{padding: 5px 25px 5px 20px; border: 1px solid transparent;}"
        "QMenu::item:selected{background-color: #606060; color: #00ff00;}"
        "QMenu::item:disabled{color: #808080;}"));
    QAction *english = m_languageMenu->addAction(QStringLiteral("English"));
    QAction *chinese = m_languageMenu->addAction(QStringLiteral("Chinese"));
    connect(english, &QAction::triggered, this, &MainWindow::onEnglishAction);
    connect(chinese, &QAction::triggered, this, &MainWindow::onChineseAction);
    connect(ui->pushButton, &QPushButton::clicked, this, &MainWindow::onLanguageMenuButton);
    // The language is chosen from the menu. The disabled button still matters, as
    // onChangeLanguageBtn takes the target language from its text.
    ui->LanguageBtn->setEnabled(false);
}

void MainWindow::onLanguageMenuButton()
{
    // QMenu::exec() expects screen coordinates, so the lower left corner of the button is
    // converted first.
    m_languageMenu->exec(ui->pushButton->mapToGlobal(QPoint(0, ui->pushButton->height())));
}

// Both menu entries end in the same onChangeLanguageBtn, which does not know which one was
// clicked. A choice that calls for no switch therefore has to be stopped here.
void MainWindow::onEnglishAction()
{
    if (LanguageSwitch::choiceSwitches(m_language, true))
        onChangeLanguageBtn();
}

void MainWindow::onChineseAction()
{
    if (LanguageSwitch::choiceSwitches(m_language, false))
        onChangeLanguageBtn();
}

// Asks, writes the new language to the configuration and restarts the program. The running windows
// are not retranslated; the new process reads the language at its start, which is why it has to be
// written before the restart.
void MainWindow::onChangeLanguageBtn()
{
    TXLOG_INFO << "onChange_Language_Btn_State = " << ui->LanguageBtn->text().toUtf8().constData();
    const int answer = m_messageWidget->exec(this, tr("Reboot application to effective"),
                                             tr("Need to reboot, reboot to effective now?"),
                                             MessageWidget::AcceptButton | MessageWidget::RejectButton,
                                             MessageWidget::AcceptButton);
    if (answer != MessageWidget::Accepted)
        return;
    writeLanguage(LanguageSwitch::targetCode(ui->LanguageBtn->text()) == QLatin1String("EN") ? 1 : 0);
    QString error;
    if (!LanguageSwitch::restartApplication(&error)) {
        // The running program stays; the new language takes effect at its next start.
        askOverGray(tr("Reboot application to effective"), error, false);
    }
}

void MainWindow::writeLanguage(int english)
{
    // The file uses "CH" for Chinese, while m_language holds "CN" once readConfig has run.
    const QString code = english == 1 ? QStringLiteral("EN") : QStringLiteral("CH");
    switch (LanguageSwitch::writeLanguage(LanguageSwitch::configFilePath(), code)) {
    case LanguageSwitch::WriteResult::Written:
        break;
    case LanguageSwitch::WriteResult::FileMissing:
        showMissingConfigWarning();
        break;
    case LanguageSwitch::WriteResult::WriteFailed:
        TXLOG_WARNING << "Cannot write the language to the configuration file";
        askOverGray(tr("warning"), tr("Cannot write the language to the configuration file"), false);
        break;
    }
}

void MainWindow::onResetLayoutBtn()
{
    TXLOG_INFO << "onResetLayoutBtn";
    // The four main views: back from the strip, opened when closed, restored when maximised. Views
    // that are not attached yet are skipped.
    using namespace SubWindowTable;
    for (int id : {SatDistribution, Output, SatTracking, MapTrack}) {
        QCustomWindow *view = subWindow(id);
        if (!view)
            continue;
        if (CustomWindowLook::isMinimised(view)) {
            CustomWindowLook::strip(view)->hide();
            view->show();
        }
        // Emitting the button's signal takes the same path as a click by the user, so the title,
        // the first placement and the look of the button are handled by toggleSubWindow.
        if (!view->isVisible())
            emit button(m_menuWidget, id)->clicked(false);
        // The click on its own button restores the window, so the geometry set further down is not
        // applied to one that still counts as maximised.
        if (CustomWindowLook::isMaximized(view)) {
            if (QPushButton *max = CustomWindowLook::maxButton(view))
                max->click();
        }
    }
    // These windows are only brought back from full size. They are neither opened nor moved.
    for (int id : {PlatformSettings, Configuration, Message, Trajectory, Attitude, Playback}) {
        QCustomWindow *view = subWindow(id);
        if (view && CustomWindowLook::isMaximized(view)) {
            if (QPushButton *max = CustomWindowLook::maxButton(view))
                max->click();
        }
    }
    QWidget *locate = locateWindow();
    if (locate && !locate->isVisible())
        emit m_menuWidget->LocateButton->clicked(false);

    const QSize area = m_mdiArea->geometry().size();
    qDebug() << "reset layout" << area.height() << area.width();
    // Computed from the present size of the area, so the arrangement fits a maximised main window
    // as well as a small one.
    const ResetLayout g = resetLayoutGeometry(area);
    const QList<QPair<QCustomWindow *, QRect>> placed = {{subWindow(SatDistribution), g.satDistribution},
                                                         {subWindow(Output), g.output},
                                                         {subWindow(SatTracking), g.satTracking},
                                                         {subWindow(MapTrack), g.map}};
    for (const auto &entry : placed) {
        if (!entry.first)
            continue;
        entry.first->setGeometry(entry.second);
        // Makes the new place the one a window returns to after it has been maximised.
        entry.first->storeNormalGeometry();
    }
    if (locate) {
        locate->move(g.locate);
        locate->show();
    }
    // The last one raised ends on top: the satellite windows lie lowest, then the output and the
    // map, with the position overlay above them.
    for (QWidget *view : {static_cast<QWidget *>(subWindow(SatDistribution)),
                          static_cast<QWidget *>(subWindow(SatTracking)), static_cast<QWidget *>(subWindow(Output)),
                          static_cast<QWidget *>(subWindow(MapTrack)), locate}) {
        if (view)
            view->raise();
    }
    qDebug() << "Rearrange default form top";
}

// Gives null for a window that has not been made yet, which onResetLayoutBtn tests for before each
// use.
QCustomWindow *MainWindow::subWindow(int windowId) const
{
    switch (windowId) {
    case SubWindowTable::Output:
        return m_outputView;
    case SubWindowTable::PlatformSettings:
        return m_platformView;
    case SubWindowTable::Configuration:
        return m_recConfigView;
    case SubWindowTable::Message:
        return m_messageView;
    case SubWindowTable::Playback:
        return m_playbackView;
    default:
        // The position views (satellite windows and map; trajectory and attitude once opened).
        return m_positionViews.window(windowId);
    }
}

QWidget *MainWindow::locateWindow() const
{
    return m_positionViews.locate;
}

void MainWindow::onExpandButton()
{
    TXLOG_INFO << "onExpandButton m_bShowAll= " << m_bShowAll;
    m_bShowAll = !m_bShowAll;
    qDebug() << "out statue height" << m_statusBar->height() << "width" << m_statusBar->width();
    if (m_bShowAll) {
        m_statusBar->UpButton->setIcon(QIcon(QStringLiteral(":/imagesStatus/down_arrow.png")));
        for (QFrame *frame : qAsConst(m_statusBar->m_frameList))
            frame->show();
        return;
    }
    m_statusBar->UpButton->setIcon(QIcon(QStringLiteral(":/imagesStatus/up_arrow.png")));
    // Folded, the bar keeps the row of the main receiver, or that of slot 0 while there is none.
    const int shown = m_curMainIndex >= 0 && m_curMainIndex < SlotCount ? m_curMainIndex : 0;
    for (int slot = 0; slot < m_statusBar->m_frameList.size(); ++slot)
        m_statusBar->m_frameList.at(slot)->setVisible(slot == shown);
}

// ---------------------------------------------------------------------------------------------
// The frameless main window: border zones, moving, resizing, sub-window events, strip placement
// ---------------------------------------------------------------------------------------------

int MainWindow::hitTest(int x, int y) const
{
    // The result has the row in the tens and the column in the units, each from 1 to 3. The top
    // left corner gives 11, the top right 13, the bottom edge 32 and the inside 22; mouseMoveEvent
    // picks cursors and edges by these codes.
    const int column = x < FrameBorder ? 1 : (x > width() - FrameBorder ? 3 : 2);
    const int row = y < FrameBorder ? 10 : (y > height() - FrameBorder ? 30 : 20);
    return row + column;
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    // buttons() equals LeftButton only if no other button is held, so a press with both does
    // nothing here.
    if (event->buttons() == Qt::LeftButton) {
        if (ui->TitleFrame->frameGeometry().contains(event->pos()))
            m_bTitlePressed = true;
        m_bPressed = true;
        // Both the mouse and the window position are kept: moving needs the two, while resizing
        // uses the mouse position alone and keeps advancing it.
        m_pressGlobalPos = event->globalPos();
        m_pressWindowPos = pos();
        m_pressArea = hitTest(event->pos().x(), event->pos().y());
    } else if (event->buttons() == Qt::RightButton) {
        const QPoint p = event->pos();
        // A right click on free space in the view area resets the layout; one on a visible view
        // does nothing. The views' geometry counts from the corner of the area, taken to lie at
        // (100, 60) in the window, so a click at (150, 100) is tested as (50, 40).
        if (p.x() >= 100 && p.y() >= 60 && m_mdiArea->geometry().contains(p)) {
            const QPoint inArea = p - QPoint(100, 60);
            for (int i = 0; i < m_subViewList.size(); ++i) {
                QWidget *view = m_subViewList.at(i);
                if (view && view->isVisible() && view->geometry().contains(inArea)) {
                    qDebug() << "m_subViewList[i]" << view->geometry();
                    return;
                }
            }
            onResetLayoutBtn();
        }
    }
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    // A maximised window has no border to drag, so the cursor is left alone while no button is
    // pressed.
    if (!m_bPressed && isMaximized())
        return;
    // The zone under the mouse chooses the cursor, but the zone of the press, m_pressArea, chooses
    // the edge that moves. The mouse may thus leave the border in the middle of a drag.
    const int zone = hitTest(event->pos().x(), event->pos().y());
    switch (zone) {
    case 11:
    case 33:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case 13:
    case 31:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case 12:
    case 32:
        setCursor(Qt::SizeVerCursor);
        break;
    case 21:
    case 23:
        setCursor(Qt::SizeHorCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
    if (!m_bPressed)
        return;
    const QPoint d = event->globalPos() - m_pressGlobalPos;
    // A press on the border wins over the title bar: at the top edge m_pressArea is 12, so the
    // window is resized although the press also lies within the title.
    if (!m_bTitlePressed || m_pressArea != 22) {
        QRect g = geometry();
        switch (m_pressArea) {
        case 11:
            g.setTopLeft(g.topLeft() + d);
            break;
        case 12:
            g.setTop(g.top() + d.y());
            break;
        case 13:
            g.setTopRight(g.topRight() + d);
            break;
        case 21:
            g.setLeft(g.left() + d.x());
            break;
        case 23:
            g.setRight(g.right() + d.x());
            break;
        case 31:
            g.setBottomLeft(g.bottomLeft() + d);
            break;
        case 32:
            g.setBottom(g.bottom() + d.y());
            break;
        case 33:
            g.setBottomRight(g.bottomRight() + d);
            break;
        default:
            break;
        }
        if (m_pressArea != 22)
            setGeometry(g);
        // The edges move by the distance since the last event, so the start point has to follow.
        // With a right edge dragged from 500 to 504 and then to 506 the steps are 4 and 2; without
        // this line the second step would be 6.
        m_pressGlobalPos = event->globalPos();
    } else if (!isMaximized()) {
        setCursor(Qt::ArrowCursor);
        // Moving works the other way round: the total distance is added to the window's position
        // at the press, and neither start value changes on the way.
        move(m_pressWindowPos + d);
    }
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_bPressed = false;
        m_bTitlePressed = false;
        const QPoint p = event->pos();
        // A click that ends away from the widened button bar folds it in again.
        if (m_menuWidget && m_menuWidget->m_bExpand
            && !QRect(0, 0, m_menuWidget->width(), m_menuWidget->height()).contains(p)
            && QRect(0, 0, ui->MdiArea->width(), ui->MdiArea->height()).contains(p)
            && !QRect(0, 0, ui->TitleFrame->width(), ui->TitleFrame->height()).contains(p))
            m_menuWidget->ExpandButton->click();
    }
    event->ignore();
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && ui->TitleFrame->frameGeometry().contains(event->pos()))
        onMaxButton();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Sees the events of the sub-windows and tool windows before they do. Apart from Close, which
    // is swallowed here, they go on to the base class and then to the window itself.
    auto *window = qobject_cast<QWidget *>(watched);
    if (window) {
        switch (event->type()) {
        // The sub-window's own handlers, with its own coordinates (the main window's would read them
        // as its own and, for one, fold a widened button bar).
        case QEvent::MouseButtonPress: {
            window->raise();
            auto *mouse = static_cast<QMouseEvent *>(event);
            auto *custom = qobject_cast<QCustomWindow *>(window);
            if (custom && mouse->button() == Qt::LeftButton)
                custom->forwardMousePress(mouse);
            break;
        }
        case QEvent::MouseButtonRelease:
            if (auto *custom = qobject_cast<QCustomWindow *>(window))
                custom->forwardMouseRelease(static_cast<QMouseEvent *>(event));
            break;
        case QEvent::HoverLeave:
            // Takes back a resize cursor that was set at the window's border, which would
            // otherwise stay after the mouse has left.
            window->setCursor(Qt::ArrowCursor);
            break;
        case QEvent::Close:
            // The sub-windows only hide, never close: an accepted close event would still close
            // the window, so it is refused as well as swallowed.
            qDebug() << "obj event" << watched->objectName();
            event->ignore();
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Draws nothing itself; it keeps the widgets that are in no layout in place. A change of the
// window's size causes a repaint, so the button bar, the open colour picker and the strips of
// minimised windows follow without a resize handler.
void MainWindow::paintEvent(QPaintEvent *event)
{
    if (m_menuWidget) {
        if (m_menuWidget->pos() != ui->MenuFrame->pos())
            m_menuWidget->move(ui->MenuFrame->pos());
        m_menuWidget->resize(ui->MenuFrame->frameSize());
    }
    if (m_colorWidget && m_colorWidget->isVisible())
        placeColorWidget();
    int j = 0;
    int stripWidth = 0;
    for (QWidget *view : qAsConst(m_subViewList)) {
        auto *window = qobject_cast<QCustomWindow *>(view);
        if (!window || !CustomWindowLook::isMinimised(window))
            continue;
        MinWidget *strip = CustomWindowLook::strip(window);
        if (j == 0)
            stripWidth = strip->frameGeometry().width();
        // Lines the strips up from left to right near the bottom, each overlapping the one before
        // by 15 pixels and spaced by the width of the first. With strips 200 wide, x is -10, 175
        // and 360; in a window 750 high, y is 555. j counts only minimised windows, so closing one
        // shifts the others left.
        strip->move(j * (stripWidth - 15) - 10, frameGeometry().height() - 195);
        strip->raise();
        ++j;
    }
    event->ignore();
}
