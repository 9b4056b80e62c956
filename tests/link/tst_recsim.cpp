// The simulated receiver itself: rate awareness on a pty, checksums of its replies, streams at a
// rate, test rules and reply families (line rules and raw modes), silence, recording.

#include "../support/sharedcaptures.h"
#include "checksums.h"
#include "linkfixture.h"
#include "recsim/loadstream.h"
#include "recsim/sentences.h"
#include "recsim/simulator.h"

#include <QSerialPort>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Reads from a socket or port until `pred(all bytes)` or the time-out.
template<typename Pred>
QByteArray readUntil(QIODevice &io, Pred pred, int timeoutMs)
{
    // On a time-out the bytes read so far are returned and nothing fails here, so the caller has
    // to check the result. A predicate that is always false turns the call into "collect for
    // timeoutMs", which the tests use to prove silence.
    QByteArray all;
    QElapsedTimer clock;
    clock.start();
    while (!pred(all) && clock.elapsed() < timeoutMs) {
        // The result of the wait is ignored, since readAll() gives an empty array when nothing
        // came. The short slices keep the overrun past the time limit to about 20 ms.
        io.waitForReadyRead(20);
        all += io.readAll();
    }
    return all;
}

// A whole RTCM 3 frame (good CRC-24Q) around the payload.
QByteArray rtcmFrame(const QByteArray &payload)
{
    // Layout: preamble, two bytes holding a 10-bit length with the upper six bits zero, payload,
    // three CRC bytes. A 5-byte payload gives D3 00 05, the payload and the CRC, 11 bytes in all.
    // The length field holds at most 1023.
    QByteArray frame;
    frame += char(0xD3);
    frame += char((payload.size() >> 8) & 0x03);
    frame += char(payload.size() & 0xFF);
    frame += payload;
    // Has to be computed before the CRC bytes are appended, as it covers header and payload only;
    // it then goes out high byte first.
    const int crc = crc24q(0, reinterpret_cast<const unsigned char *>(frame.constData()), frame.size());
    frame += char((crc >> 16) & 0xFF);
    frame += char((crc >> 8) & 0xFF);
    frame += char(crc & 0xFF);
    return frame;
}

// A simulator on loopback TCP with one client connected: what the simulator sends, the client reads.
struct StreamBench
{
    // Declared before the socket, so the socket is destroyed first and the simulator outlives its
    // client.
    recsim::Simulator sim{115200, QStringLiteral("TX980")};
    QTcpSocket socket;

    bool connect()
    {
        socket.connectToHost(QHostAddress::LocalHost, sim.startTcp());
        // The socket can count as connected before the simulator has taken the client, and a
        // stream started in that gap would have nobody to go to. Hence the wait on both sides.
        return socket.waitForConnected(2000) && sim.waitForClients(1, 2000);
    }
};

QList<QByteArray> lines(const QByteArray &bytes)
{
    // Blank lines are dropped and the CR is trimmed, so the result tells nothing about line ends;
    // tests that care about those compare the raw bytes. An unended last line is kept.
    QList<QByteArray> out;
    for (const QByteArray &l : bytes.split('\n')) {
        const QByteArray t = l.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}
} // namespace

// The tests talk to the simulator through a plain socket or serial port, without starting a
// router, so that a failure here points to the simulator and not to the link code. Before anything
// is sent over TCP they wait for the simulator to have its client.
class TstRecsim : public QObject
{
    Q_OBJECT

private slots:
    void sentenceBuilders();
    void repliesCarryValidChecksums();
    void answersOnlyAtItsOwnRate();
    void streamsAtLineAndByteRates();
    void streamFixesChecksums();
    void streamedFileEndsLinesWithCrLf_data();
    void streamedFileEndsLinesWithCrLf();
    void streamedCaptureWithBareLineFeeds();
    void testRulesAndChunkedReplies();
    void familyWithRawMode();
    void silentRecordsButAnswersNothing();
};

