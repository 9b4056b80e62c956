// The configuration frame: module object, page stack, page host states, the panel base's
// time-out rule and reply matchers.

#include "brisolet.h"
#include "cfgbasewidget1.h"
#include "cfgparentwidget1.h"
#include "cfgreply.h"
#include "cfgtestkit.h"
#include "cfgvaluerule.h"
#include "cfgitemtables.h"
#include "cfgunavailablewidget.h"
#include "panels/config/cfgagnsswidget.h"
#include "stackedwidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

// QtTest carries table columns as QVariant values, so the rule needs a metatype before addColumn
// and QFETCH can use it. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(CfgValueRule)

namespace {

// Row of the AGNSS item in the table of family 1. If an item is inserted above it, every test that
// chooses this row works on another panel.
constexpr int kAgnssRow = 23;

// A panel whose matcher is chosen by the test.
class TestPanel : public CfgBaseWidget1
{
    Q_OBJECT

public:
    // The mode also decides how the key is read: Poll, Echo and Cfg take the start of a line such
    // as "$CONFIG,AGNSS", Block and BlockOfThree a list parted by "|", the two Run modes one
    // listing key. EchoLines ignores it.
    enum Mode { Poll, Echo, Cfg, EchoLines, Block, BlockOfThree, Run, RunOfThree };
    TestPanel(Mode mode, const QString &key) : m_mode(mode), m_key(key) {}

    // Lines in the order in which the matcher passed them on. A refused line is recorded too,
    // because it is appended before its fields are counted.
    QStringList parsed;
    int resets = 0;   // ends and replacements of a request announced to the panel

    void onUpdateBuffer(QByteArray data) override
    {
        // The base class takes the bytes first. When it answers false there is nothing to match,
        // so no matcher runs on bytes that belong to no request.
        if (!acceptBytes(data))
            return;
        switch (m_mode) {
        case Poll: checkPollReply(m_key); break;
        case Echo: checkEchoReply(m_key); break;
        case Cfg: checkCfgReply(m_key); break;
        case EchoLines: checkEchoLines(); break;
        // Block gives the serial-port key start "COM" as the end of the block. BlockOfThree gives
        // no end and relies on the count of three lines instead.
        case Block: checkPollBlock(m_key.split(QLatin1Char('|')), QStringLiteral("COM")); break;
        case BlockOfThree: checkPollBlock(m_key.split(QLatin1Char('|')), QString(), 3); break;
        case Run:
        case RunOfThree:
            // For the key PPP the run begins at "$CONFIG,PPP,". The trailing comma keeps PPPX out,
            // and the lambda compares the whole key of each line. A count of 0 leaves the end to
            // the next foreign line; 3 ends the run by count.
            checkPollRun(QStringLiteral("$CONFIG,") + m_key + QLatin1Char(','), QString(),
                         [this](const QString &line) { return CfgReply::listingKey(line) == m_key; },
                         m_mode == RunOfThree ? 3 : 0);
            break;
        }
    }
    bool parseReply(QString line) override
    {
        parsed << line;
        // Six fields is the shape of a good line here: "$CONFIG,PPP,CONFIG PPP DISABLE*hh" splits
        // into $CONFIG, PPP, CONFIG, PPP, DISABLE and hh. A line without checksum has five and is
        // refused, one with two more words has eight and is refused as well.
        return CfgReply::splitFields(line).size() == 6;
    }

protected:
    // Only counts the calls, so a test can compare how often the base class announced an end or a
    // replacement.
    void requestReset() override { ++resets; }

private:
    Mode m_mode;
    QString m_key;
};

// A panel with one ruled edit (0 to 10) that composes "SET <value>" as the edit changes.
class ComposingPanel : public CfgBaseWidget1
{
    Q_OBJECT

public:
    explicit ComposingPanel(QTextBrowser *editor) : CfgBaseWidget1(nullptr, editor)
    {
        edit = new QLineEdit(this);
        other = new QLineEdit(this);
        setValueRule(edit, CfgValueRule::integer(0, 10), QStringLiteral("Value:"));
        setValueRule(other, CfgValueRule::integer(0, 10), QStringLiteral("Other"));
        // textChanged fires for typing and for setText() alike, so a value read from the receiver
        // reaches compose() by this way too. The other edit is left unconnected on purpose of the
        // tests: changing it composes nothing.
        connect(edit, &QLineEdit::textChanged, this, &ComposingPanel::compose);
        // The base class gets its own way to compose, which it uses after a good read. The tests
        // expect one command per read even though filling the edit also emits textChanged.
        setComposer([this] { compose(); });
    }
    void compose()
    {
        // The list names the edits whose values are in the command, and only these are judged.
        // writeCommand() returns false when a value is refused, so the counter grows only with
        // commands that reached the editor.
        if (writeCommand(QStringLiteral("SET %1\r\nSET B\r\n").arg(edit->text()), {edit}))
            ++written;
    }
    void onUpdateBuffer(QByteArray data) override
    {
        if (acceptBytes(data))
            checkPollReply(QStringLiteral("$CONFIG,SET,"));
    }
    bool parseReply(QString line) override
    {
        const QStringList fields = CfgReply::splitFields(line);
        // The field count is checked before the edit is touched, so a malformed line leaves the
        // shown value and the composed command as they were.
        if (fields.size() != 6)
            return false;
        // Field 4 is the value: "$CONFIG,SET,CONFIG SET 4*hh" gives $CONFIG, SET, CONFIG, SET, 4
        // and hh, counted from 0.
        edit->setText(fields.at(4));
        return true;
    }

    QLineEdit *edit = nullptr;
    QLineEdit *other = nullptr;
    int written = 0;   // commands put into the editor
};

// A panel of two lines, each with a ruled edit (0 to 10): "A <a>" and "B <b>".
class TwoLinePanel : public CfgBaseWidget1
{
    Q_OBJECT

public:
    explicit TwoLinePanel(QTextBrowser *editor) : CfgBaseWidget1(nullptr, editor)
    {
        a = new QLineEdit(this);
        b = new QLineEdit(this);
        // One label ends in a full-width colon and the other in none, so the refusal texts can
        // show that the colon is dropped from the field name.
        setValueRule(a, CfgValueRule::integer(0, 10), QStringLiteral("A："));
        setValueRule(b, CfgValueRule::integer(0, 10), QStringLiteral("B"));
        for (QLineEdit *edit : {a, b})
            connect(edit, &QLineEdit::textChanged, this, &TwoLinePanel::compose);
    }
    void compose()
    {
        // Each line is paired with the edits it uses. That lets one line be held back while the
        // other stays in the editor, which a single command text could not do.
        writeLines({{QStringLiteral("A %1\r\n").arg(a->text()), {a}}, {QStringLiteral("B %1\r\n").arg(b->text()), {b}}});
    }
    void onUpdateBuffer(QByteArray) override {}

    QLineEdit *a = nullptr;
    QLineEdit *b = nullptr;
};

// A module object on a page stack, with the host and its controls at hand.
struct Fixture
{
    // The spy is connected before a family is opened, so it also catches the query that the
    // opening sends.
    explicit Fixture(const QString &lang = QStringLiteral("CN"))
        : brisolet(&stack, lang), sent(&brisolet, &Brisolet::sendCmdRequest)
    {
        tree = brisolet.getTreeWidget();
    }
    // This body runs before the members are destroyed, so the tree is deleted while the module
    // object still exists.
    ~Fixture() { delete tree; }

    // Opens a family; what the opening sent (row 0's query) is kept apart from what follows.
    void open(int family)
    {
        brisolet.addItemToTree(family);
        // Copied before the spy is cleared. Swapping the two steps would lose the opening query,
        // and without the clear every later comparison would have to begin with it.
        openingQueries = sentTexts();
        sent.clear();
        // The host can be looked up only after a family was added; before that the stack holds
        // none.
        host = stack.findChild<CFGParentWidget1 *>();
        QVERIFY(host);
        editor = host->findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
        status = host->findChild<QLabel *>(QStringLiteral("StatusLabel"));
        sendButton = host->findChild<QPushButton *>(QStringLiteral("SendButton"));
        checkButton = host->findChild<QPushButton *>(QStringLiteral("checkButton"));
        saveButton = host->findChild<QPushButton *>(QStringLiteral("saveButton"));
        timer = host->findChild<QTimer *>(QStringLiteral("replyTimer"));
    }
    // Emits the tree's own signal, so the code behind a click runs without a shown window or mouse
    // events. The tree's current item does not change. The row has to exist, since topLevelItem()
    // gives null beyond the end.
    void choose(int row) { emit tree->itemClicked(tree->topLevelItem(row), 0); }
    // Bytes enter at the module object and not at a panel, so the routing to the current panel is
    // part of what these tests cover.
    void feed(const QByteArray &bytes) { brisolet.onUpdateBuffer(bytes); }
    QStringList sentTexts() const
    {
        QStringList texts;
        for (const QList<QVariant> &args : sent)
            texts << args.at(0).toString();
        return texts;
    }
    // Searches the current panel only, because object names such as "radio_Yes" can occur in
    // several panels. Call it again after another row is chosen; it gives null when the panel has
    // no such button.
    QRadioButton *radio(const char *name) const
    {
        return host->currentPanel()->findChild<QRadioButton *>(QLatin1String(name));
    }

