// The decoder as a stream consumer: a simulated receiver streams NMEA at 5 Hz over loopback TCP into
// a device, its router hands the bytes to the decoder, and the decoder emits about once a second
// with the satellite tables reset after each emission. Also: chunk limits, line cutting, GSV/GSA
// hold-back and antenna selection.

#include "../support/sharedcaptures.h"
#include "commonhelpers.h"
#include "decoderobject.h"
#include "decodertestutil.h"
#include "linedecoder.h"
#include "msgtransferstation.h"
#include "recsim/loadstream.h"
#include "recsim/simulator.h"
#include "routedlink.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSet>
#include <QtTest>

using namespace dectest;

namespace {

struct Emission
{
    qint64 atMs;   // taken in the decoder thread when the record is sent
    int index;
    PosResultInfo record;
};

// Records the decoder's emissions in the decoder thread (direct connection), so times are exact.
class EmissionRecorder
{
public:
    EmissionRecorder(DecoderObject *decoder, const QElapsedTimer *clock)
    {
        m_connection = QObject::connect(decoder, &DecoderObject::sendPosResultInfo, decoder,
            [this, clock](int index, QVariant value) {
                QMutexLocker lock(&m_mutex);
                m_emissions.append({clock->elapsed(), index, value.value<PosResultInfo>()});
            }, Qt::DirectConnection);
    }
    ~EmissionRecorder() { QObject::disconnect(m_connection); }
    QList<Emission> emissions() const
    {
        QMutexLocker lock(&m_mutex);
        return m_emissions;
    }
    int count() const
    {
        QMutexLocker lock(&m_mutex);
        return m_emissions.size();
    }

private:
    mutable QMutex m_mutex;
    QList<Emission> m_emissions;
    QMetaObject::Connection m_connection;
};

// Starts a worker thread and waits until its loop has begun (a start empties its buffers first).
bool startAndSettle(QThread &thread)
{
    std::atomic_bool started{false};
    const auto connection = QObject::connect(&thread, &QThread::started, &thread,
                                             [&started] { started = true; }, Qt::DirectConnection);
    thread.start();
    const bool ok = QTest::qWaitFor([&started] { return started.load(); }, 5000);
    QObject::disconnect(connection);
    QTest::qWait(100);
    return ok;
}

bool startDecoder(DecoderObject &decoder)
{
    decoder.m_runFlag = 1;
    return startAndSettle(decoder);
}

// Opens the link to the simulator's TCP port and waits until the router runs: it empties its
// buffers when its thread starts, so a stream begins only after that.
bool openRouted(RoutedLink &link, recsim::Simulator &sim, quint16 port)
{
    tag_RECInfoA_t params;
    params.ipAddress = QStringLiteral("127.0.0.1");
    params.tcpPort = port;
    link.open(params);
    return sim.waitForClients(1, 5000) && link.waitForRouting(5000);
}

void stopDecoder(DecoderObject &decoder)
{
    decoder.m_runFlag = 0;
    quitThread(&decoder, -1, false);
}

QByteArray gga(const QByteArray &time, const QByteArray &lat = "4807.038")
{
    return nmea("GPGGA," + time + "," + lat + ",N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
}

// A chunk of exactly `size` bytes: filler lines, then the given sentence at the end.
QByteArray chunkEndingWith(const QByteArray &sentence, int size)
{
    QByteArray chunk;
    const QByteArray filler = QByteArray(998, 'x') + "\r\n";
    while (chunk.size() + filler.size() + sentence.size() <= size)
        chunk += filler;
    const int rest = size - chunk.size() - sentence.size();
    if (rest >= 2)
        chunk += QByteArray(rest - 2, 'y') + "\r\n";
    chunk += sentence;
    return chunk;
}

} // namespace

class DecoderStreamTest : public QObject
{
    Q_OBJECT

private slots:
    void emitsOncePerSecondThroughRouter();
    void chunkLimits();
    void splitLines_data();
    void splitLines();
    void unfinishedLineIsBounded();
    void gsvAndGsaWaitForAnotherLine();
    void gsaCountCoversOneEpoch_data();
    void gsaCountCoversOneEpoch();
    void capturedReceiverCountsOneEpochInUse();
    void selectedAntennaIsEmitted();
};

void DecoderStreamTest::emitsOncePerSecondThroughRouter()
{
    // 30 epochs at 5 Hz: GGA, RMC, GSA with 4 satellites, GSV with one satellite unique to the epoch.
    QByteArray script;
    for (int k = 0; k < 30; ++k) {
        const QByteArray time = QByteArray("1200") + QByteArray::number(10 + k / 5) + "." + QByteArray::number(k % 5 * 2) + "0";
        script += gga(time);
        script += nmea("GPRMC," + time + ",A,4807.038,N,01131.000,E,10,054.7,191194,020.3,E,A");
        script += nmea("GPGSA,A,3,01,02,03,04,,,,,,,,,1.0,0.6,0.8");
        script += nmea("GPGSV,1,1,01," + QByteArray::number(k + 1) + "," + QByteArray::number(k) + ",120,40");
    }

    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    const quint16 port = sim.startTcp();
    QVERIFY(port != 0);

    RoutedLink link(RoutedLink::Kind::Tcp, 0);
    DecoderObject decoder;
    QVERIFY(link.router()->AddDemanderFunc(decoder.m_demander, QStringLiteral("DecoderObject")) >= 0);

    QList<QByteArray> ggaForwarded;
    QMutex ggaMutex;
    QObject::connect(&decoder, &DecoderObject::sendGGAData, &decoder, [&](QByteArray bytes) {
        QMutexLocker lock(&ggaMutex);
        ggaForwarded << bytes;
    }, Qt::DirectConnection);

    QElapsedTimer clock;
    clock.start();
    EmissionRecorder recorder(&decoder, &clock);
    decoder.setRecPara(0, 8);
    QVERIFY(startDecoder(decoder));

    QVERIFY(openRouted(link, sim, port));
    QTest::qWait(100);
    recsim::StreamOptions options;
    options.linesPerSecond = 20;
    sim.stream(script, options);

    QTRY_VERIFY_WITH_TIMEOUT(!sim.isStreaming(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(([&] { QMutexLocker lock(&ggaMutex); return ggaForwarded.size() == 30; }()), 10000);
    QTest::qWait(1300);   // the last epochs reach an emission
    link.router()->stop();
    quitThread(link.device(), 5000, false);
    stopDecoder(decoder);

    const QList<Emission> emissions = recorder.emissions();
    QVERIFY2(emissions.size() >= 4 && emissions.size() <= 8, qPrintable(QString::number(emissions.size())));
    QVERIFY(emissions.first().atMs >= 1000);
    QSet<int> seen;
    int epochsSeen = 0;
    for (int i = 0; i < emissions.size(); ++i) {
        const Emission &e = emissions.at(i);
        QCOMPARE(e.index, 0);
        if (i > 0) {
            QVERIFY2(e.atMs - emissions.at(i - 1).atMs >= 990, qPrintable(QString::number(e.atMs - emissions.at(i - 1).atMs)));
            // On a loaded machine a second may bring only the rest of the previous epoch (its RMC), so
            // the time of an emission never goes back but may repeat.
            QVERIFY(timeText(e.record) >= timeText(emissions.at(i - 1).record));
        }
        // Each emission carries only the satellites reported since the previous one.
        const SatInfoTable &gsv = e.record.gsvSats;
        for (int s = 0; s < kSatSystemCount; ++s) {
            if (s != SysGPS)
                QCOMPARE(gsv.count[s], 0);
        }
        for (int j = 0; j < gsv.count[SysGPS]; ++j) {
            const int prn = gsv.sat[SysGPS][j].prn;
            QVERIFY2(!seen.contains(prn), qPrintable(QString("PRN %1 sent twice").arg(prn)));
            seen.insert(prn);
        }
        epochsSeen += gsv.count[SysGPS];
        // satsUsed is -1 after an emission and the four satellites of the newest epoch's GSA once
        // one has come, however many epochs the emission spans.
        QCOMPARE(e.record.satsUsed, gsv.count[SysGPS] == 0 ? -1 : 4);
        QCOMPARE(e.record.lat, 48.1173);
        QCOMPARE(e.record.horSpeed, 5.144444444444445);
    }
    QVERIFY2(epochsSeen >= 25, qPrintable(QString::number(epochsSeen)));

    QMutexLocker lock(&ggaMutex);
    QCOMPARE(ggaForwarded.size(), 30);
    QCOMPARE(ggaForwarded.first(), gga("120010.00") + "\r\n");
}

void DecoderStreamTest::chunkLimits()
{
    // The decoder outlives the router: a router hands on what it holds when it stops.
    DecoderObject decoder;
    MsgTransferStation router(0);
    QVERIFY(router.AddDemanderFunc(decoder.m_demander, QStringLiteral("DecoderObject")) >= 0);
    QElapsedTimer clock;
    clock.start();
    EmissionRecorder recorder(&decoder, &clock);
    decoder.setRecPara(1, 8);
    QVERIFY(startDecoder(decoder));
    QVERIFY(startAndSettle(router));

    // Exactly 102,400 bytes: taken.
    const QByteArray taken = chunkEndingWith(gga("010203", "1000.000"), LineDecoder::kMaxChunk);
    QCOMPARE(taken.size(), 102400);
    router.onUpdataBuffer(taken);
    QTRY_COMPARE_WITH_TIMEOUT(router.inboundPending(), 0, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 1, 5000);
    QCOMPARE(timeText(recorder.emissions().at(0).record), QString("01:02:03.000"));
    QCOMPARE(recorder.emissions().at(0).record.lat, 10.0);
    QCOMPARE(recorder.emissions().at(0).index, 1);

    // 102,401 bytes: dropped whole, so its position never arrives.
    const QByteArray dropped = chunkEndingWith(gga("040506", "2000.000"), LineDecoder::kMaxChunk + 1);
    QCOMPARE(dropped.size(), 102401);
    router.onUpdataBuffer(dropped);
    QTRY_COMPARE_WITH_TIMEOUT(router.inboundPending(), 0, 5000);
    router.onUpdataBuffer(gga("070809", ""));   // time only
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 2, 5000);
    const PosResultInfo second = recorder.emissions().at(1).record;
    QCOMPARE(timeText(second), QString("07:08:09.000"));
    QCOMPARE(second.lat, 10.0);

    router.stop();
    stopDecoder(decoder);
}

void DecoderStreamTest::splitLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    const QByteArray g = gga("123519");
    QTest::newRow("two lines and a rest") << QByteArray(g + g + "$GPG") << QList<QByteArray>{g, g};
    QTest::newRow("binary with zero byte, then a sentence") << (QByteArray("\xb5\x62\x01\x00\x07", 5) + g)
                                                           << QList<QByteArray>{g};
    QTest::newRow("text before the sentence is kept") << QByteArray("abc" + g) << QList<QByteArray>{"abc" + g};
    QTest::newRow("multi-byte character before the sentence") << QByteArray("\xc3\xa9" + g) << QList<QByteArray>{g};
    QTest::newRow("binary without sentence dropped") << QByteArray("#\x00\x01\x02\r\n", 6) << QList<QByteArray>();
    QTest::newRow("lone LF is no line end") << QByteArray("abc\n") << QList<QByteArray>();
    QTest::newRow("broken bytes become ?") << QByteArray("$GP\xff\r\n") << QList<QByteArray>{"$GP?\r\n"};
}

void DecoderStreamTest::splitLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);
    QByteArray buffer = bytes;
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(::splitLines(buffer), lines);
    // A sentence cut out of binary bytes is still parsed.
    if (lines.size() == 1 && lines.first().startsWith("$GPGGA")) {
        DecoderContext ctx;
        dispatchLine(ctx, 8, lines.first());
        QCOMPARE(ctx.records[0].lat, 48.1173);
    }
}

