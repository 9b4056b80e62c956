// Takes pictures of the configuration window serving a simulated $CFG receiver of family 5 on a
// pty: the generic form of the time pulse row, the message rate panel, the port panel, the
// integrated navigation panel and the leap-second forecast, each after its query was answered,
// for a person to look at.
// Usage: screens_cfgforms <generic png> <messages png> <port png> <ins png> <forecast png>
//        (run on a display, e.g. under xvfb-run)
#include "brisolet.h"
#include "configurationthread.h"
#include "configurationview.h"
#include "commonhelpers.h"
#include "msgtransferstation.h"
#include "recsim/simulator.h"
#include "routedlink.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QTreeWidget>

#include <cstdio>

namespace {

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Chooses a tree row as a click does and waits for the reply to its query.
bool showRow(ConfigurationView &view, int row)
{
    QTreeWidget *tree = view.library()->getTreeWidget();
    QTreeWidgetItem *item = tree->topLevelItem(row);
    if (!item)
        return false;
    tree->setCurrentItem(item);
    emit tree->itemClicked(item, 0);
    auto *status = view.findChild<QLabel *>(QStringLiteral("StatusLabel"));
    return status && waitUntil([status] { return status->text() == QStringLiteral("查询成功"); }, 10000);
}

bool shoot(ConfigurationView &view, const char *path)
{
    waitUntil([] { return false; }, 300);   // let the window settle
    if (!view.grab().save(QString::fromLocal8Bit(path)))
        return false;
    std::printf("screenshot: %s\n", path);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s <generic png> <messages png> <port png> <ins png> <forecast png>\n", argv[0]);
        return 2;
    }
    recsim::Options options;
    options.families = QStringList{QStringLiteral("cfg")};
    options.options.insert(QStringLiteral("cfg.type"), QStringLiteral("5"));
    recsim::Simulator sim(options);
    const QString pty = sim.startPty();
    if (pty.isEmpty())
        return 1;

    ConfigurationView view;
    view.initModule(QStringLiteral("CN"));
    RoutedLink link(RoutedLink::Kind::Serial, 0);
    MsgTransferStation *router = link.router();
    ConfigurationThread *collector = view.getConfigurationThread();
    router->AddDemanderFunc(collector->m_demander, QStringLiteral("ConfigurationThread"));
    startThread(collector);
    QObject::connect(&view, &ConfigurationView::sendCmdRequestnew, router,
                     [router](const QByteArray &bytes, int) { router->onToReceiveBuffer(bytes); });
    tag_RECInfoA_t params;
    params.portName = pty;
    params.baudRate = options.rate;
    link.open(params);
    if (!sim.waitForLinkRate(options.rate, 10000) || !link.waitForRouting(10000)) {
        std::fprintf(stderr, "the simulated receiver did not connect\n");
        return 1;
    }

    view.setWindowTitle(QStringLiteral("接收机设置"));   // as the main window names it
    view.onUpdateCfgList(5);
    view.resize(1280, 860);
    view.show();
    view.loadCfgList();
    int result = 0;
    const struct { int row; const char *path; } pictures[] = {{19, argv[1]}, {6, argv[2]}, {4, argv[3]},
                                                                      {10, argv[4]}, {8, argv[5]}};
    for (const auto &picture : pictures) {
        if (!showRow(view, picture.row) || !shoot(view, picture.path)) {
            std::fprintf(stderr, "row %d: no picture\n", picture.row);
            result = 1;
        }
    }
    return result;
}
