#pragma once
// The sleep of a loop that moves bytes on in batches (the output consumer, the recorder): a batch
// at least every cycle while bytes wait, at once when a producer has piled up `soonBytes` (so a fast
// receiver never fills a bounded buffer while the loop sleeps out its cycle), and no wake-up at all
// while nothing waits: the first bytes after a quiet spell end the sleep at once.
//
//   run():     m_wake.reset(); while (...) { move the waiting bytes on;
//                                            if (m_wake.sleep(msToNextCycle, stillWaiting) == Stop) break; }
//   producer:  before = size; append; m_wake.added(before, size);

#include "workersleep.h"

#include <atomic>
#include <functional>

class BatchWake
{
public:
    explicit BatchWake(int soonBytes) : m_soonBytes(soonBytes) {}
    BatchWake(const BatchWake &) = delete;
    BatchWake &operator=(const BatchWake &) = delete;

    // Any thread, after adding bytes to a buffer that held `before` and now holds `after` (after <=
    // before when the buffer overflowed and started afresh).
    void added(int before, int after);
    // Any thread: the worker moves what waits on at once, whatever is left of its cycle.
    void now() { m_sleep.work(); }

    // Worker thread: sleeps until the next batch is due, dueMs from now, or sooner when a producer
    // calls for it. When `waiting` says nothing waits, sleeps until the first bytes come instead.
    WorkerSleep::Woken sleep(int dueMs, const std::function<bool()> &waiting);

    // As WorkerSleep's: the owner stops the sleeps (its own stop flag set first); the worker forgets
    // an earlier stop as its run begins.
    void interrupt() { m_sleep.interrupt(); }
    void reset() { m_sleep.reset(); }

private:
    const int m_soonBytes;
    std::atomic<bool> m_idle{false}; // the worker sleeps until the first bytes
    WorkerSleep m_sleep;
};
