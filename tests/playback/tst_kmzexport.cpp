// The KMZ export window and its worker against the track-analysis stand-in: the tool's arguments,
// progress and the emptied list, a missing tool, a stop during a slow job, a failing tool, the
// window destroyed over a hung tool, and the written track read back by gpsbabel.
#include "../support/sharedcaptures.h"
#include "kmzfilegeneration.h"
#include "messageboxdriver.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Where the build puts the track-analysis stand-in.
const QString kBuiltTool = QStringLiteral(TESSAROX_BINARY_DIR "/bin/Dat/Varnisk");

// Environment knobs of the stand-in for the life of one test.
class ToolKnobs
{
public:
    // Only the pointer is kept for the destructor, so `name` must outlive this object; the callers
    // pass string literals. The variable is set in the test's own environment, which a tool
    // process inherits when it starts, so a knob has to be set before the start button is clicked.
    void set(const char *name, const QByteArray &value)
    {
        qputenv(name, value);
        m_names << name;
    }
    // Runs on an early return from a failed check too, so a knob does not reach the next test. The
    // variables are removed, not put back to an earlier value. The tests declare their knobs
    // before the window, so the window is destroyed first, while the knobs are still set.
    ~ToolKnobs()
    {
        for (const char *name : m_names)
            qunsetenv(name);
    }

private:
    QList<const char *> m_names;
};

// Processes whose command line mentions `text` (the stand-ins started for a test's files).
int processesMentioning(const QString &text)
{
    // Reads Linux's /proc, where each process has a directory named by its number. The tests pass
    // the path of the temporary directory made in init(), which cannot stand in the test program's
    // own command line, so the program does not count itself.
    int count = 0;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        // Only the flag matters, not the number: "1234" is a process, while entries such as "self"
        // or "meminfo" are passed over.
        entry.toInt(&numeric);
        if (!numeric)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        // A process that ends between the listing and this open just fails to open and is not
        // counted. One that has exited but has not been waited for has an empty command line and
        // is not counted either.
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(text.toUtf8()))
            ++count;
    }
    return count;
}

// The calls the stand-in recorded: one argument list per call.
QList<QStringList> recordedCalls(const QString &path)
{
    QFile file(path);
    QList<QStringList> calls;
    // A file that was never written reads as no calls at all.
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    // One line per call, so an argument must not hold a line feed itself. The text after the last
    // line feed is empty and is skipped below.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        QStringList args;
        // For "a.log", NUL, "9", NUL the split gives "a.log", "9" and an empty part; removing the
        // last part leaves the two arguments. An empty argument in the middle is kept.
        QList<QByteArray> parts = line.split('\0');
        parts.removeLast(); // every argument is followed by a NUL
        for (const QByteArray &part : parts)
            args << QString::fromUtf8(part);
        calls << args;
    }
    return calls;
}

// Decimal degrees, as GPX writes them; south and west are negative.
struct TrackPoint
{
    double lat;
    double lon;
};

