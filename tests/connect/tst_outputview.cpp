// The raw-data output window: command-line bytes and keys, history, pause with the line limit, and
// the recording flow with its per-receiver state.
#include "messagewidget.h"
#include "outputsavethread.h"
#include "outputthread.h"
#include "outputview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QPainter>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

// Each test builds its own OutputView and plays its surroundings: signal spies take the commands
// it sends, onUpdateBuffer() brings receiver text, onGetCurRecIndex() chooses the receiver shown,
// and callbacks stand in for the file dialogs. Most text checks need that index set first, because
// a new window belongs to no receiver and ignores text that carries an index.
class OutputViewTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void commandBytes_data();
    void commandBytes();
    void typedCommandsReachTheirRoad_data();
    void typedCommandsReachTheirRoad();
    void altReturnJoinsLinesWithCrLf();
    void blankLineSendsNothingButEntersHistory();
    void historyKeys();
    void historyMovesRepeatsAndKeepsEleven();
    void pauseHoldsAtMostThousandLinesAndReleases();
    void textOfOtherReceiversIsIgnored();
    void hiddenWindowKeepsItsTextUntilShown_data();
    void hiddenWindowKeepsItsTextUntilShown();
    void keptTextGoesWithClearOrAnotherReceiver();
    void saveAppendsSuffixAsksBeforeReplacingAndRecords();
    void replaceQuestionIsTheSuitesBox();
    void saveDoesNothingWithoutReceiver();
    void finishedRecordingClearsItsOwnReceiver();
    void textButtonsShowTheirCheckBesideTheText_data();
    void textButtonsShowTheirCheckBesideTheText();

private:
    static QList<QVariantList> sends(QSignalSpy &spy) { return QList<QVariantList>(spy.begin(), spy.end()); }
};

void OutputViewTest::initTestCase()
{
    // Sends the standard settings and data locations to separate test directories, so a run does
    // not touch the user's own files. It has to come before anything asks for such a path.
    QStandardPaths::setTestModeEnabled(true);
}

// The rows fix the order of the steps: trim the text, turn inner line breaks into CR LF, then
// append the chosen line end. "a\r\nb\nc" with CR LF on becomes "a\r\nb\r\nc\r\n": the break that
// already was CR LF is not doubled.
void OutputViewTest::commandBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("crlf");
    QTest::addColumn<bool>("lf");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("crlf appended") << "version" << true << false << QByteArray("version\r\n");
    QTest::newRow("crlf wins over lf") << "version" << true << true << QByteArray("version\r\n");
    QTest::newRow("lf appended") << "version" << false << true << QByteArray("version\n");
    QTest::newRow("nothing appended") << "version" << false << false << QByteArray("version");
    QTest::newRow("trimmed") << "  log gga \t\n" << true << false << QByteArray("log gga\r\n");
    // Inner breaks are converted even when no line end is appended, so three characters become
    // four bytes.
    QTest::newRow("lf inside") << "a\nb" << false << false << QByteArray("a\r\nb");
    QTest::newRow("crlf inside stays one") << "a\r\nb\nc" << true << false << QByteArray("a\r\nb\r\nc\r\n");
    // Nothing is left after trimming, so the result is empty and not a lone line end.
    QTest::newRow("blank") << " \t \n " << true << false << QByteArray();
    // Two Chinese characters of three bytes each, a space and a letter: eight bytes for four
    // characters.
    QTest::newRow("utf-8") << QStringLiteral("备注 x") << false << false << QStringLiteral("备注 x").toUtf8();
}

void OutputViewTest::commandBytes()
{
    QFETCH(QString, text);
    QFETCH(bool, crlf);
    QFETCH(bool, lf);
    QFETCH(QByteArray, bytes);
    QCOMPARE(commandLineBytes(text, crlf, lf), bytes);
}

