// The XMODEM-1K sender as a state machine, fed replies by hand: no port, no thread, no timer.
// Every row runs one transfer from a script of replies and checks what was sent, the result, the
// failure count and the progress; every packet sent is checked against the image independently.

#include "commonhelpers.h"
#include "xmodemsender.h"

#include <QtTest>

namespace {

// What one scripted transfer produced. `texts` and `bars` are filled by the same Progress action,
// so entry i of one belongs to entry i of the other; `result` and `failures` are set only when a
// Finish action arrives.
struct Run
{
    QStringList sends;             // "P<block>" per packet, "A" ACK, "X" CAN, "E" EOT
    QList<QByteArray> packets;
    QStringList texts;
    QList<int> bars;
    int result = 0;
    int failures = 0;
    int reads = 0;
    QString violation;             // first broken rule of the action sequence, if any
};

// Script tokens: C, N (NAK), A (ACK), X (CAN), Z (a zero byte), F (0xFF, noise), T (time-out),
// S (stop); "N*10" repeats a token. When the script runs out, time-outs follow.
QStringList expand(const QString &script)
{
    // "C N*3 A" becomes C N N N A. An empty script gives no tokens, so such a run is fed time-outs
    // from its first read on.
    QStringList tokens;
    for (const QString &word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int star = word.indexOf(QLatin1Char('*'));
        const int count = star > 0 ? word.mid(star + 1).toInt() : 1;
        for (int i = 0; i < count; ++i)
            tokens << (star > 0 ? word.left(star) : word);
    }
    return tokens;
}

// Plays the outside world for the sender: walks through each list of actions, notes what was sent,
// then answers the list's Read with one script token, which yields the next list. Nothing is slept
// or waited for; pauses and deadlines are only checked as values. The run ends at Finish, or at a
// list that holds neither Read nor Finish.
Run runScript(const QByteArray &image, bool skipStart, int from, int to, const QString &script)
{
    XmodemSender sender(image.constData(), image.size(), skipStart, from, to);
    Run run;
    const QStringList tokens = expand(script);
    int next = 0;
    bool noiseFed = false;
    XmodemSender::Actions actions = sender.start();
    // The bound ends a sender that keeps asking for input without ever finishing; the time-outs
    // after the script would otherwise feed it forever.
    for (int guard = 0; guard < 100000; ++guard) {
        // Points into `actions`, so it may be used only until the sender's next answer is assigned
        // to `actions` at the end of the round.
        const XmodemSender::Action *read = nullptr;
        bool pauseSeen = false;
        for (const XmodemSender::Action &a : qAsConst(actions)) {
            switch (a.kind) {
            case XmodemSender::Action::Send:
                // A packet is 3 header bytes, 1024 data bytes and a 1-byte checksum or 2-byte CRC:
                // 1028 or 1029 in all. Its name comes from the block byte, which wraps after 255.
                if (a.bytes.size() >= 1028) {
                    run.sends << QStringLiteral("P%1").arg(static_cast<quint8>(a.bytes.at(1)));
                    run.packets << a.bytes;
                } else if (a.bytes == QByteArray(1, 0x06)) {
                    run.sends << QStringLiteral("A");
                } else if (a.bytes == QByteArray(1, 0x18)) {
                    run.sends << QStringLiteral("X");
                } else if (a.bytes == QByteArray(1, 0x04)) {
                    run.sends << QStringLiteral("E");
                } else {
                    // Unknown bytes are kept as hex, so they show up in the comparison of the
                    // sends instead of vanishing.
                    run.sends << QStringLiteral("?") + QString::fromLatin1(a.bytes.toHex());
                }
                break;
            case XmodemSender::Action::Pause:
                if (a.ms != 50 && run.violation.isEmpty())
                    run.violation = QStringLiteral("pause of %1 ms").arg(a.ms);
                pauseSeen = true;
                break;
            case XmodemSender::Action::Progress:
                run.texts << a.text;
                run.bars << a.percent;
                break;
            case XmodemSender::Action::Read:
                read = &a;
                break;
            case XmodemSender::Action::Finish:
                run.result = a.result;
                run.failures = sender.failures();
                if (!sender.finished() && run.violation.isEmpty())
                    run.violation = QStringLiteral("finish while not finished");
                // One more ACK after the end must bring no action at all: a finished sender stays
                // silent.
                if (!sender.onByte(0x06).isEmpty() && run.violation.isEmpty())
                    run.violation = QStringLiteral("actions after the end");
                return run;
            // These concern input buffers, which a script does not have; no token is dropped or
            // put back because of them.
            case XmodemSender::Action::ClearInput:
            case XmodemSender::Action::ClearPending:
            case XmodemSender::Action::ReturnPending:
                break;
            }
        }
        if (!read) {
            run.violation = QStringLiteral("no read and no finish");
            return run;
        }
        ++run.reads;
        // A packet's reply wait starts its 15 s deadline after the 50 ms pause.
        if (pauseSeen && (read->timeout != XmodemSender::Action::StartDeadline || read->ms != 15000)
            && run.violation.isEmpty())
            run.violation = QStringLiteral("reply wait after a packet is not a fresh 15 s deadline");
        // Noise never buys a fresh deadline.
        if (noiseFed && read->timeout != XmodemSender::Action::UntilDeadline && run.violation.isEmpty())
            run.violation = QStringLiteral("noise restarted the reply wait");
        noiseFed = false;

        const QString token = next < tokens.size() ? tokens.at(next++) : QStringLiteral("T");
        if (token == QLatin1String("T"))
            actions = sender.onTimeout();
        else if (token == QLatin1String("S"))
            actions = sender.onStop();
        else {
            // A token missing from this table is fed as 0, the same as Z.
            static const QHash<QString, quint8> bytes = {{"C", 'C'}, {"N", 0x15}, {"A", 0x06}, {"X", 0x18},
                                                         {"Z", 0x00}, {"F", 0xFF}};
            const quint8 b = bytes.value(token);
            // A "C" after the first packet in CRC mode is a late start request: like noise.
            const bool lateStart = b == 'C' && sender.crcMode() && !run.sends.isEmpty()
                                   && run.sends.constLast() == QLatin1String("P1");
            // Remembered for the next round, where the Read that follows noise must still run to
            // the old deadline.
            noiseFed = b >= 0x80 || lateStart;
            actions = sender.onByte(b);
        }
    }
    run.violation = QStringLiteral("no end");
    return run;
}

// The packet a receiver must see for block n, built here on its own.
QByteArray expectedPacket(const QByteArray &image, int block, bool crc)
{
    // Blocks count from 1. Block 2 of 1500 bytes holds 476 image bytes, 0x1A and 547 zeros; block
    // 3 of 2048 bytes starts at the image's end, so it is 0x1A and 1023 zeros. A full block gets
    // neither marker nor zeros.
    QByteArray data = image.mid((block - 1) * 1024, 1024);
    if (data.size() < 1024)
        data += char(0x1A);
    data += QByteArray(1024 - data.size(), '\0');
    QByteArray packet;
    packet += char(0x02);
    packet += char(block & 0xFF);
    packet += char(0xFF - (block & 0xFF));
    packet += data;
    if (crc) {
        // The CRC covers the 1024 data bytes including padding, not the header, and goes out high
        // byte first.
        const quint16 c = crc16Xmodem(data);
        packet += char(c >> 8);
        packet += char(c & 0xFF);
    } else {
        quint8 sum = 0;
        for (char b : data)
            sum = quint8(sum + quint8(b));
        packet += char(sum);
    }
    return packet;
}

// A fixed formula (7, 138, 13, ...) gives the same bytes on every run, so a failing row can be
// repeated exactly.
QByteArray imageOf(int length)
{
    QByteArray image(length, '\0');
    for (int i = 0; i < length; ++i)
        image[i] = char((i * 131 + 7) & 0xFF);
    return image;
}

} // namespace

