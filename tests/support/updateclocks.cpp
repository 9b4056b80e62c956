/*
 * Two clocks that hand out milliseconds and sleep on request, each guarding its time with a mutex.
 * The scaled one derives its time from a base pair, scaled and real, plus the real time elapsed
 * since; a change of scale or a hold first moves that pair forward. The manual one moves only
 * through sleepMs and advance.
 */
#include "updateclocks.h"

#include <QMutexLocker>
#include <QThread>
#include <cmath>

ScaledUpdateClock::ScaledUpdateClock(double scale)
    : m_scale(scale > 0 ? scale : 1.0)
{
    m_real.start();
}

qint64 ScaledUpdateClock::nowMs()
{
    QMutexLocker locker(&m_mutex);
    ++m_reads;
    if (m_held)
        return static_cast<qint64>(m_baseScaled);
    const double realMs = static_cast<double>(m_real.nsecsElapsed() - m_baseRealNs) / 1e6;
    return static_cast<qint64>(m_baseScaled + realMs * m_scale);
}

void ScaledUpdateClock::sleepMs(int ms)
{
    if (ms <= 0)
        return;
    // At scale 10 a sleep of 200 ms takes 20 ms of real time. scale() releases the mutex before
    // the sleep, so other threads can still read or hold the clock meanwhile.
    const double realUs = ms * 1000.0 / scale();
    QThread::usleep(static_cast<unsigned long>(std::max(50.0, realUs)));
}

void ScaledUpdateClock::setScale(double scale)
{
    if (scale <= 0)
        return;
    QMutexLocker locker(&m_mutex);
    rebase();
    m_held = false;
    m_scale = scale;
}

void ScaledUpdateClock::hold()
{
    QMutexLocker locker(&m_mutex);
    rebase();
    m_held = true;
}

bool ScaledUpdateClock::held() const
{
    QMutexLocker locker(&m_mutex);
    return m_held;
}

int ScaledUpdateClock::reads() const
{
    QMutexLocker locker(&m_mutex);
    return m_reads;
}

void ScaledUpdateClock::rebase()
{
    const qint64 realNs = m_real.nsecsElapsed();
    // Real time spent held is dropped, so the clock resumes where it stopped.
    if (!m_held)
        m_baseScaled += static_cast<double>(realNs - m_baseRealNs) / 1e6 * m_scale;
    m_baseRealNs = realNs;
}

double ScaledUpdateClock::scale() const
{
    QMutexLocker locker(&m_mutex);
    return m_scale;
}

qint64 ManualUpdateClock::nowMs()
{
    QMutexLocker locker(&m_mutex);
    return m_now;
}

void ManualUpdateClock::sleepMs(int ms)
{
    SleepHook hook;
    qint64 now;
    {
        QMutexLocker locker(&m_mutex);
        m_now += qMax(0, ms);
        now = m_now;
        hook = m_hook;
    }
    // Called after the mutex is released, since a hook that calls advance() or nowMs() would
    // otherwise deadlock.
    if (hook)
        hook(now, ms);
}

void ManualUpdateClock::setSleepHook(SleepHook hook)
{
    QMutexLocker locker(&m_mutex);
    m_hook = std::move(hook);
}

void ManualUpdateClock::advance(qint64 ms)
{
    QMutexLocker locker(&m_mutex);
    m_now += ms;
}
