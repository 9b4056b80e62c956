// Frame cutting and per-type statistics of RTCM 3 streams.

#include "rtcmmsgstat.h"
#include "rtcmstattable.h"
#include "rtcmtestframes.h"

#include <QHeaderView>
#include <QMap>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QtTest>

using namespace RtcmTest;

namespace {

// "type:count:numSats:lastSize:avgLength" per record, in record order, joined by ";".
QString describe(const RtcmStatistics &stats)
{
    QStringList parts;
    for (const RtcmMsgStat &r : stats.records())
        parts << QStringLiteral("%1:%2:%3:%4:%5").arg(r.type).arg(r.count).arg(r.numSats).arg(r.lastSize).arg(r.avgLength);
    // The join keeps the order of records(), so comparing two of these strings also compares the
    // order of the types, and a statistics object without records gives an empty string.
    return parts.join(QLatin1Char(';'));
}

// Sums the counts over all types. An MSM merged into the previous message of its type adds
// nothing, so the total can be lower than the number of frames fed.
int totalCount(const RtcmStatistics &stats)
{
    int n = 0;
    for (const RtcmMsgStat &r : stats.records())
        n += r.count;
    return n;
}

// The default 0x11 is not the preamble 0xD3, so these bytes can never start a frame candidate,
// only lie between frames or fill up a false one.
QByteArray noise(int n, char c = 0x11)
{
    return QByteArray(n, c);
}

// Epoch field of GPS time-of-week seconds (milliseconds in 30 bits).
quint32 gpsEpoch(int seconds, int ms = 0)
{
    // The product fits both int and the 30-bit field for any time of week: 604,800 s gives
    // 604,800,000 ms, below 2^30 = 1,073,741,824.
    return quint32(seconds * 1000 + ms);
}

// `frames` frames with bytes outside frames between some of them: station messages, MSM epochs
// (each counted on its own) and frames of every length up to the longest.
QByteArray generatedStream(int frames)
{
    // The fixed seed gives the same stream on every run.
    QRandomGenerator random(31);
    QByteArray out;
    for (int k = 0; k < frames; ++k) {
        switch (k % 4) {
        case 0:
            out += plainFrame(1005, 19);
            break;
        case 1:
            // The type cycles through 1074, 1084 and 1094. The multiple message flag is off, so no
            // MSM merges with another, and the payload of at least 22 bytes is just long enough
            // for its satellites to be read.
            out += msmFrame(1074 + 10 * (k % 3), gpsEpoch(k), false, 1 + k % 20, random.bounded(22, 300));
            break;
        case 2:
            out += plainFrame(1230, random.bounded(2, 1024));
            break;
        default:
            out += plainFrame(1033, random.bounded(2, 200)) + noise(random.bounded(0, 40));
            break;
        }
    }
    return out;
}

// The records of the frames a plain scan finds, each frame given to the statistics on its own.
QString countedOneByOne(const QByteArray &data, int *frames)
{
    // With atEnd false, an incomplete frame at the end of the data is left out, just as statistics
    // still waiting for its remaining bytes would not have counted it.
    const ScanResult scan = referenceScan(reinterpret_cast<const unsigned char *>(data.constData()), data.size(), false);
    RtcmStatistics stats;
    for (const auto &f : scan.frames)
        stats.addBytes(data.mid(f.first, f.second + 6));
    *frames = scan.frames.size();
    return describe(stats);
}

} // namespace

// Each _data slot fills the table for the slot of the same name. streams() checks hand-written
// cases read by read; the other two stream tests compare the statistics with a separate count of
// the same bytes.
class TestRtcmStats : public QObject
{
    Q_OBJECT
private slots:
    void streams_data();
    void streams();
    void sameCountsWhateverTheReads_data();
    void sameCountsWhateverTheReads();
    void averageDoesNotOverflow();
    void captureCountsMatchIndependentWalk_data();
    void captureCountsMatchIndependentWalk();
    void tableShowsRecords();
};