void TstRecsim::sentenceBuilders()
{
    const QByteArray gga = recsim::nmeaSentence("GPGGA,1,2,3");
    QVERIFY(gga.endsWith("\r\n"));
    QVERIFY(verifyChecksum(QString::fromLatin1(gga.trimmed())));
    const QByteArray log = recsim::asciiLog("#BESTPOSA,COM1,0,55.0,FINE,2326,1000.000,0,0,0", "SOL_COMPUTED,SINGLE,31.0");
    QVERIFY(verifyChecksum(QString::fromLatin1(log.trimmed())));
    // Equal to the built sentence, which shows two things: a wrong checksum is replaced, and a
    // line without an end gets CR LF.
    QCOMPARE(recsim::fixChecksum("$GPGGA,1,2,3*00"), gga);
    // Here the checksum is missing and gets added, while the bare LF is kept as it was.
    QCOMPARE(recsim::fixChecksum("$GPGGA,1,2,3\n"), QByteArray(gga).replace("\r\n", "\n"));
    QCOMPARE(recsim::fixChecksum("plain"), QByteArray("plain"));
    const QByteArray fixed = recsim::fixChecksums("$GPGGA,1*00\r\n\r\n#X,1,2,3,4,5,6,7,8,9;A*0\r\nplain\n");
    const QList<QByteArray> parts = lines(fixed);
    // Four lines went in; the empty one is dropped by lines(), not necessarily by fixChecksums().
    QCOMPARE(parts.size(), 3);
    QVERIFY(verifyChecksum(QString::fromLatin1(parts.at(0))));
    QVERIFY(verifyChecksum(QString::fromLatin1(parts.at(1))));
    QCOMPARE(parts.at(2), QByteArray("plain"));
}

void TstRecsim::repliesCarryValidChecksums()
{
    recsim::Simulator sim(115200, QStringLiteral("UM980"));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, sim.startTcp());
    QVERIFY(socket.waitForConnected(2000));
    QVERIFY(sim.waitForClients(1, 2000));
    socket.write(MsgTransferStation::typeProbe);
    // Both conditions are needed: the line end alone would be met by the first acknowledgement,
    // and "#VERSIONA" alone in the middle of its line.
    const QByteArray reply = readUntil(socket, [](const QByteArray &b) { return b.contains("#VERSIONA") && b.endsWith("\r\n"); }, 2000);
    const QList<QByteArray> all = lines(reply);
    QCOMPARE(all.size(), 4); // version ack, $PDTINFO, versiona ack, #VERSIONA
    for (const QByteArray &line : all)
        QVERIFY2(verifyChecksum(QString::fromLatin1(line)), line.constData());
    QString name;
    // The parser gets the whole reply, acknowledgements included, and has to find the name among
    // them.
    QVERIFY(MsgTransferStation::parseProductName(reply, &name));
    QCOMPARE(name, QStringLiteral("UM980"));
}

void TstRecsim::answersOnlyAtItsOwnRate()
{
    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    const QString path = sim.startPty();
    QCOMPARE(sim.linkRate(), 50); // nobody has set a rate yet
    QSerialPort port(path);
    port.setBaudRate(9600);
    QVERIFY(port.open(QIODevice::ReadWrite));
    QVERIFY(sim.waitForLinkRate(9600, 2000));

    port.write("$PDTINFO\r\n");
    // Arrival is awaited first, so the silence measured next cannot be put down to a probe still
    // on its way.
    QVERIFY(sim.waitForReceived("$PDTINFO\r\n", 2000));
    QByteArray got = readUntil(port, [](const QByteArray &) { return false; }, 200);
    QVERIFY(got.isEmpty());
    QVERIFY(sim.commands().isEmpty());
    // Bytes at a wrong rate are still recorded, only marked as not understood.
    QVERIFY(!sim.receivedChunks().first().understood);

    // Receiver output at a wrong rate arrives as noise.
    sim.send("$GPGGA,1,2,3*00\r\n");
    got = readUntil(port, [](const QByteArray &b) { return !b.isEmpty(); }, 1000);
    QVERIFY(!got.isEmpty());
    // Every noise byte has its top bit set, so none can pass for ASCII such as "$" or a line end.
    for (char c : got)
        QVERIFY(static_cast<unsigned char>(c) >= 0x80);

    port.setBaudRate(115200);
    QVERIFY(sim.waitForLinkRate(115200, 2000));
    port.write("$PDTINFO\r\n");
    got = readUntil(port, [](const QByteArray &b) { return b.endsWith("\r\n"); }, 2000);
    QVERIFY(got.startsWith("$PDTINFO,TX980,"));
    QCOMPARE(sim.commands(), QList<QByteArray>{"$PDTINFO"});
    QCOMPARE(sim.receivedUnderstood(), QByteArray("$PDTINFO\r\n"));
    // Both probes were received, but only the second, sent at the matching rate, appears in
    // receivedUnderstood() and commands().
    QCOMPARE(sim.received(), QByteArray("$PDTINFO\r\n$PDTINFO\r\n"));
    port.close();
    QVERIFY(sim.waitForLinkRate(50, 2000)); // the port's settings are restored on close
}

