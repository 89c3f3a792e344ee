#include <benchmark/benchmark.h>

#include "engine/core/timing/timing.h"
#include "engine/vm/profiler/profiler.h"

namespace vornak {
namespace {

// Target: a push/pop pair while profiling is active costs at most 3x two clock reads.
void BM_TwoClockReads(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Timing_Time());
        benchmark::DoNotOptimize(Timing_Time());
    }
}
BENCHMARK(BM_TwoClockReads);

void BM_ProfilerPushPopActive(benchmark::State& state) {
    Profiler_Init(nullptr, 0, "bench");
    Profiler_SetEnabled(true);
    Profiler_FrameBegin();
    for (auto _ : state) {
        Profiler_Push(kProfileBuiltin, 12);
        Profiler_Pop();
    }
    Profiler_FrameEnd();
    Profiler_Free();
}
BENCHMARK(BM_ProfilerPushPopActive);

} // namespace
} // namespace vornak
