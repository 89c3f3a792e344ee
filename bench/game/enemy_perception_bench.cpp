// Enemy perception in one step: 100 enemies each running the sight test on a player 200 px away
// in a clear 60 px line, and one noise heard by 300 enemies through scr_enemy_alarm_sound,
// against a brute-force test of the same enemies: the distance from each enemy's position and,
// for sight, every grid cell on the line read directly. Targets: no slower than 2x the
// brute-force test, and each under 0.5 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/world/instances/instance.h"
#include "engine/world/motion/motion_grid.h"
#include "tests/game/enemies/enemy_test.h"

namespace vornak {
namespace {

namespace var = game::var;
using game::testing::RunAs;
using game::testing::SetVariable;

constexpr int kSeers = 100;
constexpr int kListeners = 300;
constexpr double kLevelSize = 2048;
constexpr double kPlayerX = 1000, kPlayerY = 1000;
constexpr double kSightRange = 300;

/// The enemy tests' open level made 2048 px square, the player in the middle, 100 enemies on a
/// circle 200 px around it facing it and 200 more scattered over the level.
class PerceptionWorld final : public game::testing::EnemyTest {
  public:
    PerceptionWorld() {
        SetUp();
        EnterRoom(kLevelSize, kLevelSize);
        PlayerAt(kPlayerX, kPlayerY);
        for (int i = 0; i < kListeners; ++i) {
            const double angle = i * 2 * M_PI / kSeers;
            const bool seer = i < kSeers;
            const double x = seer ? kPlayerX + 200 * std::cos(angle) : (i * 37) % 2000;
            const double y = seer ? kPlayerY - 200 * std::sin(angle) : (i * 91) % 2000;
            CInstance* enemy = EnemyAt(x, y);
            SetVariable(enemy->id, var::player_exists, 1);
            SetVariable(enemy->id, var::attack_distance, 100 + i % 200);
            enemies.push_back(enemy);
        }
    }

    void TestBody() override {}

    static CGrid& Walls() { return GridOf(var::collision_grid); }

    std::vector<CInstance*> enemies;
};

/// One world for the whole program; never torn down, since the process ends with it.
PerceptionWorld& World() {
    static PerceptionWorld* world = new PerceptionWorld;
    return *world;
}

void BM_SeePlayer(benchmark::State& state) {
    PerceptionWorld& world = World();
    for (auto _ : state) {
        for (int i = 0; i < kSeers; ++i) {
            CInstance* enemy = world.enemies[static_cast<size_t>(i)];
            const double facing = std::fmod(i * 360.0 / kSeers + 180, 360);
            benchmark::DoNotOptimize(
                RunAs(enemy, game::scr_enemy_see_player, kSightRange, 90, facing).real());
        }
    }
    state.SetItemsProcessed(state.iterations() * kSeers);
}

void BM_BruteForceSight(benchmark::State& state) {
    PerceptionWorld& world = World();
    CGrid& walls = PerceptionWorld::Walls();
    for (auto _ : state) {
        for (int i = 0; i < kSeers; ++i) {
            CInstance* enemy = world.enemies[static_cast<size_t>(i)];
            const double x = enemy->GetX(), y = enemy->GetY();
            const double dist = std::hypot(kPlayerX - x, kPlayerY - y);
            bool seen = dist <= kSightRange;
            const double sx = (kPlayerX - x) / dist, sy = (kPlayerY - y) / dist;
            for (double d = 4; d < dist && seen; d += 4) {
                const int32_t column = static_cast<int32_t>((x + sx * d) / 4);
                const int32_t row = static_cast<int32_t>((y + sy * d) / 4);
                seen = walls.Cell(column, row) != kGridCellBlocked;
            }
            benchmark::DoNotOptimize(seen);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSeers);
}

void BM_AlarmSound(benchmark::State& state) {
    World();
    for (auto _ : state)
        RunAs(nullptr, game::scr_enemy_alarm_sound, kPlayerX, kPlayerY, 1.5);
    state.SetItemsProcessed(state.iterations() * kListeners);
}

void BM_BruteForceHearing(benchmark::State& state) {
    PerceptionWorld& world = World();
    for (auto _ : state) {
        int heard = 0;
        for (size_t i = 0; i < world.enemies.size(); ++i) {
            CInstance* enemy = world.enemies[i];
            const double range = (100 + static_cast<double>(i % 200)) * 1.5;
            heard += std::hypot(kPlayerX - enemy->GetX(), kPlayerY - enemy->GetY()) <= range ? 1 : 0;
        }
        benchmark::DoNotOptimize(heard);
    }
    state.SetItemsProcessed(state.iterations() * kListeners);
}

BENCHMARK(BM_SeePlayer)->Name("Sight100/scr_enemy_see_player")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteForceSight)->Name("Sight100/brute_force")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlarmSound)->Name("Noise300/scr_enemy_alarm_sound")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteForceHearing)->Name("Noise300/brute_force")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
