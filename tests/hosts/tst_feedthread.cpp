// The library collectors stop before their objects go: a collector destroyed while its loop runs
// leaves the loop with exactly one call of its end hook, made on the whole object, so the message
// window's collector writes its end-of-run line and the configuration window's its end line.

#include "applog.h"
#include "configurationthread.h"
#include "libraryfeedthread.h"
#include "messageviewthread.h"

#include <QMutex>
#include <QtTest>
#include <atomic>
#include <memory>

namespace {

constexpr int kWaitMs = 5000;

struct HookCounts
{
    std::atomic<int> started{0};
    std::atomic<int> ended{0};
};

// A collector with hooks of its own, made as the program's collectors are.
class CountingFeedThread final : public LibraryFeedThread
{
public:
    explicit CountingFeedThread(HookCounts *counts) : m_counts(counts) {}
    ~CountingFeedThread() override { stopLoop(); }

protected:
    void loopStarted() override { ++m_counts->started; }
    void loopEnded() override { ++m_counts->ended; }

private:
    HookCounts *m_counts;
};

// Lines of the application log and of the debug output, from any thread, while a test runs.
class LineCapture
{
public:
    LineCapture()
    {
        s_current = this;
        m_previousHandler = qInstallMessageHandler(&LineCapture::onMessage);
        AppLog::setObserver([this](AppLog::Level, const QString &line) { add(m_logLines, line); });
    }
    ~LineCapture()
    {
        AppLog::setObserver(nullptr);
        qInstallMessageHandler(m_previousHandler);
        s_current = nullptr;
    }
    // Lines that start with `start`, in the application log or in the debug output.
    int count(bool applicationLog, const QString &start) const
    {
        QMutexLocker lock(&m_mutex);
        int n = 0;
        for (const QString &line : applicationLog ? m_logLines : m_debugLines)
            n += line.startsWith(start) ? 1 : 0;
        return n;
    }

private:
    static void onMessage(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        if (s_current)
            s_current->add(s_current->m_debugLines, text);
    }
    void add(QStringList &lines, const QString &line)
    {
        QMutexLocker lock(&m_mutex);
        lines.append(line);
    }

    static LineCapture *s_current;
    QtMessageHandler m_previousHandler = nullptr;
    mutable QMutex m_mutex;
    QStringList m_logLines;
    QStringList m_debugLines;
};

LineCapture *LineCapture::s_current = nullptr;

} // namespace

class FeedThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void endHookRunsOnceOnTheWholeObject_data();
    void endHookRunsOnceOnTheWholeObject();
    void collectorsWriteTheirEndLine_data();
    void collectorsWriteTheirEndLine();
};

void FeedThreadTest::endHookRunsOnceOnTheWholeObject_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("feed");
    QTest::addColumn<bool>("stopFirst");
    QTest::addColumn<int>("ends");
    QTest::newRow("destroyed while idle in its loop") << true << false << false << 1;
    QTest::newRow("destroyed while bytes arrive") << true << true << false << 1;
    QTest::newRow("stopped, then destroyed") << true << false << true << 1;
    QTest::newRow("never started") << false << false << false << 0;
}

void FeedThreadTest::endHookRunsOnceOnTheWholeObject()
{
    QFETCH(bool, start);
    QFETCH(bool, feed);
    QFETCH(bool, stopFirst);
    QFETCH(int, ends);
    HookCounts counts;
    auto collector = std::make_unique<CountingFeedThread>(&counts);
    if (start) {
        collector->start();
        QTRY_COMPARE_WITH_TIMEOUT(counts.started.load(), 1, kWaitMs);
    }
    if (feed) {
        for (int i = 0; i < 20; ++i)
            collector->m_demander(QByteArray(1000, char('a' + i)), 0);
    }
    if (stopFirst) {
        collector->quit();
        collector->requestInterruption();
        QVERIFY(collector->wait(kWaitMs));
    }
    collector.reset();
    QCOMPARE(counts.ended.load(), ends);
}

void FeedThreadTest::collectorsWriteTheirEndLine_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("applicationLog");
    QTest::addColumn<QString>("endLine");
    QTest::newRow("message window") << QStringLiteral("message") << true
                                    << QStringLiteral("Messageview Thread end-of-run");
    QTest::newRow("configuration window") << QStringLiteral("configuration") << false
                                          << QStringLiteral("ConfigurationThread end");
}

void FeedThreadTest::collectorsWriteTheirEndLine()
{
    QFETCH(QString, kind);
    QFETCH(bool, applicationLog);
    QFETCH(QString, endLine);
    LineCapture lines;
    std::unique_ptr<LibraryFeedThread> collector;
    if (kind == QLatin1String("message"))
        collector = std::make_unique<MessageviewThread>();
    else
        collector = std::make_unique<ConfigurationThread>();
    collector->start();
    QTRY_VERIFY_WITH_TIMEOUT(collector->isRunning(), kWaitMs);
    collector->m_demander(QByteArray("$GPGGA,1*00\r\n"), 0);
    // Destroyed through the base, as the windows own them, while the loop runs.
    collector.reset();
    QCOMPARE(lines.count(applicationLog, endLine), 1);
}

QTEST_GUILESS_MAIN(FeedThreadTest)
#include "tst_feedthread.moc"
