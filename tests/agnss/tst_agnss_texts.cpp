// Commands the engine writes and receiver texts it recognises.

#include "agnssconfig.h"
#include "agnsstexts.h"
#include "commonhelpers.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Takes the text between '$' and '*', without either of them. The checksum comes from
// nmeaChecksum, the helper under test, so the rows with literal checksums in checksum_data are the
// check that does not depend on it.
QByteArray sentence(const QByteArray &body)
{
    // The conversion to base 16 gives lower-case digits without a leading zero. A checksum of 10
    // comes out as "a", becomes "A" and is padded to "0A", the two digits a sentence needs.
    return '$' + body + '*' + QByteArray::number(nmeaChecksum(body), 16).toUpper().rightJustified(2, '0');
}
} // namespace

class AgnssTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void resetPairs_data();
    void resetPairs();
    void aidTime_data();
    void aidTime();
    void aidTimeManualWithOffset();
    void aidPosition_data();
    void aidPosition();
    void statusTexts();
    void decodeGga_data();
    void decodeGga();
    void ggaTime();
    void checksum_data();
    void checksum();
    void fixDateNearMidnight_data();
    void fixDateNearMidnight();
};

void AgnssTextsTest::resetPairs_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::newRow("cold") << 0 << QByteArray("$reset,0,hff\r\n") << QByteArray("RESET EPHEM ALMANAC IONUTC POSITION\r\n");
    QTest::newRow("hot") << 1 << QByteArray("$reset,0,h00\r\n") << QByteArray("RESET\r\n");
    QTest::newRow("warm") << 2 << QByteArray("$reset,0,h01\r\n") << QByteArray("RESET EPHEM\r\n");
    // Type 7 has no pair of its own and falls back to the cold one, the most thorough reset of the
    // three.
    QTest::newRow("other is cold") << 7 << QByteArray("$reset,0,hff\r\n")
                                   << QByteArray("RESET EPHEM ALMANAC IONUTC POSITION\r\n");
}

void AgnssTextsTest::resetPairs()
{
    QFETCH(int, type);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    // The size is compared first because at() must not be called past the end. A failed QCOMPARE
    // leaves the test function at once.
    const QList<QByteArray> pair = AgnssTexts::resetCommands(type);
    QCOMPARE(pair.size(), 2);
    QCOMPARE(pair.at(0), first);
    QCOMPARE(pair.at(1), second);
}

void AgnssTextsTest::aidTime_data()
{
    QTest::addColumn<int>("leap");
    QTest::addColumn<QString>("expected");
    // A positive leap second count is appended as the last field. With -1 and with 0 the line ends
    // after the milliseconds, without a trailing comma.
    QTest::newRow("dialect 1, 18 s") << 18 << QStringLiteral("$AIDTIME,2024,3,5,6,7,8,9,18\r\n");
    QTest::newRow("dialect 2") << -1 << QStringLiteral("$AIDTIME,2024,3,5,6,7,8,9\r\n");
    QTest::newRow("leap 0 has no field") << 0 << QStringLiteral("$AIDTIME,2024,3,5,6,7,8,9\r\n");
}

void AgnssTextsTest::aidTime()
{
    QFETCH(int, leap);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    AgnssConfig config(dir.path());
    // The fields after the year are small and nearly all different, so a swapped pair shows in the
    // text. They are written without padding: 9 ms is "9", not "009".
    const QDateTime utc(QDate(2024, 3, 5), QTime(6, 7, 8, 9), Qt::UTC);
    QCOMPARE(GetAidTimeToReciver(config, utc, leap), expected);
}

