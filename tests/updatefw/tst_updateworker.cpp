// The update worker: the router's update mode both ways against a simulated receiver, the receive
// helpers on a hand-driven clock (no wall time passes), the break-in repeats, the choice of flow
// and the rate put back on every exit.

#include "linkfixture.h"
#include "recsim/simulator.h"
#include "updateclocks.h"
#include "updatehookup.h"
#include "updaterig.h"
#include "xmodem1ksend.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// A worker with no router whose clock only moves when it sleeps; `feed` runs after every sleep.
struct ManualWorker
{
    // Never started as a thread: the tests call its helpers directly, so sleep hooks and slots run
    // inside that call, on the test's own stack. That is how a test feeds bytes or sets a stop in
    // the middle of a wait.
    DownLoadThread worker;
    // Shared with the worker, so a test can hang a hook on it beforehand and read the elapsed
    // virtual time from it afterwards. It starts at 0, which lets nowMs() stand for the time a
    // helper took.
    std::shared_ptr<ManualUpdateClock> clock = std::make_shared<ManualUpdateClock>();
    Recorder<QByteArray> sent;

    ManualWorker()
    {
        worker.setClock(clock);
        worker.setParameters(0, nullptr, QString(), QString(), 1, QStringLiteral("TX980"), false, 115200, false);
        // Direct, so a chunk is already recorded when the emit returns; no event loop runs while a
        // helper is busy.
        QObject::connect(&worker, &DownLoadThread::sendCmdRequestnew, &worker,
                         [this](const QByteArray &bytes) { sent.add(bytes); }, Qt::DirectConnection);
    }
};

// Gives back the path even when the file could not be opened, so a failure shows up only later, in
// the worker. The directory must outlive every use of the path, as its destructor removes the
// file.
QString writeImage(const QTemporaryDir &dir, int size)
{
    const QString path = dir.filePath(QStringLiteral("fw.bin"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(size, '\x33'));
    return path;
}
} // namespace

// Qt Test runs a slot once for each row of its _data partner. The helper tests call the worker on
// the test's thread with the manual clock; those that start the worker run a real thread, so their
// slots are connected directly and their results are read after the thread or the rig reports its
// end.
class TstUpdateWorker : public QObject
{
    Q_OBJECT

private slots:
    void updateModeKeepsOtherSendersOut();
    void readByte_data();
    void readByte();
    void waitForPromptCycles();
    void waitForPromptSplitAndStop();
    void pollUpgradeState_data();
    void pollUpgradeState();
    void breakInRepeats_data();
    void breakInRepeats();
    void choiceOfFlow_data();
    void choiceOfFlow();
    void rateRestoredOnEveryExit_data();
    void rateRestoredOnEveryExit();
    void stopDuringBreakInIsAStop();
    void transferToSimulatedReceiver_data();
    void transferToSimulatedReceiver();
};