void TestRtcmStats::streams_data()
{
    // One total is expected per chunk, so a row pins down the read in which a frame is counted and
    // not just the final result.
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<int>>("totalAfterChunk");
    QTest::addColumn<QString>("records");

    const QByteArray f1005 = plainFrame(1005, 19);
    const QByteArray f1005b = plainFrame(1005, 19, 0x22);
    const QByteArray msm = msmFrame(1074, gpsEpoch(1000), false, 9);

    QTest::newRow("one frame") << QList<QByteArray>{f1005} << QList<int>{1} << "1005:1:0:19:19";
    // The cuts fall inside the header, right after it, inside the payload and before the last CRC
    // byte. The frame has 19 + 6 = 25 bytes, so the last cut is at 24.
    for (int cut : {1, 2, 3, 10, int(f1005.size()) - 1}) {
        QTest::addRow("split at %d", cut) << QList<QByteArray>{f1005.left(cut), f1005.mid(cut)}
                                           << QList<int>{0, 1} << "1005:1:0:19:19";
    }
    QTest::newRow("noise around frames")
        << QList<QByteArray>{noise(7) + f1005 + noise(3) + msm + noise(5)} << QList<int>{2}
        << "1005:1:0:19:19;1074:1:9:40:40";
    QTest::newRow("bad crc skipped, next frame counted")
        << QList<QByteArray>{corrupt(f1005) + f1005b} << QList<int>{1} << "1005:1:0:19:19";
    {
        // A bad frame whose declared length covers a valid frame: the one-byte resync finds it.
        QByteArray outer = QByteArray("\xD3\x00", 2) + char(f1005.size() + 4) + f1005 + noise(7);
        // The outer frame is complete within this read: it declares 25 + 4 = 29 payload bytes, and
        // with 3 CRC bytes needs 32 after its header, which are the 25 of the inner frame and 7 of
        // noise. Its CRC can therefore be checked and rejected at once.
        QTest::newRow("resync finds frame inside bad one") << QList<QByteArray>{outer} << QList<int>{1}
                                                           << "1005:1:0:19:19";
    }
    {
        // A false preamble announcing 1023 bytes holds the scan until they have arrived.
        const QByteArray falseStart = QByteArray("\xD3\x03\xFF", 3);
        // The candidate needs 3 + 1023 + 3 = 1,029 bytes. After two reads there are 3 + 25 + 400 =
        // 428, so nothing is counted; the third read brings 1,128, the CRC fails, and the scan
        // moves on to the real frame.
        QTest::newRow("false preamble past end")
            << QList<QByteArray>{falseStart + f1005, noise(400), noise(700)} << QList<int>{0, 0, 1}
            << "1005:1:0:19:19";
    }
    {
        QByteArray full;
        // Each frame is 1018 + 6 = 1,024 bytes, so 50 of them make 51,200; the next row adds a
        // single byte to that.
        for (int k = 0; k < 50; ++k)
            full += plainFrame(1230, 1018);
        QTest::newRow("51200 bytes in one read") << QList<QByteArray>{full} << QList<int>{50}
                                                 << "1230:50:0:1018:1018";
        QTest::newRow("51201 bytes in one read")
            << QList<QByteArray>{noise(1) + full, f1005} << QList<int>{50, 51}
            << "1230:50:0:1018:1018;1005:1:0:19:19";
        // A large read that completes a frame held from the read before and ends inside another.
        QTest::newRow("large read between held frame parts")
            << QList<QByteArray>{f1005.left(5), f1005.mid(5) + full + full + f1005b.left(7), f1005b.mid(7)}
            << QList<int>{0, 101, 102} << "1005:2:0:19:19;1230:100:0:1018:1018";
    }
    {
        // The longest frames, and the two just below them, split so that the buffer holds all of a
        // frame but its last byte: for the longest one that is MaxHeldBytes (1,028 bytes). Each is
        // held whole, never dropped, and counts once, when its last byte has come.
        const int longest = 1023 + 6;
        for (int total : {longest - 2, longest - 1, longest}) {
            const QByteArray f = plainFrame(1230, total - 6);
            // Both %1 markers are replaced by the one argument: with a single message, last size
            // and average are the same payload length.
            const QString record = QStringLiteral("1230:1:0:%1:%1").arg(total - 6);
            QTest::addRow("%d-byte frame, last byte in the next read", total)
                << QList<QByteArray>{f.left(total - 1), f.right(1)} << QList<int>{0, 1} << record;
            QTest::addRow("%d-byte frame behind a frame and noise, then its last byte and the next frame", total)
                << QList<QByteArray>{f1005 + noise(5) + f.left(total - 1), f.right(1) + f1005b.left(10), f1005b.mid(10)}
                << QList<int>{1, 2, 3} << QStringLiteral("1005:2:0:19:19;") + record;
            QList<QByteArray> bytes;
            QList<int> counts;
            for (int k = 0; k < total; ++k) {
                bytes << f.mid(k, 1);
                counts << (k + 1 == total ? 1 : 0);
            }
            QTest::addRow("%d-byte frame in one-byte reads", total) << bytes << counts << record;
        }
    }
    // The satellites add up, 5 + 4 + 3 = 12, but the last size and the average stay at 30: only
    // the message that opens an epoch contributes its length.
    QTest::newRow("multiple message merges satellites")
        << QList<QByteArray>{msmFrame(1074, gpsEpoch(500), true, 5, 30)
                             + msmFrame(1074, gpsEpoch(500), true, 4, 50)
                             + msmFrame(1074, gpsEpoch(500), false, 3, 60)}
        << QList<int>{1} << "1074:1:12:30:30";
    // The first two messages merge and the third opens a new epoch, replacing the satellites with
    // its own 6. The average takes the opening lengths only: (30 + 101) / 2 = 65.5, cut to 65.
    QTest::newRow("next epoch counts again")
        << QList<QByteArray>{msmFrame(1074, gpsEpoch(500), true, 5, 30)
                             + msmFrame(1074, gpsEpoch(500), false, 4, 50)
                             + msmFrame(1074, gpsEpoch(501), false, 6, 101)}
        << QList<int>{2} << "1074:2:6:101:65";
    // Epochs are compared in whole seconds: 500,100 ms and 500,600 ms both give 500, so the
    // satellites add up to 5 + 2 = 7.
    QTest::newRow("same second merges epochs")
        << QList<QByteArray>{msmFrame(1077, gpsEpoch(500, 100), true, 5) + msmFrame(1077, gpsEpoch(500, 600), false, 2)}
        << QList<int>{1} << "1077:1:7:40:40";
    QTest::newRow("repeated station message")
        << QList<QByteArray>{f1005 + f1005b + f1005} << QList<int>{3} << "1005:3:0:19:19";
    QTest::newRow("integer mean")
        << QList<QByteArray>{plainFrame(1033, 100) + plainFrame(1033, 101)} << QList<int>{2} << "1033:2:0:101:100";
    // The frame is built with 4 satellites, but a payload of 21 bytes is one short of the length
    // from which they are read, so it counts with 0.
    QTest::newRow("short msm has no satellites")
        << QList<QByteArray>{msmFrame(1084, 0, false, 4, 21)} << QList<int>{1} << "1084:1:0:21:21";
    // The epochs differ, yet the second and third messages merge because the one before each had
    // the flag set. The third clears it, so the fourth counts anew: count 2, with that message's
    // single satellite.
    QTest::newRow("sbas msm merges while flagged")
        << QList<QByteArray>{msmFrame(1104, gpsEpoch(10), true, 2) + msmFrame(1104, gpsEpoch(20), true, 3)
                             + msmFrame(1104, gpsEpoch(30), false, 1) + msmFrame(1104, gpsEpoch(40), false, 1)}
        << QList<int>{2} << "1104:2:1:40:40";
    {
        // Frames too short for the fields read: counted, nothing read past the frame.
        QByteArray empty = frame(QByteArray());
        QByteArray tiny = frame(QByteArray("\x43\x20", 2)); // type 1074 with a 2-byte payload
        // The empty records string makes streams() skip the record comparison, so this row checks
        // only that both frames were counted.
        QTest::newRow("short frames") << QList<QByteArray>{empty + tiny} << QList<int>{2} << QString();
    }
}

