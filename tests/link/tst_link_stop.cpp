// Stopping a router in the middle of a silent baud-rate check returns within a bounded time, with no
// deadlock: also when the stop falls right into a rate change (which in the original design was a
// blocking hop into the waiting GUI thread), when the device thread has already ended, and when
// the router is deleted instead of stopped.

#include "linkfixture.h"
#include "recsim/simulator.h"

#include <QtTest>
#include <atomic>

class TstLinkStop : public QObject
{
    Q_OBJECT

private slots:
    void stopMidCheck();
    void stopDuringRateChange();
    void stopAfterDeviceEnded();
    void deleteMidCheck();
};

void TstLinkStop::stopMidCheck()
{
    LogCapture log;
    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    sim.setSilent(true);
    LinkUnderTest link(0, true);
    link.station->SetBandRateCheckSelf(0, true);
    link.station->SetReceiveTypeCheck(QStringLiteral("AUTO"), true);
    link.openSerial(sim.startPty(), 0);
    QVERIFY(waitFor([&] { return link.station->isRunning(); }, 3000));
    QTest::qWait(1000); // in the third trial or so

    QElapsedTimer clock;
    clock.start();
    QVERIFY(link.station->stop());
    const qint64 ms = clock.elapsed();
    QVERIFY2(ms < 5000, qPrintable(QString::number(ms)));
    qInfo("router stopped in %lld ms", static_cast<long long>(ms));
    QVERIFY(!link.station->isRunning());
    QTest::qWait(20);
    QCOMPARE(link.baudResults.count(), 0); // an interrupted check reports nothing
    QCOMPARE(link.typeResults.count(), 0);
    QVERIFY(log.contains(QStringLiteral("MsgTransferStation's curIndex= 0 Baud Self-Check failed.")));
    QVERIFY(link.stop());
}

void TstLinkStop::stopDuringRateChange()
{
    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    sim.setSilent(true);
    for (int round = 1; round <= 2; ++round) {
        LinkUnderTest link(1, true);
        link.station->SetBandRateCheckSelf(0, true);
        std::atomic<int> changes{0};
        // Runs in the router thread at the start of each rate change.
        QObject::connect(link.device.get(), &Devicebase::ReInitFlag, link.device.get(), [&](int) { ++changes; },
                         Qt::DirectConnection);
        link.openSerial(sim.startPty(), 0);
        // The GUI thread waits for the rate change to begin, then stops at once, while the router
        // thread is inside it.
        QVERIFY(waitFor([&] { return changes.load() >= round; }, 5000));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(link.station->stop(4000));
        const qint64 ms = clock.elapsed();
        QVERIFY2(ms < 5000, qPrintable(QString::number(ms)));
        qInfo("round %d: router stopped in %lld ms", round, static_cast<long long>(ms));
        QVERIFY(link.stop());
    }
}

void TstLinkStop::stopAfterDeviceEnded()
{
    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    sim.setSilent(true);
    LinkUnderTest link(2, true);
    link.station->SetBandRateCheckSelf(9600, true);
    link.openSerial(sim.startPty(), 9600);
    QVERIFY(waitFor([&] { return link.station->isRunning(); }, 3000));
    // The device thread ends first (a vanished port, a failed link); the router goes on probing,
    // its rate changes find no link and return at once.
    link.device->setDeviceExistFlag(false);
    QVERIFY(quitThread(link.device.get(), 3000, false));
    QTest::qWait(500);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(link.station->stop());
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
}

void TstLinkStop::deleteMidCheck()
{
    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    sim.setSilent(true);
    LinkUnderTest link(3, true);
    link.station->SetBandRateCheckSelf(0, true);
    link.openSerial(sim.startPty(), 0);
    QVERIFY(waitFor([&] { return link.station->isRunning(); }, 3000));
    QTest::qWait(600);
    QElapsedTimer clock;
    clock.start();
    link.station.reset(); // the destructor stops the thread, bounded
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(quitThread(link.device.get(), 3000, false));
}

QTEST_GUILESS_MAIN(TstLinkStop)
#include "tst_link_stop.moc"
