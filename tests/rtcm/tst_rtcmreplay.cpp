// File replay: frames grouped into epochs by their MSM time, one burst per interval.

#include "rtcmdecode.h"
#include "rtcmtestframes.h"
#include "queuedspy.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace RtcmTest;

namespace {

// Epoch seconds computed from the header bits, independently of the program's helper.
int epochSeconds(const QByteArray &frame)
{
    const QByteArray payload = frame.mid(3, frame.size() - 6);
    if (payload.size() < 7)
        return 0;
    const int type = frameType(frame);
    const quint64 field = getBits(payload, 24, 30);
    if ((type >= 1071 && type <= 1077) || (type >= 1091 && type <= 1097) || (type >= 1111 && type <= 1117))
        return int(field / 1000);
    if (type >= 1121 && type <= 1127)
        return int(field / 1000 + 14);
    if (type >= 1081 && type <= 1087)
        return int(getBits(payload, 24, 3) * 86400 + getBits(payload, 27, 27) / 1000) - 10782;
    return 0;
}

// The bursts a replay must emit: a frame with a new non-zero epoch time closes the epoch before it.
QList<QByteArray> expectedBursts(const QByteArray &data)
{
    QList<QByteArray> bursts;
    QByteArray current;
    int currentTime = 0;
    for (const QByteArray &f : walkFrames(data)) {
        const int e = epochSeconds(f);
        if (e != 0 && e != currentTime) {
            if (!current.isEmpty())
                bursts.append(current);
            current.clear();
            currentTime = e;
        }
        current += f;
    }
    if (!current.isEmpty())
        bursts.append(current);
    return bursts;
}

quint32 gpsField(int seconds)
{
    return quint32(seconds * 1000);
}

// Epochs of GPS, Galileo and BeiDou MSM of one instant with a station message, long enough that
// epochs straddle the 10,240-byte reads; one corrupted frame inside an epoch.
QByteArray craftedStream()
{
    QByteArray data = plainFrame(1005, 19); // before the first timed frame: a burst of its own
    for (int k = 0; k < 60; ++k) {
        const int t = 200000 + k;
        data += msmFrame(1074, gpsField(t), true, 8, 300);
        data += msmFrame(1094, gpsField(t), false, 6, 280);
        QByteArray bds = msmFrame(1124, gpsField(t - 14), false, 5, 150);
        data += (k == 7) ? corrupt(bds) : bds;
        data += QByteArray(k % 5, char(0x00)); // stray bytes between frames
        data += plainFrame(1005, 19);
    }
    return data;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return path;
}

struct ReplayResult
{
    QList<QByteArray> bursts;
    QStringList states;
};

ReplayResult replay(const QString &path, int intervalMs)
{
    RTCMDecode decode;
    decode.setFileName(path);
    decode.setEpochInterval(intervalMs);
    QueuedSpy bytes(&decode, &RTCMDecode::bytesRead);
    QueuedSpy states(&decode, &RTCMDecode::ConnectState);
    decode.start();
    [&] { QTRY_VERIFY_WITH_TIMEOUT(decode.isFinished(), 25000); }();
    QCoreApplication::processEvents();
    ReplayResult result;
    for (const QList<QVariant> &args : qAsConst(bytes))
        result.bursts.append(args.at(0).toByteArray());
    for (const QList<QVariant> &args : qAsConst(states)) {
        result.states.append(args.at(0).toString());
        if (args.at(1).toUInt() != 0)
            result.states.append(QStringLiteral("unexpected level"));
    }
    return result;
}

} // namespace

class TestRtcmReplay : public QObject
{
    Q_OBJECT
private slots:
    // Bursts queued by a finished replay must not reach that test's destroyed recorders.
    void cleanup() { QCoreApplication::removePostedEvents(this, QEvent::MetaCall); }
    void captureBurstsFollowEpochs_data();
    void captureBurstsFollowEpochs();
    void craftedEpochsAcrossReads();
    void fileEndingInsideFrameEnds_data();
    void fileEndingInsideFrameEnds();
    void emptyAndMissingFiles();
    void stopTakesEffectQuickly();
    void probeListsTypesAndFirstEpoch();

private:
    QTemporaryDir m_dir;
};

void TestRtcmReplay::captureBurstsFollowEpochs_data()
{
    QTest::addColumn<QString>("path");
    const QStringList files = captureFiles();
    for (const QString &path : files)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    if (files.isEmpty())
        QTest::newRow("captures") << QString(); // fails: the captures belong to this table
}

void TestRtcmReplay::captureBurstsFollowEpochs()
{
    QFETCH(QString, path);
    const QByteArray data = readCapture(path);
    QVERIFY2(!data.isEmpty(), kNoCaptures);
    const QString file = writeFile(m_dir, QFileInfo(path).fileName(), data);
    QVERIFY(!file.isEmpty());

    const ReplayResult result = replay(file, 0);
    QCOMPARE(result.states, QStringList{QStringLiteral("文件回放完成")});

    QByteArray valid;
    for (const QByteArray &f : walkFrames(data))
        valid += f;
    QCOMPARE(result.bursts.join(), valid);
    const QList<QByteArray> expected = expectedBursts(data);
    QCOMPARE(result.bursts.size(), expected.size());
    QVERIFY(result.bursts == expected);
}

