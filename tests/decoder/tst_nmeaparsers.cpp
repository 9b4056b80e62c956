// NMEA sentences to record fields: what each parser writes, and what it must refuse.

#include "decodertestutil.h"
#include "linedecoder.h"
#include "nmeaparsers.h"

#include <QtTest>

using namespace dectest;

// Feeds NMEA sentences to the decoder and compares the antenna records in DecoderContext with
// expected values. The table-driven record test goes through dispatchLine, so it also covers the
// choice of parser by family and sentence name, while the GGA forwarding, GSA and GSV tests call
// their parser directly. The slot test works on a bare satellite table without any sentence. Tests
// that make several calls on one context rely on their order, because satellite counts and signals
// build up in the record.
Q_DECLARE_METATYPE(QVariantMap)

class NmeaParsersTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data before the slot of the same name, then runs that test
    // once per row; the two names must stay in step.
    void sentenceToRecord_data();
    void sentenceToRecord();
    void ggaIsForwardedWithExtraLineEnd();
    void gsaSumsUntilReset();
    void gsvMapsTalkersAndPrns_data();
    void gsvMapsTalkersAndPrns();
    void gsvSignalsOfOneSatellite();
    void gsvEmptyElevation();
    void gsvSecondaryAntenna();
    void findSatSlotInsertsInOrder();
    void findSatSlotLimits();
};

