/*
 * Wraps pthreads and the system clocks, and ties the stopping of a thread to its event waits. A
 * thread begun by startTask finds its own record through tl_task; while it sleeps in waitEvent
 * that record names the event, so stopTask can set the stop flag, broadcast on that event and
 * join. jx_sleep is a timed wait on a private event and ends by the same path. Deadlines are read
 * through monotonicUs, which a replaced clock can take over, while the condition variables count
 * on CLOCK_MONOTONIC. The thread table and its count belong to g_taskTableLock; an event has its
 * own lock and flag.
 */
#include "jx_os.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

// ------------------------------------------------------------------ clocks

namespace {

std::atomic<int64_t (*)(void *)> g_monotonicUs{nullptr};
std::atomic<int64_t (*)(void *)> g_realtimeMs{nullptr};
std::atomic<void *> g_clockUser{nullptr};
std::atomic<int32_t> g_blockedWaits{0};
std::atomic<int32_t> g_clockWaits{0};

int64_t systemMonotonicUs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

int64_t monotonicUs()
{
    if (auto fn = g_monotonicUs.load())
        return fn(g_clockUser.load());
    return systemMonotonicUs();
}

bool monotonicReplaced()
{
    return g_monotonicUs.load() != nullptr;
}

timespec monotonicTimespec(int64_t us)
{
    // tv_nsec has to stay below 1,000,000,000 or the timed wait is refused: 1,500,000 us becomes 1
    // s and 500,000,000 ns.
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(us / 1000000);
    ts.tv_nsec = static_cast<long>((us % 1000000) * 1000);
    return ts;
}

} // namespace

void jx_os_set_clock(const St_clock_t *clock)
{
    // The user pointer goes in before the functions, and readers load the function first, so a
    // thread that picks up a newly set function also gets its user.
    g_clockUser.store(clock ? clock->user : nullptr);
    g_realtimeMs.store(clock ? clock->realtime_ms : nullptr);
    g_monotonicUs.store(clock ? clock->monotonic_us : nullptr);
}

int32_t jx_os_blocked_waits()
{
    return g_blockedWaits.load();
}

int32_t jx_os_clock_waits()
{
    return g_clockWaits.load();
}

void jx_os_clock_wait_begin()
{
    ++g_clockWaits;
}

void jx_os_clock_wait_end()
{
    --g_clockWaits;
}

void jx_console(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vfprintf(stdout, format, args);
    va_end(args);
    // The newline is added here, so formats come without one; the flush keeps lines from sitting
    // in the buffer when output goes to a pipe or file.
    fputc('\n', stdout);
    fflush(stdout);
}

// ------------------------------------------------------------------ mutex

struct St_mutex_impl
{
    pthread_mutex_t mutex;
};

// *mutex is written only on success; after -1 it holds its former value.
int jx_mutex_create(St_mutex_t *mutex)
{
    if (!mutex)
        return -1;
    auto *impl = new (std::nothrow) St_mutex_impl;
    if (!impl)
        return -1;
    if (pthread_mutex_init(&impl->mutex, nullptr) != 0) {
        delete impl;
        return -1;
    }
    *mutex = impl;
    return 0;
}

void jx_mutex_lock(St_mutex_t mutex)
{
    if (mutex)
        pthread_mutex_lock(&mutex->mutex);
}

void jx_mutex_unlock(St_mutex_t mutex)
{
    if (mutex)
        pthread_mutex_unlock(&mutex->mutex);
}

// A null or already cleared handle gives 0. When the system refuses the destroy, the result is -1
// and both the handle and its memory are kept.
int jx_mutex_close(St_mutex_t *mutex)
{
    if (!mutex || !*mutex)
        return 0;
    if (pthread_mutex_destroy(&(*mutex)->mutex) != 0)
        return -1;
    delete *mutex;
    *mutex = nullptr;
    return 0;
}

// ------------------------------------------------------------------ kit threads

struct St_task_t
{
    pthread_t thread{};
    jx_task_fn function = nullptr;
    void *argument = nullptr;
    char name[32] = {};
    bool stopping = false; // under the table lock: one stopTask per thread
    std::atomic<bool> stop{false};
    // The event this thread sleeps on, or null. waitEvent sets and clears it under that event's
    // lock; wakeForStop reads it without the lock, hence the atomic.
    std::atomic<St_event_t *> waitingOn{nullptr};
};

