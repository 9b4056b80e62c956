// The engine over the real serial path: Qt SerialPort on a pseudo-terminal played by the simulated
// receiver (family "agnss"), with the engine clock and the receiver's delays running 40 times faster.

#include "agnsstestkit.h"
#include "recsim/simulator.h"

#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

using namespace AgnssTest;

namespace {
constexpr double kScale = 40.0;
// At 40 times the default 6 s banner wait is 150 ms of real time: a loaded machine can stall that long
// and cost an extra reset. Wider waits keep the series deterministic; the receiver is just as fast.
const QByteArray kIni = "[AGNSS]\nStartTime=20\nTestTimeOut=120\n";
const QString kComplete = QStringLiteral("The test is complete and saved successfully.");

struct SerialBench
{
    recsim::Simulator sim{115200, QStringLiteral("TXAG100")};
    // The receiver's port is a link to the pty, as a device node is to its device: a closed pty's
    // number may go to another program's pty at once (tests run side by side), a removed link not.
    QTemporaryDir linkDir;
    QString port;
    std::shared_ptr<ScaledClock> clock = std::make_shared<ScaledClock>(kScale);
    std::unique_ptr<SerialDealThread> engine;
    Reports reports;

    explicit SerialBench(AgnssConfig *config)
    {
        sim.addFamily(QStringLiteral("agnss"));
        sim.setOption(QStringLiteral("agnss.scale"), QString::number(kScale));
        const QString pty = sim.startPty();
        if (!pty.isEmpty() && linkDir.isValid() && QFile::link(pty, linkDir.filePath(QStringLiteral("receiver"))))
            port = linkDir.filePath(QStringLiteral("receiver"));
        engine = std::make_unique<SerialDealThread>(nullptr, config);
        engine->setClock(clock);
        reports.attach(*engine, clock);
    }

    // The receiver is unplugged: its pty closes and its port vanishes.
    void unplug()
    {
        sim.closePty();
        QFile::remove(port);
    }

    // Wakes the receiver (it streams from then on), as a running receiver found on the bench.
    void powerOn()
    {
        QSerialPort serial;
        serial.setPortName(port);
        QVERIFY(serial.open(QIODevice::ReadWrite));
        serial.setBaudRate(115200);
        QVERIFY(sim.waitForLinkRate(115200, 2000));
        serial.write("\r\n$AIDINFO\r\n");
        QVERIFY(serial.waitForBytesWritten(1000));
        QVERIFY(sim.waitForCommands(1, 2000));
        serial.close();
    }
};
} // namespace

class AgnssSerialTest : public QObject
{
    Q_OBJECT

private slots:
    void coldStartSeries();
    void wrongBaudIsGarbled();
    void closedPortStopsSeries();
};

void AgnssSerialTest::coldStartSeries()
{
    QTemporaryDir program;
    auto config = makeConfig(program.path(), kIni);
    config->setResultDir(program.filePath(QStringLiteral("results")));
    config->setTestCount(20);
    config->setWaitTime(1);
    config->setResetType(0);
    const QByteArray assistance = filterRtcm(captureBytes(QStringLiteral("gpsd-rtcm3.2.log")), 1, 31);
    config->setAgnssData(assistance);
    SerialBench bench(config.get());
    QVERIFY(!bench.port.isEmpty());
    QVERIFY(bench.engine->openPort(bench.port, 115200));

    QElapsedTimer elapsed;
    elapsed.start();
    bench.engine->start();
    QVERIFY(bench.engine->wait(60000));
    qInfo() << "20 cold starts in" << elapsed.elapsed() << "ms";
    QCOMPARE(bench.reports.all(), QStringList{kComplete});

    const QByteArray received = bench.sim.received();
    QCOMPARE(received.count("$reset,0,hff\r\nRESET EPHEM ALMANAC IONUTC POSITION\r\n"), 20);
    QCOMPARE(received.count("AGNSSSTATUSA 1\r\n"), 20);
    QCOMPARE(received.count(assistance), 20);

    auto snapshot = std::make_unique<ResultSnapshot>();
    config->copyResults(snapshot.get());
    QCOMPARE(snapshot->resultCount, 20);
    for (int i = 0; i < 20; ++i) {
        const TtffResult &r = snapshot->results[i];
        QVERIFY2(r.firstFixTime > r.bannerTime && r.bannerTime > r.resetTime, qPrintable(QString::number(i)));
        QCOMPARE(r.valid, 1);
        // Aided cold start: about 8 s of engine time, before the time-out.
        QVERIFY2(r.firstFixTime - r.resetTime < 120000, qPrintable(QString::number(r.firstFixTime - r.resetTime)));
    }
    const QByteArray result = [&]() {
        QFile file(bench.engine->seriesDirectory() + QStringLiteral("/Result.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QCOMPARE(result.count("\r\r\n"), 23);
    QVERIFY(!result.contains("-1:-1"));
}

void AgnssSerialTest::wrongBaudIsGarbled()
{
    QTemporaryDir program;
    auto config = makeConfig(program.path(), kIni);
    config->setTestCount(2);
    config->setResultDir(program.filePath(QStringLiteral("results")));
    config->setAgnssData(captureBytes(QStringLiteral("gpsd-rtcm3.2.log")));
    SerialBench bench(config.get());
    bench.powerOn();
    QVERIFY(bench.engine->openPort(bench.port, 9600));
    bench.engine->start();
    QVERIFY(bench.engine->wait(30000));
    QCOMPARE(bench.reports.all(), QStringList{QStringLiteral("Data output is garbled,please check the baud.")});
    QVERIFY(bench.engine->seriesDirectory().isEmpty());
}

void AgnssSerialTest::closedPortStopsSeries()
{
    QTemporaryDir program;
    auto config = makeConfig(program.path(), kIni);
    config->setTestCount(20);
    config->setWaitTime(1);
    config->setResultDir(program.filePath(QStringLiteral("results")));
    config->setAgnssData(captureBytes(QStringLiteral("gpsd-rtcm3.2.log")));
    SerialBench bench(config.get());
    QVERIFY(bench.engine->openPort(bench.port, 115200));
    bench.engine->start();
    // Pull the receiver once it has been reset a second time.
    QVERIFY(bench.sim.waitForReceived("AGNSSSTATUSA 1\r\n", 20000));
    bench.unplug();
    QVERIFY(bench.engine->wait(30000));
    QCOMPARE(bench.reports.all(), QStringList{QStringLiteral("the module's port is disabled.")});
    // A new series cannot open the vanished port.
    QVERIFY(!bench.engine->openPort(bench.port, 115200));
}

QTEST_GUILESS_MAIN(AgnssSerialTest)
#include "tst_agnss_serial.moc"
