// A recorded receiver keeps its stream's tail in the record file when its link stops: a TCP
// receiver that sends a last burst and closes, and the user's disconnect while the receiver
// streams. What the link delivered is every chunk the slot's device read; the record holds exactly
// that, in order.
//
// The router hands a steady stream on in batches; rows that widen its batching gap make sure that
// a batch is held when the link stops (with the program's own gap it is only likely).
#include "connectfixture.h"
#include "devicebase.h"
#include "filebytes.h"
#include "msgtransferstation.h"
#include "outputview.h"
#include "queuedspy.h"
#include "recsim/simulator.h"
#include "webenginetestmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace connecttest;

namespace {

// Numbered sentences [from, to), so a lost or doubled part shows in the record.
QByteArray sentences(int from, int to)
{
    QByteArray all;
    for (int i = from; i < to; ++i)
        all += "$GPTXT,01,01,02,record tail line " + QByteArray::number(i) + "*00\r\n";
    return all;
}

} // namespace

class RecordTailTest : public QObject
{
    Q_OBJECT
private slots:
    void recordHoldsWhatTheLinkDelivered_data();
    void recordHoldsWhatTheLinkDelivered();
};

void RecordTailTest::recordHoldsWhatTheLinkDelivered_data()
{
    QTest::addColumn<bool>("peerCloses"); // else the user disconnects
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<int>("slowConsumerMs"); // > 0: a consumer that takes this long from the stop on
    QTest::newRow("receiver sends a last burst and closes") << true << 600000 << 0;
    QTest::newRow("receiver sends a last burst and closes, program's own gap")
        << true << int(MsgTransferStation::BatchGapMs) << 0;
    QTest::newRow("user disconnects while the receiver streams") << false << 600000 << 0;
    // The device reads on while the router's last batch is with the consumers: those bytes follow it.
    QTest::newRow("user disconnects while a slow consumer has the router's last batch")
        << false << int(MsgTransferStation::BatchGapMs) << 300;
}

void RecordTailTest::recordHoldsWhatTheLinkDelivered()
{
    QFETCH(bool, peerCloses);
    QFETCH(int, gapMs);
    QFETCH(int, slowConsumerMs);
    const ScratchWorkDir dir; // outlives the window, which reads and writes its files there
    QVERIFY(dir.isReady());
    std::atomic<bool> slow{false};
    std::atomic<int> slowCalls{0};
    auto sim = std::make_unique<recsim::Simulator>(115200, QStringLiteral("TM100-9"));
    const quint16 port = sim->startTcp();
    QVERIFY(port != 0);
    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();
    connectTcpFromDialog(window, {{QStringLiteral("127.0.0.1"), port, QStringLiteral("base")}});
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsOpen(window, 0), 20000);

    // Recorded from the output window, as a user does it.
    OutputView *output = window.outputView();
    QCOMPARE(output->currentIndex(), 0);
    const QString file = dir.filePath(QStringLiteral("record.log"));
    output->setFileNamePrompt([file](QWidget *, const QString &, const QString &, const QString &) { return file; });
    output->button("SaveButton")->click();
    QVERIFY(output->isSaving(0));

    const RecInfo rec = window.recInfo(0);
    QVERIFY(rec.station && rec.device);
    rec.station->setBatchGapMs(gapMs);
    if (slowConsumerMs > 0) {
        const DemanderFunc slowConsumer = [&slow, &slowCalls, slowConsumerMs](QByteArray, int) {
            if (!slow)
                return;
            ++slowCalls;
            QThread::msleep(static_cast<unsigned long>(slowConsumerMs));
        };
        QVERIFY(rec.station->AddDemanderFunc(slowConsumer, QStringLiteral("SlowConsumer")) >= 0);
    }
    QueuedSpy delivered(rec.device, &Devicebase::bytesRead);
    QVERIFY(delivered.isValid());

    QByteArray sent;
    if (peerCloses) {
        // The first burst goes on at once (after a quiet spell); the last one comes inside the gap.
        sent = sentences(0, 40);
        sim->send(sent);
        QTRY_VERIFY_WITH_TIMEOUT(delivered.joinedBytes().size() >= sent.size(), 10000);
        const QByteArray last = sentences(40, 100);
        sim->send(last);
        sent += last;
        sim->dropClients(false); // after what it sent
    } else {
        recsim::StreamOptions options;
        options.bytesPerSecond = 40000;
        options.loop = true;
        sim->stream(sentences(0, 200), options);
        QTRY_VERIFY_WITH_TIMEOUT(delivered.joinedBytes().size() >= 8000, 10000);
        if (slowConsumerMs > 0) {
            // The disconnect comes while the router is with the slow consumer.
            slow = true;
            QTRY_VERIFY_WITH_TIMEOUT(slowCalls > 0, 10000);
        }
        window.statusBarWidget()->m_connectBtnList[0]->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsClosed(window, 0), 10000);
    sim->stopStream();
    if (slowConsumerMs > 0)
        QVERIFY2(slowCalls >= 2, "the router's last batch did not reach the slow consumer");

    const QByteArray reached = delivered.joinedBytes();
    QVERIFY(!reached.isEmpty());
    if (peerCloses)
        QVERIFY2(reached == sent,
                 qPrintable(QStringLiteral("the link delivered %1 of %2 bytes").arg(reached.size()).arg(sent.size())));
    // The recording runs on after the link ended; it catches up within a few of its cycles.
    const bool caughtUp = QTest::qWaitFor([&] { return QFileInfo(file).size() >= reached.size(); }, 10000);
    const QByteArray recorded = fileBytes(file);
    QVERIFY2(caughtUp && recorded.size() == reached.size(),
             qPrintable(QStringLiteral("%1 bytes recorded of %2 delivered").arg(recorded.size()).arg(reached.size())));
    QVERIFY2(recorded == reached, "the record differs from what the link delivered");
    QVERIFY(output->isSaving(0));
}

TESSAROX_WEBENGINE_TEST_MAIN(RecordTailTest)
#include "tst_record_tail.moc"
