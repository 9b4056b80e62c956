#pragma once
// A main window in a scratch working directory with the "config.ini" fixture of the connection
// tests (AX8-A... is family 1, KD900 family 4), simulated receivers its port watcher can list, and a
// message-box driver that answers every box with accept or reject and keeps what the boxes said.

#include "connectfixture.h"
#include "mainwindow.h"
#include "menuwidget.h"
#include "messagewidget.h"
#include "msgtransferstation.h"
#include "recsim/families/configfamily.h"
#include "recsim/simulator.h"
#include "statusbarwidget.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace hosttest {

// Answers the shown message boxes with accept (or reject) and keeps their texts.
using BoxDriver = MessageBoxDriver;

// A simulated receiver of the CONFIG family on a pty, listed for the port watcher.
inline std::unique_ptr<recsim::Simulator> makeSerialReceiver(const QString &product)
{
    recsim::registerFamily(recsim::families::config());
    recsim::Options options;
    options.rate = 115200;
    options.product = product;
    options.families = QStringList{QStringLiteral("config")};
    auto sim = std::make_unique<recsim::Simulator>(options);
    sim->startPty();
    return sim;
}

class MainWindowBench
{
public:
    // extraPorts: pty paths to list (before the port watcher starts).
    explicit MainWindowBench(const QStringList &extraPorts = {})
    {
        m_oldCwd = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        connecttest::writeConfig(m_dir.path());
        qputenv("TESSAROX_EXTRA_PORTS", extraPorts.join(QLatin1Char(':')).toUtf8());
        window = std::make_unique<MainWindow>();
        window->show();
        exposed = QTest::qWaitForWindowExposed(window.get());
    }
    ~MainWindowBench()
    {
        window.reset();
        qunsetenv("TESSAROX_EXTRA_PORTS");
        QDir::setCurrent(m_oldCwd);
    }

    // A normal (not maximised) main window of this size.
    void resize(const QSize &size)
    {
        window->showNormal();
        window->setMinimumWidth(0);
        window->resize(size);
        QTest::qWait(100);
    }
    MenuWidget *bar() const { return window->menuWidget(); }
    QMdiArea *area() const { return window->findChild<QMdiArea *>(QStringLiteral("MdiArea")); }
    MsgTransferStation *station(int slot) const { return window->recInfo(slot).station; }
    QStringList consumers(int slot) const
    {
        MsgTransferStation *s = station(slot);
        return s ? s->demanderNames() : QStringList();
    }
    bool connectSerial(const QString &port)
    {
        return connecttest::connectSerialFromStatusBar(*window, port, QStringLiteral("115200"))
               && connecttest::waitUntil([this] { return connecttest::slotShowsOpen(*window, 0); }, 20000);
    }

    std::unique_ptr<MainWindow> window;
    bool exposed = false;

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
};

} // namespace hosttest
