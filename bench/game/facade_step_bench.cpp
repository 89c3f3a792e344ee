// One step pass over 10,000 instances whose compiled step event, written through the game-code
// facade, reads and writes the built-in variables x and y and the game's own variable hp, against
// the same step on plain arrays: the same 10,000 walkers with the same fields (x and y in single
// precision, as an instance keeps its position; hp a double) in a std::vector of structs, in the
// same run. The facade's pass pays the event dispatch, the variable map and the position setter's
// effects on top of the arithmetic. Target: at most 3x. The same step written by hand against the
// engine's instances (position through the setter, hp through its slot), in the same pass, is
// shown beside them: the cost of the dispatch and the instances without the facade. So is a pass
// whose step does nothing: the floor that the event pass itself sets, printed against the plain
// arrays with no target, as is the hand-written step in a direct loop (the floor the instances
// set). The hand-written pass is measured against that direct loop: the pass's own cost, target
// at most 2x.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "bench/game/facade_walker.h"
#include "bench/game/ratio_report.h"
#include "engine/core/code/code_mode.h"
#include "engine/core/code/compiled_game_link.h"
#include "engine/core/code/compiled_game_variables.h"
#include "engine/data/object_chunk.h"
#include "engine/world/instances/instance.h"
#include "engine/world/objects/event_passes.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/variables/builtin_variables_init.h"
#include "engine/world/variables/variable_access.h"
#include "game/facade/engine_variable_access.h"
#include "game/registry/game_registry.h"

namespace vornak {
namespace {

namespace var = game::var;

constexpr int kInstances = 10000;

/// The walker written by hand: the position set once, hp changed in its slot.
void WalkerStepByHand(CInstance* self, CInstance*) {
    RValue* hp = Instance_VariableSlot(self, var::hp);
    float y = self->GetY() + 1;
    if (y > 1000) y = 0;
    self->SetPosition(static_cast<float>(self->GetX() + hp->real / 100), y);
    hp->real -= 1;
}

/// A step that does nothing: what is left is the pass.
void StandStill(CInstance*, CInstance*) {}

const CompiledFunction kFunctions[] = {{"wzl_Object_walker_Step_0", nullptr, bench::WalkerStep},
                                       {"wzl_Object_walker_Step_1", nullptr, WalkerStepByHand},
                                       {"wzl_Object_walker_Step_2", nullptr, StandStill}};

/// The walker objects. Each handles the step subtype of its own index (normal, begin, end), so
/// that each pass visits only its instances.
constexpr std::int32_t kFacadeWalker = EV_STEP_NORMAL;
constexpr std::int32_t kWalkerByHand = EV_STEP_BEGIN;
constexpr std::int32_t kStandingWalker = EV_STEP_END;
constexpr std::int32_t kObjects = 3;

/// The game's variables linked as the program links them, and three objects with kInstances
/// instances each: "walker" steps with WalkerStep, "walker_by_hand" with WalkerStepByHand,
/// "walker_standing" with StandStill. The
/// instances keep hp in their variable map, as the game's instances do (they have no slot array).
class FacadeWorld {
  public:
    FacadeWorld() {
        Code_SetCompiledMode(true);
        BuiltinVariables_Init();
        CompiledGameLink variables{};
        game::Registry_FillLink(&variables);
        LinkReport report;
        CompiledGame_NameVariables(variables, report);
        CompiledGame_ResolveVariableReferences(variables);
        g_instanceVariableCount = variables.instanceVariableCount;
        game::Game_InstallEngineVariableAccess();

        CompiledGameLink code{};
        code.compiledFunctionCount = kObjects;
        code.compiledFunctions = kFunctions;
        CompiledGame_BindCode(
            code, {"wzl_Object_walker_Step_0", "wzl_Object_walker_Step_1", "wzl_Object_walker_Step_2"});
        std::vector<std::optional<ObjectRecord>> records;
        for (const char* name : {"walker", "walker_by_hand", "walker_standing"}) {
            const auto object = static_cast<std::int32_t>(records.size());
            ObjectRecord& record = records.emplace_back(ObjectRecord{}).value();
            record.name = name;
            record.events.resize(kEventTypeCount);
            record.events[EV_STEP].push_back({object, object});
        }
        Object_LoadAll(records, true);
        ObjectLists_Rebuild(false);
        for (std::int32_t object = 0; object < kObjects; ++object) {
            for (int i = 0; i < kInstances; ++i) {
                auto& instance = instances[object].emplace_back(std::make_unique<CInstance>(
                    static_cast<float>(i), 0.0f, 100001 + object * kInstances + i, object, true));
                const game::GameCode code("wzl_Object_walker_Create_0", instance.get(), nullptr);
                code.Self(var::hp) = bench::kWalkerHp;
            }
        }
    }
    ~FacadeWorld() {
        for (auto& list : instances)
            list.clear();
        Object_FreeAll();
    }

    std::vector<std::unique_ptr<CInstance>> instances[kObjects];
};

FacadeWorld& World() {
    static FacadeWorld world;
    return world;
}

template <std::int32_t Object> void BM_StepPass(benchmark::State& state) {
    FacadeWorld& world = World();
    for (auto _ : state) {
        Event_DoStep(Object);
        benchmark::DoNotOptimize(world.instances[Object].front()->GetX());
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

/// The hand-written walkers' step called in a loop over their instances, in the pass's order,
/// without the pass.
void BM_DirectLoop(benchmark::State& state) {
    FacadeWorld& world = World();
    for (auto _ : state) {
        for (const auto& instance : world.instances[kWalkerByHand])
            WalkerStepByHand(instance.get(), instance.get());
        benchmark::DoNotOptimize(world.instances[kWalkerByHand].front()->GetX());
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

/// A walker as plain data: the fields the step reads and writes.
struct PlainWalker {
    float x, y;
    double hp;
};

void BM_PlainArrays(benchmark::State& state) {
    std::vector<PlainWalker> walkers(kInstances);
    for (int i = 0; i < kInstances; ++i)
        walkers[static_cast<size_t>(i)] = {static_cast<float>(i), 0.0f, bench::kWalkerHp};
    for (auto _ : state) {
        for (PlainWalker& walker : walkers) {
            walker.x = static_cast<float>(walker.x + walker.hp / 100);
            walker.y = static_cast<float>(walker.y + 1.0);
            if (walker.y > 1000) walker.y = 0;
            walker.hp -= 1;
        }
        benchmark::DoNotOptimize(walkers.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

BENCHMARK(BM_StepPass<kFacadeWalker>)->Name("WalkerStep/facade_pass");
BENCHMARK(BM_StepPass<kWalkerByHand>)->Name("WalkerStep/by_hand_pass");
BENCHMARK(BM_StepPass<kStandingWalker>)->Name("WalkerStep/empty_pass");
BENCHMARK(BM_DirectLoop)->Name("WalkerStep/direct_loop");
BENCHMARK(BM_PlainArrays)->Name("WalkerStep/plain_arrays");

} // namespace
} // namespace vornak

int main(int argc, char** argv) {
    return vornak::bench::RunWithRatios(argc, argv,
                                        {{"WalkerStep/facade_pass", "WalkerStep/plain_arrays", 3},
                                         {"WalkerStep/by_hand_pass", "WalkerStep/direct_loop", 2}},
                                        {{"WalkerStep/empty_pass", "WalkerStep/plain_arrays"},
                                         {"WalkerStep/direct_loop", "WalkerStep/plain_arrays"}});
}
