/*
 * Puts the main window behind a round button and releases it once a password is accepted.
 * onShowLockButton() enters the locked state and shows the button, a click on the button swaps it
 * for this dialog, and onOkButton() passes the entry to ScreenLock::tryUnlock(). Closing the
 * dialog while still locked swaps back to the button. The state is kept in m_lock alone and has to
 * change before the dialog closes, because closeEvent() branches on it.
 */
#include "platformlockdialog.h"
#include "ui_platformlockdialog.h"

#include "lockwidget.h"
#include "passwordhash.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace PlatformSettingsStore {

void open(QSettings *settings)
{
    // Keys used afterwards are relative to this group. Call it once per store object: a second
    // call would nest the group as LogInfo/LogInfo.
    settings->beginGroup(QStringLiteral("LogInfo"));
}

} // namespace PlatformSettingsStore

// Tries the user's password first, by hash or as clear text depending on its stored form, and the
// administrator's only when that fails. A refused entry leaves the state as it was.
bool ScreenLock::tryUnlock(const QString &entered, QSettings &store)
{
    bool accepted = false;
    if (PasswordHash::isHashed(m_userPassword)) {
        accepted = PasswordHash::verify(entered, m_userPassword);
    } else if (PasswordHash::matchesClearText(entered, m_userPassword)) {
        accepted = true;
        // Done only after a match, when the entry is known to stand for the clear value, so its
        // hash can replace it.
        upgradeClearPassword(entered, store);
    }
    if (!accepted) {
        // Only a hashed administrator's password counts; a clear one matches nothing.
        const QString admin = store.value(PlatformSettingsStore::adminPasswordKey()).toString();
        accepted = PasswordHash::verify(entered, admin);
    }
    if (accepted)
        m_state = Unlocked;
    return accepted;
}

void ScreenLock::upgradeClearPassword(const QString &entered, QSettings &store)
{
    const QString hashed = PasswordHash::hash(entered);
    // Without a hash both copies stay as they were, and the clear value goes on matching.
    if (hashed.isEmpty())
        return;
    // Replace the clear value in the store only when it is still the one we hold: a password
    // saved meanwhile by the settings window must not be overwritten.
    if (store.value(PlatformSettingsStore::lockPasswordKey()).toString() == m_userPassword) {
        store.setValue(PlatformSettingsStore::lockPasswordKey(), hashed);
        store.sync();
    }
    // The copy in memory changes even when the store was left alone, so the next unlock takes the
    // hashed branch.
    m_userPassword = hashed;
}

PlatformLockDialog::PlatformLockDialog(QWidget *parent)
    : QCustomWindow(parent)
    , ui(new Ui::PlatformLockDialog)
{
    initShellResources();
    ui->setupUi(this);
    ui->ShowInfoLabel->clear();
    // Kept for resetInfoLine(), which gives this sheet to the info label.
    m_infoStyle = styleSheet();

    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(QIcon(QStringLiteral(":/images/platformLock.png")));
    setWindowTitle(tr("平台锁定"));
    m_titleBar->setWindowButtons(QCustomAttrs::Close);

    ui->InputPassWordEdit->setPlaceholderText(tr("请输入解锁密码"));
    ui->InputPassWordEdit->setEchoMode(QLineEdit::Password);
    // Return and Enter in the entry unlock (the entry is not a direct child of the window).
    ui->InputPassWordEdit->installEventFilter(this);

    // A child of the main window and not of this dialog, so it stays visible while the dialog is
    // hidden.
    m_lockWidget = new LockWidget(parent);
    m_lockWidget->hide();

    connect(ui->InputPassWordEdit, &QLineEdit::textChanged, this, &PlatformLockDialog::onShowInfoChange);
    connect(ui->OkButton, &QPushButton::clicked, this, &PlatformLockDialog::onOkButton);
    connect(m_lockWidget->LockButton, &QPushButton::clicked, this, &PlatformLockDialog::onLockButton);

    setFixedSize(754, 414);
}

