// Rendering of raw receiver data as display text, and the output consumer's channels.
#include "../support/sharedcaptures.h"
#include "outputthread.h"
#include "queuedspy.h"

#include <QFile>
#include <QtTest>

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// An unreadable capture gives an empty array instead of a failure here. Callers have to check for
// that, as cutFrame_data does before it builds rows from the frame.
QByteArray rtcmFile()
{
    QFile file(sharedCapture(QStringLiteral("rtcm3/rtklib-GMSD7_20121014.rtcm3")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The first RTCM 3 frame of the capture: 0xD3, 10-bit length, payload, CRC-24Q.
QByteArray firstRtcmFrame()
{
    const QByteArray data = rtcmFile();
    if (data.size() < 6 || quint8(data[0]) != 0xD3)
        return {};
    // The length is the low two bits of the second byte followed by the third byte; the mask
    // removes the six bits above them. The 6 added below are the 3 header bytes and the 3 CRC
    // bytes: d3 00 13 means 19 payload bytes and a frame of 25.
    const int length = ((quint8(data[1]) & 3) << 8) | quint8(data[2]);
    return data.left(length + 6);
}

// Expected values built with this helper come from toHexText itself, so they follow its 60-byte
// cut. The hex format as such is pinned with literal strings in hexText_data.
QString hexOf(const QByteArray &bytes)
{
    QString text;
    toHexText(bytes.constData(), text, bytes.size());
    return text;
}

// The size counts the three sync bytes and must be at least 6, as the byte at index 5 is
// overwritten.
QByteArray binaryFrame(int size, char fill)
{
    QByteArray frame = hex("aa4412");
    frame.append(QByteArray(size - 3, fill));
    // This zero replaces one filler byte. Compare the row "frame of stray bytes only is dropped",
    // whose frame has no zero byte and is expected to give no text at all.
    frame[5] = '\0';
    return frame;
}

} // namespace

// The table-driven tests call the rendering functions directly and check both the text and the
// bytes left for the next call. The consumer tests run an OutputThread, feed its channels and
// watch two signals: text for display and raw bytes for the recorders.
class OutputRenderTest : public QObject
{
    Q_OBJECT
private slots:
    void hexText_data();
    void hexText();
    void outputText_data();
    void outputText();
    void carryOverIsBounded();
    void cutFrame_data();
    void cutFrame();
    void displayTextKeepsWholeLines();
    void consumerRendersShownChannelOnly();
    void consumerForgetsCarryOfPreviousChannel();
    void consumerChannelLimits();
    void consumerHandsOnWhatWaitsWhenStopped();
};

void OutputRenderTest::hexText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sync") << hex("aa4412") << QStringLiteral("aa 44 12 \r\n");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("\r\n");
    QTest::newRow("zero padded") << hex("000f10") << QStringLiteral("00 0f 10 \r\n");
    // 60 bytes are the most shown in full. One more, in the next row, gives the first 60 and "..."
    // in place of the rest.
    QTest::newRow("60 bytes") << QByteArray(60, '\x01') << QString(QStringLiteral("01 ").repeated(60) + "\r\n");
    QTest::newRow("61 bytes") << QByteArray(61, '\xff') << QString(QStringLiteral("ff ").repeated(60) + "...\r\n");
}

void OutputRenderTest::hexText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    // The old content must be gone afterwards: toHexText replaces the string and does not append
    // to it.
    QString out = QStringLiteral("stale");
    toHexText(bytes.constData(), out, bytes.size());
    QCOMPARE(out, expected);
}

