/*
 * Runs a window that takes in an RTCM stream from one source, counts and shows it, forwards its
 * whole frames to receivers or other outputs and can record its raw bytes. ControlRTCMState()
 * starts and stops a run. The input tool's bytes pass through the window's own router to
 * m_demander, while a serial receiver's router calls m_demander itself. From there
 * onUpdataBuffer() spreads each chunk according to the plan that publishPlan() last published.
 * Text for the view is only gathered as it comes; a timer writes it out together with the
 * statistics.
 */
#include "rtcmmonitorview.h"

#include "applog.h"
#include "commonhelpers.h"
#include "decoderobject.h"
#include "messagewidget.h"
#include "msgtransferstation.h"
#include "outputsavethread.h"
#include "rtcmstattable.h"
#include "rtcmtoolwindow.h"
#include "toolrtcminput.h"
#include "toolrtcmoutput.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char kWhite[] = "background-color: white;";
const char kRunning[] = "background-color: #00FF00;";

const char kViewStyle[] =
    "QScrollBar:vertical{width: 10px; background: transparent; margin: 0px;}"
    "QScrollBar::handle:vertical{background: #3461b6; min-height: 30px; max-height: 30px; border-radius: 4px;}"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height: 0px;}"
    "QScrollBar:horizontal{height: 10px; background: transparent; margin: 0px;}"
    "QScrollBar::handle:horizontal{background: #3461b6; min-width: 30px; max-width: 30px; border-radius: 4px;}"
    "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal{width: 0px;}"
    "QFileDialog{background-color: white;}"
    "QFileDialog QPushButton{min-width: 130px; max-width: 130px; min-height: 30px; max-height: 30px;"
    " background-color: #3461b6; color: white; border: none;}"
    "QFileDialog QComboBox{background-color: #f0f0f0; border: 1px solid gray;}"
    // A record's gap reads as the output window's does.
    "QLabel#RecordGapLabel{color: #b71c1c; background-color: #fdecea; border: 1px solid #f5c6cb;"
    " border-radius: 4px; font-size: 14px; padding: 4px 10px;}";

// The record file's own name in the gap row is shortened to this width; the tooltip has the path.
constexpr int kGapFileNameWidth = 160;

// Looks the text up in the context "RTCMmonitoring", not in the class context that tr() uses, so
// the catalogue entries of the form's captions must stay under that name.
QString formText(const char *text)
{
    return QCoreApplication::translate("RTCMmonitoring", text);
}

QString defaultFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    // The dialog itself asks before a chosen existing file with an extension is replaced.
    return QFileDialog::getSaveFileName(parent, title, dir, filter);
}

bool defaultOverwrite(QWidget *parent, const QString &text)
{
    // The suite's own box, as every other question (empty title, OK the default).
    return MessageWidget::confirm(parent, QString(), text);
}

QString identity(const void *object)
{
    return QStringLiteral("0x%1").arg(quintptr(object), 0, 16);
}

} // namespace

// The form "RTCMmonitoring", built in code.
struct RTCMmonitorView::Form
{
    QWidget *central = nullptr;
    QPushButton *pushButton_Input = nullptr;
    QPushButton *pushButton_Output = nullptr;
    QPushButton *pushButton_start = nullptr;
    QLabel *label_error = nullptr;
    QTableWidget *tableWidget = nullptr;
    QCheckBox *checkBox_Hex = nullptr;
    QPushButton *ClearButton = nullptr;
    QPushButton *SaveButton = nullptr;
    QTextBrowser *textBrowser = nullptr;
    QLabel *RecordGapLabel = nullptr;

