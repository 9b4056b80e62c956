#pragma once
// The sleep of a worker thread's loop between turns. It ends when a producer says there is work,
// when the thread is told to quit (QThread::quit(), which every stop path of the program calls),
// when the owner interrupts it, or at a time-out; so an idle worker sleeps until bytes arrive
// instead of waking every few milliseconds to look, and a stop never waits out a polling period.
//
// The sleep runs a local event loop of the worker thread, which is what QThread::quit() ends; a
// quit that comes while the worker is busy ends its next sleep at once. Nothing else should be
// delivered to the worker thread's objects: the loops that use this own none.
//
//   run():  m_sleep.reset(); while (...) { work; if (m_sleep.pause(50) == Stop) ...;
//                                          if (nothing pending) m_sleep.untilWork(); }
//   producer:  append bytes; m_sleep.work();

#include <QMutex>

class QEventLoop;

class WorkerSleep
{
public:
    enum class Woken {
        Work,    // work() was called
        Timeout, // the time given ran out
        Stop,    // the thread was told to quit, or interrupt() was called
    };

    WorkerSleep() = default;
    WorkerSleep(const WorkerSleep &) = delete;
    WorkerSleep &operator=(const WorkerSleep &) = delete;

    // Worker thread: sleeps until work() was called (a call since the last Work return counts at
    // once), a stop, or timeoutMs (-1: no bound).
    Woken untilWork(int timeoutMs = -1);
    // Worker thread: sleeps timeoutMs; only a stop ends it earlier. Work announced meanwhile is kept
    // for the next untilWork().
    Woken pause(int timeoutMs);

    // Any thread: there is work for the worker.
    void work();
    // Any thread: ends the sleep going on and every later one at once, until reset(). The owner sets
    // its own stop flag first, so a loop that has not slept yet sees the stop there.
    void interrupt();
    // Worker thread, as its run begins: forgets a stop and work of an earlier run.
    void reset();

private:
    Woken sleep(int timeoutMs, bool endOnWork);
    // Ends the running loop (under m_mutex) with one of the codes below.
    void endLoop(int code);

    QMutex m_mutex;
    QEventLoop *m_loop = nullptr; // the worker's loop while it sleeps
    bool m_endOnWork = false;
    bool m_work = false;
    bool m_stopped = false;
};
