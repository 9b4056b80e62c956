#pragma once
// Shared by the end-to-end connection tests and the screenshot helper: a scratch working directory
// with the "config.ini" fixture, a message-box answerer that keeps what the boxes said, and the steps
// that connect a main-window slot to a simulated receiver through the status bar or the dialog.

#include "connectrecdlg.h"
#include "decoderobject.h"
#include "messageboxdriver.h"
#include "msgtransferstation.h"
#include "mainwindow.h"
#include "messagewidget.h"
#include "statusbarwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace connecttest {

// Product lists: families 1 (AX8-A...), 2, 4 (KD900...) and 7; the program's language "EN" or "CH".
inline QByteArray configIni(const QByteArray &language = "EN")
{
    return "[DefaultLanguage]\nLanguage=" + language + "\n"
           "[ZVK]\nVX8=AX8-A,AX8-B\nVX5=AX5-C\nOther=\n"
           "[KDW]\nLZ9=KD900\nLZ7=\nOther=\n"
           "[Timing]\nTiming=TM100\n";
}

inline bool writeConfig(const QString &dir, const QByteArray &language = "EN")
{
    QFile file(dir + QStringLiteral("/config.ini"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(configIni(language)) > 0;
}

// A scratch working directory holding the "config.ini" fixture, current while it lives; the
// directory the test started in is current again afterwards.
class ScratchWorkDir
{
public:
    ScratchWorkDir() : m_oldCwd(QDir::currentPath())
    {
        m_ready = m_dir.isValid() && QDir::setCurrent(m_dir.path()) && writeConfig(m_dir.path());
    }
    ~ScratchWorkDir() { QDir::setCurrent(m_oldCwd); }
    ScratchWorkDir(const ScratchWorkDir &) = delete;
    ScratchWorkDir &operator=(const ScratchWorkDir &) = delete;

    bool isReady() const { return m_ready; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QString m_oldCwd;
    QTemporaryDir m_dir;
    bool m_ready = false;
};

// Spins the event loop until pred() or the time-out.
template<typename Pred>
inline bool waitUntil(Pred pred, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Answers every shown message box with its accept button and keeps their texts.
using MessageBoxAnswerer = MessageBoxDriver;

// Connects slot 0 to a serial port through the status bar's widgets, with the given rate text.
inline bool connectSerialFromStatusBar(MainWindow &window, const QString &port, const QString &rate)
{
    StatusBarWidget *bar = window.statusBarWidget();
    QComboBox *ports = bar->m_portOrIpComboList[0];
    if (!waitUntil([&] { return ports->findText(port) >= 0; }, 10000))
        return false;
    ports->setCurrentIndex(ports->findText(port));
    bar->m_baudOrPortComboList[0]->setCurrentText(rate);
    bar->m_connectBtnList[0]->click();
    return true;
}

// Opens the connection dialog from the button bar's road and answers it with what `fill` writes
// into it. fill returns false while the dialog is not ready for it yet (a port not yet listed);
// after waitMs the dialog is cancelled, so the call returns whatever happens.
inline void answerConnectionDialog(MainWindow &window, const std::function<bool(ConnectRecDlg *)> &fill,
                                   int waitMs = 10000)
{
    auto drive = std::make_shared<QTimer>();
    QElapsedTimer clock;
    clock.start();
    QObject::connect(drive.get(), &QTimer::timeout, drive.get(), [drive, fill, clock, waitMs] {
        ConnectRecDlg *dlg = nullptr;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *found = qobject_cast<ConnectRecDlg *>(widget); found && found->isVisible())
                dlg = found;
        }
        if (!dlg)
            return;
        if (fill(dlg)) {
            drive->stop();
            dlg->OkPushBtn->click();
        } else if (clock.elapsed() > waitMs) {
            drive->stop();
            dlg->CancelPushBtn->click();
        }
    });
    drive->start(20);
    window.onRecConnectBtn();
    drive->stop();
}

// Answers the connection dialog with network rows.
struct TcpRow
{
    QString address;
    int port = 0;
    QString remark;
};

inline void connectTcpFromDialog(MainWindow &window, const QList<TcpRow> &rows)
{
    answerConnectionDialog(window, [rows](ConnectRecDlg *dlg) {
        dlg->TelnetRadioBtn->click();
        for (int r = 0; r < rows.size(); ++r) {
            if (r > 0)
                dlg->AddTelnetBtn->click();
            dlg->m_ipEditList[r]->setText(rows[r].address);
            dlg->m_telnetPortList[r]->setText(QString::number(rows[r].port));
            dlg->m_telnetInfoList[r]->setText(rows[r].remark);
        }
        return true;
    });
}

// Answers the connection dialog with one serial row, once the dialog lists the port.
inline void connectSerialFromDialog(MainWindow &window, const QString &port, const QString &rate, const QString &remark)
{
    answerConnectionDialog(window, [port, rate, remark](ConnectRecDlg *dlg) {
        QComboBox *ports = dlg->m_portComboList[0];
        if (ports->findText(port) < 0)
            return false;
        dlg->SerialRadioBtn->click();
        ports->setCurrentIndex(ports->findText(port));
        dlg->m_baudComboList[0]->setCurrentText(rate);
        dlg->m_serialInfoList[0]->setText(remark);
        return true;
    });
}

// The slot shows an open, recognised link.
inline bool slotShowsOpen(MainWindow &window, int slot)
{
    StatusBarWidget *bar = window.statusBarWidget();
    return window.recInfo(slot).isOpen && window.recInfo(slot).recType != 0
           && bar->m_connectBtnList[slot]->isEnabled()
           && bar->m_connectBtnList[slot]->text() == QCoreApplication::translate("MainWindow", " 断开");
}

inline bool slotShowsClosed(MainWindow &window, int slot)
{
    StatusBarWidget *bar = window.statusBarWidget();
    return !window.recInfo(slot).isOpen && bar->m_connectBtnList[slot]->isEnabled()
           && bar->m_connectShown[slot] == 0 && bar->m_portOrIpComboList[slot]->isEnabled()
           && bar->m_connectBtnList[slot]->text() == QCoreApplication::translate("MainWindow", " 连接");
}

} // namespace connecttest