    // The order of these three members matters: the module object takes the stack's address and
    // the spy takes the module object's. Members are built from top to bottom and destroyed in
    // reverse, so each one outlives its user.
    StackedWidget stack;
    Brisolet brisolet;
    QSignalSpy sent;
    QStringList openingQueries;
    QTreeWidget *tree = nullptr;
    CFGParentWidget1 *host = nullptr;
    QTextBrowser *editor = nullptr;
    QLabel *status = nullptr;
    QPushButton *sendButton = nullptr;
    QPushButton *checkButton = nullptr;
    QPushButton *saveButton = nullptr;
    QTimer *timer = nullptr;
};

// A whole listing line with checksum and CR LF, the answer a running AGNSS query accepts.
const QByteArray kAgnssEnable = listingLine("AGNSS", "CONFIG AGNSS ENABLE");

} // namespace

// QtTest runs the private slots in the order of declaration and repeats a slot for each row of the
// slot with the same name plus "_data". Most cases drive the module through Fixture; those for
// matchers, rules and composing use the small panels above without a host.
class FrameTest : public QObject
{
    Q_OBJECT

private slots:
    void stackedWidgetFollowsCurrentPage();
    void languageFile_data();
    void languageFile();
    void bytesBeforeFirstFamilyAreDropped();
    void familyTree_data();
    void familyTree();
    void sameFamilyKeepsPanels();
    void familyChangeDeletesPanels();
    void secondQueryWhileRunningSendsOne();
    void sendReplacesRunningRequest();
    void saveSendsSaveconfig_data();
    void saveSendsSaveconfig();
    void sendBytes_data();
    void sendBytes();
    void wireText_data();
    void wireText();
    void querySuccessLeavesCommandInEditor();
    void queryFailure();
    void timeoutReportedOnceThenIdle();
    void hostTimerReportsTimeout();
    void lateEchoIsNotTheNewAnswer();
    void standInRowSendsNothing();

    void checkTimeoutTable_data();
    void checkTimeoutTable();
    void matchers_data();
    void matchers();
    void blockPassesOnlyItsKeys();
    void finishRequestEmitsBeforeClearing();
    void everyRequestEndIsAnnounced();

    // The data slots are paired by name, so it does not matter that valueRules() stands further
    // down than its table.
    void valueRules_data();
    void replyChecksums_data();
    void replyChecksums();
    void valueRules();
    void refusedValueIsNeverComposed();
    void refusalTexts_data();
    void refusalTexts();
    void refusedLineHeldBackOthersKept();
    void readValuesComposeOnceAfterGoodRead();
    void failedReadLeavesEditor();
};

void FrameTest::stackedWidgetFollowsCurrentPage()
{
    StackedWidget stack;
    // Without a page there is no current page to ask for a size. The stack then answers 0 by 0 and
    // not the invalid size that a bare QWidget reports.
    QCOMPARE(stack.sizeHint(), QSize(0, 0));
    QCOMPARE(stack.minimumSizeHint(), QSize(0, 0));

    QWidget small;
    small.setMinimumSize(30, 20);
    QWidget large;
    large.setMinimumSize(300, 200);
    stack.addWidget(&small);
    stack.addWidget(&large);
    stack.setCurrentWidget(&large);
    QCOMPARE(stack.minimumSizeHint(), large.minimumSizeHint());
    QCOMPARE(stack.sizeHint(), large.sizeHint());
    stack.setCurrentWidget(&small);
    QCOMPARE(stack.minimumSizeHint(), small.minimumSizeHint());
    stack.removeWidget(&small);
    stack.removeWidget(&large);
}

void FrameTest::languageFile_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("queryOk");
    // English comes first on purpose of the order: the CN row that follows in the same process
    // would fail if the English texts of this row stayed installed. Only the exact "EN" selects
    // English; "en", "CH" and an empty name give Chinese.
    QTest::newRow("EN") << "EN" << "Query succeeded";
    QTest::newRow("CN") << "CN" << "查询成功";
    QTest::newRow("CH") << "CH" << "查询成功";
    QTest::newRow("en") << "en" << "查询成功";
    QTest::newRow("empty") << "" << "查询成功";
}

void FrameTest::languageFile()
{
    QFETCH(QString, lang);
    QFETCH(QString, queryOk);
    Fixture f(lang);
    // translate() returns its source text when no installed translation has it, and the sources
    // are Chinese. The fixture has to be alive here, because building it installs the language.
    QCOMPARE(QCoreApplication::translate("CFGParentWidget1", "查询成功"), queryOk);
}

void FrameTest::bytesBeforeFirstFamilyAreDropped()
{
    Fixture f;
    // Even a well-formed answer must not create the host or send anything while no family has been
    // added.
    f.feed(kAgnssEnable);
    QVERIFY(!f.stack.findChild<CFGParentWidget1 *>());
    QCOMPARE(f.sent.count(), 0);
}

void FrameTest::familyTree_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("saveVisible");
    QTest::addColumn<QStringList>("opening");
    const QStringList serialPortQuery{"config\r\n"};
    QTest::newRow("1") << 1 << 33 << true << serialPortQuery;
    QTest::newRow("2") << 2 << 33 << true << serialPortQuery;
    QTest::newRow("7 timing") << 7 << 16 << false << QStringList{"$CFGUTCSTD\r\n"};
    const QStringList receiverInfoQuery{"$PDTINFO\r\n"};
    QTest::newRow("4") << 4 << 26 << false << receiverInfoQuery;
    QTest::newRow("5") << 5 << 27 << false << receiverInfoQuery;
    // Families without a table still get a host page with a visible save button, but they have no
    // rows, send no opening query and have no current panel.
    QTest::newRow("3 no table") << 3 << 0 << true << QStringList();
    QTest::newRow("8 no table") << 8 << 0 << true << QStringList();
}

void FrameTest::familyTree()
{
    QFETCH(int, family);
    QFETCH(int, items);
    QFETCH(bool, saveVisible);
    QFETCH(QStringList, opening);
    Fixture f;
    f.open(family);
    QCOMPARE(f.tree->topLevelItemCount(), items);
    // isHidden() tells whether the button was hidden explicitly. isVisible() would be false in
    // every row, since no window is shown in these tests.
    QCOMPARE(!f.saveButton->isHidden(), saveVisible);
    // Row 0 of the CONFIG table (the serial ports), of the $CFG tables (the receiver information)
    // and of the timing table (the UTC standard) queries at once; table-less families show an
    // empty page.
    QCOMPARE(f.openingQueries, opening);
    // The reply timer has to run exactly when the opening sent a query. A running timer without a
    // request would have nothing to report.
    QCOMPARE(f.timer->isActive(), !opening.isEmpty());
    if (!opening.isEmpty())
        QVERIFY(f.host->currentPanel()->pollPending);
    if (items == 0)
        QVERIFY(!f.host->currentPanel());
}

void FrameTest::sameFamilyKeepsPanels()
{
    Fixture f;
    f.open(1);
    f.choose(kAgnssRow);
    // A QPointer turns null when its object is deleted, so the later check can tell a kept panel
    // from a rebuilt one without touching freed memory.
    QPointer<CfgBaseWidget1> panel = f.host->currentPanel();
    QTreeWidgetItem *firstItem = f.tree->topLevelItem(0);
    // Leaves a mark on the panel. A panel built anew would show neither button checked, as the
    // family-change test below expects.
    f.radio("radio_Yes")->click();

    f.brisolet.addItemToTree(1);
    // The same item pointer shows that the tree was not filled again, which an equal number of
    // items could not show.
    QCOMPARE(f.tree->topLevelItem(0), firstItem);
    QVERIFY(panel);
    // The request of a row left behind does not block the next one: each choice of a row sends its
    // own query although none was answered. Only a repeated query on the same panel is held back.
    f.choose(kAgnssRow);
    QCOMPARE(f.host->currentPanel(), panel.data());
    QVERIFY(f.radio("radio_Yes")->isChecked());
    // The AGNSS item, row 0 chosen again with the family, the AGNSS item.
    QCOMPARE(f.sentTexts(), QStringList({"config\r\n", "config\r\n", "config\r\n"}));
}

void FrameTest::familyChangeDeletesPanels()
{
    Fixture f;
    f.open(1);
    f.choose(kAgnssRow);
    QPointer<CfgBaseWidget1> panel = f.host->currentPanel();
    f.radio("radio_No")->click();

    f.brisolet.addItemToTree(7);
    // No event loop runs between the family change and this check, so the panel has to be deleted
    // at once; a deleteLater() would still be waiting here.
    QVERIFY(!panel);
    QCOMPARE(f.tree->topLevelItemCount(), 16);
    // The command composed by the deleted panel has to go with it, or the send button would send
    // it under another family.
    QVERIFY(f.editor->toPlainText().isEmpty());

    f.brisolet.addItemToTree(1);
    QCOMPARE(f.tree->topLevelItemCount(), 33);
    f.choose(kAgnssRow);
    QVERIFY(f.host->currentPanel());
    // Going back to the first family builds a new panel: the "No" clicked before the change is
    // forgotten, and no answer has filled the buttons yet.
    QVERIFY(!f.radio("radio_Yes")->isChecked());
    QVERIFY(!f.radio("radio_No")->isChecked());
}

