#include "platform/gpu/opengl/rasterizer_threads.h"
#include "platform/gpu/opengl/mutex_teardown.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace vornak::gpu {

namespace {

// More threads than the rasterizer takes are no use.
constexpr int kMaxRasterizerThreads = 32;

} // namespace

int RasterizerThreads_For(int allowed_cpus) {
    return std::clamp(allowed_cpus, 1, kMaxRasterizerThreads);
}

void RasterizerThreads_Apply() {
    if (std::getenv("LP_NUM_THREADS") != nullptr) return;
    // A rasterizer thread could write into a fence the driver has freed.
    if (!MutexTeardown_DriverTakesThisDestroy()) {
        setenv("LP_NUM_THREADS", "0", 0);
        return;
    }
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    const std::string threads = std::to_string(RasterizerThreads_For(CPU_COUNT(&allowed)));
    setenv("LP_NUM_THREADS", threads.c_str(), 0);
}

} // namespace vornak::gpu
