#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/items/inventory_grid.h"
#include "game/items/item_keys.h"
#include "game/registry/game_functions.h"

// Moving items into and out of a grid inventory while its item list, its cells and the items'
// cell keys stay in step.
namespace vornak::game {
namespace {

bool IsStackable(const Value& kind) {
    return kind == item_kind::kConsumable || kind == item_kind::kRune || kind == item_kind::kRuneRemover;
}

enum class StackAnswer { NoStack, Merged, Full };

// The first item of the list with the incoming item's id takes it when its stack is below the
// limit; the sum is not clamped. A full first stack refuses, whatever else the list holds.
StackAnswer StackInto(const GameCode& code, const Value& list, const Value& item, const Value& id) {
    for (int32_t i = 0; i < code.Call(builtin::ds_list_size, list).int32(); ++i) {
        const Value entry = code.Call(builtin::ds_list_find_value, list, i);
        if (entry == -1) continue;
        if (!(code.Script(scr_item_get_id, entry) == id)) continue;
        const Value amount = code.Script(scr_item_get_amount, entry);
        if (!(amount < code.Global(var::inventory_consumable_stack_limit))) return StackAnswer::Full;
        code.Call(builtin::ds_map_set, entry, item_key::kAmount,
                  amount + code.Script(scr_item_get_amount, item));
        code.Script(scr_item_destroy, item);
        return StackAnswer::Merged;
    }
    return StackAnswer::NoStack;
}

// Sets every cell of a region to one value; the region lies inside the grid.
void FillRegion(const GameCode& code, const Value& grid, double x, double y, double w, double h,
                const Value& index) {
    for (double row = y; row < y + h; ++row) {
        for (double column = x; column < x + w; ++column) {
            SetInventoryCell(code, grid, static_cast<int32_t>(column), static_cast<int32_t>(row), index);
        }
    }
}

} // namespace

// scr_inventory_item_add(inventory, item): 1 when taken (merged into a stack, and destroyed, or
// placed at the first free region in row order), 0 when refused with nothing changed
RValue& scr_inventory_item_add(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_inventory_item_add", self, other, argc, args);
    code.Line(1);
    const Value inventory = code.Argument(0);
    const Value item = code.Argument(1);
    const Value w = code.Script(scr_item_get_width, item);
    const Value h = code.Script(scr_item_get_height, item);
    const Value width = code.Script(scr_inventory_get_width, inventory);
    const Value height = code.Script(scr_inventory_get_height, inventory);
    code.Line(2);
    if (IsStackable(code.Script(scr_item_get_type, item))) {
        const Value id = code.Script(scr_item_get_id, item);
        // The equipment holds the quick-use stacks: it is searched first, whatever the inventory.
        StackAnswer answer = StackInto(code, code.Global(var::player_equipment), item, id);
        if (answer == StackAnswer::NoStack)
            answer =
                StackInto(code, code.Script(scr_inventory_get_property, inventory, inventory_element::kItems),
                          item, id);
        if (answer != StackAnswer::NoStack)
            return code.Return(result, Value::Bool(answer == StackAnswer::Merged));
    }
    code.Line(3);
    for (Value y = 0; y <= height - h; ++y) {
        for (Value x = 0; x <= width - w; ++x) {
            const Value found = code.Script(scr_inventory_get_item_indices_region, inventory, x, y, w, h);
            if (code.Call(builtin::array_length_1d, found) == 0) {
                code.Line(4);
                return code.Return(result, code.Script(scr_inventory_item_insert, inventory, x, y, item));
            }
        }
    }
    code.Line(5);
    return code.Return(result, Value::Bool(false));
}

// scr_inventory_item_insert(inventory, x, y, item): places the item with its top-left cell at
// (x, y). Saved profiles place their items through here, and a save is outside input: a region
// that is not inside the grid or not empty is refused (0) and the inventory stays as it was.
RValue& scr_inventory_item_insert(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_inventory_item_insert", self, other, argc, args);
    code.Line(1);
    const Value inventory = code.Argument(0);
    const Value x = code.Argument(1);
    const Value y = code.Argument(2);
    const Value item = code.Argument(3);
    const Value w = code.Script(scr_item_get_width, item);
    const Value h = code.Script(scr_item_get_height, item);
    if (!code.Script(scr_inventory_region_inside, inventory, x, y, w, h) ||
        code.Call(builtin::array_length_1d,
                  code.Script(scr_inventory_get_item_indices_region, inventory, x, y, w, h)) != 0) {
        code.Call(builtin::show_debug_message, "scr_inventory_item_insert: region outside the grid or taken");
        return code.Return(result, Value::Bool(false));
    }
    code.Line(2);
    const Value items = code.Script(scr_inventory_get_property, inventory, inventory_element::kItems);
    const Value index = code.Call(builtin::ds_list_size, items);
    code.Line(3);
    code.Call(builtin::ds_list_add, items, item);
    code.Call(builtin::ds_list_mark_as_map, items, index);
    code.Line(4);
    FillRegion(code, code.Script(scr_inventory_get_property, inventory, inventory_element::kGrid), x.real(),
               y.real(), w.real(), h.real(), index);
    code.Line(5);
    code.Call(builtin::ds_map_set, item, item_key::kColumn, x);
    code.Call(builtin::ds_map_set, item, item_key::kRow, y);
    return code.Return(result, Value::Bool(true));
}

// scr_inventory_item_remove(inventory, item): takes the item out and renumbers the cells of the
// items after it; the item keeps its last cell keys. An item the inventory does not hold
// changes nothing.
RValue& scr_inventory_item_remove(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_inventory_item_remove", self, other, argc, args);
    code.Line(1);
    const Value inventory = code.Argument(0);
    const Value item = code.Argument(1);
    const Value items = code.Script(scr_inventory_get_property, inventory, inventory_element::kItems);
    const Value grid = code.Script(scr_inventory_get_property, inventory, inventory_element::kGrid);
    code.Line(2);
    const Value index = code.Call(builtin::ds_list_find_index, items, item);
    if (index == -1) return code.Return(result, item);
    code.Call(builtin::ds_list_delete, items, index);
    code.Line(3);
    const int32_t width = code.Script(scr_inventory_get_width, inventory).int32();
    const int32_t height = code.Script(scr_inventory_get_height, inventory).int32();
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            const Value cell = InventoryCell(grid, column, row);
            if (index < cell) SetInventoryCell(code, grid, column, row, cell - 1);
        }
    }
    code.Line(4);
    FillRegion(code, grid, code.Script(scr_item_get_property, item, item_key::kColumn, -1).real(),
               code.Script(scr_item_get_property, item, item_key::kRow, -1).real(),
               code.Script(scr_item_get_width, item).real(), code.Script(scr_item_get_height, item).real(),
               Value(-1));
    code.Line(5);
    return code.Return(result, item);
}

