// Stopping a recording with the output window's save button while the receiver streams: the record
// holds every byte the receiver's link delivered before the click, in order, wherever those bytes
// were on their way to the file (in the router's batch, in the output consumer's cycle, behind a
// router busy with a slow consumer). What the link delivered is what the slot's device read; the
// bytes it reads after the click may or may not follow them in the record.
//
// Rows hold the router's batching gap or the consumer's cycle, so that bytes are surely on their way
// at the click; one row keeps the program's own.
#include "connectfixture.h"
#include "devicebase.h"
#include "filebytes.h"
#include "msgtransferstation.h"
#include "outputthread.h"
#include "outputview.h"
#include "queuedspy.h"
#include "recsim/simulator.h"
#include "webenginetestmain.h"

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
        all += "$GPTXT,01,01,02,record stop line " + QByteArray::number(i) + "*00\r\n";
    return all;
}

} // namespace

class RecordStopTest : public QObject
{
    Q_OBJECT
private slots:
    void recordHoldsWhatWasDeliveredBeforeTheClick_data();
    void recordHoldsWhatWasDeliveredBeforeTheClick();
};

void RecordStopTest::recordHoldsWhatWasDeliveredBeforeTheClick_data()
{
    QTest::addColumn<int>("routerGapMs");
    QTest::addColumn<int>("consumerCycleMs");
    QTest::addColumn<int>("slowConsumerMs");  // > 0: a consumer behind the output consumer takes this long
    QTest::addColumn<bool>("afterHandOff");   // the click comes right after the consumer handed bytes on
    constexpr int ownGap = MsgTransferStation::BatchGapMs;
    constexpr int ownCycle = OutputThread::CycleMs;
    constexpr int held = 3600 * 1000;
    // The router's first batch goes on at once and the consumer hands it to the recorder; what the
    // link delivers after it waits in the router.
    QTest::newRow("right after the consumer's hand-off, the router holds its batch") << 600000 << ownCycle << 0 << true;
    // After its first hand-off the consumer keeps every byte for its display cycle.
    QTest::newRow("mid-cycle, the consumer holds its bytes") << ownGap << held << 0 << false;
    // The click comes while the router is with a slow consumer and bytes pile up in it.
    QTest::newRow("the router busy with a slow consumer") << ownGap << held << 300 << false;
    QTest::newRow("the program's own gap and cycle, mid-stream") << ownGap << ownCycle << 0 << false;
}

void RecordStopTest::recordHoldsWhatWasDeliveredBeforeTheClick()
{
    QFETCH(int, routerGapMs);
    QFETCH(int, consumerCycleMs);
    QFETCH(int, slowConsumerMs);
    QFETCH(bool, afterHandOff);
    const ScratchWorkDir dir; // outlives the window, which reads and writes its files there
    QVERIFY(dir.isReady());
    // Touched by the consumers' threads until the window goes.
    std::atomic<bool> slow{false};
    std::atomic<int> slowCalls{0};
    std::atomic<qint64> handed{0}; // receiver 0's bytes the consumer handed to the recorders
    auto sim = std::make_unique<recsim::Simulator>(115200, QStringLiteral("TM100-9"));
    const quint16 port = sim->startTcp();
    QVERIFY(port != 0);
    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();
    OutputView *output = window.outputView();
    OutputThread *consumer = output->getOutputThread();
    consumer->setCycleMs(consumerCycleMs);
    connect(consumer, &OutputThread::sendDatatoSave, consumer,
            [&handed](const QByteArray &bytes, int index) {
                if (index == 0)
                    handed += bytes.size();
            },
            Qt::DirectConnection);

    connectTcpFromDialog(window, {{QStringLiteral("127.0.0.1"), port, QStringLiteral("rover")}});
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsOpen(window, 0), 20000);
    QCOMPARE(output->currentIndex(), 0);
    const QString file = dir.filePath(QStringLiteral("record.log"));
    output->setFileNamePrompt([file](QWidget *, const QString &, const QString &, const QString &) { return file; });
    output->button("SaveButton")->click();
    QVERIFY(output->isSaving(0));

    const RecInfo rec = window.recInfo(0);
    QVERIFY(rec.station && rec.device);
    rec.station->setBatchGapMs(routerGapMs);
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

    recsim::StreamOptions options;
    options.bytesPerSecond = 40000;
    options.loop = true;
    sim->stream(sentences(0, 200), options);
    QTRY_VERIFY_WITH_TIMEOUT(handed > 0, 10000);
    if (afterHandOff) {
        // The click follows the hand-off as soon as the link has delivered more.
        QTRY_VERIFY_WITH_TIMEOUT(delivered.joinedBytes().size() > handed, 10000);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(delivered.joinedBytes().size() >= 8000, 10000);
        if (slowConsumerMs > 0) {
            slow = true;
            QTRY_VERIFY_WITH_TIMEOUT(slowCalls > 0, 10000);
        }
    }
    const QByteArray beforeClick = delivered.joinedBytes();
    const qint64 handedBeforeClick = handed;
    output->button("SaveButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!output->isSaving(0), 10000);
    if (routerGapMs > MsgTransferStation::BatchGapMs || consumerCycleMs > OutputThread::CycleMs)
        QVERIFY2(handedBeforeClick < beforeClick.size(), "no byte was on its way to the record at the click");

    sim->stopStream();
    const QByteArray recorded = fileBytes(file);
    const QByteArray all = delivered.joinedBytes();
    QVERIFY2(recorded.size() >= beforeClick.size(),
             qPrintable(QStringLiteral("%1 bytes recorded of %2 delivered before the click")
                            .arg(recorded.size())
                            .arg(beforeClick.size())));
    QVERIFY2(recorded.startsWith(beforeClick), "the record differs from what the link delivered before the click");
    QVERIFY2(all.startsWith(recorded), "the record holds bytes the link did not deliver in that order");
    QCOMPARE(output->recordGap(0), qint64(0));
}

TESSAROX_WEBENGINE_TEST_MAIN(RecordStopTest)
#include "tst_record_stop.moc"
