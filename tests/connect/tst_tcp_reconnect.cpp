// A TCP slot keeps its host and port: after Disconnect, and after the receiver dropped the link,
// Connect in the status bar reaches the same receiver again. The drop message names the receiver.
#include "connectfixture.h"
#include "msgtransferstation.h"
#include "recsim/simulator.h"
#include "webenginetestmain.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace connecttest;

class TcpReconnectTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void statusBarReconnects();

private:
    // The slot shows the simulator's address and port, ready for Connect.
    void verifyKeepsLink(MainWindow &window, quint16 port);
    // Connect in the status bar; a command then reaches the simulator.
    void connectFromStatusBar(MainWindow &window, recsim::Simulator &sim);

    std::unique_ptr<ScratchWorkDir> m_dir;
};

void TcpReconnectTest::init()
{
    m_dir = std::make_unique<ScratchWorkDir>();
    QVERIFY(m_dir->isReady());
}

void TcpReconnectTest::cleanup()
{
    m_dir.reset();
}

void TcpReconnectTest::verifyKeepsLink(MainWindow &window, quint16 port)
{
    StatusBarWidget *bar = window.statusBarWidget();
    QCOMPARE(bar->m_portOrIpComboList[0]->currentText(), QStringLiteral("127.0.0.1"));
    QCOMPARE(bar->m_baudOrPortComboList[0]->currentText(), QString::number(port));
}

void TcpReconnectTest::connectFromStatusBar(MainWindow &window, recsim::Simulator &sim)
{
    window.statusBarWidget()->m_connectBtnList[0]->click();
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsOpen(window, 0), 20000);
    QCOMPARE(window.recInfo(0).recType, 7);
    sim.clearReceived();
    window.onRecCmdRequest(QByteArray("log gpzda\r\n"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(sim.received(), QByteArray("log gpzda\r\n"), 5000);
}

void TcpReconnectTest::statusBarReconnects()
{
    auto sim = std::make_unique<recsim::Simulator>(115200, QStringLiteral("TM100-9"));
    const quint16 port = sim->startTcp();
    QVERIFY(port != 0);
    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();

    connectTcpFromDialog(window, {{QStringLiteral("127.0.0.1"), port, QStringLiteral("base")}});
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsOpen(window, 0), 20000);
    QCOMPARE(window.recInfo(0).name, QStringLiteral("base"));

    // Disconnect, then Connect from the status bar.
    window.statusBarWidget()->m_connectBtnList[0]->click();
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsClosed(window, 0), 10000);
    verifyKeepsLink(window, port);
    connectFromStatusBar(window, *sim);
    QCOMPARE(answerer.answered(), 0);

    // The receiver goes away and comes back on the same port (taken again at once, so that no other
    // program gets it in between).
    sim.reset();
    sim = std::make_unique<recsim::Simulator>(115200, QStringLiteral("TM100-9"));
    QCOMPARE(sim->startTcp(port), port);
    const QString dropped = QStringLiteral("base (127.0.0.1:%1): Network disconnection!").arg(port);
    QTRY_VERIFY_WITH_TIMEOUT(answerer.texts().contains(dropped), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsClosed(window, 0), 10000);
    verifyKeepsLink(window, port);
    connectFromStatusBar(window, *sim);
}

TESSAROX_WEBENGINE_TEST_MAIN(TcpReconnectTest)
#include "tst_tcp_reconnect.moc"