void TstRecsim::streamsAtLineAndByteRates()
{
    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, sim.startTcp());
    QVERIFY(socket.waitForConnected(2000));
    QVERIFY(sim.waitForClients(1, 2000));

    QByteArray text;
    for (int i = 0; i < 20; ++i)
        text += recsim::nmeaSentence("GPGGA," + QByteArray::number(i));
    recsim::StreamOptions byLines;
    // 20 lines at 100 a second take about 200 ms. The lower bound of 150 ms proves the pacing, the
    // upper one leaves room for a slow machine.
    byLines.linesPerSecond = 100;
    QElapsedTimer clock;
    clock.start();
    sim.stream(text, byLines);
    QByteArray got = readUntil(socket, [&](const QByteArray &b) { return b.size() >= text.size(); }, 3000);
    const qint64 lineMs = clock.elapsed();
    QCOMPARE(got, text);
    QVERIFY2(lineMs >= 150 && lineMs < 1500, qPrintable(QString::number(lineMs)));
    // The first stream has to be over before the second starts, or their bytes and timings would
    // mix.
    QVERIFY(waitFor([&] { return !sim.isStreaming(); }, 1000));

    recsim::StreamOptions byBytes;
    // 2000 bytes at 20000 a second take about 100 ms, checked against a lower bound of 70 ms. The
    // block has no line ends, so pacing by lines could not explain the time.
    byBytes.bytesPerSecond = 20000;
    const QByteArray block(2000, 'x');
    clock.restart();
    sim.stream(block, byBytes);
    got = readUntil(socket, [&](const QByteArray &b) { return b.size() >= block.size(); }, 3000);
    const qint64 byteMs = clock.elapsed();
    QCOMPARE(got, block);
    QVERIFY2(byteMs >= 70 && byteMs < 1500, qPrintable(QString::number(byteMs)));
    QCOMPARE(sim.bytesSent(), qint64(text.size() + block.size()));
}

void TstRecsim::streamFixesChecksums()
{
    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, sim.startTcp());
    QVERIFY(socket.waitForConnected(2000));
    QVERIFY(sim.waitForClients(1, 2000));
    recsim::StreamOptions options;
    options.fixChecksums = true;
    // One line of each kind, both with wrong checksums of different lengths; both have to verify
    // after the stream has rewritten them.
    sim.stream("$GPRMC,1,A*00\r\n#HEADINGA,COM1,0,0,FINE,0,0,0,0,0;SOL*0\r\n", options);
    const QByteArray got = readUntil(socket, [](const QByteArray &b) { return b.count('\n') >= 2; }, 2000);
    const QList<QByteArray> all = lines(got);
    QCOMPARE(all.size(), 2);
    for (const QByteArray &line : all)
        QVERIFY2(verifyChecksum(QString::fromLatin1(line)), line.constData());
}

void TstRecsim::streamedFileEndsLinesWithCrLf_data()
{
    // Each row gives the file's content and the exact bytes expected on the wire. The checksums
    // stay at "*00" although "$GPGGA,1" would need 4B: without fixChecksums, only line ends may
    // change.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("sent");
    // Line feeds inside the frame: a frame is never touched.
    const QByteArray frame = rtcmFrame(QByteArray("\x3E\x0A\x0A\x10\x0A", 5));
    QTest::newRow("bare line feeds") << QByteArray("$GPGGA,1*00\n$GPRMC,2*00\n") << QByteArray("$GPGGA,1*00\r\n$GPRMC,2*00\r\n");
    QTest::newRow("CR LF kept") << QByteArray("$GPGGA,1*00\r\n#BESTPOSA,2*00\r\n")
                                << QByteArray("$GPGGA,1*00\r\n#BESTPOSA,2*00\r\n");
    // The next sentence follows the frame with no separator, and the frame holds line feeds of its
    // own, so its end can only be found from its length.
    QTest::newRow("frame between lines") << QByteArray("$GPGGA,1*00\n" + frame + "$GPRMC,2*00\n")
                                         << QByteArray("$GPGGA,1*00\r\n" + frame + "$GPRMC,2*00\r\n");
    // The LF after the binary bytes stays bare, yet the sentence behind it is converted: a binary
    // stretch must not switch the conversion off for the rest.
    QTest::newRow("binary bytes are no text line") << QByteArray("\x01\xB5\x62\n$GPGGA,1*00\n")
                                                  << QByteArray("\x01\xB5\x62\n$GPGGA,1*00\r\n");
    // No line end is made up for the last line, unlike fixChecksum(), which adds one.
    QTest::newRow("last line unended") << QByteArray("$GPGGA,1*00\n$GPRMC,2") << QByteArray("$GPGGA,1*00\r\n$GPRMC,2");
}

