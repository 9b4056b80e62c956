// The two library hosts against a simulated receiver, through a real serial link and router: the
// configuration window's commands reach the receiver byte-exact and its panels read the replies
// through the collector; the message window's collector hands the receiver's bytes on in batches
// and the library marks the messages that arrive.

#include "brisolet.h"
#include "hostfixture.h"
#include "configurationthread.h"
#include "configurationview.h"
#include "frame/tamberly.h"
#include "messageview.h"
#include "messageviewthread.h"
#include "msgtransferstation.h"
#include "queuedspy.h"
#include "recsim/families/configfamily.h"
#include "recsim/sentences.h"
#include "recsim/simulator.h"
#include "routedlink.h"
#include "stackedwidget.h"
#include "subwindowtable.h"
#include "webenginetestmain.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {

constexpr int kRate = 115200;
constexpr int kWaitMs = 10000;

// One receiver slot as the main window wires it: device thread, router and a simulated receiver.
class Slot
{
public:
    Slot()
    {
        recsim::registerFamily(recsim::families::config());
        recsim::Options options;
        options.rate = kRate;
        options.families = QStringList{QStringLiteral("config")};
        sim = std::make_unique<recsim::Simulator>(options);
    }
    bool connect()
    {
        const QString path = sim->startPty();
        if (path.isEmpty())
            return false;
        link = std::make_unique<RoutedLink>(RoutedLink::Kind::Serial, 0);
        tag_RECInfoA_t params;
        params.portName = path;
        params.baudRate = kRate;
        link->open(params);
        return sim->waitForLinkRate(kRate, kWaitMs) && link->waitForRouting(kWaitMs);
    }

    std::unique_ptr<recsim::Simulator> sim;
    std::unique_ptr<RoutedLink> link; // declared last: stops before the simulator goes
};

QStringList treeTexts(QTreeWidget *tree)
{
    QStringList texts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        texts << (*it)->text(0);
    return texts;
}

// Sentences with the full field count (a shown page checks it).
const QByteArray kGga = recsim::nmeaSentence("GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,");
const QByteArray kRmc = recsim::nmeaSentence("GPRMC,092750.000,A,5321.6802,N,00630.3372,W,0.02,31.66,280511,,,A");

QTreeWidgetItem *findItem(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
}

} // namespace

class LibraryHostsTest : public QObject
{
    Q_OBJECT

private slots:
    void collectorLimits_data();
    void collectorLimits();
    void configurationFamilies();
    void configurationWindowDrivesReceiver();
    void messageWindowFeed();
    void replayedBytesReachTheLibrary();
    void configurationWindowOfTheMainWindow();
    void messageWindowOfTheMainWindow();
    void changingTheMainReceiverStopsBoth();
};

void LibraryHostsTest::collectorLimits_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("pending");
    const int full = ConfigurationThread::BufferSize;
    QTest::newRow("two small chunks") << 100 << 50 << 150;
    QTest::newRow("chunk of 2 MiB dropped") << 100 << full << 100;
    QTest::newRow("largest chunk taken") << 0 << full - 1 << full - 1;
    QTest::newRow("overflow discards the waiting bytes") << 1000 << full - 1000 << full - 1000;
    QTest::newRow("just below the limit kept") << 1000 << full - 1001 << full - 1;
}

void LibraryHostsTest::collectorLimits()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, pending);
    ConfigurationThread config;
    MessageviewThread message;
    for (const DemanderFunc &feed : {config.m_demander, message.m_demander}) {
        feed(QByteArray(first, 'a'), 0);
        feed(QByteArray(second, 'b'), 0);
    }
    QCOMPARE(config.pendingBytes(), pending);
    QCOMPARE(message.pendingBytes(), pending);

    // What a batch carries: the waiting bytes in order.
    QueuedSpy batches(&config, &ConfigurationThread::sendDatatoUI);
    config.start();
    QTRY_COMPARE_WITH_TIMEOUT(batches.count(), 1, kWaitMs);
    const QByteArray batch = batches.at(0).at(0).toByteArray();
    QCOMPARE(batch.size(), pending);
    QCOMPARE(batch.right(1), QByteArray(pending == first ? "a" : "b"));
    QCOMPARE(config.pendingBytes(), 0);
}

