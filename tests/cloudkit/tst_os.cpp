// The cloud kit's OS layer: callback registry, one-shot events, job ring, kit threads, calendar.

#include "jx_callbackmgr.h"
#include "jx_os.h"
#include "jx_worker.h"
#include "testclock.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Exercises the kit's OS layer from outside, with small helpers that let one thread watch another.
// Callbacks and jobs report through atomics, and a shared gate event pins a worker's loop while a
// test fills or stops its queue. Threaded results start at 99, a value the tests don't expect from
// the kit, so a call that is still blocked can be told from one that came back. The thread-table
// test wants an empty task table at its end, so threads from earlier tests must have been stopped
// before it runs.
struct Calls
{
    std::atomic<int> count{0};
    std::atomic<int> lastId{-1};
};

// The cast is unchecked: user has to be the address of a Calls that lives as long as the
// registration does.
void countCall(void *user, int32_t id, const void *, int32_t)
{
    auto *calls = static_cast<Calls *>(user);
    ++calls->count;
    calls->lastId = id;
}

// Registered for id 1 next to countCall, it shows that one id can carry two registrations when
// callback and user differ.
void otherCallback(void *, int32_t, const void *, int32_t)
{
}

// The caller owns the entry storage and passes its address to create, so a Registry must stay
// where it was built. Of the 12 entries, 6 serve as buckets and the others take ids whose bucket
// is occupied.
struct Registry
{
    St_callbackmgr_t registry{};
    St_callback_entry_t entries[12]{};
    Registry() { jx_callbackmgr_create(&registry, entries, 12); }
    ~Registry() { jx_mutex_close(&registry.mutex); }
};

// Global because a job receives nothing but its argument words, and because a held job may still
// be waiting on it while the test body is being left.
St_event_t g_gate;
std::atomic<int> g_jobsRun{0};

// Counts after the gate, so g_jobsRun tells how many gated jobs were let go. One signal releases
// one job; two held jobs need two signals.
void gatedJob(St_jobarg_t *args)
{
    jx_event_wait(&g_gate);
    ++g_jobsRun;
    args[JX_JOB_RESULT].value = 1;
}

void quickJob(St_jobarg_t *args)
{
    ++g_jobsRun;
    args[JX_JOB_RESULT].value = 42;
    args[JX_JOB_LENGTH].value *= 2;
}

// The result word starts at -1, which neither job writes, so a job that ran (1 or 42) differs from
// one that did not.
St_job_t makeJob(jx_job_fn function, int64_t length = 0)
{
    St_job_t job{};
    job.function = function;
    job.args[JX_JOB_LENGTH].value = length;
    job.args[JX_JOB_RESULT].value = -1;
    return job;
}

// A worker with its loop running on a kit thread, stopped at the end of the test.
struct RunningWorker
{
    std::unique_ptr<St_worker_t> worker = std::make_unique<St_worker_t>();
    St_task_t *thread = nullptr;

    RunningWorker()
    {
        snprintf(worker->name, sizeof worker->name, "test");
        // The event has to exist before the thread starts, because a signal sent to an event that
        // was not yet created would be lost and the wait below would run its full 5000 ms.
        jx_event_create(&worker->started);
        thread = startTask(jx_worker_loop, worker.get(), "Worker_Thread", JX_TASK_STACK_SIZE);
        jx_event_timedwait(&worker->started, 5000);
    }
    ~RunningWorker()
    {
        // The loop is stopped before its thread, and both before the members are destroyed;
        // otherwise the loop could still be using the worker while unique_ptr frees it.
        jx_worker_stop(worker.get());
        stopTask(thread);
    }
};

int pendingJobs(St_worker_t *worker)
{
    // The loop changes the count on its own thread, so it is read under the worker's mutex.
    jx_mutex_lock(worker->mutex);
    const int pending = worker->pending;
    jx_mutex_unlock(worker->mutex);
    return pending;
}

void waitForStop(void *)
{
    while (!jx_task_stop_requested())
        jx_sleep(1000);
}

std::atomic<size_t> g_stackSize{0};

// Runs on the thread being measured and asks the system for the size really granted. If the query
// fails, size stays 0 and the comparison in the test fails too.
void measureStack(void *)
{
    pthread_attr_t attributes;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    g_stackSize = size;
}

} // namespace

