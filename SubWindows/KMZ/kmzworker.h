#pragma once
// The KMZ export's worker side: KmzWorker runs the track-analysis tool once per job in a thread of
// its own and reports each job's result; KmzWorkerController owns that thread and carries requests
// and results between the window and the worker by queued signals.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>

class KmzWorker : public QObject
{
    Q_OBJECT

public:
    // Results of a job.
    enum Result {
        Done = 1,        // the tool ran and ended well
        NotRun = -1,     // not run to its end: the running flag was clear
        NotStarted = -2, // the tool did not start
        Failed = -3,     // the tool ended with a non-zero exit code or crashed
    };
    // Bounds of the waits: the start confirmation, the poll of the running flag, and a stopped
    // tool's end after the request to terminate and after the kill.
    static constexpr int StartWaitMs = 30000;
    static constexpr int PollMs = 100;
    static constexpr int TerminateWaitMs = 2000;
    static constexpr int KillWaitMs = 2000;

    explicit KmzWorker(QObject *parent = nullptr);

    // The tool's program file: "Dat" under the working directory of the moment, like the map pages,
    // the boot loaders and "config.ini".
    static QString programPath();
    int running() const { return m_running.load(); }

signals:
    void resultReady(int job, int result);

public slots:
    // 1 before a start, 0 to stop; written from the window's thread.
    void stopdoWork(int flag);
    void doWork(int job, QStringList arguments);
    void processFinished(int exitCode);

private:
    std::atomic_int m_running{0};
};

class KmzWorkerController : public QObject
{
    Q_OBJECT

public:
    explicit KmzWorkerController(QObject *parent = nullptr);
    // Stops the job in progress (ending its tool) and the thread, bounded.
    ~KmzWorkerController() override;

    void emitoperate(int job, QStringList arguments);
    QThread *workerThread() const { return m_thread; }

signals:
    void operate(int job, QStringList arguments);
    void stopdoWork(int flag);
    void handleResults(int job, int result);

private:
    QThread *m_thread = nullptr;
    KmzWorker *m_worker = nullptr; // lives in m_thread; deleted when the thread finishes
};