namespace {

pthread_mutex_t g_taskTableLock = PTHREAD_MUTEX_INITIALIZER;
St_task_t *g_tasks[JX_TASK_MAX] = {};
// Also the next free slot: entries 0 to count - 1 are in use and the rest are null.
uint32_t sg_uiThreadHANDLEIndex = 0; // threads in the table, under g_taskTableLock

// Null in threads that startTask did not create: no stop request reaches their waits and sleeps.
thread_local St_task_t *tl_task = nullptr;

void *taskEntry(void *argument)
{
    auto *task = static_cast<St_task_t *>(argument);
    tl_task = task;
    task->function(task->argument);
    return nullptr;
}

// Wakes the stopped thread out of whatever event it sleeps on; the waiter re-checks its stop flag.
void wakeForStop(St_task_t *task)
{
    St_event_t *event = task->waitingOn.load();
    if (event && event->created) {
        // Under the lock the broadcast comes either before the waiter tests its stop flag or once
        // it is asleep, not in between, where the wake-up would be lost.
        pthread_mutex_lock(&event->lock);
        pthread_cond_broadcast(&event->cond);
        pthread_mutex_unlock(&event->lock);
    }
}

} // namespace

// The table lock is held from the capacity test to the table entry, so two callers cannot take one
// slot and stopTask cannot meet a record whose thread id is not filled in yet. The new thread may
// run function before this returns. Its slot stays taken after function ends, until stopTask joins
// it.
St_task_t *startTask(jx_task_fn function, void *argument, const char *name, uint32_t stackSize)
{
    if (!function)
        return nullptr;
    pthread_mutex_lock(&g_taskTableLock);
    jx_console("sg_uiThreadHANDLEIndex in startTask is %u", sg_uiThreadHANDLEIndex);
    if (sg_uiThreadHANDLEIndex >= JX_TASK_MAX) {
        pthread_mutex_unlock(&g_taskTableLock);
        return nullptr;
    }
    auto *task = new (std::nothrow) St_task_t;
    if (!task) {
        pthread_mutex_unlock(&g_taskTableLock);
        return nullptr;
    }
    task->function = function;
    task->argument = argument;
    if (name)
        snprintf(task->name, sizeof task->name, "%s", name);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // A request for 65,536 bytes gets 262,144.
    pthread_attr_setstacksize(&attributes, std::max<uint32_t>(stackSize, JX_TASK_MIN_STACK));
    const int created = pthread_create(&task->thread, &attributes, taskEntry, task);
    pthread_attr_destroy(&attributes);
    if (created != 0) {
        pthread_mutex_unlock(&g_taskTableLock);
        delete task;
        return nullptr;
    }
    g_tasks[sg_uiThreadHANDLEIndex++] = task;
    jx_console("sg_uiThreadHANDLEInde in startTask is %u,pointer is %p", sg_uiThreadHANDLEIndex,
               static_cast<void *>(task));
    pthread_mutex_unlock(&g_taskTableLock);
    return task;
}