// The index column is the second argument of sendCmdRequestnew: -1 addresses the main receiver and
// -2 all receivers. Key and modifiers travel as int and are cast back to the Qt types in the test.
void OutputViewTest::typedCommandsReachTheirRoad_data()
{
    QTest::addColumn<bool>("allReceivers");
    QTest::addColumn<bool>("newLine");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("index");
    QTest::newRow("main receiver") << false << true << int(Qt::Key_Return) << int(Qt::NoModifier)
                                   << QByteArray("version\r\n") << -1;
    QTest::newRow("all receivers") << true << true << int(Qt::Key_Return) << int(Qt::NoModifier)
                                   << QByteArray("version\r\n") << -2;
    // Qt reports the keypad's Enter as another key than Return and adds KeypadModifier, so the
    // command line has to accept both.
    QTest::newRow("keypad enter") << false << true << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                  << QByteArray("version\r\n") << -1;
    QTest::newRow("no line end") << false << false << int(Qt::Key_Return) << int(Qt::NoModifier)
                                 << QByteArray("version") << -1;
}

// Types a command and checks the whole way out: one signal, with the right bytes and index, and an
// emptied command line.
void OutputViewTest::typedCommandsReachTheirRoad()
{
    QFETCH(bool, allReceivers);
    QFETCH(bool, newLine);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QByteArray, bytes);
    QFETCH(int, index);

    OutputView view(nullptr);
    QVERIFY(view.button("CRLFButton")->isChecked()); // checked at start
    QVERIFY(view.button("ReturnButton")->isHidden());
    // Both buttons toggle. All-receivers starts off, so a click turns it on; CR LF starts on, so a
    // click turns it off.
    if (allReceivers)
        view.button("ALLRecButton")->click();
    if (!newLine)
        view.button("CRLFButton")->click();
    // The signal is overloaded, so qOverload picks the variant with bytes and index.
    QSignalSpy spy(&view, qOverload<QByteArray, int>(&OutputView::sendCmdRequestnew));
    QTest::keyClicks(view.commandLine(), QStringLiteral("version"));
    QTest::keyClick(view.commandLine(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toByteArray(), bytes);
    QCOMPARE(spy.at(0).at(1).toInt(), index);
    QVERIFY(view.commandLine()->toPlainText().isEmpty());
}

// With Alt held, Return and the keypad's Enter break the line instead of sending, which leaves
// three text blocks and no signal. The plain Return then sends them as one command, with CR LF at
// both breaks and at the end.
void OutputViewTest::altReturnJoinsLinesWithCrLf()
{
    OutputView view(nullptr);
    QSignalSpy spy(&view, qOverload<QByteArray, int>(&OutputView::sendCmdRequestnew));
    QTest::keyClicks(view.commandLine(), QStringLiteral("unlog"));
    QTest::keyClick(view.commandLine(), Qt::Key_Return, Qt::AltModifier);
    QCOMPARE(spy.count(), 0);
    QTest::keyClicks(view.commandLine(), QStringLiteral("log gga"));
    QTest::keyClick(view.commandLine(), Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier);
    QTest::keyClicks(view.commandLine(), QStringLiteral("saveconfig"));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(view.commandLine()->document()->blockCount(), 3);
    QTest::keyClick(view.commandLine(), Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray("unlog\r\nlog gga\r\nsaveconfig\r\n"));
}

// Three spaces trim to nothing, so no signal leaves, but the history stores the text as typed,
// spaces included.
void OutputViewTest::blankLineSendsNothingButEntersHistory()
{
    OutputView view(nullptr);
    QSignalSpy spy(&view, qOverload<QByteArray, int>(&OutputView::sendCmdRequestnew));
    QTest::keyClicks(view.commandLine(), QStringLiteral("   "));
    QTest::keyClick(view.commandLine(), Qt::Key_Return);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(view.commandLine()->history().entries(), QStringList{QStringLiteral("   ")});
}

