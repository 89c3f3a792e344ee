/*
 * Checks that scr_inventory_load destroys the existing inventory interface and builds a new one
 * only when a player exists to own it. The new window is found through the player's
 * inventory_window, since m_window still names the destroyed one.
 */
#include "tests/game/inventory/inventory_window_test.h"

namespace vornak::game::testing {
namespace {

using InventoryLoadTest = InventoryWindowTest;

TEST_F(InventoryLoadTest, TheLoadReplacesTheWholeInterfaceWithOneNewWindowForThePlayer) {
    const int32_t player = MakePlayer();
    MakeWindow();
    const int32_t old = m_window;
    Script(scr_inventory_load);
    ASSERT_EQ(InstanceCount(obj::obj_inventory_window), 1);
    const int32_t window = GetVariable(player, var::inventory_window).int32();
    EXPECT_NE(window, old) << "the old window went with its interface";
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("instance_exists", old)));
    EXPECT_EQ(GetVariable(window, var::x).real(), 336);
    EXPECT_EQ(GetVariable(window, var::y).real(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_inventory_item_data_panel), 1) << "only the new window's elements";
    EXPECT_EQ(InstanceCount(obj::obj_inventory_loadout_tabs), 1);
}

TEST_F(InventoryLoadTest, WithoutAPlayerTheInterfaceGoesAndNoWindowIsMade) {
    MakeWindow();
    Script(scr_inventory_load);
    // The slots and the data panel are counted besides the window, because an element left behind
    // would outlive the window it belongs to.
    for (int32_t object : {obj::obj_inventory_window, obj::obj_inventory_slot, obj::obj_equipment_slot,
                           obj::obj_inventory_item_data_panel})
        EXPECT_EQ(InstanceCount(object), 0) << object;
}

} // namespace
} // namespace vornak::game::testing