// Each row gives the decoder family, the raw line, the index of the record it should reach,
// whether newData should be set, and the fields expected. An empty map stands for a record nothing
// was written to.
void NmeaParsersTest::sentenceToRecord_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("antenna");
    QTest::addColumn<bool>("newData");
    QTest::addColumn<QVariantMap>("expected");

    const QVariantMap none;
    // NMEA packs degrees and minutes into one number: 4807.038 is 48 degrees and 7.038 minutes,
    // and 7.038 / 60 = 0.1173. Likewise 01131.000 is 11 degrees and 31 minutes.
    const double munichLat = 48.1173;
    const double munichLon = 11.0 + 31.0 / 60.0;

    // The textbook sentence, checksum as published.
    QTest::newRow("gga textbook") << 8
        << QByteArray("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n") << 0 << true
        << QVariantMap{{"time", "12:35:19.000"}, {"lat", munichLat}, {"lon", munichLon}, {"ggaQuality", 1},
                       {"satsInUse", 8}, {"height", 592.3}};
    // The hemisphere letters S and W only flip the signs. Height is altitude plus geoid
    // separation, here 545.4 + 46.9 = 592.3.
    QTest::newRow("gga south west") << 8
        << nmea("GPGGA,123519,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,") << 0 << true
        << QVariantMap{{"time", "12:35:19.000"}, {"lat", -munichLat}, {"lon", -munichLon}, {"ggaQuality", 1},
                       {"satsInUse", 8}, {"height", 592.3}};
    // Real captures (gpsd regression logs).
    QTest::newRow("gga zed-f9p") << 8
        << QByteArray("$GNGGA,003956.00,4552.65403,S,17030.00668,E,1,12,0.64,14.2,M,1.8,M,,*56\r\n") << 0 << true
        << QVariantMap{{"time", "00:39:56.000"}, {"lat", -45.877567166666667}, {"lon", 170.50011133333333},
                       {"ggaQuality", 1}, {"satsInUse", 12}, {"height", 16.0}};
    // A negative geoid separation lowers the height: 278.161 - 31.442 = 246.719.
    QTest::newRow("gga rtk, milliseconds kept") << 8
        << QByteArray("$GNGGA,132819.60,4134.49795459,N,09345.03431408,W,2,10,0.9,278.161,M,-31.442,M,6.6,0133*6A\r\n")
        << 0 << true
        << QVariantMap{{"time", "13:28:19.600"}, {"lat", 41.574965909833333}, {"lon", -93.750571901333333},
                       {"ggaQuality", 2}, {"satsInUse", 10}, {"height", 246.719}};
    // Fields are written in order and parsing ends at the first missing coordinate. The time is
    // already stored and newData set, but quality, satellites and height are left out although the
    // sentence has them.
    QTest::newRow("gga empty latitude") << 8
        << nmea("GPGGA,123519.25,,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") << 0 << true
        << QVariantMap{{"time", "12:35:19.250"}};
    // Without N or S the sign of the latitude is unknown, so the number is dropped rather than
    // taken as north.
    QTest::newRow("gga empty hemisphere is no position") << 8
        << nmea("GPGGA,123519,4807.038,,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") << 0 << true
        << QVariantMap{{"time", "12:35:19.000"}};
    // The latitude was complete before the gap, so it stays in the record without a longitude.
    QTest::newRow("gga empty east hemisphere") << 8
        << nmea("GPGGA,123519,4807.038,N,01131.000,,1,08,0.9,545.4,M,46.9,M,,") << 0 << true
        << QVariantMap{{"time", "12:35:19.000"}, {"lat", munichLat}};
    // Empty numbers count as zero here: quality becomes 0, and the height is the bare altitude,
    // 545.4 + 0.
    QTest::newRow("gga empty geoid separation") << 8
        << nmea("GPGGA,123519,4807.038,N,01131.000,E,,08,0.9,545.4,M,,M,,") << 0 << true
        << QVariantMap{{"time", "12:35:19.000"}, {"lat", munichLat}, {"lon", munichLon}, {"ggaQuality", 0},
                       {"satsInUse", 8}, {"height", 545.4}};
    // Unlike an empty separation, one that is not a number gives no height at all; the fields
    // before it are kept.
    QTest::newRow("gga unreadable geoid separation") << 8
        << nmea("GPGGA,123519,4807.038,N,01131.000,E,4,08,0.9,545.4,M,x,M,,") << 0 << true
        << QVariantMap{{"time", "12:35:19.000"}, {"lat", munichLat}, {"lon", munichLon}, {"ggaQuality", 4},
                       {"satsInUse", 8}};
    // Field counts in the row names include the checksum as a field of its own. The usual GGA has
    // 16, and one more is still accepted, while one fewer is refused in the 15-field row.
    QTest::newRow("gga 17 fields") << 8
        << nmea("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,,") << 0 << true
        << QVariantMap{{"time", "12:35:19.000"}, {"lat", munichLat}, {"lon", munichLon}, {"ggaQuality", 1},
                       {"satsInUse", 8}, {"height", 592.3}};
    // A trailing H on the sentence name selects records[1]; the fields are read as in the plain
    // sentence.
    QTest::newRow("ggah goes to antenna 1") << 8
        << nmea("GPGGAH,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") << 1 << true
        << QVariantMap{{"time", "12:35:19.000"}, {"lat", munichLat}, {"lon", munichLon}, {"ggaQuality", 1},
                       {"satsInUse", 8}, {"height", 592.3}};
    QTest::newRow("gga wrong checksum") << 8
        << QByteArray("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48\r\n") << 0 << false << none;
    // 0x147 cut down to eight bits would be the correct 0x47, so the length of the text has to be
    // checked as well as its value.
    QTest::newRow("gga checksum of three digits") << 8
        << QByteArray("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*147\r\n") << 0 << false << none;
    QTest::newRow("gga checksum not hex") << 8
        << QByteArray("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*G7\r\n") << 0 << false << none;
    // Checksum text that is not two hex digits never passes, even when its value would match.
    QTest::newRow("hdt checksum not a number, xor 0") << 8 << QByteArray("$GPHDT,0.05,T*ZZ\r\n") << 0 << false << none;
    // The XOR of this sentence is 0x07, so a single 7 has the right value and is refused only for
    // its length.
    QTest::newRow("hdt checksum one digit") << 8 << QByteArray("$GPHDT,0.02,T*7\r\n") << 0 << false << none;
    QTest::newRow("hdt checksum 0x07 passes") << 8 << QByteArray("$GPHDT,0.02,T*07\r\n") << 0 << true
        << QVariantMap{{"heading", 0.02}};
    QTest::newRow("gga checksum empty") << 8
        << QByteArray("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*\r\n") << 0 << false << none;
    QTest::newRow("gga 15 fields") << 8
        << nmea("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,") << 0 << false << none;
    // An unreadable time refuses the whole sentence and newData stays false, whereas a missing
    // position after a good time still counts as new data.
    QTest::newRow("gga unreadable time") << 8
        << nmea("GPGGA,12x519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") << 0 << false << none;

    // Speed arrives in knots and is stored in metres per second: 10 * 0.514444 = 5.14444.
    QTest::newRow("rmc 10 knots") << 8
        << nmea("GPRMC,225446.5,A,4916.45,N,12311.12,W,10,054.7,191194,020.3,E,A") << 0 << true
        << QVariantMap{{"time", "22:54:46.500"}, {"rmcValid", 1}, {"lat", 49 + 16.45 / 60},
                       {"lon", -(123 + 11.12 / 60)}, {"horSpeed", 5.144444444444445}};
    QTest::newRow("rmc rtk capture") << 8
        << QByteArray("$GNRMC,132819.60,A,4134.49795459,N,09345.03431408,W,0.148,124.888,180320,11.5985,E,D*3F\r\n")
        << 0 << true
        << QVariantMap{{"time", "13:28:19.600"}, {"rmcValid", 1}, {"lat", 41.574965909833333},
                       {"lon", -93.750571901333333}, {"horSpeed", 0.148 * 0.5144444444444445}};
    // Status V only sets rmcValid to 0; the position is still written, so users of the record must
    // look at the flag. An empty speed leaves horSpeed unset instead of zero.
    QTest::newRow("rmc void, no speed") << 8
        << nmea("GPRMC,225446,V,4916.45,N,12311.12,W,,054.7,191194,020.3,E,N") << 0 << true
        << QVariantMap{{"time", "22:54:46.000"}, {"rmcValid", 0}, {"lat", 49 + 16.45 / 60},
                       {"lon", -(123 + 11.12 / 60)}};
    QTest::newRow("rmch goes to antenna 1") << 8
        << nmea("GPRMCH,225446,A,4916.45,N,12311.12,W,10,054.7,191194,020.3,E,A") << 1 << true
        << QVariantMap{{"time", "22:54:46.000"}, {"rmcValid", 1}, {"lat", 49 + 16.45 / 60},
                       {"lon", -(123 + 11.12 / 60)}, {"horSpeed", 5.144444444444445}};
    QTest::newRow("rmc 13 fields") << 8
        << nmea("GPRMC,225446,A,4916.45,N,12311.12,W,10,054.7,191194,020.3,E") << 0 << false << none;

    QTest::newRow("gst") << 8
        << QByteArray("$GNGST,003956.00,235111,,,,2.3,3.5,4.0*46\r\n") << 0 << true
        << QVariantMap{{"time", "00:39:56.000"}, {"latSigma", 2.3}, {"lonSigma", 3.5}, {"heightSigma", 4.0}};
    QTest::newRow("gsth goes to antenna 1") << 8
        << nmea("GPGSTH,003956.10,235111,,,,2.3,3.5,4.0") << 1 << true
        << QVariantMap{{"time", "00:39:56.100"}, {"latSigma", 2.3}, {"lonSigma", 3.5}, {"heightSigma", 4.0}};
    // One empty field fewer than in the rows above would shift the sigmas by a place, so a short
    // sentence is refused as a whole.
    QTest::newRow("gst 9 fields") << 8 << nmea("GPGST,003956.00,235111,,,2.3,3.5,4.0") << 0 << false << none;

    QTest::newRow("hdt") << 8 << nmea("GPHDT,274.07,T") << 0 << true << QVariantMap{{"heading", 274.07}};
    QTest::newRow("hdt lower-case t") << 8 << nmea("GNHDT,12.5,t") << 0 << true << QVariantMap{{"heading", 12.5}};
    // The third field must be T, in either case; any other reference would put a heading of a
    // different kind into the record.
    QTest::newRow("hdt not true heading") << 8 << nmea("GPHDT,274.07,M") << 0 << false << none;
    QTest::newRow("hdt 5 fields") << 8 << nmea("GPHDT,274.07,T,") << 0 << false << none;

    // The gyro values come first in the sentence, then one field that is not stored, then the
    // accelerations.
    QTest::newRow("gyoacc") << 4 << nmea("GYOACC,1,101010.50,0.1,0.2,0.3,0,1.1,1.2,9.8,0,0,0,0,0") << 0 << true
        << QVariantMap{{"time", "10:10:10.500"}, {"accX", 1.1}, {"accY", 1.2}, {"accZ", 9.8},
                       {"gyroX", 0.1}, {"gyroY", 0.2}, {"gyroZ", 0.3}};
    // The accelerations are read before the gyro values although they stand later in the sentence.
    // The empty accY therefore ends parsing with only accX written, and the readable gyro values
    // are lost too.
    QTest::newRow("gyoacc stops at unreadable value") << 4
        << nmea("GYOACC,1,101010,0.1,0.2,0.3,0,1.1,,9.8,0,0,0,0,0") << 0 << true
        << QVariantMap{{"time", "10:10:10.000"}, {"accX", 1.1}};
    QTest::newRow("gyoacc ignored by family 8") << 8
        << nmea("GYOACC,1,101010,0.1,0.2,0.3,0,1.1,1.2,9.8,0,0,0,0,0") << 0 << false << none;
}