void TestRtcmStats::streams()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<int>, totalAfterChunk);
    QFETCH(QString, records);

    RtcmStatistics stats;
    for (int k = 0; k < chunks.size(); ++k) {
        stats.addBytes(chunks.at(k));
        QCOMPARE(totalCount(stats), totalAfterChunk.at(k));
        // Checked after every read, not just at the end, since a buffer that grew too far in
        // between could have shrunk again by the last one.
        QVERIFY2(stats.frameBuffer().size() <= RtcmStatistics::MaxHeldBytes,
                 qPrintable(QStringLiteral("after read %1 the statistics hold %2 bytes, more than %3")
                                .arg(k + 1).arg(stats.frameBuffer().size()).arg(RtcmStatistics::MaxHeldBytes)));
    }
    if (!records.isEmpty())
        QCOMPARE(describe(stats), records);
}

void TestRtcmStats::sameCountsWhateverTheReads_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("frames");   // frames in the stream; -1: as many as a plain scan finds
    QTest::addColumn<int>("shortest"); // read sizes are drawn from [shortest, longest]; 0: one read
    QTest::addColumn<int>("longest");

    QByteArray captures;
    for (const QString &path : captureFiles())
        captures += readCapture(path);
    const QByteArray generated = generatedStream(8000);
    // The stream must be several times longer than the largest read of 200,000 bytes, or those
    // rows would never cut it.
    QVERIFY(generated.size() > 1000000);

    const struct
    {
        const char *name;
        int shortest;
        int longest;
    } reads[] = {
        {"one read", 0, 0},
        {"7-byte reads", 7, 7},
        {"4 KiB reads", 4096, 4096},
        {"1 to 4 KiB reads", 1, 4096},
        {"40,000-byte reads", 40000, 40000},
        {"51,200-byte reads", 51200, 51200},
        {"51,201-byte reads", 51201, 51201},
        {"200,000-byte reads", 200000, 200000},
        {"40 to 200 KB reads", 40000, 200000},
    };
    for (const auto &r : reads) {
        QTest::addRow("generated, %s", r.name) << generated << 8000 << r.shortest << r.longest;
        // Without captures the data is empty and the row fails in the test itself, rather than
        // passing on nothing.
        QTest::addRow("captures, %s", r.name) << captures << -1 << r.shortest << r.longest;
    }
}

