// The screen lock, the platform settings window, the language menu and the layout reset as the main
// window wires them: the real classes behind the button bar and the title bar.

#include "connectfixture.h"
#include "layoutreset.h"
#include "lockwidget.h"
#include "mainwindow.h"
#include "menuwidget.h"
#include "messagewidget.h"
#include "outputview.h"
#include "platformlockdialog.h"
#include "platformsettingsview.h"
#include "subwindowtable.h"
#include "webenginetestmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A move with the left button held (QTest's own mouse move does not reach an offscreen window).
void dragTo(QWidget *w, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

template<typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

} // namespace

class ShellWiringTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lockNeedsAPasswordFirst();
    void settingsWindowLocksTheMainWindow();
    void languageChoiceInForceAsksNothing();
    void languageSwitchDeclinedChangesNothing();
    void layoutResetPlacesTheOutputWindow();
    void subWindowsOnlyHide();
    void frameResizesMovesAndMaximises();

private:
    QTemporaryDir m_settingsDir;
    QTemporaryDir m_workDir;
    QString m_oldCwd;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<connecttest::MessageBoxAnswerer> m_answerer;
};

void ShellWiringTest::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
    QVERIFY(m_workDir.isValid());
    // The settings store "PlatFormSetting" lands in the temporary directory.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    m_oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_workDir.path()));
    QVERIFY(connecttest::writeConfig(m_workDir.path()));
}

void ShellWiringTest::init()
{
    QFile::remove(m_settingsDir.filePath(QStringLiteral("PlatFormSetting.conf")));
    m_answerer = std::make_unique<connecttest::MessageBoxAnswerer>();
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // A normal window larger than its minimum size (the offscreen screen is smaller).
    m_window->showNormal();
    m_window->resize(1400, 900);
    QTest::qWait(50);
}

void ShellWiringTest::cleanup()
{
    m_window.reset();
    m_answerer.reset();
}

void ShellWiringTest::lockNeedsAPasswordFirst()
{
    m_window->menuWidget()->LockButton->click();
    QCOMPARE(m_answerer->texts(),
             QStringList{QCoreApplication::translate("MainWindow", "请先在“平台设置”里设置密码再锁定！")});
    QVERIFY(!m_window->grayWidget()->isVisible());
    QVERIFY(m_window->platformLockDialog());
    QCOMPARE(m_window->platformLockDialog()->lockState(), int(ScreenLock::NeverLocked));
}

void ShellWiringTest::settingsWindowLocksTheMainWindow()
{
    MenuWidget *bar = m_window->menuWidget();
    bar->ConfigButton->click();
    PlatformSettingsView *view = m_window->platformView();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->windowTitle(), SubWindowTable::title(SubWindowTable::PlatformSettings));
    const QSize area = m_window->findChild<QMdiArea *>(QStringLiteral("MdiArea"))->size();
    QCOMPARE(view->pos(), SubWindowTable::placement(SubWindowTable::PlatformSettings, area, view->size()).topLeft());

    child<QCheckBox>(view, "LockCheckBox")->setChecked(true);
    child<QComboBox>(view, "LockTypeCombo")->setCurrentIndex(0);
    auto *edit = child<QLineEdit>(view, "PasswordLineEdit");
    QTest::keyClicks(edit, QStringLiteral("Secret1"));
    QTest::mouseClick(child<QPushButton>(view, "OKButton"), Qt::LeftButton);
    // The window hid itself and told the main window, which dims its button.
    QVERIFY(!view->isVisible());
    QCOMPARE(bar->ConfigButton->styleSheet(), bar->styleSheet() + QStringLiteral("#ConfigButton{color: rgba(255,255,255,153)}"));
    PlatformLockDialog *dialog = m_window->platformLockDialog();
    QVERIFY(dialog->hasUserPassword());

    bar->LockButton->click();
    QCOMPARE(dialog->lockState(), int(ScreenLock::Locked));
    QVERIFY(m_window->grayWidget()->isVisible());
    QCOMPARE(m_window->grayWidget()->size(), m_window->size());
    QVERIFY(dialog->lockWidget()->isVisible());
    QVERIFY(m_answerer->texts().isEmpty());

    // Unlocking through the dialog takes the overlay away.
    dialog->lockWidget()->LockButton->click();
    auto *entry = child<QLineEdit>(dialog, "InputPassWordEdit");
    QTest::keyClicks(entry, QStringLiteral("Secret1"));
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(dialog->lockState(), int(ScreenLock::Unlocked));
    QVERIFY(!m_window->grayWidget()->isVisible());

    // Each opening reloads the settings: the typed password is gone from the field.
    bar->ConfigButton->click();
    QVERIFY(view->isVisible());
    QVERIFY(edit->text().isEmpty());
}

