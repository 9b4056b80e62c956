// The configuration frame: module object, page stack, page host states, the panel base's
// time-out rule and reply matchers.

#include "brisolet.h"
#include "cfgbasewidget1.h"
#include "cfgparentwidget1.h"
#include "cfgreply.h"
#include "cfgtestkit.h"
#include "panels/config/cfgagnsswidget.h"
#include "stackedwidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

constexpr int kAgnssRow = 23;
constexpr int kRtcmMessagesRow = 16;

// A panel whose matcher is chosen by the test.
class TestPanel : public CfgBaseWidget1
{
    Q_OBJECT

public:
    enum Mode { Poll, Echo, Cfg, EchoLines };
    TestPanel(Mode mode, const QString &key) : m_mode(mode), m_key(key) {}

    void onUpdateBuffer(QByteArray data) override
    {
        if (!acceptBytes(data))
            return;
        switch (m_mode) {
        case Poll: checkPollReply(m_key); break;
        case Echo: checkEchoReply(m_key); break;
        case Cfg: checkCfgReply(m_key); break;
        case EchoLines: checkEchoLines(m_key); break;
        }
    }
    bool parseReply(QString line) override { return CfgReply::splitFields(line).size() == 6; }

private:
    Mode m_mode;
    QString m_key;
};

// A module object on a page stack, with the host and its controls at hand.
struct Fixture
{
    explicit Fixture(const QString &lang = QStringLiteral("CN"))
        : brisolet(&stack, lang), sent(&brisolet, &Brisolet::sendCmdRequest)
    {
        tree = brisolet.getTreeWidget();
    }
    ~Fixture() { delete tree; }

    void open(int family)
    {
        brisolet.addItemToTree(family);
        host = stack.findChild<CFGParentWidget1 *>();
        QVERIFY(host);
        editor = host->findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
        status = host->findChild<QLabel *>(QStringLiteral("StatusLabel"));
        sendButton = host->findChild<QPushButton *>(QStringLiteral("SendButton"));
        checkButton = host->findChild<QPushButton *>(QStringLiteral("checkButton"));
        saveButton = host->findChild<QPushButton *>(QStringLiteral("saveButton"));
        timer = host->findChild<QTimer *>(QStringLiteral("replyTimer"));
    }
    void choose(int row) { emit tree->itemClicked(tree->topLevelItem(row), 0); }
    void feed(const QByteArray &bytes) { brisolet.onUpdateBuffer(bytes); }
    QStringList sentTexts() const
    {
        QStringList texts;
        for (const QList<QVariant> &args : sent)
            texts << args.at(0).toString();
        return texts;
    }
    QRadioButton *radio(const char *name) const
    {
        return host->currentPanel()->findChild<QRadioButton *>(QLatin1String(name));
    }

    StackedWidget stack;
    Brisolet brisolet;
    QSignalSpy sent;
    QTreeWidget *tree = nullptr;
    CFGParentWidget1 *host = nullptr;
    QTextBrowser *editor = nullptr;
    QLabel *status = nullptr;
    QPushButton *sendButton = nullptr;
    QPushButton *checkButton = nullptr;
    QPushButton *saveButton = nullptr;
    QTimer *timer = nullptr;
};

const QByteArray kAgnssEnable = listingLine("AGNSS", "CONFIG AGNSS ENABLE");

} // namespace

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
    void finishRequestEmitsBeforeClearing();
};

void FrameTest::stackedWidgetFollowsCurrentPage()
{
    StackedWidget stack;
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
    QCOMPARE(QCoreApplication::translate("CFGParentWidget1", "查询成功"), queryOk);
}

void FrameTest::bytesBeforeFirstFamilyAreDropped()
{
    Fixture f;
    f.feed(kAgnssEnable);
    QVERIFY(!f.stack.findChild<CFGParentWidget1 *>());
    QCOMPARE(f.sent.count(), 0);
}

void FrameTest::familyTree_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("saveVisible");
    QTest::newRow("1") << 1 << 33 << true;
    QTest::newRow("2") << 2 << 33 << true;
    QTest::newRow("7 timing") << 7 << 16 << true;
    QTest::newRow("4") << 4 << 0 << false;
    QTest::newRow("5") << 5 << 0 << false;
    QTest::newRow("3 no table") << 3 << 0 << true;
    QTest::newRow("8 no table") << 8 << 0 << true;
}

