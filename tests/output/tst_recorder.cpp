// The recorder: a receiver's stream, routed to the output consumer, is recorded byte for byte, also
// when the recording stops right after the last byte; each start truncates; a recording that cannot
// write stops, and the output window tells the user why; bytes move on as they pile up, not only at
// the cycle; a record that misses bytes says so in the output window and in the log.
#include "applog.h"
#include "commonhelpers.h"
#include "filebytes.h"
#include "messageboxdriver.h"
#include "msgtransferstation.h"
#include "outputsavethread.h"
#include "outputthread.h"
#include "outputview.h"
#include "queuedspy.h"
#include "recsim/simulator.h"
#include "routedlink.h"
#include "stalledfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <numeric>
#include <csignal>
#include <sys/resource.h>

namespace {

qint64 fileSize(const QString &path) { return QFileInfo(path).size(); }

QByteArray randomBytes(int size, quint32 seed = 20240131)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char &b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

// Log lines seen while a test runs.
class LogCapture
{
public:
    LogCapture()
    {
        AppLog::setObserver([this](AppLog::Level level, const QString &line) {
            QMutexLocker lock(&m_mutex);
            m_lines.append(line);
            if (level == AppLog::Level::Warning)
                m_warnings.append(line);
        });
    }
    ~LogCapture() { AppLog::setObserver(nullptr); }
    bool contains(const QString &text) const
    {
        QMutexLocker lock(&m_mutex);
        for (const QString &line : m_lines) {
            if (line.contains(text))
                return true;
        }
        return false;
    }
    // The warning lines that hold every one of the texts.
    QStringList warningsWith(const QStringList &texts) const
    {
        QMutexLocker lock(&m_mutex);
        QStringList found;
        for (const QString &line : m_warnings) {
            if (std::all_of(texts.begin(), texts.end(), [&line](const QString &text) { return line.contains(text); }))
                found << line;
        }
        return found;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
    QStringList m_warnings;
};

// Lowers this process's file-size limit, with SIGXFSZ ignored so that a write beyond it stops
// short (and the next one fails) instead of ending the process; both come back when it goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_valid = ::getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        rlimit lowered = m_previous;
        lowered.rlim_cur = bytes;
        if (m_valid && m_previous.rlim_max != RLIM_INFINITY && m_previous.rlim_max < bytes)
            m_valid = false;
        if (m_valid) {
            m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
            m_valid = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        }
    }
    ~FileSizeLimit()
    {
        if (m_valid)
            ::setrlimit(RLIMIT_FSIZE, &m_previous);
        if (m_previousHandler != SIG_ERR)
            std::signal(SIGXFSZ, m_previousHandler);
    }
    bool isValid() const { return m_valid; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_ERR;
    bool m_valid = false;
};

} // namespace

class RecorderTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void recordsRoutedStreamExactly();
    void stopRightAfterTheLastByteKeepsIt();
    void recordingGoesOnWhileTheGuiThreadIsBusy();
    void eachStartTruncates();
    void failedWritesStopTheRecording_data();
    void failedWritesStopTheRecording();
    void failedWriteNamesItsCause_data();
    void failedWriteNamesItsCause();
    void closingTheOutputWindowKeepsTheLastBytes();
    void recordFileRemovedStopsTheRecording();
    void overflowIsLogged();
    void outputWindowTellsWhy_data();
    void outputWindowTellsWhy();
    void bytesMoveOnAsTheyPileUp();
    void writesEarlyBehindASlowWrite();
    void bytesHandedOnBeforeTheFileOpensAreKept();
    void recordGapIsShownAndLogged_data();
    void recordGapIsShownAndLogged();
    void gapIsReportedPerRecording_data();
    void gapIsReportedPerRecording();