// The history position counts steps back from the newest end, where 0 is the empty line. After A,
// B and C, two Ups show C and then B, and two Downs show C and then the empty line.
void OutputViewTest::historyKeys()
{
    OutputView view(nullptr);
    TextEdit *line = view.commandLine();
    for (const char *command : {"A", "B", "C"}) {
        QTest::keyClicks(line, QLatin1String(command));
        QTest::keyClick(line, Qt::Key_Return);
    }
    QTest::keyClick(line, Qt::Key_Up);
    QCOMPARE(line->toPlainText(), QStringLiteral("C"));
    QTest::keyClick(line, Qt::Key_Up);
    QCOMPARE(line->toPlainText(), QStringLiteral("B"));
    QTest::keyClick(line, Qt::Key_Down);
    QCOMPARE(line->toPlainText(), QStringLiteral("C"));
    QTest::keyClick(line, Qt::Key_Down);
    QCOMPARE(line->toPlainText(), QString());
    // At the newest end Down is ordinary editing again; Up past the oldest entry stays there.
    QTest::keyClick(line, Qt::Key_Down);
    QCOMPARE(line->history().position(), 0);
    // Five Ups against three entries: C, B and A, and the last two change nothing.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(line, Qt::Key_Up);
    QCOMPARE(line->toPlainText(), QStringLiteral("A"));

    // Up only from the first line, Down only from the last line of a multi-line command.
    QTest::keyClick(line, Qt::Key_Escape);
    line->clear();
    QTest::keyClicks(line, QStringLiteral("D"));
    QTest::keyClick(line, Qt::Key_Return);
    QTest::keyClicks(line, QStringLiteral("x"));
    QTest::keyClick(line, Qt::Key_Return, Qt::AltModifier);
    // The cursor is now on the second of two lines, where Up still belongs to text editing.
    // History begins with the next Up, once the cursor is on the first line.
    QTest::keyClicks(line, QStringLiteral("y"));
    QTest::keyClick(line, Qt::Key_Up); // moves the cursor to the first line only
    QCOMPARE(line->toPlainText(), QStringLiteral("x\ny"));
    QTest::keyClick(line, Qt::Key_Up);
    QCOMPARE(line->toPlainText(), QStringLiteral("D"));
}

// Fifteen entries, "0" to "14", against room for eleven drop the oldest four, so "4" comes first.
void OutputViewTest::historyMovesRepeatsAndKeepsEleven()
{
    CommandHistory history;
    for (int i = 0; i < 15; ++i)
        history.add(QString::number(i));
    QCOMPARE(history.entries().size(), CommandHistory::MaxEntries);
    QCOMPARE(history.entries().first(), QStringLiteral("4"));
    history.back();
    history.back();
    // "6" is still in the list, so adding it moves it to the newest end instead of storing it
    // twice, and no other entry is pushed out. It also ends the browsing: the position was 2 after
    // two steps back and is 0 again, so the next steps give "6" and "14".
    history.add(QStringLiteral("6"));
    QCOMPARE(history.position(), 0);
    QCOMPARE(history.entries().size(), CommandHistory::MaxEntries);
    QCOMPARE(history.entries().first(), QStringLiteral("4"));
    QCOMPARE(history.entries().last(), QStringLiteral("6"));
    QCOMPARE(history.entries().count(QStringLiteral("6")), 1);
    QCOMPARE(history.back(), QStringLiteral("6"));
    QCOMPARE(history.back(), QStringLiteral("14"));
}

