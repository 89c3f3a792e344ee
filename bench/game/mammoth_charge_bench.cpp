// One step of the undead mammoth beast's charge through a level with 200 breakable props, its hit
// striking every prop inside its rectangle; against a plain C++ loop of the same rectangle test
// over the 200 props, in the same run. Targets: at most 2x the plain loop, and the step under
// 0.2 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/world/instances/instance_queries.h"
#include "game/enemies/minibosses/mammoth_beast.h"
#include "tests/game/enemies/enemy_test.h"

namespace vornak {
namespace {

namespace var = game::var;
namespace obj = game::obj;
using game::testing::CallBuiltin;
using game::testing::SetVariable;

constexpr int kColumns = 20, kRows = 10;
constexpr double kSpacing = 40, kFirstX = 120, kFirstY = 300;
constexpr double kBeastX = 500, kBeastY = 500;
/// The charge's hit: 8 px ahead along its heading (0), reaching 96 across and 64 up and down.
constexpr double kHitAhead = 8, kHitAcross = 96, kHitUpDown = 64;
/// The props' boxes reach 7 px from their origin.
constexpr double kPropReach = 7;
/// Long enough that the charge never stops steering while the benchmark runs.
constexpr double kSteering = 1e12;

struct PropPlace {
    double x, y;
};

/// The enemy tests' open level, its camera at (0, 0), with the beast charging east through a grid
/// of 200 props and the player far from both.
class ChargeWorld final : public game::testing::EnemyTest {
  public:
    ChargeWorld() {
        SetUp();
        CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 0, 0);
        BoxedPlayerAt(1000, 60);
        CallBuiltin("sprite_set_bbox", game::testing::kBoxSprite, game::testing::kBoxOrigin - kPropReach,
                    game::testing::kBoxOrigin - kPropReach, game::testing::kBoxOrigin + kPropReach,
                    game::testing::kBoxOrigin + kPropReach);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const PropPlace at{kFirstX + kSpacing * column, kFirstY + kSpacing * row};
                const int32_t id = CallBuiltin("instance_create_layer", at.x, at.y, "Asset_instances",
                                               obj::obj_breakable_asset)
                                       .int32();
                SetVariable(id, var::sprite_index, game::testing::kBoxSprite);
                SetVariable(id, var::mask_index, game::testing::kBoxSprite);
                props.push_back(at);
            }
        }
        const int32_t id = CallBuiltin("instance_create_layer", kBeastX, kBeastY, "Enemy_instances",
                                       obj::obj_enemy_mammothbeast)
                               .int32();
        beast = Instance_Find(nullptr, nullptr, id, 0);
        SetVariable(id, var::intro, 0);
        SetVariable(id, var::current_act, game::kMammothCharge);
        SetVariable(id, var::sprite_index, game::spr::spr_1367);
        SetVariable(id, var::bull_speed, 8);
        SetVariable(id, var::direction, 0);
        beastId = id;
    }
    void TestBody() override {}

    /// Back to where the charge started, still steering.
    void Rewind() const {
        SetVariable(beastId, var::x, kBeastX);
        SetVariable(beastId, var::y, kBeastY);
        SetVariable(beastId, var::direction, 0);
        SetVariable(beastId, var::idle_timer, kSteering);
    }

    CInstance* beast = nullptr;
    int32_t beastId = 0;
    std::vector<PropPlace> props;
};

ChargeWorld& World() {
    static ChargeWorld* world = new ChargeWorld;
    return *world;
}

void BM_MammothChargeStep(benchmark::State& state) {
    ChargeWorld& world = World();
    for (auto _ : state) {
        world.Rewind();
        game::obj_enemy_mammothbeast_Step_0(world.beast, world.beast);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.props.size()));
}

void BM_MammothChargePlainLoop(benchmark::State& state) {
    const std::vector<PropPlace> props = World().props;
    const double cx = kBeastX + kHitAhead, cy = kBeastY;
    for (auto _ : state) {
        int struck = 0;
        for (const PropPlace& p : props) {
            const bool inside = std::abs(p.x - cx) <= kHitAcross + kPropReach &&
                                std::abs(p.y - cy) <= kHitUpDown + kPropReach;
            struck += inside ? 1 : 0;
        }
        benchmark::DoNotOptimize(struck);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(props.size()));
}

BENCHMARK(BM_MammothChargeStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MammothChargePlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
