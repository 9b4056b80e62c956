// The test engine on virtual time against the simulated receiver model: banner, dialects, aiding
// acknowledgements, time-outs, restarts, garbled output, missing assistance data, periodic sending
// and stopping.

#include "agnsstestkit.h"
#include "agnsstexts.h"

#include <QtTest>

using namespace AgnssTest;
using recsim::families::AgnssReceiverOptions;

namespace {
const QString kComplete = QStringLiteral("The test is complete and saved successfully.");

// A configuration with one test, a 1 s pause after it, and the ephemerides of a capture waiting.
std::unique_ptr<AgnssConfig> oneTestConfig(const QTemporaryDir &dir, const QByteArray &ini = "[AGNSS]\n")
{
    auto config = makeConfig(dir.path(), ini);
    config->setTestCount(1);
    config->setWaitTime(1);
    config->setAgnssData(captureBytes(QStringLiteral("gpsd-rtcm3.2.log")));
    return config;
}

TtffResult firstResult(AgnssConfig &config)
{
    auto snapshot = std::make_unique<ResultSnapshot>();
    config.copyResults(snapshot.get());
    return snapshot->results[0];
}
} // namespace

class AgnssEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void bannerSplitAfterFourLetters();
    void bothBannerWordsMeanDialectTwo();
    void aidTimeRepeats_data();
    void aidTimeRepeats();
    void dialectTwoAidTimeOnceWithoutLeap();
    void invalidPositionNotWrittenButDelays();
    void noFixReportedAfterTimeOut();
    void rtkFixedFirstIsNoFirstFix_data();
    void rtkFixedFirstIsNoFirstFix();
    void fixJustBeforeMidnightScannedAfter();
    void missingBannerResetsThenGivesUp();
    void noiseIsGarbled();
    void noAssistanceDataStops();
    void sendDataOff();
    void periodicSending();
    void periodicAidingSends();
    void periodicSettingsRefused();
    void stopMidTest();
    void vanishedPortEndsSeries();
};

void AgnssEngineTest::bannerSplitAfterFourLetters()
{
    QTemporaryDir dir;
    const auto config = oneTestConfig(dir);
    AgnssReceiverOptions options;
    options.bannerSplitAt = 4; // "devi" | "cename..."
    VirtualBench bench(config.get(), options);
    QVERIFY(bench.run());
    QCOMPARE(bench.reports.all(), QStringList{kComplete});
    const TtffResult r = firstResult(*config);
    // The banner's second piece left 1530 ms after the reset; the 10 ms banner ticks see it at once.
    QVERIFY2(r.bannerTime - r.resetTime >= 1530 && r.bannerTime - r.resetTime <= 1545,
             qPrintable(QString::number(r.bannerTime - r.resetTime)));
    QVERIFY(r.firstFixTime > r.bannerTime);
    QCOMPARE(r.valid, 1);
    QCOMPARE(bench.timesOf("AGNSSSTATUSA 1").size(), 1);
}

void AgnssEngineTest::bothBannerWordsMeanDialectTwo()
{
    QTemporaryDir dir;
    const auto config = oneTestConfig(dir);
    config->setSendTimePos(true, false);
    AgnssReceiverOptions options;
    options.dialect = 2;
    options.bothBannerWords = true;
    VirtualBench bench(config.get(), options);
    QVERIFY(bench.run());
    QCOMPARE(bench.reports.all(), QStringList{kComplete});
    QCOMPARE(bench.timesOf("$AIDINFO").size(), 2); // "$AIDINFO\r\n$AIDINFO\r\n"
    QVERIFY(bench.timesOf("AGNSSSTATUSA").isEmpty());
    QCOMPARE(bench.timesOf("$AIDTIME").size(), 1);
}

void AgnssEngineTest::aidTimeRepeats_data()
{
    QTest::addColumn<bool>("acknowledge");
    QTest::addColumn<int>("writes");
    QTest::newRow("acknowledged") << true << 1;
    QTest::newRow("no acknowledgement") << false << 3;
}

