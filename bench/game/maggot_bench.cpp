// The maggots of one level: one step of 200 crawling maggots, each running its own Step event,
// and the burst step of one maggot among 200, whose chain scans every maggot, against a plain C++
// loop over the same 200 positions doing the same distance tests. Targets: the scan no slower
// than 3x the plain loop; the 200-maggot step under 2 ms.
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

constexpr int kMaggots = 200;
constexpr int kColumns = 14;
constexpr double kSpacing = 64;
constexpr double kPlayerX = 512, kPlayerY = 40;
constexpr double kExplosionRadius = 60;
constexpr int32_t kCrawl = 1, kBurst = 3;
constexpr float kBurstFrame = 10;

struct Spot {
    double x, y;
};

/// The packed game in an open level room with its grids, the player at the top, out of every
/// maggot's reach, and 200 crawling maggots 64 pixels apart, so that a burst sets off none of the
/// others; the first is the one that bursts.
class MaggotWorld final : public game::testing::EnemyTest {
  public:
    MaggotWorld() {
        SetUp();
        PlayerAt(kPlayerX, kPlayerY);
        for (int i = 0; i < kMaggots; ++i) {
            const Spot spot{64 + (i % kColumns) * kSpacing, 100 + (i / kColumns) * kSpacing};
            spots.push_back(spot);
            CInstance* maggot = Instance_CreateDepth(game::obj::obj_enemy_maggot, static_cast<float>(spot.x),
                                                     static_cast<float>(spot.y), 0);
            game::testing::SetVariable(maggot->id, var::current_act, kCrawl);
            maggots.push_back(maggot);
        }
        game::testing::SetVariable(maggots.front()->id, var::blood_amount, 0);
    }

    void TestBody() override {}

    /// The maggots back where they started, crawling, so that none reaches the player.
    void PutMaggotsBack() const {
        for (size_t i = 0; i < maggots.size(); ++i)
            Place(maggots[i], spots[i].x, spots[i].y);
    }
    /// The first maggot on the step its burst takes effect, its last puddle gone.
    void ArmBurst() const {
        CInstance* burster = maggots.front();
        game::testing::SetVariable(burster->id, var::current_act, kBurst);
        game::testing::SetVariable(burster->id, var::sprite_index, game::spr::spr_1374);
        game::testing::SetVariable(burster->id, var::exploded, 0);
        burster->imageIndex = kBurstFrame;
        game::testing::CallBuiltin("instance_destroy", game::obj::obj_acid_blood_puddle);
    }

    std::vector<Spot> spots;
    std::vector<CInstance*> maggots;
};

MaggotWorld& World() {
    static MaggotWorld* world = new MaggotWorld;
    return *world;
}

void BM_MaggotsCrawl(benchmark::State& state) {
    MaggotWorld& world = World();
    for (auto _ : state) {
        state.PauseTiming();
        world.PutMaggotsBack();
        state.ResumeTiming();
        for (CInstance* maggot : world.maggots)
            game::obj_enemy_maggot_Step_0(maggot, maggot);
    }
    state.SetItemsProcessed(state.iterations() * kMaggots);
}

void BM_MaggotBurstScan(benchmark::State& state) {
    MaggotWorld& world = World();
    for (auto _ : state) {
        state.PauseTiming();
        world.ArmBurst();
        state.ResumeTiming();
        game::obj_enemy_maggot_Step_0(world.maggots.front(), world.maggots.front());
    }
    state.SetItemsProcessed(state.iterations() * kMaggots);
}

// The same distance tests over the same positions, in plain C++.
void BM_PlainDistanceLoop(benchmark::State& state) {
    MaggotWorld& world = World();
    std::vector<Spot> positions;
    for (const Spot& spot : world.spots)
        positions.push_back(spot);
    std::vector<int32_t> acts(positions.size(), kCrawl);
    const Spot centre = positions.front();
    for (auto _ : state) {
        for (size_t i = 0; i < positions.size(); ++i)
            if (std::hypot(positions[i].x - centre.x, positions[i].y - centre.y) < kExplosionRadius)
                acts[i] = kBurst;
        benchmark::DoNotOptimize(acts.data());
        acts.front() = kCrawl;
    }
    state.SetItemsProcessed(state.iterations() * kMaggots);
}

BENCHMARK(BM_MaggotsCrawl)->Name("Maggots200/crawl_step")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MaggotBurstScan)->Name("Maggots200/burst_step_scan")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainDistanceLoop)->Name("Maggots200/plain_distance_loop")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