private:
    void startRoute();
    void stream(const QByteArray &bytes);
    void record(OutputSaveThread &recorder);
    void stopRecording(OutputSaveThread &recorder);
    // Records `path` with the consumer's chunks of receiver 1, each after the loss of the bytes
    // losses[i] said (0: none), and stops; *sent gets the chunks.
    void recordAfterLosses(OutputThread &consumer, OutputSaveThread &recorder, const QString &path,
                           const QList<int> &losses, QByteArray *sent);

    QTemporaryDir *m_dir = nullptr;
    recsim::Simulator *m_receiver = nullptr;
    std::unique_ptr<RoutedLink> m_link;
    OutputThread *m_output = nullptr;
};

void RecorderTest::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    startRoute();
}

void RecorderTest::cleanup()
{
    // As at shutdown: router, then device, then the consumer.
    if (m_link)
        QVERIFY(m_link->router()->stop(5000));
    m_link.reset();
    delete m_receiver;
    m_receiver = nullptr;
    delete m_output;
    m_output = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

// A simulated receiver on a loopback TCP link as receiver slot 1: device, router and the output
// consumer wired as the main window wires them.
void RecorderTest::startRoute()
{
    m_receiver = new recsim::Simulator(115200, QStringLiteral("TX980"));
    const quint16 port = m_receiver->startTcp();
    QVERIFY(port != 0);

    m_output = new OutputThread;
    m_output->setCurIndex(1);
    m_output->start();
    m_link = std::make_unique<RoutedLink>(RoutedLink::Kind::Tcp, 1);
    MsgTransferStation *router = m_link->router();
    QCOMPARE(router->AddDemanderFunc(m_output->demanderFunc(), QStringLiteral("OutputThread")), 0);

    QueuedSpy routing(router, &MsgTransferStation::Baudraterecognition);
    tag_RECInfoA_t params;
    params.ipAddress = QStringLiteral("127.0.0.1");
    params.tcpPort = port;
    m_link->open(params);
    QVERIFY(m_receiver->waitForClients(1, 10000));
    QTRY_COMPARE_WITH_TIMEOUT(routing.count(), 1, 10000); // no recognition armed: routing from now on
}

// The receiver sends bytes over its link in 16 KB pieces, at most about 1.6 MB/s.
void RecorderTest::stream(const QByteArray &bytes)
{
    constexpr int piece = 16 * 1024;
    for (int offset = 0; offset < bytes.size(); offset += piece) {
        m_receiver->send(bytes.mid(offset, piece));
        QTest::qWait(10);
    }
}

void RecorderTest::record(OutputSaveThread &recorder)
{
    recorder.setRunFlag(true);
    recorder.start();
    QVERIFY(recorder.isRunning());
}

void RecorderTest::stopRecording(OutputSaveThread &recorder)
{
    QSignalSpy finished(&recorder, &OutputSaveThread::threadFinish);
    recorder.setRunFlag(false);
    QVERIFY(recorder.wait(5000));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
    QCOMPARE(finished.at(0).at(0).toInt(), 1);
}

void RecorderTest::recordsRoutedStreamExactly()
{
    const QString path = m_dir->filePath(QStringLiteral("rec1.log"));
    OutputSaveThread recorder(1, path, m_output);
    QSignalSpy failed(&recorder, &OutputSaveThread::saveFailed);
    record(recorder);

    const QByteArray sent = randomBytes(1024 * 1024);
    stream(sent);
    // Replayed bytes are shown, never recorded.
    m_output->onUpdataBuffer(QByteArray("replayed bytes"), OutputThread::ReplayChannel);
    QTRY_VERIFY_WITH_TIMEOUT(fileSize(path) >= sent.size(), 20000);
    stopRecording(recorder);

    QCOMPARE(failed.count(), 0);
    const QByteArray recorded = fileBytes(path);
    QCOMPARE(recorded.size(), sent.size());
    QVERIFY(recorded == sent);
}

void RecorderTest::stopRightAfterTheLastByteKeepsIt()
{
    const QString path = m_dir->filePath(QStringLiteral("rec-last.log"));
    OutputSaveThread recorder(1, path, m_output);
    record(recorder);
    const QByteArray sent = randomBytes(200 * 1024);
    // Once the consumer has handed the last byte on (the recorder took it in the output thread
    // before this report), the recording stops at once: within the write cycle that would have
    // written it, so only the final write can save it.
    int handed = 0;
    bool stopped = false;
    connect(m_output, &OutputThread::sendDatatoSave, &recorder, [&](const QByteArray &bytes, int index) {
        if (index != 1 || stopped)
            return;
        handed += bytes.size();
        if (handed < sent.size())
            return;
        QMetaObject::invokeMethod(
            &recorder,
            [&] {
                stopRecording(recorder);
                stopped = true;
            },
            Qt::QueuedConnection);
    });
    stream(sent);
    QTRY_VERIFY_WITH_TIMEOUT(stopped, 20000);
    QVERIFY(fileBytes(path) == sent);
}

void RecorderTest::recordingGoesOnWhileTheGuiThreadIsBusy()
{
    const QString path = m_dir->filePath(QStringLiteral("busy.log"));
    OutputSaveThread recorder(1, path, m_output);
    record(recorder);

    // The bytes reach the output consumer as a router hands them on; the GUI thread then stays
    // away from its event loop, as behind a slow window. The record must not wait for it.
    const QByteArray sent = randomBytes(300000);
    m_output->onUpdataBuffer(sent, 1);
    QElapsedTimer busy;
    busy.start();
    while (fileSize(path) < sent.size() && busy.elapsed() < 5000)
        QThread::msleep(20);
    QCOMPARE(fileSize(path), qint64(sent.size()));

    stopRecording(recorder);
    QVERIFY(fileBytes(path) == sent);
}

void RecorderTest::eachStartTruncates()
{
    const QString path = m_dir->filePath(QStringLiteral("rec2.log"));
    OutputSaveThread recorder(1, path, m_output);
    record(recorder);
    stream(QByteArray(5000, 'a'));
    QTRY_COMPARE_WITH_TIMEOUT(fileSize(path), qint64(5000), 10000);
    stopRecording(recorder);

    // Bytes between two recordings belong to neither.
    stream(QByteArray(700, 'b'));
    QTest::qWait(1200);

    recorder.setSaveParams(1, path);
    record(recorder);
    const QByteArray second = QByteArray(300, 'c') + "$GPGGA,second*00\r\n";
    stream(second);
    QTRY_COMPARE_WITH_TIMEOUT(fileSize(path), qint64(second.size()), 10000);
    stopRecording(recorder);
    QCOMPARE(fileBytes(path), second);
}

void RecorderTest::failedWritesStopTheRecording_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("path under a regular file") << QStringLiteral("plain.txt/rec.log") << QStringLiteral("Cannot open");
    QTest::newRow("directory that is gone") << QStringLiteral("gone/rec.log") << QStringLiteral("Cannot open");
    QTest::newRow("disk full") << QStringLiteral("/dev/full") << QStringLiteral("Cannot write");
}

