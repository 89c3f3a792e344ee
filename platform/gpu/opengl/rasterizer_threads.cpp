#include "platform/gpu/opengl/rasterizer_threads.h"
#include "platform/gpu/opengl/gl_context.h"
#include "platform/gpu/opengl/mutex_teardown.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vornak::gpu {

namespace {

// More threads than the rasterizer takes are no use.
constexpr int kMaxRasterizerThreads = 32;

/// Why a rasterizer thread could write into a fence the driver has freed, or null where the
/// driver's destroys wait for it.
const char* WhyUnguarded(bool driver_takes_the_destroy, bool driver_known) {
    if (!driver_takes_the_destroy)
        return "the GL driver would destroy its mutexes through another pthread_mutex_destroy than the "
               "program's";
    if (!driver_known) return "no loaded library holds the vendor string of the GL driver's context";
    return nullptr;
}

} // namespace

int RasterizerThreads_For(int allowed_cpus) {
    return std::clamp(allowed_cpus, 1, kMaxRasterizerThreads);
}

void RasterizerThreads_Apply(DriverLearner learn_driver) {
    if (std::getenv("LP_NUM_THREADS") != nullptr) return;
    // Also what the learner's own display reads, so that it starts no threads.
    setenv("LP_NUM_THREADS", "0", 1);
    const bool takes = MutexTeardown_DriverTakesThisDestroy();
    if (const char* why = WhyUnguarded(takes, takes && learn_driver())) {
        std::fprintf(stderr, "The software rasterizer draws on the calling thread: %s.\n", why);
        return;
    }
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // Without the count the rasterizer stays on the calling thread.
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    const std::string threads = std::to_string(RasterizerThreads_For(CPU_COUNT(&allowed)));
    setenv("LP_NUM_THREADS", threads.c_str(), 1);
}

void RasterizerThreads_Apply() {
    RasterizerThreads_Apply(&LearnSurfacelessDriver);
}

void RasterizerThreads_LearnDriver(const void* vendor) {
    const bool known = MutexTeardown_LearnDriverAround(vendor);
    const char* threads = std::getenv("LP_NUM_THREADS");
    if (threads != nullptr && std::atoi(threads) == 0) return;
    const char* why = WhyUnguarded(MutexTeardown_DriverTakesThisDestroy(), known);
    static std::atomic<bool> told{false};
    if (why == nullptr || told.exchange(true)) return;
    const std::string set =
        threads != nullptr ? std::string("LP_NUM_THREADS=") + threads : "LP_NUM_THREADS unset";
    std::fprintf(stderr,
                 "The software rasterizer's threads (%s) run without the wait at a fence's teardown: %s.\n",
                 set.c_str(), why);
}

} // namespace vornak::gpu
