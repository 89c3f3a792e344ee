// Frames per second of the real frame, headless: a packed version-2 game whose room holds 10,000
// walkers on an instance layer, their compiled step event written through the game-code facade
// (x, y and the game variable hp by slot), against the same game with an empty room, whose
// frame is the shell's fixed cost. The room's speed is so high that no frame waits. Nothing is
// drawn: the run is headless on the null device and the walkers have no sprite, so the draw pass
// only walks them; the names say so. Target: the 10,000-walker frame at 60 frames per second or
// better.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/game/facade_walker.h"
#include "engine/app/frame/frame_loop.h"
#include "engine/app/frame/room_pass_world.h"
#include "engine/app/run/run_state.h"
#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/report/process_exit.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/variables/variable_access.h"
#include "game/facade/engine_variable_access.h"
#include "game/registry/game_registry.h"
#include "tests/engine/app/packed_fixture.h"
#include "tests/engine/app/program_pass.h"

namespace vornak {
namespace {

constexpr int kWalkers = 10000;
constexpr int kFirstId = 100001;

// hp = 1e9
void WalkerCreate(CInstance* self, CInstance* other) {
    game::GameCode code("wzl_Object_walker_Create_0", self, other);
    code.Self(game::var::hp) = bench::kWalkerHp;
}

/// The game's compiled functions followed by the walker's two events.
void FillLink(CompiledGameLink* link) {
    static const std::vector<CompiledFunction> functions = [] {
        CompiledGameLink game{};
        game::Registry_FillLink(&game);
        std::vector<CompiledFunction> all(game.compiledFunctions,
                                          game.compiledFunctions + game.compiledFunctionCount);
        all.push_back({"wzl_Object_walker_Create_0", nullptr, WalkerCreate});
        all.push_back({"wzl_Object_walker_Step_0", nullptr, bench::WalkerStep});
        return all;
    }();
    game::Registry_FillLink(link);
    link->compiledFunctionCount = static_cast<int32_t>(functions.size());
    link->compiledFunctions = functions.data();
}

/// The description of a game with one room of `walkers` walkers on its instance layer.
std::string WalkerGame(int walkers) {
    std::string ids, instances;
    for (int i = 0; i < walkers; ++i) {
        const std::string id = std::to_string(kFirstId + i);
        ids += (i == 0 ? "" : ",") + id;
        instances += std::string(i == 0 ? "" : ",") + R"({"x": )" + std::to_string(i % 1000) + R"(, "y": )" +
                     std::to_string(i / 10) + R"(, "object": 0, "id": )" + id + "}";
    }
    return R"({"header": {"bytecode_version": 17, "config_name": "Default", "project_name": "frames",
                          "window_width": 64, "window_height": 48, "room_order": [0], "major_version": 2},
               "code": [{"name": "wzl_Object_walker_Create_0"}, {"name": "wzl_Object_walker_Step_0"}],
               "objects": [{"name": "walker", "events": [[{"subtype": 0, "code": 0}], [], [], [{"subtype": 0, "code": 1}]]}],
               "rooms": [{"name": "room_walkers", "width": 1000, "height": 1000, "speed": 1000000, "format_level": 2,
                          "instances": [)" +
           instances + R"(], "layers": [{"name": "Instances", "id": 1, "kind": "instances", "depth": 0,
                          "instances": [)" +
           ids + "]}]}]}";
}

/// The steps the last walker has taken, read from its hp; -1 when it is not there.
double WalkerSteps(int walkers) {
    CInstance* walker = Instance_FindById(kFirstId + walkers - 1);
    RValue hp = RValue_MakeEmpty(KIND_UNDEFINED);
    if (walker == nullptr ||
        !Variable_GetOnInstance(walker, kScriptVariableIdBase + game::var::hp, kNoArrayIndex, &hp))
        return -1;
    return bench::kWalkerHp - hp.real;
}

/// Frames of the packed game with `walkers` walkers until the benchmark has its time.
void RunFrames(benchmark::State& state, int walkers) {
    PackedFixture files;
    RoomPassWorld world;
    const ExitHandler previousExit = Process_SetExitHandler(ThrowOnExit);
    Runner_SetWorld(&world);
    Runner_SetLinkFiller(FillLink);
    game::Game_InstallEngineVariableAccess();
    const std::string game = files.Pack("frames", WalkerGame(walkers));
    if (game.empty() || RunProgramPass({"vornak", "-headless", "-game", game}) != 0) {
        state.SkipWithError("the walker game did not start");
    } else {
        Run_Clocks().timingWait = false;
        for (auto _ : state) {
            Run_Frame();
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations()); // frames per second
        if (walkers > 0 && WalkerSteps(walkers) != static_cast<double>(state.iterations()))
            state.SkipWithError("the walkers did not step once a frame");
    }
    EndProgramPass(world);
    Process_SetExitHandler(previousExit);
}

void BM_FrameOf10000Walkers_NullDeviceNoDrawing(benchmark::State& state) {
    RunFrames(state, kWalkers);
}
BENCHMARK(BM_FrameOf10000Walkers_NullDeviceNoDrawing)->Unit(benchmark::kMillisecond);

void BM_FrameOfAnEmptyRoom_NullDeviceNoDrawing(benchmark::State& state) {
    RunFrames(state, 0);
}
BENCHMARK(BM_FrameOfAnEmptyRoom_NullDeviceNoDrawing)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
