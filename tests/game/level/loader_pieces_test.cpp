/*
 * Runs the load phases that walk a level piece by piece and checks the grids and the progress they
 * leave. SetUp installs the fixture and starts a new load; the tests then step to a phase and read
 * the loader's variables or the global grids. Phase 7 fills the collision and path grids, phase 8
 * the material grid. A piece is 2048 room pixels on a side, or 512 cells of 4 pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "tests/game/level/loader_test.h"
#include "tools/level/level_description.h"
#include "tools/level/level_files.h"
#include "tools/level/level_images.h"

// The piece passes of a load, on a fixture level written by the level writer: its map file in
// the save area, its mask images added to the game's sprites as the build packs them.
namespace vornak::game::testing {
namespace {

/// Dazaziv has two columns and three rows of pieces. One wall pixel at (100, 37) of piece (1, 0),
/// one fence pixel at (100, 37) of piece (0, 2); in piece (0, 1) material 3 at texels (5, 7) and
/// (9, 7) and material 4 at texel (5, 8). No props.
const char* const kFixture = R"({
  "name": "Dazaziv", "ground": [90, 120, 70],
  "walls": [[2148, 37, 1, 1]],
  "fences": [[100, 4133, 1, 1]],
  "materials": [{"code": 3, "areas": [[20, 2076, 4, 4], [36, 2076, 4, 4]]},
                {"code": 4, "areas": [[20, 2080, 4, 4]]}]
})";

class PiecePassTest : public LoaderRunTest {
  protected:
    // The map file and the mask sprites have to be in place before StartLoad, which already runs
    // the first step of the load.
    void SetUp() override {
        LoaderRunTest::SetUp();
        const level::LevelDescription level = level::LevelDescription_Read(kFixture);
        PutGameFile("Dazaziv.VLevel", level::LevelFiles_MapText(level));
        // The shipped Dazaziv's masks make way for the fixture's.
        for (int32_t index = 0; index < Sprite_Count(); ++index)
            if (Sprite_Exists(index) && Sprite_GetName(index).starts_with("spr_Dazaziv_"))
                Sprite_Delete(index);
        for (level::LevelImage& image : level::LevelImages_Render(level)) {
            // The ground pictures are not needed.
            if (image.name.find("_mask") == std::string::npos &&
                image.name.find("_material") == std::string::npos)
                continue;
            // The name is moved out last, after the filter above has searched it and the strip has
            // been built from the same image.
            auto sprite = std::make_unique<CSprite>();
            sprite->SetFromStrip(image.image, 1, image.collisionMask, true, false, false, 0, 0);
            sprite->name = std::move(image.name);
            Sprite_Add(std::move(sprite));
        }
        StartLoad("Dazaziv", true);
    }

    // Stepping stops at the cap or when the loader is gone, so a refused load fails here instead
    // of reading a phase from no instance. A phase that starts and ends within one step is never
    // seen between steps and cannot be waited for.
    void StepToPhase(double phase) {
        for (int i = 0; i < 400 && Loader() != nullptr && Phase() != phase; ++i)
            Step();
        ASSERT_NE(Loader(), nullptr);
        ASSERT_EQ(Phase(), phase);
    }
    // Column 1 of load_full is what the row has earned so far; it reaches the weight in column 0
    // when the row's work is done.
    double Credited(int32_t row) const {
        return GetVariable(Loader()->id, var::load_full, ElementIndex(row, 1)).real();
    }
    static double Cell(int32_t grid, int32_t x, int32_t y) {
        return CallBuiltin("mp_grid_get_cell", GetGlobal(grid), x, y).real();
    }
};

// A phase and the load_full row it credits; the two do not run in parallel, as phase 9 credits row
// 3.
struct PiecePass {
    double phase;
    int32_t row;
};

TEST_F(PiecePassTest, EachPassVisitsTheSixPiecesRowByRowAndCreditsItsRow) {
    StepToPhase(6);
    Step();
    EXPECT_EQ(Phase(), 7) << "an empty asset list is saved in one step";
    EXPECT_EQ(Credited(2), 50) << "and credits its row's whole weight";
    using Piece = std::pair<double, double>;
    for (const PiecePass pass : {PiecePass{7, 5}, PiecePass{8, 6}, PiecePass{9, 3}}) {
        SCOPED_TRACE(pass.phase);
        std::vector<Piece> visited;
        // The piece is noted before each step, since the step works on it and moves on. One step
        // per piece gives six entries, and each is worth 10, hence the 60 credited below.
        while (Loader() != nullptr && Phase() == pass.phase) {
            visited.emplace_back(GetVariable(Loader()->id, var::ground_x).real(),
                                 GetVariable(Loader()->id, var::ground_y).real());
            Step();
        }
        EXPECT_EQ(visited, (std::vector<Piece>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}));
        EXPECT_EQ(Phase(), pass.phase + 1);
        EXPECT_EQ(Credited(pass.row), 60);
        // The position has to be back at (0, 0) here, because the next pass starts from it.
        EXPECT_EQ(GetVariable(Loader()->id, var::ground_x).real(), 0);
        EXPECT_EQ(GetVariable(Loader()->id, var::ground_y).real(), 0);
    }
    EXPECT_EQ(LogStartingWith("Drawn solids found "), (std::vector<std::string>{"Drawn solids found 0/2"}));
}

// A cell to look up: grid is the global variable that holds the grid's handle, and name only
// labels a failure.
struct GridCell {
    int32_t grid;
    const char* name;
    int32_t x, y;
    double expected;
};

// Collision cells are 4 pixels wide and path cells 32, rounded down: x 2148 falls in collision
// column 537 and path column 67, y 4133 in rows 1033 and 129. A wall blocks the collision, path
// and flying grids but not the blue one; a fence blocks the blue and path grids and leaves the
// other two free.
TEST_F(PiecePassTest, ASetPixelOfADrawnSolidBlocksTheCellsItFallsIn) {
    constexpr double kBlocked = -1, kFree = 0;
    StepToPhase(8);
    const std::vector<GridCell> cells{
        // the wall pixel at room (2148, 37)
        {var::collision_grid, "collision", 537, 9, kBlocked},
        {var::collision_grid, "collision", 536, 9, kFree},
        {var::collision_grid, "collision", 538, 9, kFree},
        {var::collision_grid, "collision", 537, 8, kFree},
        {var::collision_grid, "collision", 537, 10, kFree},
        {var::path_grid, "path", 67, 1, kBlocked},
        {var::path_grid, "path", 66, 1, kFree},
        {var::path_grid_flying, "flying", 67, 1, kBlocked},
        {var::collision_grid_blue, "blue", 537, 9, kFree},
        // the fence pixel at room (100, 4133)
        {var::collision_grid_blue, "blue", 25, 1033, kBlocked},
        {var::collision_grid_blue, "blue", 25, 1034, kFree},
        {var::path_grid, "path", 3, 129, kBlocked},
        {var::path_grid_flying, "flying", 3, 129, kFree},
        {var::collision_grid, "collision", 25, 1033, kFree},
    };
    for (const GridCell& cell : cells)
        EXPECT_EQ(Cell(cell.grid, cell.x, cell.y), cell.expected)
            << cell.name << " (" << cell.x << ", " << cell.y << ")";
}

// The piece's offset is added to the texel: texel (5, 7) of piece (0, 1) lands in row 512 + 7 =
// 519.
TEST_F(PiecePassTest, AMaterialTexelSetsItsCodeInTheCellOfItsPlaceInTheLevel) {
    StepToPhase(9);
    const Value grid = GetGlobal(var::material_grid);
    const auto at = [&](int32_t x, int32_t y) { return CallBuiltin("ds_grid_get", grid, x, y).real(); };
    EXPECT_EQ(at(5, 519), 3);
    EXPECT_EQ(at(9, 519), 3);
    EXPECT_EQ(at(5, 520), 4);
    for (const int32_t between : {6, 7, 8})
        EXPECT_EQ(at(between, 519), 0) << "between two areas of one material, column " << between;
    const Value width = CallBuiltin("ds_grid_width", grid), height = CallBuiltin("ds_grid_height", grid);
    EXPECT_EQ(width.real(), 2 * 512);
    EXPECT_EQ(height.real(), 3 * 512);
    // The sum's bounds are inclusive, hence the - 1. The three texels make 3 + 3 + 4 = 10, so a
    // stray positive code anywhere would show.
    EXPECT_EQ(CallBuiltin("ds_grid_get_sum", grid, 0, 0, width.real() - 1, height.real() - 1).real(), 10)
        << "nothing else is set";
}

} // namespace
} // namespace vornak::game::testing
