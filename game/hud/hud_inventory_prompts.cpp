/*
 * Turns what the player holds, or what lies under the cursor, into one string of rich text and
 * draws it in the window's row. BuildPromptLine picks the carrying or the empty-handed set of
 * actions, and each action is appended through Write, which chooses key label or pad glyph by the
 * current input type. The string collects in the pass's prompt_line, which must be reset before
 * building. Building also sets the scales that DrawPromptLine multiplies by, so it has to run
 * first.
 */
#include "game/hud/hud_inventory_prompts.h"

#include "game/items/item_keys.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The row of button prompts under the inventory window: for each action open to the player,
// the key label or pad glyph, then the action's localised name.
namespace vornak::game::hud {
namespace {

struct Action {
    // Index into the window's key array, used when input_type is 0; the glyph serves the other
    // input types.
    int32_t key;
    double glyph;
    bool switchable; // shows glyph 01 instead of 00 when the A and B buttons are swapped
    const char* section;
    const char* text;
    // Spacing before the next prompt. For place and replace it also carries the reset code that
    // ends the grey BuildCarrying may have started.
    const char* suffix;
};

constexpr Action kPlace{0, 0, true, "Inventory_Actions", "place", "#reset!  "};
constexpr Action kReplace{0, 0, false, "Inventory_Actions", "replace", "#reset!  "};
constexpr Action kAttach{1, 2, false, "Inventory_Actions", "attach", "  "};
constexpr Action kRemoveRunes{1, 2, false, "BATCH2", "remove_all_runes_inventory_button", "  "};
constexpr Action kSelect{0, 0, true, "Inventory_Actions", "select", "  "};
constexpr Action kEquip{1, 2, false, "Inventory_Actions", "equip", "  "};
constexpr Action kUse{1, 2, false, "Inventory_Actions", "use", "  "};
constexpr Action kEquipQuickUse{5, 12, false, "Inventory_Actions", "equip", "  "};
constexpr Action kUnequip{1, 2, false, "Inventory_Actions", "unequip", "  "};
constexpr Action kDrop{2, 3, false, "Inventory_Actions", "drop", "  "};
constexpr Action kInspect{4, 9, false, "Inventory_Actions", "inspect", "  "};

void Write(GuiPass& pass, const Action& action) {
    GameCode& code = pass.code;
    if (code.Global(var::input_type) == 0) {
        pass.prompt_line += code.Self(var::key, action.key) + " ";
    } else {
        // Only switchable actions follow the swap: with AB_switch on, kSelect asks for glyph 1
        // instead of 0, while kEquip keeps 2.
        const bool swapped = action.switchable && code.Global(var::AB_switch);
        pass.prompt_line += code.Script(scr_get_default_icon_code, swapped ? 1 : action.glyph);
    }
    pass.prompt_line += code.Script(scr_localization_get_text, action.section, action.text);
    pass.prompt_line += Value(action.suffix);
}

/// A variable of the element under the cursor; -1 when the cursor is on none, whose -1 would
/// otherwise read the window's own variable.
Value UnderCursor(const GameCode& code, int32_t variable) {
    const Value slot = code.Self(var::current_UI_slot);
    if (slot < 0) return Value(-1);
    return code.On(slot.int32(), variable);
}

// Grey when the element does not take this kind or more than one item would have to move.
void BuildCarrying(GuiPass& pass) {
    GameCode& code = pass.code;
    const Value held = code.Script(scr_item_get_type, code.Self(var::hold_item));
    const Value under = code.Self(var::items_under);
    const Value count = code.Call(builtin::array_length_1d, under);
    const Value type = UnderCursor(code, var::type);
    // An element of type 1 takes whichever kind is held. One item under the cursor there leaves
    // the text in its normal colour, but two turn it grey, whatever the type.
    if ((type != held && type != 1) || count > 1) {
        pass.prompt_line += code.Global(var::color_hex_invalid);
    }
    pass.prompt_line += " ";
    if (count == 0) {
        Write(pass, kPlace);
    } else {
        Write(pass, kReplace);
        // The first item under the cursor is read only in this branch, where the count is not 0.
        if (held == item_kind::kRune && code.Script(scr_item_get_empty_runeslots, under.at(0)) > 0) {
            pass.prompt_line += "#reset!";
            Write(pass, kAttach);
        } else if (held == item_kind::kRuneRemover &&
                   code.Script(scr_item_get_used_runeslots, under.at(0)) > 0) {
            Write(pass, kRemoveRunes);
        }
    }
    Write(pass, kInspect);
}

void BuildEmptyHanded(GuiPass& pass) {
    GameCode& code = pass.code;
    const Value item = UnderCursor(code, var::item);
    // With no item under the cursor the line stays without prompts, inspect included.
    if (item == -1) return;
    Write(pass, kSelect);
    pass.prompt_line += " ";
    const Value kind = code.Script(scr_item_get_type, item);
    // An item lying in an element of its own kind counts as equipped. This test must stay ahead of
    // the range test, or an equipped melee item would be offered equip again. The range itself
    // relies on the item_kind values from kMelee to kRelic being consecutive.
    if (kind == UnderCursor(code, var::type)) {
        Write(pass, kUnequip);
    } else if (kind >= item_kind::kMelee && kind <= item_kind::kRelic) {
        Write(pass, kEquip);
    } else if (kind == item_kind::kConsumable) {
        Write(pass, kUse);
        // A consumable gets two prompts on different keys: use on key 1 and equip on key 5.
        Write(pass, kEquipQuickUse);
    }
    Write(pass, kDrop);
    Write(pass, kInspect);
}

} // namespace

void BuildPromptLine(GuiPass& pass) {
    // A hold_item of -1 means empty hands.
    if (pass.code.Self(var::hold_item) != -1) {
        BuildCarrying(pass);
    } else {
        BuildEmptyHanded(pass);
    }
    GameCode& code = pass.code;
    // Replaces any zoomed factors left by RefreshWorldToGui, since the window does not move with
    // the camera.
    pass.world_to_gui_x = 1920 / code.Global(var::game_width);
    pass.world_to_gui_y = 1080 / code.Global(var::game_height);
    pass.port_xscale = code.Call(builtin::view_get_wport, 0) / 1920;
    pass.port_yscale = code.Call(builtin::view_get_hport, 0) / 1080;
}

// Window and row offsets add up in game pixels before scaling: 100 + 20 at factors 3 and 2/3 lands
// on port pixel 240. The text itself is scaled by the port alone.
void DrawPromptLine(GuiPass& pass) {
    GameCode& code = pass.code;
    code.Script(scr_draw_text_colors,
                (code.Self(var::x) + code.Self(var::controls_row_x)) * pass.world_to_gui_x * pass.port_xscale,
                (code.Self(var::y) + code.Self(var::controls_row_y)) * pass.world_to_gui_y * pass.port_yscale,
                pass.prompt_line, -1, -1, -1, code.Global(var::button_prompts), pass.port_xscale,
                pass.port_yscale);
}

} // namespace vornak::game::hud