class CloudKitOsTest : public QObject
{
    Q_OBJECT
private slots:
    void registryBucketsAndCapacity();
    void idsSharingABucketGetTheirOwnDispatches();
    void unregisteringAChainHeadKeepsASleepingWaiter();
    void signalBeforeWaitIsKept();
    void timedWaitFollowsTheKitClock();
    void fullRingRefusesUntilAJobHasRun();
    void submitAndWaitReturnsTheResultWord();
    void stopFailsAQueuedJobAndWakesItsSubmitter();
    void stopWithoutARunningLoop();
    void threadTableHoldsSixteen();
    void kitThreadStacks_data();
    void kitThreadStacks();
    void calendar_data();
    void calendar();
    void shiftedCalendar();
};

void CloudKitOsTest::registryBucketsAndCapacity()
{
    Registry r;
    QCOMPARE(r.registry.buckets, 6);
    QVERIFY(jx_callbackmgr_exists(&r.registry));
    Calls calls;
    QCOMPARE(jx_callbackmgr_register(&r.registry, &calls, 10000, countCall), 0);
    QCOMPARE(jx_callbackmgr_register(&r.registry, &calls, 149, countCall), 0);
    // The bucket is the id's remainder by 6: 10000 = 6 * 1666 + 4 and 149 = 6 * 24 + 5.
    QCOMPARE(r.entries[4].id, 10000);
    QCOMPARE(r.entries[5].id, 149);

    // The same id, callback and user again: refused, one entry stays.
    QCOMPARE(jx_callbackmgr_register(&r.registry, &calls, 149, countCall), -1);
    QCOMPARE(r.registry.used.load(), 2);
    jx_callbackmgr_dispatch(&r.registry, 149, nullptr, 0);
    QCOMPARE(calls.count.load(), 1);

    // Ids 1 to 4 bring the total to six, which is the limit although 12 entries exist. Id 4 shares
    // bucket 4 with 10000, so it needs an overflow entry.
    for (int id = 1; id <= 4; ++id)
        QCOMPARE(jx_callbackmgr_register(&r.registry, &calls, id, countCall), 0);
    QCOMPARE(jx_callbackmgr_register(&r.registry, &calls, 5, countCall), 2); // a seventh
    QCOMPARE(jx_callbackmgr_register(&r.registry, &calls, 5, nullptr), 2);
    QCOMPARE(jx_callbackmgr_register(nullptr, &calls, 5, countCall), 2);

    QCOMPARE(jx_callbackmgr_unregister(&r.registry, &calls, 4, countCall), 0);
    QCOMPARE(jx_callbackmgr_register(&r.registry, &calls, 5, countCall), 0); // room again
    QCOMPARE(jx_callbackmgr_unregister(&r.registry, &calls, 99, countCall), -1);
}

void CloudKitOsTest::idsSharingABucketGetTheirOwnDispatches()
{
    Registry r;
    Calls first;
    Calls second;
    QCOMPARE(jx_callbackmgr_register(&r.registry, &first, 1, countCall), 0);
    QCOMPARE(jx_callbackmgr_register(&r.registry, &second, 7, countCall), 0); // bucket 1 too: an overflow entry
    QCOMPARE(jx_callbackmgr_register(&r.registry, &second, 1, otherCallback), 0);
    jx_callbackmgr_dispatch(&r.registry, 7, nullptr, 0);
    QCOMPARE(first.count.load(), 0);
    QCOMPARE(second.count.load(), 1);
    // A timeout of 0 turns the wait into a query: it succeeds because the dispatch came first and
    // its signal was kept.
    QCOMPARE(jx_callbackmgr_wait_for(&r.registry, &second, 7, countCall, 0), 0);
    QCOMPARE(jx_callbackmgr_wait_for(&r.registry, &first, 1, countCall, 0), -1); // not dispatched
    QCOMPARE(jx_callbackmgr_wait_for(&r.registry, &first, 13, countCall, 0), -1); // not registered
}

