#include "workersleep.h"

#include <QEventLoop>
#include <QMutexLocker>
#include <QTimer>

namespace {
// Exit codes of the sleep's loop; QThread::quit() ends it with 0, and a loop started after the
// thread was told to quit returns -1 at once.
constexpr int WorkCode = 1;
constexpr int TimeoutCode = 2;
constexpr int StopCode = 3;
} // namespace

WorkerSleep::Woken WorkerSleep::untilWork(int timeoutMs)
{
    return sleep(timeoutMs, true);
}

WorkerSleep::Woken WorkerSleep::pause(int timeoutMs)
{
    return sleep(timeoutMs, false);
}

WorkerSleep::Woken WorkerSleep::sleep(int timeoutMs, bool endOnWork)
{
    QEventLoop loop;
    {
        QMutexLocker lock(&m_mutex);
        if (m_stopped)
            return Woken::Stop;
        if (endOnWork && m_work) {
            m_work = false;
            return Woken::Work;
        }
        if (timeoutMs == 0)
            return Woken::Timeout;
        m_loop = &loop;
        m_endOnWork = endOnWork;
    }
    QTimer timer;
    if (timeoutMs > 0) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&loop] { loop.exit(TimeoutCode); });
        timer.start(timeoutMs);
    }
    const int code = loop.exec();
    QMutexLocker lock(&m_mutex);
    // Once m_loop is cleared no producer posts to it; what was posted goes with the loop object.
    m_loop = nullptr;
    switch (code) {
    case WorkCode:
        m_work = false;
        return Woken::Work;
    case TimeoutCode:
        return Woken::Timeout;
    default:
        // Interrupted, or the thread's quit(): every later sleep of this run ends at once too.
        m_stopped = true;
        return Woken::Stop;
    }
}

void WorkerSleep::endLoop(int code)
{
    QEventLoop *loop = m_loop;
    QMetaObject::invokeMethod(loop, [loop, code] { loop->exit(code); }, Qt::QueuedConnection);
}

void WorkerSleep::work()
{
    QMutexLocker lock(&m_mutex);
    if (m_work)
        return;
    m_work = true;
    if (m_loop && m_endOnWork)
        endLoop(WorkCode);
}

void WorkerSleep::interrupt()
{
    QMutexLocker lock(&m_mutex);
    if (m_stopped)
        return;
    m_stopped = true;
    if (m_loop)
        endLoop(StopCode);
}

void WorkerSleep::reset()
{
    QMutexLocker lock(&m_mutex);
    m_stopped = false;
    m_work = false;
}
