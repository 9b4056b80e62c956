// Test state of the AGNSS program: configuration file, result store, assistance-data store with its
// ephemeris filter, and the time and position routines.

#include "../rtcm/rtcmtestframes.h"
#include "agnssconfig.h"
#include "agnsstestkit.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace AgnssTest;

namespace {
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The frames of the mask's ephemeris types, found by the test's own frame walk.
QByteArray expectedEphemerides(const QByteArray &data, int mask)
{
    QByteArray out;
    const QVector<QByteArray> frames = RtcmTest::walkFrames(data);
    for (const QByteArray &f : frames) {
        const int t = RtcmTest::frameType(f);
        if ((t == 1019 && (mask & 1)) || ((t == 1042 || t == 63) && (mask & 2)) || (t == 1020 && (mask & 4))
            || ((t == 1045 || t == 1046) && (mask & 8)) || (t == 1044 && (mask & 16)))
            out += f;
    }
    return out;
}
} // namespace

class AgnssStateTest : public QObject
{
    Q_OBJECT

private slots:
    void setTestCount_data();
    void setTestCount();
    void storeResult();
    void setWaitTime_data();
    void setWaitTime();
    void iniFile_data();
    void iniFile();
    void rxCycle_data();
    void rxCycle();
    void missingIniIsLogged();
    void utcToGps_data();
    void utcToGps();
    void positions();
    void takeAgnssDataTwice();
    void emptyHandInKeepsData();
    void filterCases_data();
    void filterCases();
    void filterCaptures_data();
    void filterCaptures();
    void gpsOnlyOutputHoldsGpsEphemeridesOnly();

private:
    QTemporaryDir m_dir;
};

void AgnssStateTest::setTestCount_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("returned");
    QTest::addColumn<int>("stored");
    QTest::newRow("0") << 0 << 0 << 7;
    QTest::newRow("-1") << -1 << 0 << 7;
    QTest::newRow("1") << 1 << 1 << 1;
    QTest::newRow("TestMaxNumber") << 1000 << 1000 << 1000;
    QTest::newRow("TestMaxNumber + 1") << 1001 << 0 << 7;
}

void AgnssStateTest::setTestCount()
{
    QFETCH(int, n);
    QFETCH(int, returned);
    QFETCH(int, stored);
    QTemporaryDir dir;
    AgnssConfig config(dir.path());
    QCOMPARE(config.setTestCount(7), 7);
    QCOMPARE(config.setTestCount(n), returned);
    QCOMPARE(config.testCount(), stored);
}

void AgnssStateTest::storeResult()
{
    QTemporaryDir dir;
    const auto config = makeConfig(dir.path(), "[AGNSS]\nTestMaxNumber=5\n");
    auto snapshot = std::make_unique<ResultSnapshot>();
    TtffResult r;
    for (int i = 0; i < 4; ++i) {
        r.resetTime = 1000 + i;
        config->storeResult(i, r);
    }
    config->copyResults(snapshot.get());
    QCOMPARE(snapshot->resultCount, 4);
    // The engine stores a running test's slot again and again: the count does not move.
    r.resetTime = 2002;
    config->storeResult(2, r);
    config->copyResults(snapshot.get());
    QCOMPARE(snapshot->resultCount, 4);
    QCOMPARE(snapshot->results[2].resetTime, 2002);
    // Index 4 is the last one TestMaxNumber 5 allows; 5 and -1 are ignored.
    r.resetTime = 4004;
    config->storeResult(4, r);
    config->storeResult(5, r);
    config->storeResult(-1, r);
    config->copyResults(snapshot.get());
    QCOMPARE(snapshot->resultCount, 5);
    QCOMPARE(snapshot->results[4].resetTime, 4004);
    QCOMPARE(snapshot->results[5].resetTime, -1);
    QVERIFY(config->setTestCount(3) == 3);
    config->clearResults();
    config->copyResults(snapshot.get());
    QCOMPARE(snapshot->resultCount, 0);
    QCOMPARE(snapshot->testCount, 0);
}

void AgnssStateTest::setWaitTime_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("ms");
    QTest::newRow("-5") << -5 << 0;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("3") << 3 << 3000;
    QTest::newRow("largest that fits") << 2147483 << 2147483000;
    QTest::newRow("too large") << 2147484 << 0;
}

