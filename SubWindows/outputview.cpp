/*
 * Shows the selected receiver's traffic as text, sends typed commands and records receivers to
 * files. Raw bytes go to the consumer thread, which returns rendered text through a queued signal;
 * that text lands in the visible pane, in the hold pane while updates are paused or the slider is
 * held, or in the bounded kept text while the window is hidden. The shown index is shared by the
 * view and the consumer, so both change together. Recorders belong to one receiver each and run on
 * when another is shown. On destruction the consumer must end before the recorders.
 */
#include "outputview.h"

#include "ui_outputview.h"

#include "applog.h"
#include "messagewidget.h"
#include "msgtransferstation.h"
#include "outputsavethread.h"
#include "outputthread.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QSettings>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

// ---- command line rules ----

QByteArray commandLineBytes(const QString &text, bool appendCrLf, bool appendLf)
{
    // Surrounding blanks and line breaks go first, so the only terminator is the one chosen below;
    // blank input gives no bytes, which the caller takes as nothing to send.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QByteArray();
    QByteArray bytes = trimmed.toUtf8();
    // Collapsing to LF before expanding keeps an existing CR LF from becoming CR CR LF:
    // "a\r\nb\nc" turns into "a\r\nb\r\nc".
    bytes.replace("\r\n", "\n");
    bytes.replace("\n", "\r\n");
    // CR LF wins when both flags are set; with neither, the command goes out unterminated.
    if (appendCrLf)
        bytes.append("\r\n");
    else if (appendLf)
        bytes.append('\n');
    return bytes;
}

// Adding a text again moves it to the newest place instead of storing it twice, so the limit is
// checked after the removal. Browsing restarts from the blank line, position 0.
void CommandHistory::add(const QString &text)
{
    m_entries.removeOne(text);
    if (m_entries.size() > MaxEntries - 1)
        m_entries.removeFirst();
    m_entries.append(text);
    m_position = 0;
}

// The position counts back from the newest entry. With A, B, C stored, the first call makes it 1
// and returns at(3 - 1), C; the third returns at(0), A.
QString CommandHistory::back()
{
    if (!canGoBack())
        return QString();
    ++m_position;
    return m_entries.at(m_entries.size() - m_position);
}

// Stepping forward from the newest entry reaches position 0, the line below the history, and
// returns an empty string. That looks the same as a refusal, so callers check the position.
QString CommandHistory::forward()
{
    if (!canGoForward())
        return QString();
    --m_position;
    return m_position > 0 ? m_entries.at(m_entries.size() - m_position) : QString();
}

// ---- command line ----

TextEdit::TextEdit(QWidget *parent)
    : QTextEdit(parent)
{
    // Pasted formatting is dropped, as the line is read back as plain text only.
    setAcceptRichText(false);
}

void TextEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool returnKey = key == Qt::Key_Return || key == Qt::Key_Enter;

    if (returnKey && (mods & Qt::AltModifier)) {
        // A line break inside the command, not a send.
        insertPlainText(QStringLiteral("\r\n"));
        // Puts the cursor at the end of the block the new line break opened, so typing goes on
        // there.
        moveCursor(QTextCursor::EndOfBlock);
        return;
    }
    // Enter on the number pad carries KeypadModifier, hence the second test. Other combinations,
    // such as Shift with Return, fall through to the base class.
    if (returnKey && (mods == Qt::NoModifier || mods == Qt::KeypadModifier)) {
        // Read before the signal: the connected onSendCmdInput empties the editor, and the history
        // would otherwise receive an empty text.
        const QString text = toPlainText();
        emit sendDataTo();
        m_history.add(text);
        return;
    }
    // Up browses the history only from the first block, and Down only from the last, so the arrows
    // still move the cursor within a command of several lines.
    if (key == Qt::Key_Up && mods == Qt::NoModifier && m_history.canGoBack()
        && textCursor().block() == document()->firstBlock()) {
        clear();
        insertPlainText(m_history.back());
        return;
    }
    if (key == Qt::Key_Down && mods == Qt::NoModifier && m_history.canGoForward()
        && textCursor().block() == document()->lastBlock()) {
        clear();
        const QString text = m_history.forward();
        // At position 0 the line simply stays empty after clear().
        if (m_history.position() > 0)
            insertPlainText(text);
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// ---- text kept while hidden ----

void KeptText::append(const QString &text)
{
    // Lines are counted by LF, so an unfinished last line is kept but not counted. With m_maxLines
    // at 100, nothing is cut up to 200 lines; a batch that raises the count to 205 drops the
    // oldest 105.
    m_text += text;
    m_lines += text.count(QLatin1Char('\n'));
    if (m_lines <= 2 * m_maxLines)
        return;
    // Trimmed now and then, not at every batch: the newest m_maxLines lines stay.
    int cut = 0;
    // Each round moves the cut just past the next LF. The count matches the LFs in the text, so
    // the search finds one every time.
    for (int dropped = 0; dropped < m_lines - m_maxLines; ++dropped)
        cut = m_text.indexOf(QLatin1Char('\n'), cut) + 1;
    m_text.remove(0, cut);
    m_lines = m_maxLines;
}

QString KeptText::take()
{
    m_lines = 0;
    QString text;
    // The swap hands the text over without copying it and leaves the store empty for the next
    // hidden spell.
    text.swap(m_text);
    return text;
}

void KeptText::clear()
{
    m_lines = 0;
    m_text.clear();
}

// ---- window ----

static void initOutputViewResources()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, so this is a static function at file
    // level. It has to run before the first icon path is used.
    Q_INIT_RESOURCE(connect);
}

