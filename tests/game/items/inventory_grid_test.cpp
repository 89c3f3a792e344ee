/*
 * Checks how an inventory grid is created, queried and destroyed through the game's scripts. An
 * inventory keeps item indices in its cells and the items themselves in a list, so a cell query
 * gives an index, with -1 for an empty cell or one outside the grid, and a second lookup gives the
 * item. The destruction tests then follow the items and the list to see that nothing stays
 * allocated.
 */
#include "tests/game/items/items_test.h"

namespace vornak::game::testing {
namespace {

class InventoryGridTest : public ItemsTest {};

TEST_F(InventoryGridTest, ANewInventoryIsEmptyEverywhereAndAnswersMinusOneOutside) {
    const Value inventory = Script(scr_inventory_create, 3, 2);
    EXPECT_EQ(Script(scr_inventory_get_width, inventory).real(), 3);
    EXPECT_EQ(Script(scr_inventory_get_height, inventory).real(), 2);
    EXPECT_EQ(Script(scr_inventory_item_count, inventory).real(), 0);
    // The first two are opposite corners of the 3 x 2 grid, the other four lie one step beyond
    // each side.
    const std::pair<double, double> cells[] = {{0, 0}, {2, 1}, {3, 0}, {0, 2}, {-1, 0}, {0, -1}};
    for (const auto& [x, y] : cells) {
        EXPECT_EQ(Script(scr_inventory_get_grid_item_index, inventory, x, y).real(), -1) << x << "," << y;
    }
}

TEST_F(InventoryGridTest, CellQueriesCompareTheGivenNumbersAndAddressTheCutOnes) {
    const Value inventory = Script(scr_inventory_create, 3, 2);
    // Property 13 is the width, so the item covers cells (0, 0) and (1, 0) and the rest of the
    // grid stays empty.
    const Value wide = Script(scr_item_create, Record({{13, Value(2)}}));
    ASSERT_TRUE(static_cast<bool>(Script(scr_inventory_item_add, inventory, wide)));
    struct Case {
        double x, y, index;
    };
    // Fractions are dropped after the bounds check. 1.9 addresses column 1, which the item covers,
    // and 2.6 the empty column 2. -0.5 would be cut to 0 and find the item, yet it answers -1
    // because the number as given is already below zero.
    const Case cases[] = {
        {0, 0, 0},   {1, 0, 0},  {1.9, 0, 0},  {2, 0, -1}, {2.6, 0, -1}, {-0.5, 0, -1},
        {-1, 0, -1}, {1, 1, -1}, {1, 1.9, -1}, {0, 2, -1}, {3, 0, -1},   {0.5, -0.5, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Script(scr_inventory_get_grid_item_index, inventory, c.x, c.y).real(), c.index)
            << c.x << "," << c.y;
    }
    EXPECT_TRUE(Script(scr_inventory_grid_get_item, inventory, 1, 0) == wide);
    EXPECT_EQ(Script(scr_inventory_grid_get_item, inventory, 2, 0).real(), -1);
}

TEST_F(InventoryGridTest, NoInventoryAndNegativeIndicesAnswerMinusOneAndPastTheEndUndefined) {
    const Value inventory = Script(scr_inventory_create, 2, 2);
    EXPECT_EQ(Script(scr_inventory_get_grid_item_index, -1, 0, 0).real(), -1);
    EXPECT_EQ(Script(scr_inventory_grid_get_item, -1, 0, 0).real(), -1);
    EXPECT_EQ(Script(scr_inventory_get_item, -1, 0).real(), -1);
    EXPECT_EQ(Script(scr_inventory_get_item, inventory, -1).real(), -1);
    // An index past the end of the list gives undefined and not -1, so a caller that tests for -1
    // alone misses this case. Index 0 is already past the end here, as the inventory is empty.
    EXPECT_TRUE(CallBuiltin("is_undefined", Script(scr_inventory_get_item, inventory, 0)).real() != 0);
}

TEST_F(InventoryGridTest, DestroyDestroysEveryItemAndTheList) {
    const Value inventory = Script(scr_inventory_create, 4, 1);
    std::vector<Value> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(Script(scr_item_create, Record({{1, Value(i)}})));
        Script(scr_inventory_item_add, inventory, items.back());
    }
    // The list handle is element 2 of the inventory and is taken before the destruction, so that
    // the list can still be asked for afterwards.
    const Value list = Element(inventory, 2);
    Script(scr_inventory_destroy, inventory);
    for (const Value& item : items) {
        // The second argument of ds_exists is the type of structure: 1 for a map, which an item
        // is, and 2 for a list.
        EXPECT_EQ(CallBuiltin("ds_exists", item, 1).real(), 0);
    }
    EXPECT_EQ(CallBuiltin("ds_exists", list, 2).real(), 0);
}

TEST_F(InventoryGridTest, PlayerClearMakesANewEmptyInventoryAndReleasesTheEquipment) {
    // The old inventory is 2 x 2, so the 11 x 4 found after the clear can't be the old one left in
    // place.
    const Value old = Script(scr_inventory_create, 2, 2);
    const Value carried = Script(scr_item_create, Record({{1, Value(1)}}));
    Script(scr_inventory_item_add, old, carried);
    SetGlobal(var::player_inventory, old);
    const Value equipped = Script(scr_item_create, Record({{1, Value(2)}}));
    Equip(1, equipped);
    // Starts away from 1, so that the last check sees a real reset.
    SetGlobal(var::player_equipment_set, 2);

    Script(scr_player_inventory_clear);

    const Value inventory = GetGlobal(var::player_inventory);
    EXPECT_EQ(Script(scr_inventory_get_width, inventory).real(), 11);
    EXPECT_EQ(Script(scr_inventory_get_height, inventory).real(), 4);
    EXPECT_EQ(Script(scr_inventory_item_count, inventory).real(), 0);
    EXPECT_EQ(CallBuiltin("ds_exists", carried, 1).real(), 0);
    EXPECT_EQ(CallBuiltin("ds_exists", equipped, 1).real(), 0) << "unlinked equipment is not leaked";
    const Value equipment = GetGlobal(var::player_equipment);
    // The equipment list has four entries after the clear, each -1 for empty. The size is asserted
    // first because the loop relies on it.
    ASSERT_EQ(CallBuiltin("ds_list_size", equipment).real(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(CallBuiltin("ds_list_find_value", equipment, i).real(), -1);
    }
    EXPECT_EQ(GetGlobal(var::player_equipment_set).real(), 1);
}

} // namespace
} // namespace vornak::game::testing