void AgnssStateTest::setWaitTime()
{
    QFETCH(int, seconds);
    QFETCH(int, ms);
    QTemporaryDir dir;
    AgnssConfig config(dir.path());
    config.setWaitTime(seconds);
    QCOMPARE(config.waitTime(), ms);
}

void AgnssStateTest::iniFile_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QList<int>>("values"); // TestMaxNumber, TestTimeOut, ResetCount, StartTime, WaitTime,
                                           // RXSendWait, TestMode, SendTime, SendCycle, RXCycle, SaveRX, HandTime
    QTest::newRow("missing") << QByteArray()
                             << QList<int>{1000, 60, 3, 6, 1000, 10, 1, 3600, 10, 60000000, 0, 0};
    QTest::newRow("every key") << QByteArray("[AGNSS]\nTestMaxNumber=20\nTestTimeOut=90\nResetCount=1\nStartTime=4\n"
                                             "WaitTime=500\nRXSendWait=0\nTestMode=2\nSendTime=120\nSendCycle=5\n"
                                             "RXCycle=30\nSaveRXFlag=1\nHandTime=1\n")
                               << QList<int>{20, 90, 1, 4, 500, 0, 2, 120, 5, 30000, 1, 1};
    QTest::newRow("not integers read as 0, RXCycle keeps its default")
        << QByteArray("[AGNSS]\nTestTimeOut=abc\nResetCount=2.5\nRXCycle=x\n")
        << QList<int>{1000, 0, 0, 6, 1000, 10, 1, 3600, 10, 60000000, 0, 0};
    QTest::newRow("other group ignored") << QByteArray("[Other]\nTestTimeOut=5\n")
                                         << QList<int>{1000, 60, 3, 6, 1000, 10, 1, 3600, 10, 60000000, 0, 0};
    QTest::newRow("RXCycle too large for ms") << QByteArray("[AGNSS]\nRXCycle=3000000\n")
                                              << QList<int>{1000, 60, 3, 6, 1000, 10, 1, 3600, 10, 2147483647, 0, 0};
}

void AgnssStateTest::iniFile()
{
    QFETCH(QByteArray, ini);
    QFETCH(QList<int>, values);
    QTemporaryDir dir;
    const auto config = makeConfig(dir.path(), ini.isEmpty() ? QByteArray() : ini);
    int maxNumber, timeOut, resetCount, startTime, waitTime, rxSendWait, testMode, sendTime, sendCycle;
    config->readLimits(&maxNumber, &timeOut, &resetCount, &startTime, &waitTime, &rxSendWait);
    config->readModes(&testMode, &sendTime, &sendCycle);
    const QList<int> got{maxNumber, timeOut,  resetCount, startTime,         waitTime,             rxSendWait,
                         testMode,  sendTime, sendCycle,  config->rxCycle(), config->saveRxFlag(), config->handTime()};
    QCOMPARE(got, values);
    // The filter starts on with every system.
    QCOMPARE(config->filterMode(), 1);
    QCOMPARE(config->systemMask(), 31);
    QCOMPARE(config->leapSeconds(), 18);
    QCOMPARE(config->resultDir(), dir.path());
}

void AgnssStateTest::rxCycle_data()
{
    // RXCycle's line in "AgnssConfig.ini" (none: no such line), the period held, and whether the
    // tool log says the value was refused.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("ms");
    QTest::addColumn<bool>("refused");
    QTest::newRow("no line") << QByteArray() << 60000000 << false;
    QTest::newRow("1") << QByteArray("RXCycle=1") << 1000 << false;
    QTest::newRow("30") << QByteArray("RXCycle=30") << 30000 << false;
    QTest::newRow("+5") << QByteArray("RXCycle=+5") << 5000 << false;
    QTest::newRow("leading zeros") << QByteArray("RXCycle=007") << 7000 << false;
    QTest::newRow("largest whose ms fit") << QByteArray("RXCycle=2147483") << 2147483000 << false;
    QTest::newRow("ms beyond an int") << QByteArray("RXCycle=2147484") << 2147483647 << false;
    QTest::newRow("beyond an int") << QByteArray("RXCycle=99999999999") << 2147483647 << false;
    QTest::newRow("beyond 64 bits") << QByteArray("RXCycle=999999999999999999999999") << 2147483647 << false;
    QTest::newRow("0") << QByteArray("RXCycle=0") << 60000000 << true;
    QTest::newRow("000") << QByteArray("RXCycle=000") << 60000000 << true;
    QTest::newRow("empty") << QByteArray("RXCycle=") << 60000000 << true;
    QTest::newRow("not a number") << QByteArray("RXCycle=abc") << 60000000 << true;
    QTest::newRow("negative") << QByteArray("RXCycle=-5") << 60000000 << true;
    QTest::newRow("fraction") << QByteArray("RXCycle=1.5") << 60000000 << true;
    QTest::newRow("exponent") << QByteArray("RXCycle=1e3") << 60000000 << true;
    QTest::newRow("hexadecimal") << QByteArray("RXCycle=0x10") << 60000000 << true;
    QTest::newRow("with its unit") << QByteArray("RXCycle=60s") << 60000000 << true;
    QTest::newRow("a list") << QByteArray("RXCycle=5, 6") << 60000000 << true;
}

