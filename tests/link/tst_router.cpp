// The router without a receiver: consumer table, update mode, the 2 MiB buffer rules,
// the loop's outbound road into a device's 10 ms write, stopping, and the recognition helpers.

#include "linkfixture.h"

#include <QtTest>
#include <atomic>

namespace {
// A device without a link: records every write.
class FakeDevice : public Devicebase
{
public:
    FakeDevice() : Devicebase(0, nullptr) {}
    ~FakeDevice() override { stopThreadForDestruction(); }
    Recorder<QByteArray> writes;
    std::atomic<int> reinits{0};

    QByteArray written() const
    {
        QByteArray all;
        const QList<QByteArray> parts = writes.values();
        for (const QByteArray &p : parts)
            all += p;
        return all;
    }

protected:
    bool initialize() override
    {
        emit successOccurred(m_index, 1);
        return true;
    }
    bool reinit(int) override
    {
        ++reinits;
        return true;
    }
    QByteArray read() override { return QByteArray(); }
    int write(const QByteArray &bytes) override
    {
        writes.add(bytes);
        return bytes.size();
    }
    void uninitialize() override {}
};

DemanderFunc recordInto(Recorder<QString> *calls, const QString &tag)
{
    return [calls, tag](QByteArray bytes, int index) {
        calls->add(tag + QLatin1Char(':') + QString::number(index) + QLatin1Char(':') + QString::fromLatin1(bytes));
    };
}
} // namespace

class TstRouter : public QObject
{
    Q_OBJECT

private slots:
    void tableHoldsNine();
    void duplicateNameRefused();
    void removeKeepsOrder();
    void updateModeFeedsOnlyUpdateFW();
    void updateModeLetsOnlyTheWorkerSend();
    void inboundBufferRules();
    void outboundOverflowRefusesNewChunk();
    void routesBothWaysAndDiscardsEarlyCommands();
    void streamFromDeviceThreadArrivesWholeWhileCommandsGoOut();
    void writesWithin10msLeaveAsOneWrite();
    void writeBytesOnStoppedDeviceQueuesNothing();
    void rateChangeRunsInDeviceThread();
    void stopWhileRoutingIsQuick();
    void leftoverBytesAfterTheStop_data();
    void leftoverBytesAfterTheStop();
    void heldBatchIsHandedOn_data();
    void heldBatchIsHandedOn();
    void ownerTakesTheHeldBatch_data();
    void ownerTakesTheHeldBatch();
    void candidateRates();
    void replySigns();
    void productNames();
};

void TstRouter::tableHoldsNine()
{
    MsgTransferStation station(0);
    Recorder<QString> calls;
    for (int i = 0; i < 9; ++i)
        QCOMPARE(station.AddDemanderFunc(recordInto(&calls, QString::number(i)), QStringLiteral("C%1").arg(i)), i);
    QCOMPARE(station.AddDemanderFunc(recordInto(&calls, QStringLiteral("x")), QStringLiteral("Tenth")), -1);
    QVERIFY(!station.IsDemanderExist(QStringLiteral("Tenth")));
    QCOMPARE(station.demanderNames().size(), 9);

    station.onUpdataBuffer("ab");
    station.dispatchPending();
    QStringList expected;
    for (int i = 0; i < 9; ++i)
        expected << QStringLiteral("%1:0:ab").arg(i);
    QCOMPARE(calls.values(), expected); // every consumer, in registration order, the same bytes
}

void TstRouter::duplicateNameRefused()
{
    LogCapture log;
    MsgTransferStation station(2);
    Recorder<QString> calls;
    QCOMPARE(station.AddDemanderFunc(recordInto(&calls, QStringLiteral("first")), QStringLiteral("OutputThread")), 0);
    QCOMPARE(station.AddDemanderFunc(recordInto(&calls, QStringLiteral("second")), QStringLiteral("OutputThread")), -1);
    QVERIFY(log.contains(QStringLiteral("AddDemanderFunc curIndex= 2 funcName=[ OutputThread ] already exists.")));
    station.onUpdataBuffer("x");
    station.dispatchPending();
    QCOMPARE(calls.values(), QStringList{QStringLiteral("first:2:x")});
}