void AgnssEngineTest::aidTimeRepeats()
{
    QFETCH(bool, acknowledge);
    QFETCH(int, writes);
    QTemporaryDir dir;
    const auto config = oneTestConfig(dir);
    config->setSendTimePos(true, false);
    AgnssReceiverOptions options;
    options.acknowledge = acknowledge;
    VirtualBench bench(config.get(), options);
    QVERIFY(bench.run());
    QCOMPARE(bench.reports.all(), QStringList{kComplete});
    const QList<qint64> times = bench.timesOf("$AIDTIME");
    QCOMPARE(times.size(), writes);
    // At about 0, 200 and 400 ms: more than 200 ms apart, within one 50 ms tick more.
    for (int i = 1; i < times.size(); ++i)
        QVERIFY2(times.at(i) - times.at(i - 1) > 200 && times.at(i) - times.at(i - 1) <= 260,
                 qPrintable(QString::number(times.at(i) - times.at(i - 1))));
    const QList<recsim::families::AgnssReceiverModel::TimedBytes> commands = bench.commands();
    for (const auto &c : commands) {
        if (c.bytes.startsWith("$AIDTIME"))
            QVERIFY2(c.bytes.endsWith(",18"), c.bytes.constData()); // dialect 1 carries the leap seconds
    }
    QVERIFY(firstResult(*config).firstFixTime > 0);
}

void AgnssEngineTest::dialectTwoAidTimeOnceWithoutLeap()
{
    QTemporaryDir dir;
    const auto config = oneTestConfig(dir);
    config->setSendTimePos(true, false);
    AgnssReceiverOptions options;
    options.dialect = 2;
    VirtualBench bench(config.get(), options);
    QVERIFY(bench.run());
    QCOMPARE(bench.reports.all(), QStringList{kComplete});
    QByteArray aidTime;
    const auto commands = bench.commands();
    for (const auto &c : commands) {
        if (c.bytes.startsWith("$AIDTIME")) {
            QVERIFY(aidTime.isEmpty());
            aidTime = c.bytes;
        }
    }
    QCOMPARE(aidTime.split(',').size(), 8); // year .. millisecond, no leap seconds
    // The time written is the engine clock's UTC time of the send.
    const QDateTime sent = QDateTime::fromMSecsSinceEpoch(bench.timesOf("$AIDTIME").first(), Qt::UTC);
    QVERIFY(aidTime.startsWith(QStringLiteral("$AIDTIME,%1,%2,%3,%4,%5,")
                                   .arg(sent.date().year())
                                   .arg(sent.date().month())
                                   .arg(sent.date().day())
                                   .arg(sent.time().hour())
                                   .arg(sent.time().minute())
                                   .toLatin1()));
}

void AgnssEngineTest::invalidPositionNotWrittenButDelays()
{
    QTemporaryDir dir;
    const auto config = oneTestConfig(dir);
    config->setSendTimePos(false, true);
    config->setTruePosition(false, 0, 0, 0, QString());
    VirtualBench bench(config.get());
    qint64 enteredAck = -1, enteredFix = -1;
    SerialDealThread *engine = bench.engine.get();
    bench.clock->onWait = [&](qint64 now) {
        if (enteredAck < 0 && engine->testState() == SerialDealThread::Acknowledge)
            enteredAck = now;
        if (enteredFix < 0 && engine->testState() == SerialDealThread::WaitForFix)
            enteredFix = now;
    };
    QVERIFY(bench.run());
    QCOMPARE(bench.reports.all(), QStringList{kComplete});
    QVERIFY(bench.timesOf("$AIDPOS").isEmpty());
    QVERIFY(enteredAck > 0);
    QVERIFY2(enteredFix - enteredAck >= 400 && enteredFix - enteredAck <= 600,
             qPrintable(QString::number(enteredFix - enteredAck)));
    // No known position: no distance either.
    QCOMPARE(firstResult(*config).distance, -1.0);
}

