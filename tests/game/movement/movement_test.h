#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/motion/motion_grid.h"
#include "game/facade/array_element.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

/// What the movement tests share: the booted game with its collision and path handlers, small
/// level rooms of any size, cells marked by hand and movers with a collision box of known reach.
namespace vornak::game::testing {

/// The sprite whose bounding box the movers' boxes are cut from: 64 x 64, origin at its centre.
constexpr int32_t kBoxSprite = spr::spr_13;
constexpr int32_t kBoxOrigin = 32;

class MovementTest : public RoomChangingGameTest {
  protected:
    void SetUp() override {
        Boot();
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Path handler", 40));
        Step();
        ASSERT_EQ(InstanceCount(obj::obj_collision_handler), 1);
        ASSERT_EQ(InstanceCount(obj::obj_path_handler), 1);
        // The inventory handler's grid and cell size, which the inventory window a player makes
        // shows.
        SetGlobal(var::player_inventory, Script(scr_inventory_create, 11, 4));
        SetGlobal(var::inventory_cell_size, 24);
        const Value equipment = CallBuiltin("ds_list_create");
        for (int entry = 0; entry < 12; ++entry)
            CallBuiltin("ds_list_add", equipment, -1);
        SetGlobal(var::player_equipment, equipment);
    }

    /// Enters the empty room made `width` x `height`, as a new level or as the same level again.
    void EnterRoom(double width, double height, bool newLevel = true) {
        CallBuiltin("room_set_width", room::rm_empty, width);
        CallBuiltin("room_set_height", room::rm_empty, height);
        SetVariable(obj::obj_game_handler, var::new_level, newLevel ? 1 : 0);
        CallBuiltin("room_goto", room::rm_empty);
        StepWithRoomChanges();
    }

    /// Opens every cell of the three collision grids (instances of the room stay).
    static void ClearCollisionGrids() {
        for (int32_t global : {var::collision_grid, var::collision_grid_blue, var::collision_grid_asset})
            CallBuiltin("mp_grid_clear_all", GetGlobal(global));
    }

    /// The motion grid a global (var::collision_grid ...) names now.
    static CGrid& GridOf(int32_t global) {
        CGrid* grid = MpGrid_Get(GetGlobal(global).int32());
        EXPECT_NE(grid, nullptr);
        return *grid;
    }
    static void Block(int32_t global, int32_t column, int32_t row) {
        CallBuiltin("mp_grid_add_cell", GetGlobal(global), column, row);
    }
    static double Cell(int32_t global, double column, double row) {
        return CallBuiltin("mp_grid_get_cell", GetGlobal(global), column, row).real();
    }

    /// A new instance at (x, y) whose collision box reaches `left`, `up`, `right` and `down`
    /// pixels from its origin.
    static CInstance* Mover(double x, double y, int32_t left, int32_t up, int32_t right, int32_t down) {
        CallBuiltin("sprite_set_bbox", kBoxSprite, kBoxOrigin - left, kBoxOrigin - up, kBoxOrigin + right,
                    kBoxOrigin + down);
        CInstance* mover =
            Instance_CreateDepth(obj::obj_debugger, static_cast<float>(x), static_cast<float>(y), 0);
        SetVariable(IdOf(mover), var::mask_index, kBoxSprite);
        return mover;
    }
    /// A path follower with a 4 x 4 px box at (x, y) whose goal is where it stands; its mask
    /// data gives a 16 x 16 px box to the arrival tests.
    static CInstance* Enemy(double x, double y) {
        CInstance* enemy = Mover(x, y, 0, 0, 3, 3);
        RunAs(enemy, scr_path_init, x, y, 0);
        SetVariable(enemy->id, var::mask_data, 16, 5);
        SetVariable(enemy->id, var::mask_data, 16, 6);
        return enemy;
    }
    static std::vector<double> PathPoints(double path) {
        std::vector<double> points;
        const double count = CallBuiltin("path_get_number", path).real();
        for (double i = 0; i < count; ++i) {
            points.push_back(CallBuiltin("path_get_point_x", path, i).real());
            points.push_back(CallBuiltin("path_get_point_y", path, i).real());
        }
        return points;
    }
    static int32_t IdOf(CInstance* instance) { return instance->id; }
    static void Place(CInstance* instance, double x, double y) {
        SetVariable(IdOf(instance), var::x, x);
        SetVariable(IdOf(instance), var::y, y);
        SetVariable(IdOf(instance), var::xprevious, x);
        SetVariable(IdOf(instance), var::yprevious, y);
    }
};

} // namespace vornak::game::testing
