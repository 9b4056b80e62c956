// The receiver configuration window's item list shows every item whole, on a small screen (1366 x
// 768) and on a large one (1920 x 1080), run under xvfb-run at each size: a receiver of the CONFIG
// family (recsim on loopback TCP) is connected and its configuration window opened from the button
// bar, as a user does.
//
// One language a run (TESSAROX_SHOT_LANGUAGE "CH" or "EN"): the library translates its item titles
// once, when it first builds a family's table, so one process shows them in one language.
// Pictures: build/tests/screens/<width>x<height>_config_list_<CN|EN>.png.
#include "captureshots.h"
#include "connectfixture.h"
#include "maptestkit.h"
#include "menuwidget.h"
#include "recsim/simulator.h"
#include "subwindowtable.h"
#include "webenginetestmain.h"

#include <QFontMetrics>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace connecttest;

class ConfigurationListTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyItemWhole();

private:
    QTemporaryDir m_dir;
    ShotLook m_look;
    QString m_screen; // "1366x768"
};

void ConfigurationListTest::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run under xvfb-run on the xcb platform");
    const QSize screen = QGuiApplication::primaryScreen()->size();
    m_screen = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    if (qEnvironmentVariableIsSet("TESSAROX_TEST_SCREEN"))
        QCOMPARE(m_screen, qEnvironmentVariable("TESSAROX_TEST_SCREEN"));
    QVERIFY2(qEnvironmentVariableIsSet("TESSAROX_SHOT_LANGUAGE"), "the run names its language");
    m_look = shotLook();
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(maptest::installMapPages(m_dir.path()));
    QFile config(m_dir.filePath(QStringLiteral("config.ini")));
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write("[DefaultLanguage]\nLanguage=" + m_look.language + "\n[ZVK]\nVX8=TX980\n");
}

void ConfigurationListTest::everyItemWhole()
{
    recsim::Options options;
    options.families = QStringList{QStringLiteral("config"), QStringLiteral("mask"), QStringLiteral("mode")};
    recsim::Simulator receiver(options);
    const quint16 port = receiver.startTcp();
    QVERIFY(port != 0);

    MessageBoxDriver answerer; // any question is answered "Cancel"
    MainWindow window;
    window.show();
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    connectTcpFromDialog(window, {{QStringLiteral("127.0.0.1"), port, QStringLiteral("rover")}});
    QVERIFY2(waitUntil([&] { return slotShowsOpen(window, 0); }, 30000), "the receiver did not connect");
    QCOMPARE(int(window.recInfo(0).recType), 1);

    window.menuWidget()->RecConfigButton->click();
    QWidget *view = window.subWindow(SubWindowTable::Configuration);
    QVERIFY(view);
    QVERIFY2(waitUntil([&] { return view->isVisible(); }, 5000), "the configuration window is not shown");
    auto *tree = view->findChild<QTreeWidget *>(QStringLiteral("CfgTreeWidget"));
    QVERIFY(tree);
    QVERIFY(tree->topLevelItemCount() > 10);
    const bool english = m_look.language == "EN";
    QCOMPARE(tree->topLevelItem(0)->text(0), english ? QStringLiteral("Serial port configuration") : QStringLiteral("串口配置"));
    waitUntil([] { return false; }, 500); // let the window lay out and paint

    const QString picture = QStringLiteral(TESSAROX_BINARY_DIR "/tests/screens/%1_config_list_%2.png")
                                .arg(m_screen, english ? QStringLiteral("EN") : QStringLiteral("CN"));
    QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
    QVERIFY(window.grab().save(picture));
    qInfo("picture: %s", qPrintable(picture));

    // Whole: an item's text, in the list's font beside the items' 30 px right margin, fits the
    // room the shown list gives it on one line, or, wrapped at its spaces, within its row.
    const QFontMetrics metrics(tree->font());
    const int viewportWidth = tree->viewport()->width();
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = tree->topLevelItem(row);
        const QRect rect = tree->visualItemRect(item);
        const int room = qMin(rect.right() + 1, viewportWidth) - rect.left() - 30;
        const QString text = item->text(0);
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, text);
        const bool oneLine = metrics.horizontalAdvance(text) <= room;
        const bool wraps = tree->wordWrap() && wrapped.width() <= room && wrapped.height() <= rect.height();
        QVERIFY2(oneLine || wraps, qPrintable(QStringLiteral("\"%1\" needs %2 px (wrapped %3 x %4) and has %5 x %6 "
                                                              "(list %7 px wide)")
                                                   .arg(text)
                                                   .arg(metrics.horizontalAdvance(text))
                                                   .arg(wrapped.width())
                                                   .arg(wrapped.height())
                                                   .arg(room)
                                                   .arg(rect.height())
                                                   .arg(tree->width())));
    }
    // The panels keep their room beside the list.
    auto *pageArea = view->findChild<QWidget *>(QStringLiteral("CfgScrollArea"));
    QVERIFY(pageArea);
    QVERIFY2(pageArea->width() >= tree->width(),
             qPrintable(QStringLiteral("list %1 px, panels %2 px").arg(tree->width()).arg(pageArea->width())));
}

TESSAROX_WEBENGINE_TEST_MAIN(ConfigurationListTest)
#include "tst_configurationlist.moc"
