#include "platform/gpu/opengl/mutex_teardown.h"

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <ctime>

namespace {

using MutexDestroy = int (*)(pthread_mutex_t*);

// Long enough for a holder taken off its CPU just before it lets go to run again; a holder that
// never lets go (a library's own fault) is waited for no longer.
constexpr time_t kMostWaitSeconds = 1;

/// Waits until no other thread holds `mutex`, or the longest wait has passed.
void WaitForOtherHolder(pthread_mutex_t* mutex) {
    if (pthread_mutex_trylock(mutex) == 0) {
        pthread_mutex_unlock(mutex);
        return;
    }
    // Held by the caller itself: the destroy fails as it would have.
    if (mutex->__data.__owner == gettid()) return;
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += kMostWaitSeconds;
    if (pthread_mutex_clocklock(mutex, CLOCK_MONOTONIC, &deadline) == 0) pthread_mutex_unlock(mutex);
}

MutexDestroy NextDestroy() {
    static const auto next = reinterpret_cast<MutexDestroy>(dlsym(RTLD_NEXT, "pthread_mutex_destroy"));
    return next;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int pthread_mutex_destroy(pthread_mutex_t* mutex) noexcept {
    WaitForOtherHolder(mutex);
    return NextDestroy()(mutex);
}

namespace vornak::gpu {

bool MutexTeardown_WaitsForHolder() {
    void* taken = dlsym(RTLD_DEFAULT, "pthread_mutex_destroy");
    Dl_info taken_from{}, own{};
    return taken != nullptr && dladdr(taken, &taken_from) != 0 &&
           dladdr(reinterpret_cast<void*>(&WaitForOtherHolder), &own) != 0 &&
           taken_from.dli_fbase == own.dli_fbase;
}

} // namespace vornak::gpu