// While paused, new text goes to the holding pane and the visible one stays as it was. Ending the
// pause moves the held text over and empties the holding pane. The line limit applies to both
// panes.
void OutputViewTest::pauseHoldsAtMostThousandLinesAndReleases()
{
    OutputView view(nullptr);
    view.show();
    view.onGetCurRecIndex(0);
    view.onUpdateBuffer(QStringLiteral("first\r\n"), 0);
    QVERIFY(view.visiblePane()->toPlainText().contains(QStringLiteral("first")));

    view.button("PauseButton")->click();
    QVERIFY(view.isPaused());
    // The tooltip names what the next click will do: start updating while paused, pause updating
    // while running.
    QCOMPARE(view.button("PauseButton")->toolTip(), QStringLiteral("开始更新"));
    const QString before = view.visiblePane()->toPlainText();
    for (int i = 0; i < 1500; ++i)
        view.onUpdateBuffer(QStringLiteral("line %1\r\n").arg(i), 0);
    QCOMPARE(view.visiblePane()->toPlainText(), before);
    QVERIFY(view.holdingPane()->document()->blockCount() <= OutputView::MaxLines);
    QVERIFY(view.holdingPane()->toPlainText().contains(QStringLiteral("line 1499")));
    QVERIFY(!view.holdingPane()->toPlainText().contains(QStringLiteral("line 400\n")));

    view.button("PauseButton")->click();
    QVERIFY(!view.isPaused());
    QCOMPARE(view.button("PauseButton")->toolTip(), QStringLiteral("暂停更新"));
    QVERIFY(view.holdingPane()->document()->isEmpty());
    const QString shown = view.visiblePane()->toPlainText();
    QVERIFY(shown.contains(QStringLiteral("line 1499")));
    QVERIFY(view.visiblePane()->document()->blockCount() <= OutputView::MaxLines);

    // Holding the scroll bar also collects; releasing it shows what came meanwhile.
    view.onScrollBarPressed();
    view.onUpdateBuffer(QStringLiteral("while held\r\n"), 0);
    QVERIFY(!view.visiblePane()->toPlainText().contains(QStringLiteral("while held")));
    view.onScrollBarReleased();
    QVERIFY(view.visiblePane()->toPlainText().contains(QStringLiteral("while held")));

    view.button("ClearButton")->click();
    QVERIFY(view.visiblePane()->document()->isEmpty());
}

// Text with an index is shown only if the index is that of the current receiver. The overload
// without an index, used for replay, is accepted while receiver 1 is shown.
void OutputViewTest::textOfOtherReceiversIsIgnored()
{
    OutputView view(nullptr);
    view.show();
    view.onUpdateBuffer(QStringLiteral("nobody\r\n"), 0); // index -1: nothing shown
    QVERIFY(view.visiblePane()->document()->isEmpty());
    view.onGetCurRecIndex(1);
    view.onUpdateBuffer(QStringLiteral("other\r\n"), 0);
    view.onUpdateBuffer(QStringLiteral("mine\r\n"), 1);
    view.onUpdateBuffer(QStringLiteral("replay\r\n"));
    const QString shown = view.visiblePane()->toPlainText();
    QVERIFY(!shown.contains(QStringLiteral("other")));
    QVERIFY(shown.contains(QStringLiteral("mine")));
    QVERIFY(shown.contains(QStringLiteral("replay")));
    view.onGetCurRecIndex(2); // a new main receiver starts with empty panes
    QVERIFY(view.visiblePane()->document()->isEmpty());

    // Raw bytes go through the consumer and come back rendered for the shown receiver.
    view.onUpdateBuffer(QByteArray("$GPTXT,raw*00\r\n"), 2);
    // Text passed as QString appears at once, but bytes passed as QByteArray come back later, so
    // the pane is polled.
    QTRY_VERIFY_WITH_TIMEOUT(view.visiblePane()->toPlainText().contains(QStringLiteral("$GPTXT,raw")), 10000);
}

void OutputViewTest::hiddenWindowKeepsItsTextUntilShown_data()
{
    QTest::addColumn<bool>("paused");
    QTest::newRow("running") << false;
    QTest::newRow("paused") << true;
}