void TestRtcmStats::sameCountsWhateverTheReads()
{
    QFETCH(QByteArray, data);
    QFETCH(int, frames);
    QFETCH(int, shortest);
    QFETCH(int, longest);
    QVERIFY2(!data.isEmpty(), kNoCaptures);

    int found = 0;
    const QString expected = countedOneByOne(data, &found);
    // For the generated stream the number of frames is known, which checks the plain scan before
    // its result serves as the reference.
    if (frames >= 0)
        QCOMPARE(found, frames);
    QVERIFY(found > 0);

    RtcmStatistics stats;
    QRandomGenerator random(17);
    for (int pos = 0; pos < data.size();) {
        // The upper bound of bounded() is exclusive, hence the + 1: sizes 7 and 7 draw from [7, 8)
        // and give 7. qMin shortens the last read to what is left.
        const int n = shortest == 0 ? data.size() : qMin(data.size() - pos, int(random.bounded(shortest, longest + 1)));
        stats.addBytes(data.constData() + pos, n);
        pos += n;
        QVERIFY(stats.frameBuffer().size() <= RtcmStatistics::MaxHeldBytes);
    }
    QCOMPARE(describe(stats), expected);
    if (frames >= 0)
        QCOMPARE(totalCount(stats), frames);
}

void TestRtcmStats::averageDoesNotOverflow()
{
    RtcmStatistics stats;
    // 5 million messages of 1000 bytes: mean x count passes 2^32 long before the end.
    for (int k = 0; k < 5000000; ++k)
        stats.updateMsgStat(1230, 1000, 0, 0, 0);
    stats.updateMsgStat(1230, 1000, 0, 0, 0);
    // The sum of the lengths is about 5,000,000,000, beyond the 4,294,967,296 values of 32 bits. A
    // sum wrapped at that width would bring the average well below 1000.
    QCOMPARE(stats.records().first().avgLength, 1000);
    QCOMPARE(stats.records().first().count, 5000001);
}

void TestRtcmStats::captureCountsMatchIndependentWalk_data()
{
    QTest::addColumn<QString>("path");
    const QStringList files = captureFiles();
    for (const QString &path : files)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    if (files.isEmpty())
        QTest::newRow("captures") << QString(); // fails: the captures belong to this table
}