// Runs one row on a fresh context, so a newData flag or field left by an earlier row cannot hide a
// failure.
void NmeaParsersTest::sentenceToRecord()
{
    QFETCH(int, family);
    QFETCH(QByteArray, line);
    QFETCH(int, antenna);
    QFETCH(bool, newData);
    QFETCH(QVariantMap, expected);

    DecoderContext ctx;
    dispatchLine(ctx, family, line);
    QCOMPARE(ctx.newData, newData);
    QString why;
    QVERIFY2(matchesRecord(ctx.records[antenna], expected, &why), qPrintable(why));
    // The other antenna stays untouched.
    QVERIFY2(matchesRecord(ctx.records[1 - antenna], QVariantMap(), &why), qPrintable(why));
}

// The sink gets the sentence as received plus a second CR LF, and is called before parseGGA
// returns, so the list can be checked straight away.
void NmeaParsersTest::ggaIsForwardedWithExtraLineEnd()
{
    DecoderContext ctx;
    QList<QByteArray> sent;
    ctx.ggaSink = [&sent](const QByteArray &bytes) { sent << bytes; };
    // Has a time but no position, which shows that forwarding does not wait for a fix.
    const QByteArray gga = nmea("GPGGA,123519,,,,,0,00,,,M,,M,,");
    const QByteArray ggah = nmea("GPGGAH,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    parseGGA(ctx, gga);
    parseGGA(ctx, ggah);
    parseGGA(ctx, nmea("GPGGA,,,,,,0,00,,,M,,M,,"));          // no time: not forwarded
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0), gga + "\r\n");
    QVERIFY(sent.at(0).endsWith("\r\n\r\n"));
    // Sentences of the second antenna go to the same sink, with the H left in the name.
    QCOMPARE(sent.at(1), ggah + "\r\n");
}