void CloudKitOsTest::unregisteringAChainHeadKeepsASleepingWaiter()
{
    Registry r;
    Calls head;
    Calls middle;
    Calls last;
    QCOMPARE(jx_callbackmgr_register(&r.registry, &head, 1, countCall), 0);
    QCOMPARE(jx_callbackmgr_register(&r.registry, &middle, 7, countCall), 0);
    QCOMPARE(jx_callbackmgr_register(&r.registry, &last, 13, countCall), 0);
    St_callback_entry_t *waitedOn = nullptr;
    // Ids 1, 7 and 13 all leave remainder 1, so 7 sits in an overflow entry; it is searched by id
    // to avoid relying on which one.
    for (St_callback_entry_t &entry : r.entries) {
        if (entry.id == 7)
            waitedOn = &entry;
    }
    QVERIFY(waitedOn);

    std::atomic<int> waited{99};
    const int blockedBefore = jx_os_blocked_waits();
    std::thread waiter([&] { waited = jx_callbackmgr_wait_for(&r.registry, &middle, 7, countCall, 10000); });
    // The count rises once the waiter is truly asleep. Unregistering sooner could let it look up
    // its entry afterwards, and the case under test would not occur.
    QTRY_COMPARE_WITH_TIMEOUT(jx_os_blocked_waits(), blockedBefore + 1, 5000);

    QCOMPARE(jx_callbackmgr_unregister(&r.registry, &head, 1, countCall), 0);
    // If removal shifted later entries forward, the sleeper could end up on an entry that now
    // serves another id and miss its dispatch.
    QCOMPARE(waitedOn->id, 7); // not moved
    QVERIFY(waitedOn->callback == countCall);

    jx_callbackmgr_dispatch(&r.registry, 7, nullptr, 0);
    waiter.join();
    QCOMPARE(waited.load(), 0);
    QCOMPARE(middle.count.load(), 1);
    jx_callbackmgr_dispatch(&r.registry, 13, nullptr, 0); // the rest of the chain is still reachable
    QCOMPARE(last.count.load(), 1);
    jx_callbackmgr_dispatch(&r.registry, 1, nullptr, 0);
    QCOMPARE(head.count.load(), 0);

    // The free head takes a new registration and keeps the chain behind it.
    QCOMPARE(jx_callbackmgr_register(&r.registry, &head, 19, countCall), 0);
    QCOMPARE(r.entries[1].id, 19);
    jx_callbackmgr_dispatch(&r.registry, 13, nullptr, 0);
    QCOMPARE(last.count.load(), 2);
}

void CloudKitOsTest::signalBeforeWaitIsKept()
{
    St_event_t event{};
    QCOMPARE(jx_event_timedwait(&event, 0), -1); // never created
    // A signal before create must not add a second release: after create and one more signal,
    // exactly one wait succeeds.
    jx_event_signal(&event);
    jx_event_create(&event);
    jx_event_signal(&event);
    QCOMPARE(jx_event_timedwait(&event, 0), 0);
    QCOMPARE(jx_event_timedwait(&event, 0), -1); // one signal releases one wait

    Registry r;
    Calls calls;
    jx_callbackmgr_register(&r.registry, &calls, 149, countCall);
    jx_callbackmgr_dispatch(&r.registry, 149, nullptr, 0);
    QCOMPARE(jx_callbackmgr_wait_for(&r.registry, &calls, 149, countCall, 0), 0);
}

void CloudKitOsTest::timedWaitFollowsTheKitClock()
{
    TestClock clock;
    // With the clock frozen, the kit's time moves only when advanceUntil moves it, so the wait
    // can't run out merely because the machine is slow.
    clock.freeze();
    const int64_t start = clock.nowMs();
    St_event_t event{};
    jx_event_create(&event);
    std::atomic<int> result{99};
    std::thread waiter([&] { result = jx_event_timedwait(&event, 1000); });
    QVERIFY(clock.advanceUntil([&] { return result.load() != 99; }, 50, 100));
    waiter.join();
    QCOMPARE(result.load(), -1);
    QVERIFY2(clock.nowMs() - start >= 1000, "a timed wait ended before its time on the kit's clock");
}