void TstRecsim::streamedFileEndsLinesWithCrLf()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, sent);
    QTemporaryDir dir;
    QFile capture(dir.filePath(QStringLiteral("capture.log")));
    QVERIFY(capture.open(QIODevice::WriteOnly) && capture.write(file) == file.size());
    // Closing flushes the data, which has to be on disk before streamFile() opens the file by
    // name.
    capture.close();

    StreamBench bench;
    QVERIFY(bench.connect());
    QVERIFY(bench.sim.streamFile(capture.fileName()));
    // Reaching the expected size is not the end of the check: the stream is left to finish and any
    // surplus, such as a CR too many, is read and compared as well.
    const QByteArray got = readUntil(bench.socket, [&](const QByteArray &b) { return b.size() >= sent.size(); }, 3000);
    QVERIFY2(waitFor([&] { return !bench.sim.isStreaming(); }, 1000), "the stream did not end");
    bench.socket.waitForReadyRead(50);
    QCOMPARE(got + bench.socket.readAll(), sent);
}

void TstRecsim::streamedCaptureWithBareLineFeeds()
{
    // A shared capture recorded with LF alone: every line reaches the program with CR LF.
    const QString path = sharedCapture(QStringLiteral("nmea/gpsd-quectel-l76k-nmea.log"));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray capture = file.readAll();
    // A precondition of the last comparison: turning CR LF back into LF restores the capture only
    // if it held no CR itself.
    QVERIFY2(!capture.contains('\r'), "the capture was expected to end its lines with LF alone");
    const int lineCount = capture.count('\n');

    StreamBench bench;
    QVERIFY(bench.connect());
    recsim::StreamOptions fast;
    fast.bytesPerSecond = 4 * 1024 * 1024;
    QVERIFY(bench.sim.streamFile(path, fast));
    const QByteArray got =
        readUntil(bench.socket, [&](const QByteArray &b) { return b.count('\n') >= lineCount; }, 10000);
    QCOMPARE(got.count('\n'), lineCount);
    // As many CR LF pairs as line feeds means that no LF arrived without its CR.
    QCOMPARE(got.count("\r\n"), lineCount);
    // Undoing the conversion has to give back the file, so nothing but the added CRs differs.
    QCOMPARE(QByteArray(got).replace("\r\n", "\n"), capture);
}

void TstRecsim::testRulesAndChunkedReplies()
{
    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    sim.addRule(recsim::commandIs("FRESET"), recsim::fixedReply("first\r\n"));
    sim.addRule(recsim::commandIs("FRESET"), [](const QByteArray &line, recsim::Context &ctx) {
        recsim::Reply a(recsim::commandResponse(line.toLower()), 0);
        recsim::Reply b(QByteArray("0123456789"), 30);
        // With 10 bytes this makes three chunks, "0123", "4567" and "89"; the reader therefore
        // waits for "89".
        b.chunkSize = 4;
        b.chunkGapMs = 10;
        b.then = [](recsim::Context &c) { c.setValue(QStringLiteral("reset"), true); };
        Q_UNUSED(ctx);
        return recsim::Replies{a, b};
    });
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, sim.startTcp());
    QVERIFY(socket.waitForConnected(2000));
    QVERIFY(sim.waitForClients(1, 2000));
    // Sent in lower case although the rules name "FRESET": commandIs() has to match regardless of
    // case.
    socket.write("freset\r\n");
    const QByteArray got = readUntil(socket, [](const QByteArray &b) { return b.endsWith("89"); }, 2000);
    QCOMPARE(got, recsim::commandResponse("freset") + "0123456789"); // the later rule wins
    QCOMPARE(sim.commands(), QList<QByteArray>{"freset"});
}

