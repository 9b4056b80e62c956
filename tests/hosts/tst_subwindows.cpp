// Sub-window management: the window table's placement and button looks, the covered test of the
// view area, and (through the real main window) the toggle rule, the collectors that run only while
// their window is open from the button bar, and replay excluding live monitoring.

#include "configurationthread.h"
#include "configurationview.h"
#include "hostfixture.h"
#include "menuwidget.h"
#include "messageview.h"
#include "messageviewthread.h"
#include "minwidget.h"
#include "outputview.h"
#include "qcustomwindow.h"
#include "subwindowtable.h"
#include "webenginetestmain.h"
#include "windowplacement.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

namespace {

// Icons are compared as rendered 28 px images because QIcon has no equality operator. The style
// sheet must match exactly: the bar's own sheet followed by one rule for this button's object
// name, with the text at full alpha (255).
bool looksLit(const MenuWidget *bar, QPushButton *button, const QString &icon)
{
    return button->icon().pixmap(28).toImage() == QIcon(icon).pixmap(28).toImage()
           && button->styleSheet()
                  == bar->styleSheet() + QStringLiteral("#%1{color: rgba(255,255,255,255)}").arg(button->objectName());
}

// The counterpart of looksLit: the same two comparisons, but the text colour has alpha 153, which
// is 60 % of 255. The caller passes the icon path it expects, so a dim sheet with a lit icon still
// fails.
bool looksDim(const MenuWidget *bar, QPushButton *button, const QString &icon)
{
    return button->icon().pixmap(28).toImage() == QIcon(icon).pixmap(28).toImage()
           && button->styleSheet()
                  == bar->styleSheet() + QStringLiteral("#%1{color: rgba(255,255,255,153)}").arg(button->objectName());
}

// Searches all descendants with the given object name, since the name alone is not unique inside a
// sub-window. Returns null when no title bar holds such a button.
QPushButton *titleButton(QWidget *window, const char *name)
{
    // The title bar's own button (the minimise strip's buttons live in the view area).
    for (QPushButton *button : window->findChildren<QPushButton *>(QLatin1String(name))) {
        // For a child widget, window() is the top-level ancestor, so this test keeps out buttons
        // that belong to another top-level window. The parent is recognised by its class name as a
        // string, which needs no title bar header here.
        if (button->window() == window->window() && button->parentWidget()->inherits("QTitleBar"))
            return button;
    }
    return nullptr;
}

} // namespace

// Each test builds its own bar, area or main window, so no state passes from one to the next. A
// slot ending in _data supplies the rows for the slot of the same name without that ending.
class SubWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void buttonLooks();
    void coveredWindow();
    void firstPlacementInTheViewArea_data();
    void firstPlacementInTheViewArea();
    void toggleRule();
    void maximisedStateHandsOver();
    void collectorsFollowTheButtonBar();
    void configurationRefusedWithoutReceiver();
    void replayExcludesLiveMonitoring();
};

