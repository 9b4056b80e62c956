/*
 * Replays a recorded log file epoch by epoch. Choosing a file stops the current replay and starts
 * an indexer thread; when that thread ends, its list of epoch positions becomes the playable
 * index. From then on a timer tick, a single step or a slider release picks epoch numbers, and the
 * bytes between neighbouring index entries are read through one held block and emitted as pieces.
 * The handlers share m_state, m_position (the last epoch dealt with, 0 before the first) and
 * m_heldBlock, so whatever ends or restarts a replay has to reset them together.
 */
#include "playbackview.h"

#include "applog.h"
#include "messagewidget.h"
#include "moduletranslator.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <mutex>

namespace {

// The selectors use object names, so they take effect only while the names given in setupUi stay
// the same.
const char kViewStyle[] =
    "QWidget#centralwidget{background: white;}"
    "QPushButton#FastBackwardBtn, QPushButton#PlayOrPauseBtn, QPushButton#FastForwardBtn,"
    " QPushButton#ReplayBtn{border: none; background-repeat: no-repeat; background-position: center;"
    " background-color: transparent;}"
    "QPushButton#LoadFileBtn{border: 1px solid #c8c8c8; border-radius: 3px; background-color: #f7f7f7;}"
    "QPushButton#LoadFileBtn:hover{background-color: #e8eef9;}"
    "QLabel#StartTagLabel, QLabel#EndTagLabel{color: #333333; font: 12px;}"
    "QLabel#TipsInfoLabel{color: #3461b6; font: 12px;}";

// The file dialog opened over the window.
const char kFileDialogStyle[] =
    "QFileDialog{background-color: white;}"
    "QFileDialog QPushButton{min-width: 130px; min-height: 30px; background-color: #3461b6; color: white;"
    " border: none;}"
    "QFileDialog QComboBox{background-color: #e6e6e6; color: #333333;}";

const char kPlayImage[] =
    "QPushButton#PlayOrPauseBtn{background-image: url(:/imagesSub/play.png);}"
    "QPushButton#PlayOrPauseBtn:hover{background-image: url(:/imagesSub/play_h.png);}";
const char kPauseImage[] =
    "QPushButton#PlayOrPauseBtn{background-image: url(:/imagesSub/pause.png);}"
    "QPushButton#PlayOrPauseBtn:hover{background-image: url(:/imagesSub/pause_h.png);}";
// Added to the saved sheet once a file is indexed and left out again when the window closes.
const char kLoadedImages[] =
    "QPushButton#FastBackwardBtn{background-image: url(:/imagesSub/fastBackward.png);}"
    "QPushButton#PlayOrPauseBtn{background-image: url(:/imagesSub/play.png);}"
    "QPushButton#FastForwardBtn{background-image: url(:/imagesSub/fastForward.png);}"
    "QPushButton#ReplayBtn{background-image: url(:/imagesSub/replay.png);}";

// Texts of the indexer's statuses 0 to 5.
const char *const kStatusTexts[6] = {
    QT_TRANSLATE_NOOP("PlaybackView", "加载文件完成！"),
    QT_TRANSLATE_NOOP("PlaybackView", "加载的文件不能打开！"),
    QT_TRANSLATE_NOOP("PlaybackView", "加载的文件没有指定回放标志，无法回放！"),
    QT_TRANSLATE_NOOP("PlaybackView", "读取回放数据过程中遇到错误！"),
    QT_TRANSLATE_NOOP("PlaybackView", "外部停止加载回放文件！"),
    QT_TRANSLATE_NOOP("PlaybackView", "加载的文件中回放标志不足！"),
};

constexpr int kMinimisedWidth = 260;
constexpr int kMinimisedHeight = 120;
constexpr int kWidth = 800;
constexpr int kHeight = 190;

} // namespace

// Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function stands outside the
// unnamed one above.
static void initPlaybackResourcesOnce()
{
    Q_INIT_RESOURCE(playback);
    Q_INIT_RESOURCE(TxPlayback_translations);
}

// Both the constructor and installPlaybackTranslator come through here; call_once lets whichever
// runs first do the registration and makes later calls do nothing.
static void initPlaybackResources()
{
    static std::once_flag once;
    std::call_once(once, initPlaybackResourcesOnce);
}

