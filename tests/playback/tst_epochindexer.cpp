// The recorded-file indexer: the edge cases of tag choice and block borders at the real block size,
// random files on small blocks against a plain line walk written here, and a file chosen in the
// replay window while another is being indexed.
#include "decodefilethread.h"
#include "playbackview.h"

#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>

Q_DECLARE_METATYPE(EpochPos)

namespace {

constexpr int kBlock = DecodeFileThread::DefaultBlockSize;
const EpochPos kStart{1, 0};

struct Outcome
{
    int status = -1;
    QVector<EpochPos> index;
    QByteArray tag;
};

Outcome indexOf(const QString &path, int blockSize = kBlock)
{
    DecodeFileThread indexer(nullptr, blockSize);
    indexer.setFileInfo(path, QFileInfo(path).size());
    indexer.start();
    if (!indexer.wait(60000))
        return {};
    return {indexer.status(), indexer.index(), indexer.chosenTag()};
}

// Filler lines without any tag, up to exactly `length` bytes (at least 2), ending in CR LF.
QByteArray filler(int length)
{
    QByteArray out;
    out.reserve(length);
    static const QByteArray line = "$GPGSV,3,1,12,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75\r\n";
    while (out.size() + line.size() <= length)
        out += line;
    const int rest = length - out.size();
    if (rest >= 2)
        out += QByteArray(rest - 2, 'x') + "\r\n";
    else if (rest == 1)
        out.insert(out.size() - 2, 'x');
    return out;
}

QVector<EpochPos> entries(std::initializer_list<EpochPos> tags)
{
    QVector<EpochPos> out{kStart, kStart};
    for (const EpochPos &e : tags)
        out.append(e);
    return out;
}

// The tag lines' ends found by walking the file line by line, with the tag chosen from the probe
// block (the second block when the file holds two whole blocks, else the first).
struct Walk
{
    int status = 0;
    QList<qint64> ends;
};

Walk lineWalk(const QByteArray &file, int blockSize)
{
    static const char *const tags[] = {"$PMEND", "$BDEND", "DHV", "GGA", "#BESTPOSA", "#PSRPOSA"};
    const QByteArray probe = file.size() / blockSize > 1 ? file.mid(blockSize, blockSize) : file.left(blockSize);
    QByteArray tag;
    for (const char *t : tags) {
        if (probe.contains(t)) {
            tag = t;
            break;
        }
    }
    Walk walk;
    if (tag.isEmpty()) {
        walk.status = 2;
        return walk;
    }
    int start = 0;
    for (;;) {
        const int end = file.indexOf("\r\n", start);
        if (end < 0)
            break;
        if (file.mid(start, end - start).contains(tag))
            walk.ends.append(end + 2);
        start = end + 2;
    }
    walk.status = walk.ends.isEmpty() ? 5 : 0;
    return walk;
}

QByteArray randomFile(QRandomGenerator &random, int blockSize)
{
    static const QByteArray pieces[] = {"GGA", "$GNGGA,", "GG", "GA", "#BESTPOSA", "#BESTPOS", "#PSRPOSA", "$PMEND",
                                        "$PMEN", "$BDEND", "DHV", "DH", "\r", "\n", "\r\n", "\r\r\n", ",", "*5A"};
    QByteArray out;
    const int lines = random.bounded(1, 60);
    for (int l = 0; l < lines; ++l) {
        // Mostly short lines; now and then one longer than several blocks.
        const int length = random.bounded(8) == 0 ? random.bounded(blockSize, 5 * blockSize) : random.bounded(0, 40);
        QByteArray line;
        while (line.size() < length) {
            if (random.bounded(4) == 0)
                line += pieces[random.bounded(int(sizeof(pieces) / sizeof(pieces[0])))];
            else
                line += char('A' + random.bounded(26));
        }
        out += line;
        if (l + 1 < lines || random.bounded(3) != 0)
            out += "\r\n";
    }
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class EpochIndexerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void edgeCases_data();
    void edgeCases();
    void exactlyFourMiB();
    void stopDuringTheScan();
    void missingFile();
    void randomFilesOnSmallBlocks();
    void fileInfoRefusedWhileRunning();
    void fileChosenMidRunNeverGetsTheOldIndex_data();
    void fileChosenMidRunNeverGetsTheOldIndex();
    void lateReportOfAnEndedRunIsNotTaken();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void EpochIndexerTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
}

void EpochIndexerTest::edgeCases_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QVector<EpochPos>>("index");