void TstRouter::removeKeepsOrder()
{
    LogCapture log;
    MsgTransferStation station(1);
    Recorder<QString> calls;
    station.AddDemanderFunc(recordInto(&calls, QStringLiteral("A")), QStringLiteral("OutputThread"));
    station.AddDemanderFunc(recordInto(&calls, QStringLiteral("B")), QStringLiteral("DecoderObject"));
    station.AddDemanderFunc(recordInto(&calls, QStringLiteral("C")), QStringLiteral("FreqJamView"));
    QVERIFY(station.RemoveDemanderFunc(QStringLiteral("DecoderObject")));
    QCOMPARE(station.demanderNames(), (QStringList{QStringLiteral("OutputThread"), QStringLiteral("FreqJamView")}));
    QVERIFY(!station.RemoveDemanderFunc(QStringLiteral("DecoderObject")));
    // Every change of the main receiver removes consumers the old one may never have had: no warning.
    QCOMPARE(log.levelOf(QStringLiteral("RemoveDemanderFunc funcName is not exist.")), int(AppLog::Level::Info));
    QVERIFY(!station.RemoveDemanderFunc(QString()));
    QCOMPARE(log.levelOf(QStringLiteral("RemoveDemanderFunc funcName is Empty.")), int(AppLog::Level::Warning));
    QVERIFY(!station.IsDemanderExist(QString()));

    station.onUpdataBuffer("z");
    station.dispatchPending();
    QCOMPARE(calls.values(), (QStringList{QStringLiteral("A:1:z"), QStringLiteral("C:1:z")}));
    // A freed position is reused at the end.
    QCOMPARE(station.AddDemanderFunc(recordInto(&calls, QStringLiteral("D")), QStringLiteral("DecoderObject")), 2);

    station.ClearDemanderFunc();
    QVERIFY(station.demanderNames().isEmpty());
    QVERIFY(log.contains(QStringLiteral("m_curIndex= 1 ClearDemanderFunc.")));
}

void TstRouter::updateModeFeedsOnlyUpdateFW()
{
    MsgTransferStation station(3);
    Recorder<QString> calls;
    station.AddDemanderFunc(recordInto(&calls, QStringLiteral("out")), QStringLiteral("OutputThread"));
    station.AddDemanderFunc(recordInto(&calls, QStringLiteral("dec")), QStringLiteral("DecoderObject"));

    // Update mode without an "UpdateFW" consumer: the bytes are discarded.
    station.SetUpdateFlag(true);
    station.onUpdataBuffer("lost");
    station.dispatchPending();
    QVERIFY(calls.values().isEmpty());
    QCOMPARE(station.inboundPending(), 0);

    station.AddDemanderFunc(recordInto(&calls, QStringLiteral("fw")), QStringLiteral("UpdateFW"));
    station.onUpdataBuffer("C");
    station.dispatchPending();
    QCOMPARE(calls.values(), QStringList{QStringLiteral("fw:3:C")});

    calls.clear();
    station.SetUpdateFlag(false);
    station.onUpdataBuffer("ok");
    station.dispatchPending();
    QCOMPARE(calls.values(),
             (QStringList{QStringLiteral("out:3:ok"), QStringLiteral("dec:3:ok"), QStringLiteral("fw:3:ok")}));
}

void TstRouter::updateModeLetsOnlyTheWorkerSend()
{
    LogCapture log;
    MsgTransferStation station(2);
    QVERIFY(station.onToReceiveBuffer("a"));
    station.SetUpdateFlag(true);
    QVERIFY(!station.onToReceiveBuffer("panel\r\n"));
    emit station.onToReceiveBufferSIGNAL("tool\r\n");
    QVERIFY(station.onUpdateToReceiveBuffer("C"));
    QCOMPARE(station.outboundPending(), 2);
    QVERIFY(log.contains(QStringLiteral("onToReceiveBuffer curIndex= 2 firmware update running, outbound chunk refused: size= 7")));
    QVERIFY(log.contains(QStringLiteral("firmware update running, outbound chunk refused: size= 6")));
    station.SetUpdateFlag(false);
    QVERIFY(station.onToReceiveBuffer("b"));
    QVERIFY(station.onUpdateToReceiveBuffer("c"));
    QCOMPARE(station.outboundPending(), 4);
}

