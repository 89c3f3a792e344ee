#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/interactables/world_object.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The editor's error marker: a red arrow from the mouse to just short of the faulty instance, so
// it can be found once the message box is closed.
namespace vornak::game {
namespace {

/// The arrow stops this far short of the marked place; it is also the arrow head's size.
constexpr double kShortOfTheMark = 12;

} // namespace

void obj_editor_in_error_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_editor_in_error_PreCreate_0", self, other);
}

void obj_editor_in_error_Draw_73(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_in_error_Draw_73", self, other);
    code.Line(1);
    const Value mx = code.Self(var::mouse_x);
    const Value my = code.Self(var::mouse_y);
    const Value d = code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), mx, my);
    code.Line(2);
    const Value ex = code.Self(var::x) + code.Call(builtin::lengthdir_x, kShortOfTheMark, d);
    const Value ey = code.Self(var::y) + code.Call(builtin::lengthdir_y, kShortOfTheMark, d);
    code.Line(3);
    code.Call(builtin::draw_set_colour, kRed);
    code.Line(4);
    code.Call(builtin::draw_line_width, mx, my, ex, ey, 2);
    code.Line(5);
    code.Call(builtin::draw_arrow, mx, my, ex, ey, kShortOfTheMark);
    code.Line(6);
    code.Call(builtin::draw_set_colour, kWhite);
}

} // namespace vornak::game