void FrameTest::familyTree()
{
    QFETCH(int, family);
    QFETCH(int, items);
    QFETCH(bool, saveVisible);
    Fixture f;
    f.open(family);
    QCOMPARE(f.tree->topLevelItemCount(), items);
    QCOMPARE(!f.saveButton->isHidden(), saveVisible);
    // Row 0 of every table waits for its panel, and table-less families show an empty page:
    // nothing is sent and no request runs.
    QCOMPARE(f.sent.count(), 0);
    QVERIFY(!f.timer->isActive());
    if (items == 0)
        QVERIFY(!f.host->currentPanel());
}

void FrameTest::sameFamilyKeepsPanels()
{
    Fixture f;
    f.open(1);
    f.choose(kAgnssRow);
    QPointer<CfgBaseWidget1> panel = f.host->currentPanel();
    QTreeWidgetItem *firstItem = f.tree->topLevelItem(0);
    f.radio("radio_Yes")->click();

    f.brisolet.addItemToTree(1);
    QCOMPARE(f.tree->topLevelItem(0), firstItem);
    QVERIFY(panel);
    f.choose(kAgnssRow);
    QCOMPARE(f.host->currentPanel(), panel.data());
    QVERIFY(f.radio("radio_Yes")->isChecked());
    QCOMPARE(f.sentTexts(), QStringList({"config\r\n", "config\r\n"}));
}

void FrameTest::familyChangeDeletesPanels()
{
    Fixture f;
    f.open(1);
    f.choose(kAgnssRow);
    QPointer<CfgBaseWidget1> panel = f.host->currentPanel();
    f.radio("radio_No")->click();

    f.brisolet.addItemToTree(7);
    QVERIFY(!panel);
    QCOMPARE(f.tree->topLevelItemCount(), 16);
    QVERIFY(f.editor->toPlainText().isEmpty());

    f.brisolet.addItemToTree(1);
    QCOMPARE(f.tree->topLevelItemCount(), 33);
    f.choose(kAgnssRow);
    QVERIFY(f.host->currentPanel());
    QVERIFY(!f.radio("radio_Yes")->isChecked());
    QVERIFY(!f.radio("radio_No")->isChecked());
}

void FrameTest::secondQueryWhileRunningSendsOne()
{
    Fixture f;
    f.open(1);
    f.choose(kAgnssRow);
    QCOMPARE(f.sentTexts(), QStringList({"config\r\n"}));
    f.checkButton->click();
    f.checkButton->click();
    QCOMPARE(f.sent.count(), 1);

    f.feed(kAgnssEnable);
    QCOMPARE(f.status->text(), QStringLiteral("查询成功"));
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
    f.sendButton->click();
    QCOMPARE(f.sentTexts(), QStringList({"config\r\n", "CONFIG AGNSS DISABLE \r\n"}));
    QVERIFY(f.host->currentPanel()->cfgPending);
    QVERIFY(!f.host->currentPanel()->pollPending);
    QVERIFY(f.timer->isActive());

    // The listing no longer answers anything.
    f.feed(kAgnssEnable);
    QVERIFY(f.status->text().isEmpty());
    QVERIFY(!f.radio("radio_Yes")->isChecked());
    f.feed(ackLine("CONFIG AGNSS DISABLE"));
    QCOMPARE(f.status->text(), QStringLiteral("配置成功"));
    QVERIFY(!f.timer->isActive());
}

void FrameTest::saveSendsSaveconfig()
{
    Fixture f;
    f.open(1);
    f.choose(kAgnssRow);
    f.saveButton->click();
    QCOMPARE(f.sentTexts(), QStringList({"config\r\n", "saveconfig\r\n"}));
    // The running query is untouched.
    QVERIFY(f.host->currentPanel()->pollPending);
    QVERIFY(f.timer->isActive());
    f.feed(kAgnssEnable);
    QCOMPARE(f.status->text(), QStringLiteral("查询成功"));
}

void FrameTest::sendBytes_data()
{
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("composed command") << "CONFIG AGNSS ENABLE \r\n" << QStringList{"CONFIG AGNSS ENABLE \r\n"};
    QTest::newRow("two lines by LF") << "CONFIG A 1\nCONFIG B 2" << QStringList{"CONFIG A 1\r\nCONFIG B 2"};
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
    f.status->setText(QStringLiteral("old"));
    f.editor->setPlainText(editorText);
    f.sendButton->click();
    QCOMPARE(f.sentTexts(), sent);
    QVERIFY(f.status->text().isEmpty());
}