// Qt Test runs `transfers` once per row of `transfers_data`, pairing them by the `_data` suffix;
// the column names must match those fetched there.
class TstXmodemSender : public QObject
{
    Q_OBJECT

private slots:
    void transfers_data();
    void transfers();
    void crcCheckValue();
};

// A positive result is the padded length sent, a negative one the reason for the end. The bars
// follow from the range 10 to 80 that `transfers` passes: 68% of the 70 steps is 47, which gives
// 57.
void TstXmodemSender::transfers_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("skipStart");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("sends");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("packetSize");
    QTest::addColumn<QStringList>("texts"); // empty: not checked
    QTest::addColumn<QList<int>>("bars");   // empty: not checked

    const QStringList t1500 = {QStringLiteral("       progress: 1024/1500 (68%)"),
                               QStringLiteral("       progress: 1500/1500 (100%)")};
    QTest::newRow("1500 bytes: two blocks, the second padded") << 1500 << false << "C A A A" << 2048 << "P1 P2 E" << 0
                                                              << 1029 << t1500 << QList<int>{57, 80};
    // The 0x1A marker is sent even when the image fills its last block, which costs a whole extra
    // block. Progress counts image bytes only and so stays at 2048.
    QTest::newRow("2048 bytes: a third block of padding")
        << 2048 << false << "C A A A A" << 3072 << "P1 P2 P3 E" << 0 << 1029
        << QStringList{QStringLiteral("       progress: 1024/2048 (50%)"), QStringLiteral("       progress: 2048/2048 (100%)"),
                       QStringLiteral("       progress: 2048/2048 (100%)")}
        << QList<int>{45, 80, 80};
    QTest::newRow("NAK asks for the checksum") << 1500 << false << "N A A A" << 2048 << "P1 P2 E" << 0 << 1028
                                               << t1500 << QList<int>{57, 80};
    QTest::newRow("NAK x3 then ACK: four sends, count 3")
        << 1500 << false << "C N*3 A A A" << 2048 << "P1 P1 P1 P1 P2 E" << 3 << 1029 << QStringList() << QList<int>();
    // Failures add up over the whole transfer, and an ACK does not clear them: 10 + 10 + 1 = 21.
    // The last one brings two CANs instead of another P3.
    QTest::newRow("21 failures over several blocks")
        << 5000 << false << "C N*10 A N*10 A N" << -4 << ("P1 " + QStringLiteral("P1 ").repeated(10) + "P2 "
                                                         + QStringLiteral("P2 ").repeated(10) + "P3 X X")
        << 21 << 1029 << QStringList() << QList<int>();
    QTest::newRow("20 failures are still allowed")
        << 2000 << false << "C N*10 A N*10 A A" << 2048
        << ("P1 " + QStringLiteral("P1 ").repeated(10) + "P2 " + QStringLiteral("P2 ").repeated(10) + "E") << 20 << 1029
        << QStringList() << QList<int>();
    QTest::newRow("silence at the start") << 1500 << false << "T" << -2 << "X X" << 0 << 0 << QStringList() << QList<int>();
    // With the next row this fixes the limit: a request as the 16th character is still heard,
    // while after 16 others the sender gives up and the C is not reached.
    QTest::newRow("a NUL at the start counts as a character")
        << 1500 << false << "Z*15 C A A A" << 2048 << "P1 P2 E" << 0 << 1029 << QStringList() << QList<int>();
    QTest::newRow("16 characters without a request") << 1500 << false << "Z*16 C" << -2 << "X X" << 0 << 0 << QStringList()
                                                     << QList<int>();
    QTest::newRow("CAN CAN at the start") << 1500 << false << "X X" << -1 << "A" << 0 << 0 << QStringList() << QList<int>();
    QTest::newRow("CAN CAN as a block reply") << 1500 << false << "C X X" << -1 << "P1 A" << 0 << 1029 << QStringList()
                                              << QList<int>();
    // The byte after a single CAN is swallowed whatever it is worth, so this ACK does not confirm
    // block 1. The time-out then counts as the one failure and P1 is repeated.
    QTest::newRow("CAN then ACK: the ACK is used up, the block goes again")
        << 1500 << false << "C X A T A A A" << 2048 << "P1 P1 P2 E" << 1 << 1029 << QStringList() << QList<int>();
    QTest::newRow("noise after a packet fails at the deadline")
        << 1500 << false << "C F F F T A A A" << 2048 << "P1 P1 P2 E" << 1 << 1029 << QStringList() << QList<int>();
    QTest::newRow("noise never resets the failure count")
        << 1500 << false << "C N N F F A A A" << 2048 << "P1 P1 P1 P2 E" << 2 << 1029 << QStringList() << QList<int>();
    QTest::newRow("late start requests after block 1 are no reply")
        << 1500 << false << "C C C A A A" << 2048 << "P1 P2 E" << 0 << 1029 << t1500 << QList<int>{57, 80};
    QTest::newRow("only start requests after block 1: it goes again at the deadline")
        << 1500 << false << "C C C T C A A A" << 2048 << "P1 P1 P2 E" << 1 << 1029 << QStringList() << QList<int>();
    QTest::newRow("QD7A5: a start request after block 1 is no reply")
        << 1500 << true << "C A A A" << 2048 << "P1 P2 E" << 0 << 1029 << t1500 << QList<int>{57, 80};
    // Same byte, other meaning: once block 1 is acknowledged, a C can no longer be a late start
    // request, so P2 goes again and one failure is counted.
    QTest::newRow("a C after block 1 was taken is a refusal")
        << 1500 << false << "C A C A A" << 2048 << "P1 P2 P2 E" << 1 << 1029 << QStringList() << QList<int>();
    QTest::newRow("checksum mode: a C after block 1 is a refusal")
        << 1500 << false << "N C A A A" << 2048 << "P1 P1 P2 E" << 1 << 1028 << QStringList() << QList<int>();
    QTest::newRow("QD7A5: block 1 at once") << 1500 << true << "A A A" << 2048 << "P1 P2 E" << 0 << 1029 << t1500
                                            << QList<int>{57, 80};
    // A stop sends no CAN, unlike giving up after silence or too many failures.
    QTest::newRow("stop during a block: nothing more") << 1500 << false << "C S" << -6 << "P1" << 0 << 1029
                                                       << QStringList() << QList<int>();
    QTest::newRow("stop before the start request") << 1500 << false << "S" << -6 << "" << 0 << 0 << QStringList()
                                                   << QList<int>();
    // Silence after EOT ends the transfer at once, whereas a NAK there brings another EOT.
    QTest::newRow("EOT unanswered: one EOT") << 1500 << false << "C A A T" << -5 << "P1 P2 E" << 0 << 1029 << t1500
                                             << QList<int>{57, 80};
    QTest::newRow("EOT refused once") << 1500 << false << "C A A N A" << 2048 << "P1 P2 E E" << 0 << 1029 << t1500
                                      << QList<int>{57, 80};
    // Nine refusals each bring a further EOT, the tenth ends the transfer: ten in all. Refused
    // EOTs leave the failure count at 0.
    QTest::newRow("EOT refused ten times") << 1500 << false << "C A A N*10" << -5
                                           << ("P1 P2 " + QStringLiteral("E ").repeated(10)).trimmed() << 0 << 1029
                                           << t1500 << QList<int>{57, 80};
    QTest::newRow("empty image: one padding block") << 0 << false << "C A A" << 1024 << "P1 E" << 0 << 1029
                                                    << QStringList{QStringLiteral("       progress: 0/0 (100%)")}
                                                    << QList<int>{80};
}

