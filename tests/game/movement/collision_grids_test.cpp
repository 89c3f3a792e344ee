/*
 * Checks a level's three collision grids, from the size they are made with to the cells the
 * overlay paints and the number of grids left once the handlers are destroyed. The tests mark
 * cells with Block and read them back with Cell or GridOf, where 0 is open and -1 is blocked.
 */
#include <array>
#include <utility>
#include <vector>

#include "engine/world/instances/instance_lifecycle.h"
#include "tests/game/movement/movement_test.h"

namespace vornak::game::testing {
namespace {

constexpr std::array kCollisionGrids{var::collision_grid, var::collision_grid_blue,
                                     var::collision_grid_asset};

// A room size in pixels and the grid size it must give. A partly covered cell counts in full: 1001
// / 4 = 250.25 gives 251 columns.
struct RoomCase {
    double width, height;
    int32_t columns, rows;
};

TEST_F(MovementTest, ANewLevelGetsEmptyCollisionGridsOfFourPixelCellsOverItsRoom) {
    for (const RoomCase& room :
         {RoomCase{2048, 2048, 512, 512}, RoomCase{6144, 4096, 1536, 1024}, RoomCase{1001, 602, 251, 151}}) {
        // Marked before the room is entered, so that the 0 read afterwards shows the marks are
        // gone.
        for (int32_t global : kCollisionGrids)
            Block(global, 3, 4);
        EnterRoom(room.width, room.height);
        for (int32_t global : kCollisionGrids) {
            const CGrid& grid = GridOf(global);
            EXPECT_EQ(std::make_pair(grid.columns, grid.rows), std::make_pair(room.columns, room.rows))
                << room.width << " x " << room.height;
            EXPECT_EQ(grid.cellWidth, 4);
            EXPECT_EQ(Cell(global, 3, 4), 0) << "a new level starts empty";
        }
    }
}

TEST_F(MovementTest, AReEnteredLevelKeepsItsGridsAndTheirMarks) {
    EnterRoom(1024, 512);
    Block(var::collision_grid_blue, 10, 20);
    const double id = GetGlobal(var::collision_grid_blue).real();
    // Passing false re-enters the level, so the larger size has no effect: 1024 / 4 = 256 columns
    // remain, not 1024.
    EnterRoom(4096, 4096, false);
    EXPECT_EQ(GetGlobal(var::collision_grid_blue).real(), id);
    EXPECT_EQ(GridOf(var::collision_grid_blue).columns, 256);
    EXPECT_EQ(Cell(var::collision_grid_blue, 10, 20), -1);
}

TEST_F(MovementTest, CellsOutsideTheRoomReadBlocked) {
    EnterRoom(400, 200);
    for (int32_t global : kCollisionGrids) {
        EXPECT_EQ(Cell(global, 0, 0), 0);
        // 400 x 200 px is 100 x 50 cells, so (99, 49) is the last cell inside.
        EXPECT_EQ(Cell(global, 99, 49), 0);
        EXPECT_EQ(Cell(global, -1, 0), -1);
        EXPECT_EQ(Cell(global, 100, 0), -1);
        EXPECT_EQ(Cell(global, 0, 50), -1);
    }
}

TEST_F(MovementTest, TheOverlayPaintsEachGridsBlockedCellsUnderTheViewInItsColour) {
    EnterRoom(2000, 1000);
    Block(var::collision_grid, 100, 50);
    Block(var::collision_grid_asset, 100, 50);
    Block(var::collision_grid_blue, 101, 50);
    // The view's left edge cuts through column 100 (402 / 4 = 100.5), which must still be painted
    // from its own corner at 400.
    SetGlobal(var::camera_draw_x, 402);
    SetGlobal(var::camera_draw_y, 198);
    CallRecorder recorder{"draw_rectangle", "draw_set_colour", "draw_set_alpha"};
    CInstance* handler = FirstOf(obj::obj_collision_handler);
    obj_collision_handler_Draw_0(handler, handler);
    std::vector<std::pair<double, std::vector<double>>> painted;
    double colour = -1;
    // A recorded rectangle carries no colour, so each one is paired with the colour set last
    // before it.
    for (const RecordedCall& call : recorder.Calls()) {
        if (call.name == "draw_set_colour") colour = call.args[0].real();
        if (call.name == "draw_rectangle") painted.emplace_back(colour, call.Numbers());
    }
    const std::vector<std::pair<double, std::vector<double>>> expected{
        {255, {400, 200, 404, 204, 0}},
        {16711935, {400, 200, 404, 204, 0}},
        {16711680, {404, 200, 408, 204, 0}},
    };
    EXPECT_EQ(painted, expected);
    EXPECT_EQ(recorder.Calls().back().Numbers(), std::vector<double>{1}) << "alpha back to 1";
}

TEST_F(MovementTest, DestroyingTheHandlersLogsAndFreesTheirGrids) {
    EnterRoom(512, 512);
    const int32_t before = Grid_CountAll();
    CallBuiltin("instance_destroy", FirstOf(obj::obj_collision_handler)->id);
    CallBuiltin("instance_destroy", FirstOf(obj::obj_path_handler)->id);
    EXPECT_TRUE(Logged("Clearing collision_handler"));
    EXPECT_TRUE(Logged("Clearing path_handler"));
    EXPECT_EQ(Grid_CountAll(), before - 5);
}

} // namespace
} // namespace vornak::game::testing
