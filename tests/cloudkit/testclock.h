#pragma once
// A replaceable clock for the cloud kit's tests. Installed for its lifetime; the monotonic time
// runs with the system clock until frozen, then moves only when advanced. The wall clock can be
// set to a fixed time.

#include "jx_os.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

class TestClock
{
public:
    TestClock()
    {
        const St_clock_t clock{monotonic, realtime, this};
        jx_os_set_clock(&clock);
    }
    ~TestClock() { jx_os_set_clock(nullptr); }
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    void freeze()
    {
        m_frozenUs = nowUs();
        m_frozen = true;
    }
    // Runs on from the frozen time, at the system clock's pace.
    void thaw()
    {
        if (!m_frozen)
            return;
        m_offsetUs = m_frozenUs.load() - systemUs();
        m_frozen = false;
    }
    void advanceMs(int64_t ms)
    {
        if (m_frozen)
            m_frozenUs += ms * 1000;
        else
            m_offsetUs += ms * 1000;
    }
    int64_t nowUs() const { return m_frozen ? m_frozenUs.load() : systemUs() + m_offsetUs; }
    int64_t nowMs() const { return nowUs() / 1000; }
    void setWallClockMs(int64_t ms) { m_wallMs = ms; }

    // Advances the frozen clock in steps until done() holds, giving the kit's threads a moment of
    // real time to see each step (they look at a replaced clock every millisecond). Gives up after
    // maxSteps. Returns whether done() held.
    bool advanceUntil(const std::function<bool()> &done, int64_t stepMs, int maxSteps)
    {
        for (int step = 0; step < maxSteps; ++step) {
            if (done())
                return true;
            advanceMs(stepMs);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

private:
    static int64_t systemUs()
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    static int64_t monotonic(void *user) { return static_cast<TestClock *>(user)->nowUs(); }
    static int64_t realtime(void *user)
    {
        auto *clock = static_cast<TestClock *>(user);
        const int64_t fixed = clock->m_wallMs;
        if (fixed >= 0)
            return fixed;
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    std::atomic<bool> m_frozen{false};
    std::atomic<int64_t> m_frozenUs{0};
    std::atomic<int64_t> m_offsetUs{0};
    std::atomic<int64_t> m_wallMs{-1};
};
