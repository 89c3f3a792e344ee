// One step of the Solya family in view around the player: 27 hovering flesh plants and two each
// of the squid guard, the fish people and the fish beast, each running its own Step event,
// against as many instances of the enemy fixture type running only the enemy parent's end step.
// Targets: no slower than 4x the parent's end steps, and under 0.25 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_create.h"
#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/enemies/enemy_test.h"

namespace vornak {
namespace {

namespace var = game::var;

constexpr int kPlants = 27;
constexpr double kPlayerX = 400, kPlayerY = 400;

struct SolyaKind {
    int32_t object;
    void (*step)(CInstance*, CInstance*);
};

/// The packed game in an open level room with its grids, the player in view at (400, 400), the
/// Solya enemies about it aware of the player and, beside them, as many fixture enemies.
class SolyaWorld final : public game::testing::EnemyTest {
  public:
    SolyaWorld() {
        SetUp();
        PlayerAt(kPlayerX, kPlayerY);
        const SolyaKind kinds[] = {{game::obj::obj_enemy_squidguard, game::obj_enemy_squidguard_Step_0},
                                   {game::obj::obj_enemy_fishpeople, game::obj_enemy_fishpeople_Step_0},
                                   {game::obj::obj_enemy_fishbeast, game::obj_enemy_fishbeast_Step_0}};
        for (int i = 0; i < 6; ++i) {
            const SolyaKind& kind = kinds[i % 3];
            const float x = static_cast<float>(kPlayerX - 150 + i * 60),
                        y = static_cast<float>(kPlayerY + 60);
            CInstance* enemy = Instance_CreateDepth(kind.object, x, y, 0);
            game::testing::SetVariable(enemy->id, var::seen_player, 1);
            solya.push_back({enemy, kind.step});
        }
        for (int i = 0; i < kPlants; ++i) {
            const float x = static_cast<float>(kPlayerX - 130 + (i % 9) * 32);
            const float y = static_cast<float>(kPlayerY - 100 + (i / 9) * 40);
            CInstance* plant = Instance_CreateDepth(game::obj::obj_enemy_fleshplant, x, y, 0);
            game::testing::SetVariable(plant->id, var::current_act, 1);
            game::testing::SetVariable(plant->id, var::attack_timer, 1e9); // hovering throughout
            solya.push_back({plant, game::obj_enemy_fleshplant_Step_0});
        }
        for (size_t i = 0; i < solya.size(); ++i)
            fixtures.push_back(EnemyAt(kPlayerX - 100 + static_cast<double>(i) * 6, kPlayerY + 120));
    }

    void TestBody() override {}

    struct Stepped {
        CInstance* instance;
        void (*step)(CInstance*, CInstance*);
    };
    std::vector<Stepped> solya;
    std::vector<CInstance*> fixtures;
};

SolyaWorld& World() {
    static SolyaWorld* world = new SolyaWorld;
    return *world;
}

void BM_SolyaStep(benchmark::State& state) {
    SolyaWorld& world = World();
    for (auto _ : state) {
        for (const SolyaWorld::Stepped& enemy : world.solya)
            enemy.step(enemy.instance, enemy.instance);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.solya.size()));
}

void BM_ParentEndStep(benchmark::State& state) {
    SolyaWorld& world = World();
    for (auto _ : state) {
        for (CInstance* enemy : world.fixtures)
            game::obj_enemy_parent_Step_2(enemy, enemy);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.fixtures.size()));
}

BENCHMARK(BM_SolyaStep)->Name("Solya33/own_steps")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParentEndStep)->Name("Solya33/parent_end_steps")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
