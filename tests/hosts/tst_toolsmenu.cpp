// The button bar: widening and narrowing, the tools menu's entries, and starting the sibling tools
// (our stand-ins in the build's bin directory) with the language code as their only argument.

#include "applog.h"
#include "menuwidget.h"
#include "messagewidget.h"

#include <QAction>
#include <QMenu>
#include <QMutex>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>

#include <cmath>

namespace {

// Guards g_debugLines, since Qt may call a message handler from whichever thread is logging.
QMutex g_debugMutex;
QStringList g_debugLines;
QtMessageHandler g_previousHandler = nullptr;

// Stores each message and then passes it to the handler that was installed before, so normal test
// output is kept. The inner block releases the lock first: the mutex is not recursive, and the
// earlier handler should not run while it is held.
void captureDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&g_debugMutex);
        g_debugLines.append(message);
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Returns a copy made under the lock, so callers can search it while further messages arrive.
QStringList debugLines()
{
    QMutexLocker lock(&g_debugMutex);
    return g_debugLines;
}

// Counts lines and not occurrences: a line that holds the needle twice still adds one.
int countContaining(const QStringList &lines, const QString &needle)
{
    int count = 0;
    for (const QString &line : lines)
        count += line.contains(needle) ? 1 : 0;
    return count;
}

// Relative luminance and contrast ratio of two colours (as for readable graphics on a background).
double luminance(QRgb c)
{
    // Undoes the sRGB gamma for one channel, giving 0 for 0 and 1 for 255. The three weights below
    // add up to 1, so luminance runs from 0 for black to 1 for white.
    auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The order of the arguments does not matter, as the lighter colour always goes on top. White
// against black gives 1.05 / 0.05 = 21, and equal colours give 1.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The share of an icon's square drawn at a contrast of at least 3:1 on the bar's blue.
double readableShare(const QIcon &icon, int size)
{
    // This blue has a luminance of about 0.098. Even black reaches only 0.148 / 0.05, about 2.97,
    // against it, so just the pixels lighter than a luminance of about 0.395 count as readable.
    const QColor blue(QStringLiteral("#2e56a2"));
    QImage image(size, size, QImage::Format_RGB32);
    // Filling first lets translucent parts of the icon blend with the bar's colour, so the pixels
    // are measured as they would appear. Untouched pixels have a contrast of 1 and never count.
    image.fill(blue);
    QPainter painter(&image);
    icon.paint(&painter, image.rect());
    painter.end();
    int readable = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            readable += contrast(image.pixel(x, y), blue.rgb()) >= 3.0;
    }
    return double(readable) / (size * size);
}

// Looks an entry up by object name, which stays the same when the visible text is translated.
// Returns null if the menu has no such entry.
QAction *menuAction(MenuWidget &bar, const QString &objectName)
{
    for (QAction *action : bar.toolsMenu()->actions()) {
        if (action->objectName() == objectName)
            return action;
    }
    return nullptr;
}

} // namespace

class ToolsMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void widenAndNarrow();
    void menuEntries();
    void hoverIcons();
    void iconsReadableLikeTheBar_data();
    void iconsReadableLikeTheBar();
    void englishTexts();
    void startsStandIn_data();
    void startsStandIn();
    void eachInstanceHasItsOwnReader();
    void missingProgramIsReported();

private:
    QStringList m_logLines;
    QMutex m_logMutex;
};

// Runs once before the tests and sets up two separate captures: Qt's debug messages, which carry
// the tools' output, and the application log lines.
void ToolsMenuTest::initTestCase()
{
    g_previousHandler = qInstallMessageHandler(captureDebug);
    AppLog::setObserver([this](AppLog::Level, const QString &line) {
        QMutexLocker lock(&m_logMutex);
        m_logLines.append(line);
    });
}

// Runs after each test and each data row. Without it, the line "Trendal started with language EN"
// from the English row would still be there when eachInstanceHasItsOwnReader expects exactly one.
// The application log lines are kept across tests.
void ToolsMenuTest::cleanup()
{
    QMutexLocker lock(&g_debugMutex);
    g_debugLines.clear();
}

// The label moves between two places: a narrow bar (100 px) shows it as a tool tip with no button
// text, a wide one (300 px) as button text, with a leading space and no tool tip.
void ToolsMenuTest::widenAndNarrow()
{
    MenuWidget bar;
    QCOMPARE(bar.width(), 100);
    QVERIFY(!bar.m_bExpand);
    QVERIFY(bar.ConnectButton->text().isEmpty());
    QCOMPARE(bar.ConnectButton->toolTip(), QStringLiteral("接收机连接"));

    QSignalSpy width(&bar, &MenuWidget::sendMenuWidgetWidth);
    bar.ExpandButton->click();
    QVERIFY(bar.m_bExpand);
    QCOMPARE(bar.width(), 300);
    QCOMPARE(bar.ConnectButton->text(), QStringLiteral(" 接收机连接"));
    QVERIFY(bar.ConnectButton->toolTip().isEmpty());

    bar.ExpandButton->click();
    QVERIFY(!bar.m_bExpand);
    QCOMPARE(bar.width(), 100);
    QVERIFY(bar.ConfigButton->text().isEmpty());
    QCOMPARE(bar.ConfigButton->toolTip(), QStringLiteral("平台设置"));
    QCOMPARE(width.count(), 2);
    // The signal carries 1 for widened and 0 for narrowed, not a width in pixels.
    QCOMPARE(width.at(0).at(0).toInt(), 1);
    QCOMPARE(width.at(1).at(0).toInt(), 0);
}

