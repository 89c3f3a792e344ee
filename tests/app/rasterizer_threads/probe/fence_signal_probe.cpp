// Preloaded (LD_PRELOAD) into a run of the program: it widens the moment in which a rasterizer
// thread of llvmpipe holds a fence's lock after counting the fence complete, so that the driver's
// main thread, which reads the count without that lock, frees such a fence nearly every time it
// can, and it ends the run when a mutex is destroyed while another thread holds it: the thread
// would write its unlock into freed memory. At exit it tells how many signals it held, and on how
// many rasterizer threads.

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// A rasterizer thread broadcasts only to wake the waiters of a fence it has just counted
// complete, holding the fence's lock; the pause keeps the lock that much longer.
constexpr long kHeldNanoseconds = 300'000;

std::atomic<long> g_held{0};
std::atomic<int> g_rasterizer_threads{0};

bool OnRasterizerThread() {
    thread_local const bool rasterizer = [] {
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        const bool named = std::strncmp(name, "llvmpipe-", 9) == 0;
        if (named) ++g_rasterizer_threads;
        return named;
    }();
    return rasterizer;
}

template <typename Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

struct Report {
    ~Report() {
        std::fprintf(stderr, "fence-probe: %ld fence signals held on %d rasterizer threads\n", g_held.load(),
                     g_rasterizer_threads.load());
    }
} g_report;

} // namespace

extern "C" int pthread_cond_broadcast(pthread_cond_t* cond) noexcept {
    static const auto next = Next<int (*)(pthread_cond_t*)>("pthread_cond_broadcast");
    if (OnRasterizerThread()) {
        ++g_held;
        const timespec pause{0, kHeldNanoseconds};
        nanosleep(&pause, nullptr);
    }
    return next(cond);
}

extern "C" int pthread_mutex_destroy(pthread_mutex_t* mutex) noexcept {
    static const auto next = Next<int (*)(pthread_mutex_t*)>("pthread_mutex_destroy");
    if (mutex->__data.__lock != 0 && mutex->__data.__owner != gettid()) {
        static const char kMessage[] = "fence-probe: a mutex destroyed while another thread holds it\n";
        (void)!write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
        std::abort();
    }
    return next(mutex);
}