// The window's form, built in code with the object names its style sheets look up.
struct PlaybackView::Form
{
    // These pointers own nothing: the widgets belong to their Qt parents, and the window takes
    // over the central widget at the end of setupUi.
    QWidget *centralWidget = nullptr;
    QPushButton *LoadFileBtn = nullptr;
    QPushButton *FastBackwardBtn = nullptr;
    QPushButton *PlayOrPauseBtn = nullptr;
    QPushButton *FastForwardBtn = nullptr;
    QPushButton *ReplayBtn = nullptr;
    QSlider *horizontalSlider = nullptr;
    QLabel *StartTagLabel = nullptr;
    QLabel *EndTagLabel = nullptr;
    QLabel *TipsInfoLabel = nullptr;

    // Without a focus policy the button never takes keyboard focus, so a key press meant for
    // something else cannot trigger it.
    static QPushButton *button(QWidget *parent, const char *name, QSize size)
    {
        auto *b = new QPushButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(size);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    }

    void setupUi(QMainWindow *window)
    {
        window->setObjectName(QStringLiteral("PlaybackView"));
        centralWidget = new QWidget(window);
        centralWidget->setObjectName(QStringLiteral("centralwidget"));
        centralWidget->setAttribute(Qt::WA_StyledBackground, true);
        auto *column = new QVBoxLayout(centralWidget);
        column->setContentsMargins(16, 4, 16, 4);
        column->setSpacing(2);

        auto *buttons = new QHBoxLayout;
        LoadFileBtn = button(centralWidget, "LoadFileBtn", QSize(56, 28));
        LoadFileBtn->setIcon(QIcon(QStringLiteral(":/imagesSub/openFile.png")));
        LoadFileBtn->setIconSize(QSize(40, 16));
        FastBackwardBtn = button(centralWidget, "FastBackwardBtn", QSize(40, 40));
        PlayOrPauseBtn = button(centralWidget, "PlayOrPauseBtn", QSize(40, 40));
        FastForwardBtn = button(centralWidget, "FastForwardBtn", QSize(40, 40));
        ReplayBtn = button(centralWidget, "ReplayBtn", QSize(40, 40));
        buttons->addWidget(LoadFileBtn);
        // The equal stretches on both sides hold the playing buttons near the middle; a hidden
        // button takes no room in the layout.
        buttons->addStretch(1);
        buttons->addWidget(FastBackwardBtn);
        buttons->addWidget(PlayOrPauseBtn);
        buttons->addWidget(FastForwardBtn);
        buttons->addStretch(1);
        buttons->addWidget(ReplayBtn);
        column->addLayout(buttons);

        horizontalSlider = new QSlider(Qt::Horizontal, centralWidget);
        horizontalSlider->setObjectName(QStringLiteral("horizontalSlider"));
        column->addWidget(horizontalSlider);

        auto *tags = new QHBoxLayout;
        StartTagLabel = new QLabel(centralWidget);
        StartTagLabel->setObjectName(QStringLiteral("StartTagLabel"));
        EndTagLabel = new QLabel(centralWidget);
        EndTagLabel->setObjectName(QStringLiteral("EndTagLabel"));
        EndTagLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tags->addWidget(StartTagLabel);
        tags->addStretch(1);
        tags->addWidget(EndTagLabel);
        column->addLayout(tags);

        TipsInfoLabel = new QLabel(centralWidget);
        TipsInfoLabel->setObjectName(QStringLiteral("TipsInfoLabel"));
        column->addWidget(TipsInfoLabel);
        column->addStretch(1);
        window->setCentralWidget(centralWidget);
    }
};

