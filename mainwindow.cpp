#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "applog.h"
#include "colorwidget.h"
#include "commonhelpers.h"
#include "connectrecdlg.h"
#include "decoderobject.h"
#include "messagewidget.h"
#include "msgtransferstation.h"
#include "outputthread.h"
#include "outputview.h"
#include "portname.h"
#include "receiverslotrules.h"
#include "serialDivCheckThread.h"
#include "serialdevice.h"
#include "statusbarwidget.h"
#include "tcpclientdevice.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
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
        if (rec.station)
            routerStopped = rec.station->stop(StopWaitMs);
        stopWithinBound(rec.device, false, "device", slot);
        if (rec.station && routerStopped) {
            delete rec.station;
            rec.station = nullptr;
        } else if (rec.station) {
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
    connect(m_outputView, qOverload<QByteArray, int>(&OutputView::sendCmdRequestnew), this,
            &MainWindow::onRecCmdRequest, Qt::QueuedConnection);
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
    connect(m_statusBar, &StatusBarWidget::connectBtnClick, this, &MainWindow::onConnectReceiver);
    connect(m_statusBar, &StatusBarWidget::deleteBtnClick, this, &MainWindow::onDeleteReceiver);
    connect(m_statusBar, &StatusBarWidget::chooseBtnClick, this, &MainWindow::onChooseReceiver);
    connect(m_statusBar, &StatusBarWidget::chooseLineColor, this, &MainWindow::onChooseLineColor);
    connect(m_statusBar, &StatusBarWidget::sendRecConnectStatue, this, &MainWindow::onGetRecConnectStatue);
    connect(m_statusBar, &StatusBarWidget::sendTTFFCmd, this, &MainWindow::onSendTTFFCmd);
    // The expand button (UpButton) goes to the status-bar expansion when the layout functions land.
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

// ---- Receiver slots and connection ----

RecInfo MainWindow::recInfo(int slot) const
{
    return (slot >= 0 && slot < SlotCount) ? m_recInfoList[slot] : RecInfo();
}

void MainWindow::showGrayMessage(const QString &text)
{
    showGrayWidget(true);
    m_messageWidget->exec(this, tr("连接接收机"), text, MessageWidget::AcceptButton, 0);
    m_grayWidget->close();
}

void MainWindow::onConnectReceiver(int i)
{
    TXLOG_INFO << "onConnectReceiver index = " << i;
    if (i < 0 || i >= SlotCount)
        return;
    const QString port = m_statusBar->m_portOrIpComboList[i]->currentText();
    if (port.isEmpty()) {
        TXLOG_INFO << "The serial port number cannot be empty！";
        showGrayMessage(QStringLiteral("The serial port number cannot be empty！"));
        return;
    }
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
    return QStringLiteral("Receiver") + QString::number(slot + 1);
}

void MainWindow::onConnectReceiverDetails(int i, QString n_portname, int n_baudrate, QString n_strname)
{
    TXLOG_INFO << "onConnectReceiverDetails index= " << i << " portname= " << n_portname;
    TXLOG_INFO << "onConnectReceiverDetails strname= " << n_strname << " baudrate= " << n_baudrate;
    if (i < 0 || i >= SlotCount)
        return;
    RecInfo &rec = m_recInfoList[i];
    TXLOG_INFO << "m_recInfoList[index].isOpen= " << rec.isOpen;

    // The first connection of the process also lays the views out once (with the layout reset).

    if (rec.isOpen) {
        QuitMsgAndDeviceThread(i, true);
        return;
    }

    m_statusBar->m_connectBtnList[i]->setEnabled(false);
    if (m_curRecCnt < SlotCount)
        ++m_curRecCnt;
    rec.isOpen = true;
    rec.recType = 0;

    tag_RECInfoA_t params;
    const QString defaultType = m_statusBar->m_productComboList[i]->currentText();
    if (isSerialPortName(n_portname)) {
        qDebug() << "MainWindow" << QThread::currentThreadId();
        rec.portName = n_portname;
        params.portName = n_portname;
        params.baudRate = n_baudrate;
        params.ipAddress.clear();
        params.tcpPort = 0;
        if (!rec.station)
            makeRouter(i, true);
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
        rec.station->SetBandRateCheckSelf(n_baudrate, true);
        rec.station->SetReceiveTypeCheck(defaultType, true);
    } else {
        params.portName.clear();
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
    m_decoders[i]->m_runFlag = 1;
    startThread(m_decoders[i]);

    if (m_curMainIndex < 0) {
        m_curMainIndex = i;
        emit sendMainRecIndex(i);
    } else {
        onChooseReceiver(i);
    }

    rec.station->AddDemanderFunc(m_outputView->getOutputThread()->demanderFunc(), QStringLiteral("OutputThread"));
    rec.station->AddDemanderFunc(m_decoders[i]->m_demander, QStringLiteral("DecoderObject"));

    for (QRadioButton *radio : qAsConst(m_statusBar->m_radioBtnList)) {
        if (radio->isChecked())
            radio->setChecked(false);
    }
    m_statusBar->m_radioBtnList[i]->setChecked(true);
    m_statusBar->m_recNameEditList[i]->setText(n_strname);
}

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

void MainWindow::conToSerialDevice(bool conOrDiscon, int index, int n_connectType)
{
    TXLOG_INFO << "conToSerialDevice conOrDiscon= " << conOrDiscon << " index= " << index
               << " n_connectType= " << n_connectType;
    Devicebase *device = m_recInfoList[index].device;
    MsgTransferStation *station = m_recInfoList[index].station;
    if (!device || !station)
        return;
    if (conOrDiscon) {
        connect(device, &Devicebase::errorOccurred, this, &MainWindow::errorOccurredSLOT);
        connect(device, &Devicebase::successOccurred, this, &MainWindow::successOccurredSLOT);
        connect(device, &Devicebase::bytesRead, station, &MsgTransferStation::onUpdataBuffer);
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

void MainWindow::successOccurredSLOT(int index, int state)
{
    TXLOG_INFO << "successOccurredSLOT index= " << index << " state= " << state;
    if (index >= 0 && index < SlotCount && m_recInfoList[index].station)
        startThread(m_recInfoList[index].station);
}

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
    button->setText(tr(" 断开"));
    button->setIcon(QIcon(QStringLiteral(":/imagesStatus/Connect.png")));
    m_statusBar->m_portOrIpComboList[index]->setEnabled(false);
    m_statusBar->m_baudOrPortComboList[index]->setEnabled(false);
    m_statusBar->m_recNameEditList[index]->setEnabled(false);
    m_statusBar->m_productComboList[index]->setEnabled(false);
    fillDefaultName(index);
    button->setEnabled(true);
}

void MainWindow::fillDefaultName(int index)
{
    if (m_statusBar->m_recNameEditList[index]->text().isEmpty()) {
        m_recInfoList[index].name = defaultName(index);
        m_statusBar->m_recNameEditList[index]->setText(m_recInfoList[index].name);
    }
}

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
    m_decoders[index]->setRecPara(index, rec.recType);
    QComboBox *types = m_statusBar->m_productComboList[index];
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
    if (!rec.isOpen)
        return;
    QString text;
    if (rec.connectType == TcpLink) {
        m_statusBar->m_connectBtnList[index]->setEnabled(true);
        if (state == 1)
            text = tr("网络断开连接！");
        else if (state == 2)
            text = tr("网络设备打开失败！");
        else
            text = tr("网络连接失败！");
    } else {
        text = tr("请检查串口是否已占用！");
    }
    showGrayMessage(text);
}

void MainWindow::QuitMsgAndDeviceThread(int index, bool DeviceisExist)
{
    TXLOG_INFO << "QuitMsgAndDeviceThread index = " << index << " DeviceisExist= " << DeviceisExist;
    RecInfo &rec = m_recInfoList[index];
    // Bounded: a router in its baud-rate check never needs this thread, so it leaves within the bound.
    if (rec.station && !rec.station->stop(StopWaitMs))
        TXLOG_ERROR << "router of slot " << index << " did not stop within " << StopWaitMs << " ms";
    if (rec.device && rec.device->isRunning()) {
        if (!DeviceisExist)
            rec.device->setDeviceExistFlag(false);
        stopWithinBound(rec.device, false, "device", index);
    }
    if (rec.station)
        rec.station->ClearDemanderFunc();
}

void MainWindow::deviceQuitFinishSLOT(int index)
{
    TXLOG_INFO << "deviceQuitFinishSLOT index= " << index << " m_curRecCnt= " << m_curRecCnt
               << "m_curMainIndex= " << m_curMainIndex;
    if (index < 0 || index >= SlotCount)
        return;
    RecInfo &rec = m_recInfoList[index];
    m_statusBar->m_connectBtnList[index]->setEnabled(true);
    QComboBox *ports = m_statusBar->m_portOrIpComboList[index];
    const int empty = ports->findText(QString());
    if (empty >= 0)
        ports->setCurrentIndex(empty);
    m_statusBar->m_baudOrPortComboList[index]->setCurrentText(QStringLiteral("AUTO"));
    if (index == m_curMainIndex)
        stopMainRecViews();
    // A link that ended by itself (a TCP peer gone) leaves its router running with its consumers:
    // stop it, bounded, so the slot can connect again at once.
    if (rec.station) {
        if (!rec.station->stop(StopWaitMs))
            TXLOG_ERROR << "router of slot " << index << " did not stop within " << StopWaitMs << " ms";
        rec.station->ClearDemanderFunc();
    }
    if (rec.isOpen) {
        rec.isOpen = false;
        rec.recType = 0;
        m_curRecCnt = qMax(0, m_curRecCnt - 1);
    }
    if (m_decoders[index]->isRunning()) {
        m_decoders[index]->m_runFlag = 0;
        stopWithinBound(m_decoders[index], false, "decoder", index);
    }
    QPushButton *button = m_statusBar->m_connectBtnList[index];
    button->setText(tr(" 连接"));
    m_statusBar->m_productComboList[index]->setCurrentIndex(0);
    button->setIcon(QIcon(QStringLiteral(":/imagesStatus/Disconnect.png")));
    m_statusBar->m_connectShown[index] = 0;
    m_statusBar->m_portOrIpComboList[index]->setEnabled(true);
    m_statusBar->m_baudOrPortComboList[index]->setEnabled(true);
    m_statusBar->m_recNameEditList[index]->setEnabled(true);
    m_statusBar->m_productComboList[index]->setEnabled(true);
}

void MainWindow::onGetRecConnectStatue(int i, QString name)
{
    TXLOG_INFO << "onGetRecConnectStatue index= " << i << " name= " << name;
    if (i < 0 || i >= SlotCount || !m_recInfoList[i].station)
        return;
    if (i == m_curMainIndex)
        stopMainRecViews();
    QuitMsgAndDeviceThread(i, false);
}

void MainWindow::onDeleteReceiver(int i)
{
    Q_UNUSED(i)
}

int MainWindow::lowestFreeSlot() const
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!m_recInfoList[slot].isOpen)
            return slot;
    }
    return -1;
}

