#pragma once

#include <initializer_list>
#include <utility>

#include "game/items/item_record_index.h"
#include "tests/game/text/text_test.h"

/// The booted game with a small item database of records built by the test, an empty
/// equipment of four entries and the stack limit the item database sets.
namespace vornak::game::testing {

class ItemsTest : public TextTest {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        SetGlobal(var::base_items, CallBuiltin("ds_list_create"));
        ItemRecords_IdIndex().Forget();
        const Value equipment = CallBuiltin("ds_list_create");
        for (int i = 0; i < 4; ++i) {
            CallBuiltin("ds_list_add", equipment, -1);
        }
        SetGlobal(var::player_equipment, equipment);
        SetGlobal(var::inventory_consumable_stack_limit, 10);
    }

    /// A record of the item database with the given numbered properties, appended to it.
    static Value Record(std::initializer_list<std::pair<int, Value>> properties) {
        const Value record = CallBuiltin("ds_map_create");
        for (const auto& [key, value] : properties) {
            CallBuiltin("ds_map_set", record, key, value);
        }
        CallBuiltin("ds_list_add", GetGlobal(var::base_items), record);
        return record;
    }

    /// A key of an item's map, undefined when absent.
    static Value Key(const Value& item, int key) { return CallBuiltin("ds_map_find_value", item, key); }

    static void Equip(int32_t entry, const Value& item) {
        CallBuiltin("ds_list_set", GetGlobal(var::player_equipment), entry, item);
    }
};

} // namespace vornak::game::testing