// Each row gives one input batch, the text it renders to, and the bytes that must stay in the
// carry for the next batch.
void OutputRenderTest::outputText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QByteArray>("carryAfter");

    const QByteArray gga("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n");
    QTest::newRow("nmea line unchanged") << gga << QString::fromLatin1(gga) << QByteArray();
    QTest::newRow("two lines and a pending tail")
            << QByteArray(gga + gga + "$GPR") << QString::fromLatin1(gga + gga) << QByteArray("$GPR");

    // The five bytes before '#' become a hex line of their own, "aa 44 12 00 1c", and the log
    // follows as text.
    const QByteArray prefix = hex("aa4412001c");
    const QByteArray log("#BESTPOSA,COM1,0*1a2b3c4d\r\n");
    QTest::newRow("binary prefix then ascii log")
            << QByteArray(prefix + log) << QString(hexOf(prefix) + QString::fromLatin1(log)) << QByteArray();

    const QByteArray shortTail("#AB*\r\n"); // 6 characters with CR LF: too short for text
    QTest::newRow("short tail as hex")
            << QByteArray(prefix + shortTail) << QString(hexOf(prefix) + hexOf(shortTail)) << QByteArray();

    // With '~' in the line the text from '#' on is not split off: all 14 bytes go into a single
    // hex line.
    const QByteArray tilde = QByteArray(hex("0001") + "#AB~CDEFGH\r\n");
    QTest::newRow("tilde before hash: all hex") << tilde << hexOf(tilde) << QByteArray();
    // The input is under 60 bytes, so its own CR LF must show up as hex before the line end that
    // toHexText adds.
    QVERIFY(hexOf(tilde).endsWith(QStringLiteral("0d 0a \r\n")));

    // The three high bytes form one valid UTF-8 character, and that is what turns the whole line
    // into hex. The next row has a high byte that is not valid UTF-8 and stays text.
    const QByteArray utf8 = QByteArray("$GPTXT,") + QByteArray("\xe4\xb8\xad", 3) + "*00\r\n";
    QTest::newRow("valid utf-8 is not plain") << utf8 << hexOf(utf8) << QByteArray();

    // The byte ff cannot occur in UTF-8, so fromUtf8 puts a replacement character in its place;
    // the expected text contains that character too.
    const QByteArray stray = QByteArray("$GPTXT,\xff,*00\r\n");
    QTest::newRow("stray high byte is plain") << stray << QString::fromUtf8(stray) << QByteArray();

    QTest::newRow("three bytes kept") << hex("aa4412") << QString() << hex("aa4412");
    // The length is passed explicitly because the data starts with a zero byte, where a C string
    // would end.
    QTest::newRow("short line unchanged") << QByteArray("\0\r\n", 3) << QString::fromUtf8(QByteArray("\0\r\n", 3))
                                          << QByteArray();

    // A binary frame is complete once the next sync is seen. The first frame is therefore
    // rendered, cut after 60 of its 100 bytes, while the second has no successor yet and stays in
    // the carry.
    const QByteArray first = binaryFrame(100, 'x');
    const QByteArray second = binaryFrame(40, 'y');
    QTest::newRow("binary frame cut at next sync")
            << QByteArray(first + second) << hexOf(first) << second;
    QVERIFY(hexOf(first).endsWith(QStringLiteral("...\r\n")));

    // The input is 15 bytes in three groups of five. The sync ending in 00 does not close the
    // first frame, but the one ending in b5 does: 10 bytes are rendered and the last 5 are
    // carried.
    const QByteArray notSync = QByteArray(hex("aa4412") + "ab" + hex("aa4400") + "cd" + hex("aa44b5") + "ef");
    QTest::newRow("aa 44 00 is no sync")
            << notSync << hexOf(notSync.left(notSync.size() - 5)) << notSync.right(5);

    const QByteArray plainFrame = QByteArray(hex("aa4412") + "abc" + hex("aa4412") + "def");
    QTest::newRow("frame of stray bytes only is dropped")
            << plainFrame << QString() << plainFrame.right(6);

    // An RTCM frame carries its own length, so nothing has to follow it before it is rendered. The
    // "xx" in front gives no output.
    const QByteArray rtcm = firstRtcmFrame();
    QTest::newRow("rtcm frame") << QByteArray("xx" + rtcm) << hexOf(rtcm) << QByteArray();
}

void OutputRenderTest::outputText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QFETCH(QByteArray, carryAfter);
    QByteArray carry;
    QCOMPARE(toOutputText(bytes, carry), expected);
    QCOMPARE(carry, carryAfter);
}