void AgnssEngineTest::noFixReportedAfterTimeOut()
{
    QTemporaryDir dir;
    const auto config = oneTestConfig(dir);
    AgnssReceiverOptions options;
    options.fix = false;
    VirtualBench bench(config.get(), options);
    QVERIFY(bench.run());
    const QString noFix =
        QStringLiteral("GGA validity flag not found.please check the antenna and serial port output");
    QCOMPARE(bench.reports.all(), (QStringList{noFix, kComplete}));
    const qint64 reset = bench.timesOf("$reset").first();
    const qint64 reported = bench.reports.times.first();
    QVERIFY2(reported - reset > 60000 && reported - reset <= 60100, qPrintable(QString::number(reported - reset)));
    const TtffResult r = firstResult(*config);
    QCOMPARE(r.firstFixTime, -1);
    QCOMPARE(r.gpsWeek, -1);
    QCOMPARE(r.valid, 0);
    QVERIFY(r.bannerTime > 0);
    // The next test would follow after WaitTime: the completion came 1 s after the report.
    QVERIFY(bench.reports.times.last() - reported >= 1000);
}

void AgnssEngineTest::rtkFixedFirstIsNoFirstFix_data()
{
    QTest::addColumn<bool>("rtkCheck");
    QTest::newRow("RTK check off") << false;
    QTest::newRow("RTK check on") << true;
}

void AgnssEngineTest::rtkFixedFirstIsNoFirstFix()
{
    // The receiver's first fixed sentence already carries quality 4: a single-shot test waits for
    // quality 1, 2 or 3 only, so it never records a first fix (nor, behind it, the RTK fix).
    QFETCH(bool, rtkCheck);
    QTemporaryDir dir;
    const auto config = oneTestConfig(dir, "[AGNSS]\nTestTimeOut=30\n");
    config->setRtkCheck(rtkCheck);
    AgnssReceiverOptions options;
    options.rtkDelayMs = 0;
    VirtualBench bench(config.get(), options);
    QVERIFY(bench.run());
    const QString noFix =
        QStringLiteral("GGA validity flag not found.please check the antenna and serial port output");
    QCOMPARE(bench.reports.all(), (QStringList{noFix, kComplete}));
    const TtffResult r = firstResult(*config);
    QCOMPARE(r.firstFixTime, -1);
    QCOMPARE(r.rtkFixTime, -1);
    QCOMPARE(r.gpsWeek, -1);
    QCOMPARE(r.valid, 0);
    // Not for want of fixes: the test's output holds fixed sentences, all of quality 4.
    QFile output(bench.engine->seriesDirectory() + QStringLiteral("/1/ModuleData.txt"));
    QVERIFY(output.open(QIODevice::ReadOnly));
    const QByteArray sentences = output.readAll();
    QVERIFY(sentences.contains(",E,4,12,"));
    QVERIFY(!sentences.contains(",E,1,12,"));
}

