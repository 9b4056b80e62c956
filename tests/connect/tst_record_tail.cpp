// A recorded receiver keeps its stream's tail in the record file when its link stops: a TCP
// receiver that sends a last burst and closes, and the user's disconnect while the receiver
// streams. What the link delivered is every chunk the slot's device read; the record holds exactly
// that, in order, or says what it misses when the router overflowed on the way.
//
// The main receiver's library collectors (message and configuration windows) get the tail too
// before they stop, whichever way the link ends: a stopped collector would keep it for its next
// start and show it as the next connection's data.
//
// The router hands a steady stream on in batches; rows that widen its batching gap make sure that
// a batch is held when the link stops (with the program's own gap it is only likely).
#include "configurationthread.h"
#include "configurationview.h"
#include "connectfixture.h"
#include "devicebase.h"
#include "filebytes.h"
#include "menuwidget.h"
#include "messageview.h"
#include "messageviewthread.h"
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
    void collectorsGetTheTailBeforeTheyStop_data();
    void collectorsGetTheTailBeforeTheyStop();
};

void RecordTailTest::recordHoldsWhatTheLinkDelivered_data()
{
    QTest::addColumn<bool>("peerCloses"); // else the user disconnects
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<int>("slowConsumerMs"); // > 0: a consumer that takes this long from the stop on
    QTest::addColumn<int>("lastBurstLines"); // lines of the last burst before the receiver closes
    QTest::newRow("receiver sends a last burst and closes") << true << 600000 << 0 << 60;
    QTest::newRow("receiver sends a last burst and closes, program's own gap")
        << true << int(MsgTransferStation::BatchGapMs) << 0 << 60;
    QTest::newRow("user disconnects while the receiver streams") << false << 600000 << 0 << 0;
    // The device reads on while the router's last batch is with the consumers: those bytes follow it.
    QTest::newRow("user disconnects while a slow consumer has the router's last batch")
        << false << int(MsgTransferStation::BatchGapMs) << 300 << 0;
    // Some 3 MB inside the gap: the router's buffer overflows, and the record says what it misses.
    QTest::newRow("receiver's last burst overflows the router's batch, then it closes") << true << 600000 << 0 << 70000;
}

void RecordTailTest::recordHoldsWhatTheLinkDelivered()
{
    QFETCH(bool, peerCloses);
    QFETCH(int, gapMs);
    QFETCH(int, slowConsumerMs);
    QFETCH(int, lastBurstLines);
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
    bool routerOverflows = false;
    if (peerCloses) {
        // The first burst goes on at once (after a quiet spell); the last one comes inside the gap.
        sent = sentences(0, 40);
        sim->send(sent);
        QTRY_VERIFY_WITH_TIMEOUT(delivered.joinedBytes().size() >= sent.size(), 10000);
        const QByteArray last = sentences(40, 40 + lastBurstLines);
        routerOverflows = last.size() >= MsgTransferStation::BufferSize;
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
    // The recording runs on after the link ended; it catches up within a few of its cycles. What
    // it misses is what the window reports.
    const bool caughtUp = QTest::qWaitFor(
        [&] { return QFileInfo(file).size() + output->recordGap(0) >= reached.size(); }, 10000);
    const QByteArray recorded = fileBytes(file);
    const qint64 missing = output->recordGap(0);
    QVERIFY2(caughtUp && recorded.size() + missing == reached.size(),
             qPrintable(QStringLiteral("%1 bytes recorded, %2 reported missing, %3 delivered")
                            .arg(recorded.size())
                            .arg(missing)
                            .arg(reached.size())));
    QVERIFY(output->isSaving(0));
    if (!routerOverflows) {
        QCOMPARE(missing, qint64(0));
        QVERIFY2(recorded == reached, "the record differs from what the link delivered");
        return;
    }
    // The router lost whole chunks: the record holds the others, in order.
    QVERIFY(missing > 0);
    int at = 0;
    for (const QList<QVariant> &chunk : delivered.emissions()) {
        const QByteArray bytes = chunk.at(0).toByteArray();
        if (recorded.mid(at, bytes.size()) == bytes)
            at += bytes.size();
    }
    QCOMPARE(at, recorded.size());
}

void RecordTailTest::collectorsGetTheTailBeforeTheyStop_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("user disconnects") << QStringLiteral("user");
    QTest::newRow("receiver closes the link") << QStringLiteral("peer");
    QTest::newRow("receiver's port vanishes") << QStringLiteral("vanish");
}