void TstRecsim::familyWithRawMode()
{
    // A family as later issues add them: a command switches into a binary mode served by a raw
    // handler (as a boot loader's XMODEM), which acknowledges 4-byte blocks and leaves on "END!".
    recsim::Family boot;
    boot.name = QStringLiteral("test-boot");
    boot.rules << recsim::Rule{QStringLiteral("boot"), recsim::lineIs("boot"),
                               [](const QByteArray &, recsim::Context &ctx) {
                                   recsim::Reply r(QByteArray("C"));
                                   // The client sends its blocks as soon as it has read the "C",
                                   // so the mode has to be on by then; otherwise they would be
                                   // taken for command text.
                                   r.then = [](recsim::Context &c) { c.setMode(QStringLiteral("blocks")); };
                                   Q_UNUSED(ctx);
                                   return recsim::Replies{r};
                               },
                               QString()};
    boot.raw << recsim::RawHandler{QStringLiteral("blocks"), [](const QByteArray &pending, recsim::Context &ctx) {
                                       // The return value is the number of bytes used up: 0 leaves
                                       // them pending until more arrive, 4 takes one block.
                                       // "abcdEND!" arrives as 8 bytes and so needs two calls.
                                       if (pending.size() < 4)
                                           return 0;
                                       if (pending.startsWith("END!")) {
                                           // The literal is split because "d" is a hex digit:
                                           // written in one piece, "\x06d" would be the single
                                           // character 0x6D.
                                           ctx.send("\x06" "done\r\n");
                                           ctx.setMode(QString());
                                       } else {
                                           ctx.send("\x06");
                                       }
                                       return 4;
                                   }};
    // Registered under its name first, since addFamily() below refers to the family by that name
    // only.
    recsim::registerFamily(boot);
    QVERIFY(recsim::familyNames().contains(QStringLiteral("test-boot")));
    QVERIFY(recsim::familyNames().contains(QStringLiteral("base")));

    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    sim.addFamily(QStringLiteral("test-boot"));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, sim.startTcp());
    QVERIFY(socket.waitForConnected(2000));
    QVERIFY(sim.waitForClients(1, 2000));
    socket.write("boot\r\n");
    QCOMPARE(readUntil(socket, [](const QByteArray &b) { return !b.isEmpty(); }, 2000), QByteArray("C"));
    // The explicit length is needed because the block starts with a zero byte, at which a plain C
    // string would end.
    socket.write(QByteArray("\x00\x01\r\n", 4)); // binary, line ends included: not a command
    socket.write("abcdEND!");
    const QByteArray got = readUntil(socket, [](const QByteArray &b) { return b.endsWith("done\r\n"); }, 2000);
    // One 0x06 for the binary block, one for "abcd" and one, followed by the text, for "END!".
    QCOMPARE(got, QByteArray("\x06\x06\x06" "done\r\n"));
    socket.write("$PDTINFO\r\n"); // back in command mode
    QVERIFY(readUntil(socket, [](const QByteArray &b) { return b.endsWith("\r\n"); }, 2000).startsWith("$PDTINFO,TX980"));
    // The binary block contained CR LF, yet no command was made of it: raw bytes bypass the
    // command list.
    QCOMPARE(sim.commands(), (QList<QByteArray>{"boot", "$PDTINFO"}));
}

void TstRecsim::silentRecordsButAnswersNothing()
{
    recsim::Simulator sim(115200, QStringLiteral("TX980"));
    sim.setSilent(true);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, sim.startTcp());
    QVERIFY(socket.waitForConnected(2000));
    QVERIFY(sim.waitForClients(1, 2000));
    socket.write("$PDTINFO\r\nversiona\r\n");
    // Once the last line is in, an empty read can only mean that the simulator kept quiet. The
    // silence has to cover its own send() as well as replies.
    QVERIFY(sim.waitForReceived("versiona\r\n", 2000));
    sim.send("$GPGGA,1*00\r\n");
    QVERIFY(readUntil(socket, [](const QByteArray &) { return false; }, 200).isEmpty());
    QCOMPARE(sim.received(), QByteArray("$PDTINFO\r\nversiona\r\n"));

    sim.setSilent(false);
    sim.dropClients();
    // The state is asked first because waitForDisconnected() returns false on a socket that is
    // already unconnected.
    QVERIFY(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(2000));
    QCOMPARE(sim.clientCount(), 0);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstRecsim)
#include "tst_recsim.moc"
