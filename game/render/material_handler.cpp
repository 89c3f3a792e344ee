#include <array>

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The material grid: one cell per 4 x 4 room pixels, sized to each new level's room; the
// handler's draw event is the developer overlay of the codes (the handler starts invisible).
namespace vornak::game {
namespace {

/// The overlay colour of codes 1 to 11; any other code above 0 is drawn black.
constexpr std::array<double, 11> kMaterialColours{
    32768, 65280, 65535, 12632256, 128, 8388736, 16711935, 16776960, 4235519, 16711680, 32896,
};

Value MaterialColour(const Value& code) {
    for (size_t i = 0; i < kMaterialColours.size(); ++i) {
        if (code == Value(static_cast<double>(i + 1))) return kMaterialColours[i];
    }
    return kBlack;
}

/// The grid's size for the current room: ceil(room size / grid_size) cells a side.
Value CellsAcross(const GameCode& code, const NameIdRecord& roomSize) {
    return code.Call(builtin::ceil, code.Self(roomSize) / code.Self(var::grid_size));
}

} // namespace

// event_inherited()
void obj_material_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_material_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_material_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_material_handler_Create_0", self, other);
    code.Line(1);
    code.Self(var::grid_size) = 4;
    code.Line(2);
    code.Global(var::material_grid) = code.Call(builtin::ds_grid_create, CellsAcross(code, var::room_width),
                                                CellsAcross(code, var::room_height));
    code.Line(3);
    code.Call(builtin::ds_grid_clear, code.Global(var::material_grid), 0);
}

// Room start: a new level gets an empty grid of its room's size; a reloaded level keeps its codes.
void obj_material_handler_Other_4(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_material_handler_Other_4", self, other);
    code.Line(1);
    if (!code.On(obj::obj_game_handler, var::new_level)) return;
    code.Line(2);
    const Value grid = code.Global(var::material_grid);
    code.Call(builtin::ds_grid_resize, grid, CellsAcross(code, var::room_width),
              CellsAcross(code, var::room_height));
    code.Line(3);
    code.Call(builtin::ds_grid_clear, grid, 0);
}

void obj_material_handler_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_material_handler_Destroy_0", self, other);
    code.Line(1);
    code.Call(builtin::show_debug_message, "Clearing material_handler");
    code.Call(builtin::ds_grid_destroy, code.Global(var::material_grid));
}

// Draw: the overlay over the view, from the cell at view 0's rounded corner.
void obj_material_handler_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_material_handler_Draw_0", self, other);
    code.Line(1);
    const Value size = code.Self(var::grid_size);
    const Value x0 = code.Call(builtin::round, code.Global(var::camera_draw_x) / size);
    const Value y0 = code.Call(builtin::round, code.Global(var::camera_draw_y) / size);
    code.Line(2);
    const Value columns = code.Call(builtin::ceil, code.Global(var::game_width) / size);
    const Value rows = code.Call(builtin::ceil, code.Global(var::game_height) / size);
    code.Line(3);
    code.Call(builtin::draw_set_alpha, 0.5);
    const Value grid = code.Global(var::material_grid);
    code.Line(4);
    for (Value i = 0; i < rows; i += 1) {
        for (Value j = 0; j < columns; j += 1) {
            const Value material = code.Call(builtin::ds_grid_get, grid, x0 + j, y0 + i);
            if (!(material > 0)) continue;
            code.Call(builtin::draw_set_colour, MaterialColour(material));
            const Value left = (x0 + j) * size, top = (y0 + i) * size;
            code.Call(builtin::draw_rectangle, left, top, left + size, top + size, Value::Bool(false));
        }
    }
    code.Line(5);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_alpha, 1);
}

} // namespace vornak::game