void TstUpdateWorker::updateModeKeepsOtherSendersOut()
{
    // Made first, so that refusals logged at any later point are caught.
    LogCapture log;
    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    const quint16 port = sim.startTcp();
    QVERIFY(port != 0);
    UpdateRig rig(RoutedLink::Kind::Tcp);
    QVERIFY(rig.openTcp(port));

    // The worker sends one probe, then waits for the stop.
    rig.worker().setFlowOverride([](DownLoadThread &w) {
        // The worker's own road has to stay open in update mode. This probe shows that it does,
        // and its answer is what the test later looks for in the worker's buffer.
        w.sendToReceiver("$PDTINFO\r\n");
        while (!w.stopRequested())
            w.clock().sleepMs(5);
    });
    QVERIFY(rig.start(UpdateRig::Params()));
    // Checked straight after start() with no waiting, so the test relies on the flag and the
    // demander being in place by the time start() returns, before the flow has done its work.
    QVERIFY(rig.router()->updateFlag());
    QVERIFY(rig.router()->demanderNames().contains(QStringLiteral("UpdateFW")));

    // A panel, the output window and a tool write meanwhile, each by its own road.
    QVERIFY(!rig.router()->onToReceiveBuffer("log versiona once\r\n"));
    // The signal road gives the caller no result, so for this sender the refusal can be seen only
    // in the log: "unlog" with its line end is 7 bytes. The call above is refused with false and
    // 19 bytes.
    emit rig.router()->onToReceiveBufferSIGNAL("unlog\r\n");
    // Waiting for the probe first proves that the link carries data, so the silence checked next
    // means refusal and not a slow connection.
    QVERIFY(sim.waitForReceived("$PDTINFO\r\n", 3000));
    QTest::qWait(100); // a refused chunk would have left within a few router cycles
    QCOMPARE(sim.received(), QByteArray("$PDTINFO\r\n"));
    QVERIFY(log.contains(QStringLiteral("firmware update running, outbound chunk refused: size= 19")));
    QVERIFY(log.contains(QStringLiteral("firmware update running, outbound chunk refused: size= 7")));
    // The answer went to the worker alone.
    QVERIFY(waitFor([&] { return rig.worker().receivedSize() > 0; }, 3000));
    // Had the answer also gone down the ordinary road, the rig's consumer would hold it by now,
    // hence the order: first wait for the worker to have bytes, then look here.
    QVERIFY(rig.consumed().isEmpty());

    // Only sets the request; the flow sees it after its current 5 ms sleep and returns, and
    // leaving update mode follows from that.
    rig.worker().onStopUpdateThread();
    QVERIFY(rig.waitDone(5000));
    QVERIFY(!rig.router()->updateFlag());
    QVERIFY(!rig.router()->demanderNames().contains(QStringLiteral("UpdateFW")));
    // Let go: the ordinary road is open again.
    QVERIFY(rig.router()->onToReceiveBuffer("unlog\r\n"));
    // The simulator's record is cumulative. One "unlog" right behind the probe also shows that the
    // chunks refused earlier were dropped and not kept back for sending once the update ended.
    QVERIFY(sim.waitForReceived("$PDTINFO\r\nunlog\r\n", 3000));
    QVERIFY(rig.probeAnswers(3000));
}

void TstUpdateWorker::readByte_data()
{
    QTest::addColumn<QByteArray>("arrives"); // fed after the first sleep; empty: nothing
    QTest::addColumn<bool>("stopFirst");
    QTest::addColumn<bool>("stopLater");     // stop set after the first sleep
    QTest::addColumn<QList<int>>("reads");   // results of successive readByte(15000)
    QTest::addColumn<qint64>("maxElapsed");  // virtual ms the reads may take

    // A byte comes back as a signed value, -128 to 127, in the same int as these two codes. A code
    // inside that range could not be told from data, which is why 0xFF and 0x80 have rows of their
    // own.
    const int timeout = DownLoadThread::ReadTimedOut;
    const int stopped = DownLoadThread::ReadStopped;
    // The byte arrives after the first sleep, so a limit of 10 virtual ms means that the read may
    // sleep at most 10 ms between two looks at the buffer.
    QTest::newRow("0xFF reads -1") << QByteArray("\xFF", 1) << false << false << QList<int>{-1} << qint64(10);
    QTest::newRow("0x80 reads -128") << QByteArray("\x80", 1) << false << false << QList<int>{-128} << qint64(10);
    // The explicit length matters: built from the literal alone, the array would be empty and the
    // row would feed nothing. The limit is one poll of 10 ms for the byte plus 15000 ms for the
    // second read.
    QTest::newRow("a NUL is a byte") << QByteArray("\0", 1) << false << false << QList<int>{0, timeout} << qint64(15010);
    QTest::newRow("bytes in order, then a time-out") << QByteArray("C\x06\x7F", 3) << false << false
                                                     << QList<int>{'C', 6, 127, timeout} << qint64(15010);
    QTest::newRow("silence: time-out after 15 s") << QByteArray() << false << false << QList<int>{timeout} << qint64(15000);
    // A limit of 0 means that the stop is noticed before the first sleep, not after it.
    QTest::newRow("stopped: at once") << QByteArray() << true << false << QList<int>{stopped} << qint64(0);
    QTest::newRow("stopped while waiting: within one poll") << QByteArray() << false << true << QList<int>{stopped}
                                                            << qint64(10);
}

