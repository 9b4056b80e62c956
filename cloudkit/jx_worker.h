#pragma once
// The job ring served by "Worker_Thread": jobs run one at a time, in submission order. A job is
// copied into one of 20 fixed slots; a submitter may wait for its job and then gets the job's
// argument area back (that is how results return).

#include "jx_os.h"

#include <atomic>
#include <cstdint>

union St_jobarg_t
{
    int64_t value;
    void *pointer;
};

// Argument conventions: word 0 a length, word 1 the int32 result (initialised by the submitter),
// words 5 to 7 the job's pointer arguments.
enum { JX_JOB_LENGTH = 0, JX_JOB_RESULT = 1, JX_JOB_POINTER0 = 5, JX_JOB_POINTER1 = 6, JX_JOB_POINTER2 = 7 };

typedef void (*jx_job_fn)(St_jobarg_t *args);

struct St_job_t
{
    jx_job_fn function;
    jx_job_fn completion; // may be null
    St_jobarg_t args[8];
    St_event_t *done;     // set by the ring when the submitter waits
    int64_t enqueuedUs;   // set by the ring
};

enum { JX_WORKER_SLOTS = 20, JX_WORKER_MAX_PENDING = 19 };

// Owned by the running loop (published through St_worker_t::events while it runs). It lives in
// the worker itself, so a submitter woken as the loop ends never touches a vanished stack.
struct St_worker_events_t
{
    St_event_t wake;
    St_event_t done[JX_WORKER_SLOTS];
    int32_t outcome[JX_WORKER_SLOTS]; // 0 the job ran; -1 it was failed by a stop
    int64_t idleSinceUs;
    std::atomic<int32_t> stop;
};

struct St_worker_t
{
    St_mutex_t mutex;
    int32_t pending;
    int32_t state;        // 0 before the loop first runs, 2 once it runs
    int32_t writeIndex;
    int32_t readIndex;
    char name[32];
    St_job_t slots[JX_WORKER_SLOTS];
    std::atomic<St_worker_events_t *> events; // null while no loop runs
    uint32_t trace;       // bit 0: timing lines for every job on standard output
    St_worker_events_t eventStorage;
    St_event_t started;   // signalled when a loop has published its events
    St_event_t ended;     // signalled when a loop has ended
};

// 0; -1 when no loop runs or 19 jobs are pending already.
int jx_worker_submit(St_worker_t *worker, const St_job_t *job);
// As jx_worker_submit, then waits until the job has run and copies its argument area back.
// -1 also when the worker stopped before running the job (its result word then reads -1).
int jx_worker_submit_wait(St_worker_t *worker, St_job_t *job);
// Body of "Worker_Thread"; the argument is the St_worker_t.
void jx_worker_loop(void *worker);
// 0 stopped; -1 null worker; -2 no loop runs; -3 the loop did not end within 2,000 ms.
// Jobs still queued are failed with -1 and their waiting submitters woken.
int jx_worker_stop(St_worker_t *worker);