// Track points of gpsbabel's GPX output for one input format and file.
QList<TrackPoint> gpsbabelTrack(const QString &format, const QString &file, QString *error)
{
    QProcess babel;
    // Reads `file` as tracks in the given format and writes GPX to standard output, so no result
    // file has to be cleaned up.
    babel.start(QStringLiteral("gpsbabel"),
                {QStringLiteral("-t"), QStringLiteral("-i"), format, QStringLiteral("-f"), file, QStringLiteral("-o"),
                 QStringLiteral("gpx"), QStringLiteral("-F"), QStringLiteral("-")});
    QList<TrackPoint> points;
    // False on a tool that could not start as well as on one still running after 30 s. `error` is
    // written only here, and the callers also compare the number of points, so a run that left no
    // error text still shows up by its empty list.
    if (!babel.waitForFinished(30000) || babel.exitCode() != 0) {
        *error = QString::fromUtf8(babel.readAllStandardError());
        return points;
    }
    // Relies on lat standing before lon with one space between them. `<trkpt lat="53.361"
    // lon="-6.505">` gives the point 53.361, -6.505.
    static const QRegularExpression trkpt(QStringLiteral("<trkpt lat=\"([-0-9.]+)\" lon=\"([-0-9.]+)\""));
    auto it = trkpt.globalMatch(QString::fromUtf8(babel.readAllStandardOutput()));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        points.append({m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return points;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and for each row of its
// data, so every case gets fresh directories. Most tests take the same path: set the combos, list
// files, click the start button, then count the controller's handleResults signals, one per job,
// whose second argument is the job's outcome.
class KmzExportTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void toolGetsTheFiveArguments();
    void threeFilesProgressAndEmptiedList();
    void fileAddedDuringARunIsKept();
    void emptyListWarns();
    void missingToolWarnsPerJob();
    void stopDuringASlowFirstJob();
    void failingToolFailsTheJob_data();
    void failingToolFailsTheJob();
    void destroyedOverAHungToolReturnsInBound();
    void trackReadsBackLikeTheSentences_data();
    void trackReadsBackLikeTheSentences();
    void listEditing();

private:
    // The default content is one bare sentence without a position. That is enough where the tool
    // is missing, delayed, hung or expected to fail; tests that need a track pass GGA lines.
    QString file(const QString &name, const QByteArray &bytes = QByteArray("$GPRMC\r\n"));
    void choose(KmzFileGeneration &window, const QString &colour, const QString &dataType, const QString &lineSize);
    static QTableWidget *table(KmzFileGeneration &window)
    {
        // Widgets are found by object name, so renaming one in the window gives null here, and the
        // callers use the pointer unchecked.
        return window.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    }
    static QPushButton *startButton(KmzFileGeneration &window)
    {
        return window.findChild<QPushButton *>(QStringLiteral("pushButton_start"));
    }

    // Held by pointer so that init() can replace the directory and cleanup() can choose the moment
    // it is deleted with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The working directory of each test: the program looks for the tool in its "Dat".
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_startDir;
};

// Builds a working directory holding only Dat/Varnisk, linked to the built tool, and makes it
// current. Captures and results go to the separate m_dir, whose path is what identifies a test's
// tool processes.
void KmzExportTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Checked before linking, because a symbolic link can be made to a file that does not exist;
    // the tests would then fail later and less clearly.
    QVERIFY(QFile::exists(kBuiltTool));
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    QVERIFY(QDir(m_work->path()).mkdir(QStringLiteral("Dat")));
    QVERIFY(QFile::link(kBuiltTool, m_work->filePath(QStringLiteral("Dat/Varnisk"))));
    // Must be read before the directory is changed, since cleanup() returns to it.
    m_startDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_work->path()));
}

void KmzExportTest::cleanup()
{
    // Results of a failed test's jobs must not reach the next test.
    QCoreApplication::processEvents();
    // Leave the temporary directory before it is deleted, or the process would be left in a
    // directory that no longer exists. This also undoes the change made by missingToolWarnsPerJob.
    QDir::setCurrent(m_startDir);
    m_work.reset();
    m_dir.reset();
}

