#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// A piece of rich text held over a point of the room for a second, chiefly a hit's damage
// numbers. It centres itself by the width it measured when it was last drawn.
namespace vornak::game {
namespace {

constexpr int32_t kDamageIcons = spr::spr_1817;
constexpr double kIconScale = 0.25;
constexpr double kLifeSteps = 30;

} // namespace

void obj_floating_text_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_floating_text_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_floating_text_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_floating_text_Create_0", self, other);
    code.Line(1);
    code.Self(var::text) = "";
    code.Self(var::color) = kWhite;
    code.Self(var::alpha) = 1;
    code.Self(var::duration) = kLifeSteps;
    code.Self(var::width) = 0;
}

void obj_floating_text_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_floating_text_Step_0", self, other);
    code.Line(1);
    code.Self(var::duration) -= code.Global(var::delta);
    code.Line(2);
    if (code.Self(var::duration) <= 0) code.Call(builtin::instance_destroy);
}

void obj_floating_text_Draw_73(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_floating_text_Draw_73", self, other);
    code.Line(1);
    code.Call(builtin::draw_set_halign, kAlignLeft);
    code.Line(2);
    // Differs from the script: until the run-time fonts are made (a level played before the
    // boot's font phase) the text keeps the current font instead of stopping the game.
    const Value font = code.Global(var::font_inventory_small);
    if (font.kind() != KIND_UNDEFINED && font.kind() != KIND_UNSET) code.Call(builtin::draw_set_font, font);
    code.Line(3);
    code.Call(builtin::draw_set_alpha, code.Self(var::alpha));
    code.Call(builtin::draw_set_colour, code.Self(var::color));
    code.Line(4);
    const Value drawn =
        code.Script(scr_draw_text_colors, code.Self(var::x) - code.Self(var::width) * 0.5, code.Self(var::y),
                    code.Self(var::text), -1, -1, -1, kDamageIcons, 1, 1, kIconScale);
    code.Line(5);
    code.Self(var::width) = drawn.at(1);
    code.Line(6);
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_colour, kWhite);
}

} // namespace vornak::game
