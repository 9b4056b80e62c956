// Four receivers at the full line rate of 921,600 baud for ten seconds, each recorded, with the output
// window and the message view open: every record file holds exactly what its receiver sent, every
// decoder keeps sending its record about once a second, and the program still stops within its
// shutdown bound.

#include "decoderobject.h"
#include "loadrig.h"
#include "mainwindow.h"
#include "recsim/simulator.h"
#include "webenginetestmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

class LoadNoLoss : public QObject
{
    Q_OBJECT

private slots:
    void fourReceiversFullRate();
};

void LoadNoLoss::fourReceiversFullRate()
{
    constexpr int kReceivers = 4;
    constexpr int kRate = 921600;
    constexpr int kSeconds = 10;
    constexpr qint64 kStreamBytes = qint64(kRate / 10) * kSeconds;

    LoadRig rig;
    QVERIFY(rig.isValid());
    QVERIFY(rig.startReceivers(kReceivers, kRate, kStreamBytes, false));
    QVERIFY2(rig.connectAll(), "the receivers did not connect");
    QVERIFY2(rig.recordAll(), "the recordings did not start");
    QString failed;
    QVERIFY2(rig.openWindows({QStringLiteral("output"), QStringLiteral("message")}, &failed), qPrintable(failed));

    // Emission times of every slot's decoder while the receivers stream.
    QElapsedTimer clock;
    QVector<QVector<qint64>> emissions(kReceivers);
    for (int slot = 0; slot < kReceivers; ++slot) {
        connect(rig.window()->decoder(slot), &DecoderObject::sendPosResultInfo, this,
                [&emissions, &clock, slot](int index, QVariant) {
                    if (index == slot && clock.isValid())
                        emissions[slot].append(clock.elapsed());
                });
    }
    clock.start();
    rig.startStreams();
    QVERIFY(QTest::qWaitFor([&] {
        for (int slot = 0; slot < kReceivers; ++slot) {
            if (rig.receiver(slot)->isStreaming())
                return false;
        }
        return true;
    }, (kSeconds + 10) * 1000));
    const qint64 streamed = clock.elapsed();
    QVERIFY2(rig.waitForRecords(5000), "the records did not catch up");

    for (int slot = 0; slot < kReceivers; ++slot) {
        QCOMPARE(rig.bytesSent(slot), qint64(rig.stream(slot).size()));
        QFile file(rig.recordFile(slot));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray recorded = file.readAll();
        QCOMPARE(recorded.size(), rig.stream(slot).size());
        QVERIFY2(recorded == rig.stream(slot), qPrintable(QStringLiteral("record %1 differs").arg(slot)));

        // About once a second, and never a whole second of input without a record.
        const QVector<qint64> &times = emissions.at(slot);
        QVERIFY2(times.size() >= kSeconds - 1,
                 qPrintable(QStringLiteral("slot %1: %2 records in %3 ms").arg(slot).arg(times.size()).arg(streamed)));
        QVERIFY2(times.first() < 2000, qPrintable(QStringLiteral("slot %1: first record after %2 ms").arg(slot).arg(times.first())));
        for (int k = 1; k < times.size(); ++k) {
            if (times.at(k) > streamed)
                break;
            QVERIFY2(times.at(k) - times.at(k - 1) < 2000,
                     qPrintable(QStringLiteral("slot %1: %2 ms without a record").arg(slot).arg(times.at(k) - times.at(k - 1))));
        }
    }

    // The whole program's shutdown with every link still up.
    const qint64 shutdownMs = rig.closeWindow();
    QVERIFY2(shutdownMs < MainWindow::StopWaitMs, qPrintable(QStringLiteral("shutdown took %1 ms").arg(shutdownMs)));
}

TESSAROX_WEBENGINE_TEST_MAIN(LoadNoLoss)
#include "tst_load_no_loss.moc"
