#pragma once
// The configuration window serving a simulated receiver on a pty, wired as the main window wires
// a receiver slot: the router feeds the window's collector thread and carries its commands.

#include "commonhelpers.h"
#include "configurationthread.h"
#include "configurationview.h"
#include "msgtransferstation.h"
#include "recsim/simulator.h"
#include "routedlink.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <cstdio>
#include <functional>

// Runs the event loop until done() holds or timeoutMs passes; whether it holds.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

struct ConfigurationRig
{
    explicit ConfigurationRig(const recsim::Options &options) : sim(options), rate(options.rate) {}

    // Starts the receiver, builds the window's module in the language and opens the link; false
    // when the receiver does not connect.
    bool start(const QString &language)
    {
        const QString pty = sim.startPty();
        if (pty.isEmpty())
            return false;
        view.initModule(language);
        MsgTransferStation *router = link.router();
        ConfigurationThread *collector = view.getConfigurationThread();
        router->AddDemanderFunc(collector->m_demander, QStringLiteral("ConfigurationThread"));
        startThread(collector);
        QObject::connect(&view, &ConfigurationView::sendCmdRequestnew, router,
                         [router](const QByteArray &bytes, int) { router->onToReceiveBuffer(bytes); });
        tag_RECInfoA_t params;
        params.portName = pty;
        params.baudRate = rate;
        link.open(params);
        if (!sim.waitForLinkRate(rate, 10000) || !link.waitForRouting(10000)) {
            std::fprintf(stderr, "the simulated receiver did not connect\n");
            return false;
        }
        return true;
    }

    recsim::Simulator sim;
    int rate;
    ConfigurationView view;
    RoutedLink link{RoutedLink::Kind::Serial, 0};
};