void FrameTest::secondQueryWhileRunningSendsOne()
{
    Fixture f;
    f.open(1);
    f.choose(kAgnssRow);
    QCOMPARE(f.sentTexts(), QStringList({"config\r\n"}));
    // Choosing the row has already started a query, so both clicks fall into a running request and
    // have to send nothing.
    f.checkButton->click();
    f.checkButton->click();
    QCOMPARE(f.sent.count(), 1);

    f.feed(kAgnssEnable);
    QCOMPARE(f.status->text(), QStringLiteral("查询成功"));
    // The answer ends the request and stops the timer. Only now does the check button send a
    // second query.
    QVERIFY(!f.timer->isActive());
    f.checkButton->click();
    QCOMPARE(f.sentTexts(), QStringList({"config\r\n", "config\r\n"}));
    QVERIFY(f.timer->isActive());
}

void FrameTest::sendReplacesRunningRequest()
{
    Fixture f;
    f.open(1);
    f.choose(kAgnssRow);
    f.radio("radio_No")->click();
    // A send does not wait for the running query but takes its place: the pending flag moves from
    // the query to the set, and the timer now guards the set.
    f.sendButton->click();
    QCOMPARE(f.sentTexts(), QStringList({"config\r\n", "CONFIG AGNSS DISABLE \r\n"}));
    QVERIFY(f.host->currentPanel()->cfgPending);
    QVERIFY(!f.host->currentPanel()->pollPending);
    QVERIFY(f.timer->isActive());

    // The listing no longer answers anything.
    f.feed(kAgnssEnable);
    // The listing line would have been a good answer a moment ago. Now the status stays empty and
    // the radio button unchanged, so a stale answer cannot overwrite the choice that was just
    // sent.
    QVERIFY(f.status->text().isEmpty());
    QVERIFY(!f.radio("radio_Yes")->isChecked());
    f.feed(ackLine("CONFIG AGNSS DISABLE"));
    QCOMPARE(f.status->text(), QStringLiteral("配置成功"));
    QVERIFY(!f.timer->isActive());
}

void FrameTest::saveSendsSaveconfig_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("queried");
    QTest::addColumn<QString>("saved");
    QTest::newRow("CN") << "CN" << "查询成功" << "保存指令已发送";
    QTest::newRow("EN") << "EN" << "Query succeeded" << "Save command sent";
}

void FrameTest::saveSendsSaveconfig()
{
    QFETCH(QString, lang);
    QFETCH(QString, queried);
    QFETCH(QString, saved);
    Fixture f(lang);
    f.open(1);
    f.choose(kAgnssRow);
    // Saving while the AGNSS query is still running shows that the two do not disturb each other:
    // the save goes out, and the listing fed afterwards is still accepted as the answer.
    f.saveButton->click();
    QCOMPARE(f.sentTexts(), QStringList({"config\r\n", "saveconfig\r\n"}));
    QCOMPARE(f.status->text(), saved);
    // The running query is untouched.
    QVERIFY(f.host->currentPanel()->pollPending);
    QVERIFY(f.timer->isActive());
    f.feed(kAgnssEnable);
    QCOMPARE(f.status->text(), queried);

    // An earlier result does not stay on the status line.
    f.saveButton->click();
    QCOMPARE(f.sentTexts(), QStringList({"config\r\n", "saveconfig\r\n", "saveconfig\r\n"}));
    // The status showed the query's success just before, so equality here means that the second
    // save replaced it.
    QCOMPARE(f.status->text(), saved);
}

void FrameTest::sendBytes_data()
{
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("composed command") << "CONFIG AGNSS ENABLE \r\n" << QStringList{"CONFIG AGNSS ENABLE \r\n"};
    // All lines leave in one signal, not one signal per line: two editor lines become the single
    // text "CONFIG A 1\r\nCONFIG B 2\r\n".
    QTest::newRow("two lines by LF") << "CONFIG A 1\nCONFIG B 2" << QStringList{"CONFIG A 1\r\nCONFIG B 2\r\n"};
    // A reply line a good query put into the editor, sent again as it stands.
    QTest::newRow("reply line without line end") << "$CFGPRT,2,h0,115200,129,35*69"
                                                 << QStringList{"$CFGPRT,2,h0,115200,129,35*69\r\n"};
    QTest::newRow("two lines by CR LF") << "CONFIG A 1\r\nCONFIG B 2\r\n"
                                        << QStringList{"CONFIG A 1\r\nCONFIG B 2\r\n"};
    QTest::newRow("empty") << "" << QStringList{};
}

void FrameTest::sendBytes()
{
    QFETCH(QString, editorText);
    QFETCH(QStringList, sent);
    Fixture f;
    f.open(1);
    // A text left on the status line must be cleared by the click in every row, also in the one
    // where the empty editor sends nothing.
    f.status->setText(QStringLiteral("old"));
    // The editor keeps line ends as paragraph breaks and returns "\n" for them, so a CR LF put in
    // here does not come back as such and has to be restored on sending.
    f.editor->setPlainText(editorText);
    f.sendButton->click();
    QCOMPARE(f.sentTexts(), sent);
    QVERIFY(f.status->text().isEmpty());
}

// CR LF, LF and a lone CR each count as one line end and become CR LF. A last line without an end
// gets one, while an empty text stays empty and does not turn into a bare line end.
void FrameTest::wireText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wire");
    QTest::newRow("CR LF kept once") << "CONFIG AGNSS ENABLE \r\n" << "CONFIG AGNSS ENABLE \r\n";
    QTest::newRow("LF") << "A\nB\n" << "A\r\nB\r\n";
    QTest::newRow("lone CR") << "A\rB" << "A\r\nB\r\n";
    QTest::newRow("mixed") << "A\r\nB\nC\r" << "A\r\nB\r\nC\r\n";
    QTest::newRow("no line end") << "A" << "A\r\n";
    QTest::newRow("last line without line end") << "A\r\nB" << "A\r\nB\r\n";
    // The second "\n" is an empty line of its own and is kept, so "A\n\n" becomes "A\r\n\r\n".
    QTest::newRow("empty line kept") << "A\n\n" << "A\r\n\r\n";
    QTest::newRow("empty") << "" << "";
}

void FrameTest::wireText()
{
    QFETCH(QString, text);
    QFETCH(QString, wire);
    QCOMPARE(CfgReply::toWireText(text), wire);
}

void FrameTest::querySuccessLeavesCommandInEditor()
{
    Fixture f;
    f.open(1);
    f.choose(kAgnssRow);
    // The wanted line stands between the lines of two serial ports, so the panel has to pick it
    // out by its key and ignore what comes before and after.
    f.feed("$CONFIG,COM1,CONFIG COM1 115200*2B\r\n" + listingLine("AGNSS", "CONFIG AGNSS ENABLE")
           + listingLine("COM2", "CONFIG COM2 115200"));
    QCOMPARE(f.status->text(), QStringLiteral("查询成功"));
    QVERIFY(f.radio("radio_Yes")->isChecked());
    // After a good read the editor holds the command that matches the shown setting, not the raw
    // listing line. Send can therefore be clicked at once and gives a valid command.
    QVERIFY(!f.editor->toPlainText().contains(QLatin1String("$CONFIG")));
    f.sendButton->click();
    QCOMPARE(f.sent.last().at(0).toString(), QStringLiteral("CONFIG AGNSS ENABLE \r\n"));
}

void FrameTest::queryFailure()
{
    Fixture f;
    f.open(1);
    f.choose(kAgnssRow);
    f.feed("$CONFIG,AGNSS,CONFIG AGNSS ENABLE\r\n");   // no checksum: five fields
    QCOMPARE(f.status->text(), QStringLiteral("查询失败"));
    QVERIFY(!f.radio("radio_Yes")->isChecked());
}

void FrameTest::timeoutReportedOnceThenIdle()
{
    // Declared before the fixture, so the time is under the test's control when the opening query
    // is armed, and stays so until the fixture is gone.
    ManualClock clock;
    Fixture f;
    f.open(1);
    f.choose(kAgnssRow);
    QSignalSpy states(f.host->currentPanel(), &CfgBaseWidget1::pollAndCfgState);
    // The limit is 3 seconds. At 2 the request is still alive, so the piece fed next is taken in
    // and no state is reported.
    clock.advance(2);
    f.feed("$CONFIG,COM1,");
    QCOMPARE(states.count(), 0);
    clock.advance(1);
    // These bytes would complete a COM1 line, but they arrive at 3 seconds: the time-out is
    // checked when bytes come in and ends the request before they can count.
    f.feed("CONFIG COM1 115200*2B\r\n");
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.at(0).at(1).toInt(), int(CfgReplyTimeout));
    QCOMPARE(f.status->text(), QStringLiteral("查询响应超时"));
    QVERIFY(!f.host->currentPanel()->pollPending);

    // Late reply and later bytes: nothing more.
    f.feed(kAgnssEnable);
    f.feed("more\r\n");
    // The late answer neither reports a second state nor changes the radio button, because no
    // request is pending any more.
    QCOMPARE(states.count(), 1);
    QVERIFY(!f.radio("radio_Yes")->isChecked());

    // A set times out the same way.
    f.radio("radio_Yes")->click();
    f.sendButton->click();
    clock.advance(3);
    // A single byte is enough to trigger the check, here for the set. The echo fed afterwards
    // comes too late and leaves the time-out text on the status line.
    f.feed("x");
    QCOMPARE(f.status->text(), QStringLiteral("配置响应超时"));
    QCOMPARE(states.count(), 2);
    f.feed(ackLine("CONFIG AGNSS ENABLE"));
    QCOMPARE(states.count(), 2);
    QCOMPARE(f.status->text(), QStringLiteral("配置响应超时"));
}