namespace {

const char kFileDialogStyle[] =
    "QFileDialog{background-color: white;}"
    "QFileDialog QPushButton{min-width: 130px; max-width: 130px; min-height: 30px; max-height: 30px;"
    " background-color: #3461b6; color: white; font-family: SimHei; border: none;}"
    "QFileDialog QComboBox{font-family: Arial; border: 1px solid gray;}";

QString defaultFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    // The dialog itself asks before a chosen existing file is replaced.
    return QFileDialog::getSaveFileName(parent, title, dir, filter);
}

bool defaultOverwrite(QWidget *parent, const QString &text)
{
    // The suite's own box, as every other question (empty title, OK the default).
    return MessageWidget::confirm(parent, QString(), text);
}

} // namespace

OutputView::OutputView(QWidget *parent)
    : QCustomWindow(parent)
    , ui(new Ui::OutputView)
    , m_fileNamePrompt(defaultFileName)
    , m_overwriteQuestion(defaultOverwrite)
{
    initOutputViewResources();
    ui->setupUi(this);
    ui->ClearButton->setIcon(QIcon(QStringLiteral(":/imagesSub/clear.png")));
    ui->PauseButton->setIcon(QIcon(QStringLiteral(":/imagesSub/stop.png")));
    ui->SaveButton->setIcon(QIcon(QStringLiteral(":/imagesSub/startSave.png")));
    // The check picture is the buttons' icon, so that it is laid out beside the text instead of
    // being drawn under it (a style image shares the text's rectangle).
    const QIcon check(QStringLiteral(":/imagesSub/checked.png"));
    for (QPushButton *button : {ui->ALLRecButton, ui->CRLFButton, ui->ReturnButton}) {
        button->setIcon(check);
        button->setIconSize(QSize(16, 16));
    }

    // Created without a parent: the unique_ptr owns it, so the destructor decides when it ends
    // relative to the recorders.
    m_outputThread = std::make_unique<OutputThread>();
    connect(m_outputThread.get(), &OutputThread::sendDatatoUI, this,
            qOverload<QString, int>(&OutputView::onUpdateBuffer), Qt::QueuedConnection);
    // Set before start(), so the loop's first pass already renders the right channel.
    m_outputThread->setCurIndex(m_curIndex);
    m_outputThread->start();

    m_blockFormat.setLineHeight(LineHeight, QTextBlockFormat::FixedHeight);
    m_visiblePane = ui->OutTextBrowser;
    m_visiblePane->clear();
    m_visiblePane->setContextMenuPolicy(Qt::NoContextMenu);
    m_visiblePane->document()->setIndentWidth(60);
    // The oldest lines fall out beyond this count, which bounds the memory of a window left open
    // for long. The hold pane has the same limit, so a long pause keeps just its newest lines.
    m_visiblePane->document()->setMaximumBlockCount(MaxLines);
    m_scrollBar = m_visiblePane->verticalScrollBar();

    // Never shown: it is a document that collects text while the visible pane must stand still.
    m_holdPane = new QTextBrowser(this);
    m_holdPane->document()->setMaximumBlockCount(MaxLines);
    m_holdPane->hide();
    applyBlockFormat();

    connect(ui->ALLRecButton, &QPushButton::clicked, this, &OutputView::onAllRecButton);
    connect(ui->CRLFButton, &QPushButton::clicked, this, &OutputView::onCRLFButton);
    connect(ui->ReturnButton, &QPushButton::clicked, this, &OutputView::onReturnButton);
    connect(ui->ClearButton, &QPushButton::clicked, this, &OutputView::onClearTextBrower);
    connect(ui->PauseButton, &QPushButton::clicked, this, &OutputView::onStopUpdateBtn);
    connect(ui->SaveButton, &QPushButton::clicked, this, &OutputView::onSaveFileBtn);
    ui->ReturnButton->hide();
    m_textButtonFamily = textButtonFamily();
    // The click runs onCRLFButton, which styles the button, so the connections and
    // m_textButtonFamily must be in place before it.
    ui->CRLFButton->click();
    styleTextButton(ui->ALLRecButton);
    styleTextButton(ui->ReturnButton);
    showRecordGap();

    connect(m_scrollBar, &QScrollBar::sliderPressed, this, &OutputView::onScrollBarPressed);
    connect(m_scrollBar, &QScrollBar::sliderReleased, this, &OutputView::onScrollBarReleased);
    connect(ui->textEdit, &TextEdit::sendDataTo, this, &OutputView::onSendCmdInput);
    // Appended to the style sheet already set, since setStyleSheet() alone would replace it.
    setStyleSheet(styleSheet() + QString::fromLatin1(kFileDialogStyle));
}