// The file lies directly in m_dir, so the path contains the text that processesMentioning() looks
// for. A name used twice in one test overwrites the earlier file.
QString KmzExportTest::file(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

// Call it before adding files: a new row takes the values chosen at that moment, as listEditing
// checks. In a combo that is not editable, a text missing from its list leaves the old choice in
// place, so the names must match exactly.
void KmzExportTest::choose(KmzFileGeneration &window, const QString &colour, const QString &dataType,
                           const QString &lineSize)
{
    window.findChild<QComboBox *>(QStringLiteral("com_color"))->setCurrentText(colour);
    window.findChild<QComboBox *>(QStringLiteral("com_DataType"))->setCurrentText(dataType);
    window.findChild<QLineEdit *>(QStringLiteral("lineEdit_iconsize"))->setText(lineSize);
}

// The one test that goes through the open button; the others hand their files to addFiles()
// directly.
void KmzExportTest::toolGetsTheFiveArguments()
{
    ToolKnobs knobs;
    const QString argv = m_dir->filePath(QStringLiteral("argv"));
    knobs.set("VARNISK_ARGV_FILE", argv.toUtf8());
    MessageBoxDriver answerer;
    KmzFileGeneration window;
    window.show();
    choose(window, QStringLiteral("Red"), QStringLiteral("BESTPOS"), QStringLiteral("3"));
    const QString log = file(QStringLiteral("a.log"));
    // Takes the place of the file dialog. Any other title gets an empty list, so the row count
    // checked below also confirms the title the window passes.
    window.setFilesChooser([log](QWidget *, const QString &title) {
        return title == QLatin1String("convert to kml") ? QStringList{log} : QStringList();
    });
    window.findChild<QPushButton *>(QStringLiteral("pushButton_open"))->click();
    QCOMPARE(table(window)->rowCount(), 1);
    QCOMPARE(table(window)->item(0, KmzFileGeneration::PathColumn)->text(), m_dir->path());
    // The spy is made before the click so that no result can be missed.
    QSignalSpy results(&window.controller(), &KmzWorkerController::handleResults);
    startButton(window)->click();
    QVERIFY(results.wait(30000));
    // The first argument is the file's full path and the fourth the line size typed above.
    // Comparing the whole list also proves that the tool was started exactly once.
    QCOMPARE(recordedCalls(argv),
             (QList<QStringList>{{m_dir->path() + QStringLiteral("/a.log"), QStringLiteral("9"), QStringLiteral("4"),
                                  QStringLiteral("3"), QStringLiteral("KML")}}));
    // The stand-in makes no track from BESTPOS and says so by its exit code.
    QCOMPARE(results.at(0).at(1).toInt(), int(KmzWorker::Failed));
}

void KmzExportTest::threeFilesProgressAndEmptiedList()
{
    MessageBoxDriver answerer;
    KmzFileGeneration window;
    window.show();
    choose(window, QStringLiteral("Blue"), QStringLiteral("OnlyGGA"), QStringLiteral("2"));
    const QByteArray gga = "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76\r\n";
    window.addFiles({file(QStringLiteral("one.log"), gga), file(QStringLiteral("two.log"), gga),
                     file(QStringLiteral("three.log"), gga)});
    auto *progress = window.findChild<QProgressBar *>(QStringLiteral("progressBar"));
    // valueChanged is sent only when the value differs from the last one, so the spy holds each
    // step once.
    QSignalSpy values(progress, &QProgressBar::valueChanged);
    QSignalSpy results(&window.controller(), &KmzWorkerController::handleResults);
    startButton(window)->click();
    QCOMPARE(startButton(window)->text(), QStringLiteral("停止"));
    QCOMPARE(window.runState(), int(KmzFileGeneration::Running));
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 3, 30000);
    QList<int> seen;
    for (const QList<QVariant> &v : values)
        seen << v.at(0).toInt();
    // After the opening 1 come the shares of finished files, rounded down: 100/3 = 33, 200/3 = 66,
    // 300/3 = 100. A reset of the bar at the end of the run would add a fifth value and fail here.
    QCOMPARE(seen, (QList<int>{1, 33, 66, 100}));
    for (const QList<QVariant> &r : results)
        QCOMPARE(r.at(1).toInt(), int(KmzWorker::Done));
    // Not waited for: the list must be empty and the button reset by the time the third result has
    // been seen.
    QCOMPARE(table(window)->rowCount(), 0);
    QCOMPARE(startButton(window)->text(), QStringLiteral("开始"));
    QVERIFY(startButton(window)->isEnabled());
    QCOMPARE(window.runState(), int(KmzFileGeneration::Idle));
    QCOMPARE(answerer.answered(), 0);
    for (const char *name : {"one.kml", "two.kml", "three.kml"})
        QVERIFY2(QFile::exists(m_dir->filePath(QLatin1String(name))), name);
}