void LibraryHostsTest::configurationFamilies()
{
    ConfigurationView view;
    view.initModule(QStringLiteral("CN"));
    QTreeWidget *tree = view.library()->getTreeWidget();
    QCOMPARE(tree->parentWidget()->objectName(), QStringLiteral("CfgSplitter"));

    view.onUpdateCfgList(0);
    QCOMPARE(view.recType(), 0);
    view.onUpdateCfgList(1); // only stored: the first showing fills the tree
    QCOMPARE(view.recType(), 1);
    QCOMPARE(tree->topLevelItemCount(), 0);
    view.loadCfgList();

    // The tree of each family is the library's own for that family.
    const auto expected = [](int family) {
        StackedWidget stack;
        Brisolet reference(&stack, QStringLiteral("CN"));
        std::unique_ptr<QTreeWidget> tree(reference.getTreeWidget());
        reference.addItemToTree(family);
        return treeTexts(tree.get());
    };
    const QStringList family1 = expected(1);
    QVERIFY(!family1.isEmpty());
    QCOMPARE(treeTexts(tree), family1);

    const QStringList family7 = expected(7);
    QVERIFY(family7 != family1);
    view.onUpdateCfgList(7);
    QCOMPARE(treeTexts(tree), family7);
    view.onUpdateCfgList(7);
    QCOMPARE(treeTexts(tree), family7);
    view.onUpdateCfgList(0);
    QCOMPARE(view.recType(), 7);
}

void LibraryHostsTest::configurationWindowDrivesReceiver()
{
    ConfigurationView view;
    view.initModule(QStringLiteral("CN"));
    // The slot goes before the window: its router hands on what it holds when it stops.
    Slot slot;
    QVERIFY(slot.connect());
    // The main window's part: the collector on the main receiver's router, commands to its outbound slot.
    QVERIFY(slot.link->router()->AddDemanderFunc(view.getConfigurationThread()->m_demander,
                                         QStringLiteral("ConfigurationThread")) >= 0);
    view.getConfigurationThread()->start();
    MsgTransferStation *router = slot.link->router();
    QObject::connect(&view, &ConfigurationView::sendCmdRequestnew, router,
                     [router](const QByteArray &bytes, int) { router->onToReceiveBuffer(bytes); }, Qt::QueuedConnection);
    QSignalSpy commands(&view, &ConfigurationView::sendCmdRequestnew);

    view.onUpdateCfgList(1);
    view.loadCfgList();
    view.show();
    auto *status = view.findChild<QLabel *>(QStringLiteral("StatusLabel"));
    QVERIFY(status);

    // The first item (the serial ports) queries as the tree fills; its reply comes back through
    // the collector.
    QCOMPARE(commands.count(), 1);
    QCOMPARE(commands.at(0).at(0).toByteArray(), QByteArray("config\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("查询成功"), kWaitMs);
    QCOMPARE(slot.sim->received(), QByteArray("config\r\n"));
    slot.sim->clearReceived();
    commands.clear();

    auto *save = view.findChild<QPushButton *>(QStringLiteral("saveButton"));
    QVERIFY(save);
    save->click();
    QCOMPARE(commands.count(), 1);
    QCOMPARE(commands.at(0).at(0).toByteArray(), QByteArray("saveconfig\r\n"));
    QCOMPARE(commands.at(0).at(0).toByteArray().size(), 12);
    QCOMPARE(commands.at(0).at(1).toInt(), -1);
    QVERIFY(slot.sim->waitForReceived("saveconfig\r\n", kWaitMs));
    QCOMPARE(slot.sim->received(), QByteArray("saveconfig\r\n"));

    // A panel's query: its reply comes back through the collector.
    QTreeWidget *tree = view.library()->getTreeWidget();
    emit tree->itemClicked(tree->topLevelItem(23), 0);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("查询成功"), kWaitMs);
    QCOMPARE(slot.sim->received(), QByteArray("saveconfig\r\nconfig\r\n"));
}

void LibraryHostsTest::messageWindowFeed()
{
    MessageView view;
    view.initModule(QStringLiteral("CN"));
    // The slot goes before the window: its router hands on what it holds when it stops.
    Slot slot;
    QVERIFY(slot.connect());
    QCOMPARE(view.objectName(), QStringLiteral("MsgMainWindow"));
    MessageviewThread *collector = view.getMessageviewThread();
    QVERIFY(!collector->isRunning());
    view.onUpdateMsgList(1); // starts the collector
    QVERIFY(collector->isRunning());
    QVERIFY(slot.link->router()->AddDemanderFunc(collector->m_demander, QStringLiteral("MessageViewThread")) >= 0);
    view.show();

    QTreeWidget *tree = view.library()->getTreeWidget();
    for (const char *name : {"GGA", "RMC", "ZDA"})
        QCOMPARE(findItem(tree, QLatin1String(name))->foreground(0).color(), QColor(Qt::gray));

    QueuedSpy batches(collector, &MessageviewThread::sendDatatoUI);
    QByteArray stream;
    for (int i = 0; i < 20; ++i)
        stream += kGga + kRmc;
    recsim::StreamOptions options;
    options.linesPerSecond = 40;
    slot.sim->stream(stream, options);

    QTRY_COMPARE_WITH_TIMEOUT(findItem(tree, QStringLiteral("GGA"))->foreground(0).color(), QColor(Qt::black), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(findItem(tree, QStringLiteral("RMC"))->foreground(0).color(), QColor(Qt::black), kWaitMs);
    QCOMPARE(findItem(tree, QStringLiteral("ZDA"))->foreground(0).color(), QColor(Qt::gray));

    // Every byte arrives once and in order, in batches (one per 50 ms turn with bytes waiting).
    QByteArray collected;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            collected.clear();
            for (const QList<QVariant> &batch : qAsConst(batches))
                collected += batch.at(0).toByteArray();
            return collected.size() >= stream.size();
        }(),
        kWaitMs);
    QCOMPARE(collected, stream);
    QVERIFY(batches.count() > 1);

    // A new family gives the grey tree of that family.
    view.onUpdateMsgList(7);
    QVERIFY(findItem(tree, QStringLiteral("GGA")));
    QCOMPARE(findItem(tree, QStringLiteral("GGA"))->foreground(0).color(), QColor(Qt::gray));
}

