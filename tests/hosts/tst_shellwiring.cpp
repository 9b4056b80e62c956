// The screen lock, the platform settings window, the language menu and the layout reset as the main
// window wires them: the real classes behind the button bar and the title bar.

#include "connectfixture.h"
#include "connectrecdlg.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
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
    void connectionDialogFitsTheWindow();
    void settingsAndLockSpeakEnglish();
    void firstConnectionLaysOutOnce();
    void connectButtonLitWhileDialogShown();
    void clickInSubWindowKeepsWidenedBar();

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

void ShellWiringTest::settingsAndLockSpeakEnglish()
{
    // The fixture's language is English: the settings window and the lock dialog show English texts.
    MenuWidget *bar = m_window->menuWidget();
    bar->ConfigButton->click();
    PlatformSettingsView *view = m_window->platformView();
    QCOMPARE(child<QPushButton>(view, "OKButton")->text(), QStringLiteral("Apply"));
    QCOMPARE(child<QLabel>(view, "PasswordLabel")->text(), QStringLiteral("Password："));
    QCOMPARE(child<QCheckBox>(view, "LockCheckBox")->text(), QStringLiteral("Lock-up Time"));
    QCOMPARE(child<QComboBox>(view, "LockTypeCombo")->itemText(0), QStringLiteral("Never"));
    QVERIFY(child<QLabel>(view, "AboutLabel")->text().contains(QStringLiteral("About：")));
    // Lock on without a password: the refusal in English.
    child<QCheckBox>(view, "LockCheckBox")->setChecked(true);
    QTest::mouseClick(child<QPushButton>(view, "OKButton"), Qt::LeftButton);
    QCOMPARE(m_answerer->texts(), QStringList{QStringLiteral(
                                      "The password cannot be empty. Please set the password or cancel the platform "
                                      "lock setting！")});
    QTest::keyClicks(child<QLineEdit>(view, "PasswordLineEdit"), QStringLiteral("Secret1"));
    QTest::mouseClick(child<QPushButton>(view, "OKButton"), Qt::LeftButton);

    bar->LockButton->click();
    PlatformLockDialog *dialog = m_window->platformLockDialog();
    dialog->lockWidget()->LockButton->click();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Platform locked"));
    auto *entry = child<QLineEdit>(dialog, "InputPassWordEdit");
    QCOMPARE(entry->placeholderText(), QStringLiteral("Please input the unlock password."));
    QTest::keyClicks(entry, QStringLiteral("wrong"));
    QTest::keyClick(entry, Qt::Key_Return);
    QVERIFY(child<QLabel>(dialog, "ShowInfoLabel")->text().contains(QStringLiteral("Wrong password!")));
    QVERIFY(!child<QLabel>(dialog, "ShowInfoLabel")->text().contains(QStringLiteral("密码")));
}

