/*
 * Checks the grid of material codes, which has one cell for every 4 x 4 pixels of the room, and
 * the overlay that paints it. Entering a room marked as a new level gives an empty grid of the
 * room's size, while entering without the mark keeps the old grid and its contents. The overlay is
 * tested by running the handler's draw event by hand and recording its calls.
 */
#include <vector>

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

class MaterialHandlerTest : public RoomChangingGameTest {
  protected:
    void SetUp() override {
        Boot();
        StepUntilLogged("-> Init Phase: Material handler", 20);
        ASSERT_EQ(InstanceCount(obj::obj_material_handler), 1);
    }
    /// Enters room 5 made `width` x `height`, as a new level or not.
    void EnterRoom(double width, double height, bool newLevel) {
        // The size and the new_level mark must be set before the room is entered, because the grid
        // is made on entry.
        CallBuiltin("room_set_width", 5, width);
        CallBuiltin("room_set_height", 5, height);
        SetVariable(obj::obj_game_handler, var::new_level, newLevel ? 1 : 0);
        CallBuiltin("room_goto", 5);
        StepWithRoomChanges();
    }
    // Read from the global at each use, so a check does not rely on the grid keeping its id across
    // a room change.
    static Value Grid() { return GetGlobal(var::material_grid); }
    static std::vector<double> GridSize() {
        return {CallBuiltin("ds_grid_width", Grid()).real(), CallBuiltin("ds_grid_height", Grid()).real()};
    }
};

TEST_F(MaterialHandlerTest, ANewLevelGetsAnEmptyGridOfItsRoomsSizeInFourPixelCells) {
    EnterRoom(1000, 602, true);
    // 1000 / 4 = 250 columns; 602 / 4 = 150.5 gives 151 rows, so the last partial row has cells
    // too.
    EXPECT_EQ(GridSize(), (std::vector<double>{250, 151}));
    EXPECT_EQ(CallBuiltin("ds_grid_get_max", Grid(), 0, 0, 249, 150).real(), 0);
    CallBuiltin("ds_grid_set", Grid(), 3, 4, 7);
    // The room is now larger, yet size and cell (3, 4) stay, which shows that the mark decides and
    // not the room's size.
    EnterRoom(4096, 2048, false);
    EXPECT_EQ(GridSize(), (std::vector<double>{250, 151})) << "a reloaded level keeps its grid";
    EXPECT_EQ(CallBuiltin("ds_grid_get", Grid(), 3, 4).real(), 7);
    EnterRoom(4096, 2048, true);
    EXPECT_EQ(GridSize(), (std::vector<double>{1024, 512}));
    EXPECT_EQ(CallBuiltin("ds_grid_get", Grid(), 3, 4).real(), 0);
}

TEST_F(MaterialHandlerTest, TheOverlayStartsAtTheRoundedCornerCellAndLeavesWhiteAtFullAlpha) {
    EXPECT_EQ(FirstOf(obj::obj_material_handler)->instanceFlags & kInstanceVisible, 0u)
        << "the developer tools switch the overlay on";
    EnterRoom(2000, 1000, true);
    CallBuiltin("ds_grid_set", Grid(), 100, 50, 5);
    CallBuiltin("ds_grid_set", Grid(), 101, 50, 12);
    // The first cell is (402 / 4, 198 / 4) = (100.5, 49.5), rounded with halves to even to (100,
    // 50). Rounding halves up would start at column 101 and miss the first filled cell.
    SetGlobal(var::camera_draw_x, 402);
    SetGlobal(var::camera_draw_y, 198);
    CallRecorder recorder{"draw_rectangle", "draw_set_colour", "draw_set_alpha"};
    CInstance* handler = FirstOf(obj::obj_material_handler);
    obj_material_handler_Draw_0(handler, handler);
    const std::vector<RecordedCall>& calls = recorder.Calls();
    // One alpha, a colour and a rectangle for each of the two filled cells, then the colour and
    // alpha put back: seven calls, so empty cells draw nothing.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].name, "draw_set_alpha");
    EXPECT_EQ(calls[0].Numbers(), std::vector<double>{0.5});
    EXPECT_EQ(calls[1].Numbers(), std::vector<double>{128}) << "code 5 is maroon";
    EXPECT_EQ(calls[2].Numbers(), (std::vector<double>{400, 200, 404, 204, 0}));
    EXPECT_EQ(calls[3].Numbers(), std::vector<double>{0}) << "an unknown code is black";
    EXPECT_EQ(calls[4].Numbers(), (std::vector<double>{404, 200, 408, 204, 0}));
    EXPECT_EQ(calls[5].name, "draw_set_colour");
    EXPECT_EQ(calls[5].Numbers(), std::vector<double>{16777215});
    EXPECT_EQ(calls[6].Numbers(), std::vector<double>{1});
}

} // namespace
} // namespace vornak::game::testing