void FrameTest::hostTimerReportsTimeout()
{
    ManualClock clock;
    Fixture f;
    f.open(1);
    // Shortened so that the test need not wait for the real interval. The timer and the manual
    // clock are separate: the timer only prompts the check, and the clock has to be 3 seconds
    // ahead for the check to report.
    f.timer->setInterval(20);
    f.choose(kAgnssRow);
    clock.advance(3);
    // No bytes are fed in this case. The waiting macro runs the event loop, in which the host's
    // timer fires and reports on its own.
    QTRY_COMPARE_WITH_TIMEOUT(f.status->text(), QStringLiteral("查询响应超时"), 5000);
    QVERIFY(!f.host->currentPanel()->pollPending);
}

void FrameTest::lateEchoIsNotTheNewAnswer()
{
    ManualClock clock;
    Fixture f;
    f.open(1);
    f.choose(kAgnssRow);
    f.feed(kAgnssEnable);
    f.radio("radio_No")->click();
    f.sendButton->click();
    clock.advance(3);
    // Bare line ends are no answer, but they make the panel look at the clock, which ends the
    // DISABLE request.
    f.feed("\r\n");
    QCOMPARE(f.status->text(), QStringLiteral("配置响应超时"));

    f.radio("radio_Yes")->click();
    f.sendButton->click();
    f.feed(ackLine("CONFIG AGNSS DISABLE"));   // the earlier command's echo, late
    // The late echo says OK and begins like the expected one, yet its text is DISABLE while ENABLE
    // was sent. Accepting it would report a success for a command that is still unanswered.
    QVERIFY(f.status->text().isEmpty());
    f.feed(ackLine("CONFIG AGNSS ENABLE"));
    QCOMPARE(f.status->text(), QStringLiteral("配置成功"));
}

void FrameTest::standInRowSendsNothing()
{
    // A row whose panel is not part of this build yet.
    int standIn = -1;
    const CfgItemTable *table = cfgItemTableForFamily(1);
    for (int row = 0; row < table->count() && standIn < 0; ++row) {
        if (table->items.at(row)->meta.className() == QByteArray(CfgUnavailableWidget::staticMetaObject.className()))
            standIn = row;
    }
    // With a real panel in every row there is nothing to try, so the case is skipped and not
    // passed.
    if (standIn < 0)
        QSKIP("every row has its panel");
    Fixture f;
    f.open(1);
    f.choose(standIn);
    f.checkButton->click();
    QCOMPARE(f.sent.count(), 0);
    // The opening query had started the timer. It has to be stopped when this row is chosen, or it
    // would go on for a panel that has no request.
    QVERIFY(!f.timer->isActive());
    QVERIFY(f.host->currentPanel()->findChild<QLabel *>(QStringLiteral("label_unavailable")));
}

void FrameTest::checkTimeoutTable_data()
{
    QTest::addColumn<int>("pending");   // 0 none, 1 query, 2 set
    QTest::addColumn<uint>("stamp");
    QTest::addColumn<uint>("now");
    QTest::addColumn<bool>("result");
    QTest::addColumn<uint>("stampAfter");
    QTest::addColumn<int>("reports");
    QTest::newRow("idle") << 0 << 0u << 100u << false << 0u << 0;
    // A stamp of 0 means that the request has no start time yet. The first check then stores the
    // current time, 100, and counts from there.
    QTest::newRow("unstamped") << 1 << 0u << 100u << true << 100u << 0;
    QTest::newRow("same second") << 1 << 100u << 100u << true << 100u << 0;
    QTest::newRow("two seconds") << 2 << 100u << 102u << true << 100u << 0;
    QTest::newRow("three seconds, query") << 1 << 100u << 103u << false << 0u << 1;
    QTest::newRow("three seconds, set") << 2 << 100u << 103u << false << 0u << 1;
    // The difference is taken in unsigned 32-bit arithmetic: 1 - 0xFFFFFFFF gives 2, which is
    // below 3, so the request stays alive. A signed or wider difference would misjudge it.
    QTest::newRow("across the wrap") << 1 << 0xFFFFFFFFu << 1u << true << 0xFFFFFFFFu << 0;
    QTest::newRow("long after") << 2 << 100u << 5000u << false << 0u << 1;
}

void FrameTest::checkTimeoutTable()
{
    QFETCH(int, pending);
    QFETCH(uint, stamp);
    QFETCH(uint, now);
    QFETCH(bool, result);
    QFETCH(uint, stampAfter);
    QFETCH(int, reports);
    ManualClock clock(now);
    TestPanel panel(TestPanel::Poll, QStringLiteral("$X"));
    QSignalSpy states(&panel, &CfgBaseWidget1::pollAndCfgState);
    panel.pollPending = pending == 1;
    panel.cfgPending = pending == 2;
    panel.requestStamp = stamp;
    // Leftover bytes show that a time-out also empties the buffer; otherwise the next request
    // could match against the rest of an old answer.
    panel.replyBuffer = "partial";

    QCOMPARE(panel.checkTimeout(), result);
    QCOMPARE(panel.requestStamp, quint32(stampAfter));
    QCOMPARE(states.count(), reports);
    if (reports) {
        // The first argument tells a query (true) from a set (false). The host needs it to choose
        // between the two time-out texts.
        QCOMPARE(states.at(0).at(0).toBool(), pending == 1);
        QCOMPARE(states.at(0).at(1).toInt(), int(CfgReplyTimeout));
        QVERIFY(states.at(0).at(2).toString().isEmpty());
        QVERIFY(!panel.pollPending && !panel.cfgPending);
        QVERIFY(panel.replyBuffer.isEmpty());
        // Reported once.
        clock.advance(10);
        // Ten more seconds pass, but with the pending flags cleared the check has nothing to
        // report, so the count stays at 1.
        QVERIFY(!panel.checkTimeout());
        QCOMPARE(states.count(), 1);
    }
}