void KmzExportTest::fileAddedDuringARunIsKept()
{
    ToolKnobs knobs;
    const QString argv = m_dir->filePath(QStringLiteral("argv"));
    knobs.set("VARNISK_ARGV_FILE", argv.toUtf8());
    MessageBoxDriver answerer;
    KmzFileGeneration window;
    window.show();
    choose(window, QStringLiteral("Blue"), QStringLiteral("OnlyGGA"), QStringLiteral("2"));
    const QByteArray gga = "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76\r\n";
    const QString a = file(QStringLiteral("a.log"), gga);
    const QString b = file(QStringLiteral("b.log"), gga);
    const QString late = file(QStringLiteral("late.log"), gga);
    window.addFiles({a, b});
    QSignalSpy results(&window.controller(), &KmzWorkerController::handleResults);
    startButton(window)->click();
    // Listed while the run goes on: no result has reached the window yet (they come queued).
    window.addFiles({late});
    QCOMPARE(table(window)->rowCount(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 2, 30000);
    // The results are counted first and the state is awaited separately, so the list is looked at
    // only once the run is over.
    QTRY_COMPARE_WITH_TIMEOUT(window.runState(), int(KmzFileGeneration::Idle), 10000);
    // The run's two files leave the list; the late one stays, first and renumbered, not exported.
    QCOMPARE(table(window)->rowCount(), 1);
    QCOMPARE(table(window)->item(0, KmzFileGeneration::NameColumn)->text(), QStringLiteral("late.log"));
    QCOMPARE(table(window)->item(0, KmzFileGeneration::IdColumn)->text(), QStringLiteral("0"));
    QCOMPARE(recordedCalls(argv).size(), 2);
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("late.kml"))));

    // The next start exports it.
    startButton(window)->click();
    // The spy goes on counting across runs: two results from the first and one from the second.
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 3, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(table(window)->rowCount(), 0, 10000);
    QCOMPARE(recordedCalls(argv).last().value(0), late);
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("late.kml"))));
    QCOMPARE(answerer.answered(), 0);
}

// The click returns only after the warning has been answered, so its text can be compared without
// waiting. The worker thread is already running although no job was started: it belongs to the
// window's life, not to a run.
void KmzExportTest::emptyListWarns()
{
    MessageBoxDriver answerer;
    KmzFileGeneration window;
    window.show();
    QSignalSpy results(&window.controller(), &KmzWorkerController::handleResults);
    startButton(window)->click();
    QCOMPARE(answerer.texts(), QStringList{QStringLiteral("请先选择文件")});
    QCOMPARE(window.runState(), int(KmzFileGeneration::Idle));
    QCOMPARE(window.controller().workerThread()->isRunning(), true);
    QCOMPARE(results.count(), 0);
}

void KmzExportTest::missingToolWarnsPerJob()
{
    MessageBoxDriver answerer;
    KmzFileGeneration window;
    window.show();
    // Changed after the window is built, in a directory that does have the tool, so this also
    // shows that the tool is looked up when a job runs and not at construction.
    QVERIFY(QDir::setCurrent(m_dir->path())); // a working directory without Dat/Varnisk
    window.addFiles({file(QStringLiteral("a.log")), file(QStringLiteral("b.log"))});
    QSignalSpy results(&window.controller(), &KmzWorkerController::handleResults);
    startButton(window)->click();
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 2, 30000);
    // One warning per job here, unlike a failing tool, which gives a single warning for the whole
    // run.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.answered(), 2, 10000);
    QCOMPARE(answerer.texts(), (QStringList{QStringLiteral("Not find KML tools!"), QStringLiteral("Not find KML tools!")}));
    for (const QList<QVariant> &r : results)
        QCOMPARE(r.at(1).toInt(), int(KmzWorker::NotStarted));
    // Jobs that never started do not move the bar, while failed ones do: failingToolFailsTheJob
    // ends at 100.
    QCOMPARE(window.findChild<QProgressBar *>(QStringLiteral("progressBar"))->value(), 0);
    QCOMPARE(table(window)->rowCount(), 2);
    QCOMPARE(window.runState(), int(KmzFileGeneration::Idle));
    QCOMPARE(startButton(window)->text(), QStringLiteral("开始"));
}