// The satellites used add up over successive GSA sentences, since a receiver sends one per
// satellite system, until the record is taken.
void NmeaParsersTest::gsaSumsUntilReset()
{
    LineDecoder decoder;
    DecoderContext &ctx = decoder.context();
    // Counting ends at the first empty PRN field: 01 and 02 count, 04 after the gap does not.
    parseGSA(ctx, nmea("GNGSA,A,3,01,02,,04,,,,,,,,,1.0,0.6,0.8,1"));
    QCOMPARE(ctx.records[0].satsUsed, 2);
    // GSA only adds to the record; it does not announce new data by itself.
    QVERIFY(!ctx.newData);
    parseGSA(ctx, nmea("GNGSA,A,3,82,66,81,,,,,,,,,,1.05,0.64,0.83,2"));
    parseGSA(ctx, nmea("GNGSA,A,3,1,2,3,4,5,6,7,8,9,10,11,12,1.05,0.64,0.83,3"));
    QCOMPARE(ctx.records[0].satsUsed, 2 + 3 + 12);
    parseGSA(ctx, nmea("GNGSA,A,3,1,2,3,4,5,6,7,8,9,10,11,12,1.05"));   // 17 fields: refused
    QCOMPARE(ctx.records[0].satsUsed, 17);
    // Taking the record puts the count back to -1, meaning no GSA seen, so the next sum starts
    // afresh.
    decoder.takeRecord(0);
    QCOMPARE(ctx.records[0].satsUsed, -1);
    // A valid sentence without satellites turns -1 into 0, which keeps "none used" apart from "not
    // reported".
    parseGSA(ctx, nmea("GNGSA,A,1,,,,,,,,,,,,,,,,1"));
    QCOMPARE(ctx.records[0].satsUsed, 0);
}