void MainWindow::onRecConnectBtn()
{
    TXLOG_INFO << "onRecConnectBtn= " << static_cast<const void *>(m_connectRecDlg);
    if (!m_connectRecDlg)
        m_connectRecDlg = new ConnectRecDlg(this);
    TXLOG_INFO << "onRecConnectBtn curRecCnt= " << m_curRecCnt;
    if (m_curRecCnt >= SlotCount) {
        qDebug() << "cant open extra receivers";
        showGrayMessage(tr("目前工具最大可连接4台接收机，可关掉现有接收机后重试！"));
        return;
    }
    // The replay question and the button bar's connect-button icon join here with those windows.
    showGrayWidget(true);
    m_connectRecDlg->move(width() / 4, height() / 5);
    m_connectRecDlg->m_connectedCnt = m_curRecCnt;
    if (m_connectRecDlg->exec() == ConnectRecDlg::ResultOk) {
        ConnectRecDlg *dlg = m_connectRecDlg;
        if (dlg->SerialRadioBtn->isChecked()) {
            for (int r = 0; r < dlg->m_serialStateList.size() && r < ConnectRecDlg::RowCount; ++r) {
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
                if (name.isEmpty())
                    m_recInfoList[h].name = defaultName(h);
                QComboBox *ports = m_statusBar->m_portOrIpComboList[h];
                const int portEntry = ports->findText(port);
                if (portEntry >= 0)
                    ports->setCurrentIndex(portEntry);
                QComboBox *rates = m_statusBar->m_baudOrPortComboList[h];
                const int rateEntry = rates->findText(baudText);
                if (rateEntry >= 0)
                    rates->setCurrentIndex(rateEntry);
                onConnectReceiverDetails(h, port, rate, name);
                showAllSlots();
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
                QComboBox *ports = m_statusBar->m_portOrIpComboList[h];
                ports->addItem(address);
                ports->setCurrentIndex(ports->count() - 1);
                QComboBox *rates = m_statusBar->m_baudOrPortComboList[h];
                rates->addItem(QString::number(port));
                rates->setCurrentIndex(rates->count() - 1);
                const QString remark = dlg->m_telnetInfoList[r]->text();
                m_recInfoList[h].name = remark.isEmpty() ? defaultName(h) : remark;
                onConnectReceiverDetails(h, address, port, m_recInfoList[h].name);
                showAllSlots();
            }
        }
    }
    m_grayWidget->close();
}