void RecorderTest::failedWritesStopTheRecording()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QFile plain(m_dir->filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString path = target.startsWith('/') ? target : m_dir->filePath(target);

    LogCapture log;
    OutputSaveThread recorder(1, path, m_output);
    QSignalSpy failed(&recorder, &OutputSaveThread::saveFailed);
    QSignalSpy finished(&recorder, &OutputSaveThread::threadFinish);
    record(recorder);
    stream(QByteArray(2000, 'x'));

    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QCOMPARE(failed.at(0).at(0).toInt(), 1);
    QVERIFY2(failed.at(0).at(1).toString().startsWith(reason), qPrintable(failed.at(0).at(1).toString()));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
    QVERIFY(!recorder.isRunning());
    QVERIFY(!recorder.runFlag());
    QVERIFY(log.contains(QStringLiteral("recording stopped")));
}

void RecorderTest::failedWriteNamesItsCause_data()
{
    QTest::addColumn<QString>("target");   // empty: a file in the scratch folder
    QTest::addColumn<int>("sizeLimit");    // file-size limit while recording; 0 none
    QTest::addColumn<QString>("cause");
    QTest::newRow("disk full") << QStringLiteral("/dev/full") << 0 << QStringLiteral("No space left on device");
    // The limit is reached in the middle of a write: the write stops short without an error.
    QTest::newRow("short write at the file-size limit") << QString() << 256 * 1024
                                                        << QStringLiteral("File too large");
}