void KmzExportTest::stopDuringASlowFirstJob()
{
    ToolKnobs knobs;
    // Longer than the 30 s waits below, so the results can only come from the stop, not from the
    // tool finishing by itself.
    knobs.set("VARNISK_DELAY_MS", "60000");
    MessageBoxDriver answerer;
    KmzFileGeneration window;
    window.show();
    window.addFiles({file(QStringLiteral("a.log")), file(QStringLiteral("b.log")), file(QStringLiteral("c.log"))});
    QSignalSpy results(&window.controller(), &KmzWorkerController::handleResults);
    startButton(window)->click();
    // Wait for the process itself, so that the stop meets a running tool rather than a job still
    // about to start. Exactly one is expected, as the jobs run one after another.
    QTRY_COMPARE_WITH_TIMEOUT(processesMentioning(m_dir->path()), 1, 30000);
    // The same button stops the run while one is going; it stays disabled until the stop is
    // complete.
    startButton(window)->click();
    QCOMPARE(window.runState(), int(KmzFileGeneration::Stopping));
    QVERIFY(!startButton(window)->isEnabled());
    // Each listed job reports, the interrupted one and the two never begun alike, and all with
    // NotRun.
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 3, 30000);
    for (const QList<QVariant> &r : results)
        QCOMPARE(r.at(1).toInt(), int(KmzWorker::NotRun));
    // The stopped job's tool is gone, and no other job started one.
    QCOMPARE(processesMentioning(m_dir->path()), 0);
    QCOMPARE(table(window)->rowCount(), 3);
    QCOMPARE(window.runState(), int(KmzFileGeneration::Idle));
    QVERIFY(startButton(window)->isEnabled());
    QCOMPARE(startButton(window)->text(), QStringLiteral("开始"));
    QCOMPARE(answerer.answered(), 0);
}

// An empty exit code leaves the knob unset, so in the second row the tool fails by its own refusal
// of the data type.
void KmzExportTest::failingToolFailsTheJob_data()
{
    QTest::addColumn<QByteArray>("exitCode");
    QTest::addColumn<QString>("dataType");
    QTest::newRow("exit code 3") << QByteArray("3") << QStringLiteral("OnlyGGA");
    QTest::newRow("a data type the tool refuses") << QByteArray() << QStringLiteral("INSPVA");
}

void KmzExportTest::failingToolFailsTheJob()
{
    QFETCH(QByteArray, exitCode);
    QFETCH(QString, dataType);
    ToolKnobs knobs;
    if (!exitCode.isEmpty())
        knobs.set("VARNISK_EXIT_CODE", exitCode);
    MessageBoxDriver answerer;
    KmzFileGeneration window;
    window.show();
    choose(window, QStringLiteral("Green"), dataType, QStringLiteral("2"));
    const QString a = file(QStringLiteral("a.log"));
    const QString b = file(QStringLiteral("b.log"));
    window.addFiles({a, b});
    QSignalSpy results(&window.controller(), &KmzWorkerController::handleResults);
    startButton(window)->click();
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 2, 30000);
    // The warning may come after the last result, so it is awaited on its own before its text is
    // read.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.answered(), 1, 10000);
    for (const QList<QVariant> &r : results)
        QCOMPARE(r.at(1).toInt(), int(KmzWorker::Failed));
    // One warning names both files; the list stays.
    QVERIFY(answerer.texts().at(0).contains(a));
    QVERIFY(answerer.texts().at(0).contains(b));
    QCOMPARE(table(window)->rowCount(), 2);
    QCOMPARE(window.runState(), int(KmzFileGeneration::Idle));
    // A failed job still counts as finished, so the bar reaches its end.
    QCOMPARE(window.findChild<QProgressBar *>(QStringLiteral("progressBar"))->value(), 100);
}

