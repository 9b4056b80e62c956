// Announces Qt's mutexes to ThreadSanitizer. Qt's own library is not built with the sanitizer, so
// it cannot see a QMutex being taken and released and would report every access that a QMutex
// guards as a race. Preloaded into a program built with -fsanitize=thread, this library stands in
// front of QMutex's lock operations and of QWaitCondition's waits (which release and retake the
// mutex) and tells the sanitizer about each of them.
//
//   CXX=clang++ cmake -S . -B build-tsan -G Ninja -DTESSAROX_TSAN=ON -DTESSAROX_BUILD_BENCH=OFF
//   cmake --build build-tsan --target test_feed_thread
//   cd build-tsan && TSAN_OPTIONS=ignore_noninstrumented_modules=1 ctest -R feed_thread
//
// ctest preloads it in such a build. Qt's internal locks (its event queues, connection lists and
// thread states) stay unseen: the sanitizer still reports races across queued and blocking queued
// deliveries and QThread::isRunning/isFinished, which Qt orders itself.

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

#include <dlfcn.h>

// The sanitizer's mutex annotations (see <sanitizer/tsan_interface.h>). Weak: in a program without
// the sanitizer (the shell and X server a test starts inherit the preload too) they are absent and
// the operations pass straight through.
extern "C" {
__attribute__((weak)) void __tsan_mutex_pre_lock(void *addr, unsigned flags);
__attribute__((weak)) int __tsan_mutex_post_lock(void *addr, unsigned flags, int recursion);
__attribute__((weak)) int __tsan_mutex_pre_unlock(void *addr, unsigned flags);
__attribute__((weak)) void __tsan_mutex_post_unlock(void *addr, unsigned flags);
}

namespace {

bool announced() { return __tsan_mutex_pre_lock != nullptr; }

constexpr unsigned kTryLock = 1 << 4;
constexpr unsigned kTryLockFailed = 1 << 5;

template <typename F>
F next(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

using LockFn = void (*)(QMutex *);
using TryLockFn = bool (*)(QMutex *, int);
using WaitFn = bool (*)(QWaitCondition *, QMutex *, unsigned long);
using WaitDeadlineFn = bool (*)(QWaitCondition *, QMutex *, QDeadlineTimer);

void announceUnlock(QMutex *mutex)
{
    if (announced()) {
        __tsan_mutex_pre_unlock(mutex, 0);
        __tsan_mutex_post_unlock(mutex, 0);
    }
}

void announceLock(QMutex *mutex)
{
    if (announced()) {
        __tsan_mutex_pre_lock(mutex, 0);
        __tsan_mutex_post_lock(mutex, 0, 0);
    }
}

} // namespace

void QMutex::lock() noexcept
{
    static const auto real = next<LockFn>("_ZN6QMutex4lockEv");
    if (announced())
        __tsan_mutex_pre_lock(this, 0);
    real(this);
    if (announced())
        __tsan_mutex_post_lock(this, 0, 0);
}

void QMutex::unlock() noexcept
{
    static const auto real = next<LockFn>("_ZN6QMutex6unlockEv");
    if (announced())
        __tsan_mutex_pre_unlock(this, 0);
    real(this);
    if (announced())
        __tsan_mutex_post_unlock(this, 0);
}

bool QMutex::tryLock(int timeout) noexcept
{
    static const auto real = next<TryLockFn>("_ZN6QMutex7tryLockEi");
    if (announced())
        __tsan_mutex_pre_lock(this, kTryLock);
    const bool locked = real(this, timeout);
    if (announced())
        __tsan_mutex_post_lock(this, locked ? kTryLock : kTryLock | kTryLockFailed, 0);
    return locked;
}

bool QWaitCondition::wait(QMutex *mutex, unsigned long time)
{
    static const auto real = next<WaitFn>("_ZN14QWaitCondition4waitEP6QMutexm");
    announceUnlock(mutex);
    const bool woken = real(this, mutex, time);
    announceLock(mutex);
    return woken;
}

bool QWaitCondition::wait(QMutex *mutex, QDeadlineTimer deadline)
{
    static const auto real = next<WaitDeadlineFn>("_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    announceUnlock(mutex);
    const bool woken = real(this, mutex, deadline);
    announceLock(mutex);
    return woken;
}