// scr_inventory_get_item_indices_region(inventory, x, y, w, h): the distinct item indices under
// the region in the order first met, rows top to bottom; the region is cut at the grid's right
// and bottom sides
RValue& scr_inventory_get_item_indices_region(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                              RValue** args) {
    GameCode code("wzl_Script_scr_inventory_get_item_indices_region", self, other, argc, args);
    code.Line(1);
    const Value inventory = code.Argument(0);
    const Value x = code.Argument(1);
    const Value y = code.Argument(2);
    const Value grid = code.Script(scr_inventory_get_property, inventory, inventory_element::kGrid);
    code.Line(2);
    const Value right =
        code.Call(builtin::clamp, x + code.Argument(3), x, code.Script(scr_inventory_get_width, inventory));
    const Value bottom =
        code.Call(builtin::clamp, y + code.Argument(4), y, code.Script(scr_inventory_get_height, inventory));
    code.Line(3);
    const Value found = code.Call(builtin::array_create, 0);
    for (Value row = y; row < bottom; ++row) {
        for (Value column = x; column < right; ++column) {
            const Value cell = InventoryCell(grid, column.int32(), row.int32());
            if (cell != -1 && !code.Script(scr_array_contains, found, cell))
                code.Script(scr_array_add, found, cell);
        }
    }
    code.Line(4);
    return code.Return(result, found);
}

// scr_inventory_get_items_region(inventory, x, y, w, h): the items under the region, same order
RValue& scr_inventory_get_items_region(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                       RValue** args) {
    GameCode code("wzl_Script_scr_inventory_get_items_region", self, other, argc, args);
    code.Line(1);
    const Value inventory = code.Argument(0);
    const Value indices = code.Script(scr_inventory_get_item_indices_region, inventory, code.Argument(1),
                                      code.Argument(2), code.Argument(3), code.Argument(4));
    code.Line(2);
    const Value found = code.Call(builtin::array_create, 0);
    const int32_t count = code.Call(builtin::array_length_1d, indices).int32();
    for (int32_t i = 0; i < count; ++i) {
        code.Script(scr_array_add, found,
                    code.Script(scr_inventory_get_item, inventory, Element(indices, i)));
    }
    return code.Return(result, found);
}

// scr_inventory_region_inside(inventory, x, y, w, h): whether the region lies inside the grid
RValue& scr_inventory_region_inside(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                    RValue** args) {
    GameCode code("wzl_Script_scr_inventory_region_inside", self, other, argc, args);
    code.Line(1);
    const Value inventory = code.Argument(0);
    const Value x = code.Argument(1);
    const Value y = code.Argument(2);
    const bool inside = !(x < 0) && !(y < 0) &&
                        x + code.Argument(3) <= code.Script(scr_inventory_get_width, inventory) &&
                        y + code.Argument(4) <= code.Script(scr_inventory_get_height, inventory);
    return code.Return(result, Value::Bool(inside));
}

// scr_slot_remove_item(slot): the slot's item, taken out of its inventory; a slot holding its
// item directly is left empty
RValue& scr_slot_remove_item(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_slot_remove_item", self, other, argc, args);
    code.Line(1);
    const int32_t slot = code.Argument(0).int32();
    const Value inventory = code.On(slot, var::inventory);
    const Value item = code.On(slot, var::item);
    if (inventory != -1) {
        code.Line(2);
        code.Script(scr_inventory_item_remove, inventory, item);
    } else {
        code.Line(3);
        code.On(slot, var::item) = -1;
    }
    return code.Return(result, item);
}

// scr_slot_insert_item(slot, item): 1 when the item went into the slot, 0 when it does not fit
RValue& scr_slot_insert_item(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_slot_insert_item", self, other, argc, args);
    code.Line(1);
    const int32_t slot = code.Argument(0).int32();
    const Value item = code.Argument(1);
    const Value inventory = code.On(slot, var::inventory);
    if (inventory == -1) {
        code.On(slot, var::item) = item;
        return code.Return(result, Value::Bool(true));
    }
    code.Line(2);
    return code.Return(result, code.Script(scr_inventory_item_insert, inventory, code.On(slot, var::grid_x),
                                           code.On(slot, var::grid_y), item));
}

} // namespace vornak::game