void KmzExportTest::destroyedOverAHungToolReturnsInBound()
{
    ToolKnobs knobs;
    knobs.set("VARNISK_HANG", "1");
    auto window = std::make_unique<KmzFileGeneration>();
    window->show();
    window->addFiles({file(QStringLiteral("a.log"))});
    startButton(*window)->click();
    // Without this wait the window might be destroyed before the tool exists, and the kill would
    // not be exercised.
    QTRY_COMPARE_WITH_TIMEOUT(processesMentioning(m_dir->path()), 1, 30000);
    QElapsedTimer clock;
    clock.start();
    // The clock covers only the destructor, which must end the tool and the worker before it
    // returns.
    window.reset();
    // Terminate is ignored by the hung tool: it is killed after the bound.
    const qint64 bound = KmzWorker::PollMs + KmzWorker::TerminateWaitMs + KmzWorker::KillWaitMs + 1000;
    // The bound adds one poll, the wait after terminate, the wait after kill and 1 s; another 5 s
    // is left for a slow machine.
    QVERIFY2(clock.elapsed() <= bound + 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(processesMentioning(m_dir->path()), 0);
}

void KmzExportTest::trackReadsBackLikeTheSentences_data()
{
    QTest::addColumn<QString>("capture");
    QTest::newRow("rtk") << QStringLiteral("gpsd-nmea-rtk.log");
    QTest::newRow("zed-f9p") << QStringLiteral("gpsd-ublox-zed-f9p-nmea.log");
}

// Exports a real capture, then lets gpsbabel read both the KML and the original sentences, so the
// two tracks are compared through the same reader. A missing gpsbabel fails the test instead of
// skipping it.
void KmzExportTest::trackReadsBackLikeTheSentences()
{
    QFETCH(QString, capture);
    const QString gpsbabel = QStandardPaths::findExecutable(QStringLiteral("gpsbabel"));
    QVERIFY2(!gpsbabel.isEmpty(), "gpsbabel (Debian package gpsbabel) is needed");
    QFile source(sharedCapture(QStringLiteral("nmea/") + capture));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray bytes;
    int fixes = 0;
    // The capture without its comment lines, as a receiver wrote it.
    for (const QByteArray &line : source.readAll().split('\n')) {
        if (line.startsWith('#') || line.trimmed().isEmpty())
            continue;
        // Trimming first drops a CR already there, so each line ends in exactly one CR LF.
        bytes += line.trimmed() + "\r\n";
        const QList<QByteArray> fields = line.split(',');
        // Skips "$" and the two talker letters: "$GPGGA" gives "GGA". Field 6 is the fix quality,
        // and 0 or an empty field means no position. In
        // "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1" it is 1, so the line counts. The size
        // check keeps at(6) within a short line.
        if (line.mid(3, 3) == "GGA" && fields.size() > 6 && fields.at(6).toInt() > 0)
            ++fixes;
    }
    // With no fixes the comparison loop would run zero times and prove nothing.
    QVERIFY(fixes > 0);
    const QString log = file(QStringLiteral("track.log"), bytes);

    MessageBoxDriver answerer;
    KmzFileGeneration window;
    window.show();
    choose(window, QStringLiteral("Yellow"), QStringLiteral("OnlyGGA"), QStringLiteral("4"));
    window.addFiles({log});
    QSignalSpy results(&window.controller(), &KmzWorkerController::handleResults);
    startButton(window)->click();
    QVERIFY(results.wait(30000));
    QCOMPARE(results.at(0).at(1).toInt(), int(KmzWorker::Done));

    const QString kml = m_dir->filePath(QStringLiteral("track.kml"));
    QString error;
    const QList<TrackPoint> fromKml = gpsbabelTrack(QStringLiteral("kml"), kml, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // `error` can be used again because it is written only on failure and was just found empty.
    const QList<TrackPoint> fromNmea = gpsbabelTrack(QStringLiteral("nmea"), log, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Both sizes must equal the fixes counted above, which also keeps at(i) in range in the loop.
    QCOMPARE(fromKml.size(), fixes);
    QCOMPARE(fromNmea.size(), fixes);
    for (int i = 0; i < fixes; ++i) {
        // A millionth of a degree of latitude is about 11 cm, which leaves room for rounding in
        // the written text.
        QVERIFY2(std::fabs(fromKml.at(i).lat - fromNmea.at(i).lat) <= 1e-6, qPrintable(QString::number(i)));
        QVERIFY2(std::fabs(fromKml.at(i).lon - fromNmea.at(i).lon) <= 1e-6, qPrintable(QString::number(i)));
    }
    QFile written(kml);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // KML writes colours as alpha, blue, green, red: ff, 00, ff, ff is opaque yellow, the colour
    // chosen above. The width is the line size typed.
    QVERIFY(text.contains("<color>ff00ffff</color>"));
    QVERIFY(text.contains("<width>4</width>"));
}

// Works on the list alone; no run is started, so no tool is needed.
void KmzExportTest::listEditing()
{
    KmzFileGeneration window;
    QTableWidget *t = table(window);
    choose(window, QStringLiteral("Pink"), QStringLiteral("PPPPOS"), QStringLiteral("2"));
    window.addFiles({file(QStringLiteral("a.log")), file(QStringLiteral("b.log")), file(QStringLiteral("c.log"))});
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(t->item(2, KmzFileGeneration::NameColumn)->text(), QStringLiteral("c.log"));
    QCOMPARE(t->item(2, KmzFileGeneration::ColorColumn)->text(), QStringLiteral("Pink"));
    QCOMPARE(t->item(2, KmzFileGeneration::DataTypeColumn)->text(), QStringLiteral("PPPPOS"));

    // A combo change rewrites only the current row.
    t->setCurrentCell(1, 0);
    window.findChild<QComboBox *>(QStringLiteral("com_color"))->setCurrentText(QStringLiteral("Brown"));
    QCOMPARE(t->item(1, KmzFileGeneration::ColorColumn)->text(), QStringLiteral("Brown"));
    QCOMPARE(t->item(1, KmzFileGeneration::DataTypeColumn)->text(), QStringLiteral("PPPPOS"));
    QCOMPARE(t->item(0, KmzFileGeneration::ColorColumn)->text(), QStringLiteral("Pink"));

    // Deleting row 1 renumbers the rows after it.
    window.findChild<QPushButton *>(QStringLiteral("Deleteone"))->click();
    // The current row was 1, so b.log goes and c.log moves from row 2 to row 1. The id shown is
    // the row's index, counted from 0, and must follow the move.
    QCOMPARE(t->rowCount(), 2);
    QCOMPARE(t->item(0, KmzFileGeneration::IdColumn)->text(), QStringLiteral("0"));
    QCOMPARE(t->item(1, KmzFileGeneration::IdColumn)->text(), QStringLiteral("1"));
    QCOMPARE(t->item(1, KmzFileGeneration::NameColumn)->text(), QStringLiteral("c.log"));
    window.findChild<QPushButton *>(QStringLiteral("DeleteAll"))->click();
    QCOMPARE(t->rowCount(), 0);
}

// Creates the application object the widgets need and runs the test slots. The .moc include after
// it is required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(KmzExportTest)
#include "tst_kmzexport.moc"