int stopTask(St_task_t *task)
{
    pthread_mutex_lock(&g_taskTableLock);
    jx_console("pvTask in stopTask is %p,sg_uiThreadHANDLEIndex is %u", static_cast<void *>(task), sg_uiThreadHANDLEIndex);
    uint32_t index = 0;
    while (task && index < sg_uiThreadHANDLEIndex && g_tasks[index] != task)
        ++index;
    // The order of the tests matters: the handle is only compared by address until it is found, so
    // one that is not in the table is turned away without reading its memory. A second caller gets
    // -1 while the first is still joining, and a thread cannot join itself.
    if (!task || index == sg_uiThreadHANDLEIndex || task->stopping || pthread_equal(task->thread, pthread_self())) {
        jx_console("out of the for,rcode is%d,sg_uiThreadHANDLEIndex is %u", -1, sg_uiThreadHANDLEIndex);
        pthread_mutex_unlock(&g_taskTableLock);
        return -1;
    }
    task->stopping = true;
    // Released before the join: the ending thread may need this lock itself, for instance in
    // jx_task_count, and both would wait forever.
    pthread_mutex_unlock(&g_taskTableLock);

    // The flag is set before waitingOn is read, while waitEvent stores waitingOn before it tests
    // the flag, so at least one side sees the other.
    task->stop.store(true);
    wakeForStop(task);
    pthread_join(task->thread, nullptr);

    pthread_mutex_lock(&g_taskTableLock);
    // Looked up again because other threads may have left the table during the join. Later entries
    // then move down one: with A, B, C and B stopped, C goes to slot 1 and the count becomes 2.
    for (index = 0; index < sg_uiThreadHANDLEIndex && g_tasks[index] != task; ++index) {
    }
    for (; index + 1 < sg_uiThreadHANDLEIndex; ++index)
        g_tasks[index] = g_tasks[index + 1];
    g_tasks[--sg_uiThreadHANDLEIndex] = nullptr;
    jx_console("out of the for,rcode is%d,sg_uiThreadHANDLEIndex is %u", 0, sg_uiThreadHANDLEIndex);
    pthread_mutex_unlock(&g_taskTableLock);
    delete task;
    return 0;
}

bool jx_task_stop_requested()
{
    return tl_task && tl_task->stop.load();
}

uint32_t jx_task_count()
{
    pthread_mutex_lock(&g_taskTableLock);
    const uint32_t count = sg_uiThreadHANDLEIndex;
    pthread_mutex_unlock(&g_taskTableLock);
    return count;
}

// ------------------------------------------------------------------ events

void jx_event_create(St_event_t *event)
{
    if (!event)
        return;
    // Fresh memory must hold created = 0; any other value there would skip the initialisation.
    if (!event->created) {
        pthread_condattr_t attributes;
        pthread_condattr_init(&attributes);
        // Has to match the clock behind systemMonotonicUs, from which the wake-up times are built;
        // wall-clock changes then do not move them.
        pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
        pthread_cond_init(&event->cond, &attributes);
        pthread_condattr_destroy(&attributes);
        pthread_mutex_init(&event->lock, nullptr);
        event->signalled = 0;
        event->created = 1;
        return;
    }
    pthread_mutex_lock(&event->lock);
    event->signalled = 0;
    pthread_mutex_unlock(&event->lock);
}

void jx_event_signal(St_event_t *event)
{
    if (!event || !event->created)
        return;
    pthread_mutex_lock(&event->lock);
    event->signalled = 1;
    pthread_cond_broadcast(&event->cond);
    pthread_mutex_unlock(&event->lock);
}

namespace {

// Waits for the flag under the event's lock; deadlineUs < 0 waits without limit. A kit thread's
// wait also ends at its stop request.
int waitEvent(St_event_t *event, int64_t deadlineUs, bool interruptible = true)
{
    // A null self skips the stop test and keeps waitingOn unset, which is how
    // jx_event_wait_through_stop sits out a stop request.
    St_task_t *self = interruptible ? tl_task : nullptr;
    const bool timed = deadlineUs >= 0;
    if (timed)
        ++g_clockWaits; // the deadline is fixed: from now on a clock step can end this wait
    pthread_mutex_lock(&event->lock);
    if (self)
        self->waitingOn.store(event);
    int result = -1;
    for (;;) {
        // Tested before the stop request and the deadline, so a signal already given wins over
        // both and a wait of 0 ms works as a poll. A broadcast wakes all sleepers, but the first
        // to get the lock clears the flag and the others go round again.
        if (event->signalled) {
            event->signalled = 0;
            result = 0;
            break;
        }
        if (self && self->stop.load())
            break;
        ++g_blockedWaits;
        if (deadlineUs < 0) {
            pthread_cond_wait(&event->cond, &event->lock);
        } else {
            const int64_t now = monotonicUs();
            if (now >= deadlineUs) {
                // This exit skips the decrement at the end of the loop, so the count is taken back
                // here.
                --g_blockedWaits;
                break;
            }
            // The condition variable knows only system time, so a deadline on a replaced clock is
            // approached in naps of 1,000 us. With that clock at 5,000,000 and a deadline of
            // 5,010,000, the loop goes on until the clock has moved by 10,000.
            const int64_t wakeUs = monotonicReplaced() ? systemMonotonicUs() + 1000 : deadlineUs;
            const timespec until = monotonicTimespec(wakeUs);
            pthread_cond_timedwait(&event->cond, &event->lock, &until);
        }
        --g_blockedWaits;
    }
    if (self)
        self->waitingOn.store(nullptr);
    pthread_mutex_unlock(&event->lock);
    if (timed)
        --g_clockWaits;
    return result;
}

} // namespace

