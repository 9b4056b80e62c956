// The cloud kit's receiver-output frame cutter: NMEA, ASCII-log, plain-text and binary modules
// over one buffer, fed in pieces as the receiver thread feeds it.

#include "checksums.h"
#include "jx_cpbuf.h"
#include "../support/sharedcaptures.h"

#include <QFile>
#include <QtTest>

#include <memory>

namespace {

// One frame as the tables compare it. In the rows below, type 1 comes with checksummed sentences,
// 3 with ASCII logs, 7 with plain lines and 8 with binary frames.
struct Frame
{
    int type;
    QByteArray bytes;
};

// A cutter with the four modules in the receiver thread's order.
struct Cutter
{
    CPBuf buffer{};
    St_module_t modules[JX_RECEIVER_MODULES]{};
    QList<Frame> frames;
    int dropped = 0;
    int maxFill = 0;

    Cutter() { CPBuf_AddReceiverModules(&buffer, modules); }

    // Drains the buffer after a piece. The loop ends only when CPBuf_HasFrame stops returning 1,
    // so CPBuf_GetData has to move past a frame even when it refuses to copy it; otherwise the
    // same frame would come up forever.
    void take()
    {
        while (CPBuf_HasFrame(&buffer) == 1) {
            // This size sets the longest frame the tests can receive: the 1,500-character log of
            // overLongFrameIsDropped does not fit and is counted in dropped.
            char destination[1024];
            int32_t type = 0;
            int32_t length = 0;
            // The return value, not length, gives the number of bytes kept. Of the negative
            // results only -3 is counted; others pass unrecorded.
            const int got = CPBuf_GetData(&buffer, &type, destination, sizeof destination, &length);
            if (got >= 0)
                frames << Frame{type, QByteArray(destination, got)};
            else if (got == -3)
                ++dropped;
        }
    }

    // Cuts the stream into pieces and drains after each one, so a frame may be completed by a
    // later call. A failing QCOMPARE leaves only this helper: the calling test goes on, though it
    // is already marked as failed.
    void feed(const QByteArray &bytes, int piece = 64)
    {
        for (int offset = 0; offset < bytes.size(); offset += piece) {
            const QByteArray part = bytes.mid(offset, piece);
            QCOMPARE(CPBuf_Receive(&buffer, part.constData(), part.size()), 0);
            // Taken before take() can empty the buffer, so maxFill is the peak fill and not what
            // is left over.
            maxFill = qMax(maxFill, int(buffer.fill));
            take();
        }
    }
};

// Pads to two digits, so 5 gives "05". A value above 0xFF would give three digits, but the XOR of
// bytes passed here stays within one byte.
QByteArray hex2(unsigned value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

// Built here with a checksum of its own, not the kit's.
QByteArray nmea(const QByteArray &body)
{
    unsigned sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    return '$' + body + '*' + hex2(sum) + "\r\n";
}

QByteArray asciiLog(const QByteArray &content)
{
    // The CRC covers the text between '#' and '*', without either mark, and is written as eight
    // lower-case hex digits padded with zeros.
    const uint32_t crc = receiverCrc32(content.constData(), content.size());
    return '#' + content + '*' + QByteArray::number(crc, 16).rightJustified(8, '0') + "\r\n";
}

// Builds 28 header bytes, the message and 4 CRC bytes, so a message length of 10 gives 42 bytes.
// The length goes into bytes 8 and 9, low byte first: 8190 becomes FE 1F.
QByteArray binaryFrame(int messageLength, bool goodCrc = true)
{
    QByteArray frame = QByteArray::fromHex("AA44121C") + QByteArray(24, '\x01');
    frame[8] = char(messageLength & 0xFF);
    frame[9] = char(messageLength >> 8);
    for (int i = 0; i < messageLength; ++i)
        frame += char(i * 7);
    uint32_t crc = receiverCrc32(frame.constData(), frame.size());
    // Flipping one bit of the CRC leaves header, length and message intact, so the CRC check alone
    // can reject the frame.
    if (!goodCrc)
        crc ^= 1;
    for (int i = 0; i < 4; ++i)
        frame += char((crc >> (8 * i)) & 0xFF);
    return frame;
}

const QByteArray kGga = nmea("GNGGA,023634.00,3110.47000,N,12123.24000,E,1,12,0.8,12.3,M,8.2,M,,");
const QByteArray kVersion = asciiLog(
    "VERSIONA,79,GPS,FINE,2326,378237000,15434,0,18,889;\"UM980\",\"R1.00Build1000\",\"HRPT00\",\"UM980-2310415000001\","
    "\"ff27289609cf869f\",\"2024/01/01\"");
const QByteArray kPlain = "$PDTINFO,UM980,HRPT00-S10C-P,R1.00Build1000,2310415000001\r\n";

// The sentences the cutter must hand out of a capture, found line by line with rules of its own.
int ggaSentencesIn(const QByteArray &text)
{
    // The characters allowed between '$' and '*'. A blank is not among them, so a sentence with a
    // blank is not counted even if its checksum matches.
    auto inClass = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ',' || c == '-'
            || c == '.' || c == '/' || c == '*';
    };
    int count = 0;
    for (QByteArray line : text.split('\n')) {
        // The split removed the LF, so a CR at the end proves a complete CR LF. An unfinished last
        // line is left out here.
        if (!line.endsWith('\r'))
            continue;
        line.chop(1);
        // Starts at the last '$' of the line, so a sentence broken off by a new one does not spoil
        // the count of the second.
        const int dollar = line.lastIndexOf('$');
        if (dollar < 0)
            continue;
        const QByteArray sentence = line.mid(dollar);
        // Needs exactly two characters after '*', which may stand at most 200 positions after '$'.
        // The talker in positions 1 and 2 is free, so both "$GPGGA," and "$GNGGA," match.
        const int star = sentence.indexOf('*');
        if (star < 0 || star > 200 || sentence.size() != star + 3 || sentence.mid(3, 4) != "GGA,")
            continue;
        bool clean = true;
        unsigned sum = 0;
        for (int i = 1; i < star; ++i) {
            clean = clean && inClass(sentence.at(i));
            sum ^= static_cast<unsigned char>(sentence.at(i));
        }
        unsigned given = 0;
        // Reads the checksum digit by digit, in either case, and stops at the first character that
        // is not hex: "4A" gives 4 * 16 + 10 = 74.
        for (int i = star + 1; i < sentence.size() && isxdigit(static_cast<unsigned char>(sentence.at(i))); ++i)
            given = given * 16 + QByteArray(1, sentence.at(i)).toUInt(nullptr, 16);
        if (clean && given == sum)
            ++count;
    }
    return count;
}

} // namespace