// Hiding must not lose text or grow memory without bound: 5000 lines arrive while hidden, the
// newest are kept aside, and show() hands them to the pane that would have received them. The
// paused row makes sure this does not end the pause.
void OutputViewTest::hiddenWindowKeepsItsTextUntilShown()
{
    QFETCH(bool, paused);
    OutputView view(nullptr);
    view.show();
    view.onGetCurRecIndex(0);
    view.onUpdateBuffer(QStringLiteral("before\r\n"), 0);
    if (paused)
        view.button("PauseButton")->click();
    view.hide();
    const QString before = view.visiblePane()->toPlainText();

    // Hidden: nothing is laid out in either pane; the newest lines are kept, bounded like the pane.
    for (int i = 0; i < 5000; ++i)
        view.onUpdateBuffer(QStringLiteral("line %1\r\n").arg(i), 0);
    view.onUpdateBuffer(QStringLiteral("replayed\r\n"));
    QCOMPARE(view.visiblePane()->toPlainText(), before);
    QVERIFY(view.holdingPane()->document()->isEmpty());
    // The kept text may reach twice the pane's line limit; the pane's own limit cuts it down once
    // it is shown.
    QVERIFY(view.keptText().count(QLatin1Char('\n')) <= 2 * OutputView::MaxLines);
    QVERIFY(view.keptText().contains(QStringLiteral("line 4999\r\n")));
    QVERIFY(!view.keptText().contains(QStringLiteral("line 0\r\n")));

    // Shown: the kept text goes where a shown window's text goes, and only once.
    view.show();
    QVERIFY(view.keptText().isEmpty());
    QTextBrowser *pane = paused ? view.holdingPane() : view.visiblePane();
    QVERIFY(pane->toPlainText().contains(QStringLiteral("line 4999")));
    // toPlainText() writes each block break as a single "\n", so the "\r\n" that went in reads
    // back shorter.
    QVERIFY(pane->toPlainText().endsWith(QStringLiteral("replayed\n")));
    QVERIFY(pane->document()->blockCount() <= OutputView::MaxLines);
    if (paused) {
        QCOMPARE(view.visiblePane()->toPlainText(), before);
        view.button("PauseButton")->click();
        QVERIFY(view.visiblePane()->toPlainText().contains(QStringLiteral("line 4999")));
    }
    // When paused, the line has passed from the kept text to the holding pane and on to the
    // visible one; it must not have been copied twice on the way.
    QCOMPARE(view.visiblePane()->toPlainText().count(QStringLiteral("line 4999")), 1);
}

// This window is not shown until the end, so text is kept from the start. Both ways of dropping it
// are tried, and show() must then bring nothing back, least of all text of receiver 0 under
// receiver 1.
void OutputViewTest::keptTextGoesWithClearOrAnotherReceiver()
{
    OutputView view(nullptr);
    view.onGetCurRecIndex(0);
    view.onUpdateBuffer(QStringLiteral("kept\r\n"), 0);
    QCOMPARE(view.keptText(), QStringLiteral("kept\r\n"));
    view.button("ClearButton")->click();
    QVERIFY(view.keptText().isEmpty());
    view.onUpdateBuffer(QStringLiteral("kept\r\n"), 0);
    view.onGetCurRecIndex(1);
    QVERIFY(view.keptText().isEmpty());
    view.show();
    QVERIFY(view.visiblePane()->document()->isEmpty());
}