void OutputRenderTest::carryOverIsBounded()
{
    // Bytes that never form a line or a frame are dropped 100,000 at a time.
    QByteArray carry;
    // Of the 100,001 bytes one block of 100,000 is thrown away, which leaves the single byte
    // checked below.
    QVERIFY(toOutputText(QByteArray(100001, 'z'), carry).isEmpty());
    QCOMPARE(carry.size(), 1);

    // A line split over two batches is rendered once complete.
    carry.clear();
    QVERIFY(toOutputText("$GPGGA,1", carry).isEmpty());
    QCOMPARE(toOutputText(",2*00\r\n", carry), QStringLiteral("$GPGGA,1,2*00\r\n"));
}

void OutputRenderTest::cutFrame_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("rest");

    const QByteArray rtcm = firstRtcmFrame();
    // With an empty frame the code below would index bad at -1, so a missing capture has to stop
    // the function here.
    QVERIFY(!rtcm.isEmpty());
    QTest::newRow("rtcm whole") << rtcm << true << rtcm << QByteArray();
    // Junk before an RTCM frame appears neither in the frame nor in the rest. For binary frames,
    // further down, the preceding bytes are handed out with the frame.
    QTest::newRow("rtcm after junk, junk discarded")
            << QByteArray("junk" + rtcm + "next") << true << rtcm << QByteArray("next");
    QTest::newRow("rtcm incomplete") << rtcm.left(rtcm.size() - 1) << false << QByteArray()
                                     << rtcm.left(rtcm.size() - 1);

    QByteArray bad = rtcm;
    // One flipped bit in the last CRC byte keeps the length intact, so the frame is whole but
    // fails its check. With nothing valid after it, the buffer must stay as it was.
    bad[bad.size() - 1] = char(bad[bad.size() - 1] ^ 0x01);
    QTest::newRow("bad crc not cut") << bad << false << QByteArray() << bad;
    const QByteArray badShort = hex("d30003aabbcc000000"); // 3-byte payload, CRC not 0
    QTest::newRow("bad crc skipped, next frame cut")
            << QByteArray(badShort + rtcm) << true << rtcm << QByteArray();

    const QByteArray a = binaryFrame(20, 'a');
    const QByteArray b = binaryFrame(20, 'b');
    // The cut falls at the sync of the second frame, at offset 23: 3 bytes of "pre" and 20 of the
    // first frame.
    QTest::newRow("binary frame with what precedes it")
            << QByteArray("pre" + a + b) << true << QByteArray("pre" + a) << b;
    QTest::newRow("binary frame without next sync") << a << false << QByteArray() << a;
    QTest::newRow("b5 sync ends a frame")
            << QByteArray(a + hex("aa44b5") + "tail") << true << a << QByteArray(hex("aa44b5") + "tail");
}

void OutputRenderTest::cutFrame()
{
    QFETCH(QByteArray, buffer);
    QFETCH(bool, cut);
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, rest);
    QByteArray out;
    // The scope operator is needed because the test method of the same name hides the free
    // function. The call also changes the buffer, which is compared with the rest below, whether
    // or not a frame was cut.
    QCOMPARE(::cutFrame(buffer, out), cut);
    if (cut)
        QCOMPARE(out, frame);
    QCOMPARE(buffer, rest);
}

