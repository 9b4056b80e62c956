/*
 * Lets the user choose lock time and lock password and runs the countdown that ends in a lock. On
 * OK, LockSettings::apply() turns the values of the widgets into an outcome, and onOkButton() acts
 * on its kind: it restarts the timer, stops it, or asks for a password and stays open. The
 * password leaves through sendPassWord, and the end of the countdown through lockMainWindow. Each
 * operation opens the settings store anew, while the lock index and the password in force are kept
 * in m_lockSettings.
 */
#include "platformsettingsview.h"
#include "ui_platformsettingsview.h"

#include "passwordhash.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QSettings>

#include "messagewidget.h"

#ifndef TESSAROX_VERSION
// Used when the build defines no version. It has to be a string literal, because fillTexts() joins
// it to "V" at compile time.
#define TESSAROX_VERSION "0.1"
#endif

namespace {

// Identifies this window in the windowHided signal.
constexpr int kWindowId = 5;

// Appended to the window's style sheet for the directory chooser opened from it.
const char kDirectoryChooserStyle[] =
    "QFileDialog QPushButton{min-height: 30px;min-width: 130px;color: white;font-family: SimHei;"
    "background-color: #3461b6;border-radius: 5px;}"
    "QFileDialog QComboBox{color: #666666;font-family: Arial;border: 1px solid gray;border-radius: 1px;}"
    "QFileDialog{background-color: white;}";

// Added to the base sheet only while the window is maximised. Equal minimum and maximum widths pin
// each field to one size.
const char kMaximizedStyle[] =
    "QComboBox#LockTypeCombo{min-width: 218px;max-width: 218px;}"
    "QLineEdit#PasswordLineEdit{min-width: 278px;max-width: 278px;}"
    "QLineEdit#LogPathEdit{min-width: 478px;max-width: 478px;}";

QString timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd hh:mm:ss.zzz"));
}

} // namespace

// ---- PreciseLockTimer ----

PreciseLockTimer::PreciseLockTimer(QObject *parent)
    : LockTimer(parent)
{
    // Qt's default coarse timers may be off by 5 percent, which would be 12 minutes on the longest
    // time of 240.
    m_timer.setTimerType(Qt::PreciseTimer);
    // Repeats until stopped, so the receiver of timeout has to stop it; onLockTimerOut() does.
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &LockTimer::timeout);
}

void PreciseLockTimer::start(int msec)
{
    m_timer.start(msec);
}

void PreciseLockTimer::stop()
{
    m_timer.stop();
}

// ---- LockSettings ----

int LockSettings::clampIndex(int index)
{
    // Brings -1, the index of a combo box without a selection, to 0, and 9 to 5.
    return qBound(0, index, LockTypeCount - 1);
}

int LockSettings::minutesForIndex(int index)
{
    // The position in this table is what the store keeps, so reordering or inserting entries would
    // change the meaning of settings already saved.
    static const int minutes[LockTypeCount] = {0, 5, 30, 60, 120, 240};
    return minutes[clampIndex(index)];
}

void LockSettings::load(QSettings &store)
{
    // Read for compatibility with earlier installations; neither drives a check box.
    store.value(QStringLiteral("bLockTypeCheck"), false);
    store.value(QStringLiteral("bLogFileCheck"), false);
    // A missing or non-numeric value reads as 0, which means never lock; one out of range is
    // clamped.
    m_lockTypeIndex = clampIndex(store.value(PlatformSettingsStore::lockTypeIndexKey(), 0).toInt());
    m_password = store.value(PlatformSettingsStore::lockPasswordKey(), QString()).toString();
    if (!m_password.isEmpty() && !PasswordHash::isHashed(m_password)) {
        // Kept in clear by an earlier installation: store its hash instead, right now.
        const QString hashed = PasswordHash::hash(m_password);
        if (!hashed.isEmpty()) {
            store.setValue(PlatformSettingsStore::lockPasswordKey(), hashed);
            store.sync();
        }
        // When hashing fails this becomes empty: no clear password is held in memory, and the
        // store keeps the old value for the next load to try again.
        m_password = hashed;
    }
}

LockSettings::Outcome LockSettings::apply(QSettings &store, bool lockOn, int index, const QString &typed)
{
    Outcome outcome;
    // Worked out before the switch is looked at, because the outcome for a lock turned off carries
    // the password too.
    outcome.password = typed.isEmpty() ? m_password : PasswordHash::hash(typed);
    if (!lockOn) {
        // Neither the store nor the members change here, so a password typed with the lock off
        // lives only in the outcome.
        outcome.kind = Outcome::NotStored;
        return outcome;
    }
    // Also catches a typed password whose hashing failed. The members are still untouched, so a
    // refused apply leaves the earlier settings in force.
    if (outcome.password.isEmpty() || !PasswordHash::isHashed(outcome.password)) {
        outcome.kind = Outcome::PasswordMissing;
        outcome.password.clear();
        return outcome;
    }
    m_lockTypeIndex = clampIndex(index);
    m_password = outcome.password;
    store.setValue(PlatformSettingsStore::lockTypeIndexKey(), m_lockTypeIndex);
    store.setValue(PlatformSettingsStore::lockPasswordKey(), m_password);
    store.sync();
    outcome.kind = Outcome::Stored;
    // Index 2 gives 30 minutes, or 1,800,000 ms; the longest time gives 14,400,000 ms, well within
    // an int. Index 0 gives 0.
    outcome.intervalMs = minutesForIndex(m_lockTypeIndex) * 60000;
    return outcome;
}

