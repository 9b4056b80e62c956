#pragma once
// The time source of a firmware update worker: every wait and every time limit of the worker, its
// flows and its transfer goes through one clock, so tests can run the flows' 8, 15 and 30 second
// limits scaled down (or on a hand-driven clock) instead of waiting for them.

#include <QElapsedTimer>
#include <QtGlobal>

class UpdateClock
{
public:
    virtual ~UpdateClock() = default;
    // Monotonic milliseconds; only differences mean anything.
    virtual qint64 nowMs() = 0;
    // Blocks the calling thread for ms milliseconds of this clock's time.
    virtual void sleepMs(int ms) = 0;
};

// Wall time: what the program uses.
class SystemUpdateClock : public UpdateClock
{
public:
    SystemUpdateClock() { m_clock.start(); }
    qint64 nowMs() override { return m_clock.elapsed(); }
    void sleepMs(int ms) override;

private:
    QElapsedTimer m_clock;
};