void DecoderStreamTest::unfinishedLineIsBounded()
{
    QByteArray buffer(150000, 'a');
    QVERIFY(::splitLines(buffer).isEmpty());
    QCOMPARE(buffer.size(), 50000);
    buffer += "\r\n";
    const QList<QByteArray> lines = ::splitLines(buffer);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().size(), 50002);
    QVERIFY(buffer.isEmpty());

    // The work buffer keeps only its newest 409,600 bytes.
    LineDecoder decoder;
    decoder.setFamily(8);
    for (int i = 0; i < 5; ++i)
        decoder.feed(QByteArray(90000, 'b'));
    QVERIFY(decoder.workBufferSize() <= LineDecoder::kMaxUnfinishedLine);
}

void DecoderStreamTest::gsvAndGsaWaitForAnotherLine()
{
    LineDecoder decoder;
    decoder.setFamily(8);
    DecoderContext &ctx = decoder.context();
    const QByteArray gsv1 = nmea("GPGSV,2,1,05,01,10,20,30,02,10,20,30,03,10,20,30,04,10,20,30");
    const QByteArray gsv2 = nmea("GPGSV,2,2,05,05,10,20,30");
    decoder.feed(gga("123519") + gsv1 + gsv2);
    QVERIFY(ctx.newData);
    QCOMPARE(decoder.pendingCount(), 2);
    QCOMPARE(ctx.records[0].gsvSats.count[SysGPS], 0);
    decoder.feed(nmea("GPRMC,123520,A,4807.038,N,01131.000,E,10,054.7,191194,020.3,E,A"));
    QCOMPARE(decoder.pendingCount(), 0);
    QCOMPARE(ctx.records[0].gsvSats.count[SysGPS], 5);
    QCOMPARE(ctx.records[0].second, 20);

    // Only GSV and GSA: nothing to emit; the waiting lines are bounded.
    LineDecoder quiet;
    quiet.setFamily(8);
    for (int i = 0; i < 300; ++i)
        quiet.feed(gsv2 + nmea("GPGSA,A,3,01,02,03,04,,,,,,,,,1.0,0.6,0.8"));
    QVERIFY(!quiet.context().newData);
    QCOMPARE(quiet.pendingCount(), LineDecoder::kMaxPendingLines);
}

