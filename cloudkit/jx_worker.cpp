/*
 * Runs submitted jobs one after another on whichever thread executes the loop. A submission copies
 * the job into the slot at the write index and signals wake; the loop runs it in place at the read
 * index, advances, and then signals the slot's done event, after which a waiting submitter copies
 * the arguments back out. Indexes, the pending count and outcomes are shared under the worker's
 * mutex. The loop publishes its events pointer once everything is set up and clears it on exit, so
 * that pointer decides whether submissions and stops are accepted.
 */
#include "jx_worker.h"

#include <cstring>

namespace {

int64_t elapsedMs(int64_t sinceUs)
{
    return (jx_micro_counter() - sinceUs) / 1000;
}

// Queues a copy of the job; with waitSlot set, arranges a completion event and reports the slot.
int enqueue(St_worker_t *worker, const St_job_t *job, int32_t *waitSlot)
{
    if (!worker || !job)
        return -1;
    // The events pointer is published only after the loop has created the mutex, so a null here
    // also prevents locking a mutex that does not exist yet.
    St_worker_events_t *events = worker->events.load();
    if (!events)
        return -1;
    if (!job->function)
        jx_console(" %s NULL fun in job %p", worker->name, static_cast<const void *>(job));
    const int64_t startUs = jx_micro_counter();
    if (worker->trace & 1)
        jx_console(" %s job %p time %lldms", worker->name, static_cast<const void *>(job), 0LL);

    jx_mutex_lock(worker->mutex);
    // The loop may have ended since the unlocked read above. It clears the pointer under this
    // mutex, so a job stored after this check is either run or failed by the loop's final drain.
    if (worker->events.load() != events) {
        jx_mutex_unlock(worker->mutex);
        return -1;
    }
    // The running job still counts, because the loop lowers pending only after the job returns: 19
    // means one running and 18 waiting.
    if (worker->pending >= JX_WORKER_MAX_PENDING) {
        jx_mutex_unlock(worker->mutex);
        jx_console(" %s discardjob %p at time %lldms at line %d ", worker->name, static_cast<const void *>(job),
                   static_cast<long long>(jx_current_ms()), __LINE__);
        return -1;
    }
    const int32_t slot = worker->writeIndex;
    worker->slots[slot] = *job;
    worker->slots[slot].done = nullptr;
    if (waitSlot) {
        jx_event_create(&events->done[slot]);
        worker->slots[slot].done = &events->done[slot];
        *waitSlot = slot;
    }
    events->outcome[slot] = 0;
    worker->slots[slot].enqueuedUs = jx_micro_counter();
    worker->writeIndex = (slot + 1) % JX_WORKER_SLOTS;
    ++worker->pending;
    jx_mutex_unlock(worker->mutex);

    jx_event_signal(&events->wake);
    if (worker->trace & 1)
        jx_console(" %s job %p time %lldms", worker->name, static_cast<const void *>(job),
                   static_cast<long long>(elapsedMs(startUs)));
    return 0;
}

} // namespace

int jx_worker_submit(St_worker_t *worker, const St_job_t *job)
{
    return enqueue(worker, job, nullptr);
}

int jx_worker_submit_wait(St_worker_t *worker, St_job_t *job)
{
    int32_t slot = -1;
    if (enqueue(worker, job, &slot) != 0)
        return -1;
    // Taken from the worker itself, since the loop may already have ended and set the published
    // pointer to null.
    St_worker_events_t *events = &worker->eventStorage;
    // The job may still write through pointers into this caller's memory: wait until it has run
    // (or was failed by a stop), also when this thread is asked to stop meanwhile.
    jx_event_wait_through_stop(&events->done[slot]);
    jx_mutex_lock(worker->mutex);
    // One slot stays spare: with slots 0 to 18 pending, finishing slot 0 sends the next submission
    // to slot 19, and slot 0 is reused only after another job finishes.
    memcpy(job->args, worker->slots[slot].args, sizeof job->args);
    const int32_t outcome = events->outcome[slot];
    jx_mutex_unlock(worker->mutex);
    if (worker->trace & 1)
        jx_console(" %s job %p time %lldms", worker->name, static_cast<const void *>(job),
                   static_cast<long long>(elapsedMs(worker->slots[slot].enqueuedUs)));
    return outcome;
}