void CloudKitOsTest::fullRingRefusesUntilAJobHasRun()
{
    RunningWorker running;
    St_worker_t *worker = running.worker.get();
    g_jobsRun = 0;
    jx_event_create(&g_gate);
    const St_job_t gated = makeJob(gatedJob);
    QCOMPARE(jx_worker_submit(worker, &gated), 0); // runs and holds the loop
    // Keeps the loop held after the first gate signal, so the quick jobs can't drain and g_jobsRun
    // rests at 1 while the next submit is tried.
    QCOMPARE(jx_worker_submit(worker, &gated), 0); // the next to run, also held
    const St_job_t quick = makeJob(quickJob);
    for (int i = 0; i < 17; ++i)
        QCOMPARE(jx_worker_submit(worker, &quick), 0);
    // The running job counts as pending: 2 gated and 17 quick make 19, and the next one is refused
    // instead of blocking the caller.
    QCOMPARE(jx_worker_submit(worker, &quick), -1); // 19 pending
    jx_event_signal(&g_gate);
    QTRY_COMPARE_WITH_TIMEOUT(g_jobsRun.load(), 1, 5000);
    QCOMPARE(jx_worker_submit(worker, &quick), 0);
    jx_event_signal(&g_gate);
    // 2 gated, 17 quick and the one accepted later make 20; the refused job must not appear in the
    // count.
    QTRY_COMPARE_WITH_TIMEOUT(g_jobsRun.load(), 20, 5000);
}

void CloudKitOsTest::submitAndWaitReturnsTheResultWord()
{
    RunningWorker running;
    St_job_t job = makeJob(quickJob, 21);
    QCOMPARE(jx_worker_submit_wait(running.worker.get(), &job), 0);
    // The job's words come back into the caller's own struct: length 21 was doubled to 42, and the
    // result word is the 42 that quickJob sets.
    QCOMPARE(job.args[JX_JOB_RESULT].value, int64_t(42));
    QCOMPARE(job.args[JX_JOB_LENGTH].value, int64_t(42));
    St_job_t nothing{};
    QCOMPARE(jx_worker_submit_wait(running.worker.get(), &nothing), 0); // a job without function still passes
}

void CloudKitOsTest::stopFailsAQueuedJobAndWakesItsSubmitter()
{
    RunningWorker running;
    St_worker_t *worker = running.worker.get();
    jx_event_create(&g_gate);
    const St_job_t gated = makeJob(gatedJob);
    QCOMPARE(jx_worker_submit(worker, &gated), 0);

    St_job_t queued = makeJob(quickJob);
    // Replaces makeJob's -1, so that the -1 found later must have been written by the stop.
    queued.args[JX_JOB_RESULT].value = 7;
    std::atomic<int> submitted{99};
    std::thread submitter([&] { submitted = jx_worker_submit_wait(worker, &queued); });
    QTRY_COMPARE_WITH_TIMEOUT(pendingJobs(worker), 2, 5000); // the held job and the queued one

    std::atomic<int> stopped{99};
    std::thread stopper([&] { stopped = jx_worker_stop(worker); });
    // The gate opens only after the stop flag is up. Opened earlier, the loop could take the
    // queued job and run it, leaving 42 as its result.
    QTRY_VERIFY_WITH_TIMEOUT(worker->eventStorage.stop.load() == 1, 5000);
    jx_event_signal(&g_gate);
    QTRY_VERIFY_WITH_TIMEOUT(submitted.load() != 99, 5000);
    submitter.join();
    stopper.join();
    QCOMPARE(submitted.load(), -1);
    QCOMPARE(queued.args[JX_JOB_RESULT].value, int64_t(-1));
    QCOMPARE(stopped.load(), 0);
    QCOMPARE(jx_worker_submit(worker, &gated), -1); // no loop runs any more
}

void CloudKitOsTest::stopWithoutARunningLoop()
{
    auto worker = std::make_unique<St_worker_t>();
    QCOMPARE(jx_worker_stop(worker.get()), -2);
    QCOMPARE(jx_worker_stop(nullptr), -1);
    const St_job_t job = makeJob(quickJob);
    QCOMPARE(jx_worker_submit(worker.get(), &job), -1);
}

