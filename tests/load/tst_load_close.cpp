// Closing the whole program while four receivers stream at the full line rate of 921,600 baud, each
// recorded, with the output window and the message view open: every record file holds every byte
// its receiver's link delivered before the close, to the last byte, in order.
//
// What reached the program is what each link's device read: the test watches every device's chunks
// from the moment the streams start. Either the streams stop just before the close (and the close
// waits until the links have delivered all that the receivers sent), or they run on through it.

#include "devicebase.h"
#include "filebytes.h"
#include "loadrig.h"
#include "mainwindow.h"
#include "queuedspy.h"
#include "recsim/simulator.h"
#include "webenginetestmain.h"

#include <QFile>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

constexpr int kReceivers = 4;
constexpr int kRate = 921600;
constexpr int kBytesPerSecond = kRate / 10; // start bit, 8 data bits, stop bit

} // namespace

class LoadClose : public QObject
{
    Q_OBJECT

private slots:
    void closeKeepsEveryDeliveredByte_data();
    void closeKeepsEveryDeliveredByte();
};

void LoadClose::closeKeepsEveryDeliveredByte_data()
{
    QTest::addColumn<bool>("streamsStopFirst");
    QTest::newRow("streams stopped just before the close") << true;
    QTest::newRow("streams running through the close") << false;
}

void LoadClose::closeKeepsEveryDeliveredByte()
{
    QFETCH(bool, streamsStopFirst);
    LoadRig rig;
    QVERIFY(rig.isValid());
    // Far more than the test streams: the receivers are still sending when the window closes.
    QVERIFY(rig.startReceivers(kReceivers, kRate, qint64(kBytesPerSecond) * 30, false));
    QVERIFY2(rig.connectAll(), "the receivers did not connect");
    QVERIFY2(rig.recordAll(), "the recordings did not start");
    QString failed;
    QVERIFY2(rig.openWindows({QStringLiteral("output"), QStringLiteral("message")}, &failed), qPrintable(failed));

    std::vector<std::unique_ptr<QueuedSpy>> delivered;
    for (int slot = 0; slot < kReceivers; ++slot) {
        Devicebase *device = rig.window()->recInfo(slot).device;
        QVERIFY(device);
        delivered.push_back(std::make_unique<QueuedSpy>(device, &Devicebase::bytesRead));
    }
    rig.startStreams();
    // About two seconds of streaming, so the close finds bytes in every stage of the road.
    QVERIFY2(QTest::qWaitFor([&] {
                 for (int slot = 0; slot < kReceivers; ++slot) {
                     if (rig.bytesSent(slot) < 2 * kBytesPerSecond)
                         return false;
                 }
                 return true;
             }, 20000),
             "the receivers did not stream");

    QVector<qint64> sent(kReceivers, -1);
    if (streamsStopFirst) {
        rig.stopStreams();
        for (int slot = 0; slot < kReceivers; ++slot)
            sent[slot] = rig.bytesSent(slot);
        const bool arrived = QTest::qWaitFor([&] {
            for (int slot = 0; slot < kReceivers; ++slot) {
                if (delivered[size_t(slot)]->joinedBytes().size() < sent[slot])
                    return false;
            }
            return true;
        }, 10000);
        QVERIFY2(arrived, "the links did not deliver what the receivers sent");
    }
    rig.closeWindow();
    rig.stopStreams();

    for (int slot = 0; slot < kReceivers; ++slot) {
        const QByteArray reached = delivered[size_t(slot)]->joinedBytes();
        QVERIFY(!reached.isEmpty());
        QVERIFY2(reached == rig.stream(slot).left(reached.size()),
                 qPrintable(QStringLiteral("slot %1: the link did not deliver the stream as sent").arg(slot)));
        if (streamsStopFirst)
            QCOMPARE(qint64(reached.size()), sent[slot]);
        const QByteArray recorded = fileBytes(rig.recordFile(slot));
        QVERIFY2(recorded.size() == reached.size(),
                 qPrintable(QStringLiteral("slot %1: %2 bytes recorded of %3 delivered")
                                .arg(slot).arg(recorded.size()).arg(reached.size())));
        QVERIFY2(recorded == reached, qPrintable(QStringLiteral("record %1 differs").arg(slot)));
    }
}

TESSAROX_WEBENGINE_TEST_MAIN(LoadClose)
#include "tst_load_close.moc"