void AgnssTextsTest::aidTimeManualWithOffset()
{
    QTemporaryDir dir;
    // The file is written and closed before the configuration is built, so that the buffered text
    // is on disk when HandTime is read.
    QFile ini(dir.filePath(QStringLiteral("AgnssConfig.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[AGNSS]\nHandTime=1\n");
    ini.close();
    AgnssConfig config(dir.path());
    QCOMPARE(config.handTime(), 1);
    config.setManualTime(QDateTime(QDate(2024, 1, 1), QTime(12, 0, 30), Qt::UTC));
    // The offset is added to the manual time when the line is written: 12:00:30 and 2 s give
    // 12:00:32.
    config.setTimeOffset(2);
    const QDateTime now(QDate(2030, 6, 6), QTime(1, 2, 3), Qt::UTC); // not used with HandTime
    QCOMPARE(GetAidTimeToReciver(config, now, 18), QStringLiteral("$AIDTIME,2024,1,1,12,0,32,0,18\r\n"));
    // Moves the manual time itself on by one second. The offset still applies on top of it, so 30
    // + 1 + 2 gives 33.
    config.addManualSecond();
    QCOMPARE(GetAidTimeToReciver(config, now, 18), QStringLiteral("$AIDTIME,2024,1,1,12,0,33,0,18\r\n"));
}

// Expected angles are degrees times 100 plus minutes, with the sign turned into a letter. For
// 31.2304 the fraction gives 0.2304 * 60 = 13.824 minutes, hence 3113.824; 121.4737 gives
// 12128.422 in the same way. Trailing zeros are dropped, so a height of 21.0 is "21".
void AgnssTextsTest::aidPosition_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("expected");
    // Zero counts as not positive here: N and E need a value above zero.
    QTest::newRow("zeros are S and W") << true << 0.0 << 0.0 << 0.0 << QStringLiteral("$AIDPOS,0,S,0,W,0\r\n");
    QTest::newRow("-31.5") << true << -31.5 << -70.25 << 512.25 << QStringLiteral("$AIDPOS,3130,S,7015,W,512.25\r\n");
    QTest::newRow("north east") << true << 31.2304 << 121.4737 << 21.0
                                << QStringLiteral("$AIDPOS,3113.824,N,12128.422,E,21\r\n");
    // A position that is not valid gives an empty text, so there is no command to send.
    QTest::newRow("not valid") << false << 31.0 << 121.0 << 1.0 << QString();
}

void AgnssTextsTest::aidPosition()
{
    QFETCH(bool, valid);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, height);
    QFETCH(QString, expected);
    // TruePosition takes the longitude before the latitude, the reverse of the column order above.
    QCOMPARE(GetAidPosToReciver(TruePosition{valid, lon, lat, height}), expected);
}

void AgnssTextsTest::statusTexts()
{
    QCOMPARE(AgnssTexts::statusQuery(1), QByteArray("AGNSSSTATUSA 1\r\n"));
    // In dialect 2 the query is sent twice within one text.
    QCOMPARE(AgnssTexts::statusQuery(2), QByteArray("$AIDINFO\r\n$AIDINFO\r\n"));
    QVERIFY(AgnssTexts::isStatusReply("#AGNSSSTATUSA,COM1;1*00", 1));
    QVERIFY(AgnssTexts::isStatusReply("#AGNSSSTATUSA", 1)); // more than 12 characters
    // This text has exactly 12 characters and is refused; the accepted one above has 13.
    QVERIFY(!AgnssTexts::isStatusReply("#AGNSSSTATUS", 1));
    // A reply is recognised in its own dialect only: the same $AIDINFO line is refused for 1 and
    // accepted for 2.
    QVERIFY(!AgnssTexts::isStatusReply("$AIDINFO,3,1,0*11", 1));
    QVERIFY(AgnssTexts::isStatusReply("$AIDINFO,3,1,0*11", 2));
    QVERIFY(!AgnssTexts::isStatusReply("$AIDINFO", 2));
    QVERIFY(!AgnssTexts::isStatusReply("#AGNSSSTATUSA,COM1;1*00", 2));
    QCOMPARE(AgnssTexts::bannerKind("xx devicename:A"), 1);
    // The line holds both words, and the result is 2 and not 1, so FWVer decides when it is there.
    QCOMPARE(AgnssTexts::bannerKind("devicename FWVer"), 2);
    QCOMPARE(AgnssTexts::bannerKind("$GPGGA"), 0);
}

