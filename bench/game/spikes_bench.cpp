// One frame of a whole splash attack: 240 live splashes run their Step events (shadow, queued
// draw, contact test, frame hold) and the draw handler drains the queue, drawing each through its
// own Draw event; against the same 240 instances whose step only queues the same draw, drained the
// same way, in the same run. Targets: at most 2x, and the frame under 1 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_queries.h"
#include "game/render/draw_queue.h"
#include "tests/game/enemies/enemy_test.h"

namespace vornak {
namespace {

namespace var = game::var;
namespace obj = game::obj;
using game::testing::CallBuiltin;
using game::testing::SetGlobal;
using game::testing::SetVariable;

constexpr int kSplashes = 240;
/// Long enough that no splash sinks while the benchmark runs: every one stands on its raised frame.
constexpr double kStanding = 1e12;

/// The enemy tests' open level holding a splash attack's 240 splashes, 14 rings of 17 and two
/// more, standing raised around the middle of the room.
class SplashWorld final : public game::testing::EnemyTest {
  public:
    SplashWorld() {
        SetUp();
        handler = Instance_Find(nullptr, nullptr, obj::obj_draw_handler, 0);
        // What the draw handler provides while it draws a view.
        SetGlobal(var::camera_draw_x, 0);
        SetGlobal(var::camera_draw_y, 0);
        SetGlobal(var::alpha_depth_value, 1);
        for (int i = 0; i < kSplashes; ++i) {
            const double angle = 170 + (i % 17) * 200.0 / 17, radius = 34 + (i / 17) * 10;
            const double x = 512 + CallBuiltin("lengthdir_x", radius, angle).real();
            const double y = 512 + CallBuiltin("lengthdir_y", radius, angle).real();
            const int32_t id =
                CallBuiltin("instance_create_layer", x, y, "Instances", obj::obj_boss_putrus_splash).int32();
            SetVariable(id, var::duration, kStanding);
            SetVariable(id, var::image_index, 7);
            splashes.push_back(Instance_Find(nullptr, nullptr, id, 0));
        }
    }
    void TestBody() override {}

    void Drain() const {
        game::GameCode code("wzl_Object_obj_draw_handler_Draw_0", handler, handler);
        game::DrawQueue_Drain(code, 0, 0);
    }

    CInstance* handler = nullptr;
    std::vector<CInstance*> splashes;
};

/// One world for the whole program; never torn down, since the process ends with it.
SplashWorld& World() {
    static SplashWorld* world = new SplashWorld;
    return *world;
}

void BM_SplashRing(benchmark::State& state) {
    SplashWorld& world = World();
    if (world.handler == nullptr) state.SkipWithError("no draw handler");
    for (auto _ : state) {
        for (CInstance* splash : world.splashes)
            game::obj_boss_putrus_splash_Step_0(splash, splash);
        world.Drain();
    }
    state.SetItemsProcessed(state.iterations() * kSplashes);
}

void BM_SplashRingQueueOnly(benchmark::State& state) {
    SplashWorld& world = World();
    if (world.handler == nullptr) state.SkipWithError("no draw handler");
    for (auto _ : state) {
        for (CInstance* splash : world.splashes) {
            game::GameCode code("wzl_Object_obj_boss_putrus_splash_Step_0", splash, splash);
            code.Script(game::scr_draw, game::DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
        }
        world.Drain();
    }
    state.SetItemsProcessed(state.iterations() * kSplashes);
}

BENCHMARK(BM_SplashRing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplashRingQueueOnly)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
