#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "applog.h"
#include "colorwidget.h"
#include "commonhelpers.h"
#include "decoderobject.h"
#include "messagewidget.h"
#include "msgtransferstation.h"
#include "outputview.h"
#include "serialDivCheckThread.h"
#include "statusbarwidget.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QSettings>

namespace {

QString workingDir() { return QDir::currentPath(); }

// Stops a thread within the shutdown bound. A thread that will not stop is logged and left alive,
// detached from its parent, because destroying a running thread aborts the program.
bool stopWithinBound(QThread *thread, bool requestInterruption, const char *what, int slot)
{
    if (!thread || !thread->isRunning())
        return true;
    if (quitThread(thread, MainWindow::StopWaitMs, requestInterruption))
        return true;
    TXLOG_ERROR << what << " of slot " << slot << " did not stop within " << MainWindow::StopWaitMs << " ms";
    thread->setParent(nullptr);
    return false;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    qDebug() << "MainWindow loading";
    TXLOG_INFO << "MainWindow loading";

    Q_INIT_RESOURCE(TxMainWindow_translations);
    Q_INIT_RESOURCE(TxConnect_translations);
    ui = new Ui::MainWindow;
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setMenuBar(nullptr);

    initMainWindow1();
    setWindowTitle(QStringLiteral("Tessarox"));

    m_bPressed = false;
    m_pressArea = 22;
    // Moves without a pressed button must reach the window, for the cursor shapes at the border.
    for (QWidget *widget : {static_cast<QWidget *>(this), static_cast<QWidget *>(ui->TitleFrame),
                            static_cast<QWidget *>(ui->MenuFrame), static_cast<QWidget *>(ui->StatueFrame),
                            ui->centralwidget, static_cast<QWidget *>(ui->MdiArea)})
        widget->setAttribute(Qt::WA_MouseTracking);

    setMinimumWidth(1300);
    resize(1200, 750);
    onMaxButton();

    m_messageWidget = new MessageWidget(this);

    m_grayWidget = new QWidget(this);
    m_grayWidget->setWindowFlags(Qt::FramelessWindowHint);
    m_grayWidget->setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,60%);"));
    m_grayWidget->setAutoFillBackground(true);
    m_grayWidget->hide();

    TXLOG_INFO << "start read Config.ini";
    m_language = QStringLiteral("EN");
    readConfig();

    m_mdiArea = ui->MdiArea;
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

    for (int slot = 0; slot < SlotCount; ++slot) {
        // Started when the slot connects.
        m_decoders[slot] = new DecoderObject(this);
        connectDecoderViews(m_decoders[slot]);
    }
    m_playbackDecoder = nullptr;
    m_curMainIndex = -1;

    handOverLanguage();
    m_messageWidget->onRetranslateUI();
    m_statusBar->onRetranslateUI();

    TXLOG_INFO << "MainWindow load OK";
    // The language menu arrives with the language switch; until then the button stays disabled.
    ui->LanguageBtn->setEnabled(false);
}

MainWindow::~MainWindow()
{
    // Routers first: after this no receiver data reaches a consumer that is about to go.
    for (int slot = 0; slot < SlotCount; ++slot) {
        RecInfo &rec = m_recInfoList[slot];
        bool routerStopped = true;
        if (rec.router)
            routerStopped = rec.router->stop(StopWaitMs);
        stopWithinBound(rec.device, false, "device", slot);
        if (rec.router && routerStopped) {
            delete rec.router;
            rec.router = nullptr;
        } else if (rec.router) {
            TXLOG_ERROR << "router of slot " << slot << " did not stop; left alive";
        }
        if (m_decoders[slot]) {
            m_decoders[slot]->m_runFlag = 0;
            if (stopWithinBound(m_decoders[slot], false, "decoder", slot))
                delete m_decoders[slot];
            m_decoders[slot] = nullptr;
        }
    }
    if (m_playbackDecoder) {
        m_playbackDecoder->m_runFlag = 0;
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
        delete view;
        view = nullptr;
    }
    delete m_grayWidget;
    m_grayWidget = nullptr;
    delete ui;
    AppLog::flush();
}

QStringList MainWindow::productNames(int family) const
{
    if (family < 1 || family > ProductListCount)
        return {};
    return m_productNameLists[family - 1];
}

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