void OutputViewTest::saveAppendsSuffixAsksBeforeReplacingAndRecords()
{
    // Declared before the view and so destroyed after it: the directory is still there when the
    // view goes.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString base = dir.filePath(QStringLiteral("rec0"));
    OutputView view(nullptr);
    QStringList asked;
    bool allowReplace = false;
    QString answer = base;
    // Captures by reference, so changing `answer` later decides what the next click on Save gets
    // from the prompt.
    view.setFileNamePrompt([&](QWidget *, const QString &, const QString &, const QString &filter) {
        asked << filter;
        return answer;
    });
    int questions = 0;
    view.setOverwriteQuestion([&](QWidget *, const QString &) {
        ++questions;
        return allowReplace;
    });
    view.onGetCurRecIndex(0);

    // An existing "rec0.log": declining leaves everything as it was.
    {
        // Local to this block, so the file is flushed and closed before the window looks at it.
        QFile existing(base + QStringLiteral(".log"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("old");
    }
    view.button("SaveButton")->click();
    // The prompt returned a name without an extension. The window adds ".log" itself, after the
    // file dialog is done, so it has to ask about replacing that file on its own.
    QCOMPARE(asked, QStringList{QStringLiteral("log file(*.log)")});
    QCOMPARE(questions, 1);
    QVERIFY(!view.isSaving(0));
    QCOMPARE(view.button("SaveButton")->toolTip(), QStringLiteral("保存文件"));

    allowReplace = true;
    view.button("SaveButton")->click();
    QCOMPARE(questions, 2);
    QVERIFY(view.isSaving(0));
    // The button now offers to stop saving. Its tooltip is checked along with isSaving() because
    // both must follow the same recording.
    QCOMPARE(view.button("SaveButton")->toolTip(), QStringLiteral("停止保存"));

    // Thirteen bytes of text and four binary ones, so the comparison at the end also proves that
    // the recorder writes bytes without any text conversion.
    const QByteArray data("$GPGGA,1*00\r\n\xb5\x62\x01\x02", 17);
    QTest::qWait(600); // the recorder has started
    view.onUpdateBuffer(data, 0);
    // A new QFileInfo is built for each poll because one object caches the size it has read. The
    // size must be exactly 17; had the recording been appended to "old", it would be 20.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(base + QStringLiteral(".log")).size() == data.size(), 10000);
    view.button("SaveButton")->click(); // stop
    // Stopping takes effect some time after the click, so the file is read only once the recording
    // is reported as ended.
    QTRY_VERIFY_WITH_TIMEOUT(!view.isSaving(0), 5000);
    QCOMPARE(view.button("SaveButton")->toolTip(), QStringLiteral("保存文件"));
    QFile file(base + QStringLiteral(".log"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), data);

    // A name with an extension is taken as it is, without the window's question.
    answer = dir.filePath(QStringLiteral("rec0.txt"));
    // The temporary object creates the file and closes it at the end of the statement. The name is
    // therefore taken, yet the question count must stay at 2.
    QFile(answer).open(QIODevice::WriteOnly);
    view.button("SaveButton")->click();
    QCOMPARE(questions, 2);
    QVERIFY(view.isSaving(0));
    view.button("SaveButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!view.isSaving(0), 5000);

    // A cancelled dialog changes nothing.
    answer.clear();
    view.button("SaveButton")->click();
    QVERIFY(!view.isSaving(0));
}

// Replaces only the file name prompt and leaves the overwrite question at its default, so the real
// box opens. It is answered with a refusal, and the file must still hold its old content.
void OutputViewTest::replaceQuestionIsTheSuitesBox()
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("rec1"));
    QFile existing(base + QStringLiteral(".log"));
    QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("old") == 3);
    existing.close();
    OutputView view(nullptr);
    view.resize(800, 500);
    view.show();
    view.setFileNamePrompt([&](QWidget *, const QString &, const QString &, const QString &) { return base; });
    view.onGetCurRecIndex(0);

    // The default question (nothing set in its place): the suite's message box, answered Cancel.
    QStringList asked;
    QTimer answer;
    QElapsedTimer waited;
    waited.start();
    // The box is modal and opens inside the click on Save, which does not return before it is
    // answered. The answer therefore comes from a timer that was started earlier and runs in the
    // box's event loop.
    connect(&answer, &QTimer::timeout, this, [&] {
        // Any other kind of box is closed after a bounded wait, unanswered.
        if (waited.elapsed() > 5000) {
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
        }
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *box = qobject_cast<MessageWidget *>(widget);
            // Other classes give null in the cast. The visibility test keeps a box that is closed
            // but not yet deleted from being recorded a second time.
            if (box && box->isVisible()) {
                asked << box->findChild<QLabel *>(QStringLiteral("InfoLabel"))->text();
                box->onRejectBtn();
            }
        }
    });
    answer.start(20);
    view.button("SaveButton")->click();
    answer.stop();
    QCOMPARE(asked, QStringList{QStringLiteral("file already exists.Do you want to replace it?")});
    QVERIFY(!view.isSaving(0));
    // Opening for writing would already have emptied the file, so reading "old" shows that the
    // refusal came before any recorder touched it.
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("old"));
}

