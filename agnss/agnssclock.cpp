#include "agnssclock.h"

#include <QThread>

qint64 SystemClock::nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void SystemClock::wait(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

ScaledClock::ScaledClock(double factor)
    : m_factor(factor > 0 ? factor : 1.0), m_origin(QDateTime::currentMSecsSinceEpoch())
{
    m_elapsed.start();
}

qint64 ScaledClock::nowMs()
{
    return m_origin + qint64(double(m_elapsed.nsecsElapsed()) / 1e6 * m_factor);
}

void ScaledClock::wait(int ms)
{
    if (ms > 0)
        QThread::usleep(ulong(double(ms) * 1000.0 / m_factor));
}
