// One collector step against a full mark of the same heap: 100,000 live objects held by
// 1,000 old holders that the global-variables object holds, and 10,000 new objects per step
// that replace the previous step's young objects in the holders (so each step's young objects
// become garbage a step later).
// Target: the step at most a quarter of the full mark.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/gc/collector_link.h"
#include "engine/core/gc/gc_collect.h"
#include "engine/core/gc/gc_collector.h"
#include "engine/core/gc/gc_thread.h"
#include "engine/core/objects/object_base.h"

namespace {

using namespace vornak;

constexpr int kHolders = 1000;
constexpr int kLivePerHolder = 100;
constexpr int kNewPerStep = 10000;
constexpr int kYoungSlot = kLivePerHolder;

std::vector<WZObjectBase*> g_holders;

void Store(WZObjectBase* container, std::int32_t slot, WZObjectBase* target) {
    RValue value = RValue_MakeEmpty(KIND_OBJECT);
    value.obj = target;
    CollectorContainerScope scope(container);
    RValue_Assign(WZObjectBase_SlotPtr(container, slot), &value);
}

/// Builds the live heap and ages it into the old generations.
void BuildHeap(bool multithreaded) {
    GC_Init(true);
    GC_SetMultithreaded(multithreaded);
    GC_StartThread();
    WZObjectBase* global = WZObjectBase_AllocFromPool(kHolders, KIND_UNSET, true);
    GC_AdoptGlobalObject(global);
    for (int h = 0; h < kHolders; ++h) {
        WZObjectBase* holder = WZObjectBase_AllocFromPool(0, KIND_UNSET, false);
        g_holders.push_back(holder);
        Store(global, h, holder);
        for (int i = 0; i < kLivePerHolder; ++i)
            Store(holder, i, WZObjectBase_AllocFromPool(0, KIND_UNSET, false));
    }
    for (int frame = 0; frame < 3; ++frame)
        GC_Collect(3, frame, true);
}

void TearDownHeap() {
    GC_Finish();
    GC_WaitForThread();
    GC_Init(false);
    g_holders.clear();
    WZObjectBase_FreePool();
}

void AddYoungObjects() {
    for (int i = 0; i < kNewPerStep; ++i)
        Store(g_holders[i % kHolders], kYoungSlot + i / kHolders,
              WZObjectBase_AllocFromPool(0, KIND_UNSET, false));
}

void BM_GCStep(benchmark::State& state) {
    BuildHeap(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        AddYoungObjects();
        state.ResumeTiming();
        GC_Step();
    }
    TearDownHeap();
}
BENCHMARK(BM_GCStep)->Arg(0)->Arg(1)->ArgName("thread")->Unit(benchmark::kMicrosecond);

/// The common step: a generation-0 collection, which the escalation rules interleave with
/// older ones that BM_GCStep averages in.
void BM_YoungCollection(benchmark::State& state) {
    BuildHeap(false);
    std::int32_t frame = 10;
    for (auto _ : state) {
        state.PauseTiming();
        GC_Collect(1, frame++, true);
        AddYoungObjects();
        state.ResumeTiming();
        GC_Collect(0, frame++, true);
    }
    TearDownHeap();
}
BENCHMARK(BM_YoungCollection)->Unit(benchmark::kMicrosecond);

void BM_FullMark(benchmark::State& state) {
    BuildHeap(false);
    AddYoungObjects();
    for (auto _ : state)
        benchmark::DoNotOptimize(GC_Mark(g_holders[0]));
    TearDownHeap();
}
BENCHMARK(BM_FullMark)->Unit(benchmark::kMicrosecond);

} // namespace
