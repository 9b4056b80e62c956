// Receiver ASCII logs to record fields: solutions, heading, INS, raw IMU, observations and
// satellites; CRC and field-count checks; antenna gating; the family dispatchers.

#include "decodertestutil.h"
#include "decoderobject.h"
#include "linefields.h"
#include "linedecoder.h"
#include "logparsers.h"
#include "obsparsers.h"

#include <QtTest>

using namespace dectest;

// Feeds built log lines to the parsers and checks the decoder state they leave behind. Small
// builders assemble a header, a body and the closing checksum, and the tests pass the line either
// to dispatchLine with a family number or straight to one parser. The parsers write into a
// DecoderContext: one record per antenna, a newData mark and, for raw IMU, the previous time stamp
// and rate. Tests that reuse one context depend on the order of their calls, because satellites
// and the IMU rate carry over from line to line. Expected times are receiver time less 18 leap
// seconds.
Q_DECLARE_METATYPE(QVariantMap)

namespace {

// BESTPOS body: 21 fields, type at 11, position at 12 to 14.
QByteArray bestpos(const QByteArray &week, const QByteArray &seconds, const QByteArray &type,
                   const QByteArray &lat = "31.16234", const QByteArray &lon = "121.39876", const QByteArray &hgt = "12.5")
{
    // Five named fields and 16 zeros make the 21 body fields. With ten header fields and the
    // checksum the line splits into 32, the count the 31 and 33 field rows miss by one.
    return asciiLog(header("BESTPOSA", week, seconds),
                    "SOL_COMPUTED," + type + "," + lat + "," + lon + "," + hgt + "," + repeat("0", 16));
}

// BESTNAV: header 5 milliseconds of week, header 8 leap seconds; 31 body fields.
QByteArray bestnav(const QByteArray &name, const QByteArray &msOfWeek, const QByteArray &type,
                   const QByteArray &speed, const QByteArray &track, const QByteArray &up)
{
    // Fields 10..37 then 38, 39: speed at 35, track at 36, vertical at 37.
    QByteArray body = "SOL_COMPUTED," + type + ",31.5,121.25,8.75," + repeat("0", 20) + "," + speed + "," + track + "," + up + ",0,0";
    // Body fields 10 to 14 are named and 20 zeros fill 15 to 34, which puts speed at 35. Changing
    // the number of zeros would shift speed, track and vertical together.
    return asciiLog(header(name, msOfWeek, "0", "18"), body);
}

QByteArray inspva(const QByteArray &week, const QByteArray &seconds, const QByteArray &values, const QByteArray &status)
{
    // The header time is fixed at second 1, while the body carries its own week and seconds. A
    // parser that took the header time would give 23:59:43 instead of the expected midnight
    // values.
    return asciiLog(header("INSPVAA", "2200", "1"), week + "," + seconds + "," + values + "," + status);
}

QByteArray rawimux(const QByteArray &seconds, const QByteArray &imuType, const QByteArray &values = "100,200,300,400,500,600")
{
    // As with INSPVA, the time under test is in the body and the header stays at second 1. The IMU
    // type picks the scale, and the six raw values follow in the order Z, Y, X for acceleration
    // and then for rotation.
    return asciiLog(header("RAWIMUXA", "2200", "1"), "0," + imuType + ",2200," + seconds + ",0," + values);
}

// Tracking status word: system bits 16 to 18, signal type 21 to 25, flag bit 26.
QByteArray status(int system, int signalType, int flag = 0)
{
    // The word is written in hexadecimal without a prefix. For example, system 0, type 9 and flag
    // 1 give 0x1200000 + 0x4000000, so the text is "5200000".
    return QByteArray::number((system << 16) | (signalType << 21) | (flag << 26), 16);
}

// C/N0 is an integer in hundredths here, so 4550 is read back as 45.5. RANGE lines carry the
// decimal value instead.
QByteArray obsvmObservation(int prn, int cn0Hundredths, const QByteArray &statusWord)
{
    // 11 fields: PRN second, C/N0 seventh, status last.
    return "0," + QByteArray::number(prn) + ",1,2,3,4,5," + QByteArray::number(cn0Hundredths) + ",0,0," + statusWord;
}

// A negative count means "use the real number of observations". Passing another number builds a
// line with a valid checksum whose count disagrees with its contents.
QByteArray obsvm(const QByteArray &name, const QByteArrayList &observations, int count = -1)
{
    // The cases here need a count that is too high, so -1 is free to stand for "not given".
    const int n = count < 0 ? observations.size() : count;
    QByteArray body = QByteArray::number(n);
    for (const QByteArray &o : observations)
        body += "," + o;
    return asciiLog(header(name, "86418500", "0", "18"), body);
}

// Unlike obsvm, the header holds week and seconds of week, not milliseconds, so 86418.250 less 18
// gives a quarter of a second past midnight.
QByteArray rangeLog(const QByteArray &name, const QByteArrayList &observations)
{
    QByteArray body = QByteArray::number(observations.size());
    for (const QByteArray &o : observations)
        body += "," + o;
    return asciiLog(header(name, "2200", "86418.250", "0", "18"), body);
}

QByteArray rangeObservation(int prn, const QByteArray &cn0, const QByteArray &statusWord)
{
    // 10 fields: PRN first, C/N0 eighth, status last.
    return QByteArray::number(prn) + ",0,1,2,3,4,5," + cn0 + ",0," + statusWord;
}

} // namespace

