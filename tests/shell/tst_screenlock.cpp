/*
 * Drives the platform lock end to end with real widgets, a settings file in a temporary directory
 * and a timer moved by hand. init() builds a fresh main widget, settings view and lock dialog and
 * wires them both ways: the view hands over the password hash and the order to lock, and the
 * dialog tells the view to stop its countdown. The tests work on child widgets found by object
 * name, then compare signals, lock state and the stored file. Slots run directly in one thread, so
 * results can be checked as soon as a call returns.
 */
#include "lockwidget.h"
#include "passwordhash.h"
#include "platformlockdialog.h"
#include "platformsettingsview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A lock timer on the test's own clock: time passes only through advance().
class ManualLockTimer : public LockTimer
{
public:
    // Starting again while active drops the time already counted, as QTimer does, so the new
    // interval runs in full.
    void start(int msec) override
    {
        m_interval = msec;
        m_elapsed = 0;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }

    void advance(qint64 msec)
    {
        // A stopped timer ignores time, which lets the tests show that no lock comes after stop().
        if (!m_active)
            return;
        m_elapsed += msec;
        // One call fires at most once and drops the surplus: with an interval of 1000,
        // advance(2500) gives one timeout. The count is cleared before the signal because a slot
        // may call start() or stop(). Firing does not end the timer; it stays active until stop().
        if (m_elapsed >= m_interval) {
            m_elapsed = 0;
            emit timeout();
        }
    }

private:
    int m_interval = 0;
    qint64 m_elapsed = 0;
    bool m_active = false;
};

// Finds a descendant of parent by type and object name. A miss ends the test program through
// qFatal(), so callers use the result without a null check. Renaming a widget or changing its
// class therefore has to be matched here.
template<typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

} // namespace

class ScreenLockTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void timerLocksWindow();
    void wrongAndRightPassword();
    void closingTheDialogKeepsTheLock();
    void adminPassword();
    void legacyClearPasswordUnlocksOnceAndIsRewritten();
    void legacyClearPasswordIsHashedWhenSettingsLoad();
    void emptyFieldKeepsStoredPassword();
    void emptyPasswordIsRefused();
    void lockOffStopsTimer();
    void lockTypeIndexIsClamped_data();
    void lockTypeIndexIsClamped();

private:
    QByteArray storeBytes() const;
    QString stored(const QString &key) const;
    void setStored(const QString &key, const QVariant &value);
    // Sets the lock switch, time and typed password and applies.
    void apply(bool lockOn, int index, const QString &typed);
    void unlockWith(const QString &password);

    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_main;
    // These pointers do not own: view and dialog are built with m_main as parent, and the timer is
    // handed to the view. They hold from init() to cleanup().
    PlatformSettingsView *m_view = nullptr;
    PlatformLockDialog *m_dialog = nullptr;
    ManualLockTimer *m_timer = nullptr;
    QStringList m_notices;
};

void ScreenLockTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The settings store of organisation "PlatFormSetting" lands in the temporary directory.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
}

void ScreenLockTest::init()
{
    // Starts without a stored password or index. emptyPasswordIsRefused() depends on this, since a
    // hash left by another test would make an empty field acceptable.
    QFile::remove(m_dir.filePath(QStringLiteral("PlatFormSetting.conf")));
    m_main = std::make_unique<QWidget>();
    m_main->resize(1000, 700);
    m_main->show();
    m_view = new PlatformSettingsView(m_main.get());
    auto timer = std::make_unique<ManualLockTimer>();
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
    m_timer = timer.get();
    m_view->setLockTimer(std::move(timer));
    m_notices.clear();
    m_view->setNotice([this](const QString &, const QString &text) { m_notices << text; });
    m_dialog = new PlatformLockDialog(m_main.get());
    // The pairing the main window makes.
    connect(m_view, &PlatformSettingsView::lockMainWindow, m_dialog, &PlatformLockDialog::onShowLockButton);
    connect(m_view, &PlatformSettingsView::sendPassWord, m_dialog, &PlatformLockDialog::onGetUserPassWord);
    // The way back: locking emits stopLockTimer, so a lock made by hand ends the view's countdown
    // too.
    connect(m_dialog, &PlatformLockDialog::stopLockTimer, m_view, &PlatformSettingsView::onStopLockTimer);
}

void ScreenLockTest::cleanup()
{
    // Deleted while m_main still exists: a QObject leaves its parent's child list when destroyed,
    // so m_main.reset() does not delete it a second time.
    delete m_dialog;
    m_dialog = nullptr;
    m_main.reset();
    m_view = nullptr;
    m_timer = nullptr;
}