// Expected rectangles in view area coordinates, as x, y, width, height. The 1600x900 rows for ids
// 1 to 4 tile the area with 10 px gaps: the output window ends at 440 + 540 = 980 and the map
// starts at 990, while output ends at 10 + 435 = 445 and tracking starts below it at 455.
void SubWindowsTest::placement_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("id");
    QTest::addColumn<QRect>("expected");
    const QSize big(1600, 900), small(1200, 800);
    QTest::newRow("output 1600x900") << big << 1 << QRect(440, 10, 540, 435);
    QTest::newRow("satellite distribution 1600x900") << big << 2 << QRect(10, 10, 420, 435);
    QTest::newRow("satellite tracking 1600x900") << big << 3 << QRect(10, 455, 970, 435);
    QTest::newRow("map 1600x900") << big << 4 << QRect(990, 10, 600, 880);
    QTest::newRow("platform settings 1600x900") << big << 5 << QRect(400, 175, 640, 540);
    // The two configuration rows pin down truncation: 5/9 of 1600 is 888.9 and gives 888, and 5/9
    // of 1200 is 666.7 and gives 666. Rounding instead would make both rows fail by one pixel.
    QTest::newRow("configuration 1600x900") << big << 6 << QRect(400, 10, 888, 800);
    // Both message rows fit half the area's width and two thirds of its height: 800x600 here, and
    // 600x533 in the 1200x800 area, where 800 * 2 / 3 = 533.3.
    QTest::newRow("message 1600x900") << big << 7 << QRect(440, 20, 800, 600);
    QTest::newRow("trajectory 1600x900") << big << 8 << QRect(440, 20, 800, 600);
    QTest::newRow("attitude 1800x900") << QSize(1800, 900) << 9 << QRect(490, 20, 600, 600);
    // Keeps the 500x300 size that the test passes in and centres it vertically: half of 900 is
    // 450, less half of the window's height, 150, gives y = 300.
    QTest::newRow("playback 1600x900") << big << 10 << QRect(400, 450 - 150, 500, 300);
    QTest::newRow("output 1200x800") << small << 1 << QRect(340, 10, 400, 385);
    QTest::newRow("configuration 1200x800") << small << 6 << QRect(300, 10, 666, 711);
    QTest::newRow("message 1200x800") << small << 7 << QRect(340, 20, 600, 533);
    QTest::newRow("attitude 1200x800") << small << 9 << QRect(340, 20, 500, 480);
    QTest::newRow("platform settings 1200x800") << small << 5 << QRect(300, 150, 480, 480);
    // An id outside the table must give a null rectangle, not the place of some other window.
    QTest::newRow("no such window") << small << 11 << QRect();
}

void SubWindowsTest::placement()
{
    QFETCH(QSize, area);
    QFETCH(int, id);
    QFETCH(QRect, expected);
    // The third argument stands for the window's current size. Of all the rows, only playback
    // expects exactly this size back, so changing it here means changing that row as well.
    QCOMPARE(SubWindowTable::placement(id, area, QSize(500, 300)), expected);
}

// Works on a bare MenuWidget, without a main window, so a failure here points at the table and not
// at the toggle logic that uses it.
void SubWindowsTest::buttonLooks()
{
    MenuWidget bar;
    QPushButton *button = SubWindowTable::button(&bar, SubWindowTable::Message);
    // The table has to hand out the bar's existing button, since the looks are set on that object.
    QCOMPARE(button, bar.MessageButton);
    SubWindowTable::setButtonState(&bar, SubWindowTable::Message, true);
    QCOMPARE(button->styleSheet(), bar.styleSheet() + QStringLiteral("#MessageButton{color: rgba(255,255,255,255)}"));
    QCOMPARE(button->icon().pixmap(28).toImage(), QIcon(QStringLiteral(":/imagesMenu/06.svg")).pixmap(28).toImage());
    // The sheet is the bar's plus one rule, however often the state changes.
    SubWindowTable::setButtonState(&bar, SubWindowTable::Message, false);
    // The repeated call is deliberate. If each change appended its rule to the button's present
    // sheet, the exact comparison below would find extra rules.
    SubWindowTable::setButtonState(&bar, SubWindowTable::Message, false);
    QCOMPARE(button->styleSheet(), bar.styleSheet() + QStringLiteral("#MessageButton{color: rgba(255,255,255,153)}"));
    QCOMPARE(button->icon().pixmap(28).toImage(), QIcon(QStringLiteral(":/imagesMenu/06_2.svg")).pixmap(28).toImage());
    QCOMPARE(SubWindowTable::dimIcon(SubWindowTable::Output), QStringLiteral(":/imagesMenu/02_2.svg"));
    QCOMPARE(SubWindowTable::litIcon(SubWindowTable::Playback), QStringLiteral(":/imagesMenu/11.svg"));
}

