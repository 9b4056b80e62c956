#include "serialDivCheckThread.h"

#include "applog.h"
#include "commonhelpers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QSet>
#include <QStandardPaths>
#include <cerrno>
#include <signal.h>

namespace {

const int kPassMs = 500;

QString devicePath(const QString &name)
{
    return name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
}

// The base name of the program a process runs; empty when it cannot be read.
QString programOf(qint64 pid)
{
    QString target = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (target.endsWith(QLatin1String(" (deleted)"))) // rebuilt while it runs
        target.chop(10);
    return QFileInfo(target).fileName();
}

// A lock file names a live process: the first line holds its pid (text, possibly padded), a
// second line, where there is one, the name of the program that took the lock. A program that
// died without removing its lock leaves a pid that another program may get later: such a lock
// holds nothing (the serial port itself opens over it), so it must not hide the port.
bool lockFileIsLive(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const qint64 pid = file.readLine(64).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0)
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    const QString owner = QString::fromLocal8Bit(file.readLine(256).trimmed());
    if (owner.isEmpty())
        return true;
    const QString running = programOf(pid);
    return running.isEmpty() || running == owner;
}

} // namespace

PortWatchThread::PortWatchThread(Kind kind, QObject *owner)
    : QThread(owner)
    , m_kind(kind)
{
    // A watcher without an owner (or whose owner outlives the event loop) still ends with the program.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { stop(); });
}

PortWatchThread::~PortWatchThread()
{
    // A QThread destroyed while running aborts the program: stop the loop first.
    if (!stop(5000)) {
        TXLOG_WARNING << "port watcher did not stop in time, waiting";
        wait();
    }
}

QStringList PortWatchThread::portList() const
{
    QMutexLocker locker(&m_listMutex);
    return m_portList;
}

bool PortWatchThread::stop(int waitMs)
{
    requestInterruption();
    {
        QMutexLocker locker(&m_wakeMutex);
        m_running.storeRelaxed(0);
        m_wake.wakeAll();
    }
    return wait(QDeadlineTimer(waitMs));
}

void PortWatchThread::onPortAddedOrRemoved()
{
    QMutexLocker locker(&m_wakeMutex);
    m_rescan.storeRelaxed(1);
    m_wake.wakeAll();
}

QStringList PortWatchThread::extraPorts()
{
    QStringList ports;
    const QStringList paths = qEnvironmentVariable("TESSAROX_EXTRA_PORTS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &path : paths) {
        if (!ports.contains(path) && QFileInfo::exists(path))
            ports << path;
    }
    return ports;
}