void TstRouter::inboundBufferRules()
{
    LogCapture log;
    MsgTransferStation station(2);
    Recorder<QByteArray> got;
    // What the consumers get and what the router says it lost, in one order.
    Recorder<QString> events;
    station.AddDemanderFunc([&](QByteArray bytes, int) {
        got.add(bytes);
        events.add(QStringLiteral("batch %1").arg(bytes.size()));
    }, QStringLiteral("OutputThread"));
    QObject::connect(&station, &MsgTransferStation::inboundDropped, &station, [&](int index, qint64 bytes) {
        events.add(QStringLiteral("dropped %1 of %2").arg(bytes).arg(index));
    }, Qt::DirectConnection);

    station.onUpdataBuffer(QByteArray(600000, 'a'));
    QCOMPARE(station.inboundPending(), 600000);
    // 600,000 + 1,500,000 >= 2 MiB: the pending bytes are discarded first.
    station.onUpdataBuffer(QByteArray(1500000, 'b'));
    QCOMPARE(station.inboundPending(), 1500000);
    // A chunk of 2 MiB is dropped.
    station.onUpdataBuffer(QByteArray(MsgTransferStation::BufferSize, 'c'));
    QCOMPARE(station.inboundPending(), 1500000);
    station.dispatchPending();
    QCOMPARE(got.values(), QList<QByteArray>{QByteArray(1500000, 'b')});
    // Both losses are said once, before the bytes that follow them, and logged as a warning.
    const qint64 lost = 600000 + MsgTransferStation::BufferSize;
    QCOMPARE(events.values(), (QStringList{QStringLiteral("dropped %1 of 2").arg(lost), QStringLiteral("batch 1500000")}));
    QCOMPARE(log.levelOf(QStringLiteral("curIndex= 2 inbound buffer overflow, dropped bytes= %1").arg(lost)),
             int(AppLog::Level::Warning));
    station.onUpdataBuffer("g");
    station.dispatchPending();
    QCOMPARE(events.values().mid(2), QStringList{QStringLiteral("batch 1")});
    events.clear();

    // Up to 2 MiB - 1 bytes fit; one more discards what is pending.
    station.onUpdataBuffer(QByteArray(600000, 'd'));
    station.onUpdataBuffer(QByteArray(MsgTransferStation::BufferSize - 1 - 600000, 'e'));
    QCOMPARE(station.inboundPending(), MsgTransferStation::BufferSize - 1);
    station.onUpdataBuffer("f");
    QCOMPARE(station.inboundPending(), 1);
    station.onClearBuffer();
    QCOMPARE(station.inboundPending(), 0);
    // Bytes lost before a clear were to be discarded anyway: no gap is said for them.
    station.onUpdataBuffer("h");
    station.dispatchPending();
    QCOMPARE(events.values(), QStringList{QStringLiteral("batch 1")});
}

void TstRouter::outboundOverflowRefusesNewChunk()
{
    LogCapture log;
    MsgTransferStation station(0);
    QVERIFY(station.onToReceiveBuffer(QByteArray(600000, 'a')));
    QCOMPARE(station.outboundPending(), 600000);
    // Mended: the new chunk is refused and logged; what is queued stays.
    QVERIFY(!station.onToReceiveBuffer(QByteArray(1500000, 'b')));
    QCOMPARE(station.outboundPending(), 600000);
    QVERIFY(log.contains(QStringLiteral("outbound buffer full, chunk refused: size= 1500000 pending= 600000")));
    QVERIFY(!station.onToReceiveBuffer(QByteArray(MsgTransferStation::BufferSize, 'c')));
    QCOMPARE(station.outboundPending(), 600000);
    QVERIFY(station.onToReceiveBuffer(QByteArray(MsgTransferStation::BufferSize - 1 - 600000, 'd')));
    QCOMPARE(station.outboundPending(), MsgTransferStation::BufferSize - 1);
    QVERIFY(!station.onToReceiveBuffer("e"));
    QCOMPARE(station.outboundPending(), MsgTransferStation::BufferSize - 1);
}

