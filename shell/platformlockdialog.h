#pragma once
// The screen lock: the locked state, the round lock button over the main window's grey overlay,
// and the unlock dialog that asks for the lock password (or the administrator's).

#include "lockwidget.h"

#include <QPointer>
#include <QSettings>
#include <QString>

#include "qcustomwindow.h"

namespace Ui {
class PlatformLockDialog;
}

// The store shared by the screen lock and the platform settings window: organisation
// "PlatFormSetting" without application name, group "LogInfo".
namespace PlatformSettingsStore {
// Opens the store with its group "LogInfo" begun.
void open(QSettings *settings);
inline QString lockPasswordKey() { return QStringLiteral("LockPassWord"); }
inline QString adminPasswordKey() { return QStringLiteral("AdminPassWord"); }
inline QString lockTypeIndexKey() { return QStringLiteral("LockTypeIndex"); }
} // namespace PlatformSettingsStore

// The locked state and the password check, apart from the widgets.
class ScreenLock
{
public:
    enum State { NeverLocked = -1, Unlocked = 0, Locked = 1 };

    State state() const { return m_state; }
    void lock() { m_state = Locked; }

    // The lock password in its stored form: a salted hash, or a clear value kept by an earlier
    // installation.
    void setUserPassword(const QString &stored) { m_userPassword = stored; }
    const QString &userPassword() const { return m_userPassword; }
    bool hasUserPassword() const { return !m_userPassword.isEmpty(); }

    // Unlocks when entered matches the user's password or the administrator's hashed password in
    // store (group "LogInfo"), read now. A clear user password that matches is replaced by its
    // hash at once, here and in the store.
    bool tryUnlock(const QString &entered, QSettings &store);

private:
    void upgradeClearPassword(const QString &entered, QSettings &store);

    QString m_userPassword;
    State m_state = NeverLocked;
};

class PlatformLockDialog : public QCustomWindow
{
    Q_OBJECT

public:
    explicit PlatformLockDialog(QWidget *parent = nullptr);
    ~PlatformLockDialog() override;

    // True once the settings window has handed over a lock password; the main window's
    // LockButton locks only then.
    bool hasUserPassword() const { return m_lock.hasUserPassword(); }
    int lockState() const { return m_lock.state(); }
    LockWidget *lockWidget() const { return m_lockWidget; }

signals:
    void grayWidgetState(int on);
    void stopLockTimer();

public slots:
    void onCloseWindow() override;
    void onRetranslateUI() override;
    void onGetUserPassWord(QString password);
    void onShowInfoChange();
    void onOkButton();
    void onLockButton();
    void onShowLockButton();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void resetInfoLine();
    void showWrongPassword();
    // Moves w to the middle of the lock button window's parent.
    void centreInParent(QWidget *w) const;

    ScreenLock m_lock;
    QPointer<LockWidget> m_lockWidget;
    Ui::PlatformLockDialog *ui;
    QString m_infoStyle;
};
