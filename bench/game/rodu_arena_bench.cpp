// One step of the Rodu Rovu's arena at its busiest: 12 meat boys chasing the player and three
// spike lines of 13 spikes, all in view, each run by its own Step event; against a plain C++ loop
// of the same distance and rectangle tests for the same 51 positions, in the same run. Targets:
// at most 3x the plain loop, and the step under 0.5 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/world/instances/instance_queries.h"
#include "tests/game/enemies/enemy_test.h"

namespace vornak {
namespace {

namespace var = game::var;
namespace obj = game::obj;
using game::testing::CallBuiltin;
using game::testing::SetVariable;

constexpr int kMeatBoys = 12;
constexpr int kLines = 3;
constexpr int kSpikesPerLine = 13;
constexpr double kPlayerX = 320, kPlayerY = 60;
/// Long enough that no spike sinks while the benchmark runs: every one stands on its raised frame.
constexpr double kStanding = 1e12;

struct ArenaPlace {
    double x, y;
};

/// The enemy tests' open level, its camera at (0, 0), with the arena's 51 instances in view and
/// a player standing clear of all of them.
class ArenaWorld final : public game::testing::EnemyTest {
  public:
    ArenaWorld() {
        SetUp();
        CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 0, 0);
        BoxedPlayerAt(kPlayerX, kPlayerY);
        for (int i = 0; i < kMeatBoys; ++i) {
            const ArenaPlace at{40.0 + 45 * i, 250};
            const int32_t id = CallBuiltin("instance_create_layer", at.x, at.y, "Enemy_instances",
                                           obj::obj_enemy_yagamoer_meatboy)
                                   .int32();
            SetVariable(id, var::move_speed, 0); // chasing on the spot, so the arena stays as it is
            meatBoys.push_back(Instance_Find(nullptr, nullptr, id, 0));
            places.push_back(at);
        }
        for (int line = 0; line < kLines; ++line) {
            for (int i = 0; i < kSpikesPerLine; ++i) {
                const ArenaPlace at{100.0 + 32 * i, 150.0 + 40 * line};
                const int32_t id = CallBuiltin("instance_create_layer", at.x, at.y, "important_instances",
                                               obj::obj_enemy_yagamoer_spikes)
                                       .int32();
                SetVariable(id, var::duration, kStanding);
                SetVariable(id, var::image_index, 7);
                spikes.push_back(Instance_Find(nullptr, nullptr, id, 0));
                places.push_back(at);
            }
        }
    }
    void TestBody() override {}

    std::vector<CInstance*> meatBoys, spikes;
    std::vector<ArenaPlace> places;
};

ArenaWorld& World() {
    static ArenaWorld* world = new ArenaWorld;
    return *world;
}

void BM_RoduArenaStep(benchmark::State& state) {
    ArenaWorld& world = World();
    for (auto _ : state) {
        for (CInstance* boy : world.meatBoys)
            game::obj_enemy_yagamoer_meatboy_Step_0(boy, boy);
        for (CInstance* spike : world.spikes)
            game::obj_enemy_yagamoer_spikes_Step_0(spike, spike);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.places.size()));
}

void BM_RoduArenaPlainLoop(benchmark::State& state) {
    const std::vector<ArenaPlace> places = World().places;
    for (auto _ : state) {
        int touching = 0;
        for (const ArenaPlace& p : places) {
            const double distance = std::hypot(kPlayerX - p.x, kPlayerY - p.y);
            const bool overlaps =
                std::abs(kPlayerX - p.x) < 12 + 10 && std::abs(kPlayerY - p.y) < 12 + 20 && distance < 260;
            touching += overlaps ? 1 : 0;
        }
        benchmark::DoNotOptimize(touching);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(places.size()));
}

BENCHMARK(BM_RoduArenaStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoduArenaPlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
