#include <string>
#include <vector>

#include "game/boot/data_slots.h"
#include "game/facade/array_element.h"
#include "game/facade/script_constants.h"
#include "game/inventory/inventory_saved_form.h"
#include "game/items/inventory_grid.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Writing the player's inventory into the game state: each item map whole, all its keys (its
// runes list comes out as an array of ids), so that the load can place it again as it was.
namespace vornak::game {
namespace {

bool IsItem(const GameCode& code, const Value& entry) {
    return code.Call(builtin::is_real, entry) && code.Call(builtin::ds_exists, entry, kDsTypeMap);
}

/// The JSON array of the entries: an item as its map's JSON text, anything else as -1.
Value JsonArray(const GameCode& code, const std::vector<Value>& entries) {
    std::string text = "[";
    for (const Value& entry : entries) {
        if (text.size() > 1) text += ',';
        text += IsItem(code, entry) ? code.Call(builtin::json_encode, entry).text() : std::string("-1");
    }
    text += ']';
    return Value(text.c_str());
}

/// The grid's items in list order, then the item the open window holds: it left its cell in the
/// grid and is saved there.
std::vector<Value> GridItems(GameCode& code, const Value& inventory) {
    const Value list = Element(inventory, static_cast<int32_t>(inventory_element::kItems));
    const int32_t size = code.Call(builtin::ds_list_size, list).int32();
    std::vector<Value> items;
    items.reserve(size + 1);
    for (int32_t i = 0; i < size; ++i)
        items.push_back(code.Call(builtin::ds_list_find_value, list, i));
    code.With(obj::obj_inventory_window, [&] {
        if (code.Self(var::hold_item) != -1) items.push_back(code.Self(var::hold_item).Get());
    });
    return items;
}

/// The equipment entries, each as the open window's slot for it shows it: a slot passes a change
/// of its item on to the list only in its next step.
std::vector<Value> EquipmentEntries(GameCode& code, const Value& equipment) {
    const int32_t size = code.Call(builtin::ds_list_size, equipment).int32();
    std::vector<Value> entries;
    entries.reserve(size);
    for (int32_t i = 0; i < size; ++i)
        entries.push_back(code.Call(builtin::ds_list_find_value, equipment, i));
    code.With(obj::obj_equipment_slot, [&] {
        const int32_t entry = code.Self(var::player_equipment).Get().int32();
        const bool pending = code.Self(var::item) != code.Self(var::item_previous);
        if (entry > 0 && entry < size && pending) entries[entry] = code.Self(var::item);
    });
    return entries;
}

} // namespace

void InventorySavedForm_Write(GameCode& code) {
    const Value inventory = code.Global(var::player_inventory);
    const Value equipment = code.Global(var::player_equipment);
    if (!code.Call(builtin::is_array, inventory) || !code.Call(builtin::is_real, equipment) ||
        !code.Call(builtin::ds_exists, equipment, kDsTypeList))
        return;
    code.Script(scr_data_write, "inventory", "width",
                Element(inventory, static_cast<int32_t>(inventory_element::kWidth)), kGameStateSlot);
    code.Script(scr_data_write, "inventory", "height",
                Element(inventory, static_cast<int32_t>(inventory_element::kHeight)), kGameStateSlot);
    code.Script(scr_data_write, "inventory", "items", JsonArray(code, GridItems(code, inventory)),
                kGameStateSlot);
    code.Script(scr_data_write, "inventory", "equipment", JsonArray(code, EquipmentEntries(code, equipment)),
                kGameStateSlot);
    code.Script(scr_data_write, "inventory", "set", code.Global(var::player_equipment_set), kGameStateSlot);
}

} // namespace vornak::game