    const QByteArray gga = "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76\r\n";
    const QByteArray rmc = "$GPRMC,092750.000,A,5321.6802,N,00630.3372,W,0.02,31.66,280511,,,A*43\r\n";
    const QByteArray psr = "#PSRPOSA,COM1,0,58.5,FINESTEERING,2167,144140.000;SOL_COMPUTED,SINGLE*2f\r\n";
    const QByteArray pmend = "$PMEND,1*5B\r\n";
    const int g = gga.size();
    const int r = rmc.size();

    QTest::newRow("empty") << QByteArray() << 2 << QByteArray() << entries({});
    QTest::newRow("no tag") << rmc + rmc << 2 << QByteArray() << entries({});
    QTest::newRow("only #PSRPOSA") << rmc + psr + rmc + psr << 0 << QByteArray("#PSRPOSA")
                                   << entries({{1, r + psr.size()}, {1, 2 * (r + psr.size())}});
    // "$PMEND" outranks "GGA" wherever they stand in the file.
    QTest::newRow("$PMEND over GGA") << gga + pmend + gga + gga + pmend << 0 << QByteArray("$PMEND")
                                     << entries({{1, g + pmend.size()}, {1, 3 * g + 2 * pmend.size()}});
    // Two tag lines, one with the tag twice: one entry per line.
    QTest::newRow("tag twice in a line") << QByteArray("GGA GGA\r\n") + gga << 0 << QByteArray("GGA")
                                         << entries({{1, 9}, {1, 9 + g}});

    // 4 MiB and more: the second block is probed; tags only in the first mean no tag.
    QTest::newRow("4 MiB, tags only in block 1") << gga + filler(2 * kBlock + 100 - g) << 2 << QByteArray()
                                                 << entries({});
    // Below two whole blocks the first block is probed.
    const QByteArray threeMiB = gga + filler(3 * 1024 * 1024 - g);
    QTest::newRow("3 MiB probed in its first block") << threeMiB << 0 << QByteArray("GGA") << entries({{1, g}});

    // "#BESTPOSA" cut after its sixth byte by the border of blocks 1 and 2.
    const QByteArray best = "#BESTPOSA,COM1,0,55.0,FINESTEERING*3d\r\n";
    const QByteArray cut = best + filler(kBlock - 6 - best.size()) + best + rmc;
    QTest::newRow("#BESTPOSA cut after 6 bytes") << cut << 0 << QByteArray("#BESTPOSA")
                                                 << entries({{1, best.size()}, {2, best.size() - 6}});

    // The tag line's CR is the last byte of block 1, its LF the first of block 2.
    const QByteArray ggaNoEnd = gga.left(g - 2);
    const QByteArray split = filler(kBlock - (g - 1)) + ggaNoEnd + "\r" + "\n" + rmc;
    QTest::newRow("CR|LF split") << split << 0 << QByteArray("GGA") << entries({{2, 1}});

    // A tag line that ends exactly on the last byte of block 1.
    const QByteArray atEnd = filler(kBlock - g) + gga + rmc + gga;
    QTest::newRow("line ends at the block end") << atEnd << 0 << QByteArray("GGA")
                                                << entries({{1, kBlock}, {2, r + g}});

    // A tag line that never ends: no entry; alone it gives status 5.
    QTest::newRow("unterminated tag line") << rmc + ggaNoEnd << 5 << QByteArray("GGA") << entries({});
    QTest::newRow("last tag line unterminated") << gga + rmc + ggaNoEnd << 0 << QByteArray("GGA")
                                                << entries({{1, g}});
}

void EpochIndexerTest::edgeCases()
{
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFETCH(QByteArray, tag);
    QFETCH(QVector<EpochPos>, index);
    const QString name = path(QStringLiteral("edge.log"));
    QVERIFY(writeFile(name, file));
    const Outcome outcome = indexOf(name);
    QCOMPARE(outcome.status, status);
    QCOMPARE(outcome.tag, tag);
    QCOMPARE(outcome.index, index);
}

void EpochIndexerTest::exactlyFourMiB()
{
    // Two blocks; the second is the last one and has the full block length.
    const QByteArray gga = "$GNGGA,132819.60,4134.49795459,N,09345.03431408,W,2,10,0.9,278.161,M,-31.442,M,6.6,0133*6A\r\n";
    const QByteArray file = filler(kBlock - 1000) + gga + filler(kBlock - gga.size() + 1000 - gga.size()) + gga;
    QCOMPARE(file.size(), 2 * kBlock);
    const QString name = path(QStringLiteral("four.log"));
    QVERIFY(writeFile(name, file));
    const Outcome outcome = indexOf(name);
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.index, entries({{1, kBlock - 1000 + gga.size()}, {2, kBlock}}));
}