QByteArray ScreenLockTest::storeBytes() const
{
    QFile file(m_dir.filePath(QStringLiteral("PlatFormSetting.conf")));
    // A missing or unreadable file gives an empty array, in which a search for a password finds
    // nothing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ScreenLockTest::stored(const QString &key) const
{
    // With an empty application name QSettings uses the organisation's own file, the
    // PlatFormSetting.conf that init() removes. A key without a value gives an empty string.
    QSettings store(QStringLiteral("PlatFormSetting"), QString());
    return store.value(QStringLiteral("LogInfo/") + key).toString();
}

void ScreenLockTest::setStored(const QString &key, const QVariant &value)
{
    // The local object writes the change to disk when it is destroyed, so storeBytes() sees it
    // straight after the call.
    QSettings store(QStringLiteral("PlatFormSetting"), QString());
    store.setValue(QStringLiteral("LogInfo/") + key, value);
}

void ScreenLockTest::apply(bool lockOn, int index, const QString &typed)
{
    child<QCheckBox>(m_view, "LockCheckBox")->setChecked(lockOn);
    child<QComboBox>(m_view, "LockTypeCombo")->setCurrentIndex(index);
    auto *edit = child<QLineEdit>(m_view, "PasswordLineEdit");
    // keyClicks() adds to what is in the field, so it is emptied first; an empty typed string then
    // leaves it empty.
    edit->clear();
    QTest::keyClicks(edit, typed);
    QTest::mouseClick(child<QPushButton>(m_view, "OKButton"), Qt::LeftButton);
}

void ScreenLockTest::unlockWith(const QString &password)
{
    auto *entry = child<QLineEdit>(m_dialog, "InputPassWordEdit");
    entry->clear();
    QTest::keyClicks(entry, password);
    // Takes the keyboard path; wrongAndRightPassword() covers OkButton as well.
    QTest::keyClick(entry, Qt::Key_Return);
}

void ScreenLockTest::timerLocksWindow()
{
    m_view->show();
    QSignalSpy sent(m_view, &PlatformSettingsView::sendPassWord);
    QSignalSpy locks(m_view, &PlatformSettingsView::lockMainWindow);
    QSignalSpy hidden(m_view, &PlatformSettingsView::windowHided);
    QSignalSpy gray(m_dialog, &PlatformLockDialog::grayWidgetState);

    apply(true, 2, QStringLiteral("Secret1"));

    QCOMPARE(stored(QStringLiteral("LockTypeIndex")), QStringLiteral("2"));
    const QString hash = stored(QStringLiteral("LockPassWord"));
    QVERIFY(PasswordHash::isHashed(hash));
    QVERIFY(PasswordHash::verify(QStringLiteral("Secret1"), hash));
    QCOMPARE(sent.count(), 1);
    // The signal carries the same text as the store. Hashing again for the signal would take a
    // fresh salt and give another string, so equality shows that one hash serves both.
    QCOMPARE(sent.at(0).at(0).toString(), hash);
    QVERIFY(m_dialog->hasUserPassword());
    QVERIFY(!m_view->isVisible());
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(hidden.at(0).at(0).toInt(), 5);
    QVERIFY(m_timer->isActive());
    QCOMPARE(m_timer->interval(), 30 * 60 * 1000);
    QVERIFY(!storeBytes().contains("Secret1"));

    // Index 2 means 30 minutes, or 1800000 ms. At 1799999 nothing may happen yet; the next
    // millisecond fires the timeout.
    m_timer->advance(30 * 60 * 1000 - 1);
    QCOMPARE(locks.count(), 0);
    QCOMPARE(m_dialog->lockState(), int(ScreenLock::NeverLocked));
    m_timer->advance(1);
    QCOMPARE(locks.count(), 1);
    QCOMPARE(m_dialog->lockState(), int(ScreenLock::Locked));
    QCOMPARE(gray.count(), 1);
    QCOMPARE(gray.at(0).at(0).toInt(), 1);
    // The manual timer stays active after firing, so something has to stop it: the timeout leads
    // to onShowLockButton(), whose stopLockTimer signal goes back to the view.
    QVERIFY(!m_timer->isActive());
    LockWidget *button = m_dialog->lockWidget();
    QVERIFY(button->isVisible());
    // In the 1000 x 700 main widget this is (400, 250), 100 pixels left of and above the centre.
    QCOMPARE(button->pos(), QPoint(1000 / 2 - 100, 700 / 2 - 100));
    QVERIFY(!m_dialog->isVisible());
    m_timer->advance(60 * 60 * 1000);
    QCOMPARE(locks.count(), 1);
}

void ScreenLockTest::wrongAndRightPassword()
{
    apply(true, 1, QStringLiteral("Secret1"));
    QSignalSpy gray(m_dialog, &PlatformLockDialog::grayWidgetState);
    QSignalSpy stops(m_dialog, &PlatformLockDialog::stopLockTimer);
    QVERIFY(m_timer->isActive());
    m_dialog->onShowLockButton(); // the main window's LockButton
    QCOMPARE(stops.count(), 1);
    QVERIFY(!m_timer->isActive()); // locking by hand ends the countdown

    QTest::mouseClick(m_dialog->lockWidget()->LockButton, Qt::LeftButton);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(!m_dialog->lockWidget()->isVisible());

    auto *info = child<QLabel>(m_dialog, "ShowInfoLabel");
    // Wrong case, one character short, one too many, and empty: near misses that a loose or prefix
    // comparison would let through.
    const QStringList wrong = {QStringLiteral("secret1"), QStringLiteral("Secret"), QStringLiteral("Secret12"), QString()};
    for (const QString &attempt : wrong) {
        unlockWith(attempt);
        QCOMPARE(m_dialog->lockState(), int(ScreenLock::Locked));
        QVERIFY(m_dialog->isVisible());
        QVERIFY2(info->text().contains(QStringLiteral("密码错误！")), qPrintable(attempt));
        QVERIFY(info->text().contains(QStringLiteral(":/imagesSub/passwordErr.png")));
    }
    // A language change clears the error line, and so does typing.
    m_dialog->onRetranslateUI();
    QVERIFY(info->text().isEmpty());
    unlockWith(QStringLiteral("wrong"));
    QVERIFY(!info->text().isEmpty());
    QTest::keyClick(child<QLineEdit>(m_dialog, "InputPassWordEdit"), Qt::Key_A);
    QVERIFY(info->text().isEmpty());
    // Still the one signal from locking: opening the dialog, failed attempts and the language
    // change send none.
    QCOMPARE(gray.count(), 1);

    // The OK button checks as Enter does: "a" is wrong.
    QTest::mouseClick(child<QPushButton>(m_dialog, "OkButton"), Qt::LeftButton);
    QCOMPARE(m_dialog->lockState(), int(ScreenLock::Locked));

    auto *entry = child<QLineEdit>(m_dialog, "InputPassWordEdit");
    entry->clear();
    QTest::keyClicks(entry, QStringLiteral("Secret1"));
    QTest::mouseClick(child<QPushButton>(m_dialog, "OkButton"), Qt::LeftButton);
    QCOMPARE(m_dialog->lockState(), int(ScreenLock::Unlocked));
    QCOMPARE(gray.count(), 2);
    // 1 went out on locking and 0 goes out on unlocking.
    QCOMPARE(gray.at(1).at(0).toInt(), 0);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(!m_dialog->lockWidget()->isVisible());
    // Unlocking does not start the countdown again.
    QVERIFY(!m_timer->isActive());
}

void ScreenLockTest::closingTheDialogKeepsTheLock()
{
    apply(true, 0, QStringLiteral("Secret1"));
    QVERIFY(!m_timer->isActive()); // "never"
    QSignalSpy gray(m_dialog, &PlatformLockDialog::grayWidgetState);
    // Index 0 runs no countdown, yet locking by hand still works.
    m_dialog->onShowLockButton();
    QTest::mouseClick(m_dialog->lockWidget()->LockButton, Qt::LeftButton);
    QVERIFY(m_dialog->isVisible());
    m_dialog->onCloseWindow(); // the title bar's close button
    QVERIFY(!m_dialog->isVisible());
    // Closing the dialog brings the lock button back, so there is still a way to the password
    // entry.
    QVERIFY(m_dialog->lockWidget()->isVisible());
    QCOMPARE(m_dialog->lockState(), int(ScreenLock::Locked));
    QCOMPARE(gray.count(), 1);
    // The lock button window itself cannot be closed.
    m_dialog->lockWidget()->close();
    QVERIFY(m_dialog->lockWidget()->isVisible());
}

void ScreenLockTest::adminPassword()
{
    apply(true, 0, QStringLiteral("User1"));
    setStored(QStringLiteral("AdminPassWord"), QStringLiteral("Admin#1")); // clear: matches nothing
    m_dialog->onShowLockButton();
    m_dialog->onLockButton();
    unlockWith(QStringLiteral("Admin#1"));
    QCOMPARE(m_dialog->lockState(), int(ScreenLock::Locked));

    // Changed between two attempts on the same lock, so the dialog has to look this value up at
    // the time of the check; a copy taken when locking would still fail.
    setStored(QStringLiteral("AdminPassWord"), PasswordHash::hash(QStringLiteral("Admin#1")));
    unlockWith(QStringLiteral("Admin#1"));
    QCOMPARE(m_dialog->lockState(), int(ScreenLock::Unlocked));

    m_dialog->onShowLockButton();
    m_dialog->onLockButton();
    // The user password goes on working after an unlock with the admin one.
    unlockWith(QStringLiteral("User1"));
    QCOMPARE(m_dialog->lockState(), int(ScreenLock::Unlocked));
}

void ScreenLockTest::legacyClearPasswordUnlocksOnceAndIsRewritten()
{
    setStored(QStringLiteral("LockPassWord"), QStringLiteral("OldPass9"));
    QVERIFY(storeBytes().contains("OldPass9"));
    // Hands the clear text straight to the dialog, past the view and without readSettings(), so
    // the rewriting checked below is the dialog's own work.
    m_dialog->onGetUserPassWord(QStringLiteral("OldPass9"));
    m_dialog->onShowLockButton();
    m_dialog->onLockButton();
    // The old clear value is compared with its case, just as a hash would be.
    unlockWith(QStringLiteral("oldpass9"));
    QCOMPARE(m_dialog->lockState(), int(ScreenLock::Locked));
    unlockWith(QStringLiteral("OldPass9"));
    QCOMPARE(m_dialog->lockState(), int(ScreenLock::Unlocked));

    // Rewritten hashed at once; the clear text is gone from the store.
    const QString hash = stored(QStringLiteral("LockPassWord"));
    QVERIFY(PasswordHash::verify(QStringLiteral("OldPass9"), hash));
    QVERIFY(!storeBytes().contains("OldPass9"));

    // From now on the hash does the checking.
    m_dialog->onShowLockButton();
    m_dialog->onLockButton();
    unlockWith(QStringLiteral("OldPass9"));
    QCOMPARE(m_dialog->lockState(), int(ScreenLock::Unlocked));
    // A second rewrite would take a fresh salt and give another string, so equal text shows that
    // the stored hash was left alone.
    QCOMPARE(stored(QStringLiteral("LockPassWord")), hash);
}

void ScreenLockTest::legacyClearPasswordIsHashedWhenSettingsLoad()
{
    setStored(QStringLiteral("LockPassWord"), QStringLiteral("OldPass9"));
    QSignalSpy sent(m_view, &PlatformSettingsView::sendPassWord);
    m_view->readSettings(); // what every opening of the window does
    QVERIFY(!storeBytes().contains("OldPass9"));
    const QString hash = stored(QStringLiteral("LockPassWord"));
    QVERIFY(PasswordHash::verify(QStringLiteral("OldPass9"), hash));

    // Applying with an empty field hands over and keeps the hash, never the clear value.
    apply(true, 1, QString());
    // The spy was set before readSettings(), so a count of one also shows that loading the
    // settings sends no password.
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toString(), hash);
    QCOMPARE(stored(QStringLiteral("LockPassWord")), hash);
    QVERIFY(!storeBytes().contains("OldPass9"));
    m_dialog->onShowLockButton();
    m_dialog->onLockButton();
    unlockWith(QStringLiteral("OldPass9"));
    QCOMPARE(m_dialog->lockState(), int(ScreenLock::Unlocked));
}