void FrameTest::wireText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wire");
    QTest::newRow("CR LF kept once") << "CONFIG AGNSS ENABLE \r\n" << "CONFIG AGNSS ENABLE \r\n";
    QTest::newRow("LF") << "A\nB\n" << "A\r\nB\r\n";
    QTest::newRow("lone CR") << "A\rB" << "A\r\nB";
    QTest::newRow("mixed") << "A\r\nB\nC\r" << "A\r\nB\r\nC\r\n";
    QTest::newRow("no line end") << "A" << "A";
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
    f.feed("$CONFIG,COM1,CONFIG COM1 115200*2B\r\n" + listingLine("AGNSS", "CONFIG AGNSS ENABLE")
           + listingLine("COM2", "CONFIG COM2 115200"));
    QCOMPARE(f.status->text(), QStringLiteral("查询成功"));
    QVERIFY(f.radio("radio_Yes")->isChecked());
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
    ManualClock clock;
    Fixture f;
    f.open(1);
    f.choose(kAgnssRow);
    QSignalSpy states(f.host->currentPanel(), &CfgBaseWidget1::pollAndCfgState);
    clock.advance(2);
    f.feed("$CONFIG,COM1,");
    QCOMPARE(states.count(), 0);
    clock.advance(1);
    f.feed("CONFIG COM1 115200*2B\r\n");
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.at(0).at(1).toInt(), int(CfgReplyTimeout));
    QCOMPARE(f.status->text(), QStringLiteral("查询响应超时"));
    QVERIFY(!f.host->currentPanel()->pollPending);

    // Late reply and later bytes: nothing more.
    f.feed(kAgnssEnable);
    f.feed("more\r\n");
    QCOMPARE(states.count(), 1);
    QVERIFY(!f.radio("radio_Yes")->isChecked());

    // A set times out the same way.
    f.radio("radio_Yes")->click();
    f.sendButton->click();
    clock.advance(3);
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
    f.timer->setInterval(20);
    f.choose(kAgnssRow);
    clock.advance(3);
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
    f.feed("\r\n");
    QCOMPARE(f.status->text(), QStringLiteral("配置响应超时"));

    f.radio("radio_Yes")->click();
    f.sendButton->click();
    f.feed(ackLine("CONFIG AGNSS DISABLE"));   // the earlier command's echo, late
    QVERIFY(f.status->text().isEmpty());
    f.feed(ackLine("CONFIG AGNSS ENABLE"));
    QCOMPARE(f.status->text(), QStringLiteral("配置成功"));
}

