#pragma once
// Clocks for firmware update workers under test.
//  - ScaledUpdateClock: wall time running `scale` times faster (sleeps shortened, elapsed time
//    multiplied), for flows against real peers; the scale may change while the worker runs.
//  - ManualUpdateClock: no wall time at all; a sleep advances the clock at once and runs an
//    optional hook (a test feeds the worker what "arrives" during that sleep), for the helpers.

#include "updateclock.h"

#include <QElapsedTimer>
#include <QMutex>
#include <functional>

class ScaledUpdateClock : public UpdateClock
{
public:
    explicit ScaledUpdateClock(double scale = 10.0);
    qint64 nowMs() override;
    void sleepMs(int ms) override;
    // Keeps the time continuous: later time runs at the new scale.
    void setScale(double scale);
    double scale() const;

private:
    mutable QMutex m_mutex;
    QElapsedTimer m_real;
    double m_scale;
    double m_baseScaled = 0; // scaled time at the last rebase
    qint64 m_baseRealNs = 0; // real time at the last rebase
};

class ManualUpdateClock : public UpdateClock
{
public:
    // Called after each sleep with the new time (worker thread).
    using SleepHook = std::function<void(qint64 nowMs, int sleptMs)>;

    qint64 nowMs() override;
    void sleepMs(int ms) override;
    void setSleepHook(SleepHook hook);
    void advance(qint64 ms);

private:
    QMutex m_mutex;
    qint64 m_now = 0;
    SleepHook m_hook;
};