// The system depends on talker and PRN together: 70 is GLONASS under GL but SBAS under GB, and GP
// 195 is QZSS while GP 200 is GPS again.
void NmeaParsersTest::gsvMapsTalkersAndPrns_data()
{
    QTest::addColumn<QByteArray>("talker");
    QTest::addColumn<int>("prn");
    QTest::addColumn<int>("system");   // -1: ignored

    QTest::newRow("GP 5") << QByteArray("GP") << 5 << int(SysGPS);
    QTest::newRow("GP 40 is SBAS") << QByteArray("GP") << 40 << int(SysSBAS);
    QTest::newRow("GP 195 is QZSS") << QByteArray("GP") << 195 << int(SysQZSS);
    QTest::newRow("GP 200") << QByteArray("GP") << 200 << int(SysGPS);
    QTest::newRow("GL 70") << QByteArray("GL") << 70 << int(SysGLONASS);
    QTest::newRow("GL 33 is SBAS") << QByteArray("GL") << 33 << int(SysSBAS);
    QTest::newRow("GA 12") << QByteArray("GA") << 12 << int(SysGalileo);
    QTest::newRow("GA 37 is SBAS") << QByteArray("GA") << 37 << int(SysSBAS);
    QTest::newRow("BD 13") << QByteArray("BD") << 13 << int(SysBDS);
    QTest::newRow("GB 70 is SBAS") << QByteArray("GB") << 70 << int(SysSBAS);
    QTest::newRow("GQ 2") << QByteArray("GQ") << 2 << int(SysQZSS);
    QTest::newRow("GQ 55 is SBAS") << QByteArray("GQ") << 55 << int(SysSBAS);
    QTest::newRow("GI 3") << QByteArray("GI") << 3 << int(SysNavIC);
    // GN stands for a combined solution and names no single system, so there is no table to file
    // the satellite in.
    QTest::newRow("GN ignored") << QByteArray("GN") << 5 << -1;
    QTest::newRow("PRN 0 skipped") << QByteArray("GP") << 0 << -1;
}

void NmeaParsersTest::gsvMapsTalkersAndPrns()
{
    QFETCH(QByteArray, talker);
    QFETCH(int, prn);
    QFETCH(int, system);

    DecoderContext ctx;
    // A fixed clock makes the update stamps predictable, so they can be compared exactly below.
    ctx.fixedClock = 1700000000;
    parseGSV(ctx, nmea(talker + "GSV,1,1,01," + QByteArray::number(prn) + ",45,120,38"));
    const SatInfoTable &table = ctx.records[0].gsvSats;
    QVERIFY(!ctx.newData);
    // Looks at every system, so a satellite filed twice or in the wrong place fails too. With
    // system -1 no index matches and all counts must be 0.
    for (int s = 0; s < kSatSystemCount; ++s)
        QCOMPARE(table.count[s], s == system ? 1 : 0);
    // The ignored rows end here, because -1 must not be used as an index into the table.
    if (system < 0)
        return;
    const SatInfo &sat = table.sat[system][0];
    // The PRN is kept as sent even when the satellite moves to another system: GP 195 is stored
    // under QZSS as 195.
    QCOMPARE(sat.prn, prn);
    QCOMPARE(sat.elevation, 45.0);
    QCOMPARE(sat.azimuth, 120.0);
    QCOMPARE(sat.updateTime, 1700000000);
    QCOMPARE(sat.signalCount, 1);
    QCOMPARE(sat.m_aSCN0Info[0].m_nSignal, 0);   // no signal id
    QCOMPARE(sat.m_aSCN0Info[0].cn0, 38.0);
    QCOMPARE(sat.m_aSCN0Info[0].valid, false);
    QCOMPARE(table.updateTime[system], 1700000000);
}