void AgnssStateTest::rxCycle()
{
    QFETCH(QByteArray, line);
    QFETCH(int, ms);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const auto config = makeConfig(dir.path(), "[AGNSS]\nTestTimeOut=90\n" + line + "\n");
    QCOMPARE(config->rxCycle(), ms);
    // The other keys are read as before.
    int maxNumber, timeOut, resetCount, startTime, waitTime, rxSendWait;
    config->readLimits(&maxNumber, &timeOut, &resetCount, &startTime, &waitTime, &rxSendWait);
    QCOMPARE(timeOut, 90);
    const QString log = QString::fromLocal8Bit(readAll(dir.filePath(QStringLiteral("TTFFlog.log"))));
    const QRegularExpression refusal(QStringLiteral(
        "^\\[\\d{14}\\]ReadConfigData:RXCycle=\"[^\n]*\" is not a positive whole number of seconds; the default "
        "60000 s is kept\n$"));
    QVERIFY2(refusal.match(log).hasMatch() == refused, qPrintable(log));
    if (refused)
        QVERIFY2(log.contains(QLatin1String(line.mid(int(qstrlen("RXCycle="))))), qPrintable(log));
}

void AgnssStateTest::missingIniIsLogged()
{
    QTemporaryDir dir;
    AgnssConfig config(dir.path());
    const QByteArray log = readAll(dir.filePath(QStringLiteral("TTFFlog.log")));
    QVERIFY(QRegularExpression(QStringLiteral("^\\[\\d{14}\\]ReadConfigData:AgnssConfig.ini is not exist!\n$"))
                .match(QString::fromLocal8Bit(log))
                .hasMatch());
    config.writeTtffLog(QStringLiteral("tag"), QStringLiteral("text"));
    QVERIFY(readAll(dir.filePath(QStringLiteral("TTFFlog.log"))).endsWith("]tag:text\n"));
}

void AgnssStateTest::utcToGps_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<int>("leap");
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("ms");
    QTest::newRow("2024-01-01") << QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC) << 18 << 2295 << 86418000;
    QTest::newRow("2023-12-31 23:59:50") << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 50), Qt::UTC) << 18 << 2295
                                         << 86408000;
    QTest::newRow("1992-01-01") << QDateTime(QDate(1992, 1, 1), QTime(0, 0), Qt::UTC) << 0 << 625 << 259200000;
    QTest::newRow("leap day 2024-02-29 12:00") << QDateTime(QDate(2024, 2, 29), QTime(12, 0), Qt::UTC) << 18 << 2303
                                               << 4 * 86400000 + 43218000;
    QTest::newRow("negative leap takes a day") << QDateTime(QDate(2024, 1, 1), QTime(0, 0, 5), Qt::UTC) << -10 << 2295
                                               << 86395000; // Sunday 23:59:55
}

