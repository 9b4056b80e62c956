#pragma once
// The test engine's clock: the moments it records, the dates and times it writes, and its waits
// between ticks all come from here, so a test can run a series on virtual time (waits advance the
// clock at once) or on real time running faster.

#include <QDateTime>
#include <QElapsedTimer>
#include <functional>

class AgnssClock
{
public:
    virtual ~AgnssClock() = default;
    // Milliseconds since the epoch.
    virtual qint64 nowMs() = 0;
    // Spends the real time of ms milliseconds of this clock in idle(realMicroseconds) (the engine reads
    // its receiver meanwhile), or sleeps when idle is empty.
    using Idle = std::function<void(qint64 realUs)>;
    virtual void wait(int ms, const Idle &idle = Idle()) = 0;

    QDateTime localNow() { return QDateTime::fromMSecsSinceEpoch(nowMs(), Qt::LocalTime); }
    QDateTime utcNow() { return QDateTime::fromMSecsSinceEpoch(nowMs(), Qt::UTC); }
};

// The system clock; waits sleep.
class SystemClock : public AgnssClock
{
public:
    qint64 nowMs() override;
    void wait(int ms, const Idle &idle = Idle()) override;
};

// Starts at the system time and runs factor times faster: a wait of ms sleeps ms / factor.
class ScaledClock : public AgnssClock
{
public:
    explicit ScaledClock(double factor);
    qint64 nowMs() override;
    void wait(int ms, const Idle &idle = Idle()) override;
    double factor() const { return m_factor; }

private:
    double m_factor;
    qint64 m_origin;
    QElapsedTimer m_elapsed;
};