void TstUpdateWorker::readByte()
{
    QFETCH(QByteArray, arrives);
    QFETCH(bool, stopFirst);
    QFETCH(bool, stopLater);
    QFETCH(QList<int>, reads);
    QFETCH(qint64, maxElapsed);

    ManualWorker m;
    bool fed = false;
    // The hook runs after every sleep, and the flag limits it to the first. Otherwise the bytes
    // would arrive again at each poll and the time-out rows would never see silence.
    m.clock->setSleepHook([&](qint64, int) {
        if (fed)
            return;
        fed = true;
        if (!arrives.isEmpty())
            m.worker.onUpdataBuffer(arrives, 0);
        if (stopLater)
            m.worker.onStopUpdateThread();
    });
    if (stopFirst)
        m.worker.onStopUpdateThread();
    QList<int> got;
    // One call for each expected result, all on the same buffer, so bytes left over by one read
    // must still be there for the next.
    for (int i = 0; i < reads.size(); ++i)
        got << m.worker.readByte(15000);
    QCOMPARE(got, reads);
    // The limit covers all reads of the row together, as the clock is not reset between them.
    QVERIFY2(m.clock->nowMs() <= maxElapsed, qPrintable(QString::number(m.clock->nowMs())));
}

void TstUpdateWorker::waitForPromptCycles()
{
    // Tries 5: at most six cycles, each sending the menu key; a prompt arriving in the sixth counts.
    for (const int promptAt : {6, 7}) {
        ManualWorker m;
        // Slots run in the order they were connected. The recorder was connected first, so the
        // count already includes the chunk being sent: with promptAt 6 the prompt arrives during
        // the sixth cycle, with 7 it never comes.
        QObject::connect(&m.worker, &DownLoadThread::sendCmdRequestnew, &m.worker, [&](const QByteArray &) {
            if (m.sent.count() == promptAt)
                m.worker.onUpdataBuffer("\r\nbegin to update flash\r\n", 0);
        }, Qt::DirectConnection);
        int tries = 5;
        const DownLoadThread::PromptWait result = m.worker.waitForPrompt(tries, "begin to update flash", "\r\n2\r\n");
        QCOMPARE(m.sent.count(), 6);
        QCOMPARE(result.found, promptAt == 6);
        // The counter is passed by reference and goes 5, 4, 3, 2, 1, 0, -1 over the six cycles. It
        // ends at -1 whether the prompt came in the last cycle or not at all, so success has to be
        // read from found.
        QCOMPARE(tries, -1);
        QCOMPARE(m.sent.values().first(), QByteArray("\r\n2\r\n"));
    }
}

void TstUpdateWorker::waitForPromptSplitAndStop()
{
    {
        ManualWorker m;
        int sleeps = 0;
        // "bo" arrives in the first window, "ot>" in the second.
        m.clock->setSleepHook([&](qint64, int) {
            // Sleep 1 falls in the first cycle and sleep 4 in the second. The prompt is found only
            // if the unmatched "bo" is kept across the cycle boundary and joined with "ot>".
            ++sleeps;
            if (sleeps == 1)
                m.worker.onUpdataBuffer("xxbo", 0);
            else if (sleeps == 4)
                m.worker.onUpdataBuffer("ot>", 0);
        });
        int tries = 5;
        const DownLoadThread::PromptWait result = m.worker.waitForPrompt(tries, "boot>", "");
        QVERIFY(result.found);
        QCOMPARE(tries, 3); // found in the second cycle
        // An empty key means that the cycles only listen and send nothing.
        QVERIFY(m.sent.values().isEmpty());
    }
    {
        ManualWorker m;
        // The stop comes at the first sleep. The running cycle is still counted, 20 to 19, but no
        // further one starts.
        m.clock->setSleepHook([&](qint64, int) { m.worker.onStopUpdateThread(); });
        int tries = 20;
        QVERIFY(!m.worker.waitForPrompt(tries, "boot>", "").found);
        QCOMPARE(tries, 19); // ends after the cycle in which the stop came
        QVERIFY(m.clock->nowMs() < 3000);
    }
}

