// Serial-port watchers on pseudo-terminals listed in TESSAROX_EXTRA_PORTS: a port appearing or
// vanishing is announced, an equal set in another order is not, held ports leave the free list,
// and a watcher stops with its owner.

#include "applog.h"
#include "commonhelpers.h"
#include "queuedspy.h"
#include "serialDivCheckThread.h"

#include <QScopeGuard>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>
#include <pty.h>
#include <unistd.h>

namespace {

// A pseudo-terminal pair reached through a link of its own in a temporary folder. The pty's own
// path is not this test's alone: its number is taken again by another process's pty as soon as
// it is free, and lock files left behind by processes that died may name it. The link's path
// exists while the pty is open.
class Pty
{
public:
    Pty()
    {
        int slave = -1;
        char name[256] = {};
        if (!m_dir.isValid() || ::openpty(&m_master, &slave, name, nullptr, nullptr) != 0)
            return;
        ::close(slave);
        const QString link = m_dir.filePath(QFileInfo(m_dir.path()).fileName());
        if (QFile::link(QString::fromLocal8Bit(name), link))
            m_path = link;
    }
    ~Pty() { close(); }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    // The port goes away: the pty closes and its path goes with it.
    void close()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    int m_master = -1;
    QString m_path;
};

QStringList lastList(const QueuedSpy &spy)
{
    return spy.isEmpty() ? QStringList() : spy.last().at(0).toStringList();
}

QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_warnings << message;
    g_previousHandler(type, context, message);
}

} // namespace

class TestPortWatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ptyAppearsAndVanishes();
    void equalSetInOtherOrderIsNotAnnounced();
    void heldPortLeavesFreeList();
    void staleLockHoldsNothing_data();
    void staleLockHoldsNothing();
    void stopsWithOwner_data();
    void stopsWithOwner();
    // Last: it runs the application's event loop to its end.
    void stopsWhenApplicationQuits();

private:
    // Starts a watcher and waits until its first pass is over (the system may have ports of its own).
    void startAndSettle(PortWatchThread *watcher, QueuedSpy &spy);

    std::unique_ptr<QObject> m_owner;
    QStringList m_logLines;
};

void TestPortWatch::init()
{
    qunsetenv("TESSAROX_EXTRA_PORTS");
    m_owner = std::make_unique<QObject>();
    m_logLines.clear();
    AppLog::setObserver([this](AppLog::Level, const QString &line) {
        // Lines come from the watcher thread.
        QMetaObject::invokeMethod(this, [this, line] { m_logLines << line; }, Qt::QueuedConnection);
    });
}

void TestPortWatch::cleanup()
{
    m_owner.reset();
    AppLog::setObserver(nullptr);
    // Lines the stopped watchers logged are still on their way: they belong to this test, not
    // to the next one.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    qunsetenv("TESSAROX_EXTRA_PORTS");
}

void TestPortWatch::startAndSettle(PortWatchThread *watcher, QueuedSpy &spy)
{
    startThread(watcher);
    QVERIFY(watcher->isRunning());
    // Two passes are enough for the system's own ports to be announced.
    QTest::qWait(1300);
    spy.clear();
    m_logLines.clear();
}

void TestPortWatch::ptyAppearsAndVanishes()
{
    auto *watcher = new SerialDivCheckThread(m_owner.get());
    QueuedSpy spy(watcher, &PortWatchThread::PortDivChange);
    startAndSettle(watcher, spy);
    const QStringList before = watcher->portList();

    Pty pty;
    QVERIFY(!pty.path().isEmpty());
    qputenv("TESSAROX_EXTRA_PORTS", (pty.path() + ":/dev/tessarox-no-such-port").toLocal8Bit());
    QTRY_VERIFY_WITH_TIMEOUT(lastList(spy).contains(pty.path()), 5000);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!lastList(spy).contains("/dev/tessarox-no-such-port"));
    QCOMPARE(lastList(spy).size(), before.size() + 1);
    QCOMPARE(watcher->portList(), lastList(spy));
    QTRY_COMPARE_WITH_TIMEOUT(m_logLines.count("SerialDivCheckThread: Serial Device Changes"), 1, 5000);

    pty.close();
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() == 2, 5000);
    QVERIFY(isSameList(lastList(spy), before));
}

void TestPortWatch::equalSetInOtherOrderIsNotAnnounced()
{
    Pty a, b;
    qputenv("TESSAROX_EXTRA_PORTS", (a.path() + ':' + b.path()).toLocal8Bit());
    auto *watcher = new SerialDivCheckThread(m_owner.get());
    QueuedSpy spy(watcher, &PortWatchThread::PortDivChange);
    startThread(watcher);
    QTRY_VERIFY_WITH_TIMEOUT(lastList(spy).contains(a.path()) && lastList(spy).contains(b.path()), 5000);
    spy.clear();

    // Same names in another order, or named twice: still the same set.
    qputenv("TESSAROX_EXTRA_PORTS", (b.path() + ':' + a.path() + ':' + b.path()).toLocal8Bit());
    watcher->onPortAddedOrRemoved();
    QTest::qWait(1500);
    QCOMPARE(spy.count(), 0);
}