void RecorderTest::failedWriteNamesItsCause()
{
    QFETCH(QString, target);
    QFETCH(int, sizeLimit);
    QFETCH(QString, cause);
    const QString path = target.isEmpty() ? m_dir->filePath(QStringLiteral("limited.log")) : target;
    OutputSaveThread recorder(1, path, m_output);
    QSignalSpy failed(&recorder, &OutputSaveThread::saveFailed);
    record(recorder);
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (sizeLimit > 0) {
            limit = std::make_unique<FileSizeLimit>(rlim_t(sizeLimit));
            QVERIFY(limit->isValid());
        }
        // One chunk larger than the limit, as the consumer hands it on.
        m_output->onUpdataBuffer(randomBytes(400 * 1024), 1);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        QVERIFY(recorder.wait(5000));
    }
    const QString text = failed.at(0).at(1).toString();
    QVERIFY2(text.startsWith(QStringLiteral("Cannot write the record file %1: ").arg(path)), qPrintable(text));
    QVERIFY2(text.endsWith(cause), qPrintable(text));
    if (sizeLimit > 0)
        QCOMPARE(fileSize(path), qint64(sizeLimit)); // the write did stop part-way
}

// The whole road at a close: the bytes the consumer holds when the output window goes (it hands
// them on every 500 ms) still reach the record file.
void RecorderTest::closingTheOutputWindowKeepsTheLastBytes()
{
    const QString path = m_dir->filePath(QStringLiteral("closing.log"));
    auto view = std::make_unique<OutputView>(nullptr);
    view->setFileNamePrompt([&](QWidget *, const QString &, const QString &, const QString &) { return path; });
    view->onGetCurRecIndex(1);
    view->button("SaveButton")->click();
    QVERIFY(view->isSaving(1));
    OutputThread *consumer = view->getOutputThread();
    const QByteArray first = randomBytes(50000);
    consumer->onUpdataBuffer(first, 1);
    QTRY_COMPARE_WITH_TIMEOUT(fileSize(path), qint64(first.size()), 10000);

    // The consumer has just handed on a batch: these bytes wait for its next pass.
    const QByteArray last = QByteArray("$GPGGA,last*00\r\n") + randomBytes(3000);
    consumer->onUpdataBuffer(last, 1);
    view.reset();
    QCOMPARE(fileSize(path), qint64(first.size() + last.size()));
    QVERIFY(fileBytes(path) == first + last);
}

void RecorderTest::recordFileRemovedStopsTheRecording()
{
    QDir(m_dir->path()).mkdir(QStringLiteral("sub"));
    const QString path = m_dir->filePath(QStringLiteral("sub/rec.log"));
    OutputSaveThread recorder(1, path, m_output);
    QSignalSpy failed(&recorder, &OutputSaveThread::saveFailed);
    QSignalSpy finished(&recorder, &OutputSaveThread::threadFinish);
    record(recorder);
    stream(QByteArray(1000, 'y'));
    QTRY_COMPARE_WITH_TIMEOUT(fileSize(path), qint64(1000), 10000);

    QVERIFY(QDir(m_dir->filePath(QStringLiteral("sub"))).removeRecursively());
    stream(QByteArray(1000, 'z'));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QVERIFY(failed.at(0).at(1).toString().contains(QStringLiteral("removed")));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
    QVERIFY(!recorder.isRunning());
}