void TstUpdateWorker::pollUpgradeState_data()
{
    QTest::addColumn<QByteArray>("waiting"); // received before the poll starts (right behind the transfer)
    QTest::addColumn<QByteArray>("first");  // arrives after the given second
    QTest::addColumn<int>("firstAt");
    QTest::addColumn<int>("stopAt");        // stop after this second (0: never)
    // 1 is success, 0 failure, -1 the limit reached and -2 a stop.
    QTest::addColumn<int>("result");
    QTest::addColumn<qint64>("seconds");    // virtual seconds it took

    const QByteArray none;
    QTest::newRow("silent receiver: given up after the limit") << none << none << 0 << 0 << -1 << qint64(5);
    QTest::newRow("silent receiver stopped") << none << none << 0 << 3 << -2 << qint64(3);
    // The first byte comes at second 3 and the poll gives up at 7: seconds 3, 4, 5, 6 and 7 make
    // up the limit of five, the one that brought the byte included. Without the restart it would
    // end at 5.
    QTest::newRow("limit runs from the first byte") << none << QByteArray("writing...") << 3 << 0 << -1 << qint64(7);
    QTest::newRow("success text") << none << QByteArray("upgrade succeed\r\n") << 3 << 0 << 1 << qint64(3);
    // The failure text stands first in the data, yet success wins: the order of the checks
    // decides, not the order of arrival.
    QTest::newRow("both texts: success first") << none << QByteArray("upgrade failed\r\nupgrade succeed\r\n") << 3 << 0
                                              << 1 << qint64(3);
    QTest::newRow("failure text") << none << QByteArray("upgrade failed\r\n") << 2 << 0 << 0 << qint64(2);
    // Text received before the poll must not be thrown away when it starts, nor be lost when more
    // data follows. It is found at second 1 because the poll sleeps before it looks.
    QTest::newRow("success text already received") << QByteArray("\r\nupgrade succeed\r\n") << QByteArray("$GNGGA,")
                                                   << 1 << 0 << 1 << qint64(1);
    QTest::newRow("failure text already received") << QByteArray("\r\nupgrade failed\r\n") << none << 0 << 0 << 0
                                                   << qint64(1);
    // Neither part matches alone; the text is complete only when the part that came at second 2 is
    // appended to what was waiting.
    QTest::newRow("success text split over the received and the next") << QByteArray("\r\nupgrade su")
                                                                       << QByteArray("cceed\r\n") << 2 << 0 << 1
                                                                       << qint64(2);
}

void TstUpdateWorker::pollUpgradeState()
{
    QFETCH(QByteArray, waiting);
    QFETCH(QByteArray, first);
    QFETCH(int, firstAt);
    QFETCH(int, stopAt);
    QFETCH(int, result);
    QFETCH(qint64, seconds);

    ManualWorker m;
    if (!waiting.isEmpty()) {
        m.worker.onUpdataBuffer(waiting, 0);
        QCOMPARE(m.worker.receivedSize(), waiting.size());
    }
    // The times are compared for equality, so the poll's sleeps have to land on whole virtual
    // seconds; a step that jumped over one would leave the bytes or the stop undelivered.
    m.clock->setSleepHook([&](qint64 now, int) {
        if (!first.isEmpty() && now == firstAt * 1000LL)
            m.worker.onUpdataBuffer(first, 0);
        if (stopAt > 0 && now == stopAt * 1000LL)
            m.worker.onStopUpdateThread();
    });
    QCOMPARE(m.worker.pollUpgradeState(5, QStringLiteral("upgrade succeed"), QStringLiteral("upgrade failed")), result);
    QCOMPARE(m.clock->nowMs(), seconds * 1000);
}