void ToolsMenuTest::menuEntries()
{
    MenuWidget bar;
    const QList<QAction *> actions = bar.toolsMenu()->actions();
    QCOMPARE(actions.size(), 6);
    QCOMPARE(actions.at(0), bar.m_freqJamAction);
    QCOMPARE(actions.at(0)->text(), QStringLiteral(" 干扰检测"));
    QCOMPARE(actions.at(3)->objectName(), QStringLiteral("TTFFAction"));
    QCOMPARE(actions.at(4)->objectName(), QStringLiteral("ExtraAction"));
    QCOMPARE(actions.at(5)->text(), QStringLiteral(" Quillon"));
    QCOMPARE(bar.toolsMenu()->objectName(), QStringLiteral("ToolsMenu"));
    // Offscreen screens report 96 dots per inch: the first step.
    QCOMPARE(bar.toolsMenu()->size(), QSize(220, 270));

    bar.onRetranslateUI();
    // Retranslating sets this text without the leading space it had when built, while the TTFF
    // entry keeps its space. Both forms are pinned here.
    QCOMPARE(bar.m_freqJamAction->text(), QStringLiteral("干扰检测"));
    QCOMPARE(actions.at(3)->text(), QStringLiteral(" TTFF"));
}

void ToolsMenuTest::hoverIcons()
{
    MenuWidget bar;
    QAction *ttff = menuAction(bar, QStringLiteral("TTFFAction"));
    QAction *kmz = bar.m_kmzAction;
    QVERIFY(ttff);
    // The signal is emitted by hand, so no mouse is needed. Hovering a second entry must also give
    // the first one its plain icon back.
    emit bar.toolsMenu()->hovered(ttff);
    QCOMPARE(ttff->icon().pixmap(20).toImage(), QIcon(QStringLiteral(":/imagesMenu/icon-T-hover.svg")).pixmap(20).toImage());
    emit bar.toolsMenu()->hovered(kmz);
    QCOMPARE(ttff->icon().pixmap(20).toImage(), QIcon(QStringLiteral(":/imagesMenu/icon-T.svg")).pixmap(20).toImage());
    QCOMPARE(kmz->icon().pixmap(20).toImage(), QIcon(QStringLiteral(":/imagesMenu/icon-K-hover.svg")).pixmap(20).toImage());
}

void ToolsMenuTest::iconsReadableLikeTheBar_data()
{
    QTest::addColumn<int>("entry");
    const char *const names[] = {"interference", "RTCM", "KMZ", "TTFF", "conversion", "Quillon"};
    // The row number is the entry's position in the menu, so the names have to stay in menu order.
    for (int i = 0; i < 6; ++i)
        QTest::newRow(names[i]) << i;
}

void ToolsMenuTest::iconsReadableLikeTheBar()
{
    QFETCH(int, entry);
    MenuWidget bar;
    // value() gives null for an index beyond the list, so a missing entry becomes a test failure
    // instead of an assertion.
    QAction *action = bar.toolsMenu()->actions().value(entry);
    QVERIFY(action);
    // At the size the menu draws its icons; a closed window's button on the bar, in its lighter
    // tint, is the measure.
    const int size = bar.toolsMenu()->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, bar.toolsMenu());
    const double barShare = readableShare(bar.OutputButton->icon(), size);
    // Keeps the measure meaningful: with a bar share of 0, the threshold below would be 0 and
    // every icon would pass.
    QVERIFY(barShare > 0.05);
    const QString plain = action->data().toString();
    // The action's data holds the path of its plain icon. The hover name is made by cutting off
    // the last four characters, ".svg", and putting "-hover" in front of them: icon-T.svg becomes
    // icon-T-hover.svg.
    for (const QString &icon : {plain, plain.left(plain.size() - 4) + QStringLiteral("-hover") + plain.right(4)}) {
        const double share = readableShare(QIcon(icon), size);
        // An icon passes with at least half of the bar icon's share: if that is 0.30, then 0.15 is
        // enough.
        QVERIFY2(share >= barShare / 2,
                 qPrintable(QStringLiteral("%1: %2 of the square readable, the bar's icon %3").arg(icon).arg(share).arg(barShare)));
    }
}

