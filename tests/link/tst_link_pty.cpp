// Serial link on a pseudo-terminal against the simulated receiver: baud-rate recognition in the
// documented trial order, product name from "$PDTINFO" and from a quoted "#VERSIONA", a silent
// receiver, routing both ways once recognised, and a vanished port.

#include "linkfixture.h"
#include "portname.h"
#include "recsim/sentences.h"
#include "recsim/simulator.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The simulator's received chunks grouped into runs of equal link rate: (rate, bytes).
QList<QPair<int, QByteArray>> runsByRate(const QList<recsim::ReceivedChunk> &chunks)
{
    QList<QPair<int, QByteArray>> runs;
    for (const recsim::ReceivedChunk &c : chunks) {
        if (!runs.isEmpty() && runs.last().first == c.linkRate)
            runs.last().second += c.bytes;
        else
            runs << qMakePair(c.linkRate, c.bytes);
    }
    return runs;
}
} // namespace

class TstLinkPty : public QObject
{
    Q_OBJECT

private slots:
    void automaticRateFinds921600();
    void configuredRateRecognisedInFirstTrial();
    void productFromQuotedVersiona();
    void shortPdtinfoDoesNotHideVersiona();
    void silentReceiverGivesUpAndRestoresRate();
    void vanishedPortClosesWithoutFlush();
    void writeOnlyDeviceAndIndexlessDevice();
};

void TstLinkPty::automaticRateFinds921600()
{
    recsim::Simulator sim(921600, QStringLiteral("UM980"));
    const QString path = sim.startPty();
    QVERIFY(!path.isEmpty());
    QVERIFY(isSerialPortName(path));

    LinkUnderTest link(0, true);
    link.station->SetBandRateCheckSelf(0, true);
    link.station->SetReceiveTypeCheck(QStringLiteral("AUTO"), true);
    QElapsedTimer clock;
    clock.start();
    link.openSerial(path, 0);

    QVERIFY(waitFor([&] { return link.baudResults.count() >= 1; }, 6000));
    QCOMPARE(link.baudResults.values(), QList<bool>{true});
    // Rate 0 opens at 115200; the probes go out at 115200 (unchanged), 460800, 921600.
    QCOMPARE(link.rateChanges.values(), (QList<int>{460800, 921600}));
    QCOMPARE(link.device->getParametersContext().baudRate, 921600);
    QCOMPARE(sim.linkRate(), 921600);
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));

    QVERIFY(waitFor([&] { return link.typeResults.count() >= 1; }, 3000));
    QCOMPARE(link.typeResults.values(), QStringList{QStringLiteral("UM980")});

    // Exact bytes per rate: one probe at each candidate, then the type probe at the found rate.
    const auto runs = runsByRate(sim.receivedChunks());
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs.at(0).first, 115200);
    QCOMPARE(runs.at(0).second, QByteArray("$PDTINFO\r\n"));
    QCOMPARE(runs.at(1).first, 460800);
    QCOMPARE(runs.at(1).second, QByteArray("$PDTINFO\r\n"));
    QCOMPARE(runs.at(2).first, 921600);
    QVERIFY(waitFor([&] { return sim.receivedUnderstood().endsWith(MsgTransferStation::typeProbe); }, 2000));
    QCOMPARE(sim.receivedUnderstood(), QByteArray("$PDTINFO\r\n") + MsgTransferStation::typeProbe);

    // Routing once recognised: receiver output reaches the consumer, a command reaches the receiver.
    link.consumed.clear();
    const QByteArray gga = recsim::nmeaSentence("GPGGA,120000.00,3100.0,N,12100.0,E,1,10,0.9,10.0,M,0.0,M,,");
    sim.send(gga);
    QVERIFY(waitFor([&] { return link.consumedBytes().contains(gga); }, 2000));
    sim.clearReceived();
    link.station->onToReceiveBuffer("log gpgga ontime 1\r\n");
    QVERIFY(sim.waitForReceived("log gpgga ontime 1\r\n", 2000));
    QCOMPARE(sim.receivedUnderstood(), QByteArray("log gpgga ontime 1\r\n"));

    QVERIFY(link.stop());
}

