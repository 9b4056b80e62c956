// Result trees of whole series on virtual time, byte for byte against reviewed goldens
// (tests/data/agnss/<case>/), plus series sharing a second and a result directory that cannot be
// written. Runs with TZ=CST-8: directory stamps and the times inside ModuleData.txt are local times.
// A tree that differs is left in build/tests/agnss_results/<case> for a look.

#include "agnsstestkit.h"
#include "resultfiles.h"

#include <QDirIterator>
#include <QTextCodec>
#include <QtTest>

using namespace AgnssTest;
using recsim::families::AgnssReceiverOptions;

namespace {
const QString kStamp = QStringLiteral("20240305140700");
const QString kComplete = QStringLiteral("The test is complete and saved successfully.");
const QByteArray kHeader = "         Seq GPS Time(Week Second)  TTFF(from reset)  TTFF(from devicename)  Power On time "
                           "RTK Fix Time distance to set\r\r\n";

QMap<QString, QByteArray> treeOf(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(root).relativeFilePath(path), file.readAll());
    }
    return files;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class AgnssResultsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void goldenTrees_data();
    void goldenTrees();
    void twoSeriesInOneSecond();
    void unwritableDirectory();
    void averagesCountReachedMomentsOnly_data();
    void averagesCountReachedMomentsOnly();
};

void AgnssResultsTest::initTestCase()
{
    // The local 8-bit encoding of the texts in ModuleData.txt, whatever locale the machine runs.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(kStartMs).toString(QStringLiteral("yyyyMMddhhmmss")), kStamp);
}

void AgnssResultsTest::goldenTrees_data()
{
    QTest::addColumn<int>("tests");
    QTest::addColumn<bool>("sendData");
    QTest::addColumn<bool>("rtk");
    QTest::addColumn<bool>("fix");
    QTest::addColumn<int>("resetType");
    QTest::addColumn<QStringList>("reports");

    QTest::newRow("fix") << 3 << true << false << true << 0 << QStringList{kComplete};
    QTest::newRow("fix_rtk") << 2 << true << true << true << 2 << QStringList{kComplete};
    const QString noFix =
        QStringLiteral("GGA validity flag not found.please check the antenna and serial port output");
    QTest::newRow("no_fix") << 2 << true << false << false << 0 << QStringList{noFix, noFix, kComplete};
    QTest::newRow("no_assistance") << 2 << false << false << true << 1 << QStringList{kComplete};
}

void AgnssResultsTest::goldenTrees()
{
    QFETCH(int, tests);
    QFETCH(bool, sendData);
    QFETCH(bool, rtk);
    QFETCH(bool, fix);
    QFETCH(int, resetType);
    QFETCH(QStringList, reports);
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    QTemporaryDir program;
    const QString out = QStringLiteral(TESSAROX_BINARY_DIR "/tests/agnss_results/") + name;
    QDir(out).removeRecursively();
    QVERIFY(QDir().mkpath(out));

    auto config = makeConfig(program.path(), "[AGNSS]\nTestTimeOut=20\n");
    config->setResultDir(out);
    config->setTestCount(tests);
    config->setWaitTime(1);
    config->setRtkCheck(rtk);
    config->setResetType(resetType);
    config->setSendTimePos(true, true);
    // 31.2304 N 121.4737 E, 21 m is where the receiver is; the set position lies 12.345 m north and 2 m up.
    double lon = 0, lat = 0;
    offsetPosition(121.4737, 31.2304, 0.0, 12.345, &lon, &lat);
    config->setTruePosition(true, lon, lat, 23.0, QString());
    config->setAgnssData(captureBytes(QStringLiteral("gpsd-rtcm3.2.log")));

    AgnssReceiverOptions options;
    options.fix = fix;
    VirtualBench bench(config.get(), options);
    bench.engine->setSendData(sendData);
    QVERIFY(bench.run());
    QCOMPARE(bench.reports.all(), reports);

    const QString seriesDir = bench.engine->seriesDirectory();
    QCOMPARE(QFileInfo(seriesDir).fileName(), kStamp);
    const QByteArray result = readFile(seriesDir + QStringLiteral("/Result.log"));
    QVERIFY(result.startsWith(kHeader));
    QCOMPARE(result.count("\r\r\n"), tests + 3);
    QCOMPARE(result.count('\n'), tests + 3);

    const QMap<QString, QByteArray> produced = treeOf(out);
    const QMap<QString, QByteArray> golden = treeOf(QStringLiteral(TESSAROX_TEST_DATA_DIR "/agnss/") + name);
    QVERIFY2(!golden.isEmpty(), qPrintable(QStringLiteral("no golden tree for ") + name));
    QCOMPARE(produced.keys(), golden.keys());
    for (auto it = golden.constBegin(); it != golden.constEnd(); ++it)
        QVERIFY2(produced.value(it.key()) == it.value(), qPrintable(QStringLiteral("differs: ") + it.key()));
    QDir(out).removeRecursively();
}

