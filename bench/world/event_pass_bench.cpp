// One step pass over 10,000 instances that handle Step, against a plain loop calling the same
// compiled handler on the same instances. Target: no slower than 2x, for a handler that does a
// small step's work (moves the instance and advances its image). A handler that does next to
// nothing (one addition) shows the dispatch cost alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/code/code_mode.h"
#include "engine/core/code/compiled_game_link.h"
#include "engine/data/object_chunk.h"
#include "engine/world/instances/instance.h"
#include "engine/world/objects/event_passes.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/objects/object_table.h"

namespace vornak {
namespace {

constexpr int kInstances = 10000;

void TinyStep(CInstance* self, CInstance*) {
    self->imageIndex += self->imageSpeed;
}

void SmallStep(CInstance* self, CInstance*) {
    const float x = self->GetX() + 1;
    self->SetPosition(x > 1000 ? 0 : x, self->GetY() + self->GetVSpeed());
    self->imageIndex += self->imageSpeed;
    if (self->imageIndex >= 8) self->imageIndex -= 8;
}

const CompiledFunction kFunctions[] = {{"wzl_Object_tiny_Step_0", nullptr, TinyStep},
                                       {"wzl_Object_small_Step_0", nullptr, SmallStep}};

/// Object 0 handles Step subtype 0 with TinyStep, object 1 subtype 1 with SmallStep; kInstances
/// instances of each.
class StepWorld {
  public:
    StepWorld() {
        Code_SetCompiledMode(true);
        CompiledGame_SetLinkFiller([](CompiledGameLink* link) {
            link->compiledFunctionCount = 2;
            link->compiledFunctions = kFunctions;
        });
        CompiledGameLink link{};
        CompiledGame_InitLink(&link);
        CompiledGame_BindCode(link, {"wzl_Object_tiny_Step_0", "wzl_Object_small_Step_0"});
        std::vector<std::optional<ObjectRecord>> records(2);
        for (std::int32_t code = 0; code < 2; ++code) {
            ObjectRecord record;
            record.name = code == 0 ? "tiny" : "small";
            record.events.resize(kEventTypeCount);
            // Each object handles its own step subtype, so that each pass visits only its instances.
            record.events[EV_STEP].push_back({code, code});
            records[static_cast<std::size_t>(code)] = record;
        }
        Object_LoadAll(records, true);
        ObjectLists_Rebuild(false);
        for (std::int32_t object = 0; object < 2; ++object) {
            for (int i = 0; i < kInstances; ++i) {
                instances[object].push_back(std::make_unique<CInstance>(
                    static_cast<float>(i), 0.0f, 100001 + object * kInstances + i, object, true));
            }
        }
    }
    ~StepWorld() {
        for (auto& list : instances)
            list.clear();
        Object_FreeAll();
    }

    std::vector<std::unique_ptr<CInstance>> instances[2];
};

StepWorld& World() {
    static StepWorld world;
    return world;
}

template <std::int32_t Object> void BM_StepPass(benchmark::State& state) {
    StepWorld& world = World();
    for (auto _ : state) {
        Event_DoStep(Object);
        benchmark::DoNotOptimize(world.instances[Object].front()->imageIndex);
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

template <std::int32_t Object> void BM_PlainLoop(benchmark::State& state) {
    StepWorld& world = World();
    const EventFn handler = kFunctions[Object].event;
    for (auto _ : state) {
        for (const auto& instance : world.instances[Object])
            handler(instance.get(), instance.get());
        benchmark::DoNotOptimize(world.instances[Object].front()->imageIndex);
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

BENCHMARK(BM_StepPass<1>)->Name("SmallStep/pass");
BENCHMARK(BM_PlainLoop<1>)->Name("SmallStep/plain_loop");
BENCHMARK(BM_StepPass<0>)->Name("TinyStep/pass");
BENCHMARK(BM_PlainLoop<0>)->Name("TinyStep/plain_loop");

} // namespace
} // namespace vornak

BENCHMARK_MAIN();