// Qt Test runs the private slots by name and pairs a slot ending in _data with the one it feeds.
// Each test function makes its own DecoderContext, so no decoder state passes from one to the
// next.
class LogParsersTest : public QObject
{
    Q_OBJECT

private slots:
    void logToRecord_data();
    void logToRecord();
    void positionTypeNames();
    void rawImuRateFactor();
    void observations();
    void observationFieldCounts();
    void observationAntennaGating();
    void signalCodes_data();
    void signalCodes();
    void satvisPrnMapping();
    void satvis2AndSatellite();
    void satsinfoReadsOnlyPresentFields();
    void dispatchByFamily_data();
    void dispatchByFamily();
};

void LogParsersTest::logToRecord_data()
{
    // The values streamed into each row must follow the order and the exact types of these
    // columns.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("currentAntenna");
    QTest::addColumn<int>("antenna");
    QTest::addColumn<bool>("newData");
    QTest::addColumn<QVariantMap>("expected");
    // An empty map is the expectation for lines that must leave the record untouched.
    const QVariantMap none;

    // Week 2200 (day 15400): 18 leap seconds.
    QTest::newRow("bestpos midnight") << bestpos("2200", "86418.000", "NARROW_INT") << 0 << 0 << true
        << QVariantMap{{"time", "00:00:00.000"}, {"posTypeIndex", 12}, {"lat", 31.16234}, {"lon", 121.39876}, {"height", 12.5}};
    // Second 5 less 18 is -13, which has to wrap back to the previous day: 86400 - 13 seconds is
    // 23:59:47.
    QTest::newRow("bestpos previous day") << bestpos("2200", "5", "SINGLE") << 0 << 0 << true
        << QVariantMap{{"time", "23:59:47.000"}, {"posTypeIndex", 4}, {"lat", 31.16234}, {"lon", 121.39876}, {"height", 12.5}};
    // 131012.6 - 18 = 130994.6, and less one day of 86400 that is 44594.6 seconds, or
    // 12:23:14.600. The fraction must survive the conversion.
    QTest::newRow("bestpos milliseconds") << bestpos("2200", "131012.600", "PPP") << 0 << 0 << true
        << QVariantMap{{"time", "12:23:14.600"}, {"posTypeIndex", 19}, {"lat", 31.16234}, {"lon", 121.39876}, {"height", 12.5}};
    // With type NONE the time and the type index are still stored and newData is set, but the
    // coordinates in the line are not taken over.
    QTest::newRow("bestpos type NONE") << bestpos("2200", "86418", "NONE") << 0 << 0 << true
        << QVariantMap{{"time", "00:00:00.000"}, {"posTypeIndex", 0}};
    // An unknown type name gives index -1 and, unlike NONE, does not hold back the position.
    QTest::newRow("bestpos unknown type") << bestpos("2200", "86418", "SOMETHING") << 0 << 0 << true
        << QVariantMap{{"time", "00:00:00.000"}, {"posTypeIndex", -1}, {"lat", 31.16234}, {"lon", 121.39876}, {"height", 12.5}};
    // BESTPOS belongs to antenna 0 and is dropped while antenna 1 is selected. The BESTNAVHA row
    // below behaves differently: it fills record 1 although antenna 0 is selected.
    QTest::newRow("bestpos while antenna 1") << bestpos("2200", "86418", "SINGLE") << 1 << 0 << false << none;
    QByteArray badCrc = bestpos("2200", "86418", "SINGLE");
    // The replacement depends on the character already there, so the line is sure to differ from
    // the original: '0' becomes '1' and anything else becomes '0'.
    badCrc[badCrc.size() - 3] = badCrc.at(badCrc.size() - 3) == '0' ? '1' : '0';
    QTest::newRow("bestpos bad crc") << badCrc << 0 << 0 << false << none;
    QTest::newRow("bestpos crc not hex") << bestpos("2200", "86418", "SINGLE").replace("*", "*x") << 0 << 0 << false << none;
    // One zero too many gives 10 + 22 + 1 = 33 fields. The checksum is computed over this body, so
    // the field count is what has to reject the line.
    QTest::newRow("bestpos 33 fields") << asciiLog(header("BESTPOSA", "2200", "86418"),
        "SOL_COMPUTED,SINGLE,31.1,121.3,12.5," + repeat("0", 17)) << 0 << 0 << false << none;
    QTest::newRow("bestpos 31 fields") << asciiLog(header("BESTPOSA", "2200", "86418"),
        "SOL_COMPUTED,SINGLE,31.1,121.3,12.5," + repeat("0", 15)) << 0 << 0 << false << none;
    QTest::newRow("bestpos unreadable week") << bestpos("x", "86418", "SINGLE") << 0 << 0 << false << none;

    // Millisecond form: 86,418,250 ms less 18 s.
    QTest::newRow("bestnav east") << bestnav("BESTNAVA", "86418250", "NARROW_INT", "2", "90", "0.5") << 0 << 0 << true
        << QVariantMap{{"time", "00:00:00.250"}, {"posTypeIndex", 12}, {"lat", 31.5}, {"lon", 121.25}, {"height", 8.75},
                       {"horSpeed", 2.0}, {"velE", 2.0}, {"velN", std::cos(3.1415926536 / 2) * 2}, {"velUp", 0.5}};
    // 90,000,000 ms less 18 s is 89,982 s, which is 3,582 s into the second day, or 00:59:42.
    // Track 0 turns the speed entirely into velN.
    QTest::newRow("bestnavha to antenna 1 while 0 selected") << bestnav("BESTNAVHA", "90000000", "SINGLE", "1", "0", "0")
        << 0 << 1 << true
        << QVariantMap{{"time", "00:59:42.000"}, {"posTypeIndex", 4}, {"lat", 31.5}, {"lon", 121.25}, {"height", 8.75},
                       {"horSpeed", 1.0}, {"velE", 0.0}, {"velN", 1.0}, {"velUp", 0.0}};
    QTest::newRow("bestnav type NONE") << bestnav("BESTNAVA", "86418250", "NONE", "2", "90", "0.5") << 0 << 0 << true
        << QVariantMap{{"time", "00:00:00.250"}, {"posTypeIndex", 0}};

    // Eight body fields make 19 in total, and only the horizontal speed is taken. The next row
    // adds one field, to 20, and nothing is stored.
    QTest::newRow("bestvel") << asciiLog(header("BESTVELA", "2200", "1"), "SOL_COMPUTED,DOPPLER_VELOCITY,0,0,3.25,45,0,0")
        << 0 << 0 << true << QVariantMap{{"horSpeed", 3.25}};
    QTest::newRow("bestvel 20 fields") << asciiLog(header("BESTVELA", "2200", "1"), "SOL_COMPUTED,DOPPLER_VELOCITY,0,0,3.25,45,0,0,0")
        << 0 << 0 << false << none;
    QTest::newRow("heading") << asciiLog(header("HEADINGA", "2200", "1"), "SOL_COMPUTED,NARROW_INT,1.5,271.25,-2.5," + repeat("0", 12))
        << 0 << 0 << true << QVariantMap{{"heading", 271.25}, {"pitch", -2.5}};
    QTest::newRow("heading while antenna 1") << asciiLog(header("HEADINGA", "2200", "1"), "SOL_COMPUTED,NARROW_INT,1.5,271.25,-2.5," + repeat("0", 12))
        << 1 << 0 << false << none;
    QTest::newRow("nrvheading") << asciiLog(header("NRVHEADINGA", "2200", "1"), "SOL_COMPUTED,NARROW_INT,1.5,12.5,3.5," + repeat("0", 12))
        << 0 << 0 << true << QVariantMap{{"heading", 12.5}, {"pitch", 3.5}};

    QTest::newRow("inspva") << inspva("2200", "86418.5", "31.1,121.2,10.5,0.1,0.2,0.3,1.5,2.5,359.5", "INS_SOLUTION_GOOD")
        << 0 << 0 << true
        << QVariantMap{{"time", "00:00:00.500"}, {"lat", 31.1}, {"lon", 121.2}, {"height", 10.5}, {"velN", 0.1}, {"velE", 0.2},
                       {"velUp", 0.3}, {"roll", 1.5}, {"pitch", 2.5}, {"heading", 359.5}, {"insStatus", 3}};
    // Reading stops at the empty height. Latitude, longitude and time stay, while the velocities,
    // the angles and the status after it are not stored even though they are readable.
    QTest::newRow("inspva empty height") << inspva("2200", "86418.5", "31.1,121.2,,0.1,0.2,0.3,1.5,2.5,359.5", "INS_SOLUTION_GOOD")
        << 0 << 0 << true << QVariantMap{{"time", "00:00:00.500"}, {"lat", 31.1}, {"lon", 121.2}};
    // Status names are matched with case, so the lower-case form gives insStatus 0 instead of 3.
    // The rest of the record is still accepted.
    QTest::newRow("inspva unknown status") << inspva("2200", "86418", "1,2,3,4,5,6,7,8,9", "ins_solution_good")
        << 0 << 0 << true
        << QVariantMap{{"time", "00:00:00.000"}, {"lat", 1}, {"lon", 2}, {"height", 3}, {"velN", 4}, {"velE", 5},
                       {"velUp", 6}, {"roll", 7}, {"pitch", 8}, {"heading", 9}, {"insStatus", 0}};
    QTest::newRow("inspva while antenna 1") << inspva("2200", "86418", "1,2,3,4,5,6,7,8,9", "INS_ALIGNING") << 1 << 0 << false << none;
}