void TestRtcmStats::captureCountsMatchIndependentWalk()
{
    QFETCH(QString, path);
    const QByteArray data = readCapture(path);
    QVERIFY2(!data.isEmpty(), kNoCaptures);

    // Independent count: every CRC-valid frame counts, except an MSM that continues a multiple
    // message (the previous one of its type had the multiple message bit and the same epoch).
    struct Expected { int count = 0; int numSats = 0; quint64 epoch = 0; bool multi = false; };
    QMap<int, Expected> expected;
    // QMap sorts by type, so the order in which types first appear is kept here, to be compared
    // with the order of the records.
    QList<int> order;
    const QVector<QByteArray> frames = walkFrames(data);
    QVERIFY(!frames.isEmpty());
    for (const QByteArray &f : frames) {
        // Drops the 3 header bytes and the 3 CRC bytes, so the bit positions below count from the
        // start of the message.
        const QByteArray payload = f.mid(3, f.size() - 6);
        const int type = frameType(f);
        // Accepts 1071 to 1129 without the multiples of ten: 1077 / 10 is 107 and passes, 1080
        // leaves remainder 0 and does not. Payloads of 21 bytes or less are treated as plain
        // messages.
        const bool msm = type / 10 >= 107 && type / 10 <= 112 && type % 10 != 0 && payload.size() > 21;
        // The 30-bit epoch follows the 12-bit type and the 12-bit station number. Dividing
        // milliseconds by 1000 compares whole seconds.
        const quint64 epoch = msm ? getBits(payload, 24, 30) / 1000 : 0;
        const bool multi = msm && getBits(payload, 54, 1);
        // The satellite mask has one bit per satellite, so the number of set bits is the number of
        // satellites.
        const int sats = msm ? int(qPopulationCount(getBits(payload, 73, 64))) : 0;
        if (!expected.contains(type))
            order.append(type);
        // operator[] inserts an empty entry for a new type, so the contains() test above has to
        // come first, or no type would ever be added to the order.
        Expected &e = expected[type];
        if (e.count > 0 && e.multi && e.epoch == epoch) {
            e.numSats += sats;
        } else {
            ++e.count;
            e.numSats = sats;
        }
        // Updated for merged messages too, so that a chain of several parts continues from the
        // latest one and ends after the part whose flag is clear.
        e.epoch = epoch;
        e.multi = multi;
    }

    RtcmStatistics stats;
    // Chunks of varying sizes, as a link delivers them.
    quint32 seed = 12345;
    for (int pos = 0; pos < data.size();) {
        // A linear congruential step in quint32, which wraps by definition. With the fixed start
        // value the cuts are the same on each run; the upper 16 bits give sizes from 1 to 4,096.
        seed = seed * 1103515245u + 12345u;
        const int n = qMin(int(1 + (seed >> 16) % 4096), data.size() - pos);
        stats.addBytes(data.constData() + pos, n);
        pos += n;
    }

    QCOMPARE(stats.records().size(), order.size());
    for (int k = 0; k < order.size(); ++k) {
        const RtcmMsgStat &r = stats.records().at(k);
        QCOMPARE(r.type, order.at(k));
        QCOMPARE(r.count, expected.value(r.type).count);
        QCOMPARE(r.numSats, expected.value(r.type).numSats);
    }
}

// initStyleOption is protected in Qt's delegates. The using-declaration makes it public here, so
// the test can call it without painting a cell.
class ExposedDelegate : public CenterAlignDelegate
{
public:
    using CenterAlignDelegate::initStyleOption;
};

void TestRtcmStats::tableShowsRecords()
{
    QTableWidget table;
    RtcmStatTable::initStatTable(&table);
    QCOMPARE(table.columnCount(), 5);
    QCOMPARE(table.horizontalHeaderItem(0)->text(), QStringLiteral("Packet Type Received"));
    QCOMPARE(table.horizontalHeaderItem(4)->text(), QStringLiteral("Avg Length"));
    QVERIFY(qobject_cast<CenterAlignDelegate *>(table.itemDelegate()));
    QCOMPARE(table.editTriggers(), QAbstractItemView::NoEditTriggers);

    RtcmStatistics stats;
    stats.addBytes(plainFrame(1005, 19) + msmFrame(1074, 1000, false, 9));
    RtcmStatTable::refreshStatTable(&table, stats.records());
    QCOMPARE(table.rowCount(), 2);
    QStringList row1;
    for (int c = 0; c < 5; ++c)
        row1 << table.item(1, c)->text();
    // The columns are type, satellites, count, last size and average. Satellites come before the
    // count here, the reverse of describe().
    QCOMPARE(row1, (QStringList{"1074", "9", "1", "40", "40"}));

    table.resize(1600, 400);
    table.show();
    // Column widths may settle only once the shown table has handled its events, so the check is
    // repeated while the event loop runs, until it holds or times out.
    QTRY_VERIFY(table.columnWidth(0) > 220);

    ExposedDelegate delegate;
    QStyleOptionViewItem option;
    delegate.initStyleOption(&option, table.model()->index(0, 0));
    QCOMPARE(option.displayAlignment, Qt::AlignHCenter | Qt::AlignVCenter);
}

QTEST_MAIN(TestRtcmStats)
#include "tst_rtcmstats.moc"