void NmeaParsersTest::gsvSignalsOfOneSatellite()
{
    DecoderContext ctx;
    // Sentences of the zed-f9p capture: GPS L1 (id 1) and L2 (id 6, filed under 5), four satellites each.
    parseGSV(ctx, "$GPGSV,3,1,12,05,06,110,19,10,24,284,34,13,37,124,29,15,63,083,11,1*60\r\n");
    // The same four satellites under another signal id gain a second signal instead of new
    // entries. Their empty signal strengths are stored as 0.0.
    parseGSV(ctx, "$GPGSV,3,1,12,05,06,110,,10,24,284,,13,37,124,,15,63,083,,6*63\r\n");
    // Had this been accepted, the second signal of PRN 5 would read 21 instead of 0.0.
    parseGSV(ctx, "$GPGSV,3,1,12,05,06,110,21,10,24,284,,13,37,124,,15,63,083,,6*63\r\n");   // bad checksum
    const SatInfoTable &table = ctx.records[0].gsvSats;
    QCOMPARE(table.count[SysGPS], 4);
    const int prns[] = {5, 10, 13, 15};
    const double l1[] = {19, 34, 29, 11};
    for (int i = 0; i < 4; ++i) {
        const SatInfo &sat = table.sat[SysGPS][i];
        QCOMPARE(sat.prn, prns[i]);
        QCOMPARE(sat.signalCount, 2);
        QCOMPARE(sat.m_aSCN0Info[0].m_nSignal, 1);
        QCOMPARE(sat.m_aSCN0Info[0].cn0, l1[i]);
        QCOMPARE(sat.m_aSCN0Info[1].m_nSignal, 5);
        QCOMPARE(sat.m_aSCN0Info[1].cn0, 0.0);
    }
    // Galileo signal id 7 stays 7; a wrong field count changes nothing.
    parseGSV(ctx, "$GAGSV,3,3,09,33,62,034,08,7*41\r\n");
    // The extra field makes the sentence invalid; otherwise PRN 34 would appear as a second
    // Galileo satellite.
    parseGSV(ctx, nmea("GAGSV,3,3,09,34,62,034,08,7,1"));
    QCOMPARE(ctx.records[0].gsvSats.count[SysGalileo], 1);
    QCOMPARE(ctx.records[0].gsvSats.sat[SysGalileo][0].m_aSCN0Info[0].m_nSignal, 7);
}

void NmeaParsersTest::gsvEmptyElevation()
{
    DecoderContext ctx;
    // PRN 8 has neither elevation nor azimuth. Both become -1, since 0 would be a real direction,
    // and its signal strength of 15 is still taken.
    parseGSV(ctx, nmea("GPGSV,3,1,12,01,17,083,03,02,20,056,27,07,18,123,25,08,,,15,0"));
    const SatInfoTable &table = ctx.records[0].gsvSats;
    QCOMPARE(table.count[SysGPS], 4);
    QCOMPARE(table.sat[SysGPS][3].prn, 8);
    QCOMPARE(table.sat[SysGPS][3].elevation, -1.0);
    QCOMPARE(table.sat[SysGPS][3].azimuth, -1.0);
    QCOMPARE(table.sat[SysGPS][3].m_aSCN0Info[0].cn0, 15.0);
}

void NmeaParsersTest::gsvSecondaryAntenna()
{
    DecoderContext ctx;
    parseGSV(ctx, nmea("GPGSVH,1,1,01,07,45,120,38"));
    QCOMPARE(ctx.records[0].gsvSats.count[SysGPS], 0);
    QCOMPARE(ctx.records[1].gsvSats.count[SysGPS], 1);
}

