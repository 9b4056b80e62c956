#pragma once
// The raw-data output window: shows the text of the main receiver's stream (or of a replay), pauses,
// clears and records it, and carries the command line from which the user sends commands to the main
// receiver or to every running receiver. The command-line rules (line ends, history) are plain
// classes below, apart from the widgets.

#include "qcustomwindow.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextEdit>

#include <functional>
#include <memory>

class MessageWidget;
class MsgTransferStation;
class OutputSaveThread;
class OutputThread;
class QPushButton;
class QScrollBar;
class QTextBrowser;
namespace Ui {
class OutputView;
}

// The bytes a command line sends: trimmed text in UTF-8 with every line break made CR LF, then CR LF
// (appendCrLf) or else LF (appendLf) appended. Empty when the trimmed text is empty: nothing is sent.
QByteArray commandLineBytes(const QString &text, bool appendCrLf, bool appendLf);

// The command line's history: oldest first, at most MaxEntries, and how far back the user has gone.
class CommandHistory
{
public:
    static constexpr int MaxEntries = 11;

    // A sent line: an equal earlier entry moves to the newest place; the position returns to 0.
    void add(const QString &text);
    // One step back (older); only when canGoBack(). Returns the entry to show.
    bool canGoBack() const { return !m_entries.isEmpty() && m_position < m_entries.size(); }
    QString back();
    // One step forward (newer); only when canGoForward(). Empty text at the newest end.
    bool canGoForward() const { return !m_entries.isEmpty() && m_position > 0; }
    QString forward();

    QStringList entries() const { return m_entries; }
    int position() const { return m_position; }

private:
    QStringList m_entries;
    int m_position = 0;
};

// The command line: Return or Enter sends, Alt+Return starts a new line, Up and Down walk the history.
class TextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit TextEdit(QWidget *parent = nullptr);

    const CommandHistory &history() const { return m_history; }

signals:
    // The user asked to send; the window takes and clears the text itself.
    void sendDataTo();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    CommandHistory m_history;
};

// The text that reaches a hidden output window: kept as plain text, not laid out, and shown when
// the window is. Like the pane, it keeps only the newest lines (at least `maxLines`, at most twice
// as many between two trims).
class KeptText
{
public:
    explicit KeptText(int maxLines) : m_maxLines(maxLines) {}

    void append(const QString &text);
    // Hands the text over and forgets it.
    QString take();
    void clear();
    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

private:
    int m_maxLines;
    int m_lines = 0;
    QString m_text;
};

class OutputView : public QCustomWindow
{
    Q_OBJECT

public:
    static constexpr int ChannelCount = 5;   // receivers 0-3 and the replay 4
    static constexpr int MaxLines = 1000;    // lines kept by each pane
    static constexpr int LineHeight = 34;

    // Asks for the file of a recording: empty when cancelled. Replaceable for tests.
    using FileNamePrompt = std::function<QString(QWidget *parent, const QString &title, const QString &dir,
                                                 const QString &filter)>;
    // Asks whether an existing file may be replaced: true for OK.
    using OverwriteQuestion = std::function<bool(QWidget *parent, const QString &text)>;
    // The name the user gave the receiver of a slot (0 to 3), for the log.
    using ReceiverNames = std::function<QString(int index)>;

    explicit OutputView(QWidget *parent);
    ~OutputView() override;

    OutputThread *getOutputThread() const { return m_outputThread.get(); }
    // Registers the consumer as "OutputThread" with a receiver's router, and counts what that router
    // loses to an overflow as the gap of the receiver's record. At every connection of the slot.
    // The router is remembered: a recording that stops takes what it holds.
    void attachRouter(MsgTransferStation *station);
    void initPosInfo();

    void setFileNamePrompt(FileNamePrompt prompt) { m_fileNamePrompt = std::move(prompt); }
    void setOverwriteQuestion(OverwriteQuestion question) { m_overwriteQuestion = std::move(question); }
    void setReceiverNames(ReceiverNames names) { m_receiverNames = std::move(names); }

    int currentIndex() const { return m_curIndex; }
    bool isPaused() const { return m_paused; }
    bool isSaving(int index) const { return index >= 0 && index < ChannelCount && m_saving[index]; }
    // Bytes missing from the receiver's latest record (0 when it is whole or there is none).
    qint64 recordGap(int index) const { return index >= 0 && index < ChannelCount ? m_gapBytes[index] : 0; }
    QTextBrowser *visiblePane() const { return m_visiblePane; }
    QTextBrowser *holdingPane() const { return m_holdPane; }
    // The text that came while the window was hidden, shown when it is.
    QString keptText() const { return m_keptText.text(); }
    TextEdit *commandLine() const;
    QPushButton *button(const char *objectName) const;

signals:
    void windowHided(int id);
    void sendCmdRequestnew(QByteArray bytes, int index);
    void sendCmdRequestnew(QByteArray bytes);

public slots:
    void onUpdateBuffer(QByteArray ba, int index);
    void onUpdateBuffer(QByteArray ba);
    void onUpdateBuffer(QString text, int index);
    void onUpdateBuffer(QString text);
    void onGetCurRecIndex(int index);
    void threadFinishSLOT(int index);
    // A recording stopped by itself (file not writable, disk full, file or folder removed).
    void onSaveFailed(int index, QString reason);
    // The receiver's record misses bytes: the status says so until its next recording starts.
    void onRecordGap(int index, QString fileName, qint64 bytes);
    void onAllRecButton();
    void onCRLFButton();
    void onReturnButton();
    void onClearTextBrower();
    void onStopUpdateBtn();
    void onSaveFileBtn();
    void onScrollBarPressed();
    void onScrollBarReleased();
    void onSendCmdInput();
    void onCloseWindow() override;
    void onRetranslateUI() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Into the pane, or the holding pane while paused or held.
    void showText(const QString &text);
    void applyBlockFormat();
    void releaseHeldText();
    void clearPanes();
    void showSaveState(bool saving);
    // The shown receiver's record gap, or nothing.
    void showRecordGap();
    QString receiverName(int index) const;
    void styleTextButton(QPushButton *button) const;
    // Arial when the texts are English, SimHei otherwise.
    static QString textButtonFamily();
    static void appendAtEnd(QTextBrowser *pane, const QString &text);

    Ui::OutputView *ui = nullptr;
    std::unique_ptr<OutputThread> m_outputThread;
    std::unique_ptr<OutputSaveThread> m_saveThreads[ChannelCount];
    QPointer<MsgTransferStation> m_routers[ChannelCount]; // the receivers' routers, by receiver index
    bool m_saving[ChannelCount] = {false, false, false, false, false};
    qint64 m_gapBytes[ChannelCount] = {};
    QString m_gapFiles[ChannelCount];
    bool m_paused = false;
    bool m_scrollHeld = false;
    int m_curIndex = -1;
    QTextBlockFormat m_blockFormat;
    QScrollBar *m_scrollBar = nullptr;
    QTextBrowser *m_visiblePane = nullptr;
    QTextBrowser *m_holdPane = nullptr;  // never shown: collects text while paused or held
    KeptText m_keptText{MaxLines};       // text that came while the window was hidden
    FileNamePrompt m_fileNamePrompt;
    OverwriteQuestion m_overwriteQuestion;
    ReceiverNames m_receiverNames;
    QPointer<MessageWidget> m_messageWidget; // made on the first failed recording, child of the window
    QString m_textButtonFamily;               // Arial for English texts, SimHei for Chinese ones
};