void TestRtcmReplay::craftedEpochsAcrossReads()
{
    const QByteArray data = craftedStream();
    QVERIFY(data.size() > 3 * RTCMDecode::ReadSize);
    const QString file = writeFile(m_dir, QStringLiteral("crafted.rtcm3"), data);

    const ReplayResult result = replay(file, 0);
    const QList<QByteArray> expected = expectedBursts(data);
    QCOMPARE(expected.size(), 61);
    QVERIFY(result.bursts == expected);

    // The leading station message alone, then GPS, Galileo, BeiDou and the station message of one
    // instant together (BeiDou time corrected by 14 s).
    QCOMPARE(result.bursts.first(), plainFrame(1005, 19));
    QCOMPARE(walkFrames(result.bursts.at(1)).size(), 4);
    // The corrupted BeiDou frame is left out of its epoch, the rest of the epoch stays.
    QCOMPARE(walkFrames(result.bursts.at(8)).size(), 3);

    // Some epoch lies across a read boundary and still comes as one burst.
    bool straddles = false;
    int offset = 0;
    for (const QByteArray &burst : expected) {
        const int start = data.indexOf(burst.left(64), offset);
        const int end = start + burst.size();
        if (start / RTCMDecode::ReadSize != (end - 1) / RTCMDecode::ReadSize)
            straddles = true;
        offset = start + 1;
    }
    QVERIFY(straddles);
}

void TestRtcmReplay::fileEndingInsideFrameEnds_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray base = msmFrame(1074, gpsField(100), false, 4) + msmFrame(1074, gpsField(101), false, 4);
    QTest::newRow("truncated last frame") << base + msmFrame(1074, gpsField(102), false, 4).left(20);
    QTest::newRow("preamble with long length at end") << base + QByteArray("\xD3\x03\xFF\x01", 4);
    QTest::newRow("lone preamble at end") << base + QByteArray("\xD3", 1);
    // A false preamble whose length runs past the end hides a valid frame behind it.
    QTest::newRow("false preamble before last frame")
        << base + QByteArray("\xD3\x03\xFF", 3) + msmFrame(1074, gpsField(103), false, 4);
}

void TestRtcmReplay::fileEndingInsideFrameEnds()
{
    QFETCH(QByteArray, data);
    const QString file = writeFile(m_dir, QStringLiteral("truncated.rtcm3"), data);
    const ReplayResult result = replay(file, 0);
    QCOMPARE(result.states, QStringList{QStringLiteral("文件回放完成")});
    QVERIFY(result.bursts == expectedBursts(data));
}

void TestRtcmReplay::emptyAndMissingFiles()
{
    const ReplayResult empty = replay(writeFile(m_dir, QStringLiteral("empty.rtcm3"), QByteArray()), 1000);
    QVERIFY(empty.bursts.isEmpty());
    QCOMPARE(empty.states, QStringList{QStringLiteral("文件回放完成")});

    const ReplayResult noise = replay(writeFile(m_dir, QStringLiteral("noise.rtcm3"), QByteArray(30000, 'x')), 0);
    QVERIFY(noise.bursts.isEmpty());
    QCOMPARE(noise.states, QStringList{QStringLiteral("文件回放完成")});

    const ReplayResult missing = replay(m_dir.filePath(QStringLiteral("does-not-exist.rtcm3")), 10);
    QVERIFY(missing.bursts.isEmpty());
    QCOMPARE(missing.states, QStringList{QStringLiteral("打开文件失败")});
}

void TestRtcmReplay::stopTakesEffectQuickly()
{
    const QString file = writeFile(m_dir, QStringLiteral("stop.rtcm3"), craftedStream());
    RTCMDecode decode; // default interval: one burst per second
    decode.setFileName(file);
    QueuedSpy bytes(&decode, &RTCMDecode::bytesRead);
    QueuedSpy states(&decode, &RTCMDecode::ConnectState);
    QElapsedTimer clock;
    QList<qint64> arrivals;
    connect(&decode, &RTCMDecode::bytesRead, this, [&] { arrivals.append(clock.elapsed()); });
    clock.start();
    decode.start();
    QTRY_VERIFY_WITH_TIMEOUT(arrivals.size() >= 2, 10000);
    // The first burst right away, the next one a second later.
    QVERIFY2(arrivals.at(1) - arrivals.at(0) >= 900, qPrintable(QString::number(arrivals.at(1) - arrivals.at(0))));

    QElapsedTimer timer;
    timer.start();
    decode.requestInterruption();
    QVERIFY(decode.wait(5000));
    // One 100 ms step at most, with room for a loaded machine; a full interval would be 1000 ms.
    QVERIFY2(timer.elapsed() < 700, qPrintable(QString::number(timer.elapsed())));
    QCoreApplication::processEvents();
    QCOMPARE(states.count(), 0);
}

void TestRtcmReplay::probeListsTypesAndFirstEpoch()
{
    QByteArray data = plainFrame(1005, 19) + msmFrame(1074, gpsField(345678), false, 5)
                      + msmFrame(1084, 0, false, 5) + msmFrame(1094, gpsField(345678), false, 5)
                      + msmFrame(1124, gpsField(345664), false, 5) + plainFrame(1005, 19);
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QStringList types;
    int firstEpoch = 0;
    QVERIFY(RTCMDecode::scanFileHead(buffer, types, firstEpoch));
    QCOMPARE(types, (QStringList{"1005", "1074", "1084", "1094", "1124"}));
    QCOMPARE(firstEpoch, 345678);

    QByteArray legacy = plainFrame(1004, 100) + plainFrame(1012, 100);
    QBuffer legacyBuffer(&legacy);
    QVERIFY(legacyBuffer.open(QIODevice::ReadOnly));
    types.clear();
    firstEpoch = 0;
    QVERIFY(!RTCMDecode::scanFileHead(legacyBuffer, types, firstEpoch));
    QCOMPARE(types, (QStringList{"1004", "1012"}));
}

QTEST_MAIN(TestRtcmReplay)
#include "tst_rtcmreplay.moc"