    // Builds the widgets without captions; retranslateUi() supplies those and has to follow. The
    // object names are in use: button() finds the push buttons by them.
    void setupUi(QMainWindow *window)
    {
        central = new QWidget(window);
        central->setObjectName(QStringLiteral("RTCMmonitoring"));
        auto *column = new QVBoxLayout(central);
        column->setContentsMargins(16, 10, 16, 10);
        auto *top = new QHBoxLayout;
        pushButton_Input = new QPushButton(central);
        pushButton_Input->setObjectName(QStringLiteral("pushButton_Input"));
        pushButton_Input->setFixedSize(162, 52);
        pushButton_Output = new QPushButton(central);
        pushButton_Output->setObjectName(QStringLiteral("pushButton_Output"));
        pushButton_Output->setFixedSize(162, 52);
        pushButton_start = new QPushButton(central);
        pushButton_start->setObjectName(QStringLiteral("pushButton_start"));
        pushButton_start->setFixedSize(160, 50);
        pushButton_start->setStyleSheet(
                QStringLiteral("background-color: #2e56a2; color: white; font-size: 16px; border: none;"));
        for (QPushButton *b : {pushButton_Input, pushButton_Output})
            b->setStyleSheet(QLatin1String(kWhite));
        top->addWidget(pushButton_Input);
        top->addWidget(pushButton_Output);
        top->addSpacing(20);
        top->addWidget(pushButton_start);
        top->addSpacing(20);
        label_error = new QLabel(central);
        label_error->setObjectName(QStringLiteral("label_error"));
        // Caster and device texts are shown as they are, never as markup.
        label_error->setTextFormat(Qt::PlainText);
        label_error->setWordWrap(true);
        top->addWidget(label_error, 1);
        column->addLayout(top);

        tableWidget = new QTableWidget(central);
        tableWidget->setObjectName(QStringLiteral("tableWidget"));
        tableWidget->setMinimumHeight(220);
        column->addWidget(tableWidget, 2);

        auto *tools = new QHBoxLayout;
        checkBox_Hex = new QCheckBox(central);
        checkBox_Hex->setObjectName(QStringLiteral("checkBox_Hex"));
        checkBox_Hex->setChecked(false);
        ClearButton = new QPushButton(central);
        ClearButton->setObjectName(QStringLiteral("ClearButton"));
        ClearButton->setIcon(QIcon(QStringLiteral(":/imagesSub/clear.png")));
        SaveButton = new QPushButton(central);
        SaveButton->setObjectName(QStringLiteral("SaveButton"));
        SaveButton->setIcon(QIcon(QStringLiteral(":/imagesSub/startSave.png")));
        for (QPushButton *b : {ClearButton, SaveButton}) {
            b->setFixedSize(32, 32);
            b->setIconSize(QSize(24, 24));
            b->setFlat(true);
        }
        tools->addWidget(checkBox_Hex);
        tools->addStretch(1);
        tools->addWidget(ClearButton);
        tools->addWidget(SaveButton);
        column->addLayout(tools);

        textBrowser = new QTextBrowser(central);
        textBrowser->setObjectName(QStringLiteral("textBrowser"));
        column->addWidget(textBrowser, 3);

        // Shown only while the record misses bytes, under the stream it records.
        RecordGapLabel = new QLabel(central);
        RecordGapLabel->setObjectName(QStringLiteral("RecordGapLabel"));
        // The file name is the user's own text: never markup.
        RecordGapLabel->setTextFormat(Qt::PlainText);
        RecordGapLabel->setWordWrap(true);
        RecordGapLabel->hide();
        column->addWidget(RecordGapLabel);
        window->setCentralWidget(central);
    }

    void retranslateUi(QMainWindow *window)
    {
        window->setWindowTitle(formText("RTCM监测"));
        pushButton_Input->setText(formText("Input"));
        pushButton_Output->setText(formText("Output"));
        pushButton_start->setText(formText("连接"));
        label_error->clear();
        checkBox_Hex->setText(formText("Hex"));
        ClearButton->setToolTip(formText("清除回滚"));
        SaveButton->setToolTip(formText("保存"));
    }
};