void jx_worker_loop(void *argument)
{
    auto *worker = static_cast<St_worker_t *>(argument);
    if (!worker) {
        jx_console("No worker...");
        return;
    }
    if (!worker->mutex && jx_mutex_create(&worker->mutex) != 0) {
        jx_console("Create Mutext failed");
        return;
    }
    St_worker_events_t *events = &worker->eventStorage;
    jx_event_create(&events->wake);
    for (St_event_t &done : events->done)
        jx_event_create(&done);
    events->stop = 0;
    events->idleSinceUs = jx_micro_counter();
    jx_event_create(&worker->ended);
    // Counters and indexes are reset before the pointer is stored, so no submission can land in a
    // ring that is about to be cleared.
    jx_mutex_lock(worker->mutex);
    worker->pending = 0;
    worker->readIndex = worker->writeIndex = 0;
    if (worker->state == 0)
        worker->state = 2;
    worker->events.store(events);
    jx_mutex_unlock(worker->mutex);
    jx_event_signal(&worker->started);

    // The stop flag is tested between jobs only; a job that has begun runs to its end.
    while (!events->stop && !jx_task_stop_requested()) {
        jx_mutex_lock(worker->mutex);
        const int32_t pending = worker->pending;
        St_job_t *job = &worker->slots[worker->readIndex];
        jx_mutex_unlock(worker->mutex);
        // One wake may stand for several jobs: the loop waits again only once it finds nothing
        // pending.
        if (pending == 0) {
            jx_event_wait(&events->wake);
            continue;
        }
        // The job runs without the mutex, so others can submit meanwhile. It must not wait for
        // another job on the same worker, because only this thread could run that one.
        if (job->function)
            job->function(job->args);
        else
            jx_console("Worker %s read a NULL point", worker->name);
        // Runs before the done event, so what it changes in the arguments reaches the waiting
        // submitter as well.
        if (job->completion)
            job->completion(job->args);

        jx_mutex_lock(worker->mutex);
        events->outcome[worker->readIndex] = 0;
        worker->readIndex = (worker->readIndex + 1) % JX_WORKER_SLOTS;
        if (--worker->pending == 0)
            events->idleSinceUs = jx_micro_counter();
        else if (worker->pending < 0)
            jx_console("Bug in worker");
        // Read before unlocking, because the slot is no longer pending and may be given to a new
        // job.
        St_event_t *done = job->done;
        jx_mutex_unlock(worker->mutex);
        jx_event_signal(done);
    }

    // Jobs still queued never run: fail them, so nobody waits for them for ever.
    jx_mutex_lock(worker->mutex);
    // The mutex is held for the whole drain, so woken submitters read their slots only after it,
    // when both the result word and the outcome are -1.
    while (worker->pending > 0) {
        St_job_t &job = worker->slots[worker->readIndex];
        job.args[JX_JOB_RESULT].value = -1;
        events->outcome[worker->readIndex] = -1;
        jx_event_signal(job.done);
        worker->readIndex = (worker->readIndex + 1) % JX_WORKER_SLOTS;
        --worker->pending;
    }
    worker->events.store(nullptr);
    jx_mutex_unlock(worker->mutex);
    jx_event_signal(&worker->ended);
}

int jx_worker_stop(St_worker_t *worker)
{
    if (!worker)
        return -1;
    St_worker_events_t *events = worker->events.load();
    if (!events)
        return -2;
    events->stop = 1;
    jx_event_signal(&events->wake);
    jx_event_timedwait(&worker->ended, 2000);
    // The published pointer decides the result, not the wait. After -3 the stop flag stays set, so
    // the loop still ends once its current job returns.
    return worker->events.load() ? -3 : 0;
}
