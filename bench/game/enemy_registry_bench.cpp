// The enemy registry and upkeep in one step: the deactivation handler's update over 300
// registered enemies spread over a 6000 px level, against the same update over plain rows (the
// dead list searched, the window tested, the sleeping and waking with their list changes), and
// the enemy parent's end step of 200 moving enemies, against each enemy's presence, facing and
// solidity updated directly. Targets: no slower than 2x the plain work; the update under 0.3 ms,
// the end steps under 0.2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/game/ratio_report.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_create.h"
#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

namespace vornak {
namespace {

namespace var = game::var;

constexpr int kRegistered = 300;
constexpr int kMovers = 200;
constexpr double kViewWidth = 640, kViewHeight = 360;
constexpr double kWidening = 600, kHeightening = 400;

/// The packed game booted headless, 300 enemies registered with the deactivation handler over a
/// 6000 x 2000 px spread, the view in the middle.
class RegistryWorld final : public game::testing::GameTest {
  public:
    RegistryWorld() {
        Boot();
        StepUntilLogged("-> Init Phase: Path handler", 80);
        HoldBoot();
        game::testing::SetGlobal(var::delta, 0.5);
        for (int i = 0; i < kRegistered; ++i) {
            const float x = static_cast<float>((i * 211) % 6000), y = static_cast<float>((i * 97) % 2000);
            CInstance* enemy = Instance_CreateDepth(game::obj::obj_enemy_fixture, x, y, 0);
            game::testing::SetVariable(enemy->id, var::hp, 10);
            enemies.push_back(enemy);
        }
        Step();
        handler = game::testing::FirstOf(game::obj::obj_enemy_deactivation_handler);
        camera = game::testing::CallBuiltin("view_get_camera", 0);
        game::testing::CallBuiltin("camera_set_view_pos", camera, 2700, 800);
    }

    void TestBody() override {}

    std::vector<CInstance*> enemies;
    CInstance* handler = nullptr;
    Value camera;
};

RegistryWorld& World() {
    static RegistryWorld* world = new RegistryWorld;
    return *world;
}

void BM_HandlerUpdate(benchmark::State& state) {
    RegistryWorld& world = World();
    // The first update puts the enemies outside the window to sleep; every update visits each
    // row with one window test, at the enemy or at its stored place.
    for (auto _ : state)
        game::obj_enemy_deactivation_handler_Other_10(world.handler, world.handler);
    state.SetItemsProcessed(state.iterations() * kRegistered);
}

/// A registry row as plain data: the state (1 awake, -1 asleep, 0 free), the enemy and its
/// remembered place.
struct PlainRow {
    double state;
    size_t enemy;
    double x, y;
};

/// The handler's update on plain data, as the event does it: each row's enemy looked up in the
/// list of reported dead, an awake enemy's existence checked and its place tested against the
/// widened view (put to sleep outside it: taken off the active list, its place remembered), a
/// sleeping one's remembered place tested (woken inside it: put back on the active list).
void BM_PlainRegistry(benchmark::State& state) {
    RegistryWorld& world = World();
    const double left = 2700 - kWidening, right = 2700 + kViewWidth + kWidening;
    const double top = 800 - kHeightening, bottom = 800 + kViewHeight + kHeightening;
    const auto inWindow = [&](double x, double y) {
        return x >= left && x <= right && y >= top && y <= bottom;
    };
    std::vector<PlainRow> rows;
    std::vector<size_t> active, dead;
    std::vector<bool> exists(world.enemies.size(), true);
    for (size_t i = 0; i < world.enemies.size(); ++i) {
        rows.push_back({1, i, 0, 0});
        active.push_back(i);
    }
    for (auto _ : state) {
        for (PlainRow& row : rows) {
            if (std::find(dead.begin(), dead.end(), row.enemy) != dead.end()) continue;
            if (row.state == 0) break;
            if (row.state == 1) {
                if (!exists[row.enemy]) continue;
                const CInstance* enemy = world.enemies[row.enemy];
                const double x = enemy->GetX(), y = enemy->GetY();
                if (!inWindow(x, y)) {
                    active.erase(std::find(active.begin(), active.end(), row.enemy));
                    row = {-1, row.enemy, x, y};
                }
            } else if (inWindow(row.x, row.y)) {
                active.push_back(row.enemy);
                row.state = 1;
            }
        }
        benchmark::DoNotOptimize(rows.data());
        benchmark::DoNotOptimize(active.data());
    }
    state.SetItemsProcessed(state.iterations() * kRegistered);
}

void BM_EndStep(benchmark::State& state) {
    RegistryWorld& world = World();
    for (auto _ : state) {
        for (int i = 0; i < kMovers; ++i) {
            CInstance* enemy = world.enemies[static_cast<size_t>(i)];
            game::obj_enemy_parent_Step_2(enemy, enemy);
        }
    }
    state.SetItemsProcessed(state.iterations() * kMovers);
}

void BM_BruteForceUpkeep(benchmark::State& state) {
    RegistryWorld& world = World();
    std::vector<double> facing(kMovers, 1), timer(kMovers, 5);
    std::vector<bool> solid(kMovers, false);
    for (auto _ : state) {
        const bool player = game::testing::FirstOf(game::obj::obj_player) != nullptr;
        for (size_t i = 0; i < kMovers; ++i) {
            CInstance* enemy = world.enemies[i];
            const bool moved = enemy->GetX() != static_cast<float>(i);
            timer[i] = moved ? timer[i] - 0.5 : 5;
            facing[i] = moved && timer[i] <= 0 ? -facing[i] : facing[i];
            solid[i] = player || !solid[i];
        }
        benchmark::DoNotOptimize(facing.data());
    }
    state.SetItemsProcessed(state.iterations() * kMovers);
}

BENCHMARK(BM_HandlerUpdate)->Name("Registry300/update")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRegistry)->Name("Registry300/plain_rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EndStep)->Name("EndStep200/obj_enemy_parent")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteForceUpkeep)->Name("EndStep200/brute_force")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak

int main(int argc, char** argv) {
    return vornak::bench::RunWithRatios(argc, argv,
                                        {{"Registry300/update", "Registry300/plain_rows", 2},
                                         {"EndStep200/obj_enemy_parent", "EndStep200/brute_force", 2}});
}