OutputView::~OutputView()
{
    // The consumer's last pass still emits waiting bytes to the recorders, so they must be alive
    // until it has ended.
    m_outputThread.reset();
    for (auto &recorder : m_saveThreads)
        recorder.reset();
    delete ui;
}

TextEdit *OutputView::commandLine() const
{
    return ui->textEdit;
}

QPushButton *OutputView::button(const char *objectName) const
{
    return findChild<QPushButton *>(QLatin1String(objectName));
}

void OutputView::initPosInfo()
{
    clearPanes();
}

// Bytes are only queued here; they come back later as text through the QString overload, if their
// channel is the shown one.
void OutputView::onUpdateBuffer(QByteArray ba, int index)
{
    m_outputThread->onUpdataBuffer(ba, index);
}

void OutputView::onUpdateBuffer(QByteArray ba)
{
    onUpdateBuffer(ba, OutputThread::ReplayChannel);
}

void OutputView::onUpdateBuffer(QString text, int index)
{
    // A batch may already be in the event queue when the user switches receivers: text of receiver
    // 0 that arrives after a change to 2 is dropped here. Replay text passes whichever receiver is
    // shown.
    if (index != OutputThread::ReplayChannel && index != m_curIndex)
        return;
    // A hidden window lays out nothing: its text waits, bounded, until it is shown.
    if (!isVisible()) {
        m_keptText.append(text);
        return;
    }
    showText(text);
}

void OutputView::showText(const QString &text)
{
    // Either reason is enough to hold text back, so it is released only when both have ended.
    if (m_paused || m_scrollHeld) {
        appendAtEnd(m_holdPane, text);
        return;
    }
    appendAtEnd(m_visiblePane, text);
    m_visiblePane->moveCursor(QTextCursor::End);
    m_visiblePane->ensureCursorVisible();
}

void OutputView::showEvent(QShowEvent *event)
{
    QCustomWindow::showEvent(event);
    // Kept text is older than whatever arrives from now on, so it goes in first. It still passes
    // showText, and a paused window puts it in the hold pane.
    if (!m_keptText.isEmpty())
        showText(m_keptText.take());
}

void OutputView::onUpdateBuffer(QString text)
{
    onUpdateBuffer(text, OutputThread::ReplayChannel);
}