// Checks coveringWindow against real stacking order. As placed, message spans x 10 to 709 and
// config x 400 to 1249, with y ranges that overlap as well, so whichever of the two was raised
// last covers the other.
void SubWindowsTest::coveredWindow()
{
    QWidget area;
    area.setObjectName(QStringLiteral("MdiArea"));
    area.resize(1200, 800);
    auto *message = new MessageView(&area);
    message->initModule(QStringLiteral("CN"));
    auto *config = new ConfigurationView(&area);
    config->initModule(QStringLiteral("CN"));
    message->setGeometry(10, 10, 700, 600);
    config->setGeometry(400, 100, 850, 600);
    area.show();
    message->show();
    config->show();
    // Child widgets count as visible only once their parent is shown, so the area has to be on
    // screen before any covering is asked for.
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The list order stays fixed while raise() changes the stacking. The answers below must
    // therefore come from the widgets' real order and not from their position in this list.
    const QList<QWidget *> windows{message, config};

    config->raise();
    QCOMPARE(coveringWindow(message, windows, &area), config);
    QCOMPARE(coveringWindow(config, windows, &area), nullptr);
    message->raise();
    QCOMPARE(coveringWindow(message, windows, &area), nullptr);
    QCOMPARE(coveringWindow(config, windows, &area), message);
    // Apart, nothing covers anything; a hidden window covers nothing.
    config->move(720, 10);
    // Message ends at x = 709, so config at x = 720 leaves ten free columns. Message is still the
    // upper one, which means only the missing overlap can make the answer null.
    QCOMPARE(coveringWindow(config, windows, &area), nullptr);
    config->move(400, 100);
    message->hide();
    // Config is back where it overlapped and message was raised last, so the hidden state alone
    // has to rule message out.
    QCOMPARE(coveringWindow(config, windows, &area), nullptr);
}

void SubWindowsTest::firstPlacementInTheViewArea_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("large") << QSize(1800, 1000);
    QTest::newRow("small") << QSize(1300, 800);
}

namespace {

// The table's place; a size below the window's minimum size stops at the minimum.
QRect placedWithin(QWidget *window, int id, const QSize &area)
{
    // The top-left corner stays and each dimension grows on its own, to the right or downwards.
    // For example, a table size of 400x385 with a minimum of 450x300 becomes 450x385.
    const QRect r = SubWindowTable::placement(id, area, window->size());
    return QRect(r.topLeft(), r.size().expandedTo(window->minimumSize()));
}

// A window opened while others are shown: inside the view area, and covering less of them than the
// table's place would (which lies on the output window's place).
void checkOpenedClear(QWidget *window, int id, const QSize &area, const QList<QRect> &shown)
{
    // The QVERIFY macros return from this helper only. A failure is recorded, but the calling test
    // carries on with its next line.
    QVERIFY2(QRect(QPoint(0, 0), area).contains(window->geometry()), qPrintable(window->objectName()));
    const QRect table = placedWithin(window, id, area);
    // A precondition for the comparison that follows: if the table's place covered nothing, no
    // geometry could cover strictly less and the check would say nothing about the placement.
    QVERIFY(WindowPlacement::coveredArea(table, shown) > 0);
    QVERIFY2(WindowPlacement::coveredArea(window->geometry(), shown) < WindowPlacement::coveredArea(table, shown),
             qPrintable(window->objectName()));
}

} // namespace