void ScreenLockTest::emptyFieldKeepsStoredPassword()
{
    apply(true, 3, QStringLiteral("Secret1"));
    const QString hash = stored(QStringLiteral("LockPassWord"));
    QSignalSpy sent(m_view, &PlatformSettingsView::sendPassWord);
    m_view->readSettings();
    // Loading restores the index but not the password, because a hash cannot be turned back into
    // text. An empty field therefore has to mean that the stored password stays.
    QVERIFY(child<QLineEdit>(m_view, "PasswordLineEdit")->text().isEmpty());
    QCOMPARE(child<QComboBox>(m_view, "LockTypeCombo")->currentIndex(), 3);
    apply(true, 4, QString());
    // Compared as text and not through verify(), which would also accept a new hash of the same
    // password.
    QCOMPARE(stored(QStringLiteral("LockPassWord")), hash);
    QCOMPARE(stored(QStringLiteral("LockTypeIndex")), QStringLiteral("4"));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toString(), hash);
    QCOMPARE(m_timer->interval(), 120 * 60 * 1000); // restarted with the new time
}

void ScreenLockTest::emptyPasswordIsRefused()
{
    m_view->show();
    QSignalSpy sent(m_view, &PlatformSettingsView::sendPassWord);
    QSignalSpy gray(m_view, &PlatformSettingsView::grayWidgetState);
    QSignalSpy hidden(m_view, &PlatformSettingsView::windowHided);
    // An empty field is fine where a hash is stored, but here there is none, and locking would
    // leave no user password to open with.
    apply(true, 2, QString());
    QCOMPARE(m_notices, QStringList{QStringLiteral("密码不能为空，请设置密码或取消平台锁定设置！")});
    QCOMPARE(gray.count(), 2);
    QCOMPARE(gray.at(0).at(0).toInt(), 1);
    // The last value is 0, so a refusal does not leave the gray state on.
    QCOMPARE(gray.at(1).at(0).toInt(), 0);
    QCOMPARE(sent.count(), 0);
    QCOMPARE(hidden.count(), 0);
    QVERIFY(m_view->isVisible());
    // Both keys stay absent, so a refused apply does not leave a lock time without a password.
    QVERIFY(stored(QStringLiteral("LockTypeIndex")).isEmpty());
    QVERIFY(stored(QStringLiteral("LockPassWord")).isEmpty());
    QVERIFY(!m_timer->isActive());
}

