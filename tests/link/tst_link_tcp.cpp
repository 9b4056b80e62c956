// TCP link to the simulated receiver on 127.0.0.1: success state, exact probe bytes, routing both
// ways, peer close (state 1, then threadExitFinish), a refused port (state 0), our own close.

#include "linkfixture.h"
#include "portname.h"
#include "recsim/simulator.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

// Opens a router and device pair over loopback TCP against a simulator and compares what the
// fixture's recorders collected with exact lists. The simulator has to listen before openTcp(),
// since startTcp() yields the port to connect to. Events, results and bytes arrive from other
// threads, so a test first polls with waitFor() and only then compares whole lists, which also
// catches extra or misordered entries. The last test opens no link and checks how a name is told
// to be a serial port or a host.
class TstLinkTcp : public QObject
{
    Q_OBJECT

private slots:
    void connectProbeAndRoute();
    void peerCloseReportsLostConnection();
    void refusedPortReportsState0();
    void ownCloseIsNoLostConnection();
    void hostNamesAreNotSerial();
};

void TstLinkTcp::connectProbeAndRoute()
{
    LogCapture log;
    recsim::Simulator sim(115200, QStringLiteral("UM980"));
    const quint16 port = sim.startTcp();
    QVERIFY(port != 0);

    LinkUnderTest link(2, false);
    // The main window arms no baud-rate check on a TCP link, only the type check.
    link.station->SetReceiveTypeCheck(QStringLiteral("AUTO"), true);
    link.openTcp(QStringLiteral("127.0.0.1"), port);

    // The type result is the last report to arrive, so the success event and the rate result can
    // be compared afterwards without another wait.
    QVERIFY(waitFor([&] { return link.typeResults.count() >= 1; }, 4000));
    QCOMPARE(link.events.values().first(), QStringLiteral("success:1"));
    // A single false is reported although no rate check was armed; here it means "not checked",
    // not a failed trial.
    QCOMPARE(link.baudResults.values(), QList<bool>{false});
    QCOMPARE(link.typeResults.values(), QStringList{QStringLiteral("UM980")});
    // The whole byte stream is compared, so a stray rate probe would show up. In commands() the
    // line ends are gone, and the leading CR LF adds no empty entry.
    QCOMPARE(sim.received(), QByteArray("\r\nversion\r\n$pdtinfo\r\nversiona\r\n"));
    QCOMPARE(sim.commands(), (QList<QByteArray>{"version", "$pdtinfo", "versiona"}));
    QVERIFY(log.contains(QStringLiteral("Set receiver(TCP) parameters Ip= 127.0.0.1 Port= %1").arg(port)));
    // A success is no error: the log's error lines are kept for real faults.
    QCOMPARE(log.levelOf(QStringLiteral("Devicebase[TcpClientDevice]  initialize success.")), int(AppLog::Level::Info));

    // Commands through the router arrive byte-exact and in order, from any thread.
    sim.clearReceived();
    // One command goes in by direct call, the next through the signal; the two ways in must not
    // overtake each other.
    link.station->onToReceiveBuffer("unlog\r\n");
    emit link.station->onToReceiveBufferSIGNAL("log versiona once\r\n");
    QVERIFY(sim.waitForReceived("log versiona once\r\n", 2000));
    QCOMPARE(sim.received(), QByteArray("unlog\r\nlog versiona once\r\n"));

    // Receiver output reaches the consumer.
    link.consumed.clear();
    sim.send("#BESTPOSA,test*00000000\r\n");
    QVERIFY(waitFor([&] { return link.consumedBytes().contains("#BESTPOSA,test"); }, 2000));

    QVERIFY(link.stop());
}

void TstLinkTcp::peerCloseReportsLostConnection()
{
    LogCapture log;
    recsim::Simulator sim(115200, QStringLiteral("UM980"));
    const quint16 port = sim.startTcp();
    LinkUnderTest link(3, false);
    link.openTcp(QStringLiteral("127.0.0.1"), port);
    // Both ends must have seen the connection: dropClients() before the simulator has taken its
    // client would drop nothing.
    QVERIFY(waitFor([&] { return link.events.count() >= 1 && sim.clientCount() == 1; }, 3000));
    QCOMPARE(link.events.values(), QStringList{QStringLiteral("success:1")});

    sim.dropClients();
    QVERIFY(waitFor([&] { return link.events.values().contains(QStringLiteral("exit")); }, 3000));
    QCOMPARE(link.events.values(),
             (QStringList{QStringLiteral("success:1"), QStringLiteral("error:1"), QStringLiteral("exit")}));
    // Checked without a further wait: the exit event must not be recorded while the device thread
    // still runs.
    QVERIFY(!link.device->isRunning());
    QVERIFY(log.contains(QStringLiteral("Devicebase[TcpClientDevice] disconnected")));
    QCOMPARE(log.levelOf(QStringLiteral(" Devicebase[TcpClientDevice]  uninitialize ok")), int(AppLog::Level::Info));
    // Stopping must also succeed when the device thread has already ended by itself.
    QVERIFY(link.stop());
}

