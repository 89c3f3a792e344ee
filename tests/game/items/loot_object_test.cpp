/*
 * Drops and throws loot, steps the game until it lies on the ground, and then lets a player take
 * it or the room end. The tests also follow who owns the item's map: the loot holds it while it
 * lies there, the inventory keeps it after a pick-up or frees it when it merges into a stack, and
 * loot that goes with its room frees it. Heights are negative z, so a negative zspeed moves up.
 * The pick-up tests wait for the landing first and then need a single step.
 */
#include <cmath>

#include "engine/world/instances/instance_queries.h"
#include "tests/game/items/item_database_fixture.h"

namespace vornak::game::testing {
namespace {

// Serves as both x and y.
constexpr double kSpot = 300;
// Assigned to the player's sprite_index; it is not a count of frames.
constexpr int32_t kManyFrames = 1816;
// Ends the wait for loot that never comes to rest, so that a test fails instead of hanging.
constexpr int kLandingCap = 200;

class LootObjectTest : public ItemDatabaseTest {
  protected:
    static bool Exists(int32_t instance) {
        return static_cast<bool>(CallBuiltin("instance_exists", instance));
    }
    static bool MapExists(const Value& map) { return static_cast<bool>(CallBuiltin("ds_exists", map, 1)); }
    // A z of 0 is not enough: loot that starts a hop is at ground level with a negative zspeed,
    // and thrown loot may still have ground speed.
    static bool Landed(int32_t loot) {
        return GetVariable(loot, var::z).real() == 0 && GetVariable(loot, var::zspeed).real() >= 0 &&
               GetVariable(loot, var::spd).real() == 0;
    }
    /// Steps until the loot lies on the ground; the steps it took.
    int StepUntilLanded(int32_t loot) {
        int steps = 0;
        // Existence is tested first because Landed() reads the instance's variables. The loop also
        // ends when the loot is gone or the cap is reached, so the count alone does not prove a
        // landing.
        while (Exists(loot) && !Landed(loot) && steps < kLandingCap) {
            Step();
            ++steps;
        }
        return steps;
    }
    /// A player stand-in at the spot, in its pick-up action past frame 5.
    static void PlayerTakingAt(double x, double y) {
        const int32_t player = Create(obj::obj_player, x, y);
        SetVariable(player, var::sprite_index, kManyFrames);
        SetVariable(player, var::current_act, 14);
        SetVariable(player, var::image_index, 5);
    }
    static int32_t Drop(const Value& item) { return Script(scr_loot_create, kSpot, kSpot, item).int32(); }
};

TEST_F(LootObjectTest, ALevelPlacedLootCarriesARandomRecordOfTheDatabase) {
    // Created directly and not through scr_loot_create, so no item is handed over and the loot has
    // to make its own.
    const int32_t loot = Create(obj::obj_loot, kSpot, kSpot, "Solid_instances");
    const Value item = GetVariable(loot, var::item);
    const Value record = Property(item, 0);
    // The record is a random one, so the test asks whether it is in the database;
    // ds_list_find_index gives -1 for a value that is not in the list.
    EXPECT_GE(CallBuiltin("ds_list_find_index", Records(), record).real(), 0);
    EXPECT_EQ(Property(item, 3).real(), 1);
    EXPECT_EQ(GetVariable(loot, var::sprite_index).real(), Script(scr_item_get_icon, item).real());
    EXPECT_EQ(GetVariable(loot, var::z).real(), -4);
    EXPECT_EQ(GetVariable(loot, var::image_xscale).real(), 0.5);
}

TEST_F(LootObjectTest, NoItemMakesNoLoot) {
    // The script answers undefined, not an instance id, so a caller has to check before using the
    // result.
    EXPECT_EQ(Script(scr_loot_create, kSpot, kSpot, -1).kind(), static_cast<uint32_t>(KIND_UNDEFINED));
    EXPECT_EQ(InstanceCount(obj::obj_loot), 0);
}

TEST_F(LootObjectTest, ADroppedItemRisesFallsAndLandsWhereItWasDropped) {
    const Value item = Item(40);
    const int32_t loot = Drop(item);
    EXPECT_EQ(GetVariable(loot, var::item), item);
    EXPECT_EQ(GetVariable(loot, var::zspeed).real(), -2);
    EXPECT_EQ(GetVariable(loot, var::image_index).real(), 1) << "the icon frame of the record";
    Step();
    // The loot starts at -4 with a zspeed of -2, so the first step must take it higher before it
    // falls.
    EXPECT_LT(GetVariable(loot, var::z).real(), -4) << "rising first";
    StepUntilLanded(loot);
    ASSERT_TRUE(Landed(loot));
    // A plain drop has no ground speed, so the position is compared exactly.
    EXPECT_EQ(GetVariable(loot, var::x).real(), kSpot);
    EXPECT_EQ(GetVariable(loot, var::y).real(), kSpot);
    EXPECT_EQ(GetVariable(loot, var::image_angle).real(), 0);
}

TEST_F(LootObjectTest, AThrownItemTravelsItsGroundSpeedEveryAirborneStepAndTheLandingOne) {
    // Fixes the random throw, so that each run has the same speed and direction.
    CallBuiltin("random_set_seed", 4242);
    const int32_t loot = Script(scr_loot_create_flying, kSpot, kSpot, Item(44)).int32();
    // Speed and direction are read before the first step, because landing sets the speed to 0.
    const double speed = GetVariable(loot, var::spd).real();
    const double direction = GetVariable(loot, var::direction).real();
    ASSERT_GT(speed, 0);
    // The landing step counts as well, since the loot still moves in it. At a speed of 4, for
    // example, 30 steps would cover 4 * 0.5 * 30 = 60 pixels.
    const int steps = StepUntilLanded(loot);
    ASSERT_TRUE(Landed(loot));
    // 60 steps a second: delta 0.5.
    const double distance = speed * 0.5 * steps;
    // Positions are kept in single precision; a step more or less would be off by a whole step.
    const double tolerance = 0.002;
    // One step covers half the speed. Requiring more than ten times the tolerance, 0.02, makes
    // sure that a miscount of a single step cannot pass the checks below.
    ASSERT_GT(speed * 0.5, 10 * tolerance);
    EXPECT_NEAR(GetVariable(loot, var::x).real(),
                kSpot + CallBuiltin("lengthdir_x", distance, direction).real(), tolerance);
    EXPECT_NEAR(GetVariable(loot, var::y).real(),
                kSpot + CallBuiltin("lengthdir_y", distance, direction).real(), tolerance);
    EXPECT_EQ(GetVariable(loot, var::rot_spd).real(), 0);
}

TEST_F(LootObjectTest, AThrowOfNoStrengthFallsStraightDown) {
    // The last argument is the strength of the throw; 0 leaves neither lift nor ground speed.
    const int32_t loot = Script(scr_loot_create_flying, kSpot, kSpot, Item(44), 0).int32();
    EXPECT_EQ(GetVariable(loot, var::zspeed).real(), 0);
    StepUntilLanded(loot);
    ASSERT_TRUE(Landed(loot));
    EXPECT_EQ(GetVariable(loot, var::x).real(), kSpot);
    EXPECT_EQ(GetVariable(loot, var::y).real(), kSpot);
}

TEST_F(LootObjectTest, TheInventoryTakesLandedLootDuringThePickUpAction) {
    const Value item = Item(52);
    const int32_t loot = Drop(item);
    // The loot has to be at rest before the player appears, so that the one step below is the step
    // in which it is taken.
    StepUntilLanded(loot);
    PlayerTakingAt(kSpot, kSpot);
    Step();
    EXPECT_FALSE(Exists(loot));
    EXPECT_TRUE(MapExists(item)) << "the inventory owns it now";
    EXPECT_EQ(Script(scr_inventory_item_count, GetGlobal(var::player_inventory)).real(), 1);
}

TEST_F(LootObjectTest, AFullInventoryMakesTheLootHopAndKeepItsItem) {
    // One cell, filled by the item added next, leaves no room. The loot carries another record, so
    // there is no stack for it to join either.
    const Value full = Script(scr_inventory_create, 1, 1);
    ASSERT_TRUE(static_cast<bool>(Script(scr_inventory_item_add, full, Item(52))));
    SetGlobal(var::player_inventory, full);
    const Value item = Item(2);
    const int32_t loot = Drop(item);
    StepUntilLanded(loot);
    PlayerTakingAt(kSpot, kSpot);
    Step();
    ASSERT_TRUE(Exists(loot));
    // The hop starts upwards at a speed from 3 to 4; the odd bound leaves room for rounding at -4.
    // The spin may go either way, so its size is what counts.
    EXPECT_GT(GetVariable(loot, var::zspeed).real(), -4.00001);
    EXPECT_LE(GetVariable(loot, var::zspeed).real(), -3);
    EXPECT_GE(std::abs(GetVariable(loot, var::rot_spd).real()), 10);
    EXPECT_EQ(GetVariable(loot, var::item), item);
    EXPECT_TRUE(MapExists(item));
}

// Both items come from record 40, so the 4 join the 3 for 7 and the second map is freed in the
// merge. The loot must then leave the handle alone: GameMaker gives freed map indices out again,
// and a second destroy could hit a newer map.
TEST_F(LootObjectTest, AnItemMergedIntoAStackIsNotFreedByTheLootAgain) {
    const Value stack = Script(scr_item_create, Find(40), 3);
    ASSERT_TRUE(static_cast<bool>(Script(scr_inventory_item_add, GetGlobal(var::player_inventory), stack)));
    const Value item = Script(scr_item_create, Find(40), 4);
    const int32_t loot = Drop(item);
    StepUntilLanded(loot);
    PlayerTakingAt(kSpot, kSpot);
    Step();
    EXPECT_FALSE(Exists(loot));
    EXPECT_FALSE(MapExists(item)) << "the stack took its amount and freed it";
    ASSERT_TRUE(MapExists(stack));
    EXPECT_EQ(Property(stack, 3).real(), 7);
}

TEST_F(LootObjectTest, LootRemovedWithItsRoomFreesItsItem) {
    const Value item = Item(45);
    Drop(item);
    // The room changes at the end of the step and not in this call, so the loot is still there
    // until Step() has run.
    CallBuiltin("room_goto", room::rm_empty);
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_loot), 0);
    EXPECT_FALSE(MapExists(item));
}

