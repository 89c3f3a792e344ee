#pragma once

#include <vector>

#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"
#include "tests/game/text/text_test.h"

/// The game booted through the phases that load the localisation and build the player's
/// animations, held in the boot room, with the inventory handler made as the splash makes it.
namespace vornak::game::testing {

class ItemDatabaseTest : public TextTest {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        ASSERT_TRUE(BootToItemRecords());
        ASSERT_TRUE(static_cast<bool>(GetVariable(obj::obj_localization_handler, var::loaded)));
    }

    static Value Records() { return GetGlobal(var::base_items); }
    static int32_t RecordCount() { return CallBuiltin("ds_list_size", Records()).int32(); }
    static Value RecordAt(int32_t position) { return CallBuiltin("ds_list_find_value", Records(), position); }
    static Value Find(int32_t id) { return Script(scr_item_find_id, id); }
    /// A property of a record or a field of an owned item; undefined when absent.
    static Value Property(const Value& map, int32_t code) {
        return CallBuiltin("ds_map_find_value", map, code);
    }
    static Value Animation(int32_t element) { return GetGlobal(var::player_animations).at(element); }
    static int32_t Length(const Value& array) { return CallBuiltin("array_length_1d", array).int32(); }

    /// An owned item of the record with `id`, with the runes of `runeIds` attached.
    static Value Item(int32_t id, const std::vector<int32_t>& runeIds = {}) {
        const Value item = Script(scr_item_create, Find(id));
        for (int32_t rune : runeIds)
            CallBuiltin("ds_list_add", Property(item, 2), rune);
        return item;
    }

    /// An instance of `object` at (x, y) on `layer`.
    static int32_t Create(int32_t object, double x, double y, const char* layer = "Instances") {
        return CallBuiltin("instance_create_layer", x, y, layer, object).int32();
    }
};

} // namespace vornak::game::testing