void EpochIndexerTest::stopDuringTheScan()
{
    const QByteArray gga = "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76\r\n";
    QByteArray file;
    for (int i = 0; i < 200; ++i)
        file += gga;
    const QString name = path(QStringLiteral("stop.log"));
    QVERIFY(writeFile(name, file));

    // The owner asks for the stop while the indexer waits inside its second block.
    DecodeFileThread indexer(nullptr, 64);
    QSemaphore inBlock;
    QSemaphore goOn;
    indexer.setBlockHook([&](int block) {
        if (block == 2) {
            inBlock.release();
            goOn.acquire();
        }
    });
    QVERIFY(indexer.setFileInfo(name, file.size()));
    indexer.start();
    QVERIFY(inBlock.tryAcquire(1, 30000));
    indexer.requestStop();
    goOn.release();
    QVERIFY(indexer.wait(30000));
    QCOMPARE(indexer.status(), int(DecodeFileThread::Stopped));
    QVERIFY(indexer.index().isEmpty());

    // The next run starts afresh.
    indexer.setBlockHook(nullptr);
    QVERIFY(indexer.setFileInfo(name, file.size()));
    indexer.start();
    QVERIFY(indexer.wait(30000));
    QCOMPARE(indexer.status(), 0);
    QCOMPARE(indexer.index().size(), 202);
}

void EpochIndexerTest::missingFile()
{
    const Outcome outcome = indexOf(path(QStringLiteral("not-there.log")));
    QCOMPARE(outcome.status, int(DecodeFileThread::OpenFailed));
    QCOMPARE(outcome.index, entries({}));
}

void EpochIndexerTest::randomFilesOnSmallBlocks()
{
    QRandomGenerator random(20240517);
    const QString name = path(QStringLiteral("random.log"));
    int indexed = 0;
    for (int round = 0; round < 600; ++round) {
        const int blockSize = random.bounded(16, 65);
        const QByteArray file = randomFile(random, blockSize);
        QVERIFY(writeFile(name, file));
        const Walk walk = lineWalk(file, blockSize);
        const Outcome outcome = indexOf(name, blockSize);
        const QByteArray context = "round " + QByteArray::number(round) + ", block " + QByteArray::number(blockSize);
        QVERIFY2(outcome.status == walk.status, context.constData());
        if (walk.status == 2)
            continue;
        QVERIFY2(outcome.index.size() == walk.ends.size() + 2, context.constData());
        QCOMPARE(outcome.index.at(0), kStart);
        QCOMPARE(outcome.index.at(1), kStart);
        for (int i = 0; i < walk.ends.size(); ++i) {
            const EpochPos &e = outcome.index.at(i + 2);
            QVERIFY2(e.offset >= 1 && e.offset <= blockSize, context.constData());
            QVERIFY2(e.filePosition(blockSize) == walk.ends.at(i), context.constData());
        }
        indexed += walk.ends.isEmpty() ? 0 : 1;
    }
    // The rounds must have exercised the borders, not only the refusals.
    QVERIFY(indexed > 100);
}

void EpochIndexerTest::fileInfoRefusedWhileRunning()
{
    const QString name = path(QStringLiteral("running.log"));
    QVERIFY(writeFile(name, QByteArray("GGA\r\nGGA\r\nGGA\r\n")));
    DecodeFileThread indexer(nullptr, 16);
    QSemaphore inBlock;
    QSemaphore goOn;
    indexer.setBlockHook([&](int) {
        inBlock.release();
        goOn.acquire();
    });
    QVERIFY(indexer.setFileInfo(name, 15));
    indexer.start();
    QVERIFY(inBlock.tryAcquire(1, 30000));
    QVERIFY(!indexer.setFileInfo(path(QStringLiteral("other.log")), 99));
    QCOMPARE(indexer.path(), name);
    QCOMPARE(indexer.size(), qint64(15));
    goOn.release();
    QVERIFY(indexer.wait(30000));
    QCOMPARE(indexer.index().size(), 5);
}