void LogParsersTest::logToRecord()
{
    QFETCH(QByteArray, line);
    QFETCH(int, currentAntenna);
    QFETCH(int, antenna);
    QFETCH(bool, newData);
    QFETCH(QVariantMap, expected);

    DecoderContext ctx;
    ctx.currentAntenna = currentAntenna;
    // The result is true for the rejected rows as well, so it does not tell whether a record was
    // stored. That is what newData is compared for.
    QVERIFY(dispatchLine(ctx, 1, line));
    QCOMPARE(ctx.newData, newData);
    QString why;
    QVERIFY2(matchesRecord(ctx.records[antenna], expected, &why), qPrintable(why));
    // The record of the other antenna is compared with an empty map in each row, so a value
    // written to the wrong antenna shows up.
    QVERIFY2(matchesRecord(ctx.records[1 - antenna], QVariantMap(), &why), qPrintable(why));
}

void LogParsersTest::positionTypeNames()
{
    QCOMPARE(DecoderObject::posTypeIndex("NONE"), 0);
    QCOMPARE(DecoderObject::posTypeIndex("INS_RTKFLOA"), 16);
    QCOMPARE(DecoderObject::posTypeIndex("PPP"), 19);
    // Names must match exactly: a change of case or a trailing blank gives -1, not the nearest
    // type.
    QCOMPARE(DecoderObject::posTypeIndex("ppp"), -1);
    QCOMPARE(DecoderObject::posTypeIndex("NARROW_INT "), -1);
    // The leading colons are needed because this test slot has the same name and would hide the
    // free function. Twenty names fit the indices 0 to 19, with PPP last.
    QCOMPARE(::positionTypeNames().size(), 20);
}

