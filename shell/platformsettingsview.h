#pragma once
// The platform settings window: lock time and lock password of the screen lock, where the
// operation log goes, and the about text. It owns the lock timer and hands the lock password,
// in its stored (hashed) form, to the screen lock.

#include "platformlockdialog.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class MessageWidget;
class QSettings;
namespace Ui {
class PlatformSettingsView;
}

// The lock timer behind a small interface, so tests can run it on a clock of their own.
class LockTimer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void start(int msec) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;

signals:
    void timeout();
};

// The program's lock timer: a precise, repeating QTimer.
class PreciseLockTimer : public LockTimer
{
    Q_OBJECT

public:
    explicit PreciseLockTimer(QObject *parent = nullptr);
    void start(int msec) override;
    void stop() override;
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

// The lock settings kept in the store, apart from the widgets.
class LockSettings
{
public:
    static constexpr int LockTypeCount = 6;
    // A lock-time index brought into 0 .. 5.
    static int clampIndex(int index);
    // Minutes of the lock time: 0 (never), 5, 30, 60, 120, 240.
    static int minutesForIndex(int index);

    // Reads LockTypeIndex (clamped) and LockPassWord from store (group "LogInfo" begun). A
    // LockPassWord kept in clear by an earlier installation is replaced by its hash at once.
    void load(QSettings &store);
    int lockTypeIndex() const { return m_lockTypeIndex; }
    // The lock password in stored form (always hashed), empty when none is known.
    const QString &password() const { return m_password; }

    struct Outcome
    {
        enum Kind {
            PasswordMissing, // lock on but no password typed or stored: nothing stored
            Stored,          // lock on: index and hashed password stored
            NotStored,       // lock off: nothing stored
        };
        Kind kind = NotStored;
        QString password; // the stored form to hand to the screen lock; may be empty when off
        int intervalMs = 0; // lock timer interval; 0 means never lock
    };
    // The apply of the settings window: typed is the password field's text (empty keeps the
    // stored password). Only hashed values are ever written.
    Outcome apply(QSettings &store, bool lockOn, int index, const QString &typed);

private:
    int m_lockTypeIndex = 0;
    QString m_password;
};

class PlatformSettingsView : public QCustomWindow
{
    Q_OBJECT

public:
    explicit PlatformSettingsView(QWidget *parent = nullptr);
    ~PlatformSettingsView() override;

    // Reloads the lock time and the stored password; the password field is emptied.
    void readSettings();

    // Replaces the lock timer (tests run it on their own clock); the window owns it.
    void setLockTimer(std::unique_ptr<LockTimer> timer);
    LockTimer *lockTimer() const { return m_lockTimer; }

    // Shows a message over the main window and waits for it to be acknowledged. By default the
    // suite's message box; tests put in their own.
    using Notice = std::function<void(const QString &title, const QString &text)>;
    void setNotice(Notice notice) { m_notice = std::move(notice); }

signals:
    void windowHided(int id);
    void grayWidgetState(int on);
    void sendPassWord(QString password);
    void lockMainWindow();

public slots:
    void onCloseWindow() override;
    void onRetranslateUI() override;
    void onSetPassWordEdit();
    void onChangeLogPathBtn();
    void onOkButton();
    void CheckPass();
    void onLockTimerOut();
    void onStopLockTimer();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showNotice(const QString &title, const QString &text);
    void applyMaximizedLook(bool maximized);
    void fillTexts();

    Ui::PlatformSettingsView *ui;
    QString m_baseStyleSheet;
    LockTimer *m_lockTimer = nullptr;
    QPointer<MessageWidget> m_messageWidget; // made as a child of the main window when first needed
    LockSettings m_lockSettings;
    Notice m_notice;
    int m_appliedLook = -1; // the maximised look last applied: -1 none yet, 0 normal, 1 maximised
};
