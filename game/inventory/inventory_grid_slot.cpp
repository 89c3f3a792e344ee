#include "game/inventory/inventory_ui.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// One cell of a grid inventory on the inventory screen. The cell that holds an item's top-left
// corner draws the whole item, so an item larger than a cell is drawn once; its drawn position
// lives in the item, so a moved item glides from where it was.
namespace vornak::game {

void obj_inventory_slot_PreCreate_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    InheritPreCreate("wzl_Object_obj_inventory_slot_PreCreate_0", self, other);
}

void obj_inventory_slot_Create_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    GameCode code("wzl_Object_obj_inventory_slot_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    StartEmptySlot(code);
    code.Self(var::main_slot) = Value::Bool(false);
    code.Line(3);
    code.Self(var::active) = Value::Bool(false);
    code.Self(var::max_width) = 1;
    code.Self(var::max_height) = 1;
}

// The room to the grid's edges, and the highlight: hovering (sole or one of several items under
// the held item) before the cursor.
void obj_inventory_slot_Step_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    GameCode code("wzl_Object_obj_inventory_slot_Step_0", self, other);
    code.Line(1);
    if (!code.Self(var::active)) return;
    const Value inventory = code.Self(var::inventory);
    code.Self(var::max_width) = code.Script(scr_inventory_get_width, inventory) - code.Self(var::grid_x);
    code.Self(var::max_height) = code.Script(scr_inventory_get_height, inventory) - code.Self(var::grid_y);
    code.Line(2);
    const Value window = code.Self(var::window);
    Hover hover;
    if (code.On(window.int32(), var::current_inventory) == inventory)
        hover = HoverOf(code, window, code.Self(var::item));
    code.Self(var::hovering_over) = Value::Bool(hover.over);
    code.Line(3);
    if (hover.over) {
        if (hover.count == 1) {
            code.Self(var::state) = kStateSoleUnder;
        } else if (hover.count > 1) {
            code.Self(var::state) = kStateManyUnder;
        }
        return;
    }
    code.Line(4);
    const bool underCursor = code.On(window.int32(), var::current_UI_slot) == code.Self(var::id);
    code.Self(var::state) = underCursor ? kStateCursor : kStateIdle;
}

namespace {

/// The item covering this slot's cell when the cell is the item's top-left one, else -1.
Value TopLeftItem(GameCode& code) {
    const Value inventory = code.Self(var::inventory);
    const Value gx = code.Self(var::grid_x);
    const Value gy = code.Self(var::grid_y);
    const Value item = code.Script(scr_inventory_grid_get_item, inventory, gx, gy);
    if (item == -1) return -1;
    if (code.Script(scr_inventory_grid_get_item, inventory, gx - 1, gy) == item) return -1;
    if (code.Script(scr_inventory_grid_get_item, inventory, gx, gy - 1) == item) return -1;
    code.Self(var::main_slot) = Value::Bool(true);
    return item;
}

} // namespace

void obj_inventory_slot_Draw_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    GameCode code("wzl_Object_obj_inventory_slot_Draw_0", self, other);
    code.Line(1);
    const Value size = code.Global(var::inventory_cell_size);
    code.Line(2);
    code.Self(var::item) = -1;
    code.Self(var::item) = TopLeftItem(code);
    code.Line(3);
    const Value x = code.Self(var::x);
    const Value y = code.Self(var::y);
    CentreOnSprite(code);
    const Value item = code.Self(var::item);
    if (!code.Self(var::main_slot) || item == -1) return;
    code.Line(4);
    const Value w = code.Script(scr_item_get_width, item);
    const Value h = code.Script(scr_item_get_height, item);
    code.Self(var::item_target_x) = x + w * 0.5 * size;
    code.Self(var::item_target_y) = y + h * 0.5 * size;
    code.Line(5);
    const Value state = code.Self(var::state);
    Value colour = kWhite;
    const bool highlighted = HighlightColour(code, state, colour);
    const Value alpha = highlighted ? Value(1) : Value(0.1);
    DrawSlotBox(code, x, y, x + w * size, y + h * size, 3, state, colour);
    code.Line(6);
    DrawItemAtTarget(code, item, code.Self(var::item_target_x), code.Self(var::item_target_y), alpha,
                     state != kStateIdle);
    code.Line(7);
    const Value amount = code.Script(scr_item_get_amount, item);
    if (amount > 1) {
        code.Call(builtin::draw_set_font, code.Global(var::font_inventory_small));
        code.Call(builtin::draw_set_halign, kAlignRight);
        DrawAmount(code, x, y, amount);
    }
}

} // namespace vornak::game
