#pragma once
// Clocks for firmware update workers under test.
//  - ScaledUpdateClock: wall time running `scale` times faster (sleeps shortened, elapsed time
//    multiplied), for flows against real peers; the scale may change while the worker runs. It can
//    be held (its time stands still, sleeps still pass) while the worker waits for a peer that is
//    not known to be up yet, so no limit of the worker runs out before the peer could speak.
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
    // Keeps the time continuous: later time runs at the new scale. Lets a held clock go.
    void setScale(double scale);
    double scale() const;
    // Time stands still until the next setScale; sleeps keep the current scale.
    void hold();
    bool held() const;
    // How often the time was read so far.
    int reads() const;

private:
    void rebase(); // m_mutex held

    mutable QMutex m_mutex;
    QElapsedTimer m_real;
    double m_scale;
    bool m_held = false;
    int m_reads = 0;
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
