// The player's hit tests in one step: a melee swing of 9 rays (scr_player_check_melee) among 50
// enemies, and one obj_bullet resolved across a 4096 px room, against a brute-force test over the
// same instances: every ray tested against every enemy box with a slab test and, for the bullet,
// every grid cell on its line read directly. Targets: no slower than 2x the brute-force test, and
// each under 0.1 ms (the frame budget is 16.6 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/motion/motion_grid.h"
#include "tests/game/enemies/enemy_test.h"

namespace vornak {
namespace {

namespace var = game::var;
using game::testing::CallBuiltin;
using game::testing::SetVariable;

constexpr int kEnemies = 50;
constexpr int kRays = 9;
constexpr double kSpan = 160, kReach = 75;
constexpr double kRoom = 4096;
constexpr double kPlayerX = 200, kPlayerY = 2048;
constexpr int32_t kReachOfBox = 7;

/// The enemy tests' open level made 4096 px square, the player at the left and 50 enemies:
/// half in its swing's reach, half along the bullet's line.
class CombatWorld final : public game::testing::EnemyTest {
  public:
    CombatWorld() {
        SetUp();
        EnterRoom(kRoom, kRoom);
        player = PlayerAt(kPlayerX, kPlayerY);
        SetVariable(player->id, var::current_direction, 0);
        SetVariable(player->id, var::show_damage_values, 0);
        SetVariable(player->id, var::hit_list, CallBuiltin("ds_list_create"));
        SetVariable(player->id, var::hit_asset_list, CallBuiltin("ds_list_create"));
        for (int i = 0; i < kEnemies; ++i) {
            const bool near = i < kEnemies / 2;
            const double angle = (i * 7 % 160 - 80) * M_PI / 180;
            const double x = near ? kPlayerX + 50 * std::cos(angle) : kPlayerX + 100 + i * 70.0;
            const double y = near ? kPlayerY - 16 - 50 * std::sin(angle) : kPlayerY + (i % 3) * 4.0;
            // Listed but never marked: every pass does the same work.
            SetVariable(EnemyAt(x, y, kReachOfBox)->id, var::can_be_damaged, 0);
            boxes.push_back({x, y});
        }
        bullet = Instance_CreateDepth(game::obj::obj_bullet, kPlayerX + 4, kPlayerY, 0);
        SetVariable(bullet->id, var::ranged_damage, CallBuiltin("array_create", 6, 1));
    }

    void TestBody() override {}

    /// Puts the bullet back at the muzzle, unresolved, with the whole room ahead of it.
    void Reload() const {
        SetVariable(bullet->id, var::x, kPlayerX + 4);
        SetVariable(bullet->id, var::y, kPlayerY);
        SetVariable(bullet->id, var::bullet_shot, 0);
        SetVariable(bullet->id, var::bullet_length, kRoom - 2 * kPlayerX);
        SetVariable(bullet->id, var::bullet_fadeout, 0.5);
    }

    static CGrid& Walls() { return GridOf(var::collision_grid); }

    std::vector<std::pair<double, double>> boxes;
    CInstance* player = nullptr;
    CInstance* bullet = nullptr;
};

CombatWorld& World() {
    static CombatWorld* world = new CombatWorld;
    return *world;
}

/// Whether the segment (x1, y1)-(x2, y2) touches the box of reach r around (cx, cy).
bool SegmentTouchesBox(double x1, double y1, double x2, double y2, double cx, double cy, double r) {
    double t0 = 0, t1 = 1;
    const double d[2] = {x2 - x1, y2 - y1}, p[2] = {x1, y1}, lo[2] = {cx - r, cy - r},
                 hi[2] = {cx + r, cy + r};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (p[axis] < lo[axis] || p[axis] > hi[axis]) return false;
            continue;
        }
        double a = (lo[axis] - p[axis]) / d[axis], b = (hi[axis] - p[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

int BruteForceLine(const CombatWorld& world, double x1, double y1, double x2, double y2) {
    int touched = 0;
    for (const auto& [cx, cy] : world.boxes)
        touched += SegmentTouchesBox(x1, y1, x2, y2, cx, cy, kReachOfBox) ? 1 : 0;
    return touched;
}

void BM_CheckMelee(benchmark::State& state) {
    CombatWorld& world = World();
    for (auto _ : state)
        game::testing::RunAs(world.player, game::scr_player_check_melee, kSpan, kReach, kRays);
}

void BM_BruteForceMelee(benchmark::State& state) {
    CombatWorld& world = World();
    for (auto _ : state) {
        int touched = 0;
        for (int i = 0; i < kRays; ++i) {
            const double d = (-kSpan / 2 + kSpan / kRays * i) * M_PI / 180;
            touched += BruteForceLine(world, kPlayerX + 16 * std::cos(d), kPlayerY - 16 - 16 * std::sin(d),
                                      kPlayerX + kReach * std::cos(d), kPlayerY - 16 - kReach * std::sin(d));
            touched += BruteForceLine(world, kPlayerX, kPlayerY - 8, kPlayerX + kReach * std::cos(d),
                                      kPlayerY - 16 - kReach * std::sin(d));
        }
        benchmark::DoNotOptimize(touched);
    }
}

void BM_Bullet(benchmark::State& state) {
    CombatWorld& world = World();
    for (auto _ : state) {
        world.Reload();
        game::obj_bullet_Step_0(world.bullet, world.bullet);
    }
}

void BM_BruteForceBullet(benchmark::State& state) {
    CombatWorld& world = World();
    CGrid& walls = CombatWorld::Walls();
    const double length = kRoom - 2 * kPlayerX;
    for (auto _ : state) {
        double end = length;
        for (double d = 4; d < length; d += 4) {
            if (walls.Cell(static_cast<int32_t>((kPlayerX + 4 + d) / 4),
                           static_cast<int32_t>(kPlayerY / 4)) == kGridCellBlocked) {
                end = d;
                break;
            }
        }
        benchmark::DoNotOptimize(BruteForceLine(world, kPlayerX + 4, kPlayerY, kPlayerX + 4 + end, kPlayerY));
    }
}

BENCHMARK(BM_CheckMelee)->Name("Melee9x50/scr_player_check_melee")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteForceMelee)->Name("Melee9x50/brute_force")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bullet)->Name("Bullet4096/obj_bullet_Step_0")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteForceBullet)->Name("Bullet4096/brute_force")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