void ScreenLockTest::lockOffStopsTimer()
{
    QSignalSpy locks(m_view, &PlatformSettingsView::lockMainWindow);
    apply(true, 1, QStringLiteral("Secret1"));
    const QString hash = stored(QStringLiteral("LockPassWord"));
    QVERIFY(m_timer->isActive());

    QSignalSpy sent(m_view, &PlatformSettingsView::sendPassWord);
    // Index and password both differ from the stored ones, so a write made with the lock off would
    // show in the comparisons below.
    apply(false, 5, QStringLiteral("Other22"));
    QVERIFY(!m_timer->isActive());
    m_timer->advance(5 * 60 * 1000);
    QCOMPARE(locks.count(), 0);
    // Nothing stored with the lock off; the typed password goes to the lock only in hashed form.
    QCOMPARE(stored(QStringLiteral("LockPassWord")), hash);
    QCOMPARE(stored(QStringLiteral("LockTypeIndex")), QStringLiteral("1"));
    QCOMPARE(sent.count(), 1);
    // The salted text cannot be predicted and is not in the store, so verify() has to confirm what
    // was sent.
    QVERIFY(PasswordHash::verify(QStringLiteral("Other22"), sent.at(0).at(0).toString()));
    QVERIFY(!storeBytes().contains("Other22"));
}

