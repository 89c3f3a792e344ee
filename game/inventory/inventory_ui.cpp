/*
 * Sets up and draws inventory slots without keeping state of its own: values live in variables of
 * the instance behind the code object or of the window passed in. A slot's state selects a colour
 * in HighlightColour, in the form DrawSlotBox takes. The backing is opaque, so an item or amount
 * has to be drawn after its box.
 */
#include "game/inventory/inventory_ui.h"

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"

namespace vornak::game::inventory_ui {

void InheritPreCreate(const char* name, CInstance* self, CInstance* other) {
    GameCode code(name, self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// Uses the position and sprite size of the moment, so a later move or resize needs another call.
// At x 100 and width 24 the centre is 112.
void CentreOnSprite(GameCode& code) {
    code.Self(var::center_x) = code.Self(var::x) + code.Self(var::sprite_width) * 0.5;
    code.Self(var::center_y) = code.Self(var::y) + code.Self(var::sprite_height) * 0.5;
    code.Self(var::item_target_x) = code.Self(var::center_x);
    code.Self(var::item_target_y) = code.Self(var::center_y);
}

void StartEmptySlot(GameCode& code) {
    code.Self(var::inventory) = -1;
    code.Self(var::window) = -1;
    code.Self(var::state) = kStateIdle;
    code.Self(var::grid_x) = -1;
    code.Self(var::grid_y) = -1;
    code.Self(var::item) = -1;
    code.Self(var::hovering_over) = Value::Bool(false);
    CentreOnSprite(code);
    code.Self(var::image_speed) = 0;
}

void PlaySound(GameCode& code, int32_t sound) {
    code.Script(scr_audio_sfx_play_centered, sound);
}

// On false, colour keeps the caller's value; kStateSelected ends here too, although DrawSlotBox
// still draws a highlight for it.
bool HighlightColour(GameCode& code, const Value& state, Value& colour) {
    if (state == kStateCursor) {
        colour = code.Call(builtin::make_colour_rgb, 177, 232, 146);
    } else if (state == kStateSoleUnder) {
        colour = code.Call(builtin::make_colour_rgb, 232, 156, 109);
    } else if (state == kStateManyUnder) {
        colour = code.Call(builtin::make_colour_rgb, 232, 39, 39);
    } else {
        return false;
    }
    return true;
}

Hover HoverOf(GameCode& code, const Value& window, const Value& item) {
    const Value under = code.On(window.int32(), var::items_under);
    if (!code.Script(scr_array_contains, under, item)) return {};
    // The count covers the window's whole list, not just this item.
    return {true, code.Call(builtin::array_length_1d, under).int32()};
}

void DrawSlotBox(GameCode& code, const Value& x, const Value& y, const Value& right, const Value& bottom,
                 double inset, const Value& state, const Value& colour) {
    code.Call(builtin::draw_set_colour, code.Call(builtin::make_colour_rgb, 17, 17, 17));
    code.Call(builtin::draw_set_alpha, 1);
    // The far corner is itself painted, hence the extra one: from 0 to 24 with inset 1, pixels 1
    // to 22 are filled.
    code.Call(builtin::draw_rectangle, x + inset, y + inset, right - (inset + 1), bottom - (inset + 1), 0);
    if (state != kStateIdle) {
        code.Call(builtin::draw_set_colour, colour);
        code.Call(builtin::draw_set_alpha, 0.2);
        code.Call(builtin::draw_rectangle, x + 2, y + 2, right - 3, bottom - 3, 0);
    }
    // Alpha and colour are global draw settings and would tint whatever is drawn next.
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_colour, kWhite);
}

void DrawItemAtTarget(GameCode& code, const Value& item, const Value& tx, const Value& ty, const Value& alpha,
                      bool highlighted) {
    // Moves first, so the position read below is this call's.
    code.Script(scr_item_move_to_point, item, tx, ty);
    const Value ix = code.Script(scr_item_get_property, item, 6, tx);
    const Value iy = code.Script(scr_item_get_property, item, 7, ty);
    code.Script(scr_item_draw, item, ix, iy, alpha, Value::Bool(highlighted));
}

// Alignment and font are the caller's; the colour stays kSilver afterwards.
void DrawAmount(GameCode& code, const Value& x, const Value& y, const Value& amount) {
    const Value text = code.Call(builtin::string, amount);
    code.Call(builtin::draw_set_colour, kBlack);
    code.Call(builtin::draw_text, x + 24, y + 13, text);
    code.Call(builtin::draw_set_colour, kSilver);
    code.Call(builtin::draw_text, x + 23, y + 12, text);
}

} // namespace vornak::game::inventory_ui