void TstUpdateWorker::breakInRepeats_data()
{
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("repeats");
    // The three high rates follow baud / 57600: 115200 gives 2, 460800 gives 8 and 921600 gives
    // 16. 9600 would come to less than one that way and gets 8 instead.
    QTest::newRow("115200") << 115200 << 2;
    QTest::newRow("921600") << 921600 << 16;
    QTest::newRow("460800") << 460800 << 8;
    QTest::newRow("9600") << 9600 << 8;
}

void TstUpdateWorker::breakInRepeats()
{
    QFETCH(int, baud);
    QFETCH(int, repeats);
    QCOMPARE(DownLoadThread::breakInRepeats(baud), repeats);
}

void TstUpdateWorker::choiceOfFlow_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("generic"); // the generic flow's break-in pattern is sent
    QTest::addColumn<QString>("message"); // the first message

    const QString refusal = QStringLiteral("当前接收机的类型不支持固件升级！");
    const QString boardReset = QStringLiteral("1. 开始进行固件升级，请复位板卡...");
    QTest::newRow("family 8: refused") << 8 << QStringLiteral("XYZ") << false << refusal;
    QTest::newRow("family 0: refused") << 0 << QString() << false << refusal;
    // Together with the QD7A5 row below this pins a case-sensitive match: same family, but only
    // the lower-case name takes the generic flow.
    QTest::newRow("qd7a5 in family 2: generic") << 2 << QStringLiteral("qd7a5") << true << boardReset;
    QTest::newRow("family 7: generic") << 7 << QStringLiteral("T100") << true << boardReset;
    QTest::newRow("family 9: generic") << 9 << QStringLiteral("NEW") << true << boardReset;
    // An empty message means that the first message is not checked, only that the generic pattern
    // is not the first thing sent.
    QTest::newRow("QD7A5 in family 2: not generic") << 2 << QStringLiteral("QD7A5") << false << QString();
    QTest::newRow("family 5: not generic") << 5 << QStringLiteral("LZ7") << false << QString();
}

void TstUpdateWorker::choiceOfFlow()
{
    QFETCH(int, family);
    QFETCH(QString, product);
    QFETCH(bool, generic);
    QFETCH(QString, message);

    QTemporaryDir dir;
    DownLoadThread worker;
    worker.setClock(std::make_shared<ScaledUpdateClock>(100));
    worker.setParameters(2, nullptr, QString(), writeImage(dir, 4000), family, product, false, 115200, false);
    Recorder<QByteArray> sent;
    Recorder<QString> messages;
    Recorder<int> done;
    // Runs on the worker's thread. A queued connection would wait for the test's event loop, which
    // is blocked in wait(), and the stop would never be delivered.
    QObject::connect(&worker, &DownLoadThread::sendCmdRequestnew, &worker, [&](const QByteArray &b) {
        sent.add(b);
        worker.onStopUpdateThread(); // one break-in cycle is enough to tell the flow
    }, Qt::DirectConnection);
    QObject::connect(&worker, &DownLoadThread::sendMessage, &worker, [&](int, const QString &t) { messages.add(t); },
                     Qt::DirectConnection);
    QObject::connect(&worker, &DownLoadThread::done, &worker, [&](int index) { done.add(index); }, Qt::DirectConnection);
    worker.start();
    QVERIFY(worker.wait(10000));
    // Exactly one done for each run, refused or stopped alike, carrying the index 2 given to
    // setParameters.
    QCOMPARE(done.values(), QList<int>{2});
    const bool sentPattern = !sent.values().isEmpty() && sent.values().first() == QByteArray("T@T@T@T@");
    QCOMPARE(sentPattern, generic);
    if (!message.isEmpty()) {
        QVERIFY(!messages.values().isEmpty());
        QCOMPARE(messages.values().first(), message);
    }
    // A refusal says its one message and nothing more, and is an outcome of its own, distinct from
    // a stop.
    if (family == 8 || family == 0) {
        QCOMPARE(messages.values(), QList<QString>{message});
        QCOMPARE(worker.outcome(), DownLoadThread::Outcome::Refused);
    }
}