RTCMmonitorView::RTCMmonitorView(QWidget *parent)
    : QCustomWindow(parent)
    , ui(std::make_unique<Form>())
    , m_fileNamePrompt(defaultFileName)
    , m_overwriteQuestion(defaultOverwrite)
{
    initRtcmToolsResources();
    ui->setupUi(this);
    setMinimumSize(800, 700);
    resize(899, 700);
    setStyleSheet(styleSheet() + QLatin1String(kViewStyle));
    RtcmStatTable::initStatTable(ui->tableWidget);

    QTextBrowser *view = ui->textBrowser;
    view->setContextMenuPolicy(Qt::NoContextMenu);
    // Bounds the memory of a long run: past MaxParagraphs blocks the document drops its oldest
    // ones.
    view->document()->setMaximumBlockCount(MaxParagraphs);
    view->document()->setIndentWidth(60);
    m_paragraphFormat.setLineHeight(LineHeight, QTextBlockFormat::FixedHeight);

    // The one consumer given to the own router and to a receiver's router. It captures this, so
    // the receivers' routers must lose it before the window is destroyed.
    m_demander = [this](QByteArray data, int index) { onUpdataBuffer(data, index); };
    // The window sends this signal to itself: with the automatic connection type, a chunk emitted
    // from another thread is queued to the window's thread, the only one that may touch widgets.
    connect(this, &RTCMmonitorView::decodeData, this, &RTCMmonitorView::onDecodeBuffer);
    connect(ui->pushButton_Input, &QPushButton::clicked, this, &RTCMmonitorView::ShowInputConfig);
    connect(ui->pushButton_Output, &QPushButton::clicked, this, &RTCMmonitorView::ShowOutputConfig);
    connect(ui->pushButton_start, &QPushButton::clicked, this, &RTCMmonitorView::ControlRTCMState);
    connect(ui->ClearButton, &QPushButton::clicked, this, &RTCMmonitorView::onClearTextBrower);
    connect(ui->SaveButton, &QPushButton::clicked, this, &RTCMmonitorView::onSaveFileBtn);
    ui->retranslateUi(this);
}

RTCMmonitorView::~RTCMmonitorView()
{
    // No router may call the consumer once the window goes: the receivers' routers lose it, the own
    // router stops, and only then do the sinks and the recorder go.
    m_plan.publish(RtcmForwardPlan());
    if (m_records) {
        for (int slot = 0; slot < 4; ++slot) {
            if (MsgTransferStation *station = m_records[slot].station)
                station->RemoveDemanderFunc(QStringLiteral("RTCM"));
        }
    }
    // The record keeps the source's tail: the sources end first; what they read is still queued
    // through this thread (the tool's signal, then the own router's slot) and goes in now; the own
    // router hands on what it holds as it stops; the recorder writes it last.
    if (m_inputTool) {
        m_inputTool->stopSources();
        // Delivers just the queued slot calls waiting for this object, without running the event
        // loop, so no click gets in while the window is coming down.
        QCoreApplication::sendPostedEvents(m_inputTool, QEvent::MetaCall);
    }
    if (m_router) {
        QCoreApplication::sendPostedEvents(m_router.get(), QEvent::MetaCall);
        m_router->stop();
    }
    if (m_recorder && m_recorder->isRunning()) {
        m_recorder->setRunFlag(false);
        m_recorder->quit();
        m_recorder->wait();
    }
    // Deleted here rather than left to Qt as children: the base destructor would reach the tools
    // only after this class's own members, the router among them, are gone.
    delete m_inputTool;
    m_inputTool = nullptr;
    delete m_outputTool;
    m_outputTool = nullptr;
}

bool RTCMmonitorView::setRecInfo(RecInfo *records, DecoderObject **decoders, int *mainIndex)
{
    // The arrays are not copied. Slots 0 to 3 are read later, even in the destructor, so the
    // caller has to keep four entries alive as long as this window.
    m_records = records;
    m_decoders = decoders;
    m_mainIndex = mainIndex;
    return true;
}

void RTCMmonitorView::setLanguage(const QString &language)
{
    // The old catalogue comes out before another is loaded into the same object; if loading fails,
    // it stays out. The match is case-sensitive: a language containing "EN" picks en, anything
    // else zh.
    QCoreApplication::removeTranslator(&m_translator);
    const QString suffix = language.contains(QLatin1String("EN")) ? QStringLiteral("en") : QStringLiteral("zh");
    if (m_translator.load(QStringLiteral(":/translations/rtcmtools_") + suffix + QStringLiteral(".qm")))
        QCoreApplication::installTranslator(&m_translator);
    QCoreApplication::removeTranslator(&m_cloudTranslator);
    if (m_cloudTranslator.load(QStringLiteral(":/translations/cloudkit_") + suffix + QStringLiteral(".qm")))
        QCoreApplication::installTranslator(&m_cloudTranslator);
    onRetranslateUI();
}

void RTCMmonitorView::setButtonStyle(bool enabled)
{
    Q_UNUSED(enabled)
}

