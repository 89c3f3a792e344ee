// One step of the Solya family in view around the player, each enemy running its own Step event,
// against as many instances of the enemy fixture type running only the enemy parent's end step:
// - 27 hovering flesh plants and two each of the squid guard, the fish people and the fish beast;
//   targets: no slower than 4x the parent's end steps, and under 0.25 ms;
// - four skull hives each with its nine plants, two whip hives and three children of god;
//   targets: no slower than 4x the parent's end steps, and under 0.3 ms;
// - five shamans' thirty orbs homing on the player (each testing its hum) and ten leech globs in
//   flight, against as many projectile-parent children running the parent's Draw event, the one
//   event the parent gives them; targets: no slower than 4x the baseline, and under 0.2 ms. The
//   frame time is 0 while they step, so every step is the same whole step in the same place.
#include <benchmark/benchmark.h>

#include <cmath>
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
        AddRanged();
    }

    void TestBody() override {}

    Group walkers, hives, ranged;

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
    /// Orbs past their rings in a circle 200 px about the player, each on its own shaman's list,
    /// and globs high in the air around it, the fixtures beside them.
    void AddRanged() {
        for (int shaman = 0; shaman < 5; ++shaman) {
            CInstance* master = Instance_CreateDepth(game::obj::obj_enemy_fishshaman, 300.0f, 700.0f, 0);
            for (int i = 0; i < 6; ++i) {
                const double angle = (shaman * 6 + i) * 12 * M_PI / 180;
                CInstance* orb = Add(ranged,
                                     {game::obj::obj_enemy_fishshaman_projectile,
                                      game::obj_enemy_fishshaman_projectile_Step_0},
                                     kPlayerX + 200 * std::cos(angle), kPlayerY + 200 * std::sin(angle));
                game::testing::SetVariable(orb->id, var::master, master->id);
                game::testing::SetVariable(orb->id, var::go_around, 0);
            }
        }
        for (int i = 0; i < 10; ++i) {
            CInstance* glob =
                Add(ranged, {game::obj::obj_enemy_leech_projectile, game::obj_enemy_leech_projectile_Step_0},
                    kPlayerX - 150 + i * 30, kPlayerY - 150);
            game::testing::SetVariable(glob->id, var::direction, 270);
            game::testing::SetVariable(glob->id, var::z, 20);
        }
        game::testing::SetGlobal(var::camera_draw_x, 0);
        game::testing::SetGlobal(var::camera_draw_y, 0);
        for (size_t i = 0; i < ranged.solya.size(); ++i) {
            CInstance* fixture = Instance_CreateDepth(game::obj::obj_enemy_demon_projectile,
                                                      static_cast<float>(kPlayerX - 200 + i * 10),
                                                      static_cast<float>(kPlayerY + 300), 0);
            game::testing::SetVariable(fixture->id, var::sprite_index, game::spr::spr_1334);
            ranged.fixtures.push_back(fixture);
        }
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

/// `run` once an iteration with the frame time at 0, the draw queue emptied now and then untimed.
template <typename Run> void StillSteps(benchmark::State& state, size_t count, Run run) {
    game::testing::SetGlobal(var::delta, 0);
    const Value queue = game::testing::GetVariable(game::obj::obj_draw_handler, var::draw_queue);
    int64_t steps = 0;
    for (auto _ : state) {
        run();
        if (++steps % 1000 == 0) {
            state.PauseTiming();
            game::testing::CallBuiltin("ds_priority_clear", queue);
            state.ResumeTiming();
        }
    }
    game::testing::SetGlobal(var::delta, 0.5);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}

void BM_RangedStep(benchmark::State& state) {
    const Group& group = World().ranged;
    StillSteps(state, group.solya.size(), [&] {
        for (const Stepped& projectile : group.solya)
            projectile.step(projectile.instance, projectile.instance);
    });
}
void BM_RangedParentDraw(benchmark::State& state) {
    const Group& group = World().ranged;
    StillSteps(state, group.fixtures.size(), [&] {
        for (CInstance* fixture : group.fixtures)
            game::obj_enemy_projectile_parent_Draw_0(fixture, fixture);
    });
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
BENCHMARK(BM_RangedStep)->Name("SolyaRanged40/own_steps")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RangedParentDraw)->Name("SolyaRanged40/parent_draws")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