// The scaled values are multiplied by a record rate worked out from the gap between time stamps.
// The steps build on each other through ctx, so inserting or moving a call changes the expected
// numbers after it.
void LogParsersTest::rawImuRateFactor()
{
    DecoderContext ctx;
    const double a32 = std::ldexp(1.0, -22);
    const double g32 = std::ldexp(1.0, -21);

    // The first record after the decoder is made: factor 1.
    parseRAWIMUX(ctx, rawimux("86418.000", "32"));
    // This is a reference into the context, so each later check sees the result of the latest
    // parse.
    const PosResultInfo &r = ctx.records[0];
    QCOMPARE(dectest::timeText(r), QString("00:00:00.000"));
    QCOMPARE(r.accZ, 100 * a32);
    // The Y axis changes sign for both acceleration and rotation, while X and Z keep theirs.
    QCOMPARE(r.accY, -200 * a32);
    QCOMPARE(r.accX, 300 * a32);
    QCOMPARE(r.gyroZ, 400 * g32);
    QCOMPARE(r.gyroY, -500 * g32);
    QCOMPARE(r.gyroX, 600 * g32);

    // 10 ms later: 100 records a second.
    parseRAWIMUX(ctx, rawimux("86418.010", "32"));
    QCOMPARE(r.accZ, 100 * 100 * a32);
    QCOMPARE(dectest::timeText(r), QString("00:00:00.010"));
    // The same time stamp again, a step back and a gap of two seconds keep the last usable factor:
    // no division by zero, no value turned to 0 or flipped in sign.
    parseRAWIMUX(ctx, rawimux("86418.010", "32"));
    QCOMPARE(r.accZ, 100 * 100 * a32);
    parseRAWIMUX(ctx, rawimux("86418.000", "32"));
    QCOMPARE(r.accZ, 100 * 100 * a32);
    QCOMPARE(r.accY, -200 * 100 * a32);
    parseRAWIMUX(ctx, rawimux("86420.000", "32"));
    QCOMPARE(r.accZ, 100 * 100 * a32);
    // 5 ms: 200 a second; fixed-scale types ignore the factor.
    parseRAWIMUX(ctx, rawimux("86420.005", "32"));
    // The factor of 200 shows that the two-second gap moved the time base to 86420.000 although it
    // did not change the rate. Measured from an older stamp, the difference would not be 5 ms.
    QCOMPARE(r.accZ, 100 * 200 * a32);
    parseRAWIMUX(ctx, rawimux("86420.010", "82"));
    QCOMPARE(r.accZ, 100 * 5.982458603555357e-08);
    QCOMPARE(r.gyroX, 600 * 2.3119354248046875e-07);
    parseRAWIMUX(ctx, rawimux("86420.015", "99"));
    QCOMPARE(r.accX, 300 * 19.603320352130194 / 32767);

    // While antenna 1 is selected the record stays, but the time base follows.
    ctx.currentAntenna = 1;
    // newData stays set after a successful parse, so it is cleared by hand to make the next check
    // meaningful.
    ctx.newData = false;
    parseRAWIMUX(ctx, rawimux("86420.025", "32"));
    QVERIFY(!ctx.newData);
    QCOMPARE(ctx.previousImuTime, 86420.025);
    ctx.currentAntenna = 0;
    parseRAWIMUX(ctx, rawimux("86420.035", "16"));
    // The gap is counted from 86420.025, the line that was parsed while antenna 1 was selected,
    // which gives 100 a second. Had the time base stayed at 86420.015, the gap would be 20 ms and
    // the factor 50.
    QCOMPARE(r.accZ, 100 * 100 * 0.05 / 32767);

    // An unreadable value ends the record there.
    parseRAWIMUX(ctx, rawimux("86420.045", "32", "1,2,x,4,5,6"));
    QCOMPARE(r.accZ, 1 * 100 * a32);
    QCOMPARE(r.accY, -2 * 100 * a32);
    // accX still holds the value of the earlier type 16 line, because the values from the
    // unreadable one onwards are not written.
    QCOMPARE(r.accX, 300 * 100 * 0.05 / 32767);
    // Wrong field count: nothing.
    parseRAWIMUX(ctx, rawimux("86420.055", "32", "1,2,3,4,5,6,7"));
    // A line with the wrong field count does not move the time base either; it stays at the stamp
    // of the line before.
    QCOMPARE(ctx.previousImuTime, 86420.045);
}