void RecorderTest::overflowIsLogged()
{
    // The recorder fed straight by a router (as the correction monitor's is).
    const QString path = m_dir->filePath(QStringLiteral("rec3.log"));
    OutputSaveThread recorder;
    recorder.setSaveParams(2, path);
    LogCapture log;
    recorder.setRunFlag(true);
    recorder.start();
    const QByteArray big(1536 * 1024, 'q');
    for (int i = 0; i < 3; ++i)
        recorder.demanderFunc()(big, 2);
    QVERIFY(log.contains(QStringLiteral("buffer overflow, dropped bytes=")));
    recorder.setRunFlag(false);
    QVERIFY(recorder.wait(5000));
}

void RecorderTest::outputWindowTellsWhy_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("removeFolder");
    QTest::addColumn<QString>("reason");
    // A file name with a suffix, as the window would otherwise add ".log": a link to the full disk.
    QTest::newRow("disk full") << QStringLiteral("full.log") << false << QStringLiteral("Cannot write the record file");
    QTest::newRow("folder removed") << QStringLiteral("sub/rec.log") << true << QStringLiteral("was removed");
    QTest::newRow("folder missing") << QStringLiteral("missing/rec.log") << false
                                    << QStringLiteral("Cannot open the record file");
}

void RecorderTest::outputWindowTellsWhy()
{
    QFETCH(QString, target);
    QFETCH(bool, removeFolder);
    QFETCH(QString, reason);
    QDir(m_dir->path()).mkdir(QStringLiteral("sub"));
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), m_dir->filePath(QStringLiteral("full.log"))));
    const QString path = m_dir->filePath(target);

    MessageBoxDriver boxes;
    OutputView view(nullptr);
    view.setFileNamePrompt([&](QWidget *, const QString &, const QString &, const QString &) { return path; });
    view.show();
    view.onGetCurRecIndex(1);
    OutputThread *consumer = view.getOutputThread();
    auto *save = view.button("SaveButton");
    save->click();
    QVERIFY(view.isSaving(1));
    // Receiver 1's bytes, as its router hands them to the consumer.
    consumer->onUpdataBuffer(QByteArray(1000, 'r'), 1);
    if (removeFolder) {
        QTRY_COMPARE_WITH_TIMEOUT(fileSize(path), qint64(1000), 10000);
        QVERIFY(QDir(m_dir->filePath(QStringLiteral("sub"))).removeRecursively());
        consumer->onUpdataBuffer(QByteArray(1000, 's'), 1);
    }

    QTRY_COMPARE_WITH_TIMEOUT(boxes.answered(), 1, 10000);
    QVERIFY2(boxes.texts().at(0).contains(reason), qPrintable(boxes.texts().at(0)));
    QVERIFY(boxes.texts().at(0).contains(path));
    // The save button shows the recording as stopped.
    QVERIFY(!view.isSaving(1));
    QCOMPARE(save->toolTip(), QCoreApplication::translate("OutputView", "保存文件"));
}

// The consumer and the recorder never reach their cycle here: whatever reaches the record moved on
// because bytes piled up, so a stream four times a channel's bound is recorded whole.
void RecorderTest::bytesMoveOnAsTheyPileUp()
{
    constexpr int held = 3600 * 1000;
    OutputThread consumer;
    consumer.setCycleMs(held);
    consumer.setCurIndex(1);
    consumer.start();
    QCOMPARE(m_link->router()->AddDemanderFunc(consumer.demanderFunc(), QStringLiteral("HeldOutput")), 1);
    const QString path = m_dir->filePath(QStringLiteral("held.log"));
    OutputSaveThread recorder(1, path, &consumer);
    recorder.setCycleMs(held);
    record(recorder);

    const QByteArray sent = randomBytes(4 * OutputThread::BufferSize);
    stream(sent);
    // All but what each holds below its hand-off size.
    const qint64 least = sent.size() - OutputThread::HandOffBytes - OutputSaveThread::WriteSoonBytes;
    QTRY_VERIFY2_WITH_TIMEOUT(fileSize(path) > least,
                              qPrintable(QStringLiteral("%1 of %2 bytes recorded").arg(fileSize(path)).arg(sent.size())),
                              30000);
    const QByteArray recorded = fileBytes(path);
    QVERIFY(recorded == sent.left(recorded.size()));
    QCOMPARE(recorder.gapBytes(), qint64(0));

    stopRecording(recorder);
    QVERIFY(m_link->router()->RemoveDemanderFunc(QStringLiteral("HeldOutput")));
}

