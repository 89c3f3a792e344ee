/*
 * Checks how scr_place_free decides whether an instance may stand at a place, and which box
 * scr_return_mask reports for a sprite. The answer depends on the cells under the box in three
 * grids, two of which can be switched off by flags, and on solid instances. Most tests leave the
 * grids open, block one cell and ask again, so a changed answer can be traced to that cell.
 */
#include <string>

#include "tests/game/movement/movement_test.h"

namespace vornak::game::testing {
namespace {

/// The level the free-place and movement tests walk in: 1024 x 1024 px, every cell open.
class FreePlaceTest : public MovementTest {
  protected:
    void SetUp() override {
        MovementTest::SetUp();
        EnterRoom(1024, 1024);
        // The place comes first, then the reach of the box to the left, up, right and down of the
        // origin.
        m_mover = Mover(0, 40, 0, 0, 15, 15);
    }
    /// scr_place_free at (x, y), with the optional flags when they are not -1.
    double PlaceFree(double x, double y, double checkBlue = -1, double checkAsset = -1) const {
        // Flags are left out rather than passed as -1, so that the script's own defaults apply.
        // They are positional: a case that gives checkAsset must give checkBlue as well, or its -1
        // is passed on.
        if (checkAsset >= 0) return RunAs(m_mover, scr_place_free, x, y, checkBlue, checkAsset).real();
        if (checkBlue >= 0) return RunAs(m_mover, scr_place_free, x, y, checkBlue).real();
        return RunAs(m_mover, scr_place_free, x, y).real();
    }