// Opens three windows one after the other. The first has the view area to itself and must land
// exactly on the table's place; each later one is checked against the geometries of those already
// shown, so the order of the clicks matters.
void SubWindowsTest::firstPlacementInTheViewArea()
{
    QFETCH(QSize, windowSize);
    hosttest::MainWindowBench bench;
    bench.resize(windowSize);
    // Read after the resize, because every expected place below is worked out from this size.
    const QSize area = bench.area()->size();
    QVERIFY(area.width() > 500);

    OutputView *output = bench.window->outputView();
    bench.bar()->OutputButton->click();
    QCOMPARE(output->geometry(), placedWithin(output, SubWindowTable::Output, area));
    QCOMPARE(output->windowTitle(), SubWindowTable::title(SubWindowTable::Output));

    bench.bar()->MessageButton->click();
    MessageView *message = bench.window->messageView();
    QVERIFY(message && message->isVisible());
    checkOpenedClear(message, SubWindowTable::Message, area, {output->geometry()});

    bench.bar()->ConfigButton->click();
    QWidget *settings = bench.window->subWindow(SubWindowTable::PlatformSettings);
    QVERIFY(settings && settings->isVisible());
    checkOpenedClear(settings, SubWindowTable::PlatformSettings, area, {output->geometry(), message->geometry()});

    // A second opening keeps the place the user gave it.
    output->move(33, 44);
    // The first click hides the window and the second shows it again. A repeated first placement
    // would be noticed, since (33, 44) is not where the table puts the output window.
    bench.bar()->OutputButton->click();
    QVERIFY(!output->isVisible());
    bench.bar()->OutputButton->click();
    QVERIFY(output->isVisible());
    QCOMPARE(output->pos(), QPoint(33, 44));
}

// Leads one output window through its states in sequence. Each step starts from the state the
// previous one left, so steps cannot be reordered or dropped without adjusting those after them.
void SubWindowsTest::toggleRule()
{
    hosttest::MainWindowBench bench;
    MenuWidget *bar = bench.bar();
    OutputView *output = bench.window->outputView();
    QPushButton *button = bar->OutputButton;
    const QString lit = QStringLiteral(":/imagesMenu/02.svg"), dim = QStringLiteral(":/imagesMenu/02_2.svg");

    // Hidden -> shown, lit.
    button->click();
    QVERIFY(output->isVisible());
    QVERIFY(looksLit(bar, button, lit));
    // Shown -> hidden, dim.
    button->click();
    QVERIFY(!output->isVisible());
    QVERIFY(looksDim(bar, button, dim));

    // Minimised to its strip: one click hides the strip and dims, the next opens it again.
    button->click();
    // Calls the minimise slot directly. The window itself becomes invisible, yet the button must
    // stay lit, because a visible strip counts as open for the toggle rule.
    output->onMinButton();
    QVERIFY(!output->isVisible());
    MinWidget *strip = CustomWindowLook::strip(output);
    QVERIFY(strip && strip->isVisible());
    QVERIFY(looksLit(bar, button, lit));
    button->click();
    QVERIFY(!strip->isVisible());
    QVERIFY(!output->isVisible());
    QVERIFY(looksDim(bar, button, dim));
    button->click();
    QVERIFY(output->isVisible());

    // Covered by a window opened later, then on top again once raised.
    bar->MessageButton->click();
    MessageView *message = bench.window->messageView();
    // Puts message's top-left corner 50 px left of and above output's centre, so the two overlap
    // wherever output was placed. With output at (440, 10) and 540x435 in size, the centre is
    // (709, 227) and message goes to (659, 177).
    message->move(output->geometry().center() - QPoint(50, 50));
    message->raise();
    QList<QWidget *> windows{output, message};
    QTRY_COMPARE(coveringWindow(output, windows, bench.area()), message);
    output->raise();
    QTRY_COMPARE(coveringWindow(output, windows, bench.area()), nullptr);

    // Closed by its title bar: the window only hides and the button goes dim and unchecked.
    QPushButton *close = titleButton(message, "CloseButton");
    QVERIFY(close);
    // Set by hand so that the unchecked result below does not depend on what the earlier clicks
    // left behind.
    bar->MessageButton->setChecked(true);
    close->click();
    QVERIFY(!message->isVisible());
    QVERIFY(!bar->MessageButton->isChecked());
    QVERIFY(looksDim(bar, bar->MessageButton, QStringLiteral(":/imagesMenu/06_2.svg")));
    // A close event from elsewhere is swallowed: the views only hide.
    QVERIFY(!output->close());
    // QWidget::close() returns false when the close event is ignored. The window must also still
    // be showing, so the refused close has not hidden it either.
    QVERIFY(output->isVisible());
}