int RTCMmonitorView::outputFlag() const
{
    // The flag in force, read from the published plan: with a cloud source it is not the one
    // StartOutputToMsg() last received.
    return m_plan.current()->outputFlag;
}

QPushButton *RTCMmonitorView::button(const char *objectName) const
{
    return findChild<QPushButton *>(QLatin1String(objectName));
}

QLabel *RTCMmonitorView::errorLabel() const { return ui->label_error; }
QCheckBox *RTCMmonitorView::hexBox() const { return ui->checkBox_Hex; }
QTableWidget *RTCMmonitorView::table() const { return ui->tableWidget; }
QTextBrowser *RTCMmonitorView::textView() const { return ui->textBrowser; }
QLabel *RTCMmonitorView::recordGapLabel() const { return ui->RecordGapLabel; }

// ---------------------------------------------------------------- tools

void RTCMmonitorView::createInputTool()
{
    if (m_inputTool)
        return;
    m_inputTool = new ToolRtcmInput(m_records, this);
    m_inputTool->hide();
    connect(this, &RTCMmonitorView::PortDivChange, m_inputTool, &ToolRtcmInput::onPortAddedOrRemoved);
    connect(m_inputTool, &ToolRtcmInput::startRtcmInput, this, &RTCMmonitorView::StartInputToMsg);
    connect(m_inputTool, &ToolRtcmInput::rtcmInputEnd, this,
            [this](QString text, uint level) { RtcmInputEnd(text, level, true); });
    // The port list may have arrived before this tool existed, so it is sent again; a tool that is
    // already there just receives the same list once more.
    emit PortDivChange(m_portList);
}

void RTCMmonitorView::createOutputTool()
{
    if (m_outputTool)
        return;
    m_outputTool = new ToolRtcmOutput(m_records, this);
    m_outputTool->hide();
    connect(this, &RTCMmonitorView::PortDivChange, m_outputTool, &ToolRtcmOutput::onPortAddedOrRemoved);
    connect(m_outputTool, &ToolRtcmOutput::startRtcmOutput, this, &RTCMmonitorView::StartOutputToMsg);
    connect(m_outputTool, &ToolRtcmOutput::rtcmInputEnd, this,
            [this](QString text, uint level) { RtcmInputEnd(text, level, false); });
    emit PortDivChange(m_portList);
}

void RTCMmonitorView::ShowInputConfig(bool checked)
{
    createInputTool();
    if (checked)
        return;
    m_inputTool->move(10, 10);
    m_inputTool->show();
    m_inputTool->raise();
}

void RTCMmonitorView::ShowOutputConfig(bool checked)
{
    createOutputTool();
    if (checked)
        return;
    m_outputTool->move(10, 10);
    m_outputTool->show();
    m_outputTool->raise();
}

// ---------------------------------------------------------------- start and stop

void RTCMmonitorView::copyStartIndex()
{
    // Dropped at start and at stop alike, so text not yet shown does not spill into the next run.
    // The main index is copied because the pointer's target can change during a run, while
    // StartInputToMsg() has to keep to the receiver chosen at the start.
    m_pendingText.clear();
    m_startIndex = m_mainIndex ? *m_mainIndex : -1;
    TXLOG_INFO << "ControlRTCMState curRtcmIndex= " << m_startIndex;
}