void TestPortWatch::heldPortLeavesFreeList()
{
    Pty pty;
    qputenv("TESSAROX_EXTRA_PORTS", pty.path().toLocal8Bit());
    auto *watcher = new SerialDivAvailCheckThread(m_owner.get());
    QueuedSpy spy(watcher, &PortWatchThread::PortDivChange);
    startThread(watcher);
    watcher->onPortAddedOrRemoved();
    QTRY_VERIFY_WITH_TIMEOUT(lastList(spy).contains(pty.path()), 5000);

    QSerialPort port(pty.path());
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    watcher->onPortAddedOrRemoved();
    QTRY_VERIFY_WITH_TIMEOUT(!lastList(spy).contains(pty.path()), 5000);

    port.close();
    watcher->onPortAddedOrRemoved();
    QTRY_VERIFY_WITH_TIMEOUT(lastList(spy).contains(pty.path()), 5000);
    // The free-port watcher writes no application-log line.
    QTest::qWait(100);
    QCOMPARE(m_logLines.count("SerialDivCheckThread: Serial Device Changes"), 0);
}

void TestPortWatch::staleLockHoldsNothing_data()
{
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit();
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<bool>("busy");
    QTest::newRow("taken by this program") << QByteArray(pid + '\n' + program + "\nlocalhost\n") << true;
    QTest::newRow("only a pid, padded") << QByteArray(pid.rightJustified(10) + '\n') << true;
    // A program that died left its lock; its pid now runs this test.
    QTest::newRow("pid now another program's") << QByteArray(pid + "\ngone_program\nlocalhost\n") << false;
    QTest::newRow("pid of no process") << QByteArray("2147483647\n" + program + "\nlocalhost\n") << false;
    QTest::newRow("no pid") << QByteArray("\n" + program + "\n") << false;
}

void TestPortWatch::staleLockHoldsNothing()
{
    QFETCH(QByteArray, lock);
    QFETCH(bool, busy);
    Pty pty;
    QVERIFY(!pty.path().isEmpty());
    QString name = pty.path();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    QFile file(QStringLiteral("/var/lock/LCK..") + name);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.fileName() + QLatin1String(": ") + file.errorString()));
    const auto removeLock = qScopeGuard([&file] { file.remove(); });
    QCOMPARE(file.write(lock), qint64(lock.size()));
    file.close();

    QCOMPARE(PortWatchThread::isPortBusy(pty.path()), busy);
    // The free-port list agrees; a second, unlocked port shows that a list was made.
    Pty free;
    QVERIFY(!free.path().isEmpty());
    qputenv("TESSAROX_EXTRA_PORTS", (pty.path() + QLatin1Char(':') + free.path()).toLocal8Bit());
    auto *watcher = new SerialDivAvailCheckThread(m_owner.get());
    QueuedSpy spy(watcher, &PortWatchThread::PortDivChange);
    startThread(watcher);
    QTRY_VERIFY2_WITH_TIMEOUT(lastList(spy).contains(free.path()), "the free port was never listed", 5000);
    QCOMPARE(lastList(spy).contains(pty.path()), !busy);
}

void TestPortWatch::stopsWithOwner_data()
{
    QTest::addColumn<bool>("freeOnly");
    QTest::newRow("present ports") << false;
    QTest::newRow("free ports") << true;
}

void TestPortWatch::stopsWithOwner()
{
    QFETCH(bool, freeOnly);
    g_warnings.clear();
    g_previousHandler = qInstallMessageHandler(collectWarnings);

    auto owner = std::make_unique<QObject>();
    QPointer<PortWatchThread> watcher;
    if (freeOnly)
        watcher = new SerialDivAvailCheckThread(owner.get());
    else
        watcher = new SerialDivCheckThread(owner.get());
    startThread(watcher);
    QTRY_VERIFY(watcher->isRunning());
    QTest::qWait(200);

    QElapsedTimer clock;
    clock.start();
    owner.reset();
    const qint64 elapsed = clock.elapsed();
    QVERIFY(!watcher);

    // Stopping a watcher through the common helper works as well.
    auto *second = new SerialDivCheckThread(m_owner.get());
    startThread(second);
    QTRY_VERIFY(second->isRunning());
    QVERIFY(quitThread(second, 3000, true));

    qInstallMessageHandler(g_previousHandler);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
    qDebug() << "watcher stopped with its owner after" << elapsed << "ms";
}

void TestPortWatch::stopsWhenApplicationQuits()
{
    g_warnings.clear();
    g_previousHandler = qInstallMessageHandler(collectWarnings);

    // No owner: only the end of the program stops it.
    std::unique_ptr<SerialDivCheckThread> watcher(new SerialDivCheckThread(nullptr));
    startThread(watcher.get());
    QTRY_VERIFY(watcher->isRunning());
    QTimer::singleShot(200, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    QTRY_VERIFY_WITH_TIMEOUT(watcher->isFinished(), 5000);
    watcher.reset();

    qInstallMessageHandler(g_previousHandler);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

QTEST_MAIN(TestPortWatch)
#include "tst_portwatch.moc"