void ToolsMenuTest::englishTexts()
{
    MenuWidget bar;
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/menu_en.qm")));
    QCoreApplication::installTranslator(&english);
    // Installing the translator does not change texts that are already set; this call fetches them
    // again.
    bar.onRetranslateUI();
    QCOMPARE(bar.ConfigButton->toolTip(), QStringLiteral("Platform Settings"));
    QCOMPARE(bar.m_freqJamAction->text(), QStringLiteral("CWOUT"));
    QCOMPARE(menuAction(bar, QStringLiteral("ExtraAction"))->text(), QStringLiteral(" Trendal"));
    bar.ExpandButton->click();
    QCOMPARE(bar.ConnectButton->text(), QStringLiteral(" Connections"));
    // Later tests compare with the untranslated texts, so the translator must not stay installed.
    QCoreApplication::removeTranslator(&english);
}

void ToolsMenuTest::startsStandIn_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("EN");
    QTest::newRow("Chinese") << QStringLiteral("CH");
}

void ToolsMenuTest::startsStandIn()
{
    QFETCH(QString, language);
    MenuWidget bar;
    bar.setLanguage(language);
    bar.setToolDir(QStringLiteral(TESSAROX_BINARY_DIR "/bin"));
    // Both spies are attached before the trigger, so a quick start or failure cannot be missed.
    QSignalSpy started(&bar, &MenuWidget::toolStarted);
    QSignalSpy failed(&bar, &MenuWidget::toolFailed);

    menuAction(bar, QStringLiteral("ExtraAction"))->trigger();

    // The stand-in prints its single argument, and refuses any other argument count.
    const QString expected = QStringLiteral("Trendal started with language ") + language;
    QTRY_VERIFY_WITH_TIMEOUT(countContaining(debugLines(), expected) == 1, 10000);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("Trendal"));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(countContaining(debugLines(), QStringLiteral("expected one argument")), 0);
    QMutexLocker lock(&m_logMutex);
    QVERIFY(m_logLines.contains(QStringLiteral("[Trendal] Successfully started")));
}

// Starts three tools without waiting in between, two of them the same program. The lines are
// counted per program, so output lost when a later tool starts would leave a count short.
void ToolsMenuTest::eachInstanceHasItsOwnReader()
{
    MenuWidget bar;
    bar.setLanguage(QStringLiteral("EN"));
    bar.setToolDir(QStringLiteral(TESSAROX_BINARY_DIR "/bin"));
    QSignalSpy started(&bar, &MenuWidget::toolStarted);
    bar.onOpenQuillon();
    bar.onOpenConvertTool();
    bar.onOpenQuillon();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 3, 10000);
    // The output of the earlier tools arrives too, not only that of the last one started.
    QTRY_VERIFY_WITH_TIMEOUT(countContaining(debugLines(), QStringLiteral("Quillon started with language EN")) == 2,
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(countContaining(debugLines(), QStringLiteral("Trendal started with language EN")) == 1,
                             10000);
    // Each process object goes when its tool has ended.
    QTRY_COMPARE_WITH_TIMEOUT(bar.processes().size(), 0, 10000);
}

void ToolsMenuTest::missingProgramIsReported()
{
    QWidget window;
    window.resize(800, 600);
    auto *bar = new MenuWidget(&window);
    window.show();
    bar->setLanguage(QStringLiteral("CH"));
    // The AGNSS program is not built here: its entry reports it missing, as for any program not found.
    bar->setToolDir(QDir::tempPath() + QStringLiteral("/tessarox-no-such-dir"));
    QSignalSpy failed(bar, &MenuWidget::toolFailed);
    // Answers the box once it shows, without blocking under the box's own event loop.
    QString shownText;
    QTimer answer;
    // Polls every 20 ms, since the box appears at a moment the test does not control. The timer
    // also fires inside the box's own event loop, where the test body could not go on to answer
    // it.
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *box = window.findChild<MessageWidget *>();
        if (!box || !box->isVisible())
            return;
        for (QLabel *label : box->findChildren<QLabel *>())
            shownText += label->text();
        // Stopped before the box is accepted, so that no further tick can append the label texts
        // again or answer twice.
        answer.stop();
        box->onAcceptBtn();
    });
    answer.start(20);
    menuAction(*bar, QStringLiteral("TTFFAction"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    // The failure names the program and not the menu entry, whose object name is TTFFAction.
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("TessaroxAGNSS"));
    QTRY_VERIFY_WITH_TIMEOUT(shownText.contains(QStringLiteral("TessaroxAGNSS")), 10000);
    // A process that never started must leave the list too, just as one that has ended does.
    QTRY_COMPARE_WITH_TIMEOUT(bar->processes().size(), 0, 10000);
    QMutexLocker lock(&m_logMutex);
    QVERIFY(m_logLines.contains(QStringLiteral("[TessaroxAGNSS] FAIL TO START")));
}

QTEST_MAIN(ToolsMenuTest)
#include "tst_toolsmenu.moc"