void RTCMmonitorView::ControlRTCMState()
{
    if (!m_running) {
        if (!m_refreshTimer) {
            m_refreshTimer = new QTimer(this);
            m_refreshTimer->setInterval(RefreshMs);
            connect(m_refreshTimer, &QTimer::timeout, this, &RTCMmonitorView::showFreshTimeOut);
        }
        copyStartIndex();
        ui->pushButton_start->setText(tr("断开"));
        // Set before the tools start: StartInputToMsg(), StartOutputToMsg() and RtcmInputEnd()
        // discard reports while this is false, so one sent from inside a start call would be lost.
        m_running = true;
        createInputTool();
        createOutputTool();
        // Nothing of an earlier run is forwarded: outputs and source are reported afresh.
        m_outputFlag = 0;
        m_outputPorts.clear();
        m_sourceSlot = -1;
        m_inputType = -1;
        m_frameFilter.reset();
        publishPlan();

        ui->pushButton_Input->setStyleSheet(QLatin1String(kRunning));
        m_inputType = m_inputTool->InputCreateAndRel();
        ui->pushButton_Output->setStyleSheet(QLatin1String(kRunning));
        // The input type is known only now. Publishing again before the outputs are started puts
        // the ban on forwarding for CloudInput in force before an output can open.
        publishPlan();
        m_outputTool->OutPutCreateAndRel(m_inputType);
        startMsgTransferStation();

        m_statistics.clearRecords();
        ui->tableWidget->clearContents();
        ui->tableWidget->setRowCount(0);
        m_refreshTimer->start();
        TXLOG_INFO << "ControlRTCMState rtcm start";
        return;
    }

    copyStartIndex();
    // Cleared before the tools are told to stop, so reports they send while closing are ignored
    // and the plan published below forwards nothing. A recorder stays in that plan: stopping the
    // run does not end a record.
    m_running = false;
    m_outputFlag = 0;
    m_outputPorts.clear();
    m_sourceSlot = -1;
    m_inputType = -1;
    publishPlan();
    if (m_inputTool)
        m_inputTool->InputCancleAndDel();
    if (m_outputTool)
        m_outputTool->InputCancleAndDel(-1);
    // Undoes what StartInputToMsg() may have set up. The decoder it connected is not remembered,
    // so the slots are gone through one by one; disconnecting a pair that was not connected has no
    // effect.
    for (int slot = 0; slot < 4; ++slot) {
        if (m_decoders && m_decoders[slot] && m_inputTool)
            disconnect(m_decoders[slot], &DecoderObject::sendGGAData, m_inputTool,
                       &ToolRtcmInput::writeNtripClientBytes);
        if (m_records && m_records[slot].station)
            m_records[slot].station->RemoveDemanderFunc(QStringLiteral("RTCM"));
    }
    ui->pushButton_Input->setStyleSheet(QLatin1String(kWhite));
    ui->pushButton_Output->setStyleSheet(QLatin1String(kWhite));
    ui->pushButton_start->setText(tr("连接"));
    ui->label_error->clear();
    if (m_refreshTimer)
        m_refreshTimer->stop();
    TXLOG_INFO << "ControlRTCMState rtcm end";
}

void RTCMmonitorView::startMsgTransferStation()
{
    TXLOG_INFO << "startMsgTransferStation ToolRtcmInput= " << identity(m_inputTool).toUtf8().constData()
               << " MsgTransferStation= " << identity(m_router.get()).toUtf8().constData();
    if (!m_inputTool)
        return;
    if (!m_router) {
        m_router = std::make_unique<MsgTransferStation>();
        // The router object lives in the thread that created it, so the queued call runs
        // onUpdataBuffer() there and not in the router's own loop. The destructor relies on this
        // when it delivers the waiting calls by hand.
        connect(m_inputTool, &ToolRtcmInput::bytesRead, m_router.get(), &MsgTransferStation::onUpdataBuffer,
                Qt::QueuedConnection);
        m_router->AddDemanderFunc(m_demander, QStringLiteral("RTCM"));
    }
    if (!m_router->isRunning())
        startThread(m_router.get());
}

// ---------------------------------------------------------------- reports of the tools

void RTCMmonitorView::StartInputToMsg(int type, int value)
{
    if (!m_running || !m_records)
        return;
    // Type 2 names a receiver slot as the source. Its own router then feeds the consumer, provided
    // the slot is an open serial link with a router; otherwise the report changes nothing. The
    // plan is renewed because forwardSlots() is given the source slot.
    if (type == 2) {
        if (value < 0 || value > 3)
            return;
        const RecInfo &rec = m_records[value];
        if (rec.isOpen && rec.connectType == SerialLink && rec.station) {
            rec.station->AddDemanderFunc(m_demander, QStringLiteral("RTCM"));
            m_sourceSlot = value;
            publishPlan();
        }
        return;
    }
    // Type 3 with a value of 1 or more lets the receiver chosen at the start send its GGA data
    // back through the input tool's Ntrip client. UniqueConnection keeps a repeated report from
    // having the same data written twice.
    if (type == 3 && value >= 1 && m_startIndex >= 0 && m_startIndex <= 3 && m_decoders) {
        DecoderObject *decoder = m_decoders[m_startIndex];
        if (decoder && decoder->isRunning())
            connect(decoder, &DecoderObject::sendGGAData, m_inputTool, &ToolRtcmInput::writeNtripClientBytes,
                    Qt::UniqueConnection);
    }
}