void EpochIndexerTest::fileChosenMidRunNeverGetsTheOldIndex_data()
{
    QTest::addColumn<bool>("secondIsTooLarge");
    QTest::newRow("an indexable file") << false;
    QTest::newRow("a file of 2 GiB") << true;
}

void EpochIndexerTest::fileChosenMidRunNeverGetsTheOldIndex()
{
    QFETCH(bool, secondIsTooLarge);
    const QString first = path(QStringLiteral("first.log"));
    const QString second = path(QStringLiteral("second.log"));
    QByteArray five;
    for (int i = 0; i < 5; ++i)
        five += "$GPGGA,1*00\r\n$GPRMC,1*00\r\n";
    QVERIFY(writeFile(first, five));
    if (secondIsTooLarge) {
        QFile big(second);
        QVERIFY(big.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(big.resize(DecodeFileThread::FileSizeLimit)); // sparse
    } else {
        QVERIFY(writeFile(second, "$GPGGA,2*00\r\n$GPGGA,2*00\r\n"));
    }

    PlaybackView view(nullptr, 16);
    QSemaphore inFirst;
    QSemaphore goOn;
    std::atomic_int runs{0};
    view.indexer()->setBlockHook([&](int block) {
        if (block == 1 && runs.fetch_add(1) == 0) {
            inFirst.release();
            goOn.acquire();
        }
    });
    view.loadFile(first);
    QVERIFY(inFirst.tryAcquire(1, 30000));
    // The first file's run is still going when the second is chosen.
    view.loadFile(second);
    goOn.release();
    auto *tips = view.findChild<QLabel *>(QStringLiteral("TipsInfoLabel"));
    QVERIFY(tips);
    QTRY_VERIFY_WITH_TIMEOUT(!view.indexer()->isRunning() && !view.loadTimerActive(), 30000);
    QCoreApplication::processEvents();
    if (secondIsTooLarge) {
        QCOMPARE(view.epochCount(), qint64(0));
        QVERIFY(view.epochIndex().isEmpty());
        QCOMPARE(tips->text(), QStringLiteral("加载的文件不能打开！"));
        QCOMPARE(runs.load(), 1);
        QCOMPARE(view.indexer()->status(), int(DecodeFileThread::Stopped));
        return;
    }
    QCOMPARE(view.indexer()->path(), second);
    QCOMPARE(view.epochCount(), qint64(2));
    QCOMPARE(view.epochIndex(), indexOf(second, 16).index);
    QCOMPARE(tips->text(), QStringLiteral("加载文件完成！"));
    QCOMPARE(runs.load(), 2);
}

void EpochIndexerTest::lateReportOfAnEndedRunIsNotTaken()
{
    const QString first = path(QStringLiteral("ended.log"));
    const QString second = path(QStringLiteral("next.log"));
    QVERIFY(writeFile(first, "$GPGGA,1*00\r\n"));
    QByteArray three;
    for (int i = 0; i < 3; ++i)
        three += "$GPRMC,2*00\r\n$GPGGA,2*00\r\n";
    QVERIFY(writeFile(second, three));

    QSemaphore inSecond;
    QSemaphore goOn;
    PlaybackView view(nullptr, 16);
    // A failed check must not leave the run waiting in its hook while the window waits for it.
    struct Release
    {
        QSemaphore &semaphore;
        ~Release() { semaphore.release(8); }
    } release{goOn};
    view.indexer()->setBlockHook([&](int block) {
        if (block == 1 && view.indexer()->path() == second) {
            inSecond.release();
            goOn.acquire();
        }
    });
    view.loadFile(first);
    // The first run has ended, but its report has not been delivered when the next file is chosen.
    QVERIFY(view.indexer()->wait(30000));
    view.loadFile(second);
    QVERIFY(inSecond.tryAcquire(1, 30000));
    QCoreApplication::processEvents();
    QCOMPARE(view.epochCount(), qint64(0));
    QVERIFY(view.loadTimerActive());
    goOn.release();
    QTRY_VERIFY_WITH_TIMEOUT(!view.indexer()->isRunning() && !view.loadTimerActive(), 30000);
    QCOMPARE(view.epochCount(), qint64(3));
    QCOMPARE(view.epochIndex(), indexOf(second, 16).index);
    auto *tips = view.findChild<QLabel *>(QStringLiteral("TipsInfoLabel"));
    QCOMPARE(tips->text(), QStringLiteral("加载文件完成！"));
}

QTEST_MAIN(EpochIndexerTest)
#include "tst_epochindexer.moc"