void ShellWiringTest::languageChoiceInForceAsksNothing()
{
    // The fixture's language is English.
    QCOMPARE(m_window->language(), QStringLiteral("EN"));
    QMenu *menu = child<QPushButton>(m_window.get(), "pushButton")->findChild<QMenu *>();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("English"));
    menu->actions().at(0)->trigger();
    QVERIFY(m_answerer->texts().isEmpty());
}

void ShellWiringTest::languageSwitchDeclinedChangesNothing()
{
    QFile config(m_workDir.filePath(QStringLiteral("config.ini")));
    QVERIFY(config.open(QIODevice::ReadOnly));
    const QByteArray before = config.readAll();
    config.close();
    // Decline the restart question.
    m_answerer.reset();
    MessageBoxDriver decline(false);
    QMenu *menu = child<QPushButton>(m_window.get(), "pushButton")->findChild<QMenu *>();
    menu->actions().at(1)->trigger();
    QCOMPARE(decline.texts(), QStringList{QCoreApplication::translate("MainWindow", "Need to reboot, reboot to effective now?")});
    QVERIFY(config.open(QIODevice::ReadOnly));
    QCOMPARE(config.readAll(), before);
}

void ShellWiringTest::layoutResetPlacesTheOutputWindow()
{
    OutputView *output = m_window->outputView();
    QVERIFY(!output->isVisible());
    auto *area = m_window->findChild<QMdiArea *>(QStringLiteral("MdiArea"));
    // A right click on an empty part of the view area re-arranges the windows.
    const QPoint inArea = area->mapTo(m_window.get(), QPoint(area->width() - 30, area->height() - 30));
    QTest::mouseClick(m_window.get(), Qt::RightButton, Qt::NoModifier, inArea);
    QVERIFY(output->isVisible());
    const ResetLayout expected = resetLayoutGeometry(area->geometry().size());
    QCOMPARE(output->geometry(), expected.output);

    // The reset brings a moved and maximised view back to that place.
    output->move(5, 5);
    CustomWindowLook::maxButton(output)->click();
    QVERIFY(CustomWindowLook::isMaximized(output));
    m_window->findChild<QPushButton *>(QStringLiteral("ResetLayoutBtn"))->click();
    QVERIFY(!CustomWindowLook::isMaximized(output));
    QCOMPARE(output->geometry(), expected.output);
}

void ShellWiringTest::subWindowsOnlyHide()
{
    OutputView *output = m_window->outputView();
    m_window->menuWidget()->OutputButton->click();
    QVERIFY(output->isVisible());
    QVERIFY(!output->close());
    QVERIFY(output->isVisible());
}

void ShellWiringTest::frameResizesMovesAndMaximises()
{
    MainWindow *w = m_window.get();
    const QRect start = w->geometry();
    // A drag from within 6 pixels of the right edge resizes from that edge.
    const QPoint edge(w->width() - 3, w->height() / 2);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, edge);
    dragTo(w, edge + QPoint(-40, 0));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, edge + QPoint(-40, 0));
    QTRY_COMPARE(w->geometry(), QRect(start.topLeft(), start.size() - QSize(40, 0)));

    // A drag inside the title frame, away from the edges, moves the window.
    const QRect before = w->geometry();
    const QPoint title(400, 30);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, title);
    dragTo(w, title + QPoint(25, 15));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, title + QPoint(25, 15));
    QTRY_COMPARE(w->pos(), before.topLeft() + QPoint(25, 15));
    QCOMPARE(w->size(), before.size());

    // A double click on the title frame maximises; the maximise button tells how to go back.
    auto *maxButton = child<QPushButton>(w, "MaxButton");
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, title);
    QTRY_VERIFY(w->isMaximized());
    QCOMPARE(maxButton->toolTip(), QCoreApplication::translate("MainWindow", "向下还原"));
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, title);
    QTRY_VERIFY(!w->isMaximized());
    QCOMPARE(maxButton->toolTip(), QCoreApplication::translate("MainWindow", "最大化"));
}

TESSAROX_WEBENGINE_TEST_MAIN(ShellWiringTest)
#include "tst_shellwiring.moc"