void AgnssStateTest::utcToGps()
{
    QFETCH(QDateTime, utc);
    QFETCH(int, leap);
    QFETCH(int, week);
    QFETCH(int, ms);
    int gotWeek = 0, gotMs = 0;
    utcToGpsTime(utc.date().year(), utc.date().month(), utc.date().day(), utc.time().hour(), utc.time().minute(),
                 utc.time().second(), utc.time().msec(), leap, &gotWeek, &gotMs);
    QCOMPARE(gotWeek, week);
    QCOMPARE(gotMs, ms);
    // The same from the GPS epoch by plain date arithmetic.
    const qint64 sinceEpoch = QDateTime(QDate(1980, 1, 6), QTime(0, 0), Qt::UTC).msecsTo(utc) + qint64(leap) * 1000;
    QCOMPARE(qint64(gotWeek) * 604800000 + gotMs, sinceEpoch);
}

void AgnssStateTest::positions()
{
    double lon = 0, lat = 0;
    offsetPosition(121.0, 30.0, 0.0, 100.0, &lon, &lat);
    QCOMPARE(lon, 121.0);
    QVERIFY(qAbs(lat - 30.0 - 0.000902) < 0.000001);
    offsetPosition(121.0, 30.0, M_PI / 2, 100.0, &lon, &lat);
    QVERIFY(qAbs(lat - 30.0) < 1e-12);
    QVERIFY(lon > 121.001 && lon < 121.0011); // about 96.5 km per degree of longitude at 30 degrees
    // Offsetting and measuring back agree.
    offsetPosition(121.0, 30.0, 3.9269908169872414, 10.0, &lon, &lat);
    QVERIFY(qAbs(positionDistance(30.0, 121.0, 5.0, lat, lon, 5.0) - 10.0) < 0.001);
    QCOMPARE(positionDistance(30.0, 121.0, 5.0, 30.0, 121.0, 5.0), 0.0);
    QCOMPARE(positionDistance(30.0, 121.0, 5.0, 30.0, 121.0, 10.0), 5.0);
}

void AgnssStateTest::takeAgnssDataTwice()
{
    QTemporaryDir dir;
    AgnssConfig config(dir.path());
    const QByteArray eph = RtcmTest::plainFrame(1019, 61);
    QVERIFY(config.setAgnssData(eph));
    int flag = 0;
    QCOMPARE(config.takeAgnssData(&flag), eph);
    QCOMPARE(flag, 1);
    int second = 42;
    QVERIFY(config.takeAgnssData(&second).isEmpty());
    QCOMPARE(second, 42);
}

void AgnssStateTest::emptyHandInKeepsData()
{
    QTemporaryDir dir;
    AgnssConfig config(dir.path());
    const QByteArray eph = RtcmTest::plainFrame(1020, 45);
    QVERIFY(config.setAgnssData(eph));
    // A window of observations only: nothing passes the filter; the last good set and its flag stay.
    QVERIFY(!config.setAgnssData(RtcmTest::plainFrame(1077, 40) + "noise"));
    int flag = 0;
    QCOMPARE(config.takeAgnssData(&flag), eph);
    QCOMPARE(flag, 1);
    // Mode 0 keeps whatever it is given and raises the flag.
    config.setRtcmFilter(0, 31);
    QVERIFY(config.setAgnssData("plain text, not RTCM"));
    flag = 0;
    QCOMPARE(config.takeAgnssData(&flag), QByteArray("plain text, not RTCM"));
    QCOMPARE(flag, 1);
}

void AgnssStateTest::filterCases_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    const QByteArray gps = RtcmTest::plainFrame(1019, 61);
    const QByteArray glo = RtcmTest::plainFrame(1020, 45);
    const QByteArray bds = RtcmTest::plainFrame(1042, 64);
    const QByteArray bds63 = RtcmTest::plainFrame(63, 64);
    const QByteArray gal = RtcmTest::plainFrame(1046, 63) + RtcmTest::plainFrame(1045, 62);
    const QByteArray qzs = RtcmTest::plainFrame(1044, 61);
    const QByteArray msm = RtcmTest::plainFrame(1077, 40);
    QTest::newRow("GPS only from 1019, text, 1020") << 1 << 1 << gps + "text\r\n" + glo << gps;
    QTest::newRow("every system") << 1 << 31 << msm + gps + glo + bds + bds63 + gal + qzs + msm
                                  << gps + glo + bds + bds63 + gal + qzs;
    QTest::newRow("BDS") << 1 << 2 << gps + bds + bds63 << bds + bds63;
    QTest::newRow("GLONASS") << 1 << 4 << gps + glo << glo;
    QTest::newRow("Galileo") << 1 << 8 << gal + qzs << gal;
    QTest::newRow("QZSS") << 1 << 16 << gal + qzs << qzs;

    // A 1042 frame with one payload byte changed is dropped; the scan resumes after its 0xD3 and finds
    // the GPS frame that lies inside the damaged one.
    QByteArray damaged = RtcmTest::frame(QByteArray(2, '\x00') + gps + QByteArray(5, '\x11'));
    damaged[3] = char(1042 >> 4);
    damaged[4] = char((1042 & 0xF) << 4);
    QTest::newRow("bad CRC resumes after its preamble") << 1 << 3 << damaged << gps;
    QTest::newRow("frame past the end") << 1 << 31 << gps + glo.left(glo.size() - 1) << gps;
    QTest::newRow("frame ending at the last byte") << 1 << 31 << QByteArray("xx") + glo << glo;
    QTest::newRow("mode 0 passes anything") << 0 << 1 << QByteArray("arbitrary\x00text", 14)
                                            << QByteArray("arbitrary\x00text", 14);
    QTest::newRow("empty") << 1 << 31 << QByteArray() << QByteArray();
}