PlatformLockDialog::~PlatformLockDialog()
{
    // The lock button window belongs to the main window's object tree but is ours to delete;
    // the guard covers a main window that went first.
    delete m_lockWidget;
    delete ui;
}

void PlatformLockDialog::onGetUserPassWord(QString password)
{
    m_lock.setUserPassword(password);
}

void PlatformLockDialog::onShowLockButton()
{
    // Ends a running countdown first, so that it does not fire while the window is already locked.
    emit stopLockTimer();
    m_lock.lock();
    emit grayWidgetState(1);
    hide();
    centreInParent(m_lockWidget);
    m_lockWidget->raise();
    m_lockWidget->show();
}

void PlatformLockDialog::onLockButton()
{
    ui->InputPassWordEdit->clear();
    // Called explicitly because clear() emits no textChanged when the entry is already empty, and
    // an old message would then stay.
    resetInfoLine();
    show();
    raise();
    centreInParent(this);
    m_lockWidget->hide();
}

void PlatformLockDialog::onOkButton()
{
    // With nothing to unlock, OK merely closes the dialog and checks no password.
    if (m_lock.state() != ScreenLock::Locked) {
        onCloseWindow();
        return;
    }
    QSettings store(QStringLiteral("PlatFormSetting"), QString());
    PlatformSettingsStore::open(&store);
    if (m_lock.tryUnlock(ui->InputPassWordEdit->text(), store)) {
        ui->InputPassWordEdit->clear();
        emit grayWidgetState(0);
        // The state is already Unlocked here, so closeEvent() does not bring the lock button back.
        onCloseWindow();
        return;
    }
    // The entry keeps its text, and the message stays until that text changes or the line is
    // reset.
    showWrongPassword();
}

void PlatformLockDialog::onShowInfoChange()
{
    resetInfoLine();
}

void PlatformLockDialog::onCloseWindow()
{
    close();
}

void PlatformLockDialog::onRetranslateUI()
{
    ui->retranslateUi(this);
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
    setWindowTitle(tr("平台锁定"));
    ui->InputPassWordEdit->setPlaceholderText(tr("请输入解锁密码"));
    // A message still showing would be in the previous language, so it is dropped.
    resetInfoLine();
}

bool PlatformLockDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onOkButton();
            // Consumes the key press, so that the watched widget does not handle it as well.
            return true;
        }
    }
    return QCustomWindow::eventFilter(watched, event);
}

void PlatformLockDialog::closeEvent(QCloseEvent *event)
{
    if (m_lock.state() == ScreenLock::Locked) {
        // Closed while still locked: back to the lock button.
        hide();
        m_lockWidget->show();
    }
    // Accepted in both cases: the lock is held by the state and the button, not by keeping this
    // dialog open.
    event->accept();
}

void PlatformLockDialog::resetInfoLine()
{
    ui->ShowInfoLabel->clear();
    ui->ShowInfoLabel->setStyleSheet(m_infoStyle);
}

void PlatformLockDialog::showWrongPassword()
{
    // The translated text is escaped because the label reads this string as HTML; a "<" or "&" in
    // it would otherwise be taken as markup.
    ui->ShowInfoLabel->setText(
        QStringLiteral("<table width=\"100%\"><tr>"
                       "<td><img src=\":/imagesSub/passwordErr.png\"/></td>"
                       "<td align=\"right\" valign=\"middle\">%1</td>"
                       "</tr></table>")
            .arg(tr("密码错误！").toHtmlEscaped()));
    ui->ShowInfoLabel->adjustSize();
}

void PlatformLockDialog::centreInParent(QWidget *w) const
{
    // The button's parent serves as the area for the dialog too, so both are centred alike.
    // Without a parent nothing is moved.
    QWidget *area = m_lockWidget->parentWidget();
    if (!area)
        return;
    // In an area of 1600 x 900 the 754 x 414 dialog goes to (423, 243) and the 200 x 200 button to
    // (700, 350).
    w->move(area->width() / 2 - w->width() / 2, area->height() / 2 - w->height() / 2);
}
