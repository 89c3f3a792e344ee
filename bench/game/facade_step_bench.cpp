// One step pass over 10,000 instances whose compiled step event, written through the game-code
// facade, reads and writes the built-in variables x and y and the game's own variable hp, against
// the same arithmetic on plain arrays. Target: at most 3x.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "bench/game/facade_walker.h"
#include "engine/core/code_mode.h"
#include "engine/core/compiled_game_link.h"
#include "engine/core/compiled_game_variables.h"
#include "engine/data/object_chunk.h"
#include "engine/world/instances/instance.h"
#include "engine/world/objects/event_passes.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/variables/builtin_variables_init.h"
#include "game/facade/engine_variable_access.h"
#include "game/registry/game_registry.h"

namespace vornak {
namespace {

namespace var = game::var;

constexpr int kInstances = 10000;

const CompiledFunction kFunctions[] = {{"wzl_Object_walker_Step_0", nullptr, bench::WalkerStep}};

/// The game's variables linked as the program links them, and one object whose step event is
/// WalkerStep, with kInstances instances.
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
        code.compiledFunctionCount = 1;
        code.compiledFunctions = kFunctions;
        CompiledGame_BindCode(code, {"wzl_Object_walker_Step_0"});
        ObjectRecord record;
        record.name = "walker";
        record.events.resize(kEventTypeCount);
        record.events[EV_STEP].push_back({EV_STEP_NORMAL, 0});
        std::vector<std::optional<ObjectRecord>> records{record};
        Object_LoadAll(records, true);
        ObjectLists_Rebuild(false);
        for (int i = 0; i < kInstances; ++i) {
            instances.push_back(
                std::make_unique<CInstance>(static_cast<float>(i), 0.0f, 100001 + i, 0, true));
            game::VariableRef hp(instances.back().get(), nullptr, game::kTargetSelf,
                                 game::kGameVariableIdBase + var::hp, game::kNoArrayIndex);
            hp = bench::kWalkerHp;
        }
    }
    ~FacadeWorld() {
        instances.clear();
        Object_FreeAll();
    }

    std::vector<std::unique_ptr<CInstance>> instances;
};

FacadeWorld& World() {
    static FacadeWorld world;
    return world;
}

void BM_FacadeStepPass(benchmark::State& state) {
    FacadeWorld& world = World();
    for (auto _ : state) {
        Event_DoStep(EV_STEP_NORMAL);
        benchmark::DoNotOptimize(world.instances.front()->GetX());
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

void BM_PlainArrays(benchmark::State& state) {
    std::vector<double> x(kInstances), y(kInstances), hp(kInstances, 1e9);
    for (int i = 0; i < kInstances; ++i)
        x[static_cast<size_t>(i)] = i;
    for (auto _ : state) {
        for (size_t i = 0; i < x.size(); ++i) {
            x[i] += hp[i] / 100;
            y[i] = y[i] + 1;
            if (y[i] > 1000) y[i] = 0;
            hp[i] -= 1;
        }
        benchmark::DoNotOptimize(x.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

BENCHMARK(BM_FacadeStepPass)->Name("WalkerStep/facade_pass");
BENCHMARK(BM_PlainArrays)->Name("WalkerStep/plain_arrays");

} // namespace
} // namespace vornak

BENCHMARK_MAIN();
