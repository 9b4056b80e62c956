#pragma once
// The bench of the configuration library's end-to-end tests: a simulated CONFIG receiver on a
// pseudo-terminal, a real serial device link and receiver router, and the library fed and
// heard as the configuration window's worker does it.

#include "brisolet.h"
#include "cfgbasewidget1.h"
#include "cfgparentwidget1.h"
#include "cfgtestkit.h"
#include "msgtransferstation.h"
#include "recsim/families/configfamily.h"
#include "recsim/simulator.h"
#include "routedlink.h"
#include "stackedwidget.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace configbench {

constexpr int kRate = 115200;
constexpr int kWaitMs = 10000;
const QString kQueryOk = QStringLiteral("查询成功");
const QString kSetOk = QStringLiteral("配置成功");

// A receiver slot as the main program wires it: device thread, router, the configuration feed.
class Bench
{
public:
    // families: the simulated receiver's reply families (the CONFIG receiver by default).
    explicit Bench(const QStringList &families = {QStringLiteral("config"), QStringLiteral("mask"),
                                                  QStringLiteral("mode")})
        : brisolet(&stack, QStringLiteral("CN"))
    {
        recsim::registerFamily(recsim::families::config());
        recsim::Options options;
        options.rate = kRate;
        options.families = families;
        sim = std::make_unique<recsim::Simulator>(options);
        tree = brisolet.getTreeWidget();
    }
    ~Bench()
    {
        link.reset();
        delete tree;
    }

    bool connectReceiver()
    {
        const QString path = sim->startPty();
        if (path.isEmpty())
            return false;
        link = std::make_unique<RoutedLink>(RoutedLink::Kind::Serial, 0);
        MsgTransferStation *r = link->router();
        // The configuration feed: router thread -> GUI thread, as the host window's worker does.
        Brisolet *b = &brisolet;
        r->AddDemanderFunc(
            [b](QByteArray bytes, int) {
                QMetaObject::invokeMethod(b, "onUpdateBuffer", Qt::QueuedConnection, Q_ARG(QByteArray, bytes));
            },
            QStringLiteral("ConfigurationThread"));
        QObject::connect(&brisolet, &Brisolet::sendCmdRequest, r,
                         [r](const QString &cmd) { r->onToReceiveBuffer(cmd.toUtf8()); });

        tag_RECInfoA_t params;
        params.portName = path;
        params.baudRate = kRate;
        link->open(params);
        return sim->waitForLinkRate(kRate, kWaitMs) && link->waitForRouting(kWaitMs);
    }

    // Opens a family. The CONFIG families query their first item (the serial ports) at once:
    // that query is awaited (answered, or only sent when the receiver is silent) and then the
    // receiver's record is cleared, so a test sees only what follows.
    bool open(int family)
    {
        brisolet.addItemToTree(family);
        host = stack.findChild<CFGParentWidget1 *>();
        editor = host->findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
        status = host->findChild<QLabel *>(QStringLiteral("StatusLabel"));
        sendButton = host->findChild<QPushButton *>(QStringLiteral("SendButton"));
        checkButton = host->findChild<QPushButton *>(QStringLiteral("checkButton"));
        saveButton = host->findChild<QPushButton *>(QStringLiteral("saveButton"));
        replyTimer = host->findChild<QTimer *>(QStringLiteral("replyTimer"));
        if (family == 1 || family == 2) {
            if (!sim->waitForReceived("config\r\n", kWaitMs) || sim->received() != "config\r\n")
                return false;
            if (!sim->isSilent() && !QTest::qWaitFor([this] { return !statusText().isEmpty(); }, kWaitMs))
                return false;
            openingStatus = statusText();
            sim->clearReceived();
        }
        return true;
    }
    void choose(int row) { emit tree->itemClicked(tree->topLevelItem(row), 0); }
    QRadioButton *radio(const char *name) const
    {
        return host->currentPanel()->findChild<QRadioButton *>(QLatin1String(name));
    }
    QString statusText() const { return status->text(); }
    QString openingStatus;

    StackedWidget stack;
    Brisolet brisolet;
    QTreeWidget *tree = nullptr;
    std::unique_ptr<recsim::Simulator> sim;
    std::unique_ptr<RoutedLink> link;
    CFGParentWidget1 *host = nullptr;
    QTextBrowser *editor = nullptr;
    QLabel *status = nullptr;
    QPushButton *sendButton = nullptr;
    QPushButton *checkButton = nullptr;
    QPushButton *saveButton = nullptr;
    QTimer *replyTimer = nullptr;
};

// A bench with the CONFIG family open and the opening query done. Its panels' clock is held:
// a slow machine never turns a late answer into a time-out, and a test that wants one moves it.
struct OpenBench : Bench
{
    ManualClock clock;

    bool ready()
    {
        if (!connectReceiver()) {
            qWarning("the receiver did not connect");
            return false;
        }
        if (!open(1) || openingStatus != kQueryOk) {
            qWarning("opening query: status \"%s\", receiver got \"%s\"", qPrintable(statusText()),
                     sim->received().toHex(' ').constData());
            return false;
        }
        return true;
    }
    // Chooses an item and waits for the outcome of its query.
    bool chooseAndRead(int row)
    {
        choose(row);
        return QTest::qWaitFor([this] { return !statusText().isEmpty(); }, kWaitMs) && statusText() == kQueryOk;
    }
    CfgBaseWidget1 *panel() const { return host->currentPanel(); }
};

} // namespace configbench