// Builds the form first, because the title bar set-up, connections and texts that follow work on
// its widgets. The slider stays disabled until the first start of a replay.
PlaybackView::PlaybackView(QWidget *parent, int blockSize)
    : QCustomWindow(parent)
    , ui(std::make_unique<Form>())
{
    initPlaybackResources();
    ui->setupUi(this);
    ui->TipsInfoLabel->clear();
    m_titleBar->setWindowButtons(5);
    ui->horizontalSlider->setValue(1);
    ui->horizontalSlider->setEnabled(false);
    setMinimumSize(kMinimisedWidth, kMinimisedHeight);
    setFixedSize(kWidth, kHeight);
    ui->FastBackwardBtn->hide();
    for (QPushButton *b : {ui->FastBackwardBtn, ui->PlayOrPauseBtn, ui->FastForwardBtn})
        b->setCheckable(true);
    setPlayImage(false);

    m_loadTimer = new QTimer(this);
    m_loadTimer->setInterval(LoadTimerMs);
    m_replayTimer = new QTimer(this);
    m_indexer = new DecodeFileThread(this, blockSize);

    connect(ui->LoadFileBtn, &QPushButton::clicked, this, &PlaybackView::onLoadReplayFileBtn);
    connect(ui->PlayOrPauseBtn, &QPushButton::clicked, this, &PlaybackView::onPlayOrPauseBtn);
    connect(ui->FastForwardBtn, &QPushButton::clicked, this, &PlaybackView::onFastForwardBtn);
    connect(ui->ReplayBtn, &QPushButton::clicked, this, &PlaybackView::onReplayButton);
    connect(ui->horizontalSlider, &QSlider::sliderPressed, this, &PlaybackView::onPlaySliderPressed);
    connect(ui->horizontalSlider, &QSlider::sliderReleased, this, &PlaybackView::onPlaySliderReleased);
    connect(m_loadTimer, &QTimer::timeout, this, &PlaybackView::onLoadTimerOut);
    connect(m_replayTimer, &QTimer::timeout, this, &PlaybackView::onReplayTimerOut);
    // The finished signal is raised in the worker thread, so Qt queues it to this window's thread.
    // The slot may therefore touch widgets, but it can also run some time after the thread has
    // ended.
    connect(m_indexer, &QThread::finished, this, &PlaybackView::onWorkThreadDone);
    // The title bar's minimise and maximise dock and undock this window instead of the base's strip.
    disconnect(m_titleBar, &QTitleBar::requestMinimize, this, &QCustomWindow::onMinButton);
    // Without the two disconnects, one click on the title bar would run the base class's handler
    // as well as this window's own.
    disconnect(m_titleBar, &QTitleBar::requestMaximize, this, &QCustomWindow::onMaxButton);
    connect(m_titleBar, &QTitleBar::requestMinimize, this, &PlaybackView::onMinButton);
    connect(m_titleBar, &QTitleBar::requestMaximize, this, &PlaybackView::onMaxButton);

    m_fileChooser = [](QWidget *over, const QString &dir) {
        // The toolkit separates filters with ";;".
        return QFileDialog::getOpenFileName(over, tr("打开文件"), dir,
                                            QStringLiteral("log file(*.log);;all file(*.*)"));
    };

    setStyleSheet(styleSheet() + QLatin1String(kViewStyle) + QLatin1String(kFileDialogStyle));
    // Taken before the pictures of a loaded file are ever added, so that it can serve as the base
    // to which each later sheet is added or restored.
    m_savedStyleSheet = styleSheet();
    onRetranslateUI();
}

PlaybackView::~PlaybackView()
{
    // The box was created as a child of window(), which can be an outer window rather than this
    // one, so it is deleted here and not left to the parent.
    delete m_messageWidget;
    m_messageWidget = nullptr;
    delete m_loadTimer;
    m_loadTimer = nullptr;
    delete m_replayTimer;
    m_replayTimer = nullptr;
    // The indexer's own destructor sets its stop flag and waits for the run to end.
    delete m_indexer;
    m_indexer = nullptr;
}

int PlaybackView::replayInterval() const
{
    return m_replayTimer->interval();
}

bool PlaybackView::replayTimerActive() const
{
    return m_replayTimer->isActive();
}

bool PlaybackView::loadTimerActive() const
{
    return m_loadTimer->isActive();
}

// The sheet is set on the button itself, where it takes precedence over the window's sheet; the
// play picture in kLoadedImages therefore does not hide the pause picture.
void PlaybackView::setPlayImage(bool pause)
{
    ui->PlayOrPauseBtn->setStyleSheet(QLatin1String(pause ? kPauseImage : kPlayImage));
}

// Shows the last epoch and the total, for example 3/10, or 0/10 right after loading.
void PlaybackView::showPosition()
{
    ui->EndTagLabel->setText(QStringLiteral("%1/%2").arg(m_position).arg(m_epochCount));
}

// Shows the message box between a grayWidgetState(1) and a grayWidgetState(0); the two must stay
// paired, or the gray state would outlast the question. The box is made on first use and then
// kept, and the button the user chose is returned.
int PlaybackView::askOverGray(const QString &title, const QString &text, bool withCancel)
{
    if (!m_messageWidget)
        m_messageWidget = new MessageWidget(window());
    emit grayWidgetState(1);
    const int buttons = withCancel ? (MessageWidget::AcceptButton | MessageWidget::RejectButton)
                                   : MessageWidget::AcceptButton;
    const int answer = m_messageWidget->exec(window(), title, text, buttons, MessageWidget::AcceptButton);
    emit grayWidgetState(0);
    return answer;
}

