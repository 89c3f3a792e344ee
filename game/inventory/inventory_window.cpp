#include "game/inventory/inventory_window.h"

#include <iterator>

#include "game/registry/game_functions.h"
#include "game_content.h"

// The inventory screen's window: it lives as long as the player, is shown and hidden through
// its visibility, and builds every element of the screen as instances of their own, which
// outlive it (they go with the interface family). It owns only its pooled surface.
namespace vornak::game {
namespace {

constexpr const char* kTopLayer = "inventory_top";
constexpr const char* kPanelLayer = "inventory";
constexpr double kMeleeType = 2;
constexpr double kRangedType = 3;

/// One equipment slot: where it stands (offset from the window), its box, its type and entry.
/// They are made a loadout at a time, which orders their drawing and settles nearest-slot ties.
struct EquipmentSlot {
    int32_t variable;
    int32_t set;
    double dx, dy, width, height, type, entry;
};

constexpr EquipmentSlot kEquipmentSlots[] = {
    {var::melee_slot, 1, 17, 138, 48, 72, kMeleeType, 1},
    {var::ranged_slot, 1, 64, 161, 72, 48, kRangedType, 3},
    {var::melee_slot, 2, 17, 138, 48, 72, kMeleeType, 2},
    {var::ranged_slot, 2, 64, 161, 72, 48, kRangedType, 4},
};

constexpr const char* kKeyLabels[] = {"[SPACE]", "[E]", "[X]", "[E]", "[F1]", "[C]"};

void MakeElements(GameCode& code, const Value& x, const Value& y) {
    const Value id = code.Self(var::id);
    code.Line(3);
    code.Self(var::player_inventory_panel) =
        code.Script(scr_inventory_slot_panel_create, x + 20, y + 219, code.Self(var::player_inventory), id);
    code.Line(4);
    const Value equipment = code.Global(var::player_equipment);
    for (const EquipmentSlot& s : kEquipmentSlots) {
        const Value slot = code.Script(scr_inventory_equipment_slot_create, x + s.dx, y + s.dy, s.width,
                                       s.height, s.type, s.entry, id);
        code.Self(s.variable, s.set) = slot;
        code.On(slot.int32(), var::item) = code.Call(builtin::ds_list_find_value, equipment, s.entry);
    }
    code.Line(5);
    code.Self(var::loadout_button) = code.Call(builtin::instance_create_layer, x + 74, y + 136, kTopLayer,
                                               obj::obj_inventory_loadout_tabs);
    code.On(code.Self(var::loadout_button).Get().int32(), var::window) = id;
    code.Line(6);
    code.Self(var::data_panel) = code.Call(builtin::instance_create_layer, x + 146, y + 31, kPanelLayer,
                                           obj::obj_inventory_item_data_panel);
    code.On(code.Self(var::data_panel).Get().int32(), var::parent) = id;
}

} // namespace

void obj_inventory_window_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_window_Create_0", self, other);
    code.Line(1);
    const Value x = code.Self(var::x);
    const Value y = code.Self(var::y);
    code.Self(var::player_inventory) = code.Global(var::player_inventory);
    code.Line(2);
    code.Self(var::player_info_x) = 22;
    code.Self(var::player_info_y) = 31;
    code.Self(var::player_info_width) = 112;
    code.Self(var::player_info_height) = 99;
    MakeElements(code, x, y);
    code.Line(7);
    code.Self(var::current_UI_slot) =
        code.On(code.Self(var::player_inventory_panel).Get().int32(), var::slots, 0);
    code.Self(var::hold_item) = -1;
    for (int32_t input : {var::horizontal_input, var::vertical_input, var::select_input, var::drop_input,
                          var::quick_use_input, var::inspect_input, var::swap_loadout_input, var::quse_input})
        code.Self(input) = 0;
    code.Self(var::navigation_mode) = Value::Int64(1);
    code.Self(var::items_under) = code.Call(builtin::array_create, 0);
    code.Line(8);
    code.Self(var::hold_item_x) = x;
    code.Self(var::hold_item_y) = y + 320;
    code.Self(var::hold_item_target_x) = 0;
    code.Self(var::hold_item_target_y) = 0;
    code.Self(var::hold_item_height) = 8;
    code.Self(var::current_inventory) = code.Self(var::player_inventory);
    code.Self(var::controls_row_x) = 16;
    code.Self(var::controls_row_y) = 340;
    code.Self(var::move_delay) = 0;
    code.Line(9);
    // The request answers 0; the pool writes the window's own surface in at its next draw-begin
    // pass, before any draw of the frame reads it.
    code.Self(var::surface) = code.Script(scr_surface_create, 640, 360, "surface");
    code.Line(10);
    code.Self(var::quse_window_open) = 0;
    code.Self(var::quse_input_pressed) = 0;
    code.Self(var::inspect_item) = -1;
    code.Self(var::inspect_char_limit) = -1;
    code.Self(var::inspect_x) = 0;
    code.Self(var::inspect_y) = 8;
    code.Self(var::inspect_width) = 290;
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kKeyLabels)); ++i)
        code.Self(var::key, i) = kKeyLabels[i];
    code.Self(var::previous_visible) = 0;
}

void obj_inventory_window_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_window_Destroy_0", self, other);
    code.Line(1);
    code.Script(scr_surface_free, "surface");
}

// The screen's overlay is the heads-up display's: the window draws nothing in these passes.
void obj_inventory_window_Draw_64(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_window_Draw_64", self, other);
}

void obj_inventory_window_Draw_73(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_window_Draw_73", self, other);
}

} // namespace vornak::game
