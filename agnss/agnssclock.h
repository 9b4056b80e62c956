#pragma once
// The test engine's clock: the moments it records and its waits between ticks come from here, so a
// test can run a series on virtual time (waits advance the clock at once) or on real time running
// faster. Dates and times of day (the aiding time, directory stamps, times in the result files) come
// from its wall clock, which a faster clock leaves real; so do waits on outside peers (the
// assistance data of a caster or web service), which keep their own pace whatever the receiver's.

#include <QDateTime>
#include <QElapsedTimer>
#include <functional>
#include <memory>

class AgnssClock
{
public:
    virtual ~AgnssClock() = default;
    // Milliseconds since the epoch: the clock that times the tests.
    virtual qint64 nowMs() = 0;
    // Milliseconds since the epoch of the wall clock; the test clock unless that runs faster.
    virtual qint64 wallMs() { return nowMs(); }
    // Milliseconds that time a wait on an outside peer: the wall clock (a virtual clock's own time).
    qint64 peerMs() { return wallMs(); }
    // Spends the real time of ms milliseconds of this clock in idle(realMicroseconds) (the engine reads
    // its receiver meanwhile), or sleeps when idle is empty.
    using Idle = std::function<void(qint64 realUs)>;
    virtual void wait(int ms, const Idle &idle = Idle()) = 0;
    // The real milliseconds that ms milliseconds of this clock take, for timers beside the engine.
    virtual int realMs(int ms) const { return ms; }

    QDateTime localNow() { return QDateTime::fromMSecsSinceEpoch(wallMs(), Qt::LocalTime); }
    QDateTime utcNow() { return QDateTime::fromMSecsSinceEpoch(wallMs(), Qt::UTC); }
};

// The system clock; waits sleep.
class SystemClock : public AgnssClock
{
public:
    qint64 nowMs() override;
    void wait(int ms, const Idle &idle = Idle()) override;
};

// Starts at the system time and runs factor times faster: a wait of ms sleeps ms / factor. Its wall
// clock is the system's.
class ScaledClock : public AgnssClock
{
public:
    explicit ScaledClock(double factor);
    qint64 nowMs() override;
    qint64 wallMs() override;
    void wait(int ms, const Idle &idle = Idle()) override;
    int realMs(int ms) const override;
    double factor() const { return m_factor; }

private:
    double m_factor;
    qint64 m_origin;
    QElapsedTimer m_elapsed;
};

// The clock asked for by TESSAROX_AGNSS_CLOCK_SCALE=<factor> (a number above 0): a ScaledClock, for
// demonstrations and tests against a simulated receiver running just as fast; null when unset.
std::shared_ptr<AgnssClock> clockFromEnvironment();