void FrameTest::standInRowSendsNothing()
{
    Fixture f;
    f.open(1);
    f.choose(kRtcmMessagesRow);
    f.checkButton->click();
    QCOMPARE(f.sent.count(), 0);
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
    QTest::newRow("unstamped") << 1 << 0u << 100u << true << 100u << 0;
    QTest::newRow("same second") << 1 << 100u << 100u << true << 100u << 0;
    QTest::newRow("two seconds") << 2 << 100u << 102u << true << 100u << 0;
    QTest::newRow("three seconds, query") << 1 << 100u << 103u << false << 0u << 1;
    QTest::newRow("three seconds, set") << 2 << 100u << 103u << false << 0u << 1;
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
    panel.replyBuffer = "partial";

    QCOMPARE(panel.checkTimeout(), result);
    QCOMPARE(panel.requestStamp, quint32(stampAfter));
    QCOMPARE(states.count(), reports);
    if (reports) {
        QCOMPARE(states.at(0).at(0).toBool(), pending == 1);
        QCOMPARE(states.at(0).at(1).toInt(), int(CfgReplyTimeout));
        QVERIFY(states.at(0).at(2).toString().isEmpty());
        QVERIFY(!panel.pollPending && !panel.cfgPending);
        QVERIFY(panel.replyBuffer.isEmpty());
        // Reported once.
        clock.advance(10);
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
    QTest::addColumn<int>("flag");   // -1: still waiting after the last chunk
    QTest::addColumn<QString>("text");

    const QByteArray agnss = listingLine("AGNSS", "CONFIG AGNSS ENABLE");
    const QString agnssText = QString::fromLatin1(agnss);
    QTest::newRow("query: key and CR LF in different chunks")
        << int(TestPanel::Poll) << "$CONFIG,AGNSS" << "" << 0
        << QList<QByteArray>{agnss.left(agnss.size() - 2), "\r\n"} << 0 << agnssText;
    QTest::newRow("query: line cut inside a value")
        << int(TestPanel::Poll) << "$CONFIG,AGNSS" << "" << 0
        << QList<QByteArray>{agnss.left(30), agnss.mid(30)} << 0 << agnssText;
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
    QTest::newRow("echo: OK only inside the echoed text")
        << int(TestPanel::Echo) << "$command,CONFIG ANTENNA" << "CONFIG ANTENNA TOKYO01\r\n" << 0
        << QList<QByteArray>{ackLine("CONFIG ANTENNA TOKYO01", "PARSING FAILED")} << 1 << "";
    QTest::newRow("echo: no response field")
        << int(TestPanel::Echo) << "$command,CONFIG AGNSS" << "CONFIG AGNSS ENABLE \r\n" << 0
        << QList<QByteArray>{withChecksum("command,CONFIG AGNSS ENABLE OK")} << 1 << "";
    QTest::newRow("echo: CR LF in the next chunk")
        << int(TestPanel::Echo) << "$command,CONFIG AGNSS" << "CONFIG AGNSS ENABLE \r\n" << 0
        << QList<QByteArray>{"junk$command,CONFIG AGNSS ENABLE,resp", "onse: OK*00", "\r\n"} << 0 << "";
    QTest::newRow("echo: earlier command's echo skipped")
        << int(TestPanel::Echo) << "$command,CONFIG AGNSS" << "CONFIG AGNSS ENABLE \r\n" << 0
        << QList<QByteArray>{ackLine("CONFIG AGNSS DISABLE", "PARSING FAILED") + ackLine("CONFIG AGNSS ENABLE")}
        << 0 << "";
    QTest::newRow("echo: only an earlier echo")
        << int(TestPanel::Echo) << "$command,CONFIG AGNSS" << "CONFIG AGNSS ENABLE \r\n" << 0
        << QList<QByteArray>{ackLine("CONFIG AGNSS DISABLE")} << -1 << "";

    QTest::newRow("cfg: OK key checked before $FAIL")
        << int(TestPanel::Cfg) << "$OK,CFGTIMTH" << "" << 0
        << QList<QByteArray>{"$FAIL,CFGTIMTH*00\r\n$OK,CFGTIMTH*00\r\n"} << 0 << "";
    QTest::newRow("cfg: $FAIL") << int(TestPanel::Cfg) << "$OK,CFGTIMTH" << "" << 0
                                << QList<QByteArray>{"$FAIL,CFGTIMTH*00\r\n"} << 1 << "";
    QTest::newRow("cfg: neither") << int(TestPanel::Cfg) << "$OK,CFGTIMTH" << "" << 0
                                  << QList<QByteArray>{"$CFGTIMTH,1*00\r\n"} << -1 << "";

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
        << QList<QByteArray>{ackLine("CONFIG INS A") + ackLine("CONFIG INS B", "PARAM ERROR")} << 1 << "";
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
    const bool isPoll = mode == TestPanel::Poll;
    for (int i = 0; i < markers; ++i)
        panel.lineMarkers << QString::number(i);
    panel.resetRequest();
    (isPoll ? panel.pollPending : panel.cfgPending) = true;
    panel.setRequestText(sentText);
    QVERIFY(panel.checkTimeout());

    for (int i = 0; i < chunks.size(); ++i) {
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
    QVERIFY(panel.replyBuffer.isEmpty());
    QCOMPARE(panel.requestStamp, 0u);
}

void FrameTest::finishRequestEmitsBeforeClearing()
{
    TestPanel panel(TestPanel::Poll, QStringLiteral("$X"));
    panel.pollPending = true;
    bool pendingDuringSignal = false;
    connect(&panel, &CfgBaseWidget1::pollAndCfgState, this,
            [&] { pendingDuringSignal = panel.pollPending; });
    panel.finishRequest(true, true, QStringLiteral("x"));
    QVERIFY(pendingDuringSignal);
    QVERIFY(!panel.pollPending);
}

QTEST_MAIN(FrameTest)
#include "tst_frame.moc"