void FrameTest::matchers_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sentText");
    QTest::addColumn<int>("markers");
    QTest::addColumn<QList<QByteArray>>("chunks");
    // The flag is the second signal argument: 0 for success, 1 for failure. The text is the third
    // argument and stays empty unless a matcher has something to hand over.
    QTest::addColumn<int>("flag");   // -1: still waiting after the last chunk
    QTest::addColumn<QString>("text");

    const QByteArray agnss = listingLine("AGNSS", "CONFIG AGNSS ENABLE");
    const QString agnssText = QString::fromLatin1(agnss);
    // The key and the value are complete in the first piece, but the decision has to wait until CR
    // LF arrives in the second.
    QTest::newRow("query: key and CR LF in different chunks")
        << int(TestPanel::Poll) << "$CONFIG,AGNSS" << "" << 0
        << QList<QByteArray>{agnss.left(agnss.size() - 2), "\r\n"} << 0 << agnssText;
    // Byte 30 falls inside the value: the first piece ends in "CONFIG AGNSS ENA". Deciding on it
    // would read a cut word.
    QTest::newRow("query: line cut inside a value")
        << int(TestPanel::Poll) << "$CONFIG,AGNSS" << "" << 0
        << QList<QByteArray>{agnss.left(30), agnss.mid(30)} << 0 << agnssText;
    // The text handed over starts at the key and runs to the end of the buffer, so it includes the
    // beginning of the next line, "$CONFIG,COM2".
    QTest::newRow("query: bytes before the key dropped")
        << int(TestPanel::Poll) << "$CONFIG,AGNSS" << "" << 0
        << QList<QByteArray>{"xx\r\n" + listingLine("COM1", "CONFIG COM1 9600"), agnss + "$CONFIG,COM2"}
        << 0 << agnssText + "$CONFIG,COM2";
    QTest::newRow("query: key absent") << int(TestPanel::Poll) << "$CONFIG,AGNSS" << "" << 0
                                       << QList<QByteArray>{listingLine("COM1", "CONFIG COM1 9600")} << -1
                                       << "";
    QTest::newRow("query: refused line") << int(TestPanel::Poll) << "$CONFIG,AGNSS" << "" << 0
                                         << QList<QByteArray>{"$CONFIG,AGNSS,CONFIG AGNSS ENABLE\r\n"} << 1
                                         << "";

    QTest::newRow("echo: OK") << int(TestPanel::Echo) << "$command,CONFIG AGNSS" << "CONFIG AGNSS ENABLE \r\n"
                              << 0 << QList<QByteArray>{ackLine("CONFIG AGNSS ENABLE")} << 0 << "";
    QTest::newRow("echo: ok in lower case")
        << int(TestPanel::Echo) << "$command,CONFIG AGNSS" << "CONFIG AGNSS ENABLE \r\n" << 0
        << QList<QByteArray>{ackLine("CONFIG AGNSS ENABLE", "ok")} << 0 << "";
    // The echoed command contains "OK" inside TOKYO01. Only the response field may decide, and it
    // says that parsing failed.
    QTest::newRow("echo: OK only inside the echoed text")
        << int(TestPanel::Echo) << "$command,CONFIG ANTENNA" << "CONFIG ANTENNA TOKYO01\r\n" << 0
        << QList<QByteArray>{ackLine("CONFIG ANTENNA TOKYO01", "PARSING FAILED")} << 1 << "";
    QTest::newRow("echo: no response field")
        << int(TestPanel::Echo) << "$command,CONFIG AGNSS" << "CONFIG AGNSS ENABLE \r\n" << 0
        << QList<QByteArray>{withChecksum("command,CONFIG AGNSS ENABLE OK")} << 1 << "";
    // Text before the echo is ignored, and the word "response" is cut in two. After the second
    // piece the line reads OK but has no line end, so the request must still be open.
    QTest::newRow("echo: CR LF in the next chunk")
        << int(TestPanel::Echo) << "$command,CONFIG AGNSS" << "CONFIG AGNSS ENABLE \r\n" << 0
        << QList<QByteArray>{"junk$command,CONFIG AGNSS ENABLE,resp", "onse: OK*00", "\r\n"} << 0 << "";
    // The first echo is a failure, but of another command. It is stepped over, and the second
    // echo, whose text equals the sent one, decides.
    QTest::newRow("echo: earlier command's echo skipped")
        << int(TestPanel::Echo) << "$command,CONFIG AGNSS" << "CONFIG AGNSS ENABLE \r\n" << 0
        << QList<QByteArray>{ackLine("CONFIG AGNSS DISABLE", "PARSING FAILED") + ackLine("CONFIG AGNSS ENABLE")}
        << 0 << "";
    QTest::newRow("echo: only an earlier echo")
        << int(TestPanel::Echo) << "$command,CONFIG AGNSS" << "CONFIG AGNSS ENABLE \r\n" << 0
        << QList<QByteArray>{ackLine("CONFIG AGNSS DISABLE")} << -1 << "";

    // The failure line stands first in the buffer, yet the result is success: the OK key is looked
    // for before $FAIL, whatever their order of arrival.
    QTest::newRow("cfg: OK key checked before $FAIL")
        << int(TestPanel::Cfg) << "$OK,CFGTIMTH" << "" << 0
        << QList<QByteArray>{"$FAIL,CFGTIMTH*00\r\n$OK,CFGTIMTH*00\r\n"} << 0 << "";
    QTest::newRow("cfg: $FAIL") << int(TestPanel::Cfg) << "$OK,CFGTIMTH" << "" << 0
                                << QList<QByteArray>{"$FAIL,CFGTIMTH*00\r\n"} << 1 << "";
    QTest::newRow("cfg: neither") << int(TestPanel::Cfg) << "$OK,CFGTIMTH" << "" << 0
                                  << QList<QByteArray>{"$CFGTIMTH,1*00\r\n"} << -1 << "";

    const QByteArray fix = listingLine("HEADING", "CONFIG HEADING FIXLENGTH");
    const QByteArray rel = listingLine("HEADING", "CONFIG HEADING RELIABILITY");
    const QByteArray com1 = listingLine("COM1", "CONFIG COM1 115200");
    // The end mark may itself be cut in two. "$CONFIG,CO" followed by "M1" ends the block as soon
    // as the COM key can be seen, without waiting for that line's end.
    QTest::newRow("block: ends at the first serial-port line")
        << int(TestPanel::Block) << "HEADING" << "" << 0
        << QList<QByteArray>{listingLine("AGNSS", "CONFIG AGNSS ENABLE") + fix, rel, "$CONFIG,CO", "M1"} << 0 << "";
    QTest::newRow("block: no serial-port line yet")
        << int(TestPanel::Block) << "HEADING" << "" << 0 << QList<QByteArray>{fix + rel} << -1 << "";
    // The listing can show serial ports ahead of the block as well. Only a serial-port line after
    // a line of the block ends it.
    QTest::newRow("block: serial-port line before the block does not end it")
        << int(TestPanel::Block) << "HEADING" << "" << 0 << QList<QByteArray>{com1 + fix} << -1 << "";
    // The SMOOTH line contains the word HEADING in its command text, but its listing key is
    // another one. It is passed over, as are the lines that are no listing lines.
    QTest::newRow("block: other output between its lines skipped")
        << int(TestPanel::Block) << "HEADING" << "" << 0
        << QList<QByteArray>{fix + "$GPGGA,1,2,3*00\r\n#HEADINGA,COM1,0;SOL_COMPUTED*00000000\r\n"
                             + listingLine("SMOOTH", "CONFIG SMOOTH HEADING 10") + rel + com1}
        << 0 << "";
    QTest::newRow("block: a refused line fails")
        << int(TestPanel::Block) << "HEADING" << "" << 0
        << QList<QByteArray>{fix + listingLine("HEADING", "CONFIG HEADING OFFSET 1 2") + com1} << 1 << "";
    QTest::newRow("block: a line key that only begins like the key is not the block's")
        << int(TestPanel::Block) << "EVENT|EVENT2" << "" << 0
        << QList<QByteArray>{listingLine("EVENTX", "CONFIG EVENTX A B C") + com1} << -1 << "";
    // The third line is there with only its first 20 bytes. Counting it now would end the block on
    // a cut value.
    QTest::newRow("block of three: waits for the third line")
        << int(TestPanel::BlockOfThree) << "COM1|COM2|COM3" << "" << 0
        << QList<QByteArray>{com1 + "$GPGGA,1*00\r\n" + listingLine("COM2", "CONFIG COM2 9600"),
                             listingLine("COM3", "CONFIG COM3 9600").left(20)}
        << -1 << "";
    QTest::newRow("block of three: complete")
        << int(TestPanel::BlockOfThree) << "COM1|COM2|COM3" << "" << 0
        << QList<QByteArray>{com1 + "$GPGGA,1*00\r\n" + listingLine("COM2", "CONFIG COM2 9600"),
                             listingLine("COM3", "CONFIG COM3 9600")}
        << 0 << "";

    const QByteArray ppp = listingLine("PPP", "CONFIG PPP DISABLE");   // six fields: read
    const QByteArray sbas = listingLine("SBAS", "CONFIG SBAS DISABLE");
    const QByteArray gga = "$GPGGA,1,2,3*00\r\n";
    // The foreign line arrives in two parts, the first being only "$CONFIG,SBAS". The run ends
    // when that line is whole; the GPGGA line between the two PPP lines does not end it.
    QTest::newRow("run: ends at a whole line of another key")
        << int(TestPanel::Run) << "PPP" << "" << 0 << QList<QByteArray>{agnss + ppp + gga + ppp, sbas.left(12), sbas.mid(12)}
        << 0 << "";
    QTest::newRow("run: another key's line not whole yet")
        << int(TestPanel::Run) << "PPP" << "" << 0 << QList<QByteArray>{ppp + ppp + sbas.chopped(1)} << -1 << "";
    QTest::newRow("run: its last line not whole yet")
        << int(TestPanel::Run) << "PPP" << "" << 0 << QList<QByteArray>{ppp + ppp.chopped(2)} << -1 << "";
    // Serial-port lines are the exception: their start "$CONFIG,COM" is enough, while another
    // key's line has to be whole.
    QTest::newRow("run: the start of the serial-port lines ends it")
        << int(TestPanel::Run) << "PPP" << "" << 0 << QList<QByteArray>{ppp + "$CONFIG,COM"} << 0 << "";
    // PPPX is a different key and ends the run. The PPP line after it has eight fields and would
    // be refused, so the success shows that it was not read.
    QTest::newRow("run: a key that only begins alike ends it")
        << int(TestPanel::Run) << "PPP" << "" << 0
        << QList<QByteArray>{ppp + listingLine("PPPX", "CONFIG PPPX 1") + listingLine("PPP", "CONFIG PPP X Y Z")} << 0 << "";
    QTest::newRow("run: a refused line fails")
        << int(TestPanel::Run) << "PPP" << "" << 0
        << QList<QByteArray>{ppp + listingLine("PPP", "CONFIG PPP TIMEOUT 1 2") + sbas} << 1 << "";
    // With a count, a foreign listing line no longer ends the run but takes one of the three
    // places. Here PPP and SBAS fill two, the GPGGA lines none, so the panel keeps waiting.
    QTest::newRow("run of three listing lines: other output takes no place")
        << int(TestPanel::RunOfThree) << "PPP" << "" << 0 << QList<QByteArray>{ppp + gga + gga + sbas} << -1 << "";
    QTest::newRow("run of three listing lines: complete")
        << int(TestPanel::RunOfThree) << "PPP" << "" << 0 << QList<QByteArray>{ppp + gga + sbas + sbas} << 0 << "";
    QTest::newRow("run of three: a block line after them is not read")
        << int(TestPanel::RunOfThree) << "PPP" << "" << 0
        << QList<QByteArray>{ppp + sbas + sbas + listingLine("PPP", "CONFIG PPP TIMEOUT 1 2")} << 0 << "";

    // Nothing was recorded as sent here, so the key alone identifies the echo. It has no response
    // field and therefore counts as a failure, once its line end has come.
    QTest::newRow("echo lines: echo without response field")
        << int(TestPanel::EchoLines) << "$command,CONFIG INS" << "" << 0
        << QList<QByteArray>{"$command,CONFIG INS", "\r\n\r\n"} << 1 << "";
    QTest::newRow("echo lines: no echo is never a success")
        << int(TestPanel::EchoLines) << "$command,CONFIG INS" << "" << 0
        << QList<QByteArray>{"\r\n\r\n"} << -1 << "";
    QTest::newRow("echo lines: one of two")
        << int(TestPanel::EchoLines) << "$command,CONFIG INS" << "CONFIG INS A\r\nCONFIG INS B\r\n" << 2
        << QList<QByteArray>{ackLine("CONFIG INS A")} << -1 << "";
    QTest::newRow("echo lines: both OK")
        << int(TestPanel::EchoLines) << "$command,CONFIG INS" << "CONFIG INS A\r\nCONFIG INS B\r\n" << 2
        << QList<QByteArray>{ackLine("CONFIG INS A"), ackLine("CONFIG INS B", "Ok")} << 0 << "";
    QTest::newRow("echo lines: second refused")
        << int(TestPanel::EchoLines) << "$command,CONFIG INS" << "CONFIG INS A\r\nCONFIG INS B\r\n" << 2
        << QList<QByteArray>{ackLine("CONFIG INS A") + ackLine("CONFIG INS B", "PARAM ERROR")} << 1
        << "CONFIG INS B";   // the refused line is named
    // One echo per line sent, matched by its command text.
    const QString threeLines = QStringLiteral("CONFIG INS A\r\nCONFIG INS B\r\nCONFIG INS C\r\n");
    // B is refused while A and C are still unanswered. The command as a whole can no longer
    // succeed, so the failure is reported at once and names the line.
    QTest::newRow("echo lines: the first refusal fails before the others arrive")
        << int(TestPanel::EchoLines) << "" << threeLines << 3
        << QList<QByteArray>{ackLine("CONFIG INS B", "PARSING FAILED")} << 1 << "CONFIG INS B";
    QTest::newRow("echo lines: answers in another order")
        << int(TestPanel::EchoLines) << "" << threeLines << 3
        << QList<QByteArray>{ackLine("CONFIG INS C") + ackLine("CONFIG INS A"), ackLine("CONFIG INS B")} << 0 << "";
    QTest::newRow("echo lines: an echo of another command takes no place")
        << int(TestPanel::EchoLines) << "" << "CONFIG INS A\r\nCONFIG INS B\r\n" << 2
        << QList<QByteArray>{ackLine("CONFIG INS A") + ackLine("CONFIG INS OLD", "PARSING FAILED")
                             + ackLine("CONFIG RTK RESET")}
        << -1 << "";
    // Each echo settles one sent line. The second echo of A finds its line already settled and
    // must not stand in for B, which is still open.
    QTest::newRow("echo lines: a repeated echo answers one line only")
        << int(TestPanel::EchoLines) << "" << "CONFIG INS A\r\nCONFIG INS B\r\n" << 2
        << QList<QByteArray>{ackLine("CONFIG INS A") + ackLine("CONFIG INS A")} << -1 << "";
    // No markers are set, since the user typed the lines by hand. The number of answers to wait
    // for comes from the two lines sent.
    QTest::newRow("echo lines: hand-typed lines of two commands")
        << int(TestPanel::EchoLines) << "" << "CONFIG RTK TIMEOUT 5\r\nmode\r\n" << 0
        << QList<QByteArray>{ackLine("CONFIG RTK TIMEOUT 5") + "$GPGGA,1*00\r\n", ackLine("mode")} << 0 << "";
    // The comparison ignores letter case and blanks at the end: "unmask bds" is settled by "UNMASK
    // BDS", and the sent line with a blank before its line end by the echo without it.
    QTest::newRow("echo lines: mask and unmask each answered, blanks and case aside")
        << int(TestPanel::EchoLines) << "" << "mask GPS\r\nunmask bds\r\nCONFIG RTK CN0THD 1 \r\n" << 0
        << QList<QByteArray>{ackLine("mask GPS") + ackLine("UNMASK BDS"), ackLine("CONFIG RTK CN0THD 1")} << 0 << "";
    QTest::newRow("echo lines: the response must read OK")
        << int(TestPanel::EchoLines) << "" << "mask L2P\r\n" << 0
        << QList<QByteArray>{ackLine("mask L2P", "PARSING FAILED")} << 1 << "mask L2P";
    QTest::newRow("echo lines: text before the echo on its line")
        << int(TestPanel::EchoLines) << "" << "mask L5\r\n" << 0 << QList<QByteArray>{"xx" + ackLine("mask L5")}
        << 0 << "";
    // The echo has "OK" in its command text but no response field. It still belongs to the first
    // sent line, so that line counts as refused.
    QTest::newRow("echo lines: a malformed echo of a sent line is a refusal")
        << int(TestPanel::EchoLines) << "" << "CONFIG INS A\r\nCONFIG INSSOL B\r\n" << 0
        << QList<QByteArray>{"$command,CONFIG INS A OK*00\r\n"} << 1 << "CONFIG INS A";
}

