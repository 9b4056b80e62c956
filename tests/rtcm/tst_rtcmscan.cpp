// The RTCM 3 frame scan checks each candidate's CRC in constant time. It must find exactly what a
// plain scan finds (a full CRC at every preamble, written here): over the real captures, random
// bytes, runs of preamble bytes and frames hidden in them, and lengths at the bound; and the
// readers that carry an incomplete frame from chunk to chunk (the monitor's forwarding filter and
// its statistics) must pass on the same frames however the stream is cut.

#include "rtcmforward.h"
#include "rtcmframe.h"
#include "rtcmmsgstat.h"
#include "rtcmtestframes.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace RtcmTest;

namespace {

const char kPreamble = char(0xD3);

QByteArray randomBytes(quint32 seed, int size)
{
    QRandomGenerator random(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (char &c : out)
        c = char(random.bounded(256));
    return out;
}

// Random bytes in which about every second byte is a preamble, so candidates of every length overlap.
QByteArray preambleDense(quint32 seed, int size)
{
    QRandomGenerator random(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (char &c : out)
        c = random.bounded(2) ? kPreamble : char(random.bounded(256));
    return out;
}

QByteArray preambles(int n)
{
    return QByteArray(n, kPreamble);
}

ScanResult programScan(const QByteArray &data, bool atEnd)
{
    ScanResult result;
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    result.consumed = RtcmFrame::scan(p, data.size(), atEnd, [&](const unsigned char *frame, int length) {
        result.frames.append({int(frame - p), length});
    });
    return result;
}

ScanResult referenceScan(const QByteArray &data, bool atEnd)
{
    return RtcmTest::referenceScan(reinterpret_cast<const unsigned char *>(data.constData()), data.size(), atEnd);
}

QByteArray framesOf(const QByteArray &data, const ScanResult &scan)
{
    QByteArray out;
    for (const auto &f : scan.frames)
        out += data.mid(f.first, f.second + RtcmFrame::Overhead);
    return out;
}

// "type:count:numSats:lastSize:avgLength" per record, in record order.
QString describe(const RtcmStatistics &stats)
{
    QStringList parts;
    for (const RtcmMsgStat &r : stats.records())
        parts << QStringLiteral("%1:%2:%3:%4:%5").arg(r.type).arg(r.count).arg(r.numSats).arg(r.lastSize).arg(r.avgLength);
    return parts.join(QLatin1Char(';'));
}

// Chunk sizes: a fixed size, or (size 0) random sizes of 1 to 2,100 bytes.
QVector<int> cuts(int dataSize, int chunk, quint32 seed)
{
    QVector<int> sizes;
    QRandomGenerator random(seed);
    for (int pos = 0; pos < dataSize;) {
        const int n = qMin(dataSize - pos, chunk > 0 ? chunk : random.bounded(1, 2101));
        sizes.append(n);
        pos += n;
    }
    return sizes;
}

} // namespace

class TestRtcmScan : public QObject
{
    Q_OBJECT
private slots:
    void inputs_data();
    void scanFindsWhatAPlainScanFinds_data() { inputs_data(); }
    void scanFindsWhatAPlainScanFinds();
    void readersInChunksPassTheSameFrames_data();
    void readersInChunksPassTheSameFrames();
    void spansAgreeWithThePlainCrc();
    void spansFollowACarry();
    void spansAtTheEdgeOfWhatIsKept_data();
    void spansAtTheEdgeOfWhatIsKept();
};

void TestRtcmScan::inputs_data()
{
    QTest::addColumn<QByteArray>("data");

    const QStringList files = captureFiles();
    if (files.isEmpty())
        QTest::newRow("captures") << QByteArray(); // fails: the captures belong to this table
    QByteArray all;
    for (const QString &path : files) {
        const QByteArray bytes = readCapture(path);
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << bytes;
        all += bytes;
    }
    QTest::newRow("random bytes") << randomBytes(1, 65536);
    QTest::newRow("preamble bytes only") << preambles(20000);
    QTest::newRow("preamble-dense random bytes") << preambleDense(2, 30000);

    const QByteArray longest = plainFrame(1230, 1023);
    const QByteArray shortest = frame(QByteArray());
    const QByteArray station = plainFrame(1005, 19);
    QTest::newRow("frames inside preamble runs")
        << preambles(3000) + station + preambles(500) + longest + preambles(2000) + shortest + preambles(7);
    QTest::newRow("frames made of preambles")
        << preambles(10) + plainFrame(1005, 1023, kPreamble) + plainFrame(1005, 979, kPreamble) + preambles(1100);
    QTest::newRow("longest frames back to back") << longest + longest + plainFrame(1230, 1022) + longest;
    QTest::newRow("false start of the longest length")
        << QByteArray("\xD3\x03\xFF", 3) + longest + randomBytes(3, 1100) + longest;
    QTest::newRow("empty frames") << shortest + shortest + QByteArray(1, kPreamble) + shortest;
    QTest::newRow("bad frame holding a good one")
        << QByteArray("\xD3\x00", 2) + char(station.size() + 4) + station + QByteArray(7, 0x11);
    QTest::newRow("corrupt then good") << corrupt(longest) + longest + corrupt(station) + station;
    for (int cut : {1, 2, 3, 4, 6, 1028}) {
        QTest::addRow("last frame short by %d", cut) << station + preambles(5) + longest.left(longest.size() - cut);
    }
    QTest::newRow("captures mixed with preamble runs")
        << (all.size() < 70000 ? QByteArray()
                               : preambles(1029) + all.left(40000) + preambles(2500) + all.mid(40000, 30000)
                                     + preambleDense(4, 5000));
}

void TestRtcmScan::scanFindsWhatAPlainScanFinds()
{
    QFETCH(QByteArray, data);
    QVERIFY2(!data.isEmpty(), kNoCaptures);
    for (bool atEnd : {false, true}) {
        const ScanResult expected = referenceScan(data, atEnd);
        const ScanResult found = programScan(data, atEnd);
        QCOMPARE(found.consumed, expected.consumed);
        QCOMPARE(found.frames.size(), expected.frames.size());
        QVERIFY2(found.frames == expected.frames, atEnd ? "at end" : "more to come");
    }
    // Started inside the data, every offset of a preamble run included.
    for (int skip : {1, 2, 3, 5, 1029}) {
        const QByteArray rest = data.mid(skip);
        QVERIFY2(programScan(rest, true) == referenceScan(rest, true), qPrintable(QString::number(skip)));
    }
}

void TestRtcmScan::readersInChunksPassTheSameFrames_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("chunk");
    const QByteArray longest = plainFrame(1230, 1023);
    QByteArray captures;
    for (const QString &path : captureFiles())
        captures += readCapture(path).left(60000);
    const struct
    {
        const char *name;
        QByteArray data;
    } inputs[] = {
        {"captures", captures},
        {"preamble bytes only", preambles(12000)},
        {"preamble-dense", preambleDense(5, 20000)},
        {"frames inside preamble runs", preambles(1500) + longest + preambles(1029) + plainFrame(1005, 19)
                                            + preambles(2000) + longest + preambles(3)},
        {"random bytes", randomBytes(6, 20000)},
    };
    for (const auto &input : inputs) {
        for (int chunk : {1, 7, 1029, 4096, 0})
            QTest::addRow("%s in %d", input.name, chunk) << input.data << chunk;
    }
}

void TestRtcmScan::readersInChunksPassTheSameFrames()
{
    QFETCH(QByteArray, data);
    QFETCH(int, chunk);
    QVERIFY2(!data.isEmpty(), kNoCaptures);
    const ScanResult whole = referenceScan(data, false);
    const QByteArray expected = framesOf(data, whole);

    RtcmFrameFilter filter;
    RtcmStatistics chunked;
    QByteArray passed;
    int pos = 0;
    for (int n : cuts(data.size(), chunk, 7)) {
        const QByteArray piece = data.mid(pos, n);
        pos += n;
        passed += filter.feed(piece);
        chunked.addBytes(piece);
        QVERIFY(filter.carried() <= 1023 + RtcmFrame::Overhead);
    }
    QCOMPARE(passed.size(), expected.size());
    QVERIFY(passed == expected);
    QCOMPARE(filter.carried(), data.size() - whole.consumed);

    // The statistics count those frames, as if each had come on its own.
    RtcmStatistics oneByOne;
    for (const auto &f : whole.frames)
        oneByOne.addBytes(data.mid(f.first, f.second + RtcmFrame::Overhead));
    QCOMPARE(describe(chunked), describe(oneByOne));
}

void TestRtcmScan::spansAgreeWithThePlainCrc()
{
    // A buffer with valid frames at known places among random bytes; spans tried mostly in order of
    // their start, sometimes backwards, sometimes longer than a frame can be.
    QRandomGenerator random(11);
    QByteArray data = randomBytes(12, 3000);
    QVector<QPair<int, int>> planted;
    for (int k = 0; k < 12; ++k) {
        const QByteArray f = plainFrame(1005 + k, random.bounded(0, 1024));
        planted.append({data.size(), f.size()});
        data += f + randomBytes(13 + k, random.bounded(0, 300));
    }
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    auto plain = [p](int begin, int end) {
        const int n = end - begin;
        const quint32 stored = (quint32(p[end - 3]) << 16) | (quint32(p[end - 2]) << 8) | p[end - 1];
        return n >= 3 && bitwiseCrc24q(p + begin, n - 3) == stored;
    };

    Crc24qSpans spans(p);
    for (const auto &f : planted)
        QVERIFY(spans.endsWithItsCrc(f.first, f.first + f.second));
    int begin = 0;
    int hits = 0;
    for (int round = 0; round < 20000; ++round) {
        const int move = random.bounded(20);
        if (move == 0)
            begin = random.bounded(data.size() - 3);           // anywhere, backwards too
        else
            begin = qMin(begin + random.bounded(0, 40), data.size() - 3);
        int length = random.bounded(3, 1030);
        if (move == 1)
            length = random.bounded(1030, 3000);              // longer than any frame
        for (const auto &f : planted) {
            if (random.bounded(200) == 0 && f.first >= begin) {  // now and then a real frame
                begin = f.first;
                length = f.second;
            }
        }
        const int end = qMin(begin + length, data.size());
        const bool expected = plain(begin, end);
        hits += expected ? 1 : 0;
        QVERIFY2(spans.endsWithItsCrc(begin, end) == expected,
                 qPrintable(QStringLiteral("span %1 to %2").arg(begin).arg(end)));
    }
    QVERIFY(hits > 0);
    QVERIFY(!spans.endsWithItsCrc(10, 12)); // too short to hold a CRC
}

void TestRtcmScan::spansFollowACarry()
{
    // A carry that grows at its end (and moves in memory) and loses bytes at its front, as a
    // reader's buffer does: what is known stays right across both.
    QRandomGenerator random(21);
    const QByteArray good = plainFrame(1230, 1023);
    QByteArray carry;
    Crc24qSpans spans;
    int checked = 0;
    int found = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray piece = randomBytes(100 + quint32(round), random.bounded(0, 700));
        int planted = -1;
        if (random.bounded(3) == 0) {
            const int at = random.bounded(piece.size() + 1);
            piece.insert(at, good);
            planted = carry.size() + at;
        }
        carry += piece;
        carry.reserve(carry.size() + random.bounded(1, 5000)); // a new place now and then
        spans.setData(reinterpret_cast<const unsigned char *>(carry.constData()));
        const auto *p = reinterpret_cast<const unsigned char *>(carry.constData());
        if (planted >= 0) {
            QVERIFY(spans.endsWithItsCrc(planted, planted + good.size()));
            ++found;
        }
        for (int begin = random.bounded(qMax(1, carry.size() / 2)); begin + 3 <= carry.size(); begin += random.bounded(1, 60)) {
            const int end = qMin(carry.size(), begin + random.bounded(3, 1030));
            const quint32 stored = (quint32(p[end - 3]) << 16) | (quint32(p[end - 2]) << 8) | p[end - 1];
            const bool expected = end - begin >= 3 && bitwiseCrc24q(p + begin, end - begin - 3) == stored;
            QVERIFY2(spans.endsWithItsCrc(begin, end) == expected, qPrintable(QStringLiteral("round %1").arg(round)));
            ++checked;
        }
        const int drop = random.bounded(carry.size() + 1);
        carry.remove(0, drop);
        spans.dropFront(drop);
        if (carry.size() > 6000) {
            carry.clear();
            spans.reset();
        }
    }
    QVERIFY(checked > 10000);
    QVERIFY(found > 500);
}

