#include "kmzworker.h"

#include "applog.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

KmzWorker::KmzWorker(QObject *parent)
    : QObject(parent)
{
}

QString KmzWorker::programPath()
{
    // Without a platform suffix.
    return QDir::currentPath() + QStringLiteral("/Dat/Varnisk");
}

void KmzWorker::stopdoWork(int flag)
{
    m_running.store(flag);
}

void KmzWorker::processFinished(int exitCode)
{
    qDebug() << "exitcode" << exitCode;
}

void KmzWorker::doWork(int job, QStringList arguments)
{
    qDebug() << "doWork start";
    if (m_running.load() == 0) {
        emit resultReady(job, NotRun);
        return;
    }
    const QString program = programPath();
    // One process per job: a stopped job's tool has been ended before the next one starts.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(QFileInfo(program).path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this](int exitCode, QProcess::ExitStatus) { processFinished(exitCode); });
    connect(&process, &QProcess::readyReadStandardOutput, this, [&process] {
        const QByteArray text = process.readAllStandardOutput().trimmed();
        if (!text.isEmpty())
            qDebug() << "Varnisk:" << text;
    });
    process.start(QIODevice::ReadWrite);
    // Waits for the start to be confirmed or refused (started or errorOccurred), bounded.
    if (!process.waitForStarted(StartWaitMs)) {
        TXLOG_WARNING << "[" << program << "]" << " FAIL TO START";
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(KillWaitMs);
        }
        emit resultReady(job, NotStarted);
        return;
    }
    TXLOG_INFO << "[" << program << "]" << " Successfully started";

    while (m_running.load() != 0 && process.state() != QProcess::NotRunning)
        process.waitForFinished(PollMs);

    if (process.state() != QProcess::NotRunning) {
        // Stopped: the tool is ended, not left running.
        process.terminate();
        if (!process.waitForFinished(TerminateWaitMs)) {
            process.kill();
            process.waitForFinished(KillWaitMs);
        }
        TXLOG_INFO << "[" << program << "]" << " stopped, job " << job;
        emit resultReady(job, NotRun);
        return;
    }
    if (m_running.load() == 0 && process.exitStatus() == QProcess::CrashExit) {
        // Ended by the stop request between two polls.
        emit resultReady(job, NotRun);
        return;
    }
    qDebug() << "doWork end";
    qDebug() << "KmzWorker::doWork" << " Thread ID: " << QThread::currentThreadId();
    if (process.exitStatus() == QProcess::CrashExit || process.exitCode() != 0) {
        TXLOG_WARNING << "[" << program << "]" << " failed for " << arguments.value(0) << ": "
                      << (process.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                                      : QStringLiteral("exit code %1").arg(process.exitCode()));
        emit resultReady(job, Failed);
        return;
    }
    emit resultReady(job, Done);
}

KmzWorkerController::KmzWorkerController(QObject *parent)
    : QObject(parent)
{
    m_worker = new KmzWorker;
    m_thread = new QThread(this);
    m_worker->moveToThread(m_thread);
    connect(this, &KmzWorkerController::operate, m_worker, &KmzWorker::doWork, Qt::QueuedConnection);
    // The flag is written in the caller's thread, so a waiting job sees it at its next poll.
    connect(this, &KmzWorkerController::stopdoWork, m_worker, &KmzWorker::stopdoWork, Qt::DirectConnection);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &KmzWorker::resultReady, this, &KmzWorkerController::handleResults);
    m_thread->start();
}

KmzWorkerController::~KmzWorkerController()
{
    // A job waiting on its tool ends it within the terminate and kill bounds; queued jobs answer
    // at once. Then the thread's event loop ends.
    emit stopdoWork(0);
    m_thread->quit();
    const int bound = KmzWorker::PollMs + KmzWorker::TerminateWaitMs + KmzWorker::KillWaitMs + 1000;
    if (!m_thread->wait(bound)) {
        // Destroying a running thread aborts the program: leave it, detached, and say so.
        TXLOG_ERROR << "KMZ worker thread did not stop within " << bound << " ms";
        m_thread->setParent(nullptr);
    }
}

void KmzWorkerController::emitoperate(int job, QStringList arguments)
{
    qDebug() << "KmzWorkerController::emitoperate" << " Thread ID:" << QThread::currentThreadId();
    emit operate(job, arguments);
}