void LogParsersTest::observations()
{
    DecoderContext ctx;
    // A fixed clock makes the table update time predictable, so it can be compared exactly below.
    ctx.fixedClock = 1700000000;
    parseOBSVM(ctx, obsvm("OBSVMA", {
        obsvmObservation(12, 4550, status(0, 0)),       // GPS L1: code 1
        obsvmObservation(12, 3825, status(0, 14)),      // GPS L2: code 8
        obsvmObservation(5, 4000, status(0, 9, 1)),     // GPS type 9 with flag: code 5
        obsvmObservation(6, 4100, status(0, 9, 0)),     // without flag: code 4
        obsvmObservation(40, 4000, status(0, 0)),       // GPS PRN 40: out of range
        obsvmObservation(12, 4000, status(7, 0)),       // system 7: skipped
        obsvmObservation(12, 4000, status(0, 2)),       // GPS type 2: not kept
        obsvmObservation(21, 3000, status(4, 13)),      // BDS: code 6
        obsvmObservation(45, 3100, status(1, 5)),       // GLONASS: code 3
    }));
    QVERIFY(ctx.newData);
    const PosResultInfo &r = ctx.records[0];
    QCOMPARE(dectest::timeText(r), QString("00:00:00.500"));
    const SatInfoTable &t = r.logSats;
    // Of the seven lines marked as GPS, the one with PRN 40 and the one with type 2 are dropped.
    // The two accepted lines for PRN 12 share one entry, which leaves satellites 5, 6 and 12.
    QCOMPARE(t.count[SysGPS], 3);
    // Entries are ordered by PRN, not by arrival: 12 came first in the line but ends up at index
    // 2.
    QCOMPARE(t.sat[SysGPS][0].prn, 5);
    QCOMPARE(t.sat[SysGPS][0].m_aSCN0Info[0].m_nSignal, 5);
    QCOMPARE(t.sat[SysGPS][1].prn, 6);
    QCOMPARE(t.sat[SysGPS][1].m_aSCN0Info[0].m_nSignal, 4);
    const SatInfo &g12 = t.sat[SysGPS][2];
    QCOMPARE(g12.prn, 12);
    QCOMPARE(g12.signalCount, 2);
    QCOMPARE(g12.m_aSCN0Info[0].m_nSignal, 1);
    QCOMPARE(g12.m_aSCN0Info[0].cn0, 45.5);
    QCOMPARE(g12.m_aSCN0Info[1].m_nSignal, 8);
    QCOMPARE(g12.m_aSCN0Info[1].cn0, 38.25);
    // The arrival clock is kept per system in the table, and the entry of the single signal stays
    // at 0. Galileo had no observation, so its system time is 0 too.
    QCOMPARE(g12.m_aSCN0Info[1].updateTime, 0);
    // Observation lines carry no angles, so elevation keeps its unset marker rather than a 0 that
    // could pass for a real value.
    QCOMPARE(g12.elevation, kUnsetDouble);
    QCOMPARE(t.count[SysBDS], 1);
    QCOMPARE(t.sat[SysBDS][0].m_aSCN0Info[0].m_nSignal, 6);
    QCOMPARE(t.count[SysGLONASS], 1);
    QCOMPARE(t.sat[SysGLONASS][0].m_aSCN0Info[0].m_nSignal, 3);
    QCOMPARE(t.updateTime[SysGPS], 1700000000);
    QCOMPARE(t.updateTime[SysGalileo], 0);

    // RANGE: C/N0 already in dB-Hz; time from seconds of week less leap seconds (header 9).
    DecoderContext range;
    parseRANGE(range, rangeLog("RANGEA", {rangeObservation(3, "45.5", status(3, 12)),
                                          rangeObservation(130, "33.0", status(2, 3))}));
    QCOMPARE(dectest::timeText(range.records[0]), QString("00:00:00.250"));
    QCOMPARE(range.records[0].logSats.sat[SysGalileo][0].m_aSCN0Info[0].cn0, 45.5);
    QCOMPARE(range.records[0].logSats.sat[SysGalileo][0].m_aSCN0Info[0].m_nSignal, 1);
    QCOMPARE(range.records[0].logSats.sat[SysSBAS][0].prn, 130);
    QCOMPARE(range.records[0].logSats.sat[SysSBAS][0].m_aSCN0Info[0].m_nSignal, 6);
}