void AgnssTextsTest::decodeGga_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("quality");
    QTest::addColumn<double>("height");

    // The expected height is altitude plus separation: 12.5 + 8.5 = 21. The latitude 3113.82400 is
    // 31 + 13.824 / 60 = 31.2304 degrees, the value decodeGga compares with.
    const QByteArray fix = "GPGGA,060708.00,3113.82400,N,12128.42200,E,1,12,0.8,12.500,M,8.500,M,,";
    QTest::newRow("GP fix") << sentence(fix) << 1 << 21.0;
    QTest::newRow("GN counts like GP") << sentence("GN" + fix.mid(2)) << 1 << 21.0;
    QTest::newRow("CR LF after the checksum") << sentence(fix) + "\r\n" << 1 << 21.0;
    QTest::newRow("RTK fixed") << sentence("GPGGA,060708.00,3113.82400,N,12128.42200,E,4,12,0.8,12.500,M,8.500,M,1.0,0001")
                               << 4 << 21.0;
    QByteArray bad = sentence(fix);
    // Replaces the last checksum digit by one that surely differs: '0' becomes '1', anything else
    // becomes '0'. This works because the sentence has no line end here.
    bad[bad.size() - 1] = bad.at(bad.size() - 1) == '0' ? '1' : '0';
    QTest::newRow("bad checksum") << bad << 0 << 0.0;
    // One comma less than in the complete sentence, and nothing is decoded despite a correct
    // checksum. The row after it shows that an extra field at the end does no harm.
    QTest::newRow("15 fields") << sentence("GPGGA,060708.00,3113.82400,N,12128.42200,E,1,12,0.8,12.500,M,8.500,M,") << 0
                               << 0.0;
    QTest::newRow("17 fields") << sentence(fix + ",X") << 1 << 21.0;
    QTest::newRow("empty latitude") << sentence("GPGGA,060708.00,,,,,0,00,99.99,,M,,M,,") << 0 << 0.0;
    // An empty separation counts as 0, so the height is the altitude alone. Text that is no
    // number, as in the next row, rejects the whole sentence instead.
    QTest::newRow("empty separation keeps the altitude")
        << sentence("GPGGA,060708.00,3113.82400,N,12128.42200,E,2,12,0.8,12.500,M,,M,,") << 2 << 12.5;
    QTest::newRow("separation not a number")
        << sentence("GPGGA,060708.00,3113.82400,N,12128.42200,E,1,12,0.8,12.500,M,x8,M,,") << 0 << 0.0;
    QTest::newRow("empty quality") << sentence("GPGGA,060708.00,3113.82400,N,12128.42200,E,,12,0.8,12.500,M,8.5,M,,")
                                   << 0 << 21.0;
    QTest::newRow("time not a number") << sentence("GPGGA,06x708.00,3113.82400,N,12128.42200,E,1,12,0.8,12.500,M,8.5,M,,")
                                       << 0 << 0.0;
}

void AgnssTextsTest::decodeGga()
{
    QFETCH(QByteArray, line);
    QFETCH(int, quality);
    QFETCH(double, height);
    GgaFix fix;
    QCOMPARE(decodeGGA(line, &fix), quality);
    // The position, height and time are compared for a usable fix only. In rows with quality 0 the
    // height column has no effect.
    if (quality > 0) {
        QVERIFY(qAbs(fix.latitude - 31.2304) < 1e-9);
        QVERIFY(qAbs(fix.longitude - 121.4737) < 1e-9);
        QCOMPARE(fix.height, height);
        QCOMPARE(fix.hour, 6);
        QCOMPARE(fix.minute, 7);
        QCOMPARE(fix.second, 8);
    }
}