// ---- Choosing and indexing a file ----

void PlaybackView::onLoadReplayFileBtn()
{
    // A paused replay does not block opening another file; only a running one does.
    if (m_state == Playing || m_state == FastForward) {
        askOverGray(tr("数据回放"), tr("回放过程中不能打开文件"), false);
        return;
    }
    QSettings settings(QStringLiteral("PlaybackView"), QString());
    settings.beginGroup(QStringLiteral("PlayBackFile"));
    const QString startDir = settings.value(QStringLiteral("MainFilePath")).toString();
    emit grayWidgetState(1);
    // A missing chooser gives an empty path and so counts as a cancelled dialog.
    const QString path = m_fileChooser ? m_fileChooser(this, startDir) : QString();
    emit grayWidgetState(0);
    // Returning before loadFile leaves the present file, its index and a paused replay as they
    // were.
    if (path.isEmpty()) {
        ui->TipsInfoLabel->setText(tr("文件名不能为空！"));
        return;
    }
    const QFileInfo info(path);
    settings.setValue(QStringLiteral("MainFilePath"), info.absolutePath());
    settings.setValue(QStringLiteral("MainFileName"), info.absoluteFilePath());
    settings.endGroup();
    loadFile(path);
}

// Makes the path the current file and has it indexed. The outcome arrives later in
// onWorkThreadDone, so there is no index yet when this returns.
void PlaybackView::loadFile(const QString &path)
{
    ui->TipsInfoLabel->clear();
    // Must come before setFileName, because a QFile may not be renamed while it is open and
    // stopPlayback closes it. It also drops the old index, so nothing of the earlier file can be
    // played meanwhile.
    stopPlayback();
    m_filePath = path;
    m_replayFile.setFileName(path);
    m_fileSize = QFileInfo(path).size();
    if (m_fileSize >= DecodeFileThread::FileSizeLimit) {
        // Block offsets are 32-bit: such a file is refused before any indexing.
        TXLOG_WARNING << "replay file refused, " << m_fileSize << " bytes (limit "
                      << DecodeFileThread::FileSizeLimit << "): " << path;
        // With both flags cleared, a run that is still ending is neither taken nor followed by
        // another, and the refusal text below stays on show.
        m_indexWanted = false;
        m_restartIndexing = false;
        if (m_indexer->isRunning())
            m_indexer->requestStop();
        m_loadTimer->stop();
        ui->TipsInfoLabel->setText(tr(kStatusTexts[DecodeFileThread::OpenFailed]));
        return;
    }
    if (m_indexer->isRunning()) {
        // The running index belongs to the earlier file: stop it and index this one once it ended.
        m_restartIndexing = true;
        m_indexWanted = false;
        m_indexer->requestStop();
    } else {
        // The thread is idle here, so its file information can be set at once.
        startIndexing();
    }
    m_loadTimer->start();
}

// Takes the path from m_filePath at the moment of starting. If the user picks B and then C while A
// is still being stopped, only C is indexed. Call it only when the thread is not running, since
// QThread::start does nothing on a running thread.
void PlaybackView::startIndexing()
{
    m_indexer->setFileInfo(m_filePath, m_fileSize);
    m_indexWanted = true;
    m_indexer->start();
}

void PlaybackView::onLoadTimerOut()
{
    // The count runs 0 to 6 and then wraps, so the text grows to six dots and starts again with
    // none.
    m_dotCount = (m_dotCount + 1) % 7;
    ui->TipsInfoLabel->setText(tr("正在加载回放数据，请等待") + QString(m_dotCount, QLatin1Char('.')));
}