// The maximised state belongs to the view area and not to a single window: opening a second window
// restores the first to its former geometry and takes the state over.
void SubWindowsTest::maximisedStateHandsOver()
{
    hosttest::MainWindowBench bench;
    bench.resize(QSize(1600, 1000)); // a view area larger than the windows' minimum sizes
    OutputView *output = bench.window->outputView();
    bench.bar()->OutputButton->click();
    // Captured before maximising, as the geometry that output has to return to once message takes
    // over.
    const QRect normal = output->geometry();
    titleButton(output, "MaxButton")->click();
    QVERIFY(CustomWindowLook::isMaximized(output));
    QCOMPARE(output->geometry(), QRect(QPoint(0, 0), bench.area()->size()));

    bench.bar()->MessageButton->click();
    MessageView *message = bench.window->messageView();
    QVERIFY(!CustomWindowLook::isMaximized(output));
    QCOMPARE(output->geometry(), normal);
    QVERIFY(CustomWindowLook::isMaximized(message));
    QCOMPARE(message->geometry(), QRect(QPoint(0, 0), bench.area()->size()));
}

// Follows two feeds on slot 0 through both ways of closing. Closing by the bar's button removes
// the consumer and stops its thread; closing by the title bar only hides the window and leaves
// both in place. Registration and thread are checked separately, because one could change without
// the other.
void SubWindowsTest::collectorsFollowTheButtonBar()
{
    auto sim = hosttest::makeSerialReceiver(QStringLiteral("AX8-A01"));
    QVERIFY(!sim->ptyPath().isEmpty());
    hosttest::MainWindowBench bench({sim->ptyPath()});
    QVERIFY(bench.connectSerial(sim->ptyPath()));
    const QString messageFeed = QStringLiteral("MessageViewThread");
    const QString configFeed = QStringLiteral("ConfigurationThread");

    // Message window: the feed runs from opening by the button to closing by the button.
    bench.bar()->MessageButton->click();
    MessageView *message = bench.window->messageView();
    QVERIFY(message->isVisible());
    QVERIFY(bench.consumers(0).contains(messageFeed));
    QVERIFY(message->getMessageviewThread()->isRunning());
    bench.bar()->MessageButton->click();
    QVERIFY(!message->isVisible());
    QVERIFY(!bench.consumers(0).contains(messageFeed));
    QVERIFY(!message->getMessageviewThread()->isRunning());
    // Opened again, then closed by its title bar: hidden, the feed goes on.
    bench.bar()->MessageButton->click();
    QVERIFY(bench.consumers(0).contains(messageFeed));
    titleButton(message, "CloseButton")->click();
    QVERIFY(!message->isVisible());
    QVERIFY(bench.consumers(0).contains(messageFeed));
    QVERIFY(message->getMessageviewThread()->isRunning());

    // Configuration window, the same rule.
    bench.bar()->RecConfigButton->click();
    ConfigurationView *config = bench.window->configurationView();
    QVERIFY(config && config->isVisible());
    QVERIFY(bench.consumers(0).contains(configFeed));
    QVERIFY(config->getConfigurationThread()->isRunning());
    // The family follows the connected receiver: 1 for the AX8-A01 used here, whereas a KD900
    // chosen by hand gives 4 in the next test.
    QCOMPARE(config->recType(), 1);
    bench.bar()->RecConfigButton->click();
    QVERIFY(!config->isVisible());
    QVERIFY(!bench.consumers(0).contains(configFeed));
    QVERIFY(!config->getConfigurationThread()->isRunning());
    bench.bar()->RecConfigButton->click();
    QVERIFY(bench.consumers(0).contains(configFeed));
    titleButton(config, "CloseButton")->click();
    QVERIFY(bench.consumers(0).contains(configFeed));
    QVERIFY(config->getConfigurationThread()->isRunning());
    // Each name is registered once, however often the window opens.
    QCOMPARE(bench.consumers(0).count(configFeed), 1);
    QCOMPARE(bench.consumers(0).count(messageFeed), 1);
}

