/*
 * Redraws the inventory window into its surface, back to front, from variables that the step code
 * has set. The draw event makes the surface the render target, and the helpers draw into whatever
 * target is current, so they belong between setting and resetting it. Later calls cover earlier
 * ones, which puts the quick-use window on top.
 */
#include <array>

#include "game/inventory/inventory_ui.h"
#include "game/inventory/inventory_window.h"
#include "game/items/item_keys.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The window's panel layer, rebuilt every frame into its own surface: the panel, every
// selectable element, the cursor marker or the held item, and the quick-use window. The heads-up
// display shows the surface and draws the rest of the screen over it.
namespace vornak::game {
namespace {

constexpr int32_t kCursorMarker = spr::spr_1837;
constexpr double kQuickUseReach = 48;
/// The quick-use window's centre stays this far right of the window's x at most.
constexpr double kQuickUseRightLimit = 248;

/// A quick-use place: its equipment entry and its offset from the quick-use window's centre.
struct QuickUsePlace {
    double entry, dx, dy;
};

// Entries and directions must agree with ChosenEntry in the step code: 9 left, 10 up, 11 right. Y
// grows downwards, so the negative `dy` places entry 10 above the centre.
constexpr std::array<QuickUsePlace, 3> kQuickUsePlaces{{
    {9, -kQuickUseReach, 0},
    {10, 0, -kQuickUseReach},
    {11, kQuickUseReach, 0},
}};

void DrawIcon(GameCode& code, const Value& icon, const Value& frame, const Value& x, const Value& y) {
    code.Call(builtin::draw_sprite, icon, frame, x, y);
}

void DrawAmountIfStack(GameCode& code, const Value& item, const Value& x, const Value& y) {
    using namespace inventory_ui;
    // A single item shows no number; from 2 upwards the amount is drawn.
    const Value amount = code.Script(scr_item_get_amount, item);
    if (amount > 1) DrawAmount(code, x, y, amount);
}

void DrawCursorOrHeldItem(GameCode& code) {
    code.Line(5);
    const Value held = code.Self(var::hold_item);
    if (held == -1) {
        // Nothing qualified for the cursor: no marker rather than one at the window's corner.
        if (!inventory_window::HasCursor(code)) return;
        const int32_t cursor = inventory_window::Cursor(code);
        const Value width = code.Call(builtin::sprite_get_width, code.On(cursor, var::sprite_index));
        DrawIcon(code, kCursorMarker, 0, code.On(cursor, var::x) + width / 4, code.On(cursor, var::y));
        return;
    }
    // The target position serves as the default when the item has no drawn position of its own.
    const Value px =
        code.Script(scr_item_get_property, held, item_key::kDrawnX, code.Self(var::hold_item_target_x));
    const Value py =
        code.Script(scr_item_get_property, held, item_key::kDrawnY, code.Self(var::hold_item_target_y));
    code.Script(scr_item_draw, held, px, py, 1, 1);
}

void DrawQuickUseWindow(GameCode& code) {
    code.Line(6);
    const Value cursor = code.Self(var::current_UI_slot);
    if (!code.Self(var::quse_window_open) || !inventory_window::HasCursor(code) ||
        !code.Call(builtin::instance_exists, cursor))
        return;
    const int32_t slot = cursor.int32();
    // A slot 100 right of the window's x gives a centre at 112; one at 300 would give 312 and is
    // held at 248, so the rightmost place is centred at 296.
    const Value qx =
        code.Call(builtin::min, code.On(slot, var::x) + 12, code.Self(var::x) + kQuickUseRightLimit);
    const Value qy = code.On(slot, var::y) + 12;
    DrawIcon(code, spr::spr_quick_use_cross, 1, qx, qy);
    code.Call(builtin::draw_set_font, code.Global(var::font_inventory_small));
    code.Call(builtin::draw_set_halign, kAlignRight);
    code.Line(7);
    const Value equipment = code.Global(var::player_equipment);
    for (const QuickUsePlace& place : kQuickUsePlaces) {
        const Value item = code.Call(builtin::ds_list_find_value, equipment, place.entry);
        const Value icon = code.Script(scr_item_get_icon, item);
        const Value frame = code.Script(scr_item_get_icon_subimage, item);
        const Value x = qx + place.dx;
        const Value y = qy + place.dy;
        // An entry may hold -1, since AssignQuickUse also stores an empty cursor's item. The
        // default icon is skipped rather than drawn over the cross.
        if (icon != spr::spr_default_icon) DrawIcon(code, icon, frame, x, y);
        DrawAmountIfStack(code, item, x, y);
    }
    code.Line(8);
    const Value item = code.On(slot, var::item);
    if (item == -1) return;
    const Value icon = code.Script(scr_item_get_icon, item);
    const Value frame = code.Script(scr_item_get_icon_subimage, item);
    // Fog from 0 to 1 paints the icon in plain silver, and four copies shifted by one pixel form
    // an outline. It must be off again before the last copy, or that would be silver too.
    code.Call(builtin::gpu_set_fog, 1, kSilver, 0, 1);
    DrawIcon(code, icon, frame, qx + 1, qy);
    DrawIcon(code, icon, frame, qx - 1, qy);
    DrawIcon(code, icon, frame, qx, qy + 1);
    DrawIcon(code, icon, frame, qx, qy - 1);
    code.Call(builtin::gpu_set_fog, 0, kSilver, 0, 1);
    DrawIcon(code, icon, frame, qx, qy);
    DrawAmountIfStack(code, item, qx, qy);
}

} // namespace

void obj_inventory_window_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_window_Draw_0", self, other);
    code.Line(1);
    const Value surface = code.Self(var::surface);
    // Surfaces are volatile in GameMaker and can vanish, so this is tested before the target is
    // set. After that point nothing in this function returns early, which keeps set and reset
    // paired.
    if (!code.Call(builtin::surface_exists, surface)) return;
    code.Line(2);
    code.Call(builtin::surface_set_target, surface);
    // Zero alpha makes the surface transparent and wipes the previous frame, which would otherwise
    // show through.
    code.Call(builtin::draw_clear_alpha, kWhite, 0);
    code.Line(3);
    const Value shown = code.On(code.Self(var::data_panel).Get().int32(), var::current_item);
    // Chosen before `draw_self`, which draws the current `image_index`: 1 while the data panel has
    // an item, 0 otherwise.
    code.Self(var::image_index) = shown != -1 ? 1 : 0;
    code.Call(builtin::draw_self);
    code.Line(4);
    // Performing the selectables' draw event here, with the target set, is what puts them into
    // this surface.
    code.With(obj::obj_inventory_selectable, [&] { code.Call(builtin::event_perform, kEventDraw, 0); });
    DrawCursorOrHeldItem(code);
    DrawQuickUseWindow(code);
    code.Line(9);
    // Without this, later drawing would still land in the window's surface.
    code.Call(builtin::surface_reset_target);
}

} // namespace vornak::game