void TstRouter::routesBothWaysAndDiscardsEarlyCommands()
{
    FakeDevice device;
    MsgTransferStation station(1);
    Recorder<QByteArray> got;
    station.AddDemanderFunc([&got](QByteArray bytes, int) { got.add(bytes); }, QStringLiteral("DecoderObject"));
    QObject::connect(&station, &MsgTransferStation::OnWriteRead, &device, &Devicebase::writeBytes, Qt::DirectConnection);
    QObject::connect(&device, &Devicebase::successOccurred, &station, [&station]() { startThread(&station); });
    Recorder<bool> baud;
    QObject::connect(&station, &MsgTransferStation::Baudraterecognition, &station, [&baud](int, bool ok) { baud.add(ok); });

    station.onToReceiveBuffer("early\r\n"); // before the start: discarded
    station.onUpdataBuffer("stale");
    device.start();
    QVERIFY(waitFor([&] { return baud.count() == 1; }, 2000)); // no check armed: false at once
    QCOMPARE(baud.values(), QList<bool>{false});

    station.onToReceiveBuffer("one\r\n");
    station.onToReceiveBuffer("two\r\n");
    emit station.onToReceiveBufferSIGNAL("three\r\n");
    QVERIFY(waitFor([&] { return device.written().size() >= 17; }, 2000));
    QTest::qWait(30);
    QCOMPARE(device.written(), QByteArray("one\r\ntwo\r\nthree\r\n"));

    for (int i = 0; i < 50; ++i)
        station.onUpdataBuffer(QByteArray::number(i) + ',');
    QByteArray expected;
    for (int i = 0; i < 50; ++i)
        expected += QByteArray::number(i) + ',';
    QVERIFY(waitFor(
        [&] {
            QByteArray all;
            for (const QByteArray &b : got.values())
                all += b;
            return all == expected;
        },
        2000));

    QVERIFY(station.stop());
    QVERIFY(quitThread(&device, 2000, false));
}

void TstRouter::streamFromDeviceThreadArrivesWholeWhileCommandsGoOut()
{
    // Chunks of every size from another thread, in bursts and after pauses longer and shorter than
    // the loop's batching gap, with commands in between: every inbound byte reaches the consumer
    // in order, the last chunk after a pause too, and every command is written.
    FakeDevice device;
    MsgTransferStation station(2);
    QByteArray received;
    QMutex receivedMutex;
    station.AddDemanderFunc(
        [&](QByteArray bytes, int) {
            QMutexLocker locker(&receivedMutex);
            received += bytes;
        },
        QStringLiteral("OutputThread"));
    QObject::connect(&station, &MsgTransferStation::OnWriteRead, &device, &Devicebase::writeBytes, Qt::DirectConnection);
    QObject::connect(&device, &Devicebase::successOccurred, &station, [&station]() { startThread(&station); });
    Recorder<bool> baud;
    QObject::connect(&station, &MsgTransferStation::Baudraterecognition, &station, [&baud](int, bool ok) { baud.add(ok); });
    device.start();
    QVERIFY(waitFor([&] { return baud.count() == 1; }, 2000));

    QByteArray sent;
    QByteArray commands;
    for (int i = 0; i < 600; ++i) {
        sent += QByteArray::number(i).repeated(1 + i % 37) + ';';
        if (i % 50 == 0)
            commands += "cmd" + QByteArray::number(i) + "\r\n";
    }
    QThread *producer = QThread::create([&]() {
        int from = 0;
        for (int i = 0; i < 600; ++i) {
            const int end = sent.indexOf(';', from) + 1;
            station.onUpdataBuffer(sent.mid(from, end - from));
            from = end;
            if (i % 50 == 0)
                station.onToReceiveBuffer("cmd" + QByteArray::number(i) + "\r\n");
            if (i % 97 == 0)
                QThread::msleep(static_cast<unsigned long>(i % 3 == 0 ? 35 : 3));
        }
        QThread::msleep(60);
        station.onUpdataBuffer("last");
    });
    producer->start();
    QVERIFY(producer->wait(10000));
    delete producer;
    sent += "last";
    QVERIFY2(waitFor(
                 [&] {
                     QMutexLocker locker(&receivedMutex);
                     return received.size() >= sent.size();
                 },
                 3000),
             "not every inbound byte reached the consumer");
    {
        QMutexLocker locker(&receivedMutex);
        QVERIFY(received == sent);
    }
    QVERIFY2(waitFor([&] { return device.written() == commands; }, 3000), device.written().constData());

    QVERIFY(station.stop());
    QVERIFY(quitThread(&device, 2000, false));
}