// The tests share no cutter: each makes its own, on the heap, so neither buffer contents nor
// counters carry over from one to the next.
class CloudKitCutterTest : public QObject
{
    Q_OBJECT
private slots:
    void frames_data();
    void frames();
    void noiseStaysWithinTheBuffer();
    void cutBackKeepsAFrameInTheLastBytes();
    void overLongFrameIsDropped();
    void capturesInPieces_data();
    void capturesInPieces();
    void arguments();
};

// Each row gives a stream, the piece size and the frames expected in order. Rows with a bad frame
// usually append a good one, to show that the cutter finds its way again after the rejection.
void CloudKitCutterTest::frames_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("piece");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<QByteArray>>("expected");

    QByteArray badSum = kGga;
    // The last three bytes are the second checksum digit, CR and LF. Swapping the digit for a
    // different one guarantees a mismatch whatever the sum is.
    badSum[badSum.size() - 3] = badSum.at(badSum.size() - 3) == '0' ? '1' : '0';
    QTest::newRow("wrong checksum skipped, next found")
        << badSum + kGga << 64 << QList<int>{1} << QList<QByteArray>{kGga};
    // nmea() computes a matching checksum over the blank too, so the blank itself must be what
    // gets the sentence skipped.
    QTest::newRow("blank in the body skipped") << nmea("GPGGA,1 2,3,4,5,6") + kGga << 64 << QList<int>{1}
                                               << QList<QByteArray>{kGga};
    const QByteArray at200 = nmea("GPTXT," + QByteArray(193, 'a')); // '*' 200 positions after '$'
    QTest::newRow("'*' at 200") << at200 << 64 << QList<int>{1} << QList<QByteArray>{at200};
    // One character more than the row before: 6 + 194 characters after '$' put '*' at 201, just
    // past the limit that ggaSentencesIn also uses.
    const QByteArray at201 = nmea("GPTXT," + QByteArray(194, 'a'));
    QTest::newRow("'*' at 201 skipped") << at201 + kGga << 64 << QList<int>{1} << QList<QByteArray>{kGga};
    // A log frame ends with its CR. The LF left in the buffer must not keep the cutter from
    // finding the sentence behind it.
    QTest::newRow("ASCII log without its LF") << kVersion + kGga << 64 << QList<int>{3, 1}
                                             << QList<QByteArray>{kVersion.left(kVersion.size() - 1), kGga};
    QByteArray badCrc = kVersion;
    badCrc[badCrc.size() - 4] = badCrc.at(badCrc.size() - 4) == '0' ? '1' : '0';
    QTest::newRow("ASCII log with a wrong CRC skipped") << badCrc + kGga << 64 << QList<int>{1}
                                                       << QList<QByteArray>{kGga};
    QTest::newRow("$PDTINFO, without checksum as plain text")
        << kPlain << 64 << QList<int>{7} << QList<QByteArray>{kPlain.left(kPlain.size() - 1)};
    QTest::newRow("plain text longer than 260 skipped")
        << "$TXT," + QByteArray(300, 'b') + "\r\n" + kPlain << 64 << QList<int>{7}
        << QList<QByteArray>{kPlain.left(kPlain.size() - 1)};
    QTest::newRow("binary frame of length 10") << binaryFrame(10) << 64 << QList<int>{8}
                                               << QList<QByteArray>{binaryFrame(10)};
    // The CRC is right here, so the length alone causes the rejection. With the row before, this
    // fixes 10 as the smallest length accepted.
    QTest::newRow("binary length 9 skipped") << binaryFrame(9) << 64 << QList<int>{} << QList<QByteArray>{};
    QTest::newRow("binary frame with a wrong CRC skipped")
        << binaryFrame(12, false) + binaryFrame(12) << 64 << QList<int>{8} << QList<QByteArray>{binaryFrame(12)};
    QTest::newRow("byte by byte") << kGga + kPlain << 1 << QList<int>{1, 7}
                                  << QList<QByteArray>{kGga, kPlain.left(kPlain.size() - 1)};
    const QByteArray reply = "$JXAUTH,1.0,10,0,4,ABCD\r\n";
    const QByteArray shortSentence = nmea("GPGGA,1,2");
    // The two lines take 25 + 15 = 40 bytes and so arrive in one piece of 64. The plain line must
    // end at its own CR instead of swallowing the sentence.
    QTest::newRow("plain line, then a sentence in the same piece: both, in order")
        << reply + shortSentence << 64 << QList<int>{7, 1}
        << QList<QByteArray>{reply.left(reply.size() - 1), shortSentence};
    QTest::newRow("two sentences in one piece, in order")
        << nmea("GPGGA,1,2") + nmea("GNGGA,3,4") << 64 << QList<int>{1, 1}
        << QList<QByteArray>{nmea("GPGGA,1,2"), nmea("GNGGA,3,4")};
}

