#pragma once
// Serial-port watchers. SerialDivCheckThread lists every serial port present, SerialDivAvailCheckThread
// only the ports no program holds. Each looks at the ports every 500 ms (Linux has no hot-plug
// notification for them) and announces PortDivChange only when the set of names changes.
// Pseudo-terminals are not enumerated by the system: the existing paths named in the environment
// variable TESSAROX_EXTRA_PORTS (colon-separated) are listed as well.
//
// A look costs what the port list needs: the system's ports are enumerated with their properties
// only when the names of its tty devices change, and held ports are found by one look at the lock
// folders. A paused watcher (one whose window is hidden) does not look at all.
//
// The thread stops when its owner is destroyed (the owner is its QObject parent), when the
// watcher is deleted, and when the application is about to quit: it never outlives its object.
// A stopped watcher stays stopped.

#include <QAtomicInt>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

class PortWatchThread : public QThread
{
    Q_OBJECT

public:
    ~PortWatchThread() override;

    // The list last announced (safe from any thread).
    QStringList portList() const;
    // Ends the loop and waits at most waitMs for the thread. Returns true when it has stopped.
    bool stop(int waitMs = 3000);

    // Existing paths of TESSAROX_EXTRA_PORTS, in the order given, without duplicates.
    static QStringList extraPorts();
    // True when a program holds the port (a live lock file names it). name is a port name as
    // listed (a bare name under /dev, or a path).
    static bool isPortBusy(const QString &name);

    // Paused, the watcher looks at no port until it is resumed; resuming looks at once.
    void setPaused(bool paused);
    bool isPaused() const { return m_paused.loadRelaxed() != 0; }

public slots:
    // A new look at the ports is due now (the connection dialog calls it when it opens).
    void onPortAddedOrRemoved();

signals:
    void PortDivChange(QStringList ports);

protected:
    enum class Kind { Present, Free };
    PortWatchThread(Kind kind, QObject *owner);

    void run() override;

    bool m_changeLogged = false;

private:
    struct SystemPort
    {
        QString name;
        QString location;
    };
    QStringList listPorts();
    // The system's serial ports, enumerated again only when the tty device names change.
    const QList<SystemPort> &systemPorts();

    const Kind m_kind;
    QStringList m_portList;
    QAtomicInt m_rescan;
    QAtomicInt m_running{1};
    QAtomicInt m_paused{0};
    QStringList m_deviceNames;        // only touched by run()
    QList<SystemPort> m_systemPorts;  // only touched by run()
    bool m_enumerated = false;
    mutable QMutex m_listMutex;
    QMutex m_wakeMutex;
    QWaitCondition m_wake;
};

// Every serial port present. Looks at the ports as soon as it starts, so the first list follows at once.
class SerialDivCheckThread : public PortWatchThread
{
    Q_OBJECT

public:
    explicit SerialDivCheckThread(QObject *owner);

    // The AGNSS program's watcher writes no application-log line for a change. Set before start.
    void setChangeLogged(bool logged) { m_changeLogged = logged; }
};

// The serial ports no program holds.
class SerialDivAvailCheckThread : public PortWatchThread
{
    Q_OBJECT

public:
    explicit SerialDivAvailCheckThread(QObject *owner);
};