void DecoderStreamTest::gsaCountCoversOneEpoch_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("satsUsed");
    const QByteArray gpsGsa = nmea("GPGSA,A,3,01,02,03,04,,,,,,,,,1.0,0.6,0.8");
    const QByteArray glonassGsa = nmea("GLGSA,A,3,65,66,67,,,,,,,,,,1.0,0.6,0.8");
    const QByteArray gpsGsv = nmea("GPGSV,1,1,01,01,40,120,38");
    const QByteArray glonassGsv = nmea("GLGSV,1,1,01,65,40,120,38");
    const QByteArray rmc = nmea("GPRMC,123520,A,4807.038,N,01131.000,E,10,054.7,191194,020.3,E,A");
    QByteArray threeEpochs, perSystem, noFix;
    for (int k = 0; k < 3; ++k) {
        threeEpochs += gga("12352" + QByteArray::number(k)) + gpsGsa + glonassGsa + gpsGsv + rmc;
        perSystem += gga("12352" + QByteArray::number(k)) + gpsGsa + gpsGsv + glonassGsa + glonassGsv + rmc;
    }
    noFix = threeEpochs + gga("123523") + nmea("GNGSA,A,1,,,,,,,,,,,,,,,,1") + gpsGsv + rmc;
    QTest::newRow("three epochs, GSA block then GSV") << threeEpochs << 7;
    QTest::newRow("three epochs, GSA beside each system's GSV") << perSystem << 7;
    QTest::newRow("newest epoch has no fix") << noFix << 0;
    QTest::newRow("no GSA at all") << QByteArray(gga("123520") + gpsGsv + rmc) << -1;
}