void ShellWiringTest::connectionDialogFitsTheWindow()
{
    MainWindow *w = m_window.get();
    w->resize(w->minimumWidth(), 750); // the window's size when it is not maximised
    QTRY_COMPARE(w->size(), QSize(1300, 750));
    QStringList faults;
    // The dialog lies inside the window, and OK and Cancel stand apart, clear of the dialog's edge.
    const auto check = [&](ConnectRecDlg *dialog, const QString &when) {
        const QRect inWindow = dialog->geometry();
        const QRect ok = dialog->OkPushBtn->geometry().translated(dialog->OkPushBtn->parentWidget()->mapTo(dialog, QPoint()));
        const QRect cancel =
            dialog->CancelPushBtn->geometry().translated(dialog->CancelPushBtn->parentWidget()->mapTo(dialog, QPoint()));
        if (!w->rect().contains(inWindow))
            faults << when + QStringLiteral(": dialog %1,%2 %3x%4 outside the window")
                                 .arg(inWindow.x()).arg(inWindow.y()).arg(inWindow.width()).arg(inWindow.height());
        if (cancel.left() - ok.right() < 10)
            faults << when + QStringLiteral(": OK and Cancel touch");
        if (dialog->height() - ok.bottom() < 10)
            faults << when + QStringLiteral(": the buttons touch the dialog's edge");
    };
    bool done = false;
    QTimer drive;
    connect(&drive, &QTimer::timeout, this, [&] {
        auto *dialog = w->findChild<ConnectRecDlg *>();
        if (!dialog || !dialog->isVisible() || done)
            return;
        done = true;
        check(dialog, QStringLiteral("opened"));
        // Every row of both kinds.
        for (int i = 0; i < 3; ++i)
            dialog->AddSerialBtn->click();
        dialog->TelnetRadioBtn->click();
        for (int i = 0; i < 3; ++i)
            dialog->AddTelnetBtn->click();
        QCOMPARE(dialog->m_serialCnt + dialog->m_telnetCnt, 8);
        check(dialog, QStringLiteral("all rows"));
        dialog->CancelPushBtn->click();
    });
    drive.start(20);
    w->onRecConnectBtn();
    drive.stop();
    QVERIFY(done);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void ShellWiringTest::firstConnectionLaysOutOnce()
{
    // A port nobody listens on: the connection fails, which does not matter for the layout.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 refused = probe.serverPort();
    probe.close();
    OutputView *output = m_window->outputView();
    QVERIFY(!output->isVisible());
    auto *area = m_window->findChild<QMdiArea *>(QStringLiteral("MdiArea"));

    m_window->onConnectReceiverDetails(0, QStringLiteral("127.0.0.1"), refused, QString());
    QVERIFY(output->isVisible());
    QCOMPARE(output->geometry(), resetLayoutGeometry(area->geometry().size()).output);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->recInfo(0).isOpen, 10000);
    QCOMPARE(m_answerer->answered(), 1);

    // Later connections leave the windows as the user has them.
    m_window->menuWidget()->OutputButton->click();
    QVERIFY(!output->isVisible());
    m_window->onConnectReceiverDetails(0, QStringLiteral("127.0.0.1"), refused, QString());
    QVERIFY(!output->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->recInfo(0).isOpen, 10000);
}

void ShellWiringTest::connectButtonLitWhileDialogShown()
{
    const auto looksLike = [](const QIcon &icon, const char *file) {
        return icon.pixmap(28, 28).toImage() == QIcon(QLatin1String(file)).pixmap(28, 28).toImage();
    };
    QPushButton *button = m_window->menuWidget()->ConnectButton;
    QVERIFY(looksLike(button->icon(), ":/imagesMenu/01_2.svg"));
    bool litWhileShown = false, seen = false;
    QTimer drive;
    connect(&drive, &QTimer::timeout, this, [&] {
        auto *dialog = m_window->findChild<ConnectRecDlg *>();
        if (!dialog || !dialog->isVisible() || seen)
            return;
        seen = true;
        litWhileShown = looksLike(button->icon(), ":/imagesMenu/01.svg");
        dialog->CancelPushBtn->click();
    });
    drive.start(20);
    m_window->onRecConnectBtn();
    drive.stop();
    QVERIFY(seen);
    QVERIFY(litWhileShown);
    // Nothing connected: dim again.
    QVERIFY(looksLike(button->icon(), ":/imagesMenu/01_2.svg"));
}

void ShellWiringTest::clickInSubWindowKeepsWidenedBar()
{
    MenuWidget *bar = m_window->menuWidget();
    bar->OutputButton->click();
    OutputView *output = m_window->outputView();
    QVERIFY(output->isVisible());
    auto *area = m_window->findChild<QMdiArea *>(QStringLiteral("MdiArea"));
    // The output window at the bottom of the view area; the release below lies in its lower part,
    // which in the main window's own coordinates is outside the rectangle (0, 0, area size) that
    // folds the bar. Read in the output window's coordinates it would be inside.
    output->setGeometry(20, area->height() - 200, 500, 200);
    const QPoint local(400, 170);
    const QPoint inMain = output->mapTo(m_window.get(), local);
    QVERIFY(inMain.y() >= area->height() && local.x() > 300 && local.y() > 60);
    bar->ExpandButton->click();
    QVERIFY(bar->m_bExpand);
    QTest::mouseClick(output, Qt::LeftButton, Qt::NoModifier, local);
    QVERIFY(bar->m_bExpand);
    // A release inside that rectangle beside the bar still folds it.
    QTest::mouseClick(output, Qt::LeftButton, Qt::NoModifier, QPoint(400, 20));
    QVERIFY(!bar->m_bExpand);
}

TESSAROX_WEBENGINE_TEST_MAIN(ShellWiringTest)
#include "tst_shellwiring.moc"