// Neither the starting state nor index 4 is a receiver that can be recorded, so Save has to stop
// before it even asks for a name.
void OutputViewTest::saveDoesNothingWithoutReceiver()
{
    OutputView view(nullptr);
    int prompts = 0;
    view.setFileNamePrompt([&](QWidget *, const QString &, const QString &, const QString &) {
        ++prompts;
        return QString();
    });
    view.button("SaveButton")->click(); // no main receiver yet
    view.onGetCurRecIndex(4);           // replay
    view.button("SaveButton")->click();
    QCOMPARE(prompts, 0);
}

// Recording state belongs to a receiver and not to the window: two recordings run side by side,
// and the Save button shows the state of whichever receiver is selected.
void OutputViewTest::finishedRecordingClearsItsOwnReceiver()
{
    QTemporaryDir dir;
    OutputView view(nullptr);
    QString answer;
    view.setFileNamePrompt([&](QWidget *, const QString &, const QString &, const QString &) { return answer; });
    view.onGetCurRecIndex(0);
    answer = dir.filePath(QStringLiteral("a.log"));
    view.button("SaveButton")->click();
    view.onGetCurRecIndex(1);
    QCOMPARE(view.button("SaveButton")->toolTip(), QStringLiteral("保存文件"));
    answer = dir.filePath(QStringLiteral("b.log"));
    view.button("SaveButton")->click();
    QVERIFY(view.isSaving(0));
    QVERIFY(view.isSaving(1));

    // Receiver 0's recording ends while receiver 1 is shown: receiver 1 keeps recording.
    view.threadFinishSLOT(0);
    QVERIFY(!view.isSaving(0));
    QVERIFY(view.isSaving(1));
    QCOMPARE(view.button("SaveButton")->toolTip(), QStringLiteral("停止保存"));
    view.onGetCurRecIndex(0);
    QCOMPARE(view.button("SaveButton")->toolTip(), QStringLiteral("保存文件"));
    view.onGetCurRecIndex(1);
    QCOMPARE(view.button("SaveButton")->toolTip(), QStringLiteral("停止保存"));
    view.button("SaveButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!view.isSaving(1), 5000);
}

namespace {

// Columns of the button's inside (its border and rounded corners left out) in which the two
// pictures differ, or in which `a` differs from the colour `background` when b is null.
QList<int> inkColumns(const QImage &a, const QImage &b, QRgb background)
{
    QList<int> columns;
    // For a button 100 pixels wide this looks at columns 3 to 96.
    for (int x = 3; x < a.width() - 3; ++x) {
        for (int y = 3; y < a.height() - 3; ++y) {
            if (a.pixel(x, y) != (b.isNull() ? background : b.pixel(x, y))) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

} // namespace

// The layout is tested in both languages because their texts differ in width. The first row
// installs no translator and shows the source texts.
void OutputViewTest::textButtonsShowTheirCheckBesideTheText_data()
{
    QTest::addColumn<QString>("translation");
    QTest::newRow("Chinese") << QString();
    QTest::newRow("English") << QStringLiteral(":/translations/connect_en.qm");
}

// Separates check and text by drawing each button twice, as it is and with transparent text. What
// differs between the two pictures is the text; what differs from the background in the second is
// the check. The check must end left of the text, and the text must be neither cut nor too near
// the border.
void OutputViewTest::textButtonsShowTheirCheckBesideTheText()
{
    QFETCH(QString, translation);
    // Resources linked in from a static library are not registered by themselves, so the
    // translation file might not be found without this.
    Q_INIT_RESOURCE(TxConnect_translations);
    QTranslator translator;
    if (!translation.isEmpty()) {
        QVERIFY(translator.load(translation));
        // Installed before the view is built, so that texts looked up during construction are
        // found in it.
        QCoreApplication::installTranslator(&translator);
    }
    OutputView view(nullptr);
    view.resize(800, 533);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::removeTranslator(&translator);

    // The leading group demands a start, a semicolon or a space before "color:", so
    // "background-color:" is left alone. "background-color: white; color: black;" becomes
    // "background-color: white; color: transparent;", with \1 putting the matched space back.
    static const QRegularExpression textColour(QStringLiteral("(^|[;\\s])color:[^;]*;"));
    for (const char *name : {"ALLRecButton", "CRLFButton"}) {
        QPushButton *button = view.button(name);
        QVERIFY(button->isVisible());
        if (!translation.isEmpty())
            QVERIFY2(!button->text().contains(QRegularExpression(QStringLiteral("\\p{Han}"))), qPrintable(button->text()));
        // Both looks: the check picture stays while the colours follow the checked state.
        for (int click = 0; click < 2; ++click) {
            const QString where = QStringLiteral("%1 \"%2\" (%3)").arg(QLatin1String(name), button->text(),
                                                                 button->isChecked() ? "checked" : "unchecked");
            const QImage shown = button->grab().toImage();
            // The same button with its text drawn in no colour: the check picture alone.
            const QString style = button->styleSheet();
            QString invisibleText = style;
            invisibleText.replace(textColour, QStringLiteral("\\1color: transparent;"));
            // An unchanged style sheet would give two equal pictures and look like a missing text,
            // so this case fails with its own message.
            QVERIFY2(invisibleText != style, qPrintable(where + QStringLiteral(": no text colour in ") + style));
            button->setStyleSheet(invisibleText);
            const QImage check = button->grab().toImage();
            // Put back before the click, so the next round again starts from the button's real
            // look.
            button->setStyleSheet(style);

            // Taken from the picture without text, in the rightmost column that inkColumns() looks
            // at and at half height, away from the check on the left.
            const QRgb background = check.pixel(check.width() - 4, check.height() / 2);
            const QList<int> checkColumns = inkColumns(check, QImage(), background);
            // With a second picture given, the background argument is not used.
            const QList<int> textColumns = inkColumns(shown, check, 0);
            QVERIFY2(!checkColumns.isEmpty(), qPrintable(where + QStringLiteral(": no check picture")));
            QVERIFY2(!textColumns.isEmpty(), qPrintable(where + QStringLiteral(": no text")));
            QVERIFY2(checkColumns.last() < textColumns.first(),
                     qPrintable(where + QStringLiteral(": the check (columns %1 to %2) runs into the text (columns %3 to %4)")
                                    .arg(checkColumns.first()).arg(checkColumns.last())
                                    .arg(textColumns.first()).arg(textColumns.last())));
            // The text is whole: as wide as the same text drawn in the same font with room to spare.
            QImage free(shown.width() * 3, shown.height(), QImage::Format_RGB32);
            // Drawn at three times the width and without the style sheet, the text cannot be cut
            // here, so its ink width is the measure for the button's text.
            free.fill(Qt::white);
            {
                // The block ends the painter before the picture is read.
                QPainter painter(&free);
                painter.setFont(button->font());
                painter.setPen(Qt::black);
                painter.drawText(free.rect(), Qt::AlignCenter, button->text());
            }
            const QList<int> freeColumns = inkColumns(free, QImage(), qRgb(255, 255, 255));
            QVERIFY(!freeColumns.isEmpty());
            // Both edge columns count: ink from column 30 to 89 is 60 wide. The check below lets
            // the button's text be one column narrower than the free one.
            const int width = textColumns.last() - textColumns.first() + 1;
            const int freeWidth = freeColumns.last() - freeColumns.first() + 1;
            QVERIFY2(width >= freeWidth - 1,
                     qPrintable(where + QStringLiteral(": text %1 px wide, %2 px with room").arg(width).arg(freeWidth)));
            // ...and keeps clear of the button's border (1 px) by 4 px at least.
            QVERIFY2(textColumns.last() <= shown.width() - 1 - 1 - 4,
                     qPrintable(where + QStringLiteral(": text ends at column %1 of %2").arg(textColumns.last()).arg(shown.width())));
            // Two rounds click twice, so the button ends in the state it started in.
            button->click();
        }
    }
}

QTEST_MAIN(OutputViewTest)
#include "tst_outputview.moc"