TEST_F(LootObjectTest, AnEnemyDropsWhatItsTableRollsAndNothingWithoutATable) {
    // Another object stands in for the enemy. The script reads loot_table from the instance it
    // runs as, hence the RunAs() calls with its CInstance.
    const int32_t enemy = Create(obj::obj_debugger, kSpot, kSpot);
    CInstance* self = Instance_Find(nullptr, nullptr, enemy, 0);
    ASSERT_NE(self, nullptr);
    // A table of -1 means none, and the script has to return without creating loot.
    SetVariable(enemy, var::loot_table, -1);
    RunAs(self, scr_enemy_drop_loot);
    EXPECT_EQ(InstanceCount(obj::obj_loot), 0);
    const Value table = Script(scr_loot_table_create);
    // The sole entry, added with 1, has to drop on this one roll, so the test needs no seed.
    Script(scr_loot_table_add_item, table, Find(43), 1);
    SetVariable(enemy, var::loot_table, table);
    RunAs(self, scr_enemy_drop_loot);
    ASSERT_EQ(InstanceCount(obj::obj_loot), 1);
    // Reading through the object index is clear here because exactly one loot instance was
    // asserted before.
    EXPECT_EQ(Property(GetVariable(obj::obj_loot, var::item), 0), Find(43));
}

} // namespace
} // namespace vornak::game::testing