void LibraryHostsTest::replayedBytesReachTheLibrary()
{
    MessageView view;
    view.initModule(QStringLiteral("EN"));
    view.onUpdateMsgList(2);
    view.show();
    QTreeWidget *tree = view.library()->getTreeWidget();
    view.onUpdateBuffer(kGga);
    QTRY_COMPARE_WITH_TIMEOUT(findItem(tree, QStringLiteral("GGA"))->foreground(0).color(), QColor(Qt::black), kWaitMs);

    // A message chosen in the tree names itself in the title.
    QTreeWidgetItem *gga = findItem(tree, QStringLiteral("GGA"));
    emit tree->itemClicked(gga, 0);
    QCOMPARE(view.windowTitle(), view.baseTitle() + QStringLiteral(" - GGA"));
}

void LibraryHostsTest::configurationWindowOfTheMainWindow()
{
    auto sim = hosttest::makeSerialReceiver(QStringLiteral("AX8-A01"));
    hosttest::MainWindowBench bench({sim->ptyPath()});
    QVERIFY(bench.connectSerial(sim->ptyPath()));
    bench.bar()->RecConfigButton->click();
    ConfigurationView *view = bench.window->configurationView();
    QVERIFY(view && view->isVisible());
    QCOMPARE(view->windowTitle(), SubWindowTable::title(SubWindowTable::Configuration));

    // The tree of the main receiver's family (AX8-A is family 1 in the fixture).
    StackedWidget stack;
    Brisolet reference(&stack, QStringLiteral("EN"));
    std::unique_ptr<QTreeWidget> referenceTree(reference.getTreeWidget());
    reference.addItemToTree(1);
    QCOMPARE(treeTexts(view->library()->getTreeWidget()), treeTexts(referenceTree.get()));

    // The first item's query has gone out; then the save command arrives exactly.
    QTest::qWait(500);
    sim->clearReceived();
    view->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    QVERIFY(sim->waitForReceived("saveconfig\r\n", kWaitMs));
    QTest::qWait(200);
    QCOMPARE(sim->received(), QByteArray("saveconfig\r\n"));
}