void TstXmodemSender::transfers()
{
    QFETCH(int, length);
    QFETCH(bool, skipStart);
    QFETCH(QString, script);
    QFETCH(int, result);
    QFETCH(QString, sends);
    QFETCH(int, failures);
    QFETCH(int, packetSize);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, bars);

    const QByteArray image = imageOf(length);
    const Run run = runScript(image, skipStart, 10, 80, script);
    // Checked first, because a run cut short by a violation has no meaningful result or failure
    // count.
    QCOMPARE(run.violation, QString());
    QCOMPARE(run.result, result);
    QCOMPARE(run.sends.join(QLatin1Char(' ')), sends);
    QCOMPARE(run.failures, failures);
    // Repeated packets are checked too. The block number is taken from the packet itself; that it
    // is the right one was settled by comparing the sends.
    for (const QByteArray &packet : run.packets) {
        QCOMPARE(packet.size(), packetSize);
        const int block = static_cast<quint8>(packet.at(1));
        QCOMPARE(packet, expectedPacket(image, block, packetSize == 1029));
    }
    if (!texts.isEmpty())
        QCOMPARE(run.texts, texts);
    if (!bars.isEmpty())
        QCOMPARE(run.bars, bars);
}

void TstXmodemSender::crcCheckValue()
{
    // The published check value of this CRC. `expectedPacket` calls the same `crc16Xmodem`, so
    // comparing packets alone would not notice an error in that function.
    QCOMPARE(crc16Xmodem(QByteArray("123456789")), quint16(0x31C3));
    // The second packet of a 1500-byte image as bytes: 02 02 FD, 476 data bytes, 1A, 547 zeros, CRC.
    const QByteArray image = imageOf(1500);
    const QByteArray packet = XmodemSender::buildPacket(image.constData(), image.size(), 1024, 2, true);
    QCOMPARE(packet.left(3), QByteArray::fromHex("0202fd"));
    QCOMPARE(packet.mid(3, 476), image.mid(1024));
    QCOMPARE(packet.at(3 + 476), char(0x1A));
    QCOMPARE(packet.mid(3 + 477, 547), QByteArray(547, '\0'));
    const quint16 crc = crc16Xmodem(packet.mid(3, 1024));
    // Padding to four digits matters for a CRC below 0x1000, whose hex text would otherwise be too
    // short to compare as two full bytes.
    QCOMPARE(packet.right(2), QByteArray::fromHex(QByteArray::number(crc, 16).rightJustified(4, '0')));
}

// No application object is created; none is needed, as the sender is driven by plain calls without
// an event loop.
QTEST_APPLESS_MAIN(TstXmodemSender)
#include "tst_xmodemsender.moc"