// findSatSlot returns the place of a satellite and signal, inserting the satellite by PRN when it
// is new. It leaves the signal id and signalCount to the caller, which is why the loop fills them
// in.
void NmeaParsersTest::findSatSlotInsertsInOrder()
{
    SatInfoTable table;
    for (int prn : {3, 7, 9}) {
        const SatSlot slot = findSatSlot(table, SysGPS, prn, 1);
        SatInfo &sat = table.sat[SysGPS][slot.satIndex];
        sat.prn = prn;
        // The elevation repeats the PRN as a marker, so the checks below can tell that the whole
        // entry moved and not just its number.
        sat.elevation = prn;
        sat.m_aSCN0Info[0].m_nSignal = 1;
        sat.signalCount = 1;
    }
    // PRN 5 belongs between 3 and 7, so it gets index 1 and the entries for 7 and 9 move up by
    // one.
    const SatSlot five = findSatSlot(table, SysGPS, 5, 1);
    QCOMPARE(five.satIndex, 1);
    QCOMPARE(five.signalSlot, 0);
    QCOMPARE(table.count[SysGPS], 4);
    const int order[] = {3, 5, 7, 9};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(table.sat[SysGPS][i].prn, order[i]);
    // The inserted entry is fresh apart from its PRN; the moved ones kept their data.
    QCOMPARE(table.sat[SysGPS][1].elevation, kUnsetDouble);
    QCOMPARE(table.sat[SysGPS][1].signalCount, 0);
    QCOMPARE(table.sat[SysGPS][2].elevation, 7.0);
    // PRN 7 was at index 1 before the insertion and is now at 2: an index from an earlier call may
    // be stale once another satellite has been added.
    const SatSlot seven = findSatSlot(table, SysGPS, 7, 1);
    QCOMPARE(seven.satIndex, 2);
    QCOMPARE(seven.signalSlot, 0);
    // Signal 5 is new to this satellite, so it gets the slot after the one in use, and the
    // satellite count does not change.
    QCOMPARE(findSatSlot(table, SysGPS, 7, 5).signalSlot, 1);
    QCOMPARE(table.count[SysGPS], 4);
    // PRN 0 and systems outside the table give index -1, which a caller must check before using
    // it.
    QCOMPARE(findSatSlot(table, SysGPS, 0, 1).satIndex, -1);
    QCOMPARE(findSatSlot(table, 7, 4, 1).satIndex, -1);
    QCOMPARE(findSatSlot(table, -1, 4, 1).satIndex, -1);
}

// Fills the table to its limits, 50 satellites per system and six signals per satellite, and
// checks that further ones are dropped without disturbing what is stored.
void NmeaParsersTest::findSatSlotLimits()
{
    DecoderContext ctx;
    // 50 GLONASS satellites over 13 sentences of four, then a 51st.
    for (int first = 1; first <= 50; first += 4) {
        // Each sentence claims to be number 1 of 13, yet the satellites add up, so the message
        // number does not clear the table.
        QByteArray body = "GLGSV,13,1,50";
        for (int prn = first; prn < first + 4 && prn <= 50; ++prn)
            body += "," + QByteArray::number(prn + 64) + ",10,20,30";
        parseGSV(ctx, nmea(body));
    }
    SatInfoTable &table = ctx.records[0].gsvSats;
    QCOMPARE(table.count[SysGLONASS], 50);
    // PRN 200 would sort after 114, the last one stored (50 + 64), so a wrongly accepted entry
    // would show at the end of the list.
    parseGSV(ctx, nmea("GLGSV,1,1,01,200,10,20,30"));
    QCOMPARE(table.count[SysGLONASS], 50);
    QCOMPARE(table.sat[SysGLONASS][49].prn, 114);

    // Six signals fill a satellite; a seventh is not taken, a known one still updates.
    for (int id = 1; id <= 7; ++id)
        parseGSV(ctx, nmea("GAGSV,1,1,01,11,10,20," + QByteArray::number(30 + id) + "," + QByteArray::number(id, 16)));
    const SatInfo &sat = table.sat[SysGalileo][0];
    QCOMPARE(sat.signalCount, 6);
    QCOMPARE(sat.m_aSCN0Info[5].m_nSignal, 6);
    // Signal 3 already sits in slot 2 with a strength of 33. A full satellite still finds it there
    // and replaces the value with 44.
    parseGSV(ctx, nmea("GAGSV,1,1,01,11,10,20,44,3"));
    QCOMPARE(sat.m_aSCN0Info[2].cn0, 44.0);
    QCOMPARE(sat.signalCount, 6);
}

// The parsers need no window system, so the test runs with a core application only. The moc
// include after it is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(NmeaParsersTest)
#include "tst_nmeaparsers.moc"