void OutputRenderTest::displayTextKeepsWholeLines()
{
    // Real sentences: a batch of 46 KB (as 500 ms bring at about 92 KB/s), then the next batch.
    QFile capture(sharedCapture(QStringLiteral("nmea/gpsd-ublox-zed-f9p-nmea.log")));
    QVERIFY(capture.open(QIODevice::ReadOnly));
    QList<QByteArray> sentences;
    // Trimming removes any CR, and the same CR LF is then added to each sentence, so the
    // comparisons below do not depend on the line ends in the capture.
    for (const QByteArray &line : capture.readAll().split('\n')) {
        const QByteArray sentence = line.trimmed();
        if (sentence.startsWith('$'))
            sentences << sentence + "\r\n";
    }
    QByteArray first, second;
    int inFirst = 0;
    while (first.size() < 46 * 1024 && inFirst < sentences.size())
        first += sentences.at(inFirst++);
    QVERIFY(first.size() >= 46 * 1024);
    // The capture needs at least 20 sentences beyond the first batch, since at() does not accept
    // an index past the end.
    for (int i = inFirst; i < inFirst + 20; ++i)
        second += sentences.at(i);

    QByteArray carry;
    const QString shown = toDisplayText(first, carry);
    QStringList lines = shown.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.takeLast(), QString()); // it ends with a line end
    // The notice is the last line, after the sentences that were kept; the lines left in the list
    // are those sentences alone.
    const QString notice = lines.takeLast();
    const int kept = lines.size();
    QVERIFY(kept > 0 && kept < inFirst);
    QCOMPARE(notice + QStringLiteral("\r\n"), skippedLinesText(inFirst - kept));
    QVERIFY(notice.contains(QString::number(inFirst - kept)));
    // The limit applies to the sentences without the notice and its two line end characters.
    QVERIFY(shown.size() - notice.size() - 2 <= OutputThread::MaxDisplayChars);
    // The kept lines are the first ones of the batch, so what is skipped comes from its end.
    for (int i = 0; i < kept; ++i)
        QCOMPARE(lines.at(i) + QStringLiteral("\r\n"), QString::fromLatin1(sentences.at(i)));

    // The next batch starts with its own first sentence, whole: nothing of the last one is glued to it.
    QCOMPARE(toDisplayText(second, carry), QString::fromLatin1(second));

    // A batch within the limit is shown as it is.
    carry.clear();
    QCOMPARE(toDisplayText(sentences.at(0), carry), QString::fromLatin1(sentences.at(0)));
    // A single line longer than the limit cannot be shown whole: only the count.
    carry.clear();
    const QByteArray giant = "$GPTXT," + QByteArray(OutputThread::MaxDisplayChars + 10, 'x') + "*00\r\n";
    QCOMPARE(toDisplayText(giant, carry), skippedLinesText(1));
}