// ---- PlatformSettingsView ----

PlatformSettingsView::PlatformSettingsView(QWidget *parent)
    : QCustomWindow(parent)
    , ui(new Ui::PlatformSettingsView)
{
    initShellResources();
    ui->setupUi(this);
    fillTexts();
    ui->LogPathEdit->setReadOnly(true);
    ui->PasswordLineEdit->setEchoMode(QLineEdit::Password);
    ui->PasswordLineEdit->setMaxLength(15);

    connect(ui->OKButton, &QPushButton::clicked, this, &PlatformSettingsView::onOkButton);
    connect(ui->PasswordIconbutton, &QPushButton::clicked, this, &PlatformSettingsView::CheckPass);
    connect(ui->LogPathBtn, &QPushButton::clicked, this, &PlatformSettingsView::onChangeLogPathBtn);
    connect(ui->PasswordLineEdit, &QLineEdit::textChanged, this, &PlatformSettingsView::onSetPassWordEdit);

    setLockTimer(std::make_unique<PreciseLockTimer>());
    readSettings();

    // The directory chooser is opened as a child of this window and takes its style from here. The
    // sheet is extended before m_baseStyleSheet is saved, so applyMaximizedLook() keeps the
    // addition.
    setStyleSheet(styleSheet() + QLatin1String(kDirectoryChooserStyle));
    m_baseStyleSheet = styleSheet();
    ui->LogPathBtn->hide();
    ui->LogCheckBox->hide();
    ui->LogPathEdit->setText(QDir::currentPath() + QStringLiteral("/log/"));
}

PlatformSettingsView::~PlatformSettingsView()
{
    // Deleting a child removes it from its parent, so QObject does not delete the timer again. The
    // message box pointer is a QPointer and is null if the main window has already destroyed the
    // box.
    delete m_lockTimer;
    delete m_messageWidget;
    delete ui;
}

// The timer must not be null, as it is used at once. Deleting the previous one also drops its
// connection, so a replaced timer can no longer trigger a lock.
void PlatformSettingsView::setLockTimer(std::unique_ptr<LockTimer> timer)
{
    delete m_lockTimer;
    m_lockTimer = timer.release();
    m_lockTimer->setParent(this);
    // A timer handed over while running must not lock anything before the settings have been
    // applied.
    m_lockTimer->stop();
    connect(m_lockTimer, &LockTimer::timeout, this, &PlatformSettingsView::onLockTimerOut);
}

void PlatformSettingsView::readSettings()
{
    QSettings store(QStringLiteral("PlatFormSetting"), QString());
    PlatformSettingsStore::open(&store);
    m_lockSettings.load(store);
    ui->LockTypeCombo->setCurrentIndex(m_lockSettings.lockTypeIndex());
    // The stored form is a hash and cannot be shown as the password. The empty field tells apply()
    // to keep the stored one.
    ui->PasswordLineEdit->clear();
}

void PlatformSettingsView::onOkButton()
{
    qDebug() << "set para";
    QSettings store(QStringLiteral("PlatFormSetting"), QString());
    PlatformSettingsStore::open(&store);

    const LockSettings::Outcome outcome = m_lockSettings.apply(
        store, ui->LockCheckBox->isChecked(), ui->LockTypeCombo->currentIndex(), ui->PasswordLineEdit->text());

    switch (outcome.kind) {
    case LockSettings::Outcome::PasswordMissing:
        qDebug() << "password cannot be empty";
        // The overlay is switched on before the notice and off after it, which relies on
        // showNotice() returning only once the message is acknowledged.
        emit grayWidgetState(1);
        showNotice(tr("平台设置"), tr("密码不能为空，请设置密码或取消平台锁定设置！"));
        emit grayWidgetState(0);
        // Returns without closing, so the user can correct the entry; a countdown started earlier
        // goes on.
        return;
    case LockSettings::Outcome::Stored:
        qDebug() << m_lockTimer->isActive() << m_lockTimer->interval() << "lockTimer test";
        m_lockTimer->stop();
        // Sent before the countdown starts, so that the password has been handed over by the time
        // the timer fires.
        emit sendPassWord(outcome.password);
        // A zero interval must not reach start(): a QTimer set to 0 fires on each pass of the
        // event loop and would lock at once instead of never.
        if (outcome.intervalMs > 0) {
            m_lockTimer->start(outcome.intervalMs);
            qDebug() << "lock timer interval" << outcome.intervalMs << timeStamp() << m_lockTimer->interval();
        } else {
            qDebug() << "dont lock this tool";
        }
        break;
    case LockSettings::Outcome::NotStored:
        // Switching the lock off also ends a countdown started by an earlier apply.
        m_lockTimer->stop();
        // The password is handed over even with the timed lock off, since locking by hand needs
        // one as well.
        if (!outcome.password.isEmpty())
            emit sendPassWord(outcome.password);
        break;
    }
    store.endGroup();
    onCloseWindow();
}

