// decodelog reads its file in pieces: a file past 2 GiB is decoded whole while the tool holds a few
// hundred KB, a file it cannot read to its end is an error, and where the pieces are cut changes
// neither the lines the decoder sees nor the records.

#include "logfeeder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Tests the capture reader at two levels. CaptureLines and LogFeeder are driven in-process, where
// the piece sizes can be chosen freely, and the built decodelog program is run as a child process
// for file size, memory and read errors. In-process results are compared with literal lines or
// golden files, those of the program with its own output on a single capture or with its exit code
// and messages. The fixture paths come from macros set by the build.
const QString kDecodelog = QStringLiteral(TESSAROX_BINARY_DIR "/bin/decodelog");
const QString kCaptures = QStringLiteral(TESSAROX_SHARED_DATA_DIR "/nmea/");
const QString kGoldens = QStringLiteral(TESSAROX_TEST_DATA_DIR "/decoder/");

struct Run
{
    // The defaults describe a run that failed, so a result nobody filled in cannot pass for a
    // success.
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool to its end and collects its output. A failed start, a timeout or a crash all leave
// finished false, so callers check that before they rely on the exit code.
Run runDecodelog(const QStringList &args, const QString &stdinFile = QString())
{
    QProcess process;
    // The redirection has to be set before start, as it applies only to a process started
    // afterwards.
    if (!stdinFile.isEmpty())
        process.setStandardInputFile(stdinFile);
    process.start(kDecodelog, args);
    Run run;
    // Only a guard against a hang: 2 GiB take a few seconds.
    run.finished = process.waitForFinished(240000) && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A missing file and an empty one both give an empty array; callers reject that, so a lost fixture
// fails the test instead of comparing nothing with nothing.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The prepared form of input, added in pieces of the given sizes (the last size repeats).
QByteArray prepared(const QByteArray &input, const QVector<int> &sizes)
{
    // One object takes all pieces because a line, or a CR before its LF, may begin in one piece
    // and end in the next.
    CaptureLines lines;
    QByteArray out;
    int pos = 0;
    for (int k = 0; pos < input.size(); ++k) {
        // sizes must not be empty, and its last entry must be above zero or the loop never ends.
        // Five bytes with sizes {2, 5} go in as 2 and then 3, the rest being smaller than 5.
        const int n = qMin(sizes.at(qMin(k, sizes.size() - 1)), input.size() - pos);
        lines.add(input.constData() + pos, n, out);
        pos += n;
    }
    // Input that ends without LF gets its last line completed here: "$B" comes out as "$B" CR LF.
    lines.finish(out);
    return out;
}

} // namespace

class DecodelogTest : public QObject
{
    Q_OBJECT

private slots:
    void linesAreTheSameWhereverCut_data();
    void linesAreTheSameWhereverCut();
    void recordsAreTheSameWhateverTheReads_data();
    void recordsAreTheSameWhateverTheReads();
    void fileBeyond2GiBInFewHundredKB();
    void fileNotReadToItsEnd_data();
    void fileNotReadToItsEnd();
};

void DecodelogTest::linesAreTheSameWhereverCut_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("bare LF") << QByteArray("$A\n$B\n") << QByteArray("$A\r\n$B\r\n");
    QTest::newRow("CR LF") << QByteArray("$A\r\n") << QByteArray("$A\r\n");
    // Only the CR right before the LF belongs to the line end; the earlier one stays as content.
    QTest::newRow("two CRs") << QByteArray("$A\r\r\n") << QByteArray("$A\r\r\n");
    QTest::newRow("CR inside") << QByteArray("$A\rB\n") << QByteArray("$A\rB\r\n");
    QTest::newRow("empty lines") << QByteArray("\n\r\n") << QByteArray("\r\n\r\n");
    // A '#' line is dropped when a space, a digit, a small letter or nothing follows, and kept
    // before a capital as in #BESTPOSA, so the decision may have to wait for the next byte.
    QTest::newRow("annotations") << QByteArray("# a note\n#\n#\r\n#1\n$A\n") << QByteArray("$A\r\n");
    QTest::newRow("log header") << QByteArray("#BESTPOSA,1\n#bestposa\n") << QByteArray("#BESTPOSA,1\r\n");
    QTest::newRow("no end") << QByteArray("$A\n$B") << QByteArray("$A\r\n$B\r\n");
    QTest::newRow("CR at the end") << QByteArray("$A\r") << QByteArray("$A\r\n");
    // A last CR with nothing before it adds no empty line, unlike the CR LF in the "empty lines"
    // row.
    QTest::newRow("lone CR at the end") << QByteArray("$A\n\r") << QByteArray("$A\r\n");
    QTest::newRow("annotation at the end") << QByteArray("$A\n# note") << QByteArray("$A\r\n");
    QTest::newRow("hash at the end") << QByteArray("$A\n#") << QByteArray("$A\r\n");
    // The lengths are given because the data starts with a zero byte, where a plain C string would
    // end. The '#' is not at the line start, so it is content.
    QTest::newRow("bytes of every value")
        << QByteArray("\x00\xD3\xFF#\n", 5) << QByteArray("\x00\xD3\xFF#\r\n", 6);
}

void DecodelogTest::linesAreTheSameWhereverCut()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(prepared(input, {input.size()}), expected);
    QCOMPARE(prepared(input, {1}), expected);
    // Tries each split into two pieces. For "$A" CR LF, cut 3 parts the CR from its LF; the second
    // size is clamped to what is left.
    for (int cut = 1; cut < input.size(); ++cut)
        QVERIFY2(prepared(input, {cut, input.size()}) == expected, qPrintable(QString::number(cut)));
}

