/*
 * Boots the game up to the splash that creates the inventory handler, then skips that splash with
 * a key press. The item database must be built exactly once, which the tests follow through the
 * log line, the number of records and the handle of the record list.
 */
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"
#include "tests/game/harness/game_harness.h"

namespace vornak::game::testing {
namespace {

// Bounds the wait for the handler, so a boot that never reaches it fails at the assertion in
// SetUp() and does not loop forever.
constexpr int kStepCap = 1000;

/// The boot run as the player sees it, into the splash that makes the inventory handler.
class InventoryHandlerSplashTest : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        for (int i = 0; i < kStepCap && InstanceCount(obj::obj_inventory_handler) == 0; ++i)
            Step();
        ASSERT_EQ(InstanceCount(obj::obj_inventory_handler), 1);
    }
};

TEST_F(InventoryHandlerSplashTest, TheSplashBuildsTheDatabaseOnceAndASkipMakesNoSecondHandler) {
    EXPECT_EQ(LogStartingWith(" ->Splash: Inventory Handler").size(), 1u);
    const Value records = GetGlobal(var::base_items);
    EXPECT_EQ(CallBuiltin(builtin::ds_list_size, records).real(), 88);
    // The key is held for one step and released for the next, so the game sees both a press and a
    // release.
    KeyDown(input::kKeyEnter);
    Step();
    KeyUp(input::kKeyEnter);
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_SplashScreen), 0) << "on to the menu";
    EXPECT_EQ(InstanceCount(obj::obj_inventory_handler), 1);
    EXPECT_EQ(LogStartingWith(" ->Splash: Inventory Handler").size(), 1u);
    // Comparing handles catches a rebuild into a new list, which the record count alone would
    // miss.
    EXPECT_EQ(GetGlobal(var::base_items), records) << "the database is not built again";
}

} // namespace
} // namespace vornak::game::testing
