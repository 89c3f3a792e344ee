// One step of the player object walking right, with 50 enemies around it in the room, against
// the 16.6 ms frame budget. Target: under 0.2 ms a step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_create.h"
#include "tests/game/player/player_object_test.h"

namespace vornak {
namespace {

constexpr int kEnemies = 50;

/// The player test's level room with a walking player and 50 enemies on a ring around it.
class PlayerWorld final : public game::testing::PlayerObjectTest {
  public:
    PlayerWorld() {
        SetUp();
        MakePlayer(320, 240);
        player = Instance_Find(nullptr, nullptr, game::obj::obj_player, 0);
        for (int i = 0; i < kEnemies; ++i) {
            const double angle = i * 2 * M_PI / kEnemies;
            CInstance* enemy = Instance_CreateDepth(game::obj::obj_enemy_fixture,
                                                    static_cast<float>(320 + 150 * std::cos(angle)),
                                                    static_cast<float>(240 - 150 * std::sin(angle)), 0);
            game::testing::SetVariable(enemy->id, game::var::collide_with_player, 1);
        }
        game::testing::SetVariable(game::kTargetGlobal, game::var::delta, 0.5);
    }
    void TestBody() override {}

    CInstance* player = nullptr;
};

PlayerWorld& World() {
    static PlayerWorld* world = new PlayerWorld;
    return *world;
}

// The player is put back every round, so it walks the same stretch each time.
void BM_PlayerStep(benchmark::State& state) {
    PlayerWorld& world = World();
    const int32_t id = world.player->id;
    for (auto _ : state) {
        game::testing::SetVariable(id, game::var::x, 320);
        game::testing::SetVariable(id, game::var::acceleration, 1);
        game::testing::SetVariable(id, game::var::current_direction, 0);
        game::obj_player_Step_0(world.player, nullptr);
    }
}
BENCHMARK(BM_PlayerStep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak

BENCHMARK_MAIN();
