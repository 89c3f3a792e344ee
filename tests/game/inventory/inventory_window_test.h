#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/facade/game_code.h"
#include "game/input/input_codes.h"
#include "tests/game/harness/game_harness.h"
#include "tests/game/player/player_object_test.h"

/// The booted game in an empty level room with the player's 11 x 4 inventory and twelve empty
/// equipment entries (the player's weapons 1 to 4, the quick-use items 9 to 11), an inventory
/// window at (336, 0) made as the player makes it, and items of records the test builds.
namespace vornak::game::testing {

class InventoryWindowTest : public PlayerObjectTest {
  protected:
    static constexpr double kCell = 24;
    static constexpr double kIconSheet = spr::spr_consumable_icons;

    void SetUp() override {
        PlayerObjectTest::SetUp();
        SetGlobal(var::inventory_cell_size, kCell);
        SetGlobal(var::inventory_consumable_stack_limit, 10);
        const Value equipment = CallBuiltin("ds_list_create");
        for (int i = 0; i < 12; ++i)
            CallBuiltin("ds_list_add", equipment, -1);
        SetGlobal(var::player_equipment, equipment);
        SetGlobal(var::player_inventory, Script(scr_inventory_create, 11, 4));
        // What the boot's later phases set: the fonts, the drawing area and the text icons.
        SetGlobal(var::font_inventory_small, 0);
        SetGlobal(var::font_inventory_new, 0);
        SetGlobal(var::game_width, 640);
        SetGlobal(var::game_height, 360);
        SetGlobal(var::icon_sprite, 1831);
    }

    /// Makes the window; a test that wants a player makes it first, as the game does.
    void MakeWindow(double x = 336, double y = 0) {
        m_window =
            CallBuiltin("instance_create_layer", x, y, "important_instances", obj::obj_inventory_window)
                .int32();
    }
    /// A player in the inventory act, so that it keeps the window shown: as when it opened the
    /// inventory, no new action is ready, or its free movement would end the act at its step.
    void MakeInventoryPlayer() {
        m_player = MakePlayer(200, 150);
        SetVariable(m_player, var::current_act, 18);
        SetVariable(m_player, var::new_action_ready, 0);
    }

    int32_t Cursor() const { return GetVariable(m_window, var::current_UI_slot).int32(); }
    int32_t Melee(int32_t set) const { return GetVariable(m_window, var::melee_slot, set).int32(); }
    int32_t Ranged(int32_t set) const { return GetVariable(m_window, var::ranged_slot, set).int32(); }
    int32_t Panel() const { return GetVariable(m_window, var::data_panel).int32(); }
    Value Inventory() const { return GetGlobal(var::player_inventory); }
    /// The grid slot of cell (column, row).
    int32_t Cell(int32_t column, int32_t row) const {
        return GetVariable(GetVariable(m_window, var::player_inventory_panel).int32(), var::slots,
                           row * 11 + column)
            .int32();
    }

    /// An owned item of a new record with the given numbered properties (1 id, 10 kind, 13 and
    /// 14 size in cells, ...), with `amount` units. Like every record of the game it has an icon
    /// (15, the item icon sheet), which the loot of a dropped item shows in the world.
    static Value Item(std::initializer_list<std::pair<int, Value>> properties, double amount = 1) {
        const Value record = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_set", record, 15, kIconSheet);
        for (const auto& [key, value] : properties)
            CallBuiltin("ds_map_set", record, key, value);
        CallBuiltin("ds_list_add", GetGlobal(var::base_items), record);
        const Value item = Script(scr_item_create, record);
        CallBuiltin("ds_map_set", item, 3, amount);
        return item;
    }
    static Value Weapon(double kind, double id, double width = 1, double height = 2) {
        return Item({{1, Value(id)}, {10, Value(kind)}, {13, Value(width)}, {14, Value(height)}});
    }
    void Put(const Value& item, double column, double row) const {
        ASSERT_TRUE(static_cast<bool>(Script(scr_inventory_item_insert, Inventory(), column, row, item)));
    }
    static Value GridItem(double column, double row) {
        return Script(scr_inventory_grid_get_item, GetGlobal(var::player_inventory), column, row);
    }
    static Value Entry(int32_t entry) {
        return CallBuiltin("ds_list_find_value", GetGlobal(var::player_equipment), entry);
    }

    /// Puts the cursor on `slot`, as the window's own navigation would leave it.
    void Point(int32_t slot) const { SetVariable(m_window, var::current_UI_slot, slot); }

    /// Every place an item map is in: each grid's item list, each equipment slot, the quick-use
    /// entries, the hand and every loot pick-up, with how often the map was found there.
    std::map<double, std::vector<std::string>> Places() const {
        std::map<double, std::vector<std::string>> places;
        const auto note = [&](const Value& item, const std::string& where) {
            if (item.real() != -1) places[item.real()].push_back(where);
        };
        const Value items = Script(scr_inventory_get_property, Inventory(), 2);
        for (int32_t i = 0; i < CallBuiltin("ds_list_size", items).int32(); ++i)
            note(CallBuiltin("ds_list_find_value", items, i), "grid");
        for (int32_t set = 1; set <= 2; ++set) {
            note(GetVariable(Melee(set), var::item), "melee slot " + std::to_string(set));
            note(GetVariable(Ranged(set), var::item), "ranged slot " + std::to_string(set));
        }
        for (int32_t entry = 9; entry <= 11; ++entry)
            note(Entry(entry), "quick-use " + std::to_string(entry));
        note(GetVariable(m_window, var::hold_item), "hand");
        GameCode code("test", nullptr, nullptr);
        code.With(obj::obj_editor_loot, [&] { note(code.Self(var::item), "loot"); });
        return places;
    }
    /// Each of `items` is in exactly one place, and no other item map is anywhere.
    void ExpectEachInOnePlace(const std::vector<Value>& items, const std::string& when) const {
        const auto places = Places();
        for (const Value& item : items) {
            const auto found = places.find(item.real());
            const size_t count = found == places.end() ? 0 : found->second.size();
            EXPECT_EQ(count, 1U) << when << ": item " << item.real();
        }
        for (const auto& [item, where] : places)
            EXPECT_EQ(where.size(), 1U)
                << when << ": item " << item << " is in " << where.front() << " and " << where.back();
    }

    /// A step that lets the elements' draws find the items, before the test's own steps.
    void ShowAndSettle() {
        MakeWindow();
        Step();
    }

    int32_t m_window = -1;
    int32_t m_player = -1;
};

} // namespace vornak::game::testing