namespace {

// Lock-file names of a port: "LCK..<path below /dev with '/' as '_'>" and "LCK..<base name>".
QStringList lockFileNames(const QString &name)
{
    const QString path = devicePath(name);
    QString key = path.startsWith(QLatin1String("/dev/")) ? path.mid(5) : path;
    key.replace(QLatin1Char('/'), QLatin1Char('_'));
    QStringList fileNames{QStringLiteral("LCK..") + key};
    const QString base = QFileInfo(path).fileName();
    if (base != key)
        fileNames << QStringLiteral("LCK..") + base;
    return fileNames;
}

// The lock files naming a live process, by file name, from one look at each lock folder.
QSet<QString> liveLockFiles()
{
    static const QStringList lockDirs = [] {
        QStringList dirs{QStringLiteral("/var/lock"),        QStringLiteral("/run/lock"),
                         QStringLiteral("/var/lock/lockdev"), QStringLiteral("/etc/locks"),
                         QStringLiteral("/var/spool/locks"),  QStringLiteral("/var/spool/uucp"),
                         QStringLiteral("/tmp"),              QStringLiteral("/var/tmp"),
                         QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
        dirs.removeDuplicates();
        return dirs;
    }();
    QSet<QString> live;
    for (const QString &dir : lockDirs) {
        const QStringList files = QDir(dir).entryList({QStringLiteral("LCK..*")}, QDir::Files | QDir::System);
        for (const QString &file : files) {
            if (lockFileIsLive(dir + QLatin1Char('/') + file))
                live.insert(file);
        }
    }
    return live;
}

bool isBusy(const QString &name, const QSet<QString> &liveLocks)
{
    if (liveLocks.isEmpty())
        return false;
    const QStringList names = lockFileNames(name);
    for (const QString &file : names) {
        if (liveLocks.contains(file))
            return true;
    }
    return false;
}

// The names under which the system lists its tty devices: they change whenever a serial port comes
// or goes, and reading them costs one directory listing. Empty when neither folder can be read.
QStringList ttyDeviceNames()
{
    QStringList names = QDir(QStringLiteral("/sys/class/tty")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    if (names.isEmpty())
        names = QDir(QStringLiteral("/dev")).entryList(QDir::System | QDir::NoDotAndDotDot);
    return names;
}

} // namespace

bool PortWatchThread::isPortBusy(const QString &name)
{
    // Serial-port programs (Qt's serial port included) hold a UUCP-style lock file
    // "LCK..<name>" while a port is open.
    return isBusy(name, liveLockFiles());
}

void PortWatchThread::setPaused(bool paused)
{
    QMutexLocker locker(&m_wakeMutex);
    m_paused.storeRelaxed(paused ? 1 : 0);
    if (!paused)
        m_rescan.storeRelaxed(1);
    m_wake.wakeAll();
}

const QList<PortWatchThread::SystemPort> &PortWatchThread::systemPorts()
{
    const QStringList deviceNames = ttyDeviceNames();
    if (m_enumerated && !deviceNames.isEmpty() && deviceNames == m_deviceNames)
        return m_systemPorts;
    m_deviceNames = deviceNames;
    m_enumerated = true;
    m_systemPorts.clear();
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        m_systemPorts.append({info.portName(), info.systemLocation()});
    return m_systemPorts;
}

QStringList PortWatchThread::listPorts()
{
    const bool freeOnly = m_kind == Kind::Free;
    const QSet<QString> liveLocks = freeOnly ? liveLockFiles() : QSet<QString>();
    QStringList names;
    for (const SystemPort &port : systemPorts()) {
        if (port.name.isEmpty() || names.contains(port.name))
            continue;
        if (freeOnly && isBusy(port.location, liveLocks))
            continue;
        names << port.name;
    }
    const QStringList extra = extraPorts();
    for (const QString &path : extra) {
        if (names.contains(path) || (freeOnly && isBusy(path, liveLocks)))
            continue;
        names << path;
    }
    return names;
}

void PortWatchThread::run()
{
    while (m_running.loadRelaxed() && !isInterruptionRequested()) {
        if (m_paused.loadRelaxed()) {
            // Nobody sees this watcher's list: wait to be resumed or stopped, looking at nothing.
            QMutexLocker locker(&m_wakeMutex);
            while (m_running.loadRelaxed() && m_paused.loadRelaxed() && !isInterruptionRequested())
                m_wake.wait(&m_wakeMutex, QDeadlineTimer(1000));
            continue;
        }
        m_rescan.storeRelaxed(0);
        const QStringList ports = listPorts();
        if (!isSameList(ports, portList())) {
            {
                QMutexLocker locker(&m_listMutex);
                m_portList = ports;
            }
            emit PortDivChange(ports);
            if (m_changeLogged)
                TXLOG_INFO << "SerialDivCheckThread: Serial Device Changes";
            qDebug() << "emit" << QDateTime::currentDateTime();
        }

        // Sleep until the next pass, a forced look, or a stop; short slices keep a bare
        // requestInterruption() (without stop()) answered quickly.
        QDeadlineTimer next(kPassMs);
        QMutexLocker locker(&m_wakeMutex);
        while (m_running.loadRelaxed() && !m_rescan.loadRelaxed() && !m_paused.loadRelaxed()
               && !isInterruptionRequested() && !next.hasExpired())
            m_wake.wait(&m_wakeMutex, QDeadlineTimer(qMin<qint64>(next.remainingTime(), 100)));
    }
}

SerialDivCheckThread::SerialDivCheckThread(QObject *owner)
    : PortWatchThread(Kind::Present, owner)
{
    m_changeLogged = true;
}

SerialDivAvailCheckThread::SerialDivAvailCheckThread(QObject *owner)
    : PortWatchThread(Kind::Free, owner)
{
}