void LogParsersTest::observationFieldCounts()
{
    const QByteArrayList two = {obsvmObservation(12, 4550, status(0, 0)), obsvmObservation(13, 4550, status(0, 0))};
    const QByteArray exact = obsvm("OBSVMA", two);
    LineFields f;
    f.splitLog(exact);
    // Ten header fields, the count, two observations of 11 fields and the checksum: 10 + 1 + 22 +
    // 1 = 34.
    QCOMPARE(f.count(), 34);
    DecoderContext ok;
    parseOBSVM(ok, exact);
    QCOMPARE(ok.records[0].logSats.count[SysGPS], 2);

    // Cutting the first two characters removes the leading "0," of the second observation, exactly
    // one field.
    const QByteArray shorter = asciiLog(header("OBSVMA", "86418500", "0", "18"),
                                        "2," + two.at(0) + "," + two.at(1).mid(2));          // 33 fields
    const QByteArray longer = asciiLog(header("OBSVMA", "86418500", "0", "18"), "2," + two.join(',') + ",0");   // 35
    // A count of 3 would need 45 fields while the line has 34, so the two do not agree.
    const QByteArray countMismatch = obsvm("OBSVMA", two, 3);
    const QByteArray countNotNumber = obsvm("OBSVMA", two).replace(";2,", ";x,");
    for (const QByteArray &line : {shorter, longer, countMismatch, countNotNumber}) {
        DecoderContext ctx;
        parseOBSVM(ctx, line);
        QVERIFY(!ctx.newData);
        // An hour of -1 means that no time was written: a rejected line must not leave a new time
        // beside old satellites.
        QCOMPARE(ctx.records[0].hour, -1);
        QCOMPARE(ctx.records[0].logSats.count[SysGPS], 0);
    }
}

// OBSVM fills record 0 and needs antenna 0 selected; OBSVH and RANGEH fill record 1 and need
// antenna 1. A line for the other antenna changes nothing.
void LogParsersTest::observationAntennaGating()
{
    const QByteArrayList one = {obsvmObservation(12, 4550, status(0, 0))};
    DecoderContext ctx;
    parseOBSVH(ctx, obsvm("OBSVHA", one));          // antenna 0 selected: ignored
    QVERIFY(!ctx.newData);
    QCOMPARE(ctx.records[1].logSats.count[SysGPS], 0);
    ctx.currentAntenna = 1;
    parseOBSVM(ctx, obsvm("OBSVMA", one));          // antenna 1 selected: ignored
    QVERIFY(!ctx.newData);
    parseOBSVH(ctx, obsvm("OBSVHA", one));
    QVERIFY(ctx.newData);
    QCOMPARE(ctx.records[1].logSats.count[SysGPS], 1);
    QCOMPARE(ctx.records[0].logSats.count[SysGPS], 0);
    parseRANGEH(ctx, rangeLog("RANGEHA", {rangeObservation(7, "40", status(0, 17))}));
    // The RANGEH satellite joins the one stored by OBSVH instead of replacing the table. PRN 7
    // sorts before 12, which is why it is found at index 0.
    QCOMPARE(ctx.records[1].logSats.count[SysGPS], 2);
    QCOMPARE(ctx.records[1].logSats.sat[SysGPS][0].m_aSCN0Info[0].m_nSignal, 5);
}

void LogParsersTest::signalCodes_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("code");
    // The same signal type means different things per system: 17 gives 11 for BDS, 5 for GPS, 2
    // for Galileo and 6 for QZSS. Pairs that are not kept, and the system numbers 7 and -1, give
    // -1.
    const struct { int s, t, f, c; } rows[] = {
        {SysBDS, 0, 0, 1}, {SysBDS, 23, 0, 3}, {SysBDS, 28, 0, 5}, {SysBDS, 13, 0, 6}, {SysBDS, 21, 0, 8},
        {SysBDS, 17, 0, 11}, {SysBDS, 1, 0, -1},
        {SysGPS, 0, 0, 1}, {SysGPS, 17, 0, 5}, {SysGPS, 6, 0, 8}, {SysGPS, 11, 0, 9}, {SysGPS, 9, 0, 4},
        {SysGPS, 9, 1, 5}, {SysGPS, 1, 0, -1},
        {SysGLONASS, 0, 0, 1}, {SysGLONASS, 5, 0, 3}, {SysGLONASS, 7, 0, 5}, {SysGLONASS, 2, 0, -1},
        {SysGalileo, 12, 0, 1}, {SysGalileo, 17, 0, 2}, {SysGalileo, 22, 0, 5}, {SysGalileo, 2, 0, 7},
        {SysGalileo, 0, 0, -1},
        {SysQZSS, 0, 0, 1}, {SysQZSS, 11, 0, 3}, {SysQZSS, 17, 0, 6}, {SysQZSS, 14, 0, 8}, {SysQZSS, 5, 0, -1},
        {SysSBAS, 1, 0, 1}, {SysSBAS, 9, 0, 6}, {SysNavIC, 14, 0, 1}, {SysNavIC, 0, 0, 5},
        {7, 0, 0, -1}, {-1, 0, 0, -1},
    };
    for (const auto &r : rows)
        QTest::addRow("sys %d type %d flag %d", r.s, r.t, r.f) << r.s << r.t << r.f << r.c;
}