    CInstance* m_mover = nullptr;
};

struct PlaceCase {
    std::string what;
    double x, y;
    int32_t grid; ///< the global of the grid a cell is blocked in, -1 for none
    int32_t column, row;
    // 0 passes over the marks of that grid, 1 lets them stop the mover, and -1 leaves the flag
    // out, which also stops it.
    double checkBlue, checkAsset;
    double expected;
};

// The mover's box reaches 15 px right and down of its origin: at (0, 40) it covers the cells of
// columns 0 to 3 and rows 10 to 13, and the test reads one column and one row further.
TEST_F(FreePlaceTest, TheBoxIsTestedOverItsCellsPlusOneColumnAndOneRow) {
    // Edges are rounded half to even, then divided by 4 and truncated toward zero. At x = 0 the
    // right edge 15 is in column 3, so column 4 is read and column 5 is not. At x = 1008 the right
    // edge 1023 is in column 255, and the extra column 256 is outside and reads blocked. At
    // 400.4999 the right edge 415.4999 rounds to 415, column 103, so the test stops at column 104.
    const PlaceCase cases[] = {
        {"open grids", 0, 40, -1, 0, 0, -1, -1, 1},
        {"the extra column", 0, 40, var::collision_grid, 4, 12, -1, -1, 0},
        {"beyond the extra column", 0, 40, var::collision_grid, 5, 12, -1, -1, 1},
        {"the extra row", 0, 40, var::collision_grid, 2, 14, -1, -1, 0},
        {"beyond the extra row", 0, 40, var::collision_grid, 2, 15, -1, -1, 1},
        {"10.5 rounds to 10: column 2", 10.5, 40, var::collision_grid, 2, 12, -1, -1, 0},
        {"11.5 rounds to 12: column 3", 11.5, 40, var::collision_grid, 2, 12, -1, -1, 1},
        {"-1 truncates to cell 0", -1, 40, -1, 0, 0, -1, -1, 1},
        {"-3 truncates to cell 0", -3, 40, -1, 0, 0, -1, -1, 1},
        {"-2.5 rounds to -2", -2.5, 40, -1, 0, 0, -1, -1, 1},
        {"-4 is cell -1, outside", -4, 40, -1, 0, 0, -1, -1, 0},
        {"-7 is cell -1, outside", -7, 40, -1, 0, 0, -1, -1, 0},
        {"the last column reads the one outside", 1024 - 16, 40, -1, 0, 0, -1, -1, 0},
        {"blue stops by default", 0, 40, var::collision_grid_blue, 1, 11, -1, -1, 0},
        {"blue passed over when not asked for", 0, 40, var::collision_grid_blue, 1, 11, 0, -1, 1},
        {"asset stops by default", 0, 40, var::collision_grid_asset, 1, 11, 1, -1, 0},
        {"asset passed over when not asked for", 0, 40, var::collision_grid_asset, 1, 11, 1, 0, 1},
        {"red stops whatever the flags", 0, 40, var::collision_grid, 1, 11, 0, 0, 0},
        // An instance holds its place in single precision, where 400.49999 is 400.5: the right
        // edge 415.5 rounds to 416, cell 104, and the test reads column 105 too.
        {"a hair below a half pixel is held as the half pixel", 400.49999, 40, var::collision_grid, 105, 12,
         -1, -1, 0},
        {"a little further below stays below it", 400.4999, 40, var::collision_grid, 105, 12, -1, -1, 1},
        {"the same holds downward", 0, 400.49999, var::collision_grid, 2, 105, -1, -1, 0},
    };
    for (const PlaceCase& test : cases) {
        // Each case must see its own blocked cell and none from the cases before it.
        ClearCollisionGrids();
        if (test.grid >= 0) Block(test.grid, test.column, test.row);
        EXPECT_EQ(PlaceFree(test.x, test.y, test.checkBlue, test.checkAsset), test.expected) << test.what;
    }
}

TEST_F(FreePlaceTest, TheAnswerIsTheRealOneOrZero) {
    const Value free = RunAs(m_mover, scr_place_free, 0, 40);
    Block(var::collision_grid, 0, 10);
    const Value blocked = RunAs(m_mover, scr_place_free, 0, 40);
    // The kind is compared on the raw values because real() in PlaceFree would hide an answer of
    // another kind.
    EXPECT_EQ(free.kind(), static_cast<uint32_t>(KIND_NUMBER));
    EXPECT_EQ(blocked.kind(), static_cast<uint32_t>(KIND_NUMBER));
    EXPECT_EQ(free.real(), 1);
    EXPECT_EQ(blocked.real(), 0);
}

TEST_F(FreePlaceTest, ASolidInstanceThereMakesThePlaceTakenWithOpenCells) {
    CInstance* wall = Instance_CreateDepth(obj::obj_debugger, 300, 300, 0);
    SetVariable(wall->id, var::sprite_index, kBoxSprite);
    SetVariable(wall->id, var::solid, Value::Bool(true));
    EXPECT_EQ(PlaceFree(300, 300), 0);
    // The wall is far from (0, 40), so the same solid instance does not matter there.
    EXPECT_EQ(PlaceFree(0, 40), 1);
}

TEST_F(FreePlaceTest, TheMaskSpriteWinsOverTheDrawnSpriteAndMirroringIsIgnored) {
    SetVariable(m_mover->id, var::sprite_index, kCornerSprite);
    // Column 20 starts at 80 px, well past the mask box, which is read up to column 4, but within
    // the 640 px sprite.
    Block(var::collision_grid, 20, 10);
    EXPECT_EQ(PlaceFree(0, 40), 1) << "the 640 px drawn sprite is not the box";
    SetVariable(m_mover->id, var::mask_index, -1);
    EXPECT_EQ(PlaceFree(0, 40), 0) << "without a mask the drawn sprite is the box";

    // The box spans x = 30 to 42, and its left edge is in column 7 (30 / 4 = 7.5). Mirrored it
    // would span 38 to 50 and miss that column, so the 0 shows that the scale is not applied.
    CInstance* mirrored = Mover(40, 40, 10, 0, 2, 0);
    SetVariable(mirrored->id, var::image_xscale, -1);
    Block(var::collision_grid, 7, 10);
    EXPECT_EQ(RunAs(mirrored, scr_place_free, 40, 40).real(), 0) << "the box still reaches 10 px left";
}

TEST_F(FreePlaceTest, TheMaskBoxIsTheReachOfTheBoundingBoxFromTheOrigin) {
    const Value box = RunAs(m_mover, scr_return_mask, kBoxSprite);
    EXPECT_EQ((std::vector<double>{box.at(0).real(), box.at(1).real(), box.at(2).real(), box.at(3).real()}),
              (std::vector<double>{0, 0, 15, 15}));
    // The reaches are measured from the origin, and both answers fit one at (32, 32): 32 - 40 = -8
    // to the left and 30 - 32 = -2 downward. A negative reach is therefore valid and must not be
    // clamped to 0.
    CallBuiltin("sprite_set_bbox", kBoxSprite, 40, 20, 50, 30);
    const Value outside = RunAs(m_mover, scr_return_mask, kBoxSprite);
    EXPECT_EQ(outside.at(0).real(), -8) << "the origin lies left of the box";
    EXPECT_EQ(outside.at(3).real(), -2) << "and below it";
}

} // namespace
} // namespace vornak::game::testing