void RecordTailTest::collectorsGetTheTailBeforeTheyStop()
{
    QFETCH(QString, end);
    const bool serial = end == QLatin1String("vanish");
    const ScratchWorkDir dir;
    QVERIFY(dir.isReady());
    auto sim = std::make_unique<recsim::Simulator>(115200, QStringLiteral("TM100-9"));
    // A serial receiver is listed by a link to its terminal, which vanishes with the link.
    const QString link = dir.filePath(QStringLiteral("rover"));
    quint16 port = 0;
    if (serial) {
        const QString pty = sim->startPty();
        QVERIFY(!pty.isEmpty());
        QVERIFY(QFile::link(pty, link));
        qputenv("TESSAROX_EXTRA_PORTS", link.toUtf8());
    } else {
        port = sim->startTcp();
        QVERIFY(port != 0);
    }
    struct ExtraPorts
    {
        ~ExtraPorts() { qunsetenv("TESSAROX_EXTRA_PORTS"); }
    } extraPorts;
    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();
    if (serial)
        QVERIFY(connectSerialFromStatusBar(window, link, QStringLiteral("115200")));
    else
        connectTcpFromDialog(window, {{QStringLiteral("127.0.0.1"), port, QStringLiteral("base")}});
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsOpen(window, 0), 20000);

    // Both library windows opened from the button bar: their collectors feed from receiver 0.
    window.menuWidget()->MessageButton->click();
    window.menuWidget()->RecConfigButton->click();
    QVERIFY(window.messageView() && window.configurationView());
    LibraryFeedThread *collectors[] = {window.messageView()->getMessageviewThread(),
                                       window.configurationView()->getConfigurationThread()};
    const char *names[] = {"message", "configuration"};
    QueuedSpy messageGot(collectors[0], &LibraryFeedThread::sendDatatoUI);
    QueuedSpy configGot(collectors[1], &LibraryFeedThread::sendDatatoUI);
    QueuedSpy *got[] = {&messageGot, &configGot};
    for (LibraryFeedThread *collector : collectors)
        QVERIFY(collector->isRunning());

    const RecInfo rec = window.recInfo(0);
    QVERIFY(rec.station && rec.device);
    QueuedSpy delivered(rec.device, &Devicebase::bytesRead);
    QVERIFY(delivered.isValid());
    const QByteArray first = sentences(0, 40);
    sim->send(first);
    QTRY_COMPARE_WITH_TIMEOUT(messageGot.joinedBytes(), first, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(configGot.joinedBytes(), first, 10000);
    rec.station->setBatchGapMs(600000); // from its last batch on, the router holds what comes
    const QByteArray last = sentences(40, 100);
    sim->send(last);
    QTRY_COMPARE_WITH_TIMEOUT(delivered.joinedBytes(), first + last, 10000);
    QCOMPARE(rec.station->inboundPending(), last.size()); // the router's held batch

    if (end == QLatin1String("user"))
        window.statusBarWidget()->m_connectBtnList[0]->click();
    else if (end == QLatin1String("peer"))
        sim->dropClients(false);
    else
        QVERIFY(QFile::remove(link));
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsClosed(window, 0), 15000);

    const QByteArray reached = delivered.joinedBytes();
    for (int c = 0; c < 2; ++c) {
        QVERIFY(!collectors[c]->isRunning());
        QVERIFY2(collectors[c]->pendingBytes() == 0,
                 qPrintable(QStringLiteral("the stopped %1 collector keeps %2 bytes for its next start")
                                .arg(QLatin1String(names[c]))
                                .arg(collectors[c]->pendingBytes())));
        QVERIFY2(got[c]->joinedBytes() == reached,
                 qPrintable(QStringLiteral("the %1 window got %2 of the %3 bytes the link delivered")
                                .arg(QLatin1String(names[c]))
                                .arg(got[c]->joinedBytes().size())
                                .arg(reached.size())));
    }
}

TESSAROX_WEBENGINE_TEST_MAIN(RecordTailTest)
#include "tst_record_tail.moc"