void TstRouter::writesWithin10msLeaveAsOneWrite()
{
    FakeDevice device;
    std::atomic<bool> opened{false};
    QObject::connect(&device, &Devicebase::successOccurred, &device, [&]() { opened = true; }, Qt::DirectConnection);
    device.start();
    QVERIFY(waitFor([&] { return opened.load(); }, 2000));
    QTest::qWait(5);
    device.writeBytes("$CFGMSG,0,1\r\n");
    device.writeBytes("$CFGMSG,0,2\r\n");
    device.writeBytes("$CFGMSG,0,3\r\n");
    QVERIFY(waitFor([&] { return device.writes.count() >= 1; }, 1000));
    QTest::qWait(40);
    QCOMPARE(device.writes.values(), QList<QByteArray>{"$CFGMSG,0,1\r\n$CFGMSG,0,2\r\n$CFGMSG,0,3\r\n"});
    QVERIFY(quitThread(&device, 2000, false));
}

void TstRouter::writeBytesOnStoppedDeviceQueuesNothing()
{
    FakeDevice device;
    device.writeBytes("lost");
    device.start();
    QVERIFY(waitFor([&] { return device.isRunning(); }, 2000));
    device.writeBytes(QByteArray());
    QTest::qWait(40);
    QVERIFY(device.writes.values().isEmpty());
    QVERIFY(quitThread(&device, 2000, false));
}

void TstRouter::rateChangeRunsInDeviceThread()
{
    FakeDevice device;
    // Not running: only stored.
    device.setReInitFlag(9600);
    QCOMPARE(device.getParametersContext().baudRate, 9600);
    QCOMPARE(device.reinits.load(), 0);

    std::atomic<bool> opened{false};
    QObject::connect(&device, &Devicebase::successOccurred, &device, [&]() { opened = true; }, Qt::DirectConnection);
    device.start();
    QVERIFY(waitFor([&] { return opened.load(); }, 2000));
    // From another thread, while this (GUI) thread does not process events: it still completes.
    std::atomic<bool> done{false};
    QThread *worker = QThread::create([&]() {
        device.setReInitFlag(460800);
        done = true;
    });
    worker->start();
    QVERIFY(worker->wait(3000));
    delete worker;
    QVERIFY(done.load());
    QCOMPARE(device.reinits.load(), 1);
    QCOMPARE(device.getParametersContext().baudRate, 460800);

    // Write-only: the rate is only stored.
    QVERIFY(quitThread(&device, 2000, false));
    device.setOnlyWriteFlag(true);
    device.start();
    QVERIFY(waitFor([&] { return device.isRunning(); }, 2000));
    device.setReInitFlag(115200);
    QCOMPARE(device.reinits.load(), 1);
    QCOMPARE(device.getParametersContext().baudRate, 115200);
    QVERIFY(quitThread(&device, 2000, false));
}

void TstRouter::stopWhileRoutingIsQuick()
{
    MsgTransferStation station(0);
    startThread(&station);
    QTest::qWait(50);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(station.stop());
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(station.stop()); // stopping a stopped router is fine
}

void TstRouter::leftoverBytesAfterTheStop_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<bool>("routing");
    QTest::newRow("stopped while routing") << QStringLiteral("route") << true;
    QTest::newRow("stopped in its baud-rate check") << QStringLiteral("check") << false;
    QTest::newRow("never started") << QString() << false;
}

// At a close the owner stops the router, then the device, and hands the consumers what the device
// read meanwhile only when the router had begun routing.
void TstRouter::leftoverBytesAfterTheStop()
{
    QFETCH(QString, run);
    QFETCH(bool, routing);
    MsgTransferStation station(0);
    Recorder<QByteArray> got;
    station.AddDemanderFunc([&got](QByteArray bytes, int) { got.add(bytes); }, QStringLiteral("OutputThread"));
    if (run == QLatin1String("check"))
        station.SetBandRateCheckSelf(115200, true); // no receiver answers: it stays in its check
    if (!run.isEmpty()) {
        startThread(&station);
        if (run == QLatin1String("route"))
            QVERIFY(waitFor([&] { return station.reachedRouting(); }, 2000));
        else
            QTest::qWait(100);
    }
    QVERIFY(station.stop());
    QCOMPARE(station.reachedRouting(), routing);

    // The device read on until it stopped: those bytes wait in the stopped router.
    station.onUpdataBuffer("last bytes");
    QVERIFY(got.values().isEmpty());
    if (station.reachedRouting())
        station.dispatchPending();
    QCOMPARE(got.values(), routing ? QList<QByteArray>{"last bytes"} : QList<QByteArray>());
}