void TestRtcmScan::spansAtTheEdgeOfWhatIsKept_data()
{
    QTest::addColumn<int>("offset"); // where the span starts, from the newest position no longer kept
    QTest::addColumn<bool>("good");
    for (int offset : {-3, -1, 0, 1, 3}) {
        QTest::addRow("frame at %d", offset) << offset << true;
        QTest::addRow("bad frame at %d", offset) << offset << false;
    }
}

void TestRtcmScan::spansAtTheEdgeOfWhatIsKept()
{
    // The spans keep the prefix values of the 2,048 positions up to the furthest end checked; a
    // span starting at the newest position that has left them must be answered by the plain CRC.
    QFETCH(int, offset);
    QFETCH(bool, good);
    constexpr int kKept = 2048;
    const QByteArray f = plainFrame(1230, 1023);
    const int begin = 1500;
    const int furthest = begin - offset + kKept;
    const QByteArray data = randomBytes(31, begin) + (good ? f : corrupt(f)) + randomBytes(32, furthest - begin - f.size() + 100);
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());

    Crc24qSpans spans(p);
    const int end = furthest - 20;
    const quint32 stored = (quint32(p[furthest - 3]) << 16) | (quint32(p[furthest - 2]) << 8) | p[furthest - 1];
    QCOMPARE(spans.endsWithItsCrc(end, furthest), bitwiseCrc24q(p + end, 17) == stored);
    QCOMPARE(spans.endsWithItsCrc(begin, begin + f.size()), good);
}

QTEST_MAIN(TestRtcmScan)
#include "tst_rtcmscan.moc"
