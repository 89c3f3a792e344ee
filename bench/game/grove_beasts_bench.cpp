// One step of the Grove beasts in view beside the player, each running its own Step event: three
// undead madmen with their rings (24 tentacles, held in their striking frames) and two each of the
// hog beast, the cannibal, the masked beast and the broccoli, against as many instances of the
// enemy fixture type running only the enemy parent's end step. Targets: no slower than 3x the
// parent's end steps, and under 0.3 ms.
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

constexpr double kPlayerX = 400, kPlayerY = 400;
constexpr int kMadmen = 3;
constexpr int kRingTentacles = 8;
constexpr float kStrikingFrame = 6;

struct Stepped {
    CInstance* instance;
    void (*step)(CInstance*, CInstance*);
};

/// The packed game in an open level room with its grids, the player in view at (400, 400), the
/// beasts aware of it around it, a ring of tentacles about each madman's spot and the fixtures.
class GroveWorld final : public game::testing::EnemyTest {
  public:
    GroveWorld() {
        SetUp();
        PlayerAt(kPlayerX, kPlayerY);
        const struct {
            int32_t object;
            void (*step)(CInstance*, CInstance*);
        } kinds[] = {{game::obj::obj_enemy_hogbeast, game::obj_enemy_hogbeast_Step_0},
                     {game::obj::obj_enemy_cannibal, game::obj_enemy_cannibal_Step_0},
                     {game::obj::obj_enemy_maskedbeast, game::obj_enemy_maskedbeast_Step_0},
                     {game::obj::obj_enemy_broccoli, game::obj_enemy_broccoli_Step_0}};
        for (int i = 0; i < 8; ++i)
            Add(kinds[i % 4].object, kinds[i % 4].step, kPlayerX - 210 + i * 60, kPlayerY + 70);
        for (int m = 0; m < kMadmen; ++m) {
            const double mx = kPlayerX - 120 + m * 120;
            Add(game::obj::obj_enemy_undead_madmen, game::obj_enemy_undead_madmen_Step_0, mx, kPlayerY - 60);
            for (int i = 0; i < kRingTentacles; ++i) {
                CInstance* tentacle = Instance_CreateDepth(game::obj::obj_enemy_undead_madmen_tentacle,
                                                           static_cast<float>(mx - 40 + (i % 4) * 26),
                                                           static_cast<float>(kPlayerY + (i / 4) * 30), 0);
                tentacles.push_back(tentacle);
                beasts.push_back({tentacle, game::obj_enemy_undead_madmen_tentacle_Step_0});
            }
        }
        for (size_t i = 0; i < beasts.size(); ++i)
            fixtures.push_back(EnemyAt(kPlayerX - 100 + static_cast<double>(i) * 6, kPlayerY + 200));
    }

    void TestBody() override {}

    std::vector<Stepped> beasts;
    std::vector<CInstance*> tentacles;
    std::vector<CInstance*> fixtures;

  private:
    void Add(int32_t object, void (*step)(CInstance*, CInstance*), double x, double y) {
        CInstance* enemy = Instance_CreateDepth(object, static_cast<float>(x), static_cast<float>(y), 0);
        game::testing::SetVariable(enemy->id, var::seen_player, 1);
        beasts.push_back({enemy, step});
    }
};

GroveWorld& World() {
    static GroveWorld* world = new GroveWorld;
    return *world;
}

// The tentacles are put back into their striking frames each step, so that none ends.
void BM_GroveBeastsStep(benchmark::State& state) {
    GroveWorld& world = World();
    for (auto _ : state) {
        for (CInstance* tentacle : world.tentacles)
            tentacle->imageIndex = kStrikingFrame;
        for (const Stepped& beast : world.beasts)
            beast.step(beast.instance, beast.instance);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.beasts.size()));
}

void BM_ParentEndStep(benchmark::State& state) {
    GroveWorld& world = World();
    for (auto _ : state) {
        for (CInstance* enemy : world.fixtures)
            game::obj_enemy_parent_Step_2(enemy, enemy);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.fixtures.size()));
}

BENCHMARK(BM_GroveBeastsStep)->Name("GroveBeasts35/own_steps")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParentEndStep)->Name("GroveBeasts35/parent_end_steps")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