void TstRouter::heldBatchIsHandedOn_data()
{
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<bool>("stop");
    QTest::newRow("stopped 5 ms after a chunk inside the gap") << int(MsgTransferStation::BatchGapMs) << true;
    // A gap far longer than the test's steps holds the chunk for certain.
    QTest::newRow("stopped while a long gap holds the chunk") << 600000 << true;
    QTest::newRow("the stream pauses while the gap holds the chunk") << 1000 << false;
}

// A chunk that comes right after a batch waits for the gap's end; it goes on then, or at the stop
// (the next start would clear it): once, after the batch before it.
void TstRouter::heldBatchIsHandedOn()
{
    QFETCH(int, gapMs);
    QFETCH(bool, stop);
    MsgTransferStation station(0);
    station.setBatchGapMs(gapMs);
    Recorder<QByteArray> got;
    station.AddDemanderFunc([&got](QByteArray bytes, int) { got.add(bytes); }, QStringLiteral("OutputThread"));
    startThread(&station);
    QVERIFY(waitFor([&] { return station.reachedRouting(); }, 2000));

    station.onUpdataBuffer("first"); // after a quiet spell: at once
    QVERIFY(waitFor([&] { return got.count() == 1; }, 2000));
    station.onUpdataBuffer("second");
    if (gapMs > MsgTransferStation::BatchGapMs)
        QCOMPARE(station.inboundPending(), 6); // held
    if (stop) {
        QThread::msleep(5);
        QVERIFY(station.stop());
    } else {
        // Nothing else comes: no chunk, no command, no stop.
        QVERIFY2(waitFor([&] { return got.count() == 2; }, 10000), "the held chunk did not go on when the stream paused");
        QVERIFY(station.isRunning());
        QVERIFY(station.stop());
    }
    QCOMPARE(got.values(), (QList<QByteArray>{"first", "second"}));
    QCOMPARE(station.inboundPending(), 0);
    station.dispatchPending();
    QCOMPARE(got.count(), 2); // once
}

void TstRouter::ownerTakesTheHeldBatch_data()
{
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QList<QByteArray>>("expected"); // what the consumer has when the call returns
    // A gap far longer than the test holds the chunk for certain.
    QTest::newRow("routing, the gap holds a chunk") << QStringLiteral("route") << QList<QByteArray>{"first", "second"};
    // The loop is inside its batch (a slow consumer ahead of this one): the call waits for it.
    QTest::newRow("routing, the loop hands a batch to a slow consumer")
        << QStringLiteral("slow") << QList<QByteArray>{"first", "second"};
    // The bytes are the receiver's replies to the rate probe: they stay with the check.
    QTest::newRow("in its baud-rate check") << QStringLiteral("check") << QList<QByteArray>{};
}

// An owner that needs what the router holds (a recording that stops) takes it at once, after the
// batch before it, and only while the router routes.
void TstRouter::ownerTakesTheHeldBatch()
{
    QFETCH(QString, phase);
    QFETCH(QList<QByteArray>, expected);
    MsgTransferStation station(0);
    station.setBatchGapMs(600000);
    std::atomic<bool> inSlowBatch{false};
    if (phase == QLatin1String("slow")) {
        station.AddDemanderFunc(
            [&inSlowBatch](QByteArray bytes, int) {
                if (bytes != "first")
                    return;
                inSlowBatch = true;
                QThread::msleep(300);
            },
            QStringLiteral("SlowConsumer"));
    }
    Recorder<QByteArray> got;
    station.AddDemanderFunc([&got](QByteArray bytes, int) { got.add(bytes); }, QStringLiteral("OutputThread"));
    if (phase == QLatin1String("check"))
        station.SetBandRateCheckSelf(115200, true); // no receiver answers: it stays in its check
    startThread(&station);
    if (phase == QLatin1String("check")) {
        QTest::qWait(100);
        station.onUpdataBuffer("reply");
    } else {
        QVERIFY(waitFor([&] { return station.reachedRouting(); }, 2000));
        station.onUpdataBuffer("first"); // after a quiet spell: at once
        if (phase == QLatin1String("slow"))
            QVERIFY(waitFor([&] { return inSlowBatch.load(); }, 2000));
        else
            QVERIFY(waitFor([&] { return got.count() == 1; }, 2000));
        station.onUpdataBuffer("second");
        QCOMPARE(station.inboundPending(), 6); // held
    }

    station.handOnHeld();
    QCOMPARE(got.values(), expected);
    QVERIFY(station.isRunning());
    QVERIFY(station.stop());
    QCOMPARE(got.values(), expected); // once
}