void SubWindowsTest::configurationRefusedWithoutReceiver()
{
    hosttest::MainWindowBench bench;
    // Has to exist before the click, so that it can answer the message box and record its text.
    hosttest::BoxDriver boxes;
    bench.bar()->RecConfigButton->click();
    QCOMPARE(boxes.texts(), QStringList{QCoreApplication::translate("MainWindow", "请先连接接收机再打开！")});
    // The refusal comes before the window is created, and the grey overlay must not stay behind
    // over the main window.
    QVERIFY(!bench.window->configurationView());
    QVERIFY(!bench.window->grayWidget()->isVisible());

    // A product chosen in slot 0's type selector opens the window for that family, with no feed.
    QComboBox *type = bench.window->statusBarWidget()->m_productComboList[0];
    type->setCurrentIndex(type->findText(QStringLiteral("KD900")));
    // findText() gives -1 for a missing entry. Requiring more than 0 rules that out and also rules
    // out the selector's first entry.
    QVERIFY(type->currentIndex() > 0);
    bench.bar()->RecConfigButton->click();
    ConfigurationView *config = bench.window->configurationView();
    QVERIFY(config && config->isVisible());
    QCOMPARE(config->recType(), 4);
    QVERIFY(!config->getConfigurationThread()->isRunning());
}

// Connects two links of different kinds, a serial one in slot 0 and a TCP one in slot 1, so that
// stopping live monitoring has to reach more than the first slot.
void SubWindowsTest::replayExcludesLiveMonitoring()
{
    auto serial = hosttest::makeSerialReceiver(QStringLiteral("AX8-A01"));
    recsim::Simulator tcp(115200, QStringLiteral("KD900-R"));
    const quint16 port = tcp.startTcp();
    // Port 0 means that the simulator is not listening, and the connection attempt below would
    // then only run into its time-out.
    QVERIFY(port != 0);
    hosttest::MainWindowBench bench({serial->ptyPath()});
    QVERIFY(bench.connectSerial(serial->ptyPath()));
    connecttest::connectTcpFromDialog(*bench.window, {{QStringLiteral("127.0.0.1"), port, QString()}});
    QTRY_VERIFY_WITH_TIMEOUT(connecttest::slotShowsOpen(*bench.window, 1), 20000);
    QCOMPARE(bench.window->connectedCount(), 2);

    // Cancel: nothing changes.
    hosttest::BoxDriver boxes(false);
    bench.bar()->ReplayButton->click();
    QCOMPARE(boxes.texts(), QStringList{QCoreApplication::translate("MainWindow", "是否停止实时监控？")});
    QVERIFY(!bench.window->grayWidget()->isVisible());
    // That nothing happens cannot be polled for. The wait gives a mistaken disconnect time to show
    // before both slots are checked.
    QTest::qWait(300);
    QVERIFY(connecttest::slotShowsOpen(*bench.window, 0));
    QVERIFY(connecttest::slotShowsOpen(*bench.window, 1));

    // OK: every connected slot is disconnected.
    boxes.clear();
    // The recorded texts were cleared just before, so the comparison below sees the second box
    // alone. From here on the driver accepts instead of cancelling.
    boxes.setAccept(true);
    bench.bar()->ReplayButton->click();
    QCOMPARE(boxes.texts(), QStringList{QCoreApplication::translate("MainWindow", "是否停止实时监控？")});
    // Links close asynchronously, so each slot is polled for up to 20 seconds, and the count is
    // read only after both show closed.
    QTRY_VERIFY_WITH_TIMEOUT(connecttest::slotShowsClosed(*bench.window, 0), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(connecttest::slotShowsClosed(*bench.window, 1), 20000);
    QCOMPARE(bench.window->connectedCount(), 0);
}

// The moc include has to follow in this file, because the Q_OBJECT class is defined here and not
// in a header.
TESSAROX_WEBENGINE_TEST_MAIN(SubWindowsTest)
#include "tst_subwindows.moc"
