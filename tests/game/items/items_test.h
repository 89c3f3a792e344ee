#pragma once

#include <initializer_list>
#include <utility>

#include "game/facade/game_variables_access.h"
#include "tests/game/text/text_test.h"

/// The booted game with a small item database of records built by the test, an empty
/// equipment of four entries and the stack limit the item database sets.
namespace vornak::game::testing {

class ItemsTest : public TextTest {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        SetGlobal(var::base_items, Builtin("ds_list_create"));
        const Value equipment = Builtin("ds_list_create");
        for (int i = 0; i < 4; ++i) {
            Builtin("ds_list_add", equipment, -1);
        }
        SetGlobal(var::player_equipment, equipment);
        SetGlobal(var::inventory_consumable_stack_limit, 10);
    }

    static void SetGlobal(int32_t slot, const Value& value) { SetOn(kTargetGlobal, slot, value); }
    /// A game variable of an instance, or of every instance of an object.
    static void SetOn(int32_t target, int32_t slot, const Value& value) {
        Game_VariableAccess().set(nullptr, nullptr, target, kGameVariableIdBase + slot, kNoArrayIndex,
                                  value.raw());
    }

    /// A record of the item database with the given numbered properties, appended to it.
    static Value Record(std::initializer_list<std::pair<int, Value>> properties) {
        const Value record = Builtin("ds_map_create");
        for (const auto& [key, value] : properties) {
            Builtin("ds_map_set", record, key, value);
        }
        Builtin("ds_list_add", Global(var::base_items), record);
        return record;
    }

    /// A key of an item's map, undefined when absent.
    static Value Key(const Value& item, int key) { return Builtin("ds_map_find_value", item, key); }

    static void Equip(int32_t entry, const Value& item) {
        Builtin("ds_list_set", Global(var::player_equipment), entry, item);
    }
};

} // namespace vornak::game::testing