// The recorder's cycle is held: a file that takes its bytes slowly holds up one write, and what piles
// up behind it meanwhile is written as soon as that write is done once it reaches the early-write
// size, instead of waiting for the next cycle while the buffer fills.
void RecorderTest::writesEarlyBehindASlowWrite()
{
    constexpr int held = 3600 * 1000;
    const QString path = m_dir->filePath(QStringLiteral("slow.log"));
    OutputThread consumer; // shows nothing: each chunk after a quiet spell goes on at once
    consumer.setCycleMs(held);
    consumer.start();
    OutputSaveThread recorder(1, path, &consumer);
    recorder.setCycleMs(held);
    StalledFile file(path); // goes before the recorder, so a write still blocked fails
    QVERIFY(file.isValid());
    QVERIFY(file.capacity() > 0);
    record(recorder);

    // A batch larger than the pipe: once its write has begun, it lasts until the test reads the file.
    const QByteArray first = randomBytes(file.capacity() + 100000, 1);
    consumer.onUpdataBuffer(first, 1);
    QTRY_VERIFY_WITH_TIMEOUT(file.unread() > 0, 10000);
    QueuedSpy handed(&consumer, &OutputThread::sendDatatoSave);
    const QByteArray second = randomBytes(OutputSaveThread::WriteSoonBytes + 1000, 2);
    consumer.onUpdataBuffer(second, 1);
    QTRY_COMPARE_WITH_TIMEOUT(handed.joinedBytes().size(), second.size(), 10000); // waits in the recorder

    // Read as fast as it comes: both batches reach the file, long before the held cycle would end.
    const int total = first.size() + second.size();
    QTRY_VERIFY2_WITH_TIMEOUT(file.drain().size() == total,
                              qPrintable(QStringLiteral("%1 of %2 bytes written").arg(file.drain().size()).arg(total)),
                              10000);
    QCOMPARE(recorder.gapBytes(), qint64(0));
    stopRecording(recorder);
    QVERIFY(file.drain() == first + second);
}

// A recording takes the consumer's bytes from the moment it is armed: those handed on while its
// thread still waits to open the file (a pipe nobody reads yet, whose open waits for a reader) are
// in the record.
void RecorderTest::bytesHandedOnBeforeTheFileOpensAreKept()
{
    const QString path = m_dir->filePath(QStringLiteral("late.log"));
    OutputThread consumer;
    consumer.start();
    OutputSaveThread recorder(1, path, &consumer);
    StalledFile file(path, StalledFile::Reader::Late); // goes first: a recorder still in its open gets out
    QVERIFY(file.isValid());
    QueuedSpy handed(&consumer, &OutputThread::sendDatatoSave);
    record(recorder);

    const QByteArray early = randomBytes(5000);
    consumer.onUpdataBuffer(early, 1);
    QTRY_COMPARE_WITH_TIMEOUT(handed.joinedBytes(), early, 10000);
    QVERIFY(recorder.isRunning()); // still opening the file
    QCOMPARE(file.drain(), QByteArray());

    QVERIFY(file.openReader());
    QTRY_VERIFY2_WITH_TIMEOUT(file.drain().size() == early.size(),
                              qPrintable(QStringLiteral("%1 of %2 bytes recorded").arg(file.drain().size()).arg(early.size())),
                              10000);
    stopRecording(recorder);
    QVERIFY(file.drain() == early);
}