void FrameTest::matchers()
{
    QFETCH(int, mode);
    QFETCH(QString, key);
    QFETCH(QString, sentText);
    QFETCH(int, markers);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(int, flag);
    QFETCH(QString, text);
    ManualClock clock;
    TestPanel panel(TestPanel::Mode(mode), key);
    QSignalSpy states(&panel, &CfgBaseWidget1::pollAndCfgState);
    const bool isPoll = mode == TestPanel::Poll || mode == TestPanel::Block || mode == TestPanel::BlockOfThree
        || mode == TestPanel::Run || mode == TestPanel::RunOfThree;
    // The markers stand for the lines a panel composed; the table sets only how many there are,
    // and the contents are plain numbers.
    for (int i = 0; i < markers; ++i)
        panel.lineMarkers << QString::number(i);
    // Same order as when a host arms a request: reset, set the pending flag, record the sent text,
    // then check the time, which stamps the start. A reset at a later point would wipe what was
    // just set.
    panel.resetRequest();
    (isPoll ? panel.pollPending : panel.cfgPending) = true;
    panel.setRequestText(sentText);
    QVERIFY(panel.checkTimeout());

    for (int i = 0; i < chunks.size(); ++i) {
        // Checked before each piece, so a matcher that decides too early fails here even if its
        // result is the expected one.
        QCOMPARE(states.count(), 0);
        panel.onUpdateBuffer(chunks.at(i));
    }
    if (flag < 0) {
        QCOMPARE(states.count(), 0);
        QVERIFY(panel.pollPending || panel.cfgPending);
        return;
    }
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.at(0).at(0).toBool(), isPoll);
    QCOMPARE(states.at(0).at(1).toInt(), flag);
    QCOMPARE(states.at(0).at(2).toString(), text);
    QVERIFY(!panel.pollPending && !panel.cfgPending);
    // A decided request leaves nothing behind: flags, buffer and start time are all back to idle,
    // so the next request starts fresh.
    QVERIFY(panel.replyBuffer.isEmpty());
    QCOMPARE(panel.requestStamp, 0u);
}

void FrameTest::blockPassesOnlyItsKeys()
{
    ManualClock clock;
    TestPanel panel(TestPanel::Block, QStringLiteral("EVENT|EVENT2"));
    panel.pollPending = true;
    QVERIFY(panel.checkTimeout());
    const QByteArray event = listingLine("EVENT", "CONFIG EVENT DISABLE");
    const QByteArray event2 = listingLine("EVENT2", "CONFIG EVENT2 DISABLE");
    // The word EVENT also appears in the text of the HEADING line and in a GPGGA line. Neither has
    // one of the two listing keys, so neither may reach parseReply().
    panel.onUpdateBuffer(event + listingLine("HEADING", "CONFIG HEADING EVENT") + "$GPGGA,EVENT*00\r\n" + event2
                         + listingLine("COM1", "CONFIG COM1 9600"));
    // chopped(2) takes off CR LF, because the matcher hands over lines without their line end.
    QCOMPARE(panel.parsed, (QStringList{QString::fromLatin1(event.chopped(2)), QString::fromLatin1(event2.chopped(2))}));
}