void AgnssStateTest::filterCases()
{
    QFETCH(int, mode);
    QFETCH(int, mask);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QCOMPARE(filterRtcm(input, mode, mask), output);
    QTemporaryDir dir;
    AgnssConfig config(dir.path());
    config.setRtcmFilter(mode, mask);
    QCOMPARE(config.filterRtcm(input), output);
}

void AgnssStateTest::filterCaptures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("mask");
    for (const char *file : {"gpsd-rtcm3.2.log", "pyrtcm-pygpsdata-NTRIP-USCL00CHL0.log"}) {
        for (int mask : {1, 2, 4, 8, 16, 31})
            QTest::newRow(qPrintable(QStringLiteral("%1 mask %2").arg(QLatin1String(file)).arg(mask)))
                << QString::fromLatin1(file) << mask;
    }
}

void AgnssStateTest::filterCaptures()
{
    QFETCH(QString, file);
    QFETCH(int, mask);
    const QByteArray data = captureBytes(file);
    QVERIFY(!data.isEmpty());
    const QByteArray expected = expectedEphemerides(data, mask);
    QCOMPARE(filterRtcm(data, 1, mask), expected);
    if (mask == 31 || mask == 1)
        QVERIFY(!expected.isEmpty()); // both captures carry GPS ephemerides
}

void AgnssStateTest::gpsOnlyOutputHoldsGpsEphemeridesOnly()
{
    const QString convbin = QStandardPaths::findExecutable(QStringLiteral("convbin"));
    if (convbin.isEmpty())
        QSKIP("convbin (rtklib) is not installed");
    QTemporaryDir dir;
    const QByteArray data = captureBytes(QStringLiteral("gpsd-rtcm3.2.log"));
    for (int mask : {1, 31}) {
        const QString in = dir.filePath(QStringLiteral("eph%1.rtcm3").arg(mask));
        const QString nav = dir.filePath(QStringLiteral("eph%1.nav").arg(mask));
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(filterRtcm(data, 1, mask));
        file.close();
        QProcess process;
        process.start(convbin, {QStringLiteral("-r"), QStringLiteral("rtcm3"), QStringLiteral("-n"), nav,
                                QStringLiteral("-o"), dir.filePath(QStringLiteral("obs%1").arg(mask)), in});
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), 0);
        // The first line of each ephemeris record names its satellite: G01, R05, E11, ...
        QSet<QChar> systems;
        int records = 0;
        const QStringList lines = QString::fromLatin1(readAll(nav)).split(QLatin1Char('\n'));
        const QRegularExpression record(QStringLiteral("^([A-Z])\\d\\d "));
        for (const QString &line : lines) {
            const auto m = record.match(line);
            if (m.hasMatch()) {
                systems.insert(m.captured(1).at(0));
                ++records;
            }
        }
        QVERIFY2(records > 0, qPrintable(nav));
        if (mask == 1)
            QCOMPARE(systems, QSet<QChar>{QLatin1Char('G')});
        else
            QVERIFY(systems.size() > 1); // the check can see other systems when they are there
    }
}

QTEST_GUILESS_MAIN(AgnssStateTest)
#include "tst_agnss_state.moc"
