// The level's grids against a naive mask test over the same blocked cells: 200 movers pushing
// into a wall with scr_moveto every step (the worst case: 35 free-place tests each), and 50
// enemies casting 80-probe sight lines with scr_collision_line_grid. The naive test checks the
// same positions by overlapping the box (or probe point) with every blocked cell in turn, as a
// level without grids would test its walls. Targets: no slower than the naive test, and the
// 200 movers within 1 ms a step.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/code/script_arguments.h"
#include "engine/core/report/process_exit.h"
#include "engine/gfx/sprites/sprite_bbox.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/motion/motion_grid.h"
#include "game/facade/engine_variable_access.h"
#include "game/facade/game_code.h"
#include "game/facade/game_variables_access.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_registry.h"
#include "game_content.h"
#include "tests/engine/app/program_pass.h"

namespace vornak {
namespace {

namespace var = game::var;

constexpr int kMovers = 200;
constexpr int kEnemies = 50;
constexpr double kSightLength = 320; // 80 probes of one 4 px cell
constexpr int32_t kCells = 512;      // a level of one 2048 px piece
constexpr int32_t kWallColumn = 300;
constexpr int32_t kBoxSprite = game::spr::spr_13;
constexpr int kTestsPerBlockedMove = 35;

/// A rectangle of room pixels, both edges inclusive.
struct Box {
    double left, top, right, bottom;
};

void SetVar(int32_t target, int32_t id, const Value& value) {
    game::Game_VariableAccess().set(nullptr, nullptr, target, id, game::kNoArrayIndex, value.raw());
}

/// The packed game loaded headless, its collision grids replaced by a 2048 px level with a wall
/// down one column and scattered blocked cells, the movers standing against the wall and the
/// enemies looking right across open cells.
class MovementWorld {
  public:
    MovementWorld() {
        Process_SetExitHandler(ThrowOnExit);
        Runner_SetWorld(&m_world);
        Runner_SetLinkFiller(game::Registry_FillLink);
        game::Game_InstallEngineVariableAccess();
        RunProgramPass({"vornak", "-headless", "-game", VORNAK_GAME_DATA, "-output", "/dev/null"});
        for (int32_t global : {var::collision_grid, var::collision_grid_blue, var::collision_grid_asset}) {
            const int32_t grid = MpGrid_Create(0, 0, kCells, kCells, 4, 4);
            SetVar(game::kTargetGlobal, game::kGameVariableIdBase + global, grid);
            grids.push_back(MpGrid_Get(grid));
        }
        for (int32_t row = 0; row < kCells; ++row)
            Block(kWallColumn, row);
        for (int32_t i = 0; i < 2000; ++i)
            Block((i * 37) % 250, (i * 91) % kCells);
        // A character's 16 px box, reaching 8 px left and 7 px right: here it stands free, while
        // 4 px further right (the search's forward probe) it touches the wall, so every call
        // searches in vain.
        Sprite_SetBbox(kBoxSprite, {24, 24, 39, 39});
        for (int i = 0; i < kMovers; ++i)
            movers.push_back(Create(kWallColumn * 4 - 12, 64 + i * 9));
        for (int i = 0; i < kEnemies; ++i)
            enemies.push_back(Create(kWallColumn * 4 + 40, 16 + i * 40));
    }

    void Block(int32_t column, int32_t row) {
        grids.front()->Cell(column, row) = kGridCellBlocked;
        blocked.push_back(Box{column * 4.0, row * 4.0, column * 4.0 + 3, row * 4.0 + 3});
    }
    static CInstance* Create(double x, double y) {
        CInstance* instance =
            Instance_CreateDepth(game::obj::obj_debugger, static_cast<float>(x), static_cast<float>(y), 0);
        SetVar(instance->id, game::var::mask_index.id, kBoxSprite);
        return instance;
    }
    /// Whether the box overlaps no blocked cell, testing every one.
    bool NaiveFree(const Box& box) const {
        for (const Box& cell : blocked) {
            if (box.left <= cell.right && cell.left <= box.right && box.top <= cell.bottom &&
                cell.top <= box.bottom)
                return false;
        }
        return true;
    }

    std::vector<CGrid*> grids;
    std::vector<Box> blocked;
    std::vector<CInstance*> movers;
    std::vector<CInstance*> enemies;

  private:
    RoomPassWorld m_world;
};

MovementWorld& World() {
    static MovementWorld world;
    return world;
}

template <typename... Args> Value RunAs(CInstance* self, ScriptFn script, const Args&... arguments) {
    Value result(0.0);
    game::PackedArguments<sizeof...(Args)> packed{Value(arguments)...};
    const ScriptArgumentsScope scope(packed.Count(), packed.Pointers());
    script(self, self, *result.raw(), packed.Count(), packed.Pointers());
    return result;
}

void BM_MovetoIntoWall(benchmark::State& state) {
    MovementWorld& world = World();
    for (auto _ : state) {
        for (CInstance* mover : world.movers)
            benchmark::DoNotOptimize(RunAs(mover, game::scr_moveto, 8, 0).real());
    }
    state.SetItemsProcessed(state.iterations() * kMovers);
}

void BM_NaiveMaskMoves(benchmark::State& state) {
    MovementWorld& world = World();
    for (auto _ : state) {
        for (CInstance* mover : world.movers) {
            const double x = mover->GetX(), y = mover->GetY();
            bool free = false;
            for (int test = 0; test < kTestsPerBlockedMove; ++test) {
                const double offset = (test % 8) * 4.0;
                const Box box{x + 4 - 8, y - 8 + offset, x + 4 + 7, y + 7 + offset};
                free = world.NaiveFree(box) || free;
            }
            benchmark::DoNotOptimize(free);
        }
    }
    state.SetItemsProcessed(state.iterations() * kMovers);
}

void BM_SightLines(benchmark::State& state) {
    MovementWorld& world = World();
    for (auto _ : state) {
        for (CInstance* enemy : world.enemies) {
            const double x = enemy->GetX(), y = enemy->GetY();
            benchmark::DoNotOptimize(RunAs(enemy, game::scr_collision_line_grid, x, y, x + kSightLength, y));
        }
    }
    state.SetItemsProcessed(state.iterations() * kEnemies);
}

void BM_NaiveSightLines(benchmark::State& state) {
    MovementWorld& world = World();
    for (auto _ : state) {
        for (CInstance* enemy : world.enemies) {
            const double x = enemy->GetX(), y = enemy->GetY();
            bool clear = true;
            for (double d = 4; d <= kSightLength && clear; d += 4)
                clear = world.NaiveFree(Box{x + d, y, x + d, y});
            benchmark::DoNotOptimize(clear);
        }
    }
    state.SetItemsProcessed(state.iterations() * kEnemies);
}

BENCHMARK(BM_MovetoIntoWall)->Name("Movers200/scr_moveto_grids")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NaiveMaskMoves)->Name("Movers200/naive_mask")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SightLines)->Name("Sight50x80/scr_collision_line_grid")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NaiveSightLines)->Name("Sight50x80/naive_mask")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