void FrameTest::finishRequestEmitsBeforeClearing()
{
    TestPanel panel(TestPanel::Poll, QStringLiteral("$X"));
    panel.pollPending = true;
    bool pendingDuringSignal = false;
    // The connection is direct, so the lambda runs inside the emit and sees the flag as any
    // listener would. A listener can therefore still tell which request has ended.
    connect(&panel, &CfgBaseWidget1::pollAndCfgState, this,
            [&] { pendingDuringSignal = panel.pollPending; });
    panel.finishRequest(true, true, QStringLiteral("x"));
    QVERIFY(pendingDuringSignal);
    QVERIFY(!panel.pollPending);
}

void FrameTest::everyRequestEndIsAnnounced()
{
    ManualClock clock;
    TestPanel panel(TestPanel::EchoLines, QString());
    panel.resetRequest();   // the host arms a request
    QCOMPARE(panel.resets, 1);
    panel.cfgPending = true;
    panel.setRequestText(QStringLiteral("mask L1\r\n"));
    QVERIFY(panel.checkTimeout());
    // The one sent line is answered with OK, so the request is decided and the panel is told a
    // second time.
    panel.onUpdateBuffer(ackLine("mask L1"));   // decided
    QCOMPARE(panel.resets, 2);
    panel.cfgPending = true;
    QVERIFY(panel.checkTimeout());
    // Reaching the limit exactly is already a time-out; no further second is needed. The flag was
    // set by hand for this request, so the third reset comes from the time-out alone.
    clock.advance(CfgBaseWidget1::kTimeoutSeconds);
    QVERIFY(!panel.checkTimeout());   // timed out
    QCOMPARE(panel.resets, 3);
}

void FrameTest::valueRules_data()
{
    using V = CfgValueRule::Verdict;
    QTest::addColumn<CfgValueRule>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("verdict");
    const CfgValueRule height = CfgValueRule::decimal(0, 6.5535);
    const CfgValueRule offset = CfgValueRule::decimal(-180, 180);
    const CfgValueRule guard = CfgValueRule::integer(2, 3599999);
    const CfgValueRule name = CfgValueRule::text(31, QStringLiteral("\",*"));
    // An empty text is acceptable for a range rule, so a field can be left blank without holding
    // back its command.
    QTest::newRow("empty leaves the receiver's default") << height << "" << int(V::Acceptable);
    QTest::newRow("upper bound") << height << "6.5535" << int(V::Acceptable);
    // A number outside the range is only incomplete, not refused, since editing may still bring it
    // inside. Refused is kept for text that cannot become valid by typing on.
    QTest::newRow("above the bound") << height << "6.5536" << int(V::Incomplete);
    QTest::newRow("lower bound") << height << "0" << int(V::Acceptable);
    QTest::newRow("minus where none is allowed") << height << "-" << int(V::Refused);
    QTest::newRow("unfinished decimal") << height << "1." << int(V::Incomplete);
    QTest::newRow("letter") << height << "1a" << int(V::Refused);
    QTest::newRow("blank") << height << "1 " << int(V::Refused);
    QTest::newRow("negative in range") << offset << "-180" << int(V::Acceptable);
    QTest::newRow("negative below") << offset << "-180.5" << int(V::Incomplete);
    QTest::newRow("lone minus") << offset << "-" << int(V::Incomplete);
    QTest::newRow("integer with a point") << guard << "2.5" << int(V::Refused);
    // With a lower bound of 2 a user who wants 12 has to type 1 first, so a value below the range
    // may not be blocked in the edit.
    QTest::newRow("integer below") << guard << "1" << int(V::Incomplete);
    QTest::newRow("integer top") << guard << "3599999" << int(V::Acceptable);
    QTest::newRow("integer above") << guard << "3600000" << int(V::Incomplete);
    QTest::newRow("any number: ECEF metres") << CfgValueRule::number() << "-2853445.340" << int(V::Acceptable);
    QTest::newRow("any number: text") << CfgValueRule::number() << "N31" << int(V::Refused);
    QTest::newRow("text with a blank") << name << "MY ANT" << int(V::Acceptable);
    QTest::newRow("text of 31") << name << QString(31, QLatin1Char('A')) << int(V::Acceptable);
    QTest::newRow("text of 32") << name << QString(32, QLatin1Char('A')) << int(V::Refused);
    QTest::newRow("text with a quote") << name << "MY\"ANT" << int(V::Refused);
    QTest::newRow("text with a comma") << name << "A,B" << int(V::Refused);
    QTest::newRow("text with an asterisk") << name << "A*B" << int(V::Refused);
    QTest::newRow("text not ASCII") << name << "天线" << int(V::Refused);
    QTest::newRow("text with a control") << name << "A\tB" << int(V::Refused);

    const CfgValueRule undulation = CfgValueRule::decimal(-1000, 1000).withDecimals(4);
    QTest::newRow("four decimals") << undulation << "-999.1234" << int(V::Acceptable);
    // Digits beyond the limit are refused outright: 1.12345 has five decimals. By contrast
    // 1000.0001 keeps to four and is merely out of range, hence incomplete.
    QTest::newRow("a fifth decimal") << undulation << "1.12345" << int(V::Refused);
    QTest::newRow("four decimals beyond the range") << undulation << "1000.0001" << int(V::Incomplete);
    const CfgValueRule timeout = CfgValueRule::integer(90, 180).orExactly(0);
    QTest::newRow("the one value outside the range") << timeout << "0" << int(V::Acceptable);
    QTest::newRow("within the range") << timeout << "90" << int(V::Acceptable);
    // 1 is neither 0 nor within 90 to 180, but it may be the start of 100, so it stays typeable.
    QTest::newRow("below the range, not the one value") << timeout << "1" << int(V::Incomplete);
    QTest::newRow("above the range") << timeout << "181" << int(V::Incomplete);
    // Neither the range nor the single value goes below zero, so a minus sign is refused even in
    // "-0". The last row shows the reverse: a single value of -1 lets the sign in although the
    // range starts at 1.
    QTest::newRow("minus with the one value 0") << timeout << "-0" << int(V::Refused);
    const CfgValueRule survey = CfgValueRule::integer(30, 10800).orExactly(0);
    QTest::newRow("or exactly: the one value") << survey << "0" << int(V::Acceptable);
    QTest::newRow("or exactly: below the range") << survey << "3" << int(V::Incomplete);
    QTest::newRow("or exactly: range start") << survey << "30" << int(V::Acceptable);
    QTest::newRow("or exactly: above the range") << survey << "10801" << int(V::Incomplete);
    QTest::newRow("or exactly: minus") << survey << "-" << int(V::Refused);
    QTest::newRow("or exactly: negative value") << CfgValueRule::integer(1, 5).orExactly(-1) << "-1"
                                                << int(V::Acceptable);
}

void FrameTest::valueRules()
{
    QFETCH(CfgValueRule, rule);
    QFETCH(QString, text);
    QFETCH(int, verdict);
    QCOMPARE(int(rule.check(text)), verdict);
    // The edit's validator says the same: refused text is not taken, incomplete text may be typed.
    CfgValueValidator validator(rule, nullptr);
    int pos = 0;
    // The verdict is used as an index, so this array has to follow the order Acceptable,
    // Incomplete, Refused. A reordered enum would compare against the wrong state.
    const QValidator::State states[] = {QValidator::Acceptable, QValidator::Intermediate, QValidator::Invalid};
    QCOMPARE(validator.validate(text, pos), states[verdict]);
}

void FrameTest::replyChecksums_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("matches");
    const QByteArray good = withChecksum("CFGTM,1,2,3").trimmed();
    const QByteArray covered = "LOGLISTA,COM1,0;GPGGA COM1 1,";
    // The number is padded to eight digits, because QString::number() drops leading zeros and a
    // shorter checksum is not accepted.
    const QString crc = QString::number(receiverCrc32(covered), 16).rightJustified(8, QLatin1Char('0'));
    const QString log = QLatin1Char('#') + QString::fromLatin1(covered) + QLatin1Char('*');
    QTest::newRow("$ line") << QString::fromLatin1(good) << true;
    // Lowering the whole line also changes the covered text, which would alter the checksum, so
    // the name is put back in capitals. Only the checksum digits can then differ in case.
    QTest::newRow("$ line, lower-case digits") << QString::fromLatin1(good).toLower().replace("$cfgtm", "$CFGTM")
                                               << true;
    // One covered digit changes from 2 to 3 while the checksum stays, so the two no longer agree.
    QTest::newRow("$ line, wrong") << QString::fromLatin1(good).replace("1,2", "1,3") << false;
    QTest::newRow("$ line, one digit") << QString::fromLatin1(good).chopped(1) << false;
    QTest::newRow("$ line, none") << QStringLiteral("$CFGTM,1,2,3") << false;
    QTest::newRow("$ line, blank after") << QString::fromLatin1(good) + QLatin1Char(' ') << false;
    QTest::newRow("# log") << log + crc << true;
    QTest::newRow("# log, upper-case digits") << log + crc.toUpper() << true;
    QTest::newRow("# log, wrong") << QString(log).replace("COM1 1", "COM1 2") + crc << false;
    QTest::newRow("# log, seven digits") << log + crc.mid(1) << false;
    // A line that starts with # needs eight digits. The two digits that suit a $ line are not
    // enough.
    QTest::newRow("# log, two digits") << log + QStringLiteral("00") << false;
    QTest::newRow("neither") << QStringLiteral("CFGTM,1*00") << false;
}

