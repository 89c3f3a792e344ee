// One step of the Solya family in view around the player, each enemy running its own Step event,
// against as many instances of the enemy fixture type running only the enemy parent's end step:
// - 27 hovering flesh plants and two each of the squid guard, the fish people and the fish beast;
//   targets: no slower than 4x the parent's end steps, and under 0.25 ms;
// - four skull hives each with its nine plants, two whip hives and three children of god;
//   targets: no slower than 4x the parent's end steps, and under 0.3 ms.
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

struct Stepped {
    CInstance* instance;
    void (*step)(CInstance*, CInstance*);
};

/// One measured group: its Solya enemies and as many fixture enemies.
struct Group {
    std::vector<Stepped> solya;
    std::vector<CInstance*> fixtures;
};

/// The packed game in an open level room with its grids, the player in view at (400, 400) and
/// both groups about it, their Solya enemies aware of the player: plants and walking enemies,
/// and the stationary horrors (hives with their full broods, whip hives and children of god).
class SolyaWorld final : public game::testing::EnemyTest {
  public:
    SolyaWorld() {
        SetUp();
        PlayerAt(kPlayerX, kPlayerY);
        const SolyaKind kinds[] = {{game::obj::obj_enemy_squidguard, game::obj_enemy_squidguard_Step_0},
                                   {game::obj::obj_enemy_fishpeople, game::obj_enemy_fishpeople_Step_0},
                                   {game::obj::obj_enemy_fishbeast, game::obj_enemy_fishbeast_Step_0}};
        for (int i = 0; i < 6; ++i)
            Add(walkers, kinds[i % 3], kPlayerX - 150 + i * 60, kPlayerY + 60);
        for (int i = 0; i < kPlants; ++i)
            AddPlant(walkers, kPlayerX - 130 + (i % 9) * 32, kPlayerY - 100 + (i / 9) * 40);
        for (int hive = 0; hive < 4; ++hive) {
            const double hx = kPlayerX - 150 + hive * 100;
            CInstance* mother = Add(hives, {game::obj::obj_enemy_skullhive, game::obj_enemy_skullhive_Step_0},
                                    hx, kPlayerY - 180);
            game::testing::SetVariable(mother->id, var::spawn_tits, 9);
            for (int i = 0; i < 9; ++i) {
                CInstance* plant = AddPlant(hives, hx - 40 + (i % 3) * 40, kPlayerY - 240 + (i / 3) * 20);
                game::testing::SetVariable(plant->id, var::spawn_parent, mother->id);
            }
        }
        for (int i = 0; i < 2; ++i)
            Add(hives, {game::obj::obj_enemy_skullhive_melee, game::obj_enemy_skullhive_melee_Step_0},
                kPlayerX - 300 + i * 600, kPlayerY);
        for (int i = 0; i < 3; ++i)
            Add(hives, {game::obj::obj_enemy_childofgod, game::obj_enemy_childofgod_Step_0},
                kPlayerX - 200 + i * 200, kPlayerY + 180);
        AddFixtures(walkers, kPlayerY + 120);
        AddFixtures(hives, kPlayerY + 240);
    }

    void TestBody() override {}

    Group walkers, hives;

  private:
    static CInstance* Add(Group& group, const SolyaKind& kind, double x, double y) {
        CInstance* enemy = Instance_CreateDepth(kind.object, static_cast<float>(x), static_cast<float>(y), 0);
        game::testing::SetVariable(enemy->id, var::seen_player, 1);
        group.solya.push_back({enemy, kind.step});
        return enemy;
    }
    /// A plant hovering throughout.
    static CInstance* AddPlant(Group& group, double x, double y) {
        CInstance* plant =
            Add(group, {game::obj::obj_enemy_fleshplant, game::obj_enemy_fleshplant_Step_0}, x, y);
        game::testing::SetVariable(plant->id, var::current_act, 1);
        game::testing::SetVariable(plant->id, var::attack_timer, 1e9);
        return plant;
    }
    static void AddFixtures(Group& group, double y) {
        for (size_t i = 0; i < group.solya.size(); ++i)
            group.fixtures.push_back(EnemyAt(kPlayerX - 100 + static_cast<double>(i) * 6, y));
    }
};

SolyaWorld& World() {
    static SolyaWorld* world = new SolyaWorld;
    return *world;
}

void StepSolya(benchmark::State& state, const Group& group) {
    for (auto _ : state) {
        for (const Stepped& enemy : group.solya)
            enemy.step(enemy.instance, enemy.instance);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(group.solya.size()));
}

void StepParentEnds(benchmark::State& state, const Group& group) {
    for (auto _ : state) {
        for (CInstance* enemy : group.fixtures)
            game::obj_enemy_parent_Step_2(enemy, enemy);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(group.fixtures.size()));
}

void BM_SolyaStep(benchmark::State& state) {
    StepSolya(state, World().walkers);
}
void BM_ParentEndStep(benchmark::State& state) {
    StepParentEnds(state, World().walkers);
}
void BM_HivesStep(benchmark::State& state) {
    StepSolya(state, World().hives);
}
void BM_HivesParentEndStep(benchmark::State& state) {
    StepParentEnds(state, World().hives);
}

BENCHMARK(BM_SolyaStep)->Name("Solya33/own_steps")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParentEndStep)->Name("Solya33/parent_end_steps")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HivesStep)->Name("SolyaHives45/own_steps")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HivesParentEndStep)->Name("SolyaHives45/parent_end_steps")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