// Channel 1 is fed while channel 4 is shown, then shown itself. Each batch must reach the right
// signal with its channel number, whether it comes through demanderFunc or onUpdataBuffer.
void OutputRenderTest::consumerRendersShownChannelOnly()
{
    OutputThread thread;
    QueuedSpy ui(&thread, &OutputThread::sendDatatoUI);
    QueuedSpy save(&thread, &OutputThread::sendDatatoSave);
    thread.setCurIndex(4);
    thread.start();

    thread.demanderFunc()(QByteArray("$A,1*00\r\n"), 1);
    thread.onUpdataBuffer(QByteArray("$R,4*00\r\n"), 4);
    QTRY_COMPARE_WITH_TIMEOUT(ui.count(), 1, 5000);
    QCOMPARE(ui.at(0).at(0).toString(), QStringLiteral("$R,4*00\r\n"));
    QCOMPARE(ui.at(0).at(1).toInt(), 4);
    // Receiver bytes go to the recorders; the replay channel never does.
    QTRY_COMPARE_WITH_TIMEOUT(save.count(), 1, 5000);
    QCOMPARE(save.at(0).at(0).toByteArray(), QByteArray("$A,1*00\r\n"));
    QCOMPARE(save.at(0).at(1).toInt(), 1);

    thread.setCurIndex(1);
    thread.demanderFunc()(QByteArray("$A,2*00\r\n"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(ui.count(), 2, 5000);
    QCOMPARE(ui.at(1).at(0).toString(), QStringLiteral("$A,2*00\r\n"));
    QCOMPARE(ui.at(1).at(1).toInt(), 1);
    // Two, not three: the bytes of channel 4 have still not been recorded.
    QTRY_COMPARE_WITH_TIMEOUT(save.count(), 2, 5000);
}

void OutputRenderTest::consumerForgetsCarryOfPreviousChannel()
{
    OutputThread thread;
    QueuedSpy ui(&thread, &OutputThread::sendDatatoUI);
    QueuedSpy save(&thread, &OutputThread::sendDatatoSave);
    thread.setCurIndex(0);
    thread.start();

    thread.onUpdataBuffer(QByteArray("$GPGGA,unfinished"), 0);
    // Waiting for the recorded batch makes sure the worker has taken the unfinished sentence
    // before the channel changes.
    QTRY_COMPARE_WITH_TIMEOUT(save.count(), 1, 5000);
    thread.setCurIndex(2);
    thread.onUpdataBuffer(QByteArray("$GPRMC,other*00\r\n"), 2);
    QTRY_COMPARE_WITH_TIMEOUT(ui.count(), 1, 5000);
    // A leftover carry would be joined to the front of this sentence, as happens on purpose for
    // the split line in carryOverIsBounded.
    QCOMPARE(ui.at(0).at(0).toString(), QStringLiteral("$GPRMC,other*00\r\n"));
    QCOMPARE(ui.at(0).at(1).toInt(), 2);
}

void OutputRenderTest::consumerChannelLimits()
{
    // Not started: the channels only fill, and the counts show through the next cycle's batch.
    OutputThread thread;
    QueuedSpy save(&thread, &OutputThread::sendDatatoSave);
    thread.onUpdataBuffer(QByteArray(OutputThread::BufferSize, 'a'), 0);   // dropped
    thread.onUpdataBuffer(QByteArray(10, 'b'), 0);
    // 10 bytes waiting plus BufferSize - 10 new ones make exactly BufferSize, which already counts
    // as full: the waiting bytes go and the new ones stay.
    thread.onUpdataBuffer(QByteArray(OutputThread::BufferSize - 10, 'c'), 0); // reaches 2 MiB: discards "b"s
    thread.onUpdataBuffer(QByteArray(5, 'd'), 3);
    thread.start();
    // Two batches, one for each channel with data, in channel order; the bytes of channel 3 are
    // untouched by the overflow of channel 0.
    QTRY_COMPARE_WITH_TIMEOUT(save.count(), 2, 5000);
    QCOMPARE(save.at(0).at(1).toInt(), 0);
    QCOMPARE(save.at(0).at(0).toByteArray(), QByteArray(OutputThread::BufferSize - 10, 'c'));
    QCOMPARE(save.at(1).at(1).toInt(), 3);
    QCOMPARE(save.at(1).at(0).toByteArray(), QByteArray(5, 'd'));
}

void OutputRenderTest::consumerHandsOnWhatWaitsWhenStopped()
{
    // Held by pointer so that the test can destroy the thread while both spies live on and can
    // still be read.
    auto thread = std::make_unique<OutputThread>();
    QueuedSpy ui(thread.get(), &OutputThread::sendDatatoUI);
    QueuedSpy save(thread.get(), &OutputThread::sendDatatoSave);
    thread->setCurIndex(0);
    thread->start();
    thread->onUpdataBuffer(QByteArray("$A,1*00\r\n"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(save.count(), 1, 5000);
    // Read without waiting: the text of a pass has to be there by the time its recorded bytes are.
    QCOMPARE(ui.count(), 1);

    // Between two passes: the stop still hands every receiver channel's bytes to the recorders, in
    // channel order; replayed bytes are never recorded, and nothing more is rendered.
    thread->onUpdataBuffer(QByteArray("$B,2*00\r\n"), 0);
    thread->onUpdataBuffer(QByteArray("other receiver"), 3);
    thread->onUpdataBuffer(QByteArray("replayed"), OutputThread::ReplayChannel);
    thread.reset();
    // No wait here either: the two remaining batches must have been delivered when the destructor
    // returns.
    QCOMPARE(save.count(), 3);
    QCOMPARE(save.at(1).at(0).toByteArray(), QByteArray("$B,2*00\r\n"));
    QCOMPARE(save.at(1).at(1).toInt(), 0);
    QCOMPARE(save.at(2).at(0).toByteArray(), QByteArray("other receiver"));
    QCOMPARE(save.at(2).at(1).toInt(), 3);
    // The second sentence was on the shown channel and is still not rendered.
    QCOMPARE(ui.count(), 1);
}

// No GUI application is needed, but the core event loop is: the QTRY macros run it while they wait
// for the worker's signals.
QTEST_GUILESS_MAIN(OutputRenderTest)
#include "tst_output_render.moc"