void RTCMmonitorView::StartOutputToMsg(int flag, QStringList ports)
{
    TXLOG_INFO << "StartOutputToMsg Set RTCM output flag= " << flag;
    if (!m_running)
        return;
    m_outputFlag = flag;
    m_outputPorts = ports;
    publishPlan();
}

void RTCMmonitorView::publishPlan()
{
    // Built afresh from the current members and swapped in whole at the end, so the data path does
    // not meet a half-changed plan. Whoever changes one of the members read here has to call this
    // again.
    RtcmForwardPlan plan;
    if (m_recorder) {
        OutputSaveThread *recorder = m_recorder.get();
        // The sink holds a bare pointer. That works because the recorder, once made, is kept until
        // the window goes, and the destructor publishes an empty plan first.
        plan.recordSink = [recorder](const QByteArray &chunk) { recorder->onUpdataBuffer(chunk, -1); };
    }
    if (m_running && m_inputType == ToolRtcmInput::CloudInput) {
        // The cloud source's bytes are the kit's talk with receiver 0: no other receiver gets them.
        plan.forwardNothing = true;
    } else if (m_running) {
        // Bit 0 of the flag, with a non-empty port list, feeds receiver routers; a value above 1
        // feeds the output tool. So 1 serves receivers alone, 2 the tool alone and 3 both.
        plan.outputFlag = m_outputFlag;
        if ((m_outputFlag & 1) && !m_outputPorts.isEmpty()) {
            for (int slot : RtcmRoutes::forwardSlots(m_records, m_outputPorts, m_sourceSlot))
                plan.receiverRouters.append(m_records[slot].station);
        }
        if (m_outputFlag > 1 && m_outputTool) {
            ToolRtcmOutput *tool = m_outputTool;
            plan.outputSink = [tool](const QByteArray &frames) { tool->writeOutput(frames); };
        }
    }
    m_plan.publish(std::move(plan));
}

QVector<MsgTransferStation *> RTCMmonitorView::forwardRouters() const
{
    return m_plan.current()->receiverRouters;
}

void RTCMmonitorView::RtcmInputEnd(QString text, uint level, bool fromInput)
{
    // A report that comes after the stop would colour a button just set back to white, so it is
    // dropped.
    if (!m_running)
        return;
    const QString shown = RtcmRoutes::reportText(text);
    TXLOG_INFO << "RtcmInputEnd level= " << level << " error= " << shown.toUtf8().constData();
    QPushButton *button = fromInput ? ui->pushButton_Input : ui->pushButton_Output;
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(RtcmRoutes::levelColor(level)));
    ui->label_error->setText((fromInput ? tr("Input:") : tr("Output:")) + shown);
}

void RTCMmonitorView::onPortAddedOrRemoved(QStringList ports)
{
    m_portList = ports;
    emit PortDivChange(ports);
    // A receiver that came or went changes where corrections may go.
    publishPlan();
}

// ---------------------------------------------------------------- data

void RTCMmonitorView::onUpdataBuffer(QByteArray data, int index)
{
    // Display and record get the raw chunk, only the outputs get filtered frames. That is why the
    // first two come before the early return: the stream is still shown and recorded when there is
    // nobody to forward to.
    emit decodeData(data);
    // Held for the whole call: if publishPlan() swaps the plan meanwhile, this chunk is finished
    // with the old one, which the shared pointer keeps alive.
    const std::shared_ptr<const RtcmForwardPlan> plan = m_plan.current();
    // A receiver's own stream does not pass the own router, where the recorder sits.
    if (index >= 0 && plan->recordSink)
        plan->recordSink(data);
    if (plan->forwardNothing || (plan->receiverRouters.isEmpty() && !plan->outputSink))
        return;
    // Only whole frames go on: NMEA and command replies must never reach a receiver's command input.
    const QByteArray frames = m_frameFilter.feed(data);
    if (frames.isEmpty())
        return;
    // A router whose updateFlag() is set is passed over, and these frames are not kept for it.
    for (MsgTransferStation *router : plan->receiverRouters) {
        if (!router->updateFlag())
            emit router->onToReceiveBufferSIGNAL(frames);
    }
    if (plan->outputSink)
        plan->outputSink(frames);
}