void LogParsersTest::signalCodes()
{
    QFETCH(int, system);
    QFETCH(int, type);
    QFETCH(int, flag);
    QFETCH(int, code);
    QCOMPARE(signalSlotCode(system, type, flag), code);
}

// SATVIS has one PRN range for all systems, so the number alone decides the system and is then
// shifted: 80 becomes Galileo 6, 165 becomes BDS 5, 35 becomes QZSS 195, and 140 stays SBAS 140.
void LogParsersTest::satvisPrnMapping()
{
    DecoderContext ctx;
    // SATVIS: sats from field 13, seven fields each; elevation fourth, azimuth fifth.
    QByteArray body = "0,0,5";
    for (int prn : {80, 165, 35, 140, 200})
        body += "," + QByteArray::number(prn) + ",0,0,45.5,270.25,0,0";
    parseSATVIS(ctx, asciiLog(header("SATVISA", "2200", "86418.000", "0", "18"), body));
    const SatInfoTable &t = ctx.records[0].logSats;
    QCOMPARE(dectest::timeText(ctx.records[0]), QString("00:00:00.000"));
    QCOMPARE(t.count[SysGalileo], 1);
    QCOMPARE(t.sat[SysGalileo][0].prn, 6);
    QCOMPARE(t.sat[SysGalileo][0].elevation, 45.5);
    QCOMPARE(t.sat[SysGalileo][0].azimuth, 270.25);
    QCOMPARE(t.sat[SysBDS][0].prn, 5);
    QCOMPARE(t.sat[SysQZSS][0].prn, 195);
    QCOMPARE(t.sat[SysSBAS][0].prn, 140);
    QCOMPARE(t.count[SysGPS] + t.count[SysGLONASS] + t.count[SysNavIC], 0);   // 200 is no satellite
    // Visibility lines add satellites with angles but no signals, so a satellite can be in the
    // table with a signal count of 0.
    QCOMPARE(t.sat[SysGalileo][0].signalCount, 0);
}

void LogParsersTest::satvis2AndSatellite()
{
    // Elevation counts up from 10 with the position in the list, so a test can tell which report
    // an entry came from.
    auto satBody = [](const QByteArray &system, const QList<int> &prns) {
        QByteArray body = system + ",0,0," + QByteArray::number(prns.size());
        int i = 0;
        for (int prn : prns)
            body += "," + QByteArray::number(prn) + ",0," + QByteArray::number(10 + i++) + ",100,0,0";
        return body;
    };
    DecoderContext ctx;
    parseSATVIS2(ctx, asciiLog(header("SATVIS2A", "2200", "1"), satBody("GLONASS", {45, 46, 45})));
    QVERIFY(ctx.newData);
    QCOMPARE(ctx.records[0].hour, -1);          // SATVIS2 writes no time
    const SatInfoTable &t = ctx.records[0].logSats;
    QCOMPARE(t.count[SysGLONASS], 2);
    QCOMPARE(t.sat[SysGLONASS][0].prn, 45);
    // PRN 45 is reported first with elevation 10 and third with 12. The repeat overwrites the
    // angle and adds no second entry.
    QCOMPARE(t.sat[SysGLONASS][0].elevation, 12.0);   // updated by the second report
    QCOMPARE(t.sat[SysGLONASS][1].prn, 46);

    DecoderContext unknown;
    parseSATVIS2(unknown, asciiLog(header("SATVIS2A", "2200", "1"), satBody("GLONAS", {45})));
    parseSATELLITE(unknown, asciiLog(header("SATELLITEA", "86418000", "0", "18"), satBody("MARS", {45})));
    // An unknown system name rejects the whole line, and SATELLITE then does not write its time
    // either.
    QVERIFY(!unknown.newData);
    QCOMPARE(unknown.records[0].hour, -1);

    DecoderContext sat;
    parseSATELLITE(sat, asciiLog(header("SATELLITEA", "86418000", "0", "18"), satBody("QZSS", {193, 3, 202})));
    QVERIFY(sat.newData);
    QCOMPARE(dectest::timeText(sat.records[0]), QString("00:00:00.000"));
    // PRN 3 is outside the QZSS range and is dropped alone; the satellites around it are kept. 202
    // was third in the list, hence its elevation of 12.
    QCOMPARE(sat.records[0].logSats.count[SysQZSS], 2);
    QCOMPARE(sat.records[0].logSats.sat[SysQZSS][1].prn, 202);
    QCOMPARE(sat.records[0].logSats.sat[SysQZSS][1].elevation, 12.0);
    // Wrong field count: nothing.
    DecoderContext wrong;
    parseSATELLITE(wrong, asciiLog(header("SATELLITEA", "86418000", "0", "18"), satBody("GPS", {1}) + ",0"));
    QVERIFY(!wrong.newData);
}