void TstLinkPty::configuredRateRecognisedInFirstTrial()
{
    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    const QString path = sim.startPty();
    LinkUnderTest link(1, true);
    link.station->SetBandRateCheckSelf(115200, true);
    link.station->SetReceiveTypeCheck(QStringLiteral("AUTO"), true);
    QElapsedTimer clock;
    clock.start();
    link.openSerial(path, 115200);
    QVERIFY(waitFor([&] { return link.typeResults.count() >= 1; }, 4000));
    QCOMPARE(link.baudResults.values(), QList<bool>{true});
    QVERIFY(link.rateChanges.values().isEmpty());
    QCOMPARE(link.typeResults.values(), QStringList{QStringLiteral("TX980")});
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(link.stop());
}

void TstLinkPty::productFromQuotedVersiona()
{
    recsim::Simulator sim(115200, QStringLiteral("UB4B0"));
    sim.setOption(QStringLiteral("pdtinfo"), QStringLiteral("none")); // only "#VERSIONA" names the product
    // Opened through a symbolic link (as "recsim --pty --link PATH" offers a stable port name).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("receiver"));
    QVERIFY(QFile::link(sim.startPty(), path));
    QVERIFY(isSerialPortName(path));
    LinkUnderTest link(2, true);
    link.station->SetBandRateCheckSelf(115200, false);
    link.station->SetReceiveTypeCheck(QStringLiteral("AUTO"), true);
    link.openSerial(path, 115200);
    QVERIFY(waitFor([&] { return link.typeResults.count() >= 1; }, 3000));
    QCOMPARE(link.baudResults.values(), QList<bool>{false}); // no rate check armed
    QCOMPARE(link.typeResults.values(), QStringList{QStringLiteral("UB4B0")});
    QCOMPARE(sim.received(), MsgTransferStation::typeProbe);
    QVERIFY(link.stop());
}