void RTCMmonitorView::onDecodeBuffer(QByteArray data)
{
    // The statistics take the raw bytes whatever the view's format. The Hex box is read per chunk,
    // so after a switch the text already waiting keeps the form it had on arrival.
    m_statistics.addBytes(data);
    if (ui->checkBox_Hex->isChecked())
        m_pendingText += RtcmRoutes::hexText(data);
    else
        m_pendingText += RtcmRoutes::plainText(data);
}

void RTCMmonitorView::showFreshTimeOut()
{
    RtcmStatTable::refreshStatTable(ui->tableWidget, m_statistics.records());
    if (m_pendingText.isEmpty())
        return;
    QTextBrowser *view = ui->textBrowser;
    // textCursor() returns a copy, so it has to be set back after the move. The user may have
    // clicked into older text, and new data would otherwise land there.
    QTextCursor cursor = view->textCursor();
    cursor.movePosition(QTextCursor::End);
    view->setTextCursor(cursor);
    cursor.setBlockFormat(m_paragraphFormat);
    // Hex text starts a new paragraph at each refresh. Plain text continues the last one, as a
    // line may be cut between two refreshes; insertText() also takes it literally, so received
    // characters cannot act as markup.
    if (ui->checkBox_Hex->isChecked())
        view->append(m_pendingText);
    else
        cursor.insertText(m_pendingText);
    m_pendingText.clear();
}

void RTCMmonitorView::onClearTextBrower()
{
    TXLOG_INFO << "onClearTextBrower";
    // Empties the view alone: text still waiting in m_pendingText appears with the next refresh,
    // and the statistics go on.
    ui->textBrowser->clear();
}

// ---------------------------------------------------------------- recorder

void RTCMmonitorView::showWarning(const QString &text)
{
    if (!m_warningBox)
        m_warningBox = new MessageWidget(this);
    m_warningBox->exec(this, tr("warning"), text, MessageWidget::AcceptButton, MessageWidget::AcceptButton);
}

void RTCMmonitorView::onSaveFileBtn()
{
    TXLOG_INFO << "The save RTCM data button was clicked.MsgTransferStation= "
               << identity(m_router.get()).toUtf8().constData();
    // The recorder is attached to the own router, which exists from the first start of a run on;
    // before that there is nothing to attach it to.
    if (!m_router) {
        showWarning(tr("请先开启RTCM功能"));
        return;
    }
    // The button is a toggle: with a record running, a click ends it. wait() holds the window
    // until the thread has finished; the button's look is changed by SavethreadFinishSLOT(), not
    // here.
    if (m_recorder && m_recorder->isRunning()) {
        TXLOG_INFO << "RTCM data saving thread initiates exit.";
        m_recorder->setRunFlag(false);
        m_recorder->quit();
        m_recorder->wait();
        return;
    }
    TXLOG_INFO << "Set RTCM data save path.";
    QString name = m_fileNamePrompt(this, tr("保存数据"), QDir::homePath(), QStringLiteral("log file(*.log)"));
    if (name.isEmpty()) {
        qDebug() << "file name can't be empty";
        TXLOG_INFO << "file name can't be empty";
        return;
    }
    TXLOG_INFO << "RTCM data save path= " << name.toUtf8().constData();
    // The dialog could only ask about the name as typed. When "run1" becomes "run1.log", that file
    // may exist without the user having been asked, so the question is put here.
    if (!name.contains(QLatin1Char('.'))) {
        name += QStringLiteral(".log");
        if (QFileInfo::exists(name)) {
            TXLOG_INFO << "file already exists.Do you want to replace it.";
            if (!m_overwriteQuestion(this, tr("file already exists.Do you want to replace it?")))
                return;
        }
    }
    TXLOG_INFO << "RTCM data saving thread state= " << identity(m_recorder.get()).toUtf8().constData();
    // Created once and started again for later records, so the connections are made a single time.
    // Its bytes come by two ways: the own router calls it under RTCMSAVE, and the plan's
    // recordSink brings a receiver's stream, hence the new plan below.
    if (!m_recorder) {
        m_recorder = std::make_unique<OutputSaveThread>();
        connect(m_recorder.get(), &OutputSaveThread::threadFinish, this, &RTCMmonitorView::SavethreadFinishSLOT);
        connect(m_recorder.get(), &OutputSaveThread::saveFailed, this, &RTCMmonitorView::onSaveFailed);
        m_router->AddDemanderFunc(m_recorder->demanderFunc(), QStringLiteral("RTCMSAVE"));
        // What the router loses to an overflow is missing from the record: counted as its gap.
        connect(m_router.get(), &MsgTransferStation::inboundDropped, m_recorder.get(),
                &OutputSaveThread::onBytesDropped, Qt::DirectConnection);
        connect(m_recorder.get(), &OutputSaveThread::recordGap, this, &RTCMmonitorView::onRecordGap);
        publishPlan();
    }
    m_recorder->setSaveParams(-1, name);
    m_recorder->setRunFlag(true);
    m_recorder->start();
    // A new record starts whole; the last one's gap is no longer what the user records.
    m_gapBytes = 0;
    m_gapFile.clear();
    showRecordGap();
    ui->SaveButton->setToolTip(tr("停止保存"));
    ui->SaveButton->setIcon(QIcon(QStringLiteral(":/imagesSub/stopSave.png")));
}