void LogParsersTest::satsinfoReadsOnlyPresentFields()
{
    // Five fields after the count, then satellites: PRN, azimuth, elevation, then groups of
    // (system, C/N0, signal type) with the group count at the seventh field.
    const QByteArray sat1 = "12,180.5,45.25,0,44,0,2,0,40,14,0";     // GPS 12: L1 44, L2 40
    const QByteArray sat2 = "21,90,30,4,35,0,1";                     // BDS 21: B1 35
    DecoderContext ctx;
    parseSATSINFO(ctx, asciiLog(header("SATSINFOA", "86418000", "0", "18"), "2,0,0,0,0,0," + sat1 + "," + sat2));
    const SatInfoTable &t = ctx.records[0].logSats;
    QCOMPARE(t.count[SysGPS], 1);
    QCOMPARE(t.sat[SysGPS][0].azimuth, 180.5);
    QCOMPARE(t.sat[SysGPS][0].elevation, 45.25);
    QCOMPARE(t.sat[SysGPS][0].signalCount, 2);
    QCOMPARE(t.sat[SysGPS][0].m_aSCN0Info[1].m_nSignal, 8);
    QCOMPARE(t.sat[SysGPS][0].m_aSCN0Info[1].cn0, 40.0);
    QCOMPARE(t.count[SysBDS], 1);
    QCOMPARE(t.sat[SysBDS][0].m_aSCN0Info[0].cn0, 35.0);

    // Counts that claim more than the line holds: what is present is read, the rest dropped.
    for (const QByteArray &body : {QByteArray("9,0,0,0,0,0," + sat1), QByteArray("1,0,0,0,0,0,12,180.5,45.25,0,44,0,4000000000"),
                                   QByteArray("4000000000,0,0,0,0,0,7,1,2,0,30,0,0"), QByteArray("3,0,0,0,0,0,7")}) {
        DecoderContext shortLine;
        parseSATSINFO(shortLine, asciiLog(header("SATSINFOA", "86418000", "0", "18"), body));
        QVERIFY(shortLine.newData);
        QVERIFY(shortLine.records[0].logSats.count[SysGPS] <= 1);
    }
    DecoderContext truncated;
    parseSATSINFO(truncated, asciiLog(header("SATSINFOA", "86418000", "0", "18"), "9,0,0,0,0,0," + sat1));
    QCOMPARE(truncated.records[0].logSats.count[SysGPS], 1);
    // The claim of nine satellites costs nothing that is present: the one complete satellite keeps
    // both of its signals.
    QCOMPARE(truncated.records[0].logSats.sat[SysGPS][0].signalCount, 2);
}

// The family number selects which logs are tried at all. The same BESTPOS line is taken by family
// 1 and ignored by 4 and 7, and numbers 0 and 9 take nothing.
void LogParsersTest::dispatchByFamily_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("parsed");
    const QByteArray bestposLine = bestpos("2200", "86418", "SINGLE");
    const QByteArray bestvel = asciiLog(header("BESTVELA", "2200", "1"), "SOL_COMPUTED,DOPPLER_VELOCITY,0,0,3.25,45,0,0");
    const QByteArray satellite = asciiLog(header("SATELLITEA", "86418000", "0", "18"), "GPS,0,0,1,5,0,10,100,0,0");
    const QByteArray gga = nmea("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    QTest::newRow("family 1 bestpos") << 1 << bestposLine << true;
    QTest::newRow("family 4 ignores bestpos") << 4 << bestposLine << false;
    QTest::newRow("family 4 gga") << 4 << gga << true;
    QTest::newRow("family 7 ignores bestpos") << 7 << bestposLine << false;
    QTest::newRow("family 8 bestvela") << 8 << bestvel << true;
    QTest::newRow("family 8 ignores satellite") << 8 << satellite << false;
    QTest::newRow("family 2 satellite") << 2 << satellite << true;
    QTest::newRow("family 0 nothing") << 0 << gga << false;
    QTest::newRow("family 9 nothing") << 9 << gga << false;
}

void LogParsersTest::dispatchByFamily()
{
    QFETCH(int, family);
    QFETCH(QByteArray, line);
    QFETCH(bool, parsed);
    DecoderContext ctx;
    dispatchLine(ctx, family, line);
    // Only newData is compared; the return value of dispatchLine is left aside because it does not
    // say whether a record was stored.
    QCOMPARE(ctx.newData, parsed);
}

// The tests need an event-loop application object but no display. The moc file has to be included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(LogParsersTest)
#include "tst_logparsers.moc"