void jx_event_wait(St_event_t *event)
{
    if (event && event->created)
        waitEvent(event, -1);
}

void jx_event_wait_through_stop(St_event_t *event)
{
    if (event && event->created)
        waitEvent(event, -1, false);
}

int jx_event_timedwait(St_event_t *event, int32_t ms)
{
    if (!event || !event->created)
        return -1;
    // Negative times count as 0. The product is 64-bit, since in 32 bits it would overflow above
    // 2,147,483 ms.
    return waitEvent(event, monotonicUs() + int64_t(std::max<int32_t>(ms, 0)) * 1000);
}

// ------------------------------------------------------------------ time

int jx_sleep(int32_t ms)
{
    // Nobody signals this event: the wait is a sleep on the kit's clock that a stop request ends.
    thread_local St_event_t sleeper{};
    if (!sleeper.created)
        jx_event_create(&sleeper);
    // The result is dropped, so a caller that must know whether the sleep was cut short has to ask
    // jx_task_stop_requested. Once a stop is requested, further sleeps return at once.
    jx_event_timedwait(&sleeper, ms);
    return 0;
}

int64_t jx_current_ms()
{
    if (auto fn = g_realtimeMs.load())
        return fn(g_clockUser.load());
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int64_t jx_micro_counter()
{
    return monotonicUs();
}

int jx_current_sec_nsec(int64_t *seconds, int64_t *nanoseconds)
{
    if (!seconds || !nanoseconds)
        return -1;
    // One reading serves both outputs, so they belong together: 1,234 ms gives 1 s and 234,000,000
    // ns.
    const int64_t ms = jx_current_ms();
    *seconds = ms / 1000;
    *nanoseconds = (ms % 1000) * 1000000;
    return 0;
}

namespace {

// Century years are leap only when divisible by 400: 2000 is, 2100 is not.
bool isLeapYear(int32_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

// Takes whole years, then whole months, off the day count; the rest is the zero-based day of the
// month. 951,782,400 s is 11,016 days: 1970 to 1999 use 10,957 and January 31, and the 28 left are
// fewer than the 29 of a leap February, which gives 29 February 2000.
int jx_calendar(int64_t seconds, St_calendar_t *calendar)
{
    if (!calendar || seconds < 0)
        return -1;
    static const int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int64_t days = seconds / 86400;
    const int64_t ofDay = seconds % 86400;
    int32_t year = 1970;
    while (days >= (isLeapYear(year) ? 366 : 365)) {
        days -= isLeapYear(year) ? 366 : 365;
        ++year;
    }
    int32_t month = 0;
    for (; month < 12; ++month) {
        const int32_t length = kMonthDays[month] + (month == 1 && isLeapYear(year) ? 1 : 0);
        if (days < length)
            break;
        days -= length;
    }
    calendar->year = year;
    calendar->month = month + 1;
    calendar->day = static_cast<int32_t>(days) + 1;
    calendar->hour = static_cast<int32_t>(ofDay / 3600);
    calendar->minute = static_cast<int32_t>(ofDay % 3600 / 60);
    calendar->second = static_cast<int32_t>(ofDay % 60);
    return 0;
}

int jx_shifted_calendar(int64_t *seconds, St_calendar_t *calendar, int32_t hours, int32_t minutes, int32_t add)
{
    if (!seconds || !calendar)
        return -1;
    const int64_t shift = int64_t(hours) * 3600 + int64_t(minutes) * 60;
    *seconds += add ? shift : -shift;
    // *seconds keeps the shifted value even when the conversion fails: 3,600 less 2 hours stores
    // -3,600 and returns -1.
    return jx_calendar(*seconds, calendar);
}