void TstLinkTcp::refusedPortReportsState0()
{
    // Listening on port 0 lets the system pick a free port. The inner block then destroys the
    // server, so nothing listens on that number when the device connects.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    LinkUnderTest link(1, false);
    QElapsedTimer clock;
    clock.start();
    link.openTcp(QStringLiteral("127.0.0.1"), closedPort);
    QVERIFY(waitFor([&] { return link.events.values().contains(QStringLiteral("exit")); }, 4000));
    QCOMPARE(link.events.values(), (QStringList{QStringLiteral("error:0"), QStringLiteral("exit")}));
    // Tighter than the 4000 ms wait above: a refusal has to be reported promptly.
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!link.station->isRunning());
}

void TstLinkTcp::ownCloseIsNoLostConnection()
{
    recsim::Simulator sim(115200, QStringLiteral("UM980"));
    const quint16 port = sim.startTcp();
    LinkUnderTest link(0, false);
    link.openTcp(QStringLiteral("127.0.0.1"), port);
    QVERIFY(waitFor([&] { return link.events.count() >= 1 && sim.clientCount() == 1; }, 3000));
    QVERIFY(link.stop());
    // The exit event and the client count are polled for, as neither is assumed to be settled when
    // stop() returns.
    QVERIFY(waitFor([&] { return link.events.values().contains(QStringLiteral("exit")); }, 2000));
    QVERIFY(waitFor([&] { return sim.clientCount() == 0; }, 2000));
    // Leaves time for a late "error:1" to arrive; comparing at once could miss it.
    QTest::qWait(50);
    QCOMPARE(link.events.values(), (QStringList{QStringLiteral("success:1"), QStringLiteral("exit")}));

    // The device may be started again for the next connection.
    link.events.clear();
    // Started directly, without openTcp(), so the device has to reuse the address and port it was
    // given before.
    link.device->start();
    QVERIFY(waitFor([&] { return link.events.count() >= 1 && sim.clientCount() == 1; }, 3000));
    QCOMPARE(link.events.values(), QStringList{QStringLiteral("success:1")});
    QVERIFY(link.stop());
}

void TstLinkTcp::hostNamesAreNotSerial()
{
    QVERIFY(!isSerialPortName(QStringLiteral("127.0.0.1")));
    QVERIFY(!isSerialPortName(QStringLiteral("localhost")));
    QVERIFY(!isSerialPortName(QStringLiteral("receiver.example")));
    QVERIFY(!isSerialPortName(QString()));
    QVERIFY(isSerialPortName(QStringLiteral("COM12")));
    QVERIFY(isSerialPortName(QStringLiteral("/dev/ttyUSB0"))); // a device path, present or not
    QVERIFY(isSerialPortName(QStringLiteral("null")));         // exists under /dev
    QVERIFY(!isSerialPortName(QStringLiteral("no-such-tty-xyz")));
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("receiver-port"));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), link));
    QVERIFY(isSerialPortName(link)); // a link to a character device
    // An existing absolute path is not enough: a directory is refused.
    QVERIFY(!isSerialPortName(dir.path()));
    // A path comes back as given, with the link left unresolved; only a bare name found under
    // /dev, such as "null", gets the directory put in front.
    QCOMPARE(serialPortSystemName(link), link);
    QCOMPARE(serialPortSystemName(QStringLiteral("null")), QStringLiteral("/dev/null"));
    QCOMPARE(serialPortSystemName(QStringLiteral("/dev/pts/7")), QStringLiteral("/dev/pts/7"));
    QCOMPARE(serialPortSystemName(QStringLiteral("COM12")), QStringLiteral("COM12"));
}

QTEST_GUILESS_MAIN(TstLinkTcp)
#include "tst_link_tcp.moc"
