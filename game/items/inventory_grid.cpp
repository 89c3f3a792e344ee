#include "game/items/inventory_grid.h"
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/items/item_keys.h"
#include "game/registry/game_functions.h"

// A grid inventory: [width, height, item list, occupancy grid addressed [column, row]]. The
// list owns the items in the order placed; each cell holds the list index of the item covering
// it, or -1.
namespace vornak::game {

Value InventoryCell(const Value& grid, int32_t column, int32_t row) {
    return Element(grid, ElementIndex(column, row));
}

void SetInventoryCell(const GameCode& code, const Value& grid, int32_t column, int32_t row,
                      const Value& index) {
    code.Call(builtin::array_set, grid, ElementIndex(column, row), index);
}

// scr_inventory_create(width, height): empty, every cell -1
RValue& scr_inventory_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_inventory_create", self, other, argc, args);
    code.Line(1);
    const Value width = code.Argument(0);
    const Value height = code.Argument(1);
    const Value items = code.Call(builtin::ds_list_create);
    code.Line(2);
    const Value grid = code.Call(builtin::array_create, 0);
    for (int32_t row = 0; Value(row) < height; ++row) {
        for (int32_t column = 0; Value(column) < width; ++column) {
            SetInventoryCell(code, grid, column, row, Value(-1));
        }
    }
    code.Line(3);
    return code.Return(result, code.Script(scr_array_create, width, height, items, grid));
}

// scr_inventory_destroy(inventory): every item it owns, then its list
RValue& scr_inventory_destroy(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_inventory_destroy", self, other, argc, args);
    code.Line(1);
    const Value items = code.Script(scr_inventory_get_property, code.Argument(0), inventory_element::kItems);
    code.Line(2);
    for (int32_t i = 0; i < code.Call(builtin::ds_list_size, items).int32(); ++i) {
        code.Call(builtin::ds_map_destroy, code.Call(builtin::ds_list_find_value, items, i));
    }
    code.Line(3);
    code.Call(builtin::ds_list_destroy, items);
    return result;
}

// scr_inventory_get_property(inventory, element): one of the four elements
RValue& scr_inventory_get_property(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_inventory_get_property", self, other, argc, args);
    code.Line(1);
    return code.Return(result, Element(code.Argument(0), code.Argument(1).int32()));
}

#define VORNAK_INVENTORY_ELEMENT_READER(name, element)                                                       \
    RValue& name(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {           \
        GameCode code("wzl_Script_" #name, self, other, argc, args);                                         \
        code.Line(1);                                                                                        \
        return code.Return(result, code.Script(scr_inventory_get_property, code.Argument(0), element));      \
    }

VORNAK_INVENTORY_ELEMENT_READER(scr_inventory_get_width, inventory_element::kWidth)
VORNAK_INVENTORY_ELEMENT_READER(scr_inventory_get_height, inventory_element::kHeight)

#undef VORNAK_INVENTORY_ELEMENT_READER

// scr_inventory_item_count(inventory): how many items it owns
RValue& scr_inventory_item_count(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_inventory_item_count", self, other, argc, args);
    code.Line(1);
    const Value items = code.Script(scr_inventory_get_property, code.Argument(0), inventory_element::kItems);
    return code.Return(result, code.Call(builtin::ds_list_size, items));
}

// scr_inventory_get_item(inventory, index): the item at that list index; -1 for no inventory or
// a negative index, undefined past the end
RValue& scr_inventory_get_item(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_inventory_get_item", self, other, argc, args);
    code.Line(1);
    const Value inventory = code.Argument(0);
    const Value index = code.Argument(1);
    if (inventory == -1 || index < 0) return code.Return(result, -1);
    code.Line(2);
    const Value items = code.Script(scr_inventory_get_property, inventory, inventory_element::kItems);
    return code.Return(result, code.Call(builtin::ds_list_find_value, items, index));
}

// scr_inventory_get_grid_item_index(inventory, x, y): the index held by a cell; -1 for any cell
// outside the grid, so callers may ask without testing bounds. The bounds compare the numbers
// as given; the cell is then addressed with them cut toward zero.
RValue& scr_inventory_get_grid_item_index(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                          RValue** args) {
    GameCode code("wzl_Script_scr_inventory_get_grid_item_index", self, other, argc, args);
    code.Line(1);
    const Value inventory = code.Argument(0);
    const Value x = code.Argument(1);
    const Value y = code.Argument(2);
    if (inventory == -1 || x < 0 || y < 0) return code.Return(result, -1);
    code.Line(2);
    const Value grid = Element(inventory, static_cast<int32_t>(inventory_element::kGrid));
    if (!(x < Element(inventory, static_cast<int32_t>(inventory_element::kWidth))) ||
        !(y < Element(inventory, static_cast<int32_t>(inventory_element::kHeight))))
        return code.Return(result, -1);
    code.Line(3);
    return code.Return(result,
                       InventoryCell(grid, static_cast<int32_t>(x.real()), static_cast<int32_t>(y.real())));
}

// scr_inventory_grid_get_item(inventory, x, y): the item covering a cell; -1 for none
RValue& scr_inventory_grid_get_item(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                    RValue** args) {
    GameCode code("wzl_Script_scr_inventory_grid_get_item", self, other, argc, args);
    code.Line(1);
    const Value inventory = code.Argument(0);
    const Value index =
        code.Script(scr_inventory_get_grid_item_index, inventory, code.Argument(1), code.Argument(2));
    if (index == -1) return code.Return(result, -1);
    code.Line(2);
    const Value items = Element(inventory, static_cast<int32_t>(inventory_element::kItems));
    if (!(index < code.Call(builtin::ds_list_size, items))) return code.Return(result, -1);
    code.Line(3);
    return code.Return(result, code.Call(builtin::ds_list_find_value, items, index));
}

// scr_player_inventory_clear(): a new empty 11 x 4 inventory, no equipment, the first loadout.
// The equipped items are destroyed as their entries are emptied: nothing else refers to them.
// Before the item database has made the player's inventory and equipment there is nothing to
// release.
RValue& scr_player_inventory_clear(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_player_inventory_clear", self, other, argc, args);
    code.Line(1);
    const Value inventory = code.Global(var::player_inventory);
    if (code.Call(builtin::is_array, inventory)) code.Script(scr_inventory_destroy, inventory);
    code.Line(2);
    code.Global(var::player_inventory) =
        code.Script(scr_inventory_create, kPlayerInventoryWidth, kPlayerInventoryHeight);
    code.Line(3);
    const Value equipment = code.Global(var::player_equipment);
    const bool equipped =
        code.Call(builtin::is_real, equipment) && code.Call(builtin::ds_exists, equipment, kDsTypeList);
    const int32_t size = equipped ? code.Call(builtin::ds_list_size, equipment).int32() : 0;
    for (int32_t i = 0; i < size; ++i) {
        code.Script(scr_item_destroy, code.Call(builtin::ds_list_find_value, equipment, i));
        code.Call(builtin::ds_list_set, equipment, i, -1);
    }
    code.Line(4);
    code.Global(var::player_equipment_set) = 1;
    return result;
}

} // namespace vornak::game
