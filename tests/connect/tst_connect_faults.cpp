// Links that go away under an open slot: a vanished serial port resets its slot without a hang; a
// dropped TCP link shows its message, leaves no router running, and the same slot connects again at
// once to a restarted simulated receiver.
#include "connectfixture.h"
#include "msgtransferstation.h"
#include "recsim/simulator.h"
#include "webenginetestmain.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace connecttest;

class ConnectFaultsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void vanishedPortResetsSlot();
    void droppedTcpLinkReconnects();

private:
    std::unique_ptr<ScratchWorkDir> m_dir;
};

void ConnectFaultsTest::init()
{
    m_dir = std::make_unique<ScratchWorkDir>();
    QVERIFY(m_dir->isReady());
}

void ConnectFaultsTest::cleanup()
{
    qunsetenv("TESSAROX_EXTRA_PORTS");
    m_dir.reset();
}

void ConnectFaultsTest::vanishedPortResetsSlot()
{
    recsim::Simulator sim(115200, QStringLiteral("AX5-C7"));
    const QString port = sim.startPty();
    QVERIFY(!port.isEmpty());
    qputenv("TESSAROX_EXTRA_PORTS", port.toUtf8());
    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();

    QVERIFY(connectSerialFromStatusBar(window, port, QStringLiteral("115200")));
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsOpen(window, 0), 20000);
    QCOMPARE(window.recInfo(0).recType, 2);
    sim.stream(QByteArray("$GPTXT,01,01,02,stream*00\r\n").repeated(200), recsim::StreamOptions());

    QElapsedTimer clock;
    clock.start();
    sim.closePty();
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsClosed(window, 0), 15000);
    QVERIFY2(clock.elapsed() < 15000, "slot reset took too long");
    QVERIFY(!window.recInfo(0).station->isRunning());
    QVERIFY(!window.recInfo(0).device->isRunning());
    QVERIFY(window.recInfo(0).station->demanderNames().isEmpty());
    QCOMPARE(window.recInfo(0).recType, 0);
    QVERIFY(!window.decoder(0)->isRunning());
    QCOMPARE(window.statusBarWidget()->m_baudOrPortComboList[0]->currentText(), QStringLiteral("AUTO"));
    // The GUI thread still answers.
    QTimer probe;
    bool fired = false;
    probe.singleShot(10, &window, [&] { fired = true; });
    QTRY_VERIFY_WITH_TIMEOUT(fired, 2000);
}

void ConnectFaultsTest::droppedTcpLinkReconnects()
{
    auto sim = std::make_unique<recsim::Simulator>(115200, QStringLiteral("TM100-9"));
    const quint16 port = sim->startTcp();
    QVERIFY(port != 0);
    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();

    window.onConnectReceiverDetails(2, QStringLiteral("127.0.0.1"), port, QString());
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsOpen(window, 2), 20000);
    QCOMPARE(window.recInfo(2).recType, 7);
    QCOMPARE(window.recInfo(2).name, QStringLiteral("Receiver3"));
    MsgTransferStation *router = window.recInfo(2).station;
    QVERIFY(router->isRunning());

    sim.reset(); // the receiver goes away: its connections close
    // The message names the receiver and its link.
    const QString dropped = QStringLiteral("Receiver3 (127.0.0.1:%1): Network disconnection!").arg(port);
    QTRY_VERIFY_WITH_TIMEOUT(answerer.texts().contains(dropped), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsClosed(window, 2), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!router->isRunning(), 10000);
    QVERIFY(router->demanderNames().isEmpty());
    QCOMPARE(window.recInfo(2).recType, 0);
    QCOMPARE(answerer.texts().size(), 1);

    // A restarted receiver (same port when it is free again) is connected again at once.
    sim = std::make_unique<recsim::Simulator>(115200, QStringLiteral("TM100-9"));
    quint16 again = sim->startTcp(port);
    if (again == 0)
        again = sim->startTcp();
    QVERIFY(again != 0);
    window.onConnectReceiverDetails(2, QStringLiteral("127.0.0.1"), again, QString());
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsOpen(window, 2), 20000);
    QCOMPARE(window.recInfo(2).station, router); // the slot keeps its router
    QCOMPARE(window.recInfo(2).recType, 7);
    QCOMPARE(router->demanderNames(), (QStringList{QStringLiteral("OutputThread"), QStringLiteral("DecoderObject")}));
    sim->clearReceived();
    window.onRecCmdRequest(QByteArray("log gpzda\r\n"), -1);
    QTRY_COMPARE_WITH_TIMEOUT(sim->received(), QByteArray("log gpzda\r\n"), 5000);
}

TESSAROX_WEBENGINE_TEST_MAIN(ConnectFaultsTest)
#include "tst_connect_faults.moc"