// Covers the southern and western signs and the fraction of a second. 4807.038 S is -(48 + 7.038 /
// 60) = -48.1173, 01131.000 W is -(11 + 31 / 60), the height is 545.4 + 46.9 = 592.3, and .99 s
// becomes 990 ms.
void AgnssTextsTest::ggaTime()
{
    GgaFix fix;
    QCOMPARE(decodeGGA(sentence("GPGGA,235959.99,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,"), &fix), 1);
    QCOMPARE(fix.hour, 23);
    QCOMPARE(fix.minute, 59);
    QCOMPARE(fix.second, 59);
    QCOMPARE(fix.millisecond, 990);
    QVERIFY(qAbs(fix.latitude + 48.1173) < 1e-9);
    QVERIFY(qAbs(fix.longitude + 11.516666666666667) < 1e-9);
    QVERIFY(qAbs(fix.height - 592.3) < 1e-9);
}

void AgnssTextsTest::checksum_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("good");
    QTest::newRow("good") << sentence("GPGGA,1") << true;
    // Lowering the whole line would change the body and with it the checksum, so the header is put
    // back. What stays lower case is the checksum, 4B written as 4b.
    QTest::newRow("lower case hex") << sentence("GPGGA,1").toLower().replace("$gpgga", "$GPGGA") << true;
    QTest::newRow("line end") << sentence("GPGGA,1") + "\r\n" << true;
    QTest::newRow("no star") << QByteArray("$GPGGA,1") << false;
    QTest::newRow("no dollar") << QByteArray("GPGGA,1*00") << false;
    QTest::newRow("star before dollar") << QByteArray("*00$GPGGA") << false;
    QTest::newRow("not hex") << QByteArray("$GPGGA,1*ZZ") << false;
    // The body is the single letter A, whose XOR is its own code 41 in hex, so 40 is wrong by one
    // bit.
    QTest::newRow("wrong") << QByteArray("$A*40") << false;
    // The XOR over no characters is 0, which makes 00 the right checksum of an empty body.
    QTest::newRow("empty body") << QByteArray("$*00") << true;
}

void AgnssTextsTest::checksum()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, good);
    QCOMPARE(checkXorCrc(line), good);
}

void AgnssTextsTest::fixDateNearMidnight_data()
{
    QTest::addColumn<QDateTime>("scan");
    QTest::addColumn<QTime>("fixTime");
    QTest::addColumn<QDate>("expected");
    // The fix has a time of day but no date, so the day that puts it nearest to the scan is taken.
    // On the scan's own date this fix would lie almost 24 hours ahead; on the day before it is 2 s
    // old.
    QTest::newRow("23:59:59 scanned after midnight") << QDateTime(QDate(2024, 1, 1), QTime(0, 0, 1), Qt::UTC)
                                                     << QTime(23, 59, 59) << QDate(2023, 12, 31);
    QTest::newRow("00:00:01 scanned before midnight") << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59), Qt::UTC)
                                                      << QTime(0, 0, 1) << QDate(2024, 1, 1);
    QTest::newRow("same day") << QDateTime(QDate(2024, 1, 1), QTime(12, 0, 0), Qt::UTC) << QTime(11, 59, 0)
                              << QDate(2024, 1, 1);
}

void AgnssTextsTest::fixDateNearMidnight()
{
    QFETCH(QDateTime, scan);
    QFETCH(QTime, fixTime);
    QFETCH(QDate, expected);
    const QDateTime at = fixDateTime(scan, fixTime.hour(), fixTime.minute(), fixTime.second(), fixTime.msec());
    QCOMPARE(at.date(), expected);
    QCOMPARE(at.time(), fixTime);
    // The GPS time of that fix: 2023-12-31 23:59:59 + 18 s is Monday 00:00:17 of week 2295.
    if (expected == QDate(2023, 12, 31)) {
        int week = 0, ms = 0;
        utcToGpsTime(at.date().year(), at.date().month(), at.date().day(), 23, 59, 59, 0, 18, &week, &ms);
        QCOMPARE(week, 2295);
        // The GPS week starts on Sunday, and 2023-12-31 is one. The full Sunday is 86400000 ms,
        // and the 17 s into Monday add 17000 ms.
        QCOMPARE(ms, 86417000);
    }
}

// No application object is created, as nothing in these tests needs an event loop.
QTEST_APPLESS_MAIN(AgnssTextsTest)
#include "tst_agnss_texts.moc"