void DecodelogTest::recordsAreTheSameWhateverTheReads_data()
{
    QTest::addColumn<QString>("capture");
    QTest::addColumn<int>("readSize");
    for (const char *name : {"gpsd-ublox-zed-f9p-nmea", "gpsd-nmea-rtk", "gpsd-nmea-fuzzy-cases"}) {
        for (int size : {1, 7, 1000, LogFeeder::ReadSize})
            QTest::addRow("%s in %d", name, size) << QString(name) << size;
    }
}

void DecodelogTest::recordsAreTheSameWhateverTheReads()
{
    QFETCH(QString, capture);
    QFETCH(int, readSize);
    const QByteArray input = readFile(kCaptures + capture + ".log");
    QVERIFY2(!input.isEmpty(), qPrintable("missing capture " + kCaptures + capture));
    const QByteArray golden = readFile(kGoldens + capture + ".jsonl");
    QVERIFY2(!golden.isEmpty(), qPrintable("missing golden " + capture));

    QByteArray records;
    LogFeeder feeder(8, false, [&records](const QByteArray &json) { records += json + '\n'; });
    for (int pos = 0; pos < input.size(); pos += readSize)
        feeder.add(input.constData() + pos, qMin(readSize, input.size() - pos));
    // The comparison has to wait for this call, since the feeder may still hold the end of the
    // input.
    feeder.finish();
    QCOMPARE(records, golden);
}

void DecodelogTest::fileBeyond2GiBInFewHundredKB()
{
    // A capture at the start and again past 2 GiB, a hole between: a sparse file that takes
    // next to no disk.
    const QString capture = kCaptures + "gpsd-nmea-rtk.log";
    const QByteArray bytes = readFile(capture);
    QVERIFY2(!bytes.isEmpty(), qPrintable("missing capture " + capture));
    const Run alone = runDecodelog({capture});
    QVERIFY(alone.finished);
    QCOMPARE(alone.exitCode, 0);
    // Guards the doubling check below, which two empty outputs would also satisfy.
    QVERIFY(alone.out.count('\n') > 100);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("sparse.log");
    // 2^31 + 2^20 = 2148532224, beyond a signed 32-bit offset. The cast comes before the shift
    // because 2 << 30 does not fit in an int.
    const qint64 secondAt = (qint64(2) << 30) + (1 << 20);
    {
        // The inner scope closes the file, so buffered bytes are written before its size is taken.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
        // Seeking past the end and writing there leaves a gap that reads as zeros. These contain
        // no LF, so the tool meets them as part of one line of roughly 2 GiB.
        QVERIFY(file.seek(secondAt));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
    const qint64 size = secondAt + bytes.size();
    QCOMPARE(QFileInfo(path).size(), size);
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // st_blocks counts units of 512 bytes. Above 64 MiB the gap was really stored, and the test
    // would fill the disk.
    QVERIFY2(qint64(info.st_blocks) * 512 < (qint64(64) << 20), "the file system filled the hole");

    // Every record of both copies (the hole adds none), and exit 0.
    const Run run = runDecodelog({path});
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(run.out.count('\n'), 2 * alone.out.count('\n'));
    QVERIFY(run.out == alone.out + alone.out);

    // All of it read, with the tool's buffers at their fullest a few hundred KB.
    const Run held = runDecodelog({QStringLiteral("--report-held"), path});
    QVERIFY(held.finished);
    QCOMPARE(held.exitCode, 0);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("read (\\d+) bytes, held at most (\\d+) bytes")).match(QString::fromUtf8(held.err));
    QVERIFY2(m.hasMatch(), held.err.constData());
    QCOMPARE(m.captured(1).toLongLong(), size);
    const qint64 mostHeld = m.captured(2).toLongLong();
    // A counter that was never updated would also pass the upper limit of 1 MiB.
    QVERIFY(mostHeld > 0);
    QVERIFY2(mostHeld <= (qint64(1) << 20), qPrintable(QString::number(mostHeld)));
}

void DecodelogTest::fileNotReadToItsEnd_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("stdinFile");
    QTest::addColumn<QString>("fixture"); // must exist, or the row proves nothing; empty: the file must not

    // Opens, but its first read fails (the address 0 of the reading process is not mapped).
    QTest::newRow("read fails") << QStringList{"/proc/self/mem"} << QString() << "/proc/self/mem";
    QTest::newRow("directory") << QStringList{QDir::tempPath()} << QString() << QDir::tempPath();
    // With "-" the tool reads its standard input, which is the directory here, so the failure does
    // not come from opening a path argument.
    QTest::newRow("directory as input") << QStringList{"-"} << QDir::tempPath() << QDir::tempPath();
    QTest::newRow("missing file") << QStringList{"/nonexistent/capture.log"} << QString() << QString();
}

void DecodelogTest::fileNotReadToItsEnd()
{
    QFETCH(QStringList, args);
    QFETCH(QString, stdinFile);
    QFETCH(QString, fixture);
    // Confirms the row's premise first: the path must be absent for an empty fixture and present
    // otherwise.
    if (fixture.isEmpty())
        QVERIFY(!QFileInfo::exists(args.last()));
    else
        QVERIFY2(QFileInfo::exists(fixture), qPrintable(fixture));

    const Run run = runDecodelog(args, stdinFile);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("decodelog: cannot read "), run.err.constData());
    // A failed read must not leave partial records that a caller could take for a result.
    QVERIFY(run.out.isEmpty());
}

QTEST_MAIN(DecodelogTest)
#include "tst_decodelog.moc"