void LibraryHostsTest::messageWindowOfTheMainWindow()
{
    auto sim = hosttest::makeSerialReceiver(QStringLiteral("AX8-A01"));
    hosttest::MainWindowBench bench({sim->ptyPath()});
    QVERIFY(bench.connectSerial(sim->ptyPath()));
    bench.bar()->MessageButton->click();
    MessageView *view = bench.window->messageView();
    QVERIFY(view && view->isVisible());
    QTreeWidget *tree = view->library()->getTreeWidget();
    QTreeWidgetItem *gga = findItem(tree, QStringLiteral("GGA"));
    QVERIFY(gga);
    QCOMPARE(gga->foreground(0).color(), QColor(Qt::gray));

    QueuedSpy batches(view->getMessageviewThread(), &MessageviewThread::sendDatatoUI);
    QByteArray stream;
    for (int i = 0; i < 10; ++i)
        stream += kGga;
    recsim::StreamOptions options;
    options.linesPerSecond = 20;
    sim->stream(stream, options);
    QTRY_COMPARE_WITH_TIMEOUT(gga->foreground(0).color(), QColor(Qt::black), kWaitMs);
    QCOMPARE(findItem(tree, QStringLiteral("RMC"))->foreground(0).color(), QColor(Qt::gray));
    QTRY_VERIFY_WITH_TIMEOUT(batches.count() >= 2, kWaitMs);
}

void LibraryHostsTest::changingTheMainReceiverStopsBoth()
{
    auto serial = hosttest::makeSerialReceiver(QStringLiteral("AX8-A01"));
    recsim::Simulator tcp(115200, QStringLiteral("AX8-B02"));
    const quint16 port = tcp.startTcp();
    QVERIFY(port != 0);
    hosttest::MainWindowBench bench({serial->ptyPath()});
    QVERIFY(bench.connectSerial(serial->ptyPath()));
    connecttest::connectTcpFromDialog(*bench.window, {{QStringLiteral("127.0.0.1"), port, QString()}});
    QTRY_VERIFY_WITH_TIMEOUT(connecttest::slotShowsOpen(*bench.window, 1), 20000);
    QCOMPARE(bench.window->currentMainIndex(), 1);

    bench.bar()->RecConfigButton->click();
    bench.bar()->MessageButton->click();
    ConfigurationView *config = bench.window->configurationView();
    MessageView *message = bench.window->messageView();
    QVERIFY(config->isVisible() && message->isVisible());
    QVERIFY(bench.consumers(1).contains(QStringLiteral("ConfigurationThread")));
    QVERIFY(bench.consumers(1).contains(QStringLiteral("MessageViewThread")));

    // Slot 0 becomes the main receiver through its mark in the status bar.
    bench.window->statusBarWidget()->m_radioBtnList[0]->click();
    QCOMPARE(bench.window->currentMainIndex(), 0);
    QVERIFY(!config->isVisible());
    QVERIFY(!message->isVisible());
    QVERIFY(!config->getConfigurationThread()->isRunning());
    QVERIFY(!message->getMessageviewThread()->isRunning());
    for (int slot : {0, 1}) {
        QVERIFY(!bench.consumers(slot).contains(QStringLiteral("ConfigurationThread")));
        QVERIFY(!bench.consumers(slot).contains(QStringLiteral("MessageViewThread")));
    }
    const QString dim = bench.bar()->styleSheet() + QStringLiteral("#MessageButton{color: rgba(255,255,255,153)}");
    QCOMPARE(bench.bar()->MessageButton->styleSheet(), dim);
}

TESSAROX_WEBENGINE_TEST_MAIN(LibraryHostsTest)
#include "tst_libraryhosts.moc"