void RecorderTest::recordGapIsShownAndLogged_data()
{
    QTest::addColumn<bool>("stalls");     // the record file is a pipe read only after the stream
    QTest::addColumn<bool>("viaRouter");  // the chunks go through the receiver's router, held in one batch
    QTest::addColumn<QList<int>>("chunks"); // as the device (or the router) hands them on
    // More than the pipe, the write under way and the recorder's buffer can hold together.
    QTest::newRow("record file stalls") << true << false << QVector<int>(128, 64 * 1024).toList();
    QTest::newRow("chunk larger than a channel") << false << false << QList<int>{1000, OutputThread::BufferSize + 1, 1000};
    // The router's inbound buffer overflows before its batch goes on: the first two chunks are lost there.
    QTest::newRow("router overflows") << false << true << QList<int>{1000, 1500000, 1000000};
}

void RecorderTest::recordGapIsShownAndLogged()
{
    QFETCH(bool, stalls);
    QFETCH(bool, viaRouter);
    QFETCH(QList<int>, chunks);
    const QString path = m_dir->filePath(QStringLiteral("gap.log"));
    LogCapture log;
    OutputView view(nullptr);
    MsgTransferStation router(1); // receiver 1's, wired to the window as the main window wires it
    view.attachRouter(&router);
    // Goes before the window, so a recording still writing to it ends.
    std::unique_ptr<StalledFile> pipe;
    if (stalls) {
        pipe = std::make_unique<StalledFile>(path);
        QVERIFY(pipe->isValid());
    }
    view.setFileNamePrompt([&](QWidget *, const QString &, const QString &, const QString &) { return path; });
    view.setReceiverNames([](int index) { return index == 1 ? QStringLiteral("rover") : QString(); });
    view.show();
    view.onGetCurRecIndex(1);
    auto *status = view.findChild<QLabel *>(QStringLiteral("RecordGapLabel"));
    QVERIFY(status);
    QVERIFY(status->isHidden());
    view.button("SaveButton")->click();
    QVERIFY(view.isSaving(1));

    // Receiver 1's bytes, each chunk different, as its router hands them to the consumer.
    QList<QByteArray> sent;
    qint64 total = 0;
    for (int i = 0; i < chunks.size(); ++i) {
        sent << randomBytes(chunks.at(i), quint32(i + 1));
        total += sent.last().size();
        if (viaRouter)
            router.onUpdataBuffer(sent.last());
        else
            view.getOutputThread()->onUpdataBuffer(sent.last(), 1);
    }
    if (viaRouter)
        router.dispatchPending(); // the batch, as the routing loop hands it on
    QByteArray recorded;
    QTRY_VERIFY2_WITH_TIMEOUT((recorded = pipe ? pipe->drain() : fileBytes(path), recorded.size() + view.recordGap(1) == total),
                              qPrintable(QStringLiteral("%1 bytes recorded, %2 reported missing, %3 sent")
                                             .arg(recorded.size()).arg(view.recordGap(1)).arg(total)),
                              20000);
    const qint64 missing = view.recordGap(1);
    QVERIFY(missing > 0);
    // The record holds whole chunks, in order: only whole stretches are missing.
    int at = 0;
    for (const QByteArray &chunk : qAsConst(sent)) {
        if (recorded.mid(at, chunk.size()) == chunk)
            at += chunk.size();
    }
    QCOMPARE(at, recorded.size());

    // The user sees it where the recording is.
    QVERIFY(status->isVisible());
    const QString amount = QLocale(QLocale::English).toString(missing);
    QCOMPARE(status->text(), QCoreApplication::translate("OutputView", "记录不完整：丢失 %1 字节（%2）").arg(amount, QStringLiteral("gap.log")));
    QVERIFY(status->toolTip().contains(path));
    // And the log names the receiver, the file and the bytes dropped.
    const QStringList warnings = log.warningsWith({QStringLiteral("\"rover\""), path, QString::number(missing)});
    QVERIFY2(!warnings.isEmpty(), "no warning names the receiver, the file and the bytes dropped");

    // The gap stays with the record after it ends; a new recording of the receiver starts whole.
    view.button("SaveButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!view.isSaving(1), 5000);
    QCOMPARE(view.recordGap(1), missing);
    QVERIFY(status->isVisible());
    const QString next = m_dir->filePath(QStringLiteral("next.log"));
    view.setFileNamePrompt([&](QWidget *, const QString &, const QString &, const QString &) { return next; });
    view.button("SaveButton")->click();
    QVERIFY(view.isSaving(1));
    QCOMPARE(view.recordGap(1), qint64(0));
    QVERIFY(status->isHidden());
    view.button("SaveButton")->click();
}

void RecorderTest::recordAfterLosses(OutputThread &consumer, OutputSaveThread &recorder, const QString &path,
                                     const QList<int> &losses, QByteArray *sent)
{
    recorder.setSaveParams(1, path);
    record(recorder);
    for (int i = 0; i < losses.size(); ++i) {
        if (losses.at(i) > 0)
            consumer.addDropped(1, losses.at(i)); // said to the recorder before the chunk after it
        const QByteArray chunk = randomBytes(1000, quint32(i + 1));
        consumer.onUpdataBuffer(chunk, 1);
        *sent += chunk;
        QTRY_COMPARE_WITH_TIMEOUT(fileSize(path), qint64(sent->size()), 10000);
    }
    stopRecording(recorder);
}

void RecorderTest::gapIsReportedPerRecording_data()
{
    QTest::addColumn<QList<int>>("firstLosses");  // before each chunk of the first record (0: none)
    QTest::addColumn<bool>("again");              // the same recorder then records a second file
    QTest::addColumn<QList<int>>("secondLosses");
    // The recorder's cycle is held: a loss after its first report is said only at the end.
    QTest::newRow("a loss in the last cycle before the stop") << QList<int>{1000, 500} << false << QList<int>{};
    QTest::newRow("reused recorder, the next record whole") << QList<int>{1000, 500} << true << QList<int>{0, 0};
    QTest::newRow("reused recorder, the next record loses too") << QList<int>{1000} << true << QList<int>{0, 300};
}

// Each record's gap is its own: the last report of a recording says every byte it lost, also those
// lost in its last cycle, and a recorder used again starts its next record without the old gap.
void RecorderTest::gapIsReportedPerRecording()
{
    QFETCH(QList<int>, firstLosses);
    QFETCH(bool, again);
    QFETCH(QList<int>, secondLosses);
    OutputThread consumer; // shows nothing: each chunk after a quiet spell goes on at once
    consumer.start();
    OutputSaveThread recorder(1, QString(), &consumer);
    recorder.setCycleMs(3600 * 1000);
    QueuedSpy gaps(&recorder, &OutputSaveThread::recordGap);

    const QList<QPair<QString, QList<int>>> records = {
        {m_dir->filePath(QStringLiteral("first.log")), firstLosses},
        {m_dir->filePath(QStringLiteral("second.log")), again ? secondLosses : QList<int>()}};
    for (int r = 0; r < (again ? 2 : 1); ++r) {
        const QString path = records.at(r).first;
        const QList<int> losses = records.at(r).second;
        const int reportsBefore = gaps.count();
        QByteArray sent;
        recordAfterLosses(consumer, recorder, path, losses, &sent);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(fileBytes(path) == sent);
        const qint64 lost = std::accumulate(losses.begin(), losses.end(), qint64(0));
        QCOMPARE(recorder.gapBytes(), lost);
        if (lost == 0) {
            QCOMPARE(gaps.count(), reportsBefore);
            continue;
        }
        QVERIFY2(gaps.count() > reportsBefore, qPrintable(QStringLiteral("no gap reported for %1").arg(path)));
        const QList<QVariant> last = gaps.last();
        QCOMPARE(last.at(0).toInt(), 1);
        QCOMPARE(last.at(1).toString(), path);
        QCOMPARE(last.at(2).toLongLong(), lost);
    }
}

QTEST_MAIN(RecorderTest)
#include "tst_recorder.moc"
