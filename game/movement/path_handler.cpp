#include <array>

#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/movement/room_grids.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The enemies' coarse path grids (32-pixel cells, one for walkers and one for fliers) and a
// pool of ten engine paths lent to enemies one at a time. The handler lives across rooms; the
// paths are made once and only cleared afterwards.
namespace vornak::game {
namespace {

constexpr double kPathGridSize = 32;
constexpr int32_t kPoolSize = 10;
constexpr int32_t kPathColumn = 0;
constexpr int32_t kOwnerColumn = 1;
constexpr double kFree = -1;
constexpr double kGreen = 32768;
constexpr double kPlayerMark = 8;
constexpr std::array kPathGrids{var::path_grid, var::path_grid_flying};

VariableRef Slot(const GameCode& code, int32_t slot, int32_t column) {
    return code.Self(var::path, ElementIndex(slot, column));
}

/// Blocks the ring of cells along the room's edges, as four rectangles in room pixels.
void BlockBorder(const GameCode& code, const Value& grid) {
    const Value right = code.Call(builtin::floor, code.Self(var::room_width));
    const Value bottom = code.Call(builtin::ceil, code.Self(var::room_height));
    const Value width = code.Call(builtin::ceil, code.Self(var::room_width));
    code.Call(builtin::mp_grid_add_rectangle, grid, 0, 0, 1, bottom);
    code.Call(builtin::mp_grid_add_rectangle, grid, 0, 0, width, 1);
    code.Call(builtin::mp_grid_add_rectangle, grid, right - 1, 0, right, bottom);
    code.Call(builtin::mp_grid_add_rectangle, grid, 0, bottom - 1, right, bottom);
}

} // namespace

// path_grid_size = 32; both grids at the room's size, unbordered; ten empty pooled paths
void obj_path_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_path_handler_Create_0", self, other);
    code.Line(1);
    code.Global(var::path_grid_size) = kPathGridSize;
    code.Line(2);
    for (int32_t grid : kPathGrids)
        code.Global(grid) = NewRoomGrid(code, code.Global(var::path_grid_size));
    code.Line(3);
    for (int32_t i = 0; i < kPoolSize; ++i) {
        Slot(code, i, kPathColumn) = code.Call(builtin::path_add);
        Slot(code, i, kOwnerColumn) = kFree;
    }
}

// Room start: every slot is free again; a new level gets fresh grids with a blocked border.
void obj_path_handler_Other_4(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_path_handler_Other_4", self, other);
    code.Line(1);
    for (int32_t i = 0; i < kPoolSize; ++i) {
        code.Call(builtin::path_clear_points, Slot(code, i, kPathColumn));
        Slot(code, i, kOwnerColumn) = kFree;
    }
    code.Line(2);
    if (!code.On(obj::obj_game_handler, var::new_level)) return;
    code.Line(3);
    for (int32_t grid : kPathGrids) {
        code.Call(builtin::mp_grid_destroy, code.Global(grid));
        code.Global(grid) = NewRoomGrid(code, code.Global(var::path_grid_size));
    }
    code.Line(4);
    for (int32_t grid : kPathGrids)
        BlockBorder(code, code.Global(grid));
}

// Draw end: the blocked cells of path_grid under the view, and the player's grid position.
void obj_path_handler_Draw_73(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_path_handler_Draw_73", self, other);
    code.Line(1);
    const Value size = code.Global(var::path_grid_size);
    const ViewCells view = CellsInView(code, size);
    code.Line(2);
    code.Call(builtin::draw_set_colour, kGreen);
    code.Call(builtin::draw_set_alpha, 0.5);
    code.Line(3);
    const Value grid = code.Global(var::path_grid);
    ForEachViewCell(view, [&](const Value& column, const Value& row) {
        if (code.Call(builtin::mp_grid_get_cell, grid, column, row) != -1) return;
        const Value left = column * size, top = row * size;
        code.Call(builtin::draw_rectangle, left, top, left + size, top + size, Value::Bool(false));
    });
    code.Line(4);
    code.Call(builtin::draw_set_alpha, 1);
    code.Line(5);
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return;
    code.Call(builtin::draw_set_colour, kBlue);
    const Value px = code.On(obj::obj_player, var::grid_pos_x),
                py = code.On(obj::obj_player, var::grid_pos_y);
    code.Call(builtin::draw_rectangle, px - kPlayerMark, py - kPlayerMark, px + kPlayerMark, py + kPlayerMark,
              Value::Bool(true));
    code.Call(builtin::draw_set_colour, kWhite);
}

void obj_path_handler_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_path_handler_Destroy_0", self, other);
    code.Line(1);
    code.Call(builtin::show_debug_message, "Clearing path_handler");
    code.Line(2);
    for (int32_t grid : kPathGrids)
        code.Call(builtin::mp_grid_destroy, code.Global(grid));
}

void obj_path_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_path_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// scr_path_fetch(): a pooled path now owned by the caller, or -1 when all ten are lent out.
// Differs from the script: a caller that already owns a slot gets that same slot back (cleared);
// handing it a second one would keep the first lent out for ever, and re-planning chases would
// drain the pool.
RValue& scr_path_fetch(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_path_fetch", self, other, argc, args);
    code.Line(1);
    const Value caller = code.Self(var::id);
    Value path = -1;
    code.Line(2);
    code.With(obj::obj_path_handler, [&] {
        int32_t slot = -1;
        for (int32_t i = 0; i < kPoolSize && slot < 0; ++i) {
            if (Slot(code, i, kOwnerColumn) == caller) slot = i;
        }
        for (int32_t i = 0; i < kPoolSize && slot < 0; ++i) {
            if (Slot(code, i, kOwnerColumn) == kFree) slot = i;
        }
        if (slot < 0) return;
        code.Line(3);
        // Differs from the script: a borrower that deleted its pooled path as its own (an enemy
        // whose clean-up deletes its my_path) would leave the slot naming no path, and the next
        // borrower's route would stop the game; the slot gets a new path.
        if (!code.Call(builtin::path_exists, Slot(code, slot, kPathColumn)))
            Slot(code, slot, kPathColumn) = code.Call(builtin::path_add);
        const Value candidate = Slot(code, slot, kPathColumn);
        if (code.Call(builtin::path_get_number, candidate) != 0) {
            if (Slot(code, slot, kOwnerColumn) != caller)
                code.Script(scr_debug_message, "[ERROR] No more empty paths available!");
            code.Call(builtin::path_clear_points, candidate);
        }
        code.Line(4);
        Slot(code, slot, kOwnerColumn) = caller;
        path = candidate;
    });
    return code.Return(result, path);
}

// scr_path_free(): the caller forgets its path (path_spot 0, my_path -1) and its first owned
// slot goes back to the pool, cleared
RValue& scr_path_free(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_path_free", self, other, argc, args);
    code.Line(1);
    const Value caller = code.Self(var::id);
    code.Self(var::path_spot) = 0;
    code.Self(var::my_path) = -1;
    code.Line(2);
    code.With(obj::obj_path_handler, [&] {
        for (int32_t i = 0; i < kPoolSize; ++i) {
            if (Slot(code, i, kOwnerColumn) != caller) continue;
            Slot(code, i, kOwnerColumn) = kFree;
            code.Call(builtin::path_clear_points, Slot(code, i, kPathColumn));
            return;
        }
    });
    return code.Return(result, 0);
}

} // namespace vornak::game