void PlatformSettingsView::onLockTimerOut()
{
    // One countdown gives one lock. Within this class only the next OK with a lock time above 0
    // starts another.
    m_lockTimer->stop();
    qDebug() << "lock timer out" << timeStamp() << m_lockTimer->interval();
    emit lockMainWindow();
}

void PlatformSettingsView::onStopLockTimer()
{
    if (m_lockTimer->isActive()) {
        m_lockTimer->stop();
        qDebug() << "has clicked lock widget, now need to stop lock timer";
    }
}

void PlatformSettingsView::CheckPass()
{
    ui->PasswordLineEdit->setEchoMode(ui->PasswordLineEdit->echoMode() == QLineEdit::Password
                                          ? QLineEdit::Normal
                                          : QLineEdit::Password);
}

void PlatformSettingsView::onSetPassWordEdit()
{
    qDebug() << "password";
}

void PlatformSettingsView::onChangeLogPathBtn()
{
    qDebug() << "change log path";
    QSettings store(QStringLiteral("PlatFormSetting"), QString());
    PlatformSettingsStore::open(&store);
    emit grayWidgetState(1);
    const QString stored = store.value(QStringLiteral("MainFilePath"), QString()).toString();
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("保存数据"), stored,
                                                             QFileDialog::ShowDirsOnly);
    emit grayWidgetState(0);
    // The chooser returns an empty string when cancelled; the field then shows the stored path.
    if (chosen.isEmpty()) {
        qDebug() << "file name can't be empty";
        ui->LogPathEdit->setText(stored);
    } else {
        ui->LogPathEdit->setText(chosen);
    }
}

void PlatformSettingsView::onCloseWindow()
{
    // Hides instead of closing, so the window object and its timer live on and the countdown
    // continues.
    hide();
    emit windowHided(kWindowId);
}

void PlatformSettingsView::onRetranslateUI()
{
    // Saved and put back around retranslateUi(), so that rewriting the texts cannot change the
    // chosen lock time.
    const int index = ui->LockTypeCombo->currentIndex();
    ui->retranslateUi(this);
    ui->LockTypeCombo->setCurrentIndex(index);
    // Has to follow retranslateUi(), which may overwrite the version label.
    fillTexts();
    ui->PasswordLineEdit->clear();
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
    if (m_messageWidget)
        m_messageWidget->onRetranslateUI();
}

void PlatformSettingsView::paintEvent(QPaintEvent *event)
{
    // The window state is polled on each paint. The first paint sets the look in either state,
    // because m_appliedLook starts at -1.
    applyMaximizedLook(m_bMaximized);
    QCustomWindow::paintEvent(event);
}

void PlatformSettingsView::applyMaximizedLook(bool maximized)
{
    // Setting a style sheet repaints the window, so it is set only when the state changes.
    if (m_appliedLook == int(maximized))
        return;
    // Recorded before the style sheet is set, so that a paint caused by the change finds nothing
    // left to do.
    m_appliedLook = int(maximized);
    setStyleSheet(maximized ? m_baseStyleSheet + QLatin1String(kMaximizedStyle) : m_baseStyleSheet);
    const int stretch = maximized ? 0 : 1;
    ui->InfoGridLayout->setColumnStretch(1, stretch);
    ui->AboutRowLayout->setStretch(1, stretch);
    const QSizePolicy::Policy policy = maximized ? QSizePolicy::Expanding : QSizePolicy::Fixed;
    ui->InfoLeftSpacer->changeSize(40, 20, policy, QSizePolicy::Minimum);
    ui->AboutLeftSpacer->changeSize(40, 20, policy, QSizePolicy::Minimum);
    if (maximized)
        ui->InfoLabel->setMinimumWidth(810);
    // changeSize() on a spacer takes effect only after its layout has been invalidated.
    ui->InfoGridLayout->invalidate();
    ui->AboutRowLayout->invalidate();
}

void PlatformSettingsView::fillTexts()
{
    ui->VersionLabel->setText(tr("版本号：") + QStringLiteral("V" TESSAROX_VERSION));
}

void PlatformSettingsView::showNotice(const QString &title, const QString &text)
{
    // An installed notice replaces the message box completely, and no box is created then.
    if (m_notice) {
        m_notice(title, text);
        return;
    }
    // The box belongs to the top-level window, so it is placed over that window and is destroyed
    // with it.
    QWidget *mainWindow = window();
    if (!m_messageWidget) {
        m_messageWidget = new MessageWidget(mainWindow);
        m_messageWidget->hide();
    }
    m_messageWidget->exec(mainWindow, title, text, MessageWidget::AcceptButton, MessageWidget::AcceptButton);
}
