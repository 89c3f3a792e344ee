#include "tests/game/level/loader_test.h"

// The inventory across a level's load, which loads the game state (and saves it again) as a
// death, a prayer or a warp leaves it.
namespace vornak::game::testing {
namespace {

constexpr double kThimble = 17;
constexpr double kRune = 19;

class InventoryLevelLoadTest : public LoaderRunTest {
  protected:
    static Value GridItems() { return Script(scr_inventory_get_property, GetGlobal(var::player_inventory), 2); }
    /// An item of the record `id` added to the player's inventory as a pick-up adds it.
    static Value Give(double id) {
        const Value item = Script(scr_item_create, Script(scr_item_find_id, id));
        Script(scr_inventory_item_add, GetGlobal(var::player_inventory), item);
        return item;
    }
};

TEST_F(InventoryLevelLoadTest, TheNextLevelLoadBringsBackWhatTheLastSaveHeldAndNothingTakenAfterIt) {
    LoadLevel("Shore", true);
    ASSERT_EQ(InstanceCount(obj::obj_player), 1);
    const Value thimble = Give(kThimble);
    Script(scr_inventory_item_remove, GetGlobal(var::player_inventory), thimble);
    ASSERT_TRUE(static_cast<bool>(Script(scr_inventory_item_insert, GetGlobal(var::player_inventory), 3, 1, thimble)));
    Script(scr_game_save);
    Give(kRune);
    ASSERT_EQ(CallBuiltin("ds_list_size", GridItems()).real(), 2);

    LoadLevel("Shore", false);
    ASSERT_EQ(CallBuiltin("ds_list_size", GridItems()).real(), 1) << "the rune came after the save";
    const Value item = CallBuiltin("ds_list_find_value", GridItems(), 0);
    EXPECT_EQ(Script(scr_item_get_id, item).real(), kThimble);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", item, 4).real(), 3);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", item, 5).real(), 1);
    EXPECT_EQ(Script(scr_inventory_grid_get_item, GetGlobal(var::player_inventory), 3, 1), item);
    const int32_t window = GetVariable(obj::obj_player, var::inventory_window).int32();
    EXPECT_EQ(GetVariable(window, var::player_inventory).at(2), GridItems()) << "the window shows the loaded grid";
}

} // namespace
} // namespace vornak::game::testing
