// The decoding library's stand-in through its five calls: NMEA texts from real captures however
// the bytes are split, the text forms the message page relies on, its own test frames, the bounds
// of the caller's areas and the release of fetched records.

#include "../support/sharedcaptures.h"
#include "linemaker.h"
#include "ostrevan.h"
#include "ostrevan_testing.h"
#include "ostrevanframe.h"

#include <QFile>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <new>

// Counts the global allocations made by this thread while counting is on (the record payloads).
namespace {
// Thread-local, so allocations made by other threads stay out of the counts. The two counters are
// plain longs, which is enough while only the test's own thread turns counting on.
thread_local bool t_counting = false;
long g_allocations = 0;
long g_releases = 0;
} // namespace

// Replaces the global operator for the whole test program, so payloads that the library allocates
// with the global new pass through here too.
void *operator new(std::size_t size)
{
    if (t_counting)
        ++g_allocations;
    // A request for 0 bytes becomes 1, because malloc(0) may return null while operator new must
    // return a valid pointer or throw.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    // Deleting null is legal and frees nothing, so it is not counted; otherwise releases could
    // exceed allocations.
    if (p && t_counting)
        ++g_releases;
    std::free(p);
}
// The compiler may call this sized form instead of the plain one. Forwarding to the plain form
// counts each release once and pairs the memory with malloc.
void operator delete(void *p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

QByteArray frame(uint32_t id, const QByteArray &text)
{
    return QByteArray::fromStdString(ostrevan::testFrame(id, text.toStdString()));
}

// The bodies passed in start at the talker and carry no '$', checksum or line end. Tests that need
// a particular checksum write the whole line themselves.
QByteArray nmea(const QString &body)
{
    return linemaker::nmea(body).toLatin1();
}

// Every text of the output ID waiting now.
QStringList drain(NV_GNSS_MSGID_T id, int count)
{
    QStringList texts;
    GNSS_MSG_DATA_T record;
    // The record must start zeroed, because a fetch replaces the payload the record already holds
    // and would otherwise act on a garbage pointer. One record serves all fetches, so only the
    // last payload is left to delete after the loop; with no fetch that pointer is still null and
    // the delete does nothing.
    std::memset(&record, 0, sizeof record);
    // Static only to keep the large buffer off the stack; each text is copied into a QString
    // before the next one overwrites it.
    static char text[OSTREVAN_TEXT_SIZE];
    for (int i = 0; i < count; ++i) {
        // A failed fetch adds nothing, so the list comes out shorter than count and the caller's
        // comparison fails.
        if (GNSSGetMsg(&record, id) != 0)
            continue;
        structDataToStr(&record, text, 0);
        texts << QString::fromUtf8(text);
    }
    ::operator delete(record.data);
    return texts;
}

// Relies on GNSSPutData returning the number of records now waiting, and takes them all, so the
// next feed starts with an empty queue. The id must be the one last given to GNSSSetOutMsgID,
// since records of other IDs are not queued.
QStringList feed(NV_GNSS_MSGID_T id, const QByteArray &bytes)
{
    return drain(id, GNSSPutData(bytes.constData(), bytes.size()));
}

// The capture without its comment lines.
QByteArray capture(const QString &name)
{
    QFile file(sharedCapture(QStringLiteral("nmea/") + name));
    // An unreadable file gives an empty array, which capturesInChunks turns into a skipped row
    // instead of a failure.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray out;
    while (!file.atEnd()) {
        // The line keeps its ending, and the file is opened without text translation, so CR LF
        // reaches the decoder as captured.
        const QByteArray line = file.readLine();
        if (!line.startsWith('#'))
            out += line;
    }
    return out;
}

// Each piece keeps its '\n', and a last line without one is returned as it stands, so the pieces
// joined give the input again: "a\nbc" becomes "a\n" and "bc".
QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    int start = 0;
    while (start < bytes.size()) {
        int end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        lines << bytes.mid(start, end - start);
        start = end;
    }
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a matching _data slot exists. The
// library keeps its state between calls, so every test depends on the reset in init().
class TstOstrevan : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row. It clears the
    // output ID, the queue and the list of seen IDs that an earlier test left behind.
    void init() { ostrevanReset(); }

    void capturesInChunks_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *name : {"gpsd-ublox-zed-f9p-nmea.log", "gpsd-quectel-l76k-nmea.log", "gpsd-nmea-rtk.log",
                                 "gpsd-nmea-fuzzy-cases.log"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // Sentences whole, one per call, against the same bytes cut into chunks of 1 to 333 bytes, and
    // against the whole capture in one call (whose queue keeps the newest 32).
    void capturesInChunks()
    {
        QFETCH(QString, file);
        const QByteArray bytes = capture(file);
        if (bytes.isEmpty())
            QSKIP("shared capture not found");
        int decoded = 0;
        // Only one output ID is queued at a time, so the capture is replayed in full for each of
        // the nine IDs.
        for (NV_GNSS_MSGID_T id = 1; id <= 9; ++id) {
            ostrevanReset();
            GNSSSetOutMsgID(id);
            QStringList whole;
            for (const QByteArray &line : linesOf(bytes))
                whole += feed(id, line);

            ostrevanReset();
            GNSSSetOutMsgID(id);
            QStringList chunked;
            int size = 1;
            // The chunk size runs 1, 2, ... 333 and then back to 1. The order in the step matters:
            // pos must advance by the size just used before size changes, or bytes would be
            // skipped. mid() shortens the last chunk at the end of the data.
            for (int pos = 0; pos < bytes.size(); pos += size, size = size % 333 + 1)
                chunked += feed(id, bytes.mid(pos, size));
            QCOMPARE(chunked, whole);

            ostrevanReset();
            GNSSSetOutMsgID(id);
            const QStringList once = feed(id, bytes);
            // With 100 texts in whole, the single call should give those from index 68 on; with 32
            // or fewer it should give them all.
            QCOMPARE(once, whole.mid(qMax(0, whole.size() - 32)));
            decoded += whole.size();
        }
        // Guards against a hollow pass, since two empty lists also compare equal. The sum covers
        // all nine IDs, because a capture need not contain every type.
        QVERIFY(decoded > 0);
        if (file.contains(QLatin1String("zed-f9p"))) {
            ostrevanReset();
            // No output ID is set after the reset: seen IDs are noted even when nothing is queued.
            GNSSPutData(bytes.constData(), bytes.size());
            NV_GNSS_MSGID_T ids[OSTREVAN_MAX_IDS];
            QCOMPARE(GNSSGetMsgs(ids), 9); // every NMEA message of the list is in this capture
        }
    }

    void ggaExample()
    {
        GNSSSetOutMsgID(1);
        const QByteArray good = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
        const QStringList texts = feed(1, good);
        QCOMPARE(texts.size(), 1);
        const QStringList f = texts.first().split(QLatin1Char(','));
        // The sentence has 14 values; the two hemisphere letters and the two unit letters are left
        // out, which leaves 10.
        QCOMPARE(f.size(), 10);
        QCOMPARE(f.at(0), QStringLiteral("123519"));
        // Degrees and minutes become decimal degrees: 48 + 7.038 / 60 = 48.1173 and 11 + 31 / 60 =
        // 11.51666... The longitude gets the wider tolerance because the expected number is itself
        // rounded.
        QVERIFY(qAbs(f.at(1).toDouble() - 48.1173) < 1e-9);
        QVERIFY(qAbs(f.at(2).toDouble() - 11.516667) < 1e-6);
        QCOMPARE(f.at(3).toInt(), 1);
        QCOMPARE(f.at(4).toInt(), 8);
        QCOMPARE(f.at(6), QStringLiteral("545.4"));
        QCOMPARE(f.at(7), QStringLiteral("46.9"));

        QByteArray bad = good;
        bad.replace("*47", "*46");
        QCOMPARE(GNSSPutData(bad.constData(), bad.size()), 0);
        NV_GNSS_MSGID_T ids[OSTREVAN_MAX_IDS];
        // The call returns the IDs seen since the last such call and clears them. The good
        // sentence was still unreported here, so the same bad line is sent again to show that it
        // adds no ID by itself.
        QCOMPARE(GNSSGetMsgs(ids), 1); // the good sentence only
        QCOMPARE(GNSSPutData(bad.constData(), bad.size()), 0);
        QCOMPARE(GNSSGetMsgs(ids), 0);
    }

    void hemispheres_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        // South and west become a minus sign. Coordinates are written with up to eight decimals
        // and no trailing zeros.
        QTest::newRow("south west") << "GPGGA,1,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,"
                                    << "-48.1173" << "-11.51666667";
        // A missing position must give empty fields, not 0, which would be a real place.
        QTest::newRow("empty position") << "GPGGA,1,,,,,0,00,,,M,,M,," << "" << "";
        // Each coordinate is judged by itself: the unreadable latitude is left empty while 0113
        // still gives 1 + 13 / 60 = 1.21666667. The two digits before the decimal point are the
        // minutes.
        QTest::newRow("not a number") << "GPGGA,1,48x7,N,0113,E,1,08,0.9,545.4,M,46.9,M,," << "" << "1.21666667";
    }
    void hemispheres()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        GNSSSetOutMsgID(1);
        const QStringList texts = feed(1, nmea(sentence));
        QCOMPARE(texts.size(), 1);
        const QStringList f = texts.first().split(QLatin1Char(','));
        QCOMPARE(f.at(1), latitude);
        QCOMPARE(f.at(2), longitude);
    }

    void gsaSystem_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("system");
        // Seventeen values: mode and fix type, twelve satellite slots of which four are empty, and
        // three dilution figures.
        const QString sats = QStringLiteral("A,3,13,16,21,15,10,29,27,20,,,,,1.05,0.64,0.83");
        QTest::newRow("system ID 1") << "GNGSA," + sats + ",1" << "GPS";
        QTest::newRow("system ID 2") << "GNGSA," + sats + ",2" << "GLO";
        QTest::newRow("system ID 3") << "GNGSA," + sats + ",3" << "GAL";
        QTest::newRow("system ID 4") << "GNGSA," + sats + ",4" << "BDS";
        QTest::newRow("system ID 5") << "GNGSA," + sats + ",5" << "QZSS";
        QTest::newRow("system ID 6") << "GNGSA," + sats + ",6" << "NAVIC";
        // An ID outside the known ones falls back to the talker, here GN, which stands for no
        // single system.
        QTest::newRow("unknown system ID") << "GNGSA," + sats + ",9" << "GN";
        QTest::newRow("GP talker") << "GPGSA," + sats << "GPS";
        QTest::newRow("GL talker") << "GLGSA," + sats << "GLO";
        QTest::newRow("GA talker") << "GAGSA," + sats << "GAL";
        QTest::newRow("GB talker") << "GBGSA," + sats << "BDS";
        QTest::newRow("BD talker") << "BDGSA," + sats << "BDS";
        QTest::newRow("GQ talker") << "GQGSA," + sats << "QZSS";
        QTest::newRow("GI talker") << "GIGSA," + sats << "NAVIC";
        QTest::newRow("GN talker") << "GNGSA," + sats << "GN";
        QTest::newRow("unknown system ID, GL talker") << "GLGSA," + sats + ",0" << "GLO";
    }
    void gsaSystem()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, system);
        GNSSSetOutMsgID(3);
        const QStringList texts = feed(3, nmea(sentence));
        QCOMPARE(texts.size(), 1);
        const QStringList f = texts.first().split(QLatin1Char(','));
        // The 17 values plus the system name added at the end. The sentence's own system ID is
        // replaced by that name, so the count is the same with or without it.
        QCOMPARE(f.size(), 18);
        QCOMPARE(f.last(), system);
        QCOMPARE(f.mid(0, 4), QStringList({"A", "3", "13", "16"}));
        QCOMPARE(f.at(14), QStringLiteral("1.05"));
    }

    void gsaCaptureLine()
    {
        GNSSSetOutMsgID(3);
        // The checksum is written out here instead of coming from nmea(), so the test does not
        // depend on the line maker agreeing with the decoder.
        const QStringList texts = feed(3, "$GNGSA,A,3,13,16,21,15,10,29,27,20,,,,,1.05,0.64,0.83,1*03\r\n");
        QCOMPARE(texts, QStringList("A,3,13,16,21,15,10,29,27,20,,,,,1.05,0.64,0.83,GPS"));
    }

    // All GSV sentences between two other messages make one text, one line per satellite signal.
    void gsvCycle()
    {
        GNSSSetOutMsgID(4);
        // After the three header values come groups of four per satellite. One value left over is
        // the signal ID, which is added to every line of that sentence; the GLGSV sentence has
        // none, so its lines end in an empty field.
        QByteArray bytes = nmea("GPGSV,2,1,05,05,06,110,19,10,24,284,34,13,37,124,29,15,63,083,11,1")
                           + nmea("GPGSV,2,2,05,16,11,248,10,1") + nmea("GLGSV,1,1,02,65,53,144,,66,58,305,32");
        QCOMPARE(feed(4, bytes), QStringList()); // the cycle is not over yet
        const QStringList texts = feed(4, nmea("GNGGA,1,,,,,0,00,,,M,,M,,"));
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts.first(), QStringLiteral("GPS,05,06,110,19,1\nGPS,10,24,284,34,1\nGPS,13,37,124,29,1\n"
                                               "GPS,15,63,083,11,1\nGPS,16,11,248,10,1\n"
                                               "GLO,65,53,144,,\nGLO,66,58,305,32,"));

        // A sequence starting again begins a new cycle; one with a gap is dropped.
        const QByteArray first = nmea("GAGSV,1,1,01,02,00,179,,7");
        QCOMPARE(feed(4, first), QStringList());
        // Sentence 2 of 2 without its first part. It adds no line and does not end the open GAL
        // cycle either, as the next check shows.
        QCOMPARE(feed(4, nmea("GBGSV,2,2,05,01,29,321,,1")), QStringList());
        QCOMPARE(feed(4, first), QStringList("GAL,02,00,179,,7"));
        // A test frame also ends the cycle, although its own text is not queued because the output
        // ID is 4.
        QCOMPARE(feed(4, frame(80, "GPS,1")), QStringList("GAL,02,00,179,,7"));
    }

    void otherSentences_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("text");
        // 45 + 52.65403 / 60 = 45.87756717, negative for south. The magnetic variation 11.5,W is
        // folded the same way into -11.5.
        QTest::newRow("RMC") << 2u << "GNRMC,003956.00,A,4552.65403,S,17030.00668,E,0.025,,120419,11.5,W,A,V"
                             << "003956.00,A,-45.87756717,170.50011133,0.025,,120419,-11.5,A,V";
        // This shorter form ends before the mode and status values. They come out as empty fields,
        // so the text has ten fields whichever form arrived.
        QTest::newRow("RMC 2.3") << 2u << "GPRMC,1,V,,,,,,,010100,,"
                                 << "1,V,,,,,010100,,,";
        QTest::newRow("GLL") << 5u << "GNGLL,4552.65403,S,17030.00668,E,003956.00,A,A"
                             << "-45.87756717,170.50011133,003956.00,A,A";
        QTest::newRow("GST") << 6u << "GNGST,003956.00,235111,,,,2.3,3.5,4.0" << "003956.00,235111,,,,2.3,3.5,4.0";
        QTest::newRow("GBS") << 7u << "GNGBS,003956.00,2.3,3.5,4.0,,,,,," << "003956.00,2.3,3.5,4.0,,,,,,";
        // The unit letters T, M, N and K are dropped, while the missing magnetic course keeps its
        // empty place.
        QTest::newRow("VTG") << 8u << "GNVTG,286.35,T,,M,0.00,N,0.00,K,A" << "286.35,,0.00,0.00,A";
        QTest::newRow("ZDA") << 9u << "GNZDA,003956.00,12,04,2019,00,00" << "003956.00,12,04,2019,00,00";
        QTest::newRow("GYOACC") << 41u << "GYOACC,1,101010.50,0.1,0.2,0.3,0,1.1,1.2,9.8,0,0,0,0,0"
                                << "101010.50,0.1,0.2,0.3,1.1,1.2,9.8";
    }
    void otherSentences()
    {
        QFETCH(uint, id);
        QFETCH(QString, sentence);
        QFETCH(QString, text);
        GNSSSetOutMsgID(id);
        QCOMPARE(feed(id, nmea(sentence)), QStringList(text));
    }

    void wrongFieldCounts_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("GGA short") << 1u << "GPGGA,1,4807.038,N,01131.000,E,1,08,0.9";
        // One value short of the 17 that gsaSystem_data shows being accepted.
        QTest::newRow("GSA 16 fields") << 3u << "GPGSA,A,3,1,2,3,4,5,6,7,8,9,10,11,12,1.0,2.0";
        QTest::newRow("GYOACC 13 fields") << 41u << "GYOACC,1,101010.50,0.1,0.2,0.3,0,1.1,1.2,9.8,0,0,0";
        QTest::newRow("ZDA short") << 9u << "GNZDA,003956.00,12,04,2019";
        // The values are complete, but sentence number 2 exceeds the total of 1.
        QTest::newRow("GSV 2 of 1") << 4u << "GPGSV,1,2,01,05,06,110,19";
    }
    void wrongFieldCounts()
    {
        QFETCH(uint, id);
        QFETCH(QString, sentence);
        // The trailing GNVTG has ID 8, which no row selects, so it cannot add a text itself.
        // Without it the GSV row would pass merely because its cycle was still open.
        GNSSSetOutMsgID(id);
        // A sentence of another type after it ends any GSV cycle.
        QCOMPARE(feed(id, nmea(sentence) + nmea("GNVTG,,T,,M,0.0,N,0.0,K,A")), QStringList());
    }

    void checksumForms_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("decoded");
        const QByteArray good = "$GNZDA,003956.00,12,04,2019,00,00*7C";
        QTest::newRow("CR LF") << good + "\r\n" << true;
        QTest::newRow("LF only") << good + "\n" << true;
        QTest::newRow("lower-case digits") << QByteArray("$GNZDA,003956.00,12,04,2019,00,00*7c\r\n") << true;
        QTest::newRow("three digits") << QByteArray("$GNZDA,003956.00,12,04,2019,00,00*07C\r\n") << false;
        QTest::newRow("no checksum") << QByteArray("$GNZDA,003956.00,12,04,2019,00,00\r\n") << false;
        // The stray "$GP" looks like the start of a sentence; the next '$' has to start over, or
        // the good one would be lost.
        QTest::newRow("garbage before") << "\xA5\x01$GP" + good + "\r\n" << true;
        QTest::newRow("sentence broken by another") << "$GNZDA,0039" + good + "\r\n" << true;
    }
    void checksumForms()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, decoded);
        GNSSSetOutMsgID(9);
        QCOMPARE(feed(9, line).size(), decoded ? 1 : 0);
    }

    void testFrames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("texts");
        const QByteArray good = frame(79, "GPS,1.1e-8,2.2e-8,-1.2e-7,0,90112,0,-196608,65536");
        QTest::newRow("whole") << good << QStringList("GPS,1.1e-8,2.2e-8,-1.2e-7,0,90112,0,-196608,65536");
        QByteArray badCrc = good;
        // Flips one bit in the last byte, which belongs to the CRC, so the rest of the frame stays
        // valid.
        badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 0x01);
        QTest::newRow("bad CRC") << badCrc << QStringList();
        // The decoder has to find the next frame after a rejected one.
        QTest::newRow("bad CRC, then a good frame") << badCrc + frame(79, "BDS,1") << QStringList("BDS,1");
        QByteArray tooLong = frame(79, QByteArray(100, 'x'));
        // Bytes 6 and 7 hold the text length, low byte first, so 00 10 reads as 0x1000 = 4096, one
        // more than allowed. The length must be refused at once: a decoder that waited for 4096
        // bytes would swallow the good frame behind it.
        tooLong[6] = char(0x00);
        tooLong[7] = char(0x10); // 4096
        QTest::newRow("length over 4095") << tooLong + frame(79, "GPS,2") << QStringList("GPS,2");
        QTest::newRow("ID 0") << frame(0, "GPS,3") + frame(79, "GPS,4") << QStringList("GPS,4");
        // An empty text is still a record, so one empty string is expected, not an empty list.
        QTest::newRow("empty text") << frame(79, "") << QStringList(QString());
        QTest::newRow("UTF-8") << frame(79, "系统,1") << QStringList(QStringLiteral("系统,1"));
        // Line ends and a '$' inside a frame are plain text and must not be taken for a sentence.
        QTest::newRow("line ends inside") << frame(79, "GPS,1\r\n$GPGGA,") << QStringList("GPS,1\r\n$GPGGA,");
        QTest::newRow("largest") << frame(79, QByteArray(4095, 'y')) << QStringList(QString(4095, QLatin1Char('y')));
    }
    void testFrames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, texts);
        GNSSSetOutMsgID(79);
        QCOMPARE(feed(79, bytes), texts);

        // The same bytes one at a time.
        ostrevanReset();
        GNSSSetOutMsgID(79);
        QStringList split;
        // Each byte is fed and drained by itself, so the decoder has to carry a half-read frame
        // from one call to the next.
        for (char c : bytes)
            split += feed(79, QByteArray(1, c));
        QCOMPARE(split, texts);
    }

    void idsSinceLastCall()
    {
        NV_GNSS_MSGID_T ids[OSTREVAN_MAX_IDS];
        const QByteArray bytes = nmea("GNZDA,1,1,1,2020,00,00") + frame(80, "GPS,1") + nmea("GNZDA,2,1,1,2020,00,00")
                                 + frame(35, "x");
        GNSSPutData(bytes.constData(), bytes.size());
        QCOMPARE(GNSSGetMsgs(ids), 3);
        // The IDs come in the order of first arrival, and 9 is listed once although it arrived
        // twice.
        QCOMPARE(QVector<NV_GNSS_MSGID_T>(ids, ids + 3), QVector<NV_GNSS_MSGID_T>({9, 80, 35}));
        QCOMPARE(GNSSGetMsgs(ids), 0);
        QCOMPARE(GNSSGetMsgs(nullptr), 0);
    }

    // No call writes past 32 IDs or 4096 bytes of text, whatever the input.
    void areasNeverOverrun()
    {
        // Eight entries more than the call may fill; their marker value shows any write past the
        // 32nd.
        NV_GNSS_MSGID_T ids[40];
        std::fill(ids, ids + 40, 0xDEADBEEFu);
        QByteArray bytes;
        for (uint32_t id = 100; id < 140; ++id)
            bytes += frame(id, "v");
        GNSSPutData(bytes.constData(), bytes.size());
        QCOMPARE(GNSSGetMsgs(ids), 32);
        QCOMPARE(ids[0], 100u);
        // Of the 40 IDs 100 to 139 the first 32 are kept, unlike the record queue, which keeps the
        // newest.
        QCOMPARE(ids[31], 131u);
        for (int i = 32; i < 40; ++i)
            QCOMPARE(ids[i], 0xDEADBEEFu);

        // A GSV cycle whose text would pass 4096 bytes keeps whole lines within it.
        QByteArray cycle;
        // 4 talkers x 40 sentences x 4 satellites give 640 lines such as "GPS,101,45,123,40,1", 20
        // bytes each with the line break, so 12800 bytes in all. 204 lines take 4079 bytes without
        // a final break, and one more would pass 4095.
        for (const char *talker : {"GP", "GL", "GA", "GB"}) {
            for (int n = 1; n <= 40; ++n) {
                cycle += nmea(QStringLiteral("%1GSV,40,%2,160,101,45,123,40,102,45,123,40,103,45,123,40,104,45,123,40,1")
                                  .arg(QLatin1String(talker))
                                  .arg(n));
            }
        }
        cycle += nmea("GNZDA,1,1,1,2020,00,00");
        GNSSSetOutMsgID(4);
        QCOMPARE(GNSSPutData(cycle.constData(), cycle.size()), 1);
        GNSS_MSG_DATA_T record;
        std::memset(&record, 0, sizeof record);
        QCOMPARE(GNSSGetMsg(&record, 4), 0);
        char text[OSTREVAN_TEXT_SIZE + 64];
        // The fill value shows both a missing terminator and any write into the 64 spare bytes
        // behind the area.
        std::memset(text, 0x7F, sizeof text);
        const int length = structDataToStr(&record, text, 0);
        QVERIFY(length > 4000 && length <= 4095);
        QCOMPARE(int(std::strlen(text)), length);
        QVERIFY(text[length - 1] != '\n');
        for (std::size_t i = OSTREVAN_TEXT_SIZE; i < sizeof text; ++i)
            QCOMPARE(int(text[i]), 0x7F);
        ::operator delete(record.data);

        // The largest frame text fills the area exactly.
        GNSSSetOutMsgID(82);
        const QByteArray big = frame(82, QByteArray(4095, 'z'));
        QCOMPARE(GNSSPutData(big.constData(), big.size()), 1);
        // The payload has just been deleted, so the record must be zeroed again; the next fetch
        // would otherwise release the old pointer a second time.
        std::memset(&record, 0, sizeof record);
        QCOMPARE(GNSSGetMsg(&record, 82), 0);
        std::memset(text, 0x7F, sizeof text);
        QCOMPARE(structDataToStr(&record, text, 0), 4095);
        QCOMPARE(text[4095], '\0');
        QCOMPARE(int(text[4096]), 0x7F);
        ::operator delete(record.data);
    }

    void onlyTheOutputIdIsQueued()
    {
        QByteArray bytes;
        for (int i = 0; i < 100; ++i)
            bytes += nmea(QStringLiteral("GNZDA,%1,1,1,2020,00,00").arg(i)) + frame(80, "GPS,1");
        QCOMPARE(GNSSPutData(bytes.constData(), bytes.size()), 0); // no output ID
        GNSSSetOutMsgID(9);
        // The ZDA sentences are numbered 0 to 99, so 68 to 99 remain and the first fetch below
        // gives 68.
        QCOMPARE(GNSSPutData(bytes.constData(), bytes.size()), 32); // bounded: the newest stay
        GNSS_MSG_DATA_T record;
        std::memset(&record, 0, sizeof record);
        QVERIFY(GNSSGetMsg(&record, 80) != 0);
        QVERIFY(GNSSGetMsg(nullptr, 9) != 0);
        QCOMPARE(GNSSGetMsg(&record, 9), 0);
        char text[OSTREVAN_TEXT_SIZE];
        structDataToStr(&record, text, 0);
        QCOMPARE(QByteArray(text), QByteArray("68,1,1,2020,00,00"));
        // Null data is ignored despite the length of 5, and the return value is still the number
        // waiting: 32 less the one fetched.
        QCOMPARE(GNSSPutData(nullptr, 5), 31);
        GNSSSetOutMsgID(80); // drops what waited
        QCOMPARE(GNSSPutData("", 0), 0);
        QVERIFY(GNSSGetMsg(&record, 9) != 0);
        ::operator delete(record.data);

        GNSS_MSG_DATA_T empty;
        std::memset(&empty, 0, sizeof empty);
        // Makes the clearing visible: a record without a payload returns -1 but must still leave a
        // valid empty string.
        text[0] = 'x';
        QCOMPARE(structDataToStr(&empty, text, 0), -1);
        QCOMPARE(text[0], '\0');
    }

    // Each fetch replaces the record's payload; the owner releases the last one with the global
    // delete. Afterwards nothing the library allocated is left.
    void fetchedRecordsAreReleased()
    {
        GNSSSetOutMsgID(42);
        const QByteArray bytes = frame(42, "2200,3600,30,45.5,41.0,38.2,44.0,51,20");
        GNSS_MSG_DATA_T record;
        std::memset(&record, 0, sizeof record);
        char text[OSTREVAN_TEXT_SIZE];
        int fetched = 0;
        // The counters are global, so they are zeroed here to hold this test's work only.
        g_allocations = 0;
        g_releases = 0;
        for (int i = 0; i < 10000; ++i) {
            GNSSPutData(bytes.constData(), bytes.size());
            // Counting covers just the fetch and the conversion to text. What GNSSPutData and Qt
            // allocate for themselves would blur the figures.
            t_counting = true;
            fetched += GNSSGetMsg(&record, 42) == 0;
            structDataToStr(&record, text, 0);
            t_counting = false;
        }
        // The loop releases 9999 payloads, one at each fetch after the first. This last delete has
        // to be counted too to reach 10000.
        t_counting = true;
        ::operator delete(record.data);
        t_counting = false;
        QCOMPARE(fetched, 10000);
        // Exactly one allocation per fetch; an extra one in structDataToStr would show here as
        // well.
        QCOMPARE(g_allocations, 10000L);
        QCOMPARE(g_releases, g_allocations);
    }
};

// The guiless main needs no display. The .moc file is included below it because a class with
// Q_OBJECT is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TstOstrevan)
#include "tst_ostrevan.moc"
