/*
 * Supplies the engine's time from the system clock or a scaled one, whose nowMs, wait and realMs
 * share one factor so that recorded moments and pauses stay in proportion.
 */
#include "agnssclock.h"

#include <QThread>
#include <QtGlobal>
#include <cmath>

qint64 SystemClock::nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void SystemClock::wait(int ms, const Idle &idle)
{
    if (ms <= 0)
        return;
    if (idle)
        idle(qint64(ms) * 1000);
    else
        QThread::msleep(ulong(ms));
}

ScaledClock::ScaledClock(double factor)
    : m_factor(factor > 0 ? factor : 1.0), m_origin(QDateTime::currentMSecsSinceEpoch())
{
    m_elapsed.start();
}

qint64 ScaledClock::nowMs()
{
    // Scales the time elapsed since construction, not the epoch time: after 2 real seconds at
    // factor 10 the clock reads m_origin + 20,000 ms.
    return m_origin + qint64(double(m_elapsed.nsecsElapsed()) / 1e6 * m_factor);
}

qint64 ScaledClock::wallMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void ScaledClock::wait(int ms, const Idle &idle)
{
    if (ms <= 0)
        return;
    const qint64 realUs = qint64(double(ms) * 1000.0 / m_factor);
    if (idle)
        idle(realUs);
    else
        QThread::usleep(ulong(realUs));
}

int ScaledClock::realMs(int ms) const
{
    if (ms <= 0)
        return ms;
    // Never 0 for a positive wait, as a 0 ms timer fires without pause: 10 ms at factor 100 rounds
    // to 0 and becomes 1.
    return qMax(1, int(std::lround(double(ms) / m_factor)));
}

std::shared_ptr<AgnssClock> clockFromEnvironment()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("TESSAROX_AGNSS_CLOCK_SCALE").toDouble(&ok);
    if (!ok || !(factor > 0) || !std::isfinite(factor))
        return nullptr;
    return std::make_shared<ScaledClock>(factor);
}