void FrameTest::replyChecksums()
{
    QFETCH(QString, line);
    QFETCH(bool, matches);
    QCOMPARE(CfgReply::checksumMatches(line), matches);
}

void FrameTest::refusedValueIsNeverComposed()
{
    QTextBrowser editor;
    ComposingPanel panel(&editor);
    panel.edit->setText(QStringLiteral("7"));
    QCOMPARE(editor.toPlainText(), QStringLiteral("SET 7\nSET B\n"));
    // There is one marker for each composed line, two here. The tests on echo lines show that they
    // stand for the answers still to come.
    QCOMPARE(panel.lineMarkers.size(), 2);

    // Typing can leave an incomplete value (11 > 10): no command, the edit is marked.
    QTest::keyClick(panel.edit, Qt::Key_1);
    // The key goes in after the 7, which gives 71. That is above 10 but still typeable, so the
    // edit shows it while the editor and the markers are emptied.
    QCOMPARE(panel.edit->text(), QStringLiteral("71"));
    QVERIFY(editor.toPlainText().isEmpty());
    QVERIFY(panel.lineMarkers.isEmpty());
    QVERIFY(panel.edit->property("valueRefused").toBool());
    // A refused character is not taken at all.
    QTest::keyClick(panel.edit, Qt::Key_X);
    QCOMPARE(panel.edit->text(), QStringLiteral("71"));

    QTest::keyClick(panel.edit, Qt::Key_Backspace);
    // Removing the last digit gives 7 again; the command comes back and the mark on the edit goes
    // away without any further step.
    QCOMPARE(editor.toPlainText(), QStringLiteral("SET 7\nSET B\n"));
    QVERIFY(!panel.edit->property("valueRefused").toBool());

    // An edit the command does not use is not judged.
    panel.other->setText(QStringLiteral("99"));
    // Composed by hand, as a change of the other edit triggers nothing. Its 99 breaks its own
    // rule, but it is not in the command's list and so holds nothing back.
    panel.compose();
    QCOMPARE(editor.toPlainText(), QStringLiteral("SET 7\nSET B\n"));
    QVERIFY(!panel.other->property("valueRefused").toBool());
}

void FrameTest::refusalTexts_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<CfgValueRule>("rule");
    QTest::addColumn<QString>("text");
    // Adds one row per language for the same rule, so the two wordings stand side by side. The
    // texts go through fromUtf8() because they contain Chinese characters and the long dash.
    const auto both = [](const char *name, const CfgValueRule &rule, const char *cn, const char *en) {
        QTest::addRow("CN %s", name) << "CN" << rule << QString::fromUtf8(cn);
        QTest::addRow("EN %s", name) << "EN" << rule << QString::fromUtf8(en);
    };
    both("whole numbers", CfgValueRule::integer(0, 4095), "F 超出范围 0–4095", "F out of range 0–4095");
    both("negative decimals", CfgValueRule::decimal(-0.5, 6.5535), "F 超出范围 -0.5–6.5535",
         "F out of range -0.5–6.5535");
    both("one value besides", CfgValueRule::integer(120, 1800).orExactly(0), "F 超出范围 120–1800 或 0",
         "F out of range 120–1800 or 0");
    both("limited decimals", CfgValueRule::decimal(-1000, 1000).withDecimals(4), "F 超出范围 -1000–1000，最多 4 位小数",
         "F out of range -1000–1000, at most 4 decimals");
    both("any number", CfgValueRule::number(), "F 须为数字", "F must be a number");
    both("text", CfgValueRule::text(31, QString()), "F 须为最多 31 个可打印字符", "F must be at most 31 printable characters");
    // The excluded characters are listed one by one with blanks between them. The blank itself
    // would be invisible there, so the text spells it out as a word.
    both("text, some excluded", CfgValueRule::text(8, QStringLiteral(" \",")), "F 须为最多 8 个可打印字符，不含 空格 \" ,",
         "F must be at most 8 printable characters, none of blank \" ,");
}

void FrameTest::refusalTexts()
{
    QFETCH(QString, lang);
    QFETCH(CfgValueRule, rule);
    QFETCH(QString, text);
    Fixture f(lang);   // installs the language's translations
    QCOMPARE(rule.refusal(QStringLiteral("F")), text);
}

void FrameTest::refusedLineHeldBackOthersKept()
{
    QTextBrowser editor;
    TwoLinePanel panel(&editor);
    QSignalSpy told(&panel, &CfgBaseWidget1::refusalChanged);
    panel.a->setText(QStringLiteral("1"));
    panel.b->setText(QStringLiteral("2"));
    QCOMPARE(editor.toPlainText(), QStringLiteral("A 1\nB 2\n"));
    QVERIFY(told.isEmpty());

    // The line of the refused value is held back, the other one stays; the field is named as its
    // label shows it, without the colon.
    panel.a->setText(QStringLiteral("11"));
    QCOMPARE(editor.toPlainText(), QStringLiteral("B 2\n"));
    QCOMPARE(panel.lineMarkers.size(), 1);
    // No fixture is built here, so the Chinese source text is expected although the row run just
    // before was an English one. The label "A：" appears without its colon.
    QCOMPARE(panel.valueRefusal(), QStringLiteral("A 超出范围 0–10"));
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.last().at(0).toString(), panel.valueRefusal());
    // Both refused: the first in the command is named, and nothing is left.
    panel.b->setText(QStringLiteral("12"));
    QVERIFY(editor.toPlainText().isEmpty());
    QCOMPARE(panel.valueRefusal(), QStringLiteral("A 超出范围 0–10"));
    // B is refused now as well, but the message still names A. The signal goes out only when the
    // message changes, so the count stays at 1.
    QCOMPARE(told.count(), 1);
    panel.a->setText(QStringLiteral("3"));
    QCOMPARE(panel.valueRefusal(), QStringLiteral("B 超出范围 0–10"));
    QCOMPARE(editor.toPlainText(), QStringLiteral("A 3\n"));
    // All good again: the refusal is withdrawn.
    panel.b->setText(QStringLiteral("4"));
    QCOMPARE(editor.toPlainText(), QStringLiteral("A 3\nB 4\n"));
    QVERIFY(panel.valueRefusal().isEmpty());
    // Three changes in all: A refused, then B named once A is good, then the empty text that
    // withdraws the refusal.
    QCOMPARE(told.count(), 3);
    QVERIFY(told.last().at(0).toString().isEmpty());
}

void FrameTest::readValuesComposeOnceAfterGoodRead()
{
    ManualClock clock;
    QTextBrowser editor;
    ComposingPanel panel(&editor);
    QSignalSpy states(&panel, &CfgBaseWidget1::pollAndCfgState);
    // A text that does not come from the panel, so its disappearance shows that the good read
    // really composed a new command.
    editor.setPlainText(QStringLiteral("older"));
    panel.pollPending = true;
    QVERIFY(panel.checkTimeout());
    panel.onUpdateBuffer(listingLine("SET", "CONFIG SET 4"));
    QCOMPARE(panel.edit->text(), QStringLiteral("4"));
    // Filling the edit emits textChanged during the read, and the composer runs after it. Only one
    // command may reach the editor, otherwise a panel of many fields would write half-filled
    // commands on the way.
    QCOMPARE(panel.written, 1);
    QCOMPARE(editor.toPlainText(), QStringLiteral("SET 4\nSET B\n"));
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.at(0).at(1).toInt(), int(CfgReplySuccess));
    QVERIFY(states.at(0).at(2).toString().isEmpty());   // the host leaves the editor as composed

    // A value outside the rule is shown as it came and never composed.
    panel.pollPending = true;
    QVERIFY(panel.checkTimeout());
    panel.onUpdateBuffer(listingLine("SET", "CONFIG SET 4000"));
    QCOMPARE(panel.edit->text(), QStringLiteral("4000"));
    // The read itself succeeded, as the line had its six fields. That 4000 is above 10 only
    // matters for composing: setText() does not ask the validator, so the value is shown, marked
    // and kept out of the editor.
    QCOMPARE(states.at(1).at(1).toInt(), int(CfgReplySuccess));
    QVERIFY(editor.toPlainText().isEmpty());
    QVERIFY(panel.edit->property("valueRefused").toBool());
}

void FrameTest::failedReadLeavesEditor()
{
    ManualClock clock;
    QTextBrowser editor;
    ComposingPanel panel(&editor);
    QSignalSpy states(&panel, &CfgBaseWidget1::pollAndCfgState);
    editor.setPlainText(QStringLiteral("older"));
    panel.pollPending = true;
    QVERIFY(panel.checkTimeout());
    // "CONFIG SET 4 5" gives seven fields, so parseReply() returns false before it fills the edit.
    // Nothing is composed, and the older text stays in the editor.
    panel.onUpdateBuffer(listingLine("SET", "CONFIG SET 4 5"));
    QCOMPARE(states.at(0).at(1).toInt(), int(CfgReplyFailure));
    QCOMPARE(panel.written, 0);
    QCOMPARE(editor.toPlainText(), QStringLiteral("older"));
}

QTEST_MAIN(FrameTest)
#include "tst_frame.moc"