void PlaybackView::onWorkThreadDone()
{
    // The report of a run that ended just before the next one started arrives late, while the
    // next run works: that run reports itself when it ends.
    if (m_indexer->isRunning())
        return;
    // Checked before the load timer is stopped, so the waiting text keeps moving while the next
    // file's run takes over from the stopped one.
    if (m_restartIndexing) {
        m_restartIndexing = false;
        startIndexing();
        return;
    }
    const int status = m_indexer->status();
    const QVector<EpochPos> index = m_indexer->index();
    qDebug() << "work thread end" << status << qMax(0, index.size() - 2);
    m_loadTimer->stop();
    // Only the index of the file chosen last is taken.
    if (!m_indexWanted || m_indexer->path() != m_filePath)
        return;
    m_indexWanted = false;
    if (status != DecodeFileThread::Indexed) {
        if (status >= 0 && status < 6)
            ui->TipsInfoLabel->setText(tr(kStatusTexts[status]));
        // A failed run leaves no index, so the controls go on asking for a file to be loaded.
        m_index.clear();
        return;
    }
    ui->TipsInfoLabel->setText(tr(kStatusTexts[DecodeFileThread::Indexed]));
    m_index = index;
    ui->StartTagLabel->setText(QStringLiteral("1"));
    // Epoch k spans from entry k to entry k + 1 and k starts at 1, so entry 0 is not played and
    // the last entry only marks an end. An index of 12 entries gives 10 epochs, the last one lying
    // between entries 10 and 11.
    m_epochCount = m_index.size() - 2;
    showPosition();
    ui->horizontalSlider->setRange(1, int(m_epochCount));
    ui->horizontalSlider->setSingleStep(1);
    // The range now starts at 1, so the slider limits this 0 to 1.
    ui->horizontalSlider->setValue(0);
    setStyleSheet(m_savedStyleSheet + QLatin1String(kLoadedImages));
}

// ---- Controls ----

void PlaybackView::onPlayOrPauseBtn()
{
    QPushButton *play = ui->PlayOrPauseBtn;
    if (!hasIndex()) {
        play->setChecked(false);
        ui->TipsInfoLabel->setText(tr("请先加载回放数据！"));
        return;
    }
    // Starts from the beginning or resumes after a pause, in both cases at normal speed. In the
    // other states, fast forward included, the press falls through to the pause below.
    if (m_state == NoReplay || m_state == Paused) {
        if (!m_filePath.isEmpty())
            ui->LoadFileBtn->setToolTip(m_filePath);
        // The tip text itself is the memory that the last replay ran to its end. It has to match
        // the text set in onReplayTimerOut and endReplay, or the sub-windows would not be reset
        // before the new run.
        if (ui->TipsInfoLabel->text() == tr("回放结束！"))
            emit InitSubWindows();
        m_replayTimer->start(SpeedIntervalsMs[0]);
        m_state = Playing;
        ui->horizontalSlider->setEnabled(true);
        play->setChecked(true);
        setPlayImage(true);
        play->setToolTip(tr("暂停"));
        ui->TipsInfoLabel->setText(tr("正常回放中..."));
        return;
    }
    ui->LoadFileBtn->setToolTip(tr("文件选择"));
    m_replayTimer->stop();
    m_state = Paused;
    play->setChecked(false);
    setPlayImage(false);
    play->setToolTip(tr("开始"));
    ui->FastForwardBtn->setToolTip(tr("快进播放"));
    ui->TipsInfoLabel->clear();
}

void PlaybackView::onFastForwardBtn()
{
    QPushButton *forward = ui->FastForwardBtn;
    QPushButton *play = ui->PlayOrPauseBtn;
    if (!hasIndex() || m_state == NoReplay) {
        // The press changes nothing, its check mark included.
        forward->setChecked(!forward->isChecked());
        ui->TipsInfoLabel->setText(hasIndex() ? tr("请先开始回放！") : tr("请先加载回放数据！"));
        return;
    }
    if (m_state == Paused) {
        // One step: the tick finds the button unchecked in fast forward and pauses again.
        m_replayTimer->stop();
        m_state = FastForward;
        play->setChecked(false);
        forward->setChecked(false);
        onReplayTimerOut();
        return;
    }
    // Each press goes one step on: from normal play to step 1, then 2, then 3, and the fourth
    // press returns to normal play. The step also selects the timer interval and the texts.
    if (m_state == Playing)
        m_fastForwardStep = 1;
    else
        ++m_fastForwardStep;
    if (m_fastForwardStep >= 4) {
        m_fastForwardStep = 0;
        m_replayTimer->start(SpeedIntervalsMs[0]);
        m_state = Playing;
        play->setChecked(true);
        forward->setChecked(false);
        forward->setToolTip(tr("快进播放"));
        ui->TipsInfoLabel->setText(tr("正常回放中..."));
        return;
    }
    // Entry 0 stays null because step 0 is normal play, which has returned above; only steps 1 to
    // 3 are looked up.
    static const char *const tips[4] = {nullptr, QT_TR_NOOP("2倍速率快进"), QT_TR_NOOP("3倍速率快进"),
                                        QT_TR_NOOP("4倍速率快进")};
    static const char *const texts[4] = {nullptr, QT_TR_NOOP("2倍速率快进回放中..."),
                                         QT_TR_NOOP("3倍速率快进回放中..."), QT_TR_NOOP("4倍速率快进回放中...")};
    m_replayTimer->start(SpeedIntervalsMs[m_fastForwardStep]);
    m_state = FastForward;
    play->setChecked(false);
    forward->setChecked(true);
    forward->setToolTip(tr(tips[m_fastForwardStep]));
    ui->TipsInfoLabel->setText(tr(texts[m_fastForwardStep]));
}

