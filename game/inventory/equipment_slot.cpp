#include "game/inventory/inventory_ui.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// One weapon of one equipment set on the inventory screen. The window only writes the slot's
// item; the slot itself copies each change into the player's equipment list once and has the
// player's stats recomputed.
namespace vornak::game {

void obj_equipment_slot_PreCreate_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    InheritPreCreate("wzl_Object_obj_equipment_slot_PreCreate_0", self, other);
}

void obj_equipment_slot_Create_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    GameCode code("wzl_Object_obj_equipment_slot_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    StartEmptySlot(code);
    code.Self(var::type) = kTypePlain;
    code.Line(3);
    code.Self(var::player_equipment) = 0;
    code.Self(var::item_previous) = -1;
    // The highlight of a slot the window selects before it was ever highlighted reads it.
    code.Self(var::color) = kWhite;
}

void obj_equipment_slot_Step_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    GameCode code("wzl_Object_obj_equipment_slot_Step_0", self, other);
    code.Line(1);
    const Value list = code.Global(var::player_equipment);
    if (!code.Self(var::active)) return;
    code.Line(2);
    const Value window = code.Self(var::window);
    const Hover hover = HoverOf(code, window, code.Self(var::item));
    code.Self(var::hovering_over) = Value::Bool(hover.over);
    if (hover.over) {
        // Several items under the held item leave the state as it was: never red here.
        if (hover.count == 1) code.Self(var::state) = kStateSoleUnder;
    } else {
        code.Line(3);
        const bool underCursor = code.On(window.int32(), var::current_UI_slot) == code.Self(var::id);
        code.Self(var::state) = underCursor ? kStateCursor : kStateIdle;
    }
    code.Line(4);
    const Value entry = code.Self(var::player_equipment);
    if (entry == 0 || code.Self(var::item) == code.Self(var::item_previous)) return;
    code.Self(var::item_previous) = code.Self(var::item);
    code.Call(builtin::ds_list_set, list, entry, code.Self(var::item));
    code.Line(5);
    code.Script(scr_player_stats_update);
}

void obj_equipment_slot_Draw_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    GameCode code("wzl_Object_obj_equipment_slot_Draw_0", self, other);
    code.Line(1);
    if (!code.Self(var::active)) return;
    code.Self(var::item_target_x) = code.Self(var::center_x);
    code.Self(var::item_target_y) = code.Self(var::center_y);
    const Value item = code.Self(var::item);
    if (item == -1) return;
    code.Line(2);
    const Value state = code.Self(var::state);
    Value colour = code.Self(var::color);
    const bool highlighted = HighlightColour(code, state, colour);
    if (highlighted) code.Self(var::color) = colour;
    const Value alpha = highlighted ? Value(1) : Value(0.1);
    const Value x = code.Self(var::x);
    const Value y = code.Self(var::y);
    code.Line(3);
    DrawSlotBox(code, x, y, x + code.Self(var::width), y + code.Self(var::height), 6, state, colour);
    code.Line(4);
    DrawItemAtTarget(code, item, code.Self(var::item_target_x), code.Self(var::item_target_y), alpha,
                     state != kStateIdle);
}

} // namespace vornak::game