void CloudKitCutterTest::frames()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, piece);
    QFETCH(QList<int>, types);
    QFETCH(QList<QByteArray>, expected);
    auto cutter = std::make_unique<Cutter>();
    cutter->feed(stream, piece);
    // Comparing the counts first keeps the indexed access below within range when a frame is
    // missing.
    QCOMPARE(cutter->frames.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(cutter->frames.at(i).type, types.at(i));
        QCOMPARE(cutter->frames.at(i).bytes, expected.at(i));
    }
}

void CloudKitCutterTest::noiseStaysWithinTheBuffer()
{
    auto cutter = std::make_unique<Cutter>();
    QByteArray noise;
    // Alternates 0x7F and 'x', which contain no line end and no '$' or '#', so nothing in the
    // noise completes a frame and the buffer has to discard bytes by itself.
    for (int i = 0; i < 8200; ++i)
        noise += char(i % 2 ? 'x' : 0x7F);
    cutter->feed(noise);
    QVERIFY(cutter->maxFill <= JX_CPBUF_MAX_FILL);
    QVERIFY(cutter->frames.isEmpty());
    cutter->feed(kGga);
    QCOMPARE(cutter->frames.size(), 1);
}

void CloudKitCutterTest::cutBackKeepsAFrameInTheLastBytes()
{
    // A binary header announcing more than the buffer holds keeps the buffer's start until it overflows.
    QByteArray stream = binaryFrame(8190).left(28);
    stream += QByteArray(8150 - stream.size(), 'x');
    stream += kGga; // starts at 8,150: among the last 2,048 bytes when the buffer is cut back
    auto cutter = std::make_unique<Cutter>();
    // 8,128 is 127 pieces of 64, so splitting the stream here does not change the piece borders.
    // The 72-byte sentence then arrives in two parts, 42 and 30 bytes, and has to survive the cut
    // between them.
    cutter->feed(stream.left(8128));
    QCOMPARE(int(cutter->buffer.fill), 8128); // nothing dropped while the header waits
    cutter->feed(stream.mid(8128));
    QVERIFY(cutter->maxFill <= JX_CPBUF_MAX_FILL);
    QVERIFY(cutter->buffer.fill < 4096); // cut back
    QCOMPARE(cutter->frames.size(), 1);
    QCOMPARE(cutter->frames.at(0).bytes, kGga);
}