void TstUpdateWorker::rateRestoredOnEveryExit_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<int>("switchTo"); // 0: no switch
    QTest::addColumn<QList<int>>("rates");
    // The last entry is the 115200 given to setParameters; the worker puts it back itself after
    // the flow has returned.
    QTest::newRow("serial, switched") << false << 460800 << QList<int>{460800, 115200};
    QTest::newRow("serial, not switched") << false << 0 << QList<int>();
    // A single entry: the rate is already the configured one, so nothing is left to put back and
    // no second change is sent.
    QTest::newRow("serial, switched to its own rate") << false << 115200 << QList<int>{115200};
    QTest::newRow("tcp: no rate at all") << true << 460800 << QList<int>();
}

void TstUpdateWorker::rateRestoredOnEveryExit()
{
    QFETCH(bool, tcp);
    QFETCH(int, switchTo);
    QFETCH(QList<int>, rates);

    MsgTransferStation router(1);
    Recorder<int> changes;
    // Rate changes reach the port through this router signal, so recording it shows every change
    // that the worker asks for, in order.
    QObject::connect(&router, &MsgTransferStation::OnChangeBaudRate, &router, [&](int rate) { changes.add(rate); },
                     Qt::DirectConnection);
    DownLoadThread worker;
    worker.setParameters(1, &router, QString(), QString(), 1, QStringLiteral("TX980"), false, 115200, tcp);
    // A flow that leaves early on a path that forgets the rate.
    worker.setFlowOverride([switchTo](DownLoadThread &w) {
        if (switchTo)
            w.switchRate(switchTo);
    });
    worker.start();
    QVERIFY(worker.wait(5000));
    QCOMPARE(changes.values(), rates);
}

void TstUpdateWorker::stopDuringBreakInIsAStop()
{
    QTemporaryDir dir;
    DownLoadThread worker;
    worker.setClock(std::make_shared<ScaledUpdateClock>(100));
    worker.setParameters(0, nullptr, QString(), writeImage(dir, 4000), 1, QStringLiteral("TX980"), true, 460800, false);
    Recorder<QString> messages;
    // A plain int is enough: only the slot on the worker's thread touches it.
    int patterns = 0;
    Recorder<int> progress;
    QObject::connect(&worker, &DownLoadThread::sendMessage, &worker, [&](int, const QString &t) { messages.add(t); },
                     Qt::DirectConnection);
    QObject::connect(&worker, &DownLoadThread::sendProcessBar, &worker, [&](int, int p) { progress.add(p); },
                     Qt::DirectConnection);
    QObject::connect(&worker, &DownLoadThread::sendCmdRequestnew, &worker, [&](const QByteArray &b) {
        // The counter moves only for chunks that start with the pattern, and the stop comes at the
        // twentieth, well inside the break-in. The worker then has to tell an interrupted wait
        // from one that ran out.
        if (b.startsWith("T@T@") && ++patterns == 20)
            worker.onStopUpdateThread();
    }, Qt::DirectConnection);
    worker.start();
    QVERIFY(worker.wait(10000));
    const QStringList all = messages.values();
    QVERIFY(all.contains(QStringLiteral("ERR：用户结束升级")));
    // Neither failure text may appear: a stop also ends the wait without the prompt, and must not
    // be reported as a time-out or a failed reset.
    QVERIFY(!all.contains(QStringLiteral("   检测升级标识超时，请重试")));
    QVERIFY(!all.contains(QStringLiteral("   软复位失败，请重试")));
    // Stopped, not finished: no end and no time taken, and the progress does not jump to 100.
    QVERIFY(!all.contains(QStringLiteral("\n升级结束")));
    QVERIFY(!all.join(QLatin1Char('\n')).contains(QStringLiteral("升级用时")));
    QVERIFY(!progress.values().contains(100));
    QCOMPARE(worker.outcome(), DownLoadThread::Outcome::Stopped);
}