void AgnssResultsTest::twoSeriesInOneSecond()
{
    QTemporaryDir program;
    auto config = makeConfig(program.path(), "[AGNSS]\n");
    const QString results = program.filePath(QStringLiteral("results"));
    config->setResultDir(results);
    QStringList dirs;
    for (int series = 0; series < 2; ++series) {
        config->clearResults();
        config->setTestCount(1 + series);
        config->setWaitTime(0);
        config->setAgnssData(captureBytes(QStringLiteral("gpsd-rtcm3.2.log")));
        VirtualBench bench(config.get()); // both clocks start at the same second
        QVERIFY(bench.run());
        QCOMPARE(bench.reports.all(), QStringList{kComplete});
        dirs << bench.engine->seriesDirectory();
    }
    QCOMPARE(QFileInfo(dirs.at(0)).fileName(), kStamp);
    QCOMPARE(QFileInfo(dirs.at(1)).fileName(), kStamp + QStringLiteral("_2"));
    // The first series' files were not touched by the second.
    QCOMPARE(readFile(dirs.at(0) + QStringLiteral("/Result.log")).count("\r\r\n"), 4);
    QCOMPARE(readFile(dirs.at(1) + QStringLiteral("/Result.log")).count("\r\r\n"), 5);
    QVERIFY(QFile::exists(dirs.at(1) + QStringLiteral("/2/RTCMData.log")));
    QVERIFY(!QFile::exists(dirs.at(0) + QStringLiteral("/2")));
}

void AgnssResultsTest::unwritableDirectory()
{
    QTemporaryDir program;
    auto config = makeConfig(program.path(), "[AGNSS]\n");
    // A result directory below a plain file can never be made (whoever runs the test, root included).
    QFile blocker(program.filePath(QStringLiteral("not-a-directory")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    config->setResultDir(blocker.fileName() + QStringLiteral("/results"));
    config->setTestCount(2);
    config->setWaitTime(0);
    config->setAgnssData(captureBytes(QStringLiteral("gpsd-rtcm3.2.log")));
    VirtualBench bench(config.get());
    QVERIFY(bench.run());
    QCOMPARE(bench.reports.all(),
             QStringList{QStringLiteral("The test is complete, but some result files could not be saved.")});
    const QString log = QString::fromLocal8Bit(readFile(program.filePath(QStringLiteral("TTFFlog.log"))));
    for (const QString &writer :
         {QStringLiteral("saveDataLog"), QStringLiteral("saveDataLogAll"), QStringLiteral("saveResultLog")})
        QCOMPARE(log.count(QStringLiteral("serialDealThread:%1: cannot write").arg(writer)), 2);
    QVERIFY(!log.contains(QStringLiteral("测试完成，保存成功")));
    QVERIFY(log.contains(QStringLiteral("测试完成，保存失败")));
}

void AgnssResultsTest::averagesCountReachedMomentsOnly_data()
{
    // Per test: seconds from the reset to the first fix and to the RTK fix, -1 when never reached.
    QTest::addColumn<QList<double>>("fixes");
    QTest::addColumn<QList<double>>("rtkFixes");
    QTest::addColumn<bool>("rtkCheck");
    QTest::addColumn<QByteArray>("ttffAverage");
    QTest::addColumn<QByteArray>("rtkAverage");
    QTest::newRow("a 10 s fix and a miss") << QList<double>{10, -1} << QList<double>{-1, -1} << false
                                          << QByteArray("Average TTFF time 10") << QByteArray("average RTK Fix time -1");
    QTest::newRow("a miss first") << QList<double>{-1, 12.5, 7.5} << QList<double>{-1, -1, -1} << false
                                  << QByteArray("Average TTFF time 10") << QByteArray("average RTK Fix time -1");
    QTest::newRow("no fix at all") << QList<double>{-1, -1} << QList<double>{-1, -1} << false
                                   << QByteArray("Average TTFF time -1") << QByteArray("average RTK Fix time -1");
    QTest::newRow("one RTK fix of two") << QList<double>{8, 9} << QList<double>{20, -1} << true
                                        << QByteArray("Average TTFF time 8.5") << QByteArray("average RTK Fix time 20");
    QTest::newRow("RTK fixes without the check") << QList<double>{8, 9} << QList<double>{20, 30} << false
                                                 << QByteArray("Average TTFF time 8.5")
                                                 << QByteArray("average RTK Fix time -1");
}

void AgnssResultsTest::averagesCountReachedMomentsOnly()
{
    QFETCH(QList<double>, fixes);
    QFETCH(QList<double>, rtkFixes);
    QFETCH(bool, rtkCheck);
    QFETCH(QByteArray, ttffAverage);
    QFETCH(QByteArray, rtkAverage);
    auto snapshot = std::make_unique<ResultSnapshot>();
    snapshot->testCount = fixes.size();
    snapshot->resultCount = fixes.size();
    for (int i = 0; i < fixes.size(); ++i) {
        TtffResult &r = snapshot->results[i];
        r.resetTime = kStartMs + i * 100000;
        r.bannerTime = r.resetTime + 1500;
        if (fixes.at(i) >= 0)
            r.firstFixTime = r.resetTime + qint64(fixes.at(i) * 1000);
        if (rtkFixes.at(i) >= 0)
            r.rtkFixTime = r.resetTime + qint64(rtkFixes.at(i) * 1000);
    }
    const QList<QByteArray> lines = AgnssResultFiles::resultLogText(*snapshot, rtkCheck).split('\n');
    // Header, one row per test, the two averages, and the empty rest after the last line end.
    QCOMPARE(lines.size(), fixes.size() + 4);
    for (int i = 0; i < fixes.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i + 1).simplified().split(' ');
        QCOMPARE(fields.value(2).toDouble(), fixes.at(i));
    }
    QCOMPARE(lines.at(fixes.size() + 1), ttffAverage + "\r\r");
    QCOMPARE(lines.at(fixes.size() + 2), rtkAverage + "\r\r");
}

QTEST_GUILESS_MAIN(AgnssResultsTest)
#include "tst_agnss_results.moc"