void PlaybackView::onReplayButton()
{
    if (!hasIndex()) {
        ui->TipsInfoLabel->setText(tr("请先加载回放数据！"));
        return;
    }
    ui->horizontalSlider->setValue(1);
    emit InitSubWindows();
    m_replayTimer->stop();
    m_heldBlock = 0;
    m_position = 0;
    // The state has to be NoReplay before the click below, because the play button's handler
    // toggles: a click while playing would pause instead of starting again from epoch 1.
    m_state = NoReplay;
    ui->PlayOrPauseBtn->click();
}

void PlaybackView::onReplayTimerOut()
{
    // While the user drags the slider the ticks pass without effect, so the replay neither moves
    // the handle nor advances; the timer itself keeps running.
    if (m_sliderHeld)
        return;
    const qint64 next = m_position + 1;
    // This is the single step from a pause: the timer stops and the state goes back to Paused, yet
    // the one epoch below is still sent.
    if (m_state == FastForward && !ui->FastForwardBtn->isChecked()) {
        m_replayTimer->stop();
        m_state = Paused;
    }
    if (next > m_epochCount || !hasIndex()) {
        // The tick after the last epoch ends the replay; the file stays open for a new start.
        setPlayImage(false);
        ui->TipsInfoLabel->setText(tr("回放结束！"));
        m_replayTimer->stop();
        m_heldBlock = 0;
        m_position = 0;
        m_state = NoReplay;
        return;
    }
    // m_position may move only after the sending, because sendEpochs works out its range from it.
    // At position 4 with next 5, epoch 5 leaves; had the position been set first, the two would be
    // equal and nothing would be sent.
    sendEpochs(next);
    m_position = next;
    showPosition();
    // Setting the value in code raises no pressed or released signal, so the epoch is not sent a
    // second time.
    ui->horizontalSlider->setValue(int(next));
}

void PlaybackView::onPlaySliderPressed()
{
    m_sliderHeld = true;
}

void PlaybackView::onPlaySliderReleased()
{
    const int v = ui->horizontalSlider->value();
    qDebug() << v << "cur pos";
    // A value of 0 is possible only before an index has set the range to start at 1.
    if (v == 0 || !hasIndex()) {
        m_sliderHeld = false;
        return;
    }
    // With the file open exactly epoch v leaves; before the first read every epoch up to v does.
    if (m_replayFile.isOpen())
        m_position = v - 1;
    sendEpochs(v);
    m_position = v;
    m_sliderHeld = false;
    showPosition();
    ui->horizontalSlider->setValue(int(m_position));
    if (m_position >= m_epochCount)
        endReplay();
}

// Ends the replay after the slider was released on the last epoch. Unlike the end reached by the
// timer it closes the file, so a later slider release at 5 sends epochs 1 to 5 and not just epoch
// 5.
void PlaybackView::endReplay()
{
    m_replayTimer->stop();
    ui->PlayOrPauseBtn->setChecked(false);
    ui->FastForwardBtn->setChecked(false);
    setPlayImage(false);
    m_replayFile.close();
    m_position = 0;
    m_state = NoReplay;
    m_heldBlock = 0;
    ui->TipsInfoLabel->setText(tr("回放结束！"));
}

// ---- Reading and sending epochs ----

void PlaybackView::sendEpochs(qint64 v)
{
    // Going forward, the present epoch is left out and the target included: from 3 to 6 sends 4, 5
    // and 6. Going back, the target is included and the present epoch left out: from 6 to 3 sends
    // 3, 4 and 5. Equal values send nothing.
    if (v > m_position) {
        for (qint64 k = m_position + 1; k <= v; ++k)
            readEpoch(k);
    } else if (v < m_position) {
        for (qint64 k = v; k < m_position; ++k)
            readEpoch(k);
    }
}

