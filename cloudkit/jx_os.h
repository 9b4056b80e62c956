#pragma once
// The kit's thin layer over the operating system: mutex handles, one-shot events, kit threads
// with cooperative stop, sleeps, clocks and the calendar conversion. Everything else in the kit
// goes through these instead of the platform. Diagnostics of this layer go to standard output.
//
// Waits on a monotonic clock. A kit thread's waits and sleeps end early when the thread is asked
// to stop, so stopTask never has to kill a thread. Tests can replace the clocks (jx_os_set_clock).

#include <pthread.h>

#include <atomic>
#include <cstdint>

// ------------------------------------------------------------------ mutex
// A handle; a null handle makes lock and unlock do nothing.
struct St_mutex_impl;
typedef St_mutex_impl *St_mutex_t;

int jx_mutex_create(St_mutex_t *mutex);   // 0, or -1 when the system refuses
void jx_mutex_lock(St_mutex_t mutex);
void jx_mutex_unlock(St_mutex_t mutex);
int jx_mutex_close(St_mutex_t *mutex);    // closes and clears a non-null handle; 0

// ------------------------------------------------------------------ one-shot event
// Signalling sets the flag and wakes every waiter; a successful wait consumes the flag, so one
// signal releases one wait, also when it came before the wait. An event never created cannot be
// signalled, and waits on it fail at once.
struct St_event_t
{
    int32_t signalled;
    pthread_cond_t cond;
    pthread_mutex_t lock;
    // cond and lock are initialised once and kept: a reset only clears the flag, so a thread still
    // sleeping on the event is never left on a re-made object.
    std::atomic<int32_t> created;
};

void jx_event_create(St_event_t *event);       // also the reset: flag 0
void jx_event_signal(St_event_t *event);
void jx_event_wait(St_event_t *event);
int jx_event_timedwait(St_event_t *event, int32_t ms); // 0 signalled; -1 time-out, stop request or never created
// A wait that a stop request does not end: for work that still refers to the waiter's memory.
void jx_event_wait_through_stop(St_event_t *event);

// ------------------------------------------------------------------ kit threads
// A thread handle. Up to 16 kit threads exist at a time (the table is process-wide).
struct St_task_t;
typedef void (*jx_task_fn)(void *argument);

enum { JX_TASK_MAX = 16 };
// The kit's threads carry 2 KiB lines, 3,448-byte records and TLS on their stacks: no kit thread
// gets less than this, whatever it asks for.
enum { JX_TASK_MIN_STACK = 256 * 1024 };
// What the kit asks for its own threads.
enum { JX_TASK_STACK_SIZE = JX_TASK_MIN_STACK };

St_task_t *startTask(jx_task_fn function, void *argument, const char *name, uint32_t stackSize);
// Asks the thread to stop, waits until it has ended and removes it from the table.
// 0; -1 for a null handle, one not in the table, or the calling thread itself.
int stopTask(St_task_t *task);
// True in a kit thread that has been asked to stop (its loops test this at every turn).
bool jx_task_stop_requested();
uint32_t jx_task_count();

// ------------------------------------------------------------------ time
int jx_sleep(int32_t ms);               // 0; ends early in a kit thread asked to stop
int64_t jx_current_ms();                // milliseconds since 1970-01-01 00:00 UTC
int64_t jx_micro_counter();             // monotonic microseconds
int jx_current_sec_nsec(int64_t *seconds, int64_t *nanoseconds); // nanoseconds: ms of the second x 1,000,000

struct St_calendar_t
{
    int32_t year;
    int32_t month;  // 1 to 12
    int32_t day;    // 1 to 31
    int32_t hour;
    int32_t minute;
    int32_t second;
};

int jx_calendar(int64_t seconds, St_calendar_t *calendar);   // 0; -1 for null or a time before 1970
// Adds (add != 0) or subtracts hours and minutes, stores the shifted seconds, then converts.
int jx_shifted_calendar(int64_t *seconds, St_calendar_t *calendar, int32_t hours, int32_t minutes, int32_t add);

// ------------------------------------------------------------------ replaceable clocks (tests)
// Null members (or a null clock) use the system clocks. With a replaced monotonic clock, timed
// waits and sleeps look at it every millisecond, since a changed clock wakes no sleeping thread.
struct St_clock_t
{
    int64_t (*monotonic_us)(void *user);
    int64_t (*realtime_ms)(void *user);
    void *user;
};
void jx_os_set_clock(const St_clock_t *clock);

// Number of threads blocked in an event wait right now (a diagnostic for tests).
int32_t jx_os_blocked_waits();
// Number of threads inside a timed wait or sleep right now, counted from the moment its end on the
// kit's clock is fixed until it returns. A test that moves a frozen clock on only while a thread
// is counted here knows the step lands inside that thread's wait (a diagnostic for tests).
int32_t jx_os_clock_waits();
// Counts the calling thread in jx_os_clock_waits from the moment its own wait's end on the kit's
// clock is fixed until the wait ends: for waits outside this layer (sockets) that count the clock
// themselves.
void jx_os_clock_wait_begin();
void jx_os_clock_wait_end();

// Diagnostic line of this layer (standard output).
void jx_console(const char *format, ...) __attribute__((format(printf, 1, 2)));
