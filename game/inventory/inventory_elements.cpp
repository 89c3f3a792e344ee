/*
 * Gives the elements of the inventory screen their starting values, and switches and draws the
 * loadout tab. The tabs' Create events run the inherited one first and then set what differs. The
 * loadout tab keeps no set of its own: its user event flips the global player_equipment_set, and
 * its Draw turns that global and the tab's state into a frame before the inherited draw runs.
 */
#include "game/inventory/inventory_ui.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The family every element of the inventory screen belongs to (so that one destroy removes
// them all), the selectable base the cursor moves between, the grid panel, and the tabs. The
// loadout tab is the cursor's way of switching the equipment set.
namespace vornak::game {

void obj_inventory_ui_parent_PreCreate_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    InheritPreCreate("wzl_Object_obj_inventory_ui_parent_PreCreate_0", self, other);
}

void obj_inventory_selectable_PreCreate_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    InheritPreCreate("wzl_Object_obj_inventory_selectable_PreCreate_0", self, other);
}

void obj_inventory_selectable_Create_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    GameCode code("wzl_Object_obj_inventory_selectable_Create_0", self, other);
    code.Line(1);
    code.Self(var::item) = -1;
    // Taken once, with x as the left edge: x = 100 and a width of 48 give 124. An element moved
    // later has to set its centre again.
    code.Self(var::center_x) = code.Self(var::x) + code.Self(var::sprite_width) / 2;
    code.Self(var::center_y) = code.Self(var::y) + code.Self(var::sprite_height) / 2;
    code.Line(2);
    code.Self(var::active) = Value::Bool(true);
    code.Self(var::type) = kTypePlain;
    code.Self(var::always_selectable) = Value::Bool(false);
    code.Self(var::image_speed) = 0;
    // A grid slot sets these two to 1 in its own Create and then, while active, to the cells left
    // up to the grid's edge: a grid 10 wide leaves 3 at grid_x 7.
    code.Self(var::max_width) = 1000;
    code.Self(var::max_height) = 1000;
}

void obj_inventory_slot_panel_PreCreate_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    InheritPreCreate("wzl_Object_obj_inventory_slot_panel_PreCreate_0", self, other);
}

void obj_inventory_slot_panel_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_slot_panel_Create_0", self, other);
    code.Line(1);
    // No inherited Create runs here, so a panel gets just these fields. Until it is filled they
    // agree with each other: no inventory, no size and an empty slot array.
    code.Self(var::inventory) = -1;
    code.Self(var::width) = 0;
    code.Self(var::height) = 0;
    code.Self(var::inventory_window) = -1;
    code.Self(var::slots) = code.Call(builtin::array_create, 0);
}

void obj_inventory_tab_PreCreate_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    InheritPreCreate("wzl_Object_obj_inventory_tab_PreCreate_0", self, other);
}

void obj_inventory_tab_Create_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    GameCode code("wzl_Object_obj_inventory_tab_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    // Has to follow the inherited Create, whose defaults would otherwise win: the selectable base
    // sets always_selectable to false.
    code.Self(var::always_selectable) = Value::Bool(true);
    code.Self(var::inventory) = -1;
    code.Self(var::item) = -1;
    // The selectable base gives no state, and the loadout tab's Draw reads it.
    code.Self(var::state) = kStateIdle;
}

// A plain tab does nothing when selected.
void obj_inventory_tab_Other_10(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_tab_Other_10", self, other);
}

void obj_inventory_tab_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_tab_Draw_0", self, other);
    code.Line(1);
    code.Call(builtin::draw_self);
}

void obj_inventory_loadout_tabs_PreCreate_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    InheritPreCreate("wzl_Object_obj_inventory_loadout_tabs_PreCreate_0", self, other);
}

void obj_inventory_loadout_tabs_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_loadout_tabs_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// Selected: the other equipment set, its sound, and the player's stats for it.
void obj_inventory_loadout_tabs_Other_10(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_loadout_tabs_Other_10", self, other);
    code.Line(1);
    // A reference to the global, not a copy: the assignment below changes the set for the whole
    // game.
    VariableRef set = code.Global(var::player_equipment_set);
    // 2 becomes 1 and anything else becomes 2, so the result is a set that Draw has frames for.
    set = Value(set == 2 ? 1 : 2);
    code.Line(2);
    code.Script(scr_audio_sfx_play_centered, snd::snd_489, 1, 1);
    code.Line(3);
    // Comes after the switch, so the stats are recomputed with the new set already in the global.
    code.Script(scr_player_stats_update);
}

// Two frames per set, the second while the window's cursor is on the tab.
void obj_inventory_loadout_tabs_Draw_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    GameCode code("wzl_Object_obj_inventory_loadout_tabs_Draw_0", self, other);
    code.Line(1);
    const Value set = code.Global(var::player_equipment_set);
    const Value underCursor = Value(code.Self(var::state) == kStateSelected ? 1 : 0);
    // Set 1 uses frames 0 and 1, set 2 frames 2 and 3: set 2 under the cursor gives (2 - 1) * 2 +
    // 1 = 3. It must be set before the inherited draw, which shows the current frame.
    code.Self(var::image_index) = (set - 1) * 2 + underCursor;
    code.Line(2);
    code.Call(builtin::event_inherited);
}

} // namespace vornak::game