void CloudKitOsTest::threadTableHoldsSixteen()
{
    QCOMPARE(stopTask(nullptr), -1);
    std::vector<St_task_t *> tasks;
    // Counts from what the table holds already, so the loop fills the remaining places whatever
    // that number is.
    while (jx_task_count() < JX_TASK_MAX) {
        St_task_t *task = startTask(waitForStop, nullptr, "waiter", 0);
        QVERIFY(task);
        tasks.push_back(task);
    }
    QVERIFY(!startTask(waitForStop, nullptr, "one too many", 0));
    QCOMPARE(stopTask(tasks.back()), 0);
    QCOMPARE(stopTask(tasks.back()), -1); // gone from the table
    tasks.back() = startTask(waitForStop, nullptr, "again", 0);
    QVERIFY(tasks.back());
    for (St_task_t *task : tasks)
        QCOMPARE(stopTask(task), 0);
    QCOMPARE(jx_task_count(), 0u);
}

void CloudKitOsTest::kitThreadStacks_data()
{
    QTest::addColumn<uint>("requested");
    QTest::addColumn<uint>("atLeast");
    QTest::newRow("default") << 0u << uint(JX_TASK_MIN_STACK);
    // 17984 is a request the kit may raise but not honour as it stands: the thread must still get
    // at least JX_TASK_MIN_STACK.
    QTest::newRow("the old kit size") << 17984u << uint(JX_TASK_MIN_STACK);
    QTest::newRow("the kit's own") << uint(JX_TASK_STACK_SIZE) << uint(256 * 1024);
    QTest::newRow("larger") << uint(1024 * 1024) << uint(1024 * 1024);
}

void CloudKitOsTest::kitThreadStacks()
{
    QFETCH(uint, requested);
    QFETCH(uint, atLeast);
    g_stackSize = 0;
    St_task_t *task = startTask(measureStack, nullptr, "stack", requested);
    QVERIFY(task);
    // The size is read right after this call, so it relies on stopTask returning only once the
    // thread has finished.
    QCOMPARE(stopTask(task), 0);
    QVERIFY2(g_stackSize.load() >= atLeast, qPrintable(QString::number(g_stackSize.load())));
}

void CloudKitOsTest::calendar_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("epoch") << qint64(0) << "1970-01-01 00:00:00";
    QTest::newRow("end of the first day") << qint64(86399) << "1970-01-01 23:59:59";
    QTest::newRow("leap day of 2000") << qint64(951782400) << "2000-02-29 00:00:00";
    // 2100 divides by 100 but not by 400, so 1 March directly follows 28 February; 2000 divides by
    // 400 and keeps its 29th.
    QTest::newRow("2100 is no leap year") << qint64(4107542400) << "2100-03-01 00:00:00";
    QTest::newRow("end of 2023") << qint64(1704067199) << "2023-12-31 23:59:59";
    QTest::newRow("leap day of 2024") << qint64(1709164800) << "2024-02-29 00:00:00";
}

void CloudKitOsTest::calendar()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, expected);
    St_calendar_t c{};
    QCOMPARE(jx_calendar(seconds, &c), 0);
    QCOMPARE(QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second),
             expected);
}

void CloudKitOsTest::shiftedCalendar()
{
    int64_t seconds = 1721617201; // 2024-07-22 03:00:01 UTC
    St_calendar_t c{};
    // The last argument picks the direction, 1 forward and 0 back. The shift is also written to
    // seconds: 03:00:01 plus 8 hours gives 11:00:01.
    QCOMPARE(jx_shifted_calendar(&seconds, &c, 8, 0, 1), 0);
    QCOMPARE(seconds, int64_t(1721617201 + 8 * 3600));
    QCOMPARE(c.day, 22);
    QCOMPARE(c.hour, 11);
    // Starts from the value already shifted: 11:00:01 less 8 hours 30 minutes is 02:30:01.
    QCOMPARE(jx_shifted_calendar(&seconds, &c, 8, 30, 0), 0);
    QCOMPARE(c.hour, 2);
    QCOMPARE(c.minute, 30);
    QCOMPARE(jx_calendar(0, nullptr), -1);
    QCOMPARE(jx_shifted_calendar(nullptr, &c, 1, 0, 1), -1);
}

QTEST_GUILESS_MAIN(CloudKitOsTest)
#include "tst_os.moc"