void RTCMmonitorView::SavethreadFinishSLOT(int index)
{
    Q_UNUSED(index)
    TXLOG_INFO << "RTCM data save thread exit completed.";
    // Done on the thread's own report, so the button also returns to its start look if the thread
    // ends without a click.
    ui->SaveButton->setToolTip(tr("保存文件"));
    ui->SaveButton->setIcon(QIcon(QStringLiteral(":/imagesSub/startSave.png")));
}

void RTCMmonitorView::onSaveFailed(int index, QString reason)
{
    Q_UNUSED(index)
    showWarning(tr("RTCM数据保存失败：") + RtcmRoutes::reportText(reason));
}

void RTCMmonitorView::onRecordGap(int index, QString fileName, qint64 bytes)
{
    Q_UNUSED(index)
    TXLOG_WARNING << "RTCM record " << fileName << " has a gap: " << bytes << " bytes dropped so far";
    // The count is a running total, so it replaces the old value instead of being added to it.
    m_gapBytes = bytes;
    m_gapFile = fileName;
    showRecordGap();
}

void RTCMmonitorView::showRecordGap()
{
    QLabel *label = ui->RecordGapLabel;
    // The row is built from the two stored values alone, so it can be formed again whenever
    // needed, as after a language change. A count of zero clears the old text and hides it.
    if (m_gapBytes <= 0) {
        label->clear();
        label->setToolTip(QString());
        label->hide();
        return;
    }
    // Grouped the English way in each language: 1234567 reads 1,234,567.
    const QString amount = QLocale(QLocale::English).toString(m_gapBytes);
    const QString name =
            label->fontMetrics().elidedText(QFileInfo(m_gapFile).fileName(), Qt::ElideMiddle, kGapFileNameWidth);
    // Both values go into one arg() call, which fills the places in a single pass: a file name
    // that itself contains %1 is left as it is.
    label->setText(tr("记录不完整：丢失 %1 字节（%2）").arg(amount, name));
    label->setToolTip(tr("记录文件 %1 缺少 %2 字节：数据来得比写入快。").arg(QDir::toNativeSeparators(m_gapFile), amount));
    label->show();
}

// ---------------------------------------------------------------- window

void RTCMmonitorView::onCloseWindow()
{
    // Hides the window and nothing else: a run and a record go on, and the stream is still counted
    // and gathered.
    hide();
}

void RTCMmonitorView::onRetranslateUI()
{
    if (m_inputTool)
        m_inputTool->onRetranslateUI();
    if (m_outputTool)
        m_outputTool->onRetranslateUI();
    // This sets the captions of an idle window, so the running ones for start and save have to be
    // put back after it. It also empties the error line, which stays so until the next report.
    ui->retranslateUi(this);
    RtcmStatTable::translateHeaders(ui->tableWidget);
    if (m_running)
        ui->pushButton_start->setText(tr("断开"));
    if (m_recorder && m_recorder->isRunning())
        ui->SaveButton->setToolTip(tr("停止保存"));
    showRecordGap();
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
}
