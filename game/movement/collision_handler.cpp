#include <array>

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/movement/room_grids.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The level's three collision grids of 4-pixel cells: walls (red), low obstacles that stop
// walking only (blue) and breakable props (asset). One handler lives across rooms and makes
// them empty again for every new level; the level loader marks them afterwards.
namespace vornak::game {
namespace {

/// The grid globals in the order they are made, rebuilt and freed, with their overlay colours.
struct CollisionGrid {
    int32_t variable;
    double colour;
};
constexpr std::array kCollisionGrids{
    CollisionGrid{var::collision_grid, kRed},
    CollisionGrid{var::collision_grid_blue, kBlue},
    CollisionGrid{var::collision_grid_asset, kFuchsia},
};

} // namespace

// grid_size = 4; the three grids at the room's size; global.show_mask = false
void obj_collision_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_collision_handler_Create_0", self, other);
    code.Line(1);
    code.Self(var::grid_size) = kCollisionCellSize;
    code.Line(2);
    for (const CollisionGrid& grid : kCollisionGrids)
        code.Global(grid.variable) = NewRoomGrid(code, code.Self(var::grid_size));
    code.Line(5);
    code.Global(var::show_mask) = Value::Bool(false);
}

// Room start: a new level gets empty grids of its room's size, each destroyed just before its
// replacement is made (so the ids usually stay); a re-entered level keeps its marked cells.
void obj_collision_handler_Other_4(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_collision_handler_Other_4", self, other);
    code.Line(1);
    if (!code.On(obj::obj_game_handler, var::new_level)) return;
    code.Line(2);
    for (const CollisionGrid& grid : kCollisionGrids) {
        code.Call(builtin::mp_grid_destroy, code.Global(grid.variable));
        code.Global(grid.variable) = NewRoomGrid(code, code.Self(var::grid_size));
    }
}

// The developer overlay: the blocked cells of each grid under the view, at half alpha.
void obj_collision_handler_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_collision_handler_Draw_0", self, other);
    code.Line(1);
    const Value size = code.Self(var::grid_size);
    const ViewCells view = CellsInView(code, size);
    code.Line(3);
    code.Call(builtin::draw_set_colour, kRed);
    code.Call(builtin::draw_set_alpha, 0.5);
    code.Line(4);
    ForEachViewCell(view, [&](const Value& column, const Value& row) {
        const Value left = column * size, top = row * size;
        for (const CollisionGrid& grid : kCollisionGrids) {
            const Value cell = code.Call(builtin::mp_grid_get_cell, code.Global(grid.variable), column, row);
            if (cell != kGridCellBlocked) continue;
            code.Call(builtin::draw_set_colour, grid.colour);
            code.Call(builtin::draw_rectangle, left, top, left + size, top + size, Value::Bool(false));
        }
    });
    code.Line(5);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_alpha, 1);
}

void obj_collision_handler_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_collision_handler_Destroy_0", self, other);
    code.Line(1);
    code.Call(builtin::show_debug_message, "Clearing collision_handler");
    code.Line(2);
    for (const CollisionGrid& grid : kCollisionGrids)
        code.Call(builtin::mp_grid_destroy, code.Global(grid.variable));
}

void obj_collision_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_collision_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

} // namespace vornak::game