void MainWindow::onMaxButton()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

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
    config.setIniCodec("UTF-8");
    const QString language = config.value(QStringLiteral("DefaultLanguage/Language"), QStringLiteral("CH")).toString();
    static const char *const productKeys[ProductListCount] = {"ZVK/VX8", "ZVK/VX5", "ZVK/Other", "KDW/LZ9",
                                                              "KDW/LZ7", "KDW/Other", "Timing/Timing"};
    for (int i = 0; i < ProductListCount; ++i)
        m_productNameLists[i] = config.value(QLatin1String(productKeys[i]), QString()).toStringList();
    for (const char *key : {"UpdateFW/bootloader_kdw_115200", "UpdateFW/bootloader_kdw_LZ9_115200"}) {
        const QString file = config.value(QLatin1String(key), QString()).toString();
        m_bootloaderFiles.append(workingDir() + QStringLiteral("/bootloader/") + file);
    }

    if (language.contains(QStringLiteral("EN"))) {
        TXLOG_INFO << "current language is English";
        m_translator.load(QStringLiteral(":/translations/language_English.qm"));
        m_kitTranslator.load(QStringLiteral(":/translations/widgets_en.qm"));
        m_connectTranslator.load(QStringLiteral(":/translations/connect_en.qm"));
        m_language = QStringLiteral("EN");
    } else {
        TXLOG_INFO << "current language is Chinese";
        m_translator.load(QStringLiteral(":/translations/language_Chinese.qm"));
        m_kitTranslator.load(QStringLiteral(":/translations/widgets_zh.qm"));
        m_connectTranslator.load(QStringLiteral(":/translations/connect_zh.qm"));
        m_language = QStringLiteral("CN");
    }
    QApplication::installTranslator(&m_translator);
    QApplication::installTranslator(&m_kitTranslator);
    QApplication::installTranslator(&m_connectTranslator);
    ui->retranslateUi(this);

    for (const QStringList &list : m_productNameLists) {
        if (!list.isEmpty() && !list.first().isEmpty())
            m_allProductNames.append(list);
    }
    for (QComboBox *combo : m_statusBar->m_productComboList) {
        combo->addItems(m_allProductNames);
        combo->setCurrentIndex(0);
    }
}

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
    // initPosInfo of the satellite distribution, satellite tracking and map views, then of the
    // trajectory and attitude views when they exist, goes here as each view attaches.
}

// --- Attachment points of the views and bars built by their own modules ---

void MainWindow::attachMenuWidget()
{
    // The button bar (child of the central widget) with its Tools button shown and its three Tools
    // actions wired to the interference-spectrum, RTCM monitor and KMZ windows.
}

void MainWindow::attachOutputView()
{
    m_outputView = new OutputView(m_mdiArea);
    // Its sendCmdRequestnew(QByteArray,int) joins the command road (queued) when that lands.
    m_subViewList.append(m_outputView);
    connect(this, &MainWindow::sendMainRecIndex, m_outputView, &OutputView::onGetCurRecIndex);
}

void MainWindow::attachSatDistView()
{
    // Made with parent m_mdiArea and appended to m_subViewList (window id 2).
}

void MainWindow::attachSatTrackView()
{
    // Made with parent m_mdiArea and appended to m_subViewList (window id 3).
}

void MainWindow::attachMapTrackView()
{
    // Made with parent m_mdiArea and appended to m_subViewList (window id 4); its map-language flag
    // is set by handOverLanguage before its texts load.
}

void MainWindow::attachLocateView()
{
    // Made with parent m_mdiArea; fed by the map view's locateInformation; its window title is
    // tr("定位信息") and this window filters its events. It has no window id.
}

void MainWindow::attachColorWidget()
{
    // Made after the window is shown, so it starts hidden. Its colours also go to the map's track
    // once the map view attaches.
    m_colorWidget = new ColorWidget(this);
    connect(m_colorWidget, &ColorWidget::sendCurColor, m_statusBar, &StatusBarWidget::onGetCurLineColor);
}

void MainWindow::connectSubViews()
{
    for (QWidget *view : qAsConst(m_subViewList)) {
        view->hide();
        view->installEventFilter(this);
    }
    // Each view's onGetCurRecIndex(int) is connected by its attach step; windowHided(int) goes to
    // the sub-window handlers when they land.
}

void MainWindow::connectButtons()
{
    // "LanguageBtn" and "ResetLayoutBtn" go to the language switch and the layout reset; the button
    // bar's buttons go to the sub-window handlers.
}

void MainWindow::connectStatusBar()
{
    // connectBtnClick, deleteBtnClick, chooseBtnClick, chooseLineColor, UpButton, sendRecConnectStatue
    // and sendTTFFCmd go to the receiver-slot handlers.
}

void MainWindow::connectDecoderViews(DecoderObject *decoder)
{
    Q_UNUSED(decoder)
    // sendPosResultInfo(int,QVariant) to onGetPosResult of the satellite distribution, satellite
    // tracking and map windows; the distribution window's sendCurAnt(int) to onGetCurAntIndex.
}

void MainWindow::handOverLanguage()
{
    // "CN": the map window takes its Chinese page and the button bar the code "CH"; otherwise
    // "EN". The button bar's tool directory is the working directory.
}