void AgnssEngineTest::fixJustBeforeMidnightScannedAfter()
{
    // The aided cold fix arrives as the GGA sentence of 8752 ms after the start (see the goldens); start
    // so that it is stamped 23:59:59.99 and read at the next tick, 20 ms later, after midnight.
    const qint64 midnight = QDateTime(QDate(2024, 3, 10), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    QTemporaryDir dir;
    const auto config = oneTestConfig(dir);
    VirtualBench bench(config.get(), AgnssReceiverOptions(), midnight - 8762);
    QVERIFY(bench.run());
    QCOMPARE(bench.reports.all(), QStringList{kComplete});
    const TtffResult r = firstResult(*config);
    QVERIFY2(r.firstFixTime >= midnight && r.firstFixTime < midnight + 50,
             qPrintable(QString::number(r.firstFixTime - midnight)));
    // Saturday 23:59:59.99 UTC + 18 s is Sunday 00:00:17 GPS, second 17 of week 2305 (not a day later).
    QCOMPARE(r.gpsWeek, 2305);
    QCOMPARE(r.gpsSecond, 17);
}

void AgnssEngineTest::missingBannerResetsThenGivesUp()
{
    QTemporaryDir dir;
    const auto config = oneTestConfig(dir, "[AGNSS]\nResetCount=3\nStartTime=6\n");
    AgnssReceiverOptions options;
    options.banner = false; // GGA sentences only: the receiver talks, just no banner
    VirtualBench bench(config.get(), options);
    QVERIFY(bench.run());
    // One reset and ResetCount more, then back to waiting for data, which do not come again.
    QCOMPARE(bench.timesOf("$reset").size(), 4);
    QCOMPARE(bench.timesOf("RESET").size(), 4);
    const QList<qint64> resets = bench.timesOf("$reset");
    for (int i = 1; i < resets.size(); ++i)
        QVERIFY(resets.at(i) - resets.at(i - 1) > 6000 && resets.at(i) - resets.at(i - 1) <= 6100);
    QCOMPARE(bench.reports.all(),
             (QStringList{QStringLiteral("Startup flag not found"),
                          QStringLiteral("AGNSS data unavailable,please check if your input is correct.")}));
}

void AgnssEngineTest::noiseIsGarbled()
{
    QTemporaryDir dir;
    const auto config = oneTestConfig(dir);
    AgnssReceiverOptions options;
    options.garbled = true;
    VirtualBench bench(config.get(), options);
    QVERIFY(bench.run());
    QCOMPARE(bench.reports.all(), QStringList{QStringLiteral("Data output is garbled,please check the baud.")});
    QCOMPARE(bench.timesOf("$reset").size(), 1);
    QVERIFY(bench.engine->seriesDirectory().isEmpty()); // no test ended, no files
}

void AgnssEngineTest::noAssistanceDataStops()
{
    QTemporaryDir dir;
    auto config = makeConfig(dir.path(), "[AGNSS]\n");
    config->setTestCount(1);
    VirtualBench bench(config.get());
    QVERIFY(bench.run());
    QCOMPARE(bench.reports.all(),
             QStringList{QStringLiteral("AGNSS data unavailable,please check if your input is correct.")});
    const qint64 after = bench.reports.times.first() - kStartMs;
    QVERIFY2(after > 10000 && after <= 11100, qPrintable(QString::number(after)));
    QVERIFY(bench.commands().isEmpty()); // never reset
}

void AgnssEngineTest::sendDataOff()
{
    QTemporaryDir dir;
    auto config = makeConfig(dir.path(), "[AGNSS]\n");
    config->setTestCount(2);
    config->setWaitTime(1);
    AgnssReceiverOptions options;
    options.statusReply = false;
    VirtualBench bench(config.get(), options);
    bench.engine->setSendData(false);
    QVERIFY(bench.run());
    QCOMPARE(bench.reports.all(), QStringList{kComplete});
    // Reset at once, no assistance written, the status query still written, its reply not awaited.
    QCOMPARE(bench.timesOf("$reset").first(), kStartMs);
    QCOMPARE(bench.link->model().ephemerisFrames(), 0);
    QCOMPARE(bench.timesOf("AGNSSSTATUSA 1").size(), 2);
    auto snapshot = std::make_unique<ResultSnapshot>();
    config->copyResults(snapshot.get());
    QCOMPARE(snapshot->resultCount, 2);
    // Unaided cold start: 30 s.
    QVERIFY(snapshot->results[0].firstFixTime - snapshot->results[0].resetTime >= 30000);
    QVERIFY(snapshot->results[0].firstFixTime - snapshot->results[0].resetTime < 31300);
}

void AgnssEngineTest::periodicSending()
{
    QTemporaryDir dir;
    const auto config = oneTestConfig(dir, "[AGNSS]\nTestMode=2\nSendTime=3600\nSendCycle=10\n");
    VirtualBench bench(config.get());
    QList<int> progress;
    AgnssConfig *c = config.get();
    bench.clock->onWait = [&](qint64) {
        if (progress.isEmpty() || progress.last() != c->progress())
            progress << c->progress();
    };
    QVERIFY(bench.run(120000));
    QCOMPARE(bench.reports.all(), QStringList{kComplete});
    // Every data send reaches the receiver as a set of ephemeris frames: 88 frames each.
    const int frames = bench.link->model().ephemerisFrames();
    QCOMPARE(frames % 88, 0);
    const int sends = frames / 88;
    QVERIFY2(sends >= 355 && sends <= 361, qPrintable(QString::number(sends)));
    qInfo() << "data sends in one periodic test:" << sends << "progress steps:" << progress.size();
    // Progress counts the sends against 3600 / 10 = 360 and ends at 100.
    QCOMPARE(progress.first(), 0);
    QCOMPARE(progress.last(), 100);
    for (int i = 1; i < progress.size() - 1; ++i) {
        QVERIFY(progress.at(i) > progress.at(i - 1));
        QVERIFY(progress.at(i) < 100);
    }
    QVERIFY(progress.size() > 90);
    const TtffResult r = firstResult(*config);
    QCOMPARE(r.valid, 1);
    QVERIFY(r.firstFixTime > r.resetTime);
    QVERIFY(r.lastSendTime > r.resetTime + 3590000); // the last send, about 10 s before the end
}

void AgnssEngineTest::periodicAidingSends()
{
    QTemporaryDir dir;
    const auto config = oneTestConfig(dir, "[AGNSS]\nTestMode=3\nSendTime=60\nSendCycle=10\n");
    config->setTruePosition(true, 121.4737, 31.2304, 21.0, QString());
    VirtualBench bench(config.get());
    QVERIFY(bench.run());
    QCOMPARE(bench.reports.all(), QStringList{kComplete});
    // The assistance data once after the banner, then the aiding time and position every 10 s.
    QCOMPARE(bench.link->model().ephemerisFrames(), 88);
    const QList<qint64> times = bench.timesOf("$AIDTIME");
    const QList<qint64> positions = bench.timesOf("$AIDPOS");
    QCOMPARE(times.size(), 5);
    QCOMPARE(positions.size(), 5);
    for (int i = 1; i < times.size(); ++i) {
        QVERIFY(times.at(i) - times.at(i - 1) > 10000 && times.at(i) - times.at(i - 1) <= 10100);
        QCOMPARE(positions.at(i) - times.at(i), 1); // 1 ms after the time
    }
    const TtffResult r = firstResult(*config);
    QCOMPARE(r.valid, 1);
    // In periodic tests the sentences are looked at only when a send is due.
    QVERIFY(r.firstFixTime - r.resetTime >= 8000);
    QCOMPARE(r.distance, -1.0);
}

void AgnssEngineTest::periodicSettingsRefused()
{
    for (const QByteArray &ini : {QByteArray("[AGNSS]\nTestMode=2\nSendTime=3600\nSendCycle=0\n"),
                                 QByteArray("[AGNSS]\nTestMode=3\nSendTime=5\nSendCycle=10\n")}) {
        QTemporaryDir dir;
        const auto config = oneTestConfig(dir, ini);
        VirtualBench bench(config.get());
        QVERIFY(bench.run());
        QCOMPARE(bench.reports.all(),
                 QStringList{QStringLiteral(
                     "Periodic test settings are invalid,please check SendTime and SendCycle.")});
        QVERIFY(bench.commands().isEmpty());
    }
}

void AgnssEngineTest::stopMidTest()
{
    QTemporaryDir dir;
    const auto config = oneTestConfig(dir);
    config->setTestCount(3);
    config->setResultDir(dir.filePath(QStringLiteral("results")));
    VirtualBench bench(config.get());
    SerialDealThread *engine = bench.engine.get();
    bench.clock->onWait = [engine](qint64 now) {
        if (now > kStartMs + 5000)
            engine->stopTest();
    };
    QVERIFY(bench.run());
    QVERIFY(bench.reports.all().isEmpty());
    QDir results(dir.filePath(QStringLiteral("results")));
    QVERIFY(results.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(bench.timesOf("$reset").size(), 1);
}

void AgnssEngineTest::vanishedPortEndsSeries()
{
    QTemporaryDir dir;
    const auto config = oneTestConfig(dir);
    config->setTestCount(2);
    config->setResultDir(dir.filePath(QStringLiteral("results")));
    VirtualBench bench(config.get());
    bench.link->vanishAtMs = kStartMs + 15000; // during the second test
    QVERIFY(bench.run());
    QCOMPARE(bench.reports.all(), QStringList{QStringLiteral("the module's port is disabled.")});
    const QString series = bench.engine->seriesDirectory();
    QVERIFY(QFile::exists(series + QStringLiteral("/1/ModuleData.txt")));
    QVERIFY(!QFile::exists(series + QStringLiteral("/2")));
}

QTEST_GUILESS_MAIN(AgnssEngineTest)
#include "tst_agnss_engine.moc"