void TstRouter::candidateRates()
{
    QCOMPARE(MsgTransferStation::candidateRates(0), (QList<int>{460800, 921600, 230400, 9600, 19200, 38400, 57600}));
    QCOMPARE(MsgTransferStation::candidateRates(115200), (QList<int>{460800, 921600, 230400, 9600, 19200, 38400, 57600}));
    QCOMPARE(MsgTransferStation::candidateRates(921600), (QList<int>{115200, 460800, 230400, 9600, 19200, 38400, 57600}));
    QCOMPARE(MsgTransferStation::candidateRates(4800).size(), 8);
}

void TstRouter::replySigns()
{
    QVERIFY(MsgTransferStation::containsReplySign("PDTIN"));
    QVERIFY(!MsgTransferStation::containsReplySign("PDTI"));
    QVERIFY(MsgTransferStation::containsReplySign("xx$GPGGA"));
    QVERIFY(!MsgTransferStation::containsReplySign("xx$GPG")); // only three bytes after '$'
    QVERIFY(MsgTransferStation::containsReplySign("#OBSVMA"));
    QVERIFY(MsgTransferStation::containsReplySign("#RANGEA"));
    QVERIFY(MsgTransferStation::containsReplySign("$command,x"));
    QVERIFY(MsgTransferStation::containsReplySign("response"));
    QVERIFY(MsgTransferStation::containsReplySign("$FAIL,1"));
    QVERIFY(MsgTransferStation::containsReplySign("$KSXT,1"));
    QVERIFY(!MsgTransferStation::containsReplySign("$gpgga,1")); // case-sensitive
    QVERIFY(!MsgTransferStation::containsReplySign(QByteArray(64, '\x95')));
}

void TstRouter::productNames()
{
    QString name;
    QVERIFY(MsgTransferStation::parseProductName("junk$PDTINFO,UM980,a,b,c,d*4F\r\n", &name));
    QCOMPARE(name, QStringLiteral("UM980"));
    // Six fields: not accepted.
    QVERIFY(!MsgTransferStation::parseProductName("$PDTINFO,UM980,a,b,c*4F\r\n", &name));
    // No line end yet.
    QVERIFY(!MsgTransferStation::parseProductName("$PDTINFO,UM980,a,b,c,d*4F", &name));
    const QByteArray versiona =
        "#VERSIONA,79,GPS,FINE,2326,378237000,15434,0,18,889;\"UB4B0\",\"R4.10Build5251\",\"HRPT00-S10C-P\"*4a6b1f4b\r\n";
    QVERIFY(MsgTransferStation::parseProductName(versiona, &name));
    QCOMPARE(name, QStringLiteral("UB4B0"));
    QVERIFY(MsgTransferStation::parseProductName(
        "#VERSIONA,79,GPS,FINE,2326,378237000,15434,0,18,889;UB4B0,R4*00\r\n", &name));
    QCOMPARE(name, QStringLiteral("UB4B0"));
    // Mended: a short "$PDTINFO" line does not hide a valid "#VERSIONA" after it.
    QVERIFY(MsgTransferStation::parseProductName("$PDTINFO,X,HW1*00\r\n" + versiona, &name));
    QCOMPARE(name, QStringLiteral("UB4B0"));
    // A valid "$PDTINFO" wins over "#VERSIONA", wherever it stands.
    QVERIFY(MsgTransferStation::parseProductName(versiona + "$PDTINFO,UM982,a,b,c,d,e*00\r\n", &name));
    QCOMPARE(name, QStringLiteral("UM982"));
    // Too few "#VERSION" fields.
    QVERIFY(!MsgTransferStation::parseProductName("#VERSIONA,1,2;\"X\"*00\r\n", &name));
}

QTEST_GUILESS_MAIN(TstRouter)
#include "tst_router.moc"