void OutputView::appendAtEnd(QTextBrowser *pane, const QString &text)
{
    // A separate cursor writes at the end without moving the pane's own, so a selection or reading
    // position stays put.
    QTextCursor cursor(pane->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// Sets the fixed line height on the block at each pane's cursor. Blocks added by inserted text
// inherit the format of the block they follow, so doing this once on an empty pane covers the
// later lines.
void OutputView::applyBlockFormat()
{
    for (QTextBrowser *pane : {m_visiblePane, m_holdPane}) {
        QTextCursor cursor = pane->textCursor();
        cursor.setBlockFormat(m_blockFormat);
        pane->setTextCursor(cursor);
    }
}

void OutputView::releaseHeldText()
{
    if (!m_holdPane->document()->isEmpty()) {
        QTextCursor cursor(m_visiblePane->document());
        cursor.movePosition(QTextCursor::End);
        // Moves the held text over as one fragment with its formatting; the hold pane is then
        // emptied, or the next release would insert the same lines again.
        cursor.insertFragment(QTextDocumentFragment(m_holdPane->document()));
        m_visiblePane->moveCursor(QTextCursor::End);
        m_visiblePane->ensureCursorVisible();
    }
    m_holdPane->clear();
}

void OutputView::clearPanes()
{
    m_keptText.clear();
    m_visiblePane->clear();
    m_holdPane->clear();
    // Clearing a document also loses its block format, so the line height is put back.
    applyBlockFormat();
}

void OutputView::onClearTextBrower()
{
    TXLOG_INFO << "Clear Output TextBrower";
    clearPanes();
}

void OutputView::onStopUpdateBtn()
{
    TXLOG_INFO << "Pause button click, cur_State= " << int(m_paused);
    if (m_paused) {
        m_paused = false;
        // If the slider is still held, the text waits for onScrollBarReleased, which makes the
        // matching check on m_paused.
        if (!m_scrollHeld)
            releaseHeldText();
        ui->PauseButton->setToolTip(tr("暂停更新"));
        ui->PauseButton->setIcon(QIcon(QStringLiteral(":/imagesSub/stop.png")));
    } else {
        m_paused = true;
        applyBlockFormat();
        ui->PauseButton->setToolTip(tr("开始更新"));
        ui->PauseButton->setIcon(QIcon(QStringLiteral(":/imagesSub/start.png")));
    }
}

// Without this, the jump to the end after each batch would pull the slider away from the user.
void OutputView::onScrollBarPressed()
{
    TXLOG_INFO << "onScrollBarPressed curIndex= " << m_curIndex;
    m_scrollHeld = true;
}

void OutputView::onScrollBarReleased()
{
    TXLOG_INFO << "onScrollBarReleased curIndex= " << m_curIndex;
    applyBlockFormat();
    m_scrollHeld = false;
    if (!m_paused)
        releaseHeldText();
}

// Tooltip and icon name what the next click will do, not the current state.
void OutputView::showSaveState(bool saving)
{
    if (saving) {
        ui->SaveButton->setToolTip(tr("停止保存"));
        ui->SaveButton->setIcon(QIcon(QStringLiteral(":/imagesSub/stopSave.png")));
    } else {
        ui->SaveButton->setToolTip(tr("保存文件"));
        ui->SaveButton->setIcon(QIcon(QStringLiteral(":/imagesSub/startSave.png")));
    }
}

void OutputView::onGetCurRecIndex(int index)
{
    TXLOG_INFO << "onGetCurRecIndex m_curIndex= " << m_curIndex << " index= " << index;
    // Selecting the same receiver again keeps its text on screen.
    if (index == m_curIndex)
        return;
    // Comes before the calls below, as showRecordGap reads it. The panes are cleared because the
    // old receiver's text must not run on into the new one's.
    m_curIndex = index;
    m_outputThread->setCurIndex(index);
    clearPanes();
    showSaveState(isSaving(index));
    showRecordGap();
}

// One button both starts and stops, depending on whether the shown receiver's recorder is running.
// Recordings of other receivers are untouched.
void OutputView::onSaveFileBtn()
{
    const int index = m_curIndex;
    TXLOG_INFO << "Save button click curIndex= " << index;
    if (index < 0 || index > 3)
        return;

    // A reference to the slot, so a recorder created further down is stored there and reused for
    // this receiver's next recording.
    std::unique_ptr<OutputSaveThread> &recorder = m_saveThreads[index];
    if (recorder && recorder->isRunning()) {
        TXLOG_INFO << "Stop saving data, curIndex= " << index << " quit m_OutputSaveThread.";
        // The record holds every byte the receiver delivered before the click: what its router holds
        // for its next batch and what the consumer holds for its cycle go to the recorder first.
        if (m_routers[index])
            m_routers[index]->handOnHeld();
        // Blocks the window for at most HandOffWaitMs, 2000 ms. The result is not used: the
        // recording stops even if the pass was not served in time.
        m_outputThread->handOffNow();
        recorder->setRunFlag(false);
        recorder->quit();
        // The thread has ended when this returns, so the next click sees isRunning() false and
        // starts a new recording. The button itself is turned back by threadFinishSLOT.
        recorder->wait();
        return;
    }

    TXLOG_INFO << " start choise save path curIndex= " << index;
    QSettings settings(QStringLiteral("OutputView"), QString());
    settings.beginGroup(QStringLiteral("LogSave"));
    const QString lastDir = settings.value(QStringLiteral("LogSavePath"), QString()).toString();
    QString path = m_fileNamePrompt(this, tr("保存数据"), lastDir, QStringLiteral("log file(*.log)"));
    if (path.isEmpty()) {
        qDebug() << "file name can't be empty";
        TXLOG_INFO << "onSaveFileBtn curIndex= " << index << " file name can't be empty.";
        return;
    }
    if (!path.contains(QLatin1Char('.'))) {
        path += QStringLiteral(".log");
        // The dialog asked about the name as typed. When "run1" becomes "run1.log" here, that file
        // was not covered by its question, so it is asked now.
        if (QFileInfo::exists(path)) {
            TXLOG_INFO << "onSaveFileBtn curIndex= " << index << " file already exists.Do you want to replace it.";
            if (!m_overwriteQuestion(this, tr("file already exists.Do you want to replace it?")))
                return;
        }
    }
    TXLOG_INFO << "onSaveFileBtn  curIndex= " << index << " file path:" << path.toUtf8().constData();
    settings.setValue(QStringLiteral("LogSavePath"), QFileInfo(path).absolutePath());
    settings.endGroup();

    if (recorder) {
        // Reached only when the old thread was not running at the click. The signal connections
        // from its creation still hold and must not be made twice.
        recorder->setSaveParams(index, path);
    } else {
        recorder = std::make_unique<OutputSaveThread>(index, path, m_outputThread.get());
        connect(recorder.get(), &OutputSaveThread::threadFinish, this, &OutputView::threadFinishSLOT);
        // Queued: the save button turns back first, then the user is told why.
        connect(recorder.get(), &OutputSaveThread::saveFailed, this, &OutputView::onSaveFailed, Qt::QueuedConnection);
        connect(recorder.get(), &OutputSaveThread::recordGap, this, &OutputView::onRecordGap);
    }
    // Before start(), because the last stop left the flag false.
    recorder->setRunFlag(true);
    recorder->start();
    m_saving[index] = true;
    // A new recording starts without a gap; otherwise the label would still report the previous
    // file's loss.
    m_gapBytes[index] = 0;
    m_gapFiles[index].clear();
    showSaveState(true);
    showRecordGap();
}

// The registered function holds a bare pointer to the consumer, so the station must stop calling
// it before this view is destroyed.
void OutputView::attachRouter(MsgTransferStation *station)
{
    OutputThread *consumer = m_outputThread.get();
    station->AddDemanderFunc(consumer->demanderFunc(), QStringLiteral("OutputThread"));
    const int index = station->curIndex();
    // Remembered so that the save button can ask this router for its held bytes when a recording
    // stops.
    if (index >= 0 && index < OutputThread::ReplayChannel)
        m_routers[index] = station;
    // In the router's thread, before the bytes that follow the loss.
    connect(station, &MsgTransferStation::inboundDropped, consumer, &OutputThread::addDropped,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
}

void OutputView::threadFinishSLOT(int index)
{
    TXLOG_INFO << "Save data Thread emit FinishSignal curIndex= " << m_curIndex;
    // The recording that ended is the one of the receiver in the signal; it may no longer be shown.
    if (index >= 0 && index < ChannelCount)
        m_saving[index] = false;
    // Refreshes the button for the shown receiver: if recording 0 ends while 2 is shown, the
    // button keeps the state of 2.
    showSaveState(isSaving(m_curIndex));
}

void OutputView::onSaveFailed(int index, QString reason)
{
    TXLOG_WARNING << "onSaveFailed index= " << index << " " << reason;
    QWidget *owner = window();
    // Created at the first failure and reused; the window that owns it also deletes it.
    if (!m_messageWidget)
        m_messageWidget = new MessageWidget(owner);
    m_messageWidget->exec(owner, tr("数据保存失败"), reason, MessageWidget::AcceptButton, MessageWidget::AcceptButton);
}

QString OutputView::receiverName(int index) const
{
    const QString name = m_receiverNames ? m_receiverNames(index) : QString();
    // Without a name source, or when it returns an empty name, index 0 reads as "Receiver1".
    return name.isEmpty() ? QStringLiteral("Receiver%1").arg(index + 1) : name;
}

void OutputView::onRecordGap(int index, QString fileName, qint64 bytes)
{
    if (index < 0 || index >= ChannelCount)
        return;
    TXLOG_WARNING << "Record of receiver \"" << receiverName(index) << "\" (index " << index << ") has a gap: "
                  << bytes << " bytes dropped so far, file " << fileName;
    // The signal carries the total so far, so it is assigned, not added: reports of 1000 and then
    // 1500 leave 1500. It is stored for hidden receivers too and appears when they are selected.
    m_gapBytes[index] = bytes;
    m_gapFiles[index] = fileName;
    if (index == m_curIndex)
        showRecordGap();
}

void OutputView::showRecordGap()
{
    QLabel *label = ui->RecordGapLabel;
    const qint64 bytes = recordGap(m_curIndex);
    // This check also guards the array access below: an index without a receiver must yield no
    // gap.
    if (bytes <= 0) {
        label->clear();
        label->setToolTip(QString());
        label->hide();
        return;
    }
    const QString path = m_gapFiles[m_curIndex];
    // English grouping in either interface language: 1234567 reads 1,234,567.
    const QString amount = QLocale(QLocale::English).toString(bytes);
    // The file's own name, shortened when long; the tooltip has the whole path.
    const QString name = label->fontMetrics().elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle, 160);
    // Both values go into a single arg() call, so a file name that itself contains %1 or %2 is
    // left as it is.
    label->setText(tr("记录不完整：丢失 %1 字节（%2）").arg(amount, name));
    label->setToolTip(tr("记录文件 %1 缺少 %2 字节：接收机的数据来得比写入快。").arg(QDir::toNativeSeparators(path), amount));
    label->setStyleSheet(QStringLiteral("font-family: %1;").arg(m_textButtonFamily));
    label->show();
}

void OutputView::styleTextButton(QPushButton *button) const
{
    // The font family goes into the button's own style sheet: the window's names SimHei, and a style
    // sheet font wins over setFont.
    const QString colours = button->isChecked() ? QStringLiteral("color: white; background-color: #3461b6;")
                                                : QStringLiteral("color: #3461b6; background-color: white;");
    button->setStyleSheet(colours + QStringLiteral(" font-family: %1;").arg(m_textButtonFamily));
}

// Uses a translated string as the language test: only when the loaded translation turns it into
// "Save File" is Arial chosen. Changing that translation would change the font.
QString OutputView::textButtonFamily()
{
    return tr("保存文件") == QLatin1String("Save File") ? QStringLiteral("Arial") : QStringLiteral("SimHei");
}

void OutputView::onAllRecButton()
{
    styleTextButton(ui->ALLRecButton);
}

void OutputView::onCRLFButton()
{
    styleTextButton(ui->CRLFButton);
}

void OutputView::onReturnButton()
{
    styleTextButton(ui->ReturnButton);
}

void OutputView::onSendCmdInput()
{
    const QString text = ui->textEdit->toPlainText();
    // The line is emptied even when the input was blank and nothing is sent.
    ui->textEdit->clear();
    // With the CRLF button checked, "  log version " is sent as "log version" followed by CR LF.
    const QByteArray bytes =
            commandLineBytes(text, ui->CRLFButton->isChecked(), ui->ReturnButton->isChecked());
    if (bytes.isEmpty())
        return;
    // The target is -2 with ALLRecButton checked and -1 otherwise, so slots must handle both
    // negative values instead of using them as a channel index.
    emit sendCmdRequestnew(bytes, ui->ALLRecButton->isChecked() ? -2 : -1);
}

// The window is only hidden: the consumer and running recordings carry on, and new text gathers in
// the kept text until the next show.
void OutputView::onCloseWindow()
{
    hide();
    emit windowHided(1);
}

void OutputView::onRetranslateUI()
{
    ui->retranslateUi(this);
    applyBlockFormat();
    ui->PauseButton->setToolTip(tr("暂停更新"));
    ui->SaveButton->setToolTip(tr("保存文件"));
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
    // The family depends on the language just loaded, so it is worked out again before the buttons
    // and the gap label, which both read it, are restyled.
    m_textButtonFamily = textButtonFamily();
    for (QPushButton *button : {ui->ALLRecButton, ui->CRLFButton, ui->ReturnButton})
        styleTextButton(button);
    showRecordGap();
}
