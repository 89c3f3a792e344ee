// One step of 200 seeking acid globs in flight in one level, each running its own Step event
// (turn, move, hit test, wall test, slowing, shadow and queued draw), against a plain C++ loop
// doing the same turn, move, rectangle test and grid probe for 200 positions. Between steps the
// globs are put back where they started and the draw queue is drained, outside the timing.
// Targets: no slower than 3x the plain loop, and under 1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_queries.h"
#include "engine/world/motion/motion_grid.h"
#include "game/render/draw_queue.h"
#include "tests/game/enemies/enemy_test.h"

namespace vornak {
namespace {

namespace var = game::var;
namespace obj = game::obj;
using game::testing::GetGlobal;
using game::testing::SetGlobal;
using game::testing::SetVariable;

constexpr int kGlobs = 200;
constexpr double kPlayerX = 512, kPlayerY = 512;

struct GlobStart {
    double x, y, direction;
};

/// The enemy tests' open level with the player in the middle and 200 globs on a ring about it,
/// each heading off at a right angle to the player so that it turns.
class GlobWorld final : public game::testing::EnemyTest {
  public:
    GlobWorld() {
        SetUp();
        handler = Instance_Find(nullptr, nullptr, obj::obj_draw_handler, 0);
        SetGlobal(var::camera_draw_x, 0);
        SetGlobal(var::camera_draw_y, 0);
        SetGlobal(var::alpha_depth_value, 1);
        PlayerAt(kPlayerX, kPlayerY);
        for (int i = 0; i < kGlobs; ++i) {
            const double angle = i * 360.0 / kGlobs, radius = 200 + (i % 5) * 40;
            const GlobStart start{kPlayerX + radius * std::cos(angle * M_PI / 180),
                                  kPlayerY - radius * std::sin(angle * M_PI / 180), angle + 90};
            starts.push_back(start);
            globs.push_back(Instance_CreateDepth(obj::obj_enemy_greyguard_projectile,
                                                 static_cast<float>(start.x), static_cast<float>(start.y),
                                                 0));
        }
        Reset();
    }
    void TestBody() override {}

    void Reset() const {
        for (int i = 0; i < kGlobs; ++i) {
            const int32_t id = globs[i]->id;
            SetVariable(id, var::x, starts[i].x);
            SetVariable(id, var::y, starts[i].y);
            SetVariable(id, var::direction, starts[i].direction);
            SetVariable(id, var::my_speed, 14);
        }
        game::GameCode code("wzl_Object_obj_draw_handler_Draw_0", handler, handler);
        game::DrawQueue_Drain(code, 0, 0);
    }

    CInstance* handler = nullptr;
    std::vector<GlobStart> starts;
    std::vector<CInstance*> globs;
};

GlobWorld& World() {
    static GlobWorld* world = new GlobWorld;
    return *world;
}

void BM_AcidGlobs(benchmark::State& state) {
    GlobWorld& world = World();
    for (auto _ : state) {
        for (CInstance* glob : world.globs)
            game::obj_enemy_greyguard_projectile_Step_0(glob, glob);
        state.PauseTiming();
        world.Reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kGlobs);
}

/// The same turn, move, 8 x 8 square against the player's box and grid probe, in plain C++.
void BM_PlainGlobLoop(benchmark::State& state) {
    GlobWorld& world = World();
    const CGrid* grid = MpGrid_Get(GetGlobal(var::collision_grid).int32());
    if (grid == nullptr) state.SkipWithError("no collision grid");
    struct Glob {
        double x, y, direction, speed;
    };
    std::vector<Glob> globs;
    for (const GlobStart& s : world.starts)
        globs.push_back({s.x, s.y, s.direction, 14});
    const double delta = 0.5;
    int hits = 0;
    for (auto _ : state) {
        for (Glob& g : globs) {
            const double toPlayer = std::atan2(-(kPlayerY - g.y), kPlayerX - g.x) * 180 / M_PI;
            double difference = std::fmod(g.direction - toPlayer + 540, 360) - 180;
            g.direction -= difference * 0.15;
            const double step = g.speed * delta;
            g.x += step * std::cos(g.direction * M_PI / 180);
            g.y -= step * std::sin(g.direction * M_PI / 180);
            if (g.x + 4 >= kPlayerX - 10 && g.x - 4 <= kPlayerX + 10 && g.y + 4 >= kPlayerY - 20 &&
                g.y - 4 <= kPlayerY + 20)
                ++hits;
            const int32_t column = static_cast<int32_t>(g.x / 4), row = static_cast<int32_t>(g.y / 4);
            if (grid->AnyBlocked(column - 4, row - 4, column + 5, row + 5)) ++hits;
            if (g.speed > 5) g.speed -= (g.speed - 5) * 0.3 * delta;
        }
        benchmark::DoNotOptimize(hits);
        state.PauseTiming();
        for (size_t i = 0; i < globs.size(); ++i)
            globs[i] = {world.starts[i].x, world.starts[i].y, world.starts[i].direction, 14};
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kGlobs);
}

BENCHMARK(BM_AcidGlobs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainGlobLoop)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