void DecoderStreamTest::gsaCountCoversOneEpoch()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, satsUsed);
    LineDecoder decoder;
    decoder.setFamily(8);
    decoder.feed(stream);
    QCOMPARE(decoder.pendingCount(), 0);
    QCOMPARE(decoder.takeRecord(0).satsUsed, satsUsed);
}

void DecoderStreamTest::capturedReceiverCountsOneEpochInUse()
{
    // A real receiver's NMEA at 5 epochs a second, sent 12 epochs a second (200 lines) so that each
    // emission spans many epochs. Read from the capture: each epoch's GSA sentences list 14 or 15
    // satellites (GPS 8 or 9, BDS 3, GLONASS 3), the count of the GGA sentence beside them.
    QFile file(sharedCapture(QStringLiteral("nmea/gpsd-quectel-l76k-nmea.log")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray capture = recsim::withReceiverLineEnds(file.readAll());
    int cut = 0;
    for (int line = 0; line < 700 && cut >= 0; ++line)
        cut = capture.indexOf('\n', cut) + 1;
    QVERIFY(cut > 0);

    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    const quint16 port = sim.startTcp();
    QVERIFY(port != 0);
    RoutedLink link(RoutedLink::Kind::Tcp, 0);
    DecoderObject decoder;
    QVERIFY(link.router()->AddDemanderFunc(decoder.m_demander, QStringLiteral("DecoderObject")) >= 0);
    QElapsedTimer clock;
    clock.start();
    EmissionRecorder recorder(&decoder, &clock);
    decoder.setRecPara(0, 8);
    QVERIFY(startDecoder(decoder));
    QVERIFY(openRouted(link, sim, port));
    recsim::StreamOptions options;
    options.linesPerSecond = 200;
    sim.stream(capture.left(cut), options);
    QTRY_VERIFY_WITH_TIMEOUT(!sim.isStreaming(), 15000);
    QTest::qWait(1300);   // the last lines reach an emission
    link.router()->stop();
    quitThread(link.device(), 5000, false);
    stopDecoder(decoder);

    const QList<Emission> emissions = recorder.emissions();
    int counted = 0;
    for (const Emission &e : emissions) {
        QVERIFY2(e.record.satsUsed == -1 || e.record.satsUsed == 14 || e.record.satsUsed == 15,
                 qPrintable(QString("%1 satellites in use at %2").arg(e.record.satsUsed).arg(timeText(e.record))));
        QVERIFY(e.record.satsInUse == 14 || e.record.satsInUse == 15);
        counted += e.record.satsUsed != -1;
    }
    QVERIFY2(counted >= 2, qPrintable(QString("%1 of %2 emissions counted satellites").arg(counted).arg(emissions.size())));
}

void DecoderStreamTest::selectedAntennaIsEmitted()
{
    DecoderObject decoder;
    QElapsedTimer clock;
    clock.start();
    EmissionRecorder recorder(&decoder, &clock);
    decoder.setRecPara(2, 8);
    decoder.onGetCurAntIndex(1);
    decoder.onGetCurAntIndex(2);   // ignored
    QCOMPARE(decoder.currentAntenna(), 1);
    QVERIFY(startDecoder(decoder));
    decoder.onUpdataBuffer(gga("101010") + nmea("GPGGAH,111111,4807.038,S,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")
                           + nmea("GPGSVH,1,1,01,07,45,120,38") + gga("101011"), 2);
    decoder.onUpdataBuffer(QByteArray(), 2);                             // empty: dropped
    decoder.onUpdataBuffer(QByteArray(LineDecoder::kMaxChunk + 1, 'z'), 2);   // too big: dropped
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 1, 5000);
    const Emission e = recorder.emissions().at(0);
    QCOMPARE(e.index, 2);
    QCOMPARE(timeText(e.record), QString("11:11:11.000"));
    QCOMPARE(e.record.lat, -48.1173);
    QCOMPARE(e.record.gsvSats.count[SysGPS], 1);

    // After initPosInfo the records start afresh: a time-only GGA gives no position. Lines given
    // to onDecodeBuffer are parsed at once, GSV included.
    decoder.initPosInfo();
    decoder.onDecodeBuffer({QString::fromLatin1(nmea("GPGSVH,1,1,01,09,45,120,38"))});
    decoder.onUpdataBuffer(nmea("GPGGAH,121212,,,,,0,00,,,M,,M,,"), 2);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 2, 5000);
    const PosResultInfo afresh = recorder.emissions().at(1).record;
    QCOMPARE(timeText(afresh), QString("12:12:12.000"));
    QCOMPARE(afresh.lat, kUnsetDouble);
    QCOMPARE(afresh.gsvSats.count[SysGPS], 1);
    QCOMPARE(afresh.gsvSats.sat[SysGPS][0].prn, 9);
    stopDecoder(decoder);
}

QTEST_GUILESS_MAIN(DecoderStreamTest)
#include "tst_decoderstream.moc"
