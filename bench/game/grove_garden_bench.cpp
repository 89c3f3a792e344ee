// One step of three flora souls' volleys in full flight (84 thorns standing in their lines) and
// three wandering hollows' fans (24 raised thorns) beside the player: each thorn runs its Step
// (shadow, queued draw, phase, contact test) and the draw handler drains the queue through their
// own Draw events; against as many plain projectile-parent instances that only queue the same draw
// and are drawn by the parent's Draw. Targets: at most 3x, and the step under 0.3 ms.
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
namespace spr = game::spr;
using game::testing::CallBuiltin;
using game::testing::SetGlobal;
using game::testing::SetVariable;

constexpr int kCasters = 3;
constexpr int kLines = 7, kLineThorns = 4, kFanThorns = 8;
constexpr int kThorns = kCasters * (kLines * kLineThorns + kFanThorns);
/// So small a frame time that no thorn's animation or life moves on while the benchmark runs.
constexpr double kFrozenDelta = 1e-12;

/// A thorn of `object` at (x, y) standing in its raised sprite, mid-animation.
int32_t StandingThorn(int32_t object, double x, double y, int32_t sprite) {
    const int32_t id = CallBuiltin("instance_create_layer", x, y, "Enemy_instances", object).int32();
    SetVariable(id, var::sprite_index, sprite);
    SetVariable(id, var::image_index, 1);
    return id;
}

double Along(const char* lengthdir, double distance, double angle) {
    return CallBuiltin(lengthdir, distance, angle).real();
}

/// The enemy tests' open level holding the volleys and fans around the player, and as many plain
/// projectile-parent instances at the same places for the baseline.
class GardenWorld final : public game::testing::EnemyTest {
  public:
    GardenWorld() {
        SetUp();
        handler = Instance_Find(nullptr, nullptr, obj::obj_draw_handler, 0);
        SetGlobal(var::camera_draw_x, 0);
        SetGlobal(var::camera_draw_y, 0);
        SetGlobal(var::alpha_depth_value, 1);
        BoxedPlayerAt(512, 512);
        for (int c = 0; c < kCasters; ++c) {
            const double cx = 300 + 200 * c, cy = 400;
            for (int k = 0; k < kLines; ++k) {
                const double angle = 270 - 67.5 + 22.5 * k;
                for (int t = 0; t < kLineThorns; ++t)
                    Add(lines, obj::obj_enemy_florasoul_spikes, cx + Along("lengthdir_x", 48 + 38 * t, angle),
                        cy + Along("lengthdir_y", 48 + 38 * t, angle));
            }
            for (int k = 0; k < kFanThorns; ++k)
                Add(fans, obj::obj_enemy_wanderinghollow_spikes,
                    cx + Along("lengthdir_x", 48, 180 + 22.5 * k),
                    700 + Along("lengthdir_y", 48, 180 + 22.5 * k));
        }
        SetGlobal(var::delta, kFrozenDelta);
    }
    void TestBody() override {}

    void Drain() const {
        game::GameCode code("wzl_Object_obj_draw_handler_Draw_0", handler, handler);
        game::DrawQueue_Drain(code, 0, 0);
    }

    CInstance* handler = nullptr;
    std::vector<CInstance*> lines, fans, plain;

  private:
    void Add(std::vector<CInstance*>& kind, int32_t object, double x, double y) {
        kind.push_back(Instance_Find(nullptr, nullptr, StandingThorn(object, x, y, spr::spr_1253), 0));
        const int32_t id = StandingThorn(obj::obj_enemy_projectile_parent, x, y, spr::spr_1253);
        plain.push_back(Instance_Find(nullptr, nullptr, id, 0));
    }
};

/// One world for the whole program; never torn down, since the process ends with it.
GardenWorld& World() {
    static GardenWorld* world = new GardenWorld;
    return *world;
}

void BM_GardenThorns(benchmark::State& state) {
    GardenWorld& world = World();
    if (world.handler == nullptr) state.SkipWithError("no draw handler");
    for (auto _ : state) {
        for (CInstance* thorn : world.lines)
            game::obj_enemy_florasoul_spikes_Step_0(thorn, thorn);
        for (CInstance* thorn : world.fans)
            game::obj_enemy_wanderinghollow_spikes_Step_0(thorn, thorn);
        world.Drain();
    }
    state.SetItemsProcessed(state.iterations() * kThorns);
}

void BM_PlainProjectiles(benchmark::State& state) {
    GardenWorld& world = World();
    if (world.handler == nullptr) state.SkipWithError("no draw handler");
    for (auto _ : state) {
        for (CInstance* projectile : world.plain) {
            game::GameCode code("wzl_Object_obj_enemy_projectile_parent_Draw_0", projectile, projectile);
            code.Script(game::scr_draw, game::DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
        }
        world.Drain();
    }
    state.SetItemsProcessed(state.iterations() * kThorns);
}

BENCHMARK(BM_GardenThorns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainProjectiles)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
