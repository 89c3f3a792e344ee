#include "platform/gpu/opengl/rasterizer_threads.h"
#include "platform/gpu/opengl/gl_context.h"
#include "platform/gpu/opengl/mutex_teardown.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vornak::gpu {

namespace {

// More threads than the rasterizer takes are no use.
constexpr int kMaxRasterizerThreads = 32;

/// Success where the driver's destroys wait for a rasterizer thread still signalling a fence the
/// driver lets go; else why a thread could write into the freed fence. `learn_driver` learns the
/// driver's code, and runs only where the driver takes the program's destroy.
template <typename LearnDriver> PlatformStatus Guarded(const LearnDriver& learn_driver) {
    if (!MutexTeardown_DriverTakesThisDestroy())
        return PlatformStatus::Failure("the GL driver would destroy its mutexes through another "
                                       "pthread_mutex_destroy than the program's");
    return learn_driver();
}

void SayTheCallingThreadDraws(const std::string& why) {
    std::fprintf(stderr, "The software rasterizer draws on the calling thread: %s.\n", why.c_str());
}

} // namespace

int RasterizerThreads_For(int allowed_cpus) {
    return std::clamp(allowed_cpus, 1, kMaxRasterizerThreads);
}

void RasterizerThreads_Apply(DriverLearner learn_driver) {
    if (std::getenv("LP_NUM_THREADS") != nullptr) return;
    // Also what the learner's own display reads, so that it starts no threads.
    setenv("LP_NUM_THREADS", "0", 1);
    if (const PlatformStatus guarded = Guarded(learn_driver); !guarded) {
        SayTheCallingThreadDraws(guarded.Message());
        return;
    }
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        SayTheCallingThreadDraws(
            std::string("the CPUs the process may run on are not known (sched_getaffinity: ") +
            std::strerror(errno) + ")");
        return;
    }
    const std::string threads = std::to_string(RasterizerThreads_For(CPU_COUNT(&allowed)));
    setenv("LP_NUM_THREADS", threads.c_str(), 1);
}

void RasterizerThreads_Apply() {
    RasterizerThreads_Apply(&LearnSurfacelessDriver);
}

void RasterizerThreads_LearnDriver(const void* vendor) {
    const PlatformStatus learned = MutexTeardown_LearnDriverAround(vendor);
    const char* threads = std::getenv("LP_NUM_THREADS");
    if (threads != nullptr && std::atoi(threads) == 0) return;
    const PlatformStatus guarded = Guarded([&] { return learned; });
    static std::atomic<bool> told{false};
    if (guarded || told.exchange(true)) return;
    const std::string set =
        threads != nullptr ? std::string("LP_NUM_THREADS=") + threads : "LP_NUM_THREADS unset";
    std::fprintf(stderr,
                 "The software rasterizer's threads (%s) run without the wait at a fence's teardown: %s.\n",
                 set.c_str(), guarded.Message().c_str());
}

} // namespace vornak::gpu