// The combo index runs from 0 to 5: 9 is cut to 5 and -3 raised to 0, while "x" ends at 0 because
// it does not convert to a number.
void ScreenLockTest::lockTypeIndexIsClamped_data()
{
    QTest::addColumn<QVariant>("storedIndex");
    QTest::addColumn<int>("comboIndex");
    QTest::newRow("in range") << QVariant(4) << 4;
    QTest::newRow("above") << QVariant(9) << 5;
    QTest::newRow("below") << QVariant(-3) << 0;
    QTest::newRow("not a number") << QVariant(QStringLiteral("x")) << 0;
}

void ScreenLockTest::lockTypeIndexIsClamped()
{
    QFETCH(QVariant, storedIndex);
    QFETCH(int, comboIndex);
    setStored(QStringLiteral("LockTypeIndex"), storedIndex);
    m_view->readSettings();
    QCOMPARE(child<QComboBox>(m_view, "LockTypeCombo")->currentIndex(), comboIndex);
    // minutesForIndex() gets the raw value here, so it has to clamp on its own: 9 must give the
    // same minutes as 5, and -3 the same as 0.
    QCOMPARE(LockSettings::minutesForIndex(storedIndex.toInt()), LockSettings::minutesForIndex(comboIndex));
}

// The widgets need a QApplication, which this macro creates.
QTEST_MAIN(ScreenLockTest)
#include "tst_screenlock.moc"