// Makes the block buffer hold the byte at pos and returns false if it cannot. Blocks are numbered
// from 1 so that 0 can mean that none is held. With blocks of 1000 bytes, position 2500 lies in
// block 3, which starts at 2000, at offset 500.
bool PlaybackView::holdBlockOf(qint64 pos)
{
    const int blockSize = m_indexer->blockSize();
    const qint64 block = pos / blockSize + 1;
    if (block == m_heldBlock && pos - (block - 1) * blockSize < m_heldLength)
        return true;
    // Cleared before the buffer is touched, so a failed seek or read cannot leave old or partial
    // bytes passing for a valid block.
    m_heldBlock = 0;
    if (!m_replayFile.seek((block - 1) * blockSize))
        return false;
    const qint64 got = m_replayFile.read(m_blockBuffer.data(), blockSize);
    ++m_blockReads;
    // Catches a read error (-1), the end of the file (0) and a short last block that stops before
    // pos: 400 bytes read do not reach offset 500.
    if (got <= pos - (block - 1) * blockSize)
        return false;
    m_heldLength = int(got);
    m_heldBlock = int(block);
    return true;
}

// Emits the bytes of epoch k, opening the file on the first use after a load or an end that closed
// it. It reports failures only through the tip label, so callers advance their position either
// way.
void PlaybackView::readEpoch(qint64 k)
{
    // Numbers outside the index are ignored, which also keeps the access to entry k + 1 within
    // bounds.
    if (k < 1 || k > m_epochCount || k + 1 >= m_index.size())
        return;
    if (!m_replayFile.isOpen()) {
        if (!m_replayFile.open(QIODevice::ReadOnly)) {
            ui->TipsInfoLabel->setText(tr("回放的文件不能打开！"));
            return;
        }
        // The block number may stem from before the file was closed, so the first read after
        // opening must fetch anew.
        m_heldBlock = 0;
        if (m_blockBuffer.empty())
            m_blockBuffer.resize(size_t(m_indexer->blockSize()));
    }
    const int blockSize = m_indexer->blockSize();
    qint64 from = m_index.at(int(k)).filePosition(blockSize);
    const qint64 to = m_index.at(int(k + 1)).filePosition(blockSize);
    // An epoch of any length leaves whole and in order, in pieces the decoder takes.
    QByteArray piece;
    piece.reserve(int(qMin<qint64>(MaxPieceSize, to - from)));
    while (from < to) {
        if (!holdBlockOf(from)) {
            TXLOG_WARNING << "replay file read failed at " << from << " of " << m_filePath;
            ui->TipsInfoLabel->setText(tr(kStatusTexts[DecodeFileThread::ReadFailed]));
            return;
        }
        const qint64 blockStart = qint64(m_heldBlock - 1) * blockSize;
        // Takes the least of what is left in the block, in the epoch and in the piece. With blocks
        // of 1000 and pieces of 300 bytes, an epoch from 900 to 1400 takes 100, then 200 from the
        // next block, which fills and sends a piece, then the last 200, sent after the loop.
        const qint64 take = qMin<qint64>(qMin<qint64>(blockStart + m_heldLength - from, to - from),
                                         MaxPieceSize - piece.size());
        piece.append(m_blockBuffer.data() + (from - blockStart), int(take));
        from += take;
        if (piece.size() == MaxPieceSize) {
            emit sendReplayData(piece, ReplayIndex);
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        emit sendReplayData(piece, ReplayIndex);
}

// ---- Stop, close, minimise ----

void PlaybackView::stopPlayback()
{
    // Brings everything back to the state before a file was loaded, both for a newly chosen file
    // and for closing. The file name is kept.
    emit InitSubWindows();
    m_index.clear();
    m_replayTimer->stop();
    m_heldBlock = 0;
    m_position = 0;
    m_state = NoReplay;
    if (m_replayFile.isOpen())
        m_replayFile.close();
    // Swapping with an empty vector gives the memory back, which clear() would not have to do;
    // readEpoch allocates the buffer again when it next opens the file.
    std::vector<char>().swap(m_blockBuffer);
    ui->StartTagLabel->setText(QStringLiteral("00"));
    ui->EndTagLabel->setText(QStringLiteral("00"));
    ui->TipsInfoLabel->clear();
    ui->horizontalSlider->setValue(0);
    setPlayImage(false);
    ui->PlayOrPauseBtn->setToolTip(tr("开始"));
    ui->LoadFileBtn->setToolTip(tr("文件选择"));
    for (QPushButton *b : {ui->PlayOrPauseBtn, ui->FastBackwardBtn, ui->FastForwardBtn})
        b->setChecked(false);
}

void PlaybackView::onCloseWindow()
{
    qDebug() << "into this close replay";
    // The question is asked only when an index is loaded. Any answer other than accept leaves the
    // window and its replay untouched.
    if (hasIndex() && askOverGray(tr("数据回放"), tr("是否要关闭数据回放？"), true) != MessageWidget::Accepted)
        return;
    stopPlayback();
    setStyleSheet(m_savedStyleSheet);
    hide();
    emit windowHided(WindowId);
}

// The offset is larger than the docked size of 260 by 120, so about 90 pixels stay free on the
// right and 60 below. Without a parent the window stays where it is.
QPoint PlaybackView::dockedPosition() const
{
    // The lower right of the area the window lives in, in that area's own coordinates.
    const QWidget *area = parentWidget();
    if (!area)
        return pos();
    return area->rect().bottomRight() - QPoint(350, 180);
}

void PlaybackView::onMinButton()
{
    for (QWidget *w : {static_cast<QWidget *>(ui->StartTagLabel), static_cast<QWidget *>(ui->EndTagLabel),
                       static_cast<QWidget *>(ui->TipsInfoLabel), static_cast<QWidget *>(ui->ReplayBtn)})
        w->hide();
    m_titleBar->setWindowButtons(6);
    // Keeps paintEvent from jumping to the dock during the animation; the end labels are already
    // hidden, which is its sign for a docked window.
    m_minimising = true;
    // The fixed size had set the minimum to 800 by 190, and without lowering it the animation
    // could not shrink the window.
    setMinimumSize(kMinimisedWidth, kMinimisedHeight);
    auto *animation = new QPropertyAnimation(this, "geometry");
    animation->setDuration(500);
    animation->setStartValue(geometry());
    animation->setEndValue(QRect(dockedPosition(), QSize(kMinimisedWidth, kMinimisedHeight)));
    connect(animation, &QPropertyAnimation::finished, this, [this] {
        m_minimising = false;
        setFixedSize(kMinimisedWidth, kMinimisedHeight);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PlaybackView::onMaxButton()
{
    // Done first because the move below uses height(). In an area of 1600 by 900 the window goes
    // to x 400 and y 355, that is 450 less half of 190.
    setFixedSize(kWidth, kHeight);
    for (QWidget *w : {static_cast<QWidget *>(ui->StartTagLabel), static_cast<QWidget *>(ui->EndTagLabel),
                       static_cast<QWidget *>(ui->TipsInfoLabel), static_cast<QWidget *>(ui->ReplayBtn)})
        w->show();
    m_titleBar->setWindowButtons(5);
    if (const QWidget *area = parentWidget())
        move(area->width() / 4, area->height() / 2 - height() / 2);
}

// Uses the repaint to follow the area when its size changes. Moving only when the position differs
// keeps a window already in place from being moved at every paint.
void PlaybackView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // Minimised, the window stays docked at the lower right of its area; it draws nothing itself.
    if (!m_minimising && ui->EndTagLabel->isHidden() && parentWidget()) {
        const QPoint dock = dockedPosition();
        if (pos() != dock)
            move(dock);
        raise();
    }
}

// Sets the texts again in the current language, and with them puts the position labels and the tip
// back to their idle state; the next showPosition writes the numbers again. The two optional
// widgets are skipped until they exist.
void PlaybackView::onRetranslateUI()
{
    ui->LoadFileBtn->setToolTip(tr("文件选择"));
    ui->FastBackwardBtn->setToolTip(tr("快退播放"));
    ui->PlayOrPauseBtn->setToolTip(tr("开始"));
    ui->FastForwardBtn->setToolTip(tr("快进播放"));
    ui->ReplayBtn->setToolTip(tr("重新播放"));
    ui->StartTagLabel->setText(QStringLiteral("00:00:00"));
    ui->EndTagLabel->setText(QStringLiteral("00:00:00"));
    ui->TipsInfoLabel->clear();
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
    if (m_messageWidget)
        m_messageWidget->onRetranslateUI();
}

// Registers the resources itself, because it may be called before any playback window has been
// built.
void installPlaybackTranslator(QObject *owner, const QString &language)
{
    initPlaybackResources();
    installModuleTranslator(owner, QStringLiteral("playback"), language);
}
