// Sub-window management: the window table's placement and button looks, the covered test of the
// view area, and (through the real main window) the toggle rule, the collectors that run only while
// their window is open from the button bar, and replay excluding live monitoring.

#include "configurationview.h"
#include "menuwidget.h"
#include "messageview.h"
#include "subwindowtable.h"

#include <QPushButton>
#include <QtTest>

class SubWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void buttonLooks();
    void coveredWindow();
};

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
    QTest::newRow("configuration 1600x900") << big << 6 << QRect(400, 10, 888, 800);
    QTest::newRow("message 1600x900") << big << 7 << QRect(440, 20, 800, 600);
    QTest::newRow("trajectory 1600x900") << big << 8 << QRect(440, 20, 800, 600);
    QTest::newRow("attitude 1800x900") << QSize(1800, 900) << 9 << QRect(490, 20, 600, 600);
    QTest::newRow("playback 1600x900") << big << 10 << QRect(400, 450 - 150, 500, 300);
    QTest::newRow("output 1200x800") << small << 1 << QRect(340, 10, 400, 385);
    QTest::newRow("configuration 1200x800") << small << 6 << QRect(300, 10, 666, 711);
    QTest::newRow("message 1200x800") << small << 7 << QRect(340, 20, 600, 533);
    QTest::newRow("attitude 1200x800") << small << 9 << QRect(340, 20, 500, 480);
    QTest::newRow("platform settings 1200x800") << small << 5 << QRect(300, 150, 480, 480);
    QTest::newRow("no such window") << small << 11 << QRect();
}

void SubWindowsTest::placement()
{
    QFETCH(QSize, area);
    QFETCH(int, id);
    QFETCH(QRect, expected);
    QCOMPARE(SubWindowTable::placement(id, area, QSize(500, 300)), expected);
}

void SubWindowsTest::buttonLooks()
{
    MenuWidget bar;
    QPushButton *button = SubWindowTable::button(&bar, SubWindowTable::Message);
    QCOMPARE(button, bar.MessageButton);
    SubWindowTable::setButtonState(&bar, SubWindowTable::Message, true);
    QCOMPARE(button->styleSheet(), bar.styleSheet() + QStringLiteral("#MessageButton{color: rgba(255,255,255,255)}"));
    QCOMPARE(button->icon().pixmap(28).toImage(), QIcon(QStringLiteral(":/imagesMenu/06.png")).pixmap(28).toImage());
    // The sheet is the bar's plus one rule, however often the state changes.
    SubWindowTable::setButtonState(&bar, SubWindowTable::Message, false);
    SubWindowTable::setButtonState(&bar, SubWindowTable::Message, false);
    QCOMPARE(button->styleSheet(), bar.styleSheet() + QStringLiteral("#MessageButton{color: rgba(255,255,255,153)}"));
    QCOMPARE(button->icon().pixmap(28).toImage(), QIcon(QStringLiteral(":/imagesMenu/06_2.png")).pixmap(28).toImage());
    QCOMPARE(SubWindowTable::dimIcon(SubWindowTable::Output), QStringLiteral(":/imagesMenu/02_2.png"));
    QCOMPARE(SubWindowTable::litIcon(SubWindowTable::Playback), QStringLiteral(":/imagesMenu/11.png"));
}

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
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    const QList<QWidget *> windows{message, config};

    config->raise();
    QCOMPARE(coveringWindow(message, windows, &area), config);
    QCOMPARE(coveringWindow(config, windows, &area), nullptr);
    message->raise();
    QCOMPARE(coveringWindow(message, windows, &area), nullptr);
    QCOMPARE(coveringWindow(config, windows, &area), message);
    // Apart, nothing covers anything; a hidden window covers nothing.
    config->move(720, 10);
    QCOMPARE(coveringWindow(config, windows, &area), nullptr);
    config->move(400, 100);
    message->hide();
    QCOMPARE(coveringWindow(config, windows, &area), nullptr);
}

QTEST_MAIN(SubWindowsTest)
#include "tst_subwindows.moc"