void CloudKitCutterTest::overLongFrameIsDropped()
{
    // The log is valid, with a correct CRC, so it is cut as a frame and fails only when copied
    // into the 1,024-byte destination of take().
    const QByteArray longLog = asciiLog("LONGLOGA,1,2;" + QByteArray(1500, 'z'));
    auto cutter = std::make_unique<Cutter>();
    cutter->feed(longLog + kGga);
    QCOMPARE(cutter->dropped, 1);
    QCOMPARE(cutter->frames.size(), 1);
    QCOMPARE(cutter->frames.at(0).bytes, kGga);
}

void CloudKitCutterTest::capturesInPieces_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("zed-f9p") << "gpsd-ublox-zed-f9p-nmea.log";
    QTest::newRow("rtk") << "gpsd-nmea-rtk.log";
    QTest::newRow("l76k") << "gpsd-quectel-l76k-nmea.log";
    QTest::newRow("fuzzy cases") << "gpsd-nmea-fuzzy-cases.log";
}

void CloudKitCutterTest::capturesInPieces()
{
    QFETCH(QString, file);
    QFile capture(sharedCapture(QStringLiteral("nmea/") + file));
    QVERIFY(capture.open(QIODevice::ReadOnly));
    QByteArray stream;
    const QList<QByteArray> lines = capture.readAll().split('\n');
    for (QByteArray line : lines) {
        if (line.startsWith('#'))
            continue;
        // Removes a CR if there is one, so captures with LF and with CR LF both end up with
        // exactly one CR LF per line.
        if (line.endsWith('\r'))
            line.chop(1);
        stream += line + "\r\n"; // the receivers end lines with CR LF
    }
    const int expected = ggaSentencesIn(stream);
    // Without this, a capture with no usable sentence would let the final comparison pass as 0 ==
    // 0.
    QVERIFY(expected > 0);
    auto cutter = std::make_unique<Cutter>();
    cutter->feed(stream);
    int ggas = 0;
    // The condition adds 0 or 1. Other sentences in the captures are cut too, but ggaSentencesIn
    // counts GGA alone, so the rest must be left out.
    for (const Frame &frame : qAsConst(cutter->frames))
        ggas += frame.type == JX_MODULE_NMEA && frame.bytes.mid(3, 4) == "GGA,";
    QCOMPARE(ggas, expected);
}

void CloudKitCutterTest::arguments()
{
    auto cutter = std::make_unique<Cutter>();
    QCOMPARE(CPBuf_Receive(nullptr, "x", 1), -1);
    QCOMPARE(CPBuf_Receive(&cutter->buffer, nullptr, 1), -2);
    // One byte above the accepted maximum, the smallest size that must be refused.
    const QByteArray tooLong(JX_CPBUF_MAX_PIECE + 1, 'x');
    QCOMPARE(CPBuf_Receive(&cutter->buffer, tooLong.constData(), tooLong.size()), -3);
    QCOMPARE(CPBuf_AddModule(&cutter->buffer, nullptr), -3);
    QCOMPARE(CPBuf_AddModule(nullptr, &cutter->modules[0]), -1);
    QCOMPARE(CPBuf_HasFrame(nullptr), -1);
    int32_t type = 0;
    int32_t length = 0;
    char destination[16];
    QCOMPARE(CPBuf_GetData(&cutter->buffer, &type, destination, sizeof destination, &length), -1); // none current
}

QTEST_GUILESS_MAIN(CloudKitCutterTest)
#include "tst_cutter.moc"