void TstUpdateWorker::transferToSimulatedReceiver_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("refused"); // blocks the receiver refused

    // 6144 is the image rounded up to whole 1024-byte blocks: five hold 5120 bytes, too few for
    // 5500, so six are sent.
    QTest::newRow("CRC") << QStringList() << 6144 << 0;
    QTest::newRow("checksum") << QStringList{QStringLiteral("xmodem.mode=sum")} << 6144 << 0;
    QTest::newRow("block 2 refused three times")
        << QStringList{QStringLiteral("xmodem.nakBlock=2"), QStringLiteral("xmodem.nakCount=3")} << 6144 << 3;
    // The simulator would refuse 30 times, more than the sender puts up with. 21 counted refusals
    // show that it stops after the first try and 20 repeats, with -4.
    QTest::newRow("block 3 refused 21 times: the sender gives up")
        << QStringList{QStringLiteral("xmodem.nakBlock=3"), QStringLiteral("xmodem.nakCount=30")} << -4 << 21;
    QTest::newRow("receiver cancels at block 4") << QStringList{QStringLiteral("xmodem.cancelBlock=4")} << -1 << 0;
    QTest::newRow("EOT unanswered") << QStringList{QStringLiteral("xmodem.eot=silent")} << -5 << 0;
}

void TstUpdateWorker::transferToSimulatedReceiver()
{
    QFETCH(QStringList, options);
    QFETCH(int, result);
    QFETCH(int, refused);

    recsim::Options simOptions;
    simOptions.families = QStringList{QStringLiteral("xmodem")};
    simOptions.options.insert(QStringLiteral("xmodem.startIntervalMs"), QStringLiteral("20"));
    // Splits at the first equals sign: "xmodem.mode=sum" becomes the key "xmodem.mode" and the
    // value "sum".
    for (const QString &kv : options)
        simOptions.options.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    recsim::Simulator sim(simOptions);
    const quint16 port = sim.startTcp();
    QVERIFY(port != 0);
    UpdateRig rig(RoutedLink::Kind::Tcp, 3);
    QVERIFY(rig.openTcp(port));
    rig.worker().setClock(std::make_shared<ScaledUpdateClock>(5));

    QByteArray image(5500, '\0');
    // 13 is odd, so the low byte runs through all 256 values. The image thus contains the
    // protocol's own control bytes, which must pass as plain data.
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 13 + 1);
    // Written on the worker's thread and read on the test's.
    std::atomic<int> got{0};
    rig.worker().setFlowOverride([&](DownLoadThread &w) {
        got = xmodem1kSend(image.constData(), image.size(), &w, 10, 80, QStringLiteral("TX980"));
    });
    // In XMODEM the receiver opens the transfer, so it is set to receive before the sender starts.
    QVERIFY(sim.trigger(QStringLiteral("xmodem.receive")));
    QVERIFY(rig.start(UpdateRig::Params()));
    QVERIFY(rig.waitDone(30000));
    QCOMPARE(got.load(), result);
    QCOMPARE(sim.value(QStringLiteral("xmodem/naks")).toInt(), refused);
    if (result > 0) {
        // The end of the image is marked with 0x1A and the rest of the last block is zero: 5500 +
        // 1 + 643 = 6144. A failed transfer has a negative result and no complete image to
        // compare.
        QByteArray expected = image + char(0x1A);
        expected += QByteArray(result - expected.size(), '\0');
        QVERIFY(sim.value(QStringLiteral("xmodem/image")).toByteArray() == expected);
    }
}

QTEST_GUILESS_MAIN(TstUpdateWorker)
#include "tst_updateworker.moc"