void TstLinkPty::shortPdtinfoDoesNotHideVersiona()
{
    recsim::Simulator sim(115200, QStringLiteral("UM982"));
    sim.setOption(QStringLiteral("pdtinfo"), QStringLiteral("short")); // a "$PDTINFO" line with too few fields
    const QString path = sim.startPty();
    LinkUnderTest link(3, true);
    link.station->SetBandRateCheckSelf(115200, true);
    link.station->SetReceiveTypeCheck(QStringLiteral("AUTO"), true);
    QElapsedTimer clock;
    clock.start();
    link.openSerial(path, 115200);
    QVERIFY(waitFor([&] { return link.typeResults.count() >= 1; }, 4000));
    QCOMPARE(link.baudResults.values(), QList<bool>{true});
    QCOMPARE(link.typeResults.values(), QStringList{QStringLiteral("UM982")});
    // Recognised from the reply, not given up after a second.
    QVERIFY2(clock.elapsed() < 1300, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(link.stop());
}

void TstLinkPty::silentReceiverGivesUpAndRestoresRate()
{
    recsim::Simulator sim(230400, QStringLiteral("TX980"));
    sim.setSilent(true);
    const QString path = sim.startPty();
    LinkUnderTest link(0, true);
    link.station->SetBandRateCheckSelf(230400, true);
    link.station->SetReceiveTypeCheck(QStringLiteral("AUTO"), true);
    QElapsedTimer clock;
    clock.start();
    link.openSerial(path, 230400);

    QVERIFY(waitFor([&] { return link.typeResults.count() >= 1; }, 9000));
    QCOMPARE(link.baudResults.values(), QList<bool>{false});
    // Every candidate but the configured one, then the configured rate restored.
    QCOMPARE(link.rateChanges.values(), (QList<int>{115200, 460800, 921600, 9600, 19200, 38400, 57600, 230400}));
    QCOMPARE(link.device->getParametersContext().baudRate, 230400);
    QCOMPARE(sim.linkRate(), 230400);
    // The type check that follows gets no answer either: the armed default is reported.
    QCOMPARE(link.typeResults.values(), QStringList{QStringLiteral("AUTO")});
    qInfo("silent run: %lld ms", static_cast<long long>(clock.elapsed()));

    // One probe at each rate: the configured one, the seven others, and once more at the restored one.
    const auto runs = runsByRate(sim.receivedChunks());
    QList<int> rates;
    for (const auto &run : runs)
        rates << run.first;
    QCOMPARE(rates, (QList<int>{230400, 115200, 460800, 921600, 9600, 19200, 38400, 57600, 230400}));
    for (int i = 0; i + 1 < runs.size(); ++i)
        QCOMPARE(runs.at(i).second, QByteArray("$PDTINFO\r\n"));
    QCOMPARE(runs.last().second, QByteArray("$PDTINFO\r\n") + MsgTransferStation::typeProbe);
    QVERIFY(link.stop());
}

void TstLinkPty::vanishedPortClosesWithoutFlush()
{
    LogCapture log;
    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    const QString path = sim.startPty();
    LinkUnderTest link(1, true);
    link.openSerial(path, 115200);
    QVERIFY(waitFor([&] { return link.events.values().contains(QStringLiteral("success:1")); }, 3000));
    QVERIFY(link.device->deviceExist());

    // (Whether the path is gone is not asked: a pty of another test process may get its number at once.)
    sim.closePty();
    QVERIFY(sim.ptyPath().isEmpty());
    // As the main window does for a vanished port: flag cleared, then router and device stopped. A
    // flush of the vanished port would hold the stop past its bound.
    link.device->setDeviceExistFlag(false);
    QVERIFY(link.stop(3000));
    QVERIFY(waitFor([&] { return link.events.values().contains(QStringLiteral("exit")); }, 2000));
    QVERIFY(log.contains(QStringLiteral(" Devicebase[SerialDevice]  uninitialize ok")));
    QVERIFY(log.contains(QStringLiteral(" Devicebase end-of-run")));

    // Opening a port that is not there: state 0 and the thread ends. (Not the vanished path: a
    // pty of another test process may get its number meanwhile.)
    link.events.clear();
    link.openSerial(QStringLiteral("/dev/ttyTESSAROX-NO-SUCH-PORT"), 115200);
    QVERIFY(waitFor([&] { return link.events.values().contains(QStringLiteral("exit")); }, 3000));
    QCOMPARE(link.events.values().first(), QStringLiteral("error:0"));
    QVERIFY(log.contains(QStringLiteral("Devicebase SerialDevice Can not open device: ")));
}

void TstLinkPty::writeOnlyDeviceAndIndexlessDevice()
{
    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    const QString path = sim.startPty();
    SerialDevice device(nullptr); // the correction tools' form: index -1, no threadExitFinish
    Recorder<QString> events;
    Recorder<QByteArray> reads;
    QObject::connect(&device, &Devicebase::successOccurred, &device,
                     [&](int index, int state) { events.add(QStringLiteral("success:%1:%2").arg(index).arg(state)); });
    QObject::connect(&device, &Devicebase::threadExitFinish, &device, [&](int) { events.add(QStringLiteral("exit")); });
    QObject::connect(&device, &Devicebase::bytesRead, &device, [&](const QByteArray &b) { reads.add(b); });
    device.setOnlyWriteFlag(true);
    tag_RECInfoA_t p;
    p.portName = path;
    p.baudRate = 115200;
    device.setParametersContext(p);
    device.start();
    QVERIFY(waitFor([&] { return events.count() >= 1; }, 3000));
    QCOMPARE(events.values(), QStringList{QStringLiteral("success:-1:1")});

    device.writeBytes("$RTCM-CORRECTIONS\r\n");
    QVERIFY(sim.waitForReceived("$RTCM-CORRECTIONS\r\n", 2000));
    sim.send("$GPGGA,1*00\r\n");
    device.setReInitFlag(9600); // only stored
    QCOMPARE(device.getParametersContext().baudRate, 9600);
    QTest::qWait(100);
    QCOMPARE(sim.linkRate(), 115200);
    QVERIFY(reads.values().isEmpty());

    QVERIFY(quitThread(&device, 3000, false));
    QTest::qWait(50);
    QCOMPARE(events.values(), QStringList{QStringLiteral("success:-1:1")}); // no threadExitFinish
}

QTEST_GUILESS_MAIN(TstLinkPty)
#include "tst_link_pty.moc"