// ---- Main receiver and command road ----

void MainWindow::onChooseReceiver(int i)
{
    TXLOG_INFO << "onChooseReceiver m_curMainIndex= " << m_curMainIndex << " index= " << i;
    if (m_curMainIndex < 0)
        return;
    for (const char *name : {"ConfigurationThread", "MessageViewThread", "FreqJamView"})
        removeDemander(m_curMainIndex, QLatin1String(name));
    m_curMainIndex = i;
    stopMainRecViews();
    emit sendMainRecIndex(m_curMainIndex);
}

void MainWindow::removeDemander(int slot, const QString &name)
{
    if (slot >= 0 && slot < SlotCount && m_recInfoList[slot].station)
        m_recInfoList[slot].station->RemoveDemanderFunc(name);
}

void MainWindow::onRecCmdRequest(QByteArray bytes, int index)
{
    TXLOG_INFO << "onRecCmdRequest sendto= " << index << " sendData = " << ReceiverSlotRules::commandLogText(bytes);
    auto sendTo = [this, &bytes](int slot) {
        MsgTransferStation *station = m_recInfoList[slot].station;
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
    if (m_statusBar->m_connectBtnList[i]->text() == tr(" 连接")) {
        qDebug() << "Please connect the receiver first";
        return;
    }
    onRecCmdRequest(ReceiverSlotRules::ttffCommand(index), i);
}

// ---- Line colour ----

void MainWindow::placeColorWidget()
{
    const int x = m_statusBar->ColorLabel_1->pos().x() + 112 - m_colorWidget->frameGeometry().width() / 2;
    const int y = frameGeometry().height() - m_statusBar->frameGeometry().height()
                  - m_colorWidget->frameGeometry().height() + 15;
    m_colorWidget->move(x, y);
}

void MainWindow::onChooseLineColor(int i)
{
    TXLOG_INFO << "onChooseLineColor index = " << i;
    if (m_colorWidget->isVisible()) {
        m_colorWidget->hide();
        return;
    }
    placeColorWidget();
    m_colorWidget->setCurrentSlot(i);
    m_colorWidget->show();
    m_colorWidget->raise();
}

void MainWindow::stopMainRecViews()
{
    // The configuration and message windows hide here and their collectors stop, once they exist.
}

void MainWindow::showAllSlots()
{
    // A slot connected from the dialog may be one the status bar does not show yet.
    for (QFrame *frame : qAsConst(m_statusBar->m_frameList))
        frame->show();
    m_bShowAll = true;
}
