/*
 * Checks the loaded game's own data against what the enemies count on. One test asks the sprites
 * for their frame counts. The level tests load a level by name, activate the instances of an
 * enemy, count them and compare tuned variables. Activation comes before the count because
 * GameMaker's instance functions pass over deactivated instances.
 */
#include "tests/game/level/loader_test.h"

// The Grove garden enemies in their levels as the game loads them, with each level's tuning, and
// their sprites as the packed game holds them.
namespace vornak::game::testing {
namespace {

TEST_F(LoaderRunTest, EachSpriteHasTheFramesItsEnemysStatesCountOn) {
    const struct {
        int32_t sprite;
        double leastFrames; ///< one past the last frame a state acts on or tests
    } cases[] = {
        {spr::spr_1249, 8}, {spr::spr_1251, 8},  {spr::spr_1247, 10}, {spr::spr_1252, 5},
        {spr::spr_1255, 7}, {spr::spr_1257, 14}, {spr::spr_1258, 5},  {spr::spr_1262, 12},
        {spr::spr_1269, 6}, {spr::spr_1271, 10}, {spr::spr_1277, 8},  {spr::spr_1280, 14},
        {spr::spr_1248, 2}, {spr::spr_1250, 2},  {spr::spr_1253, 2},  {spr::spr_1254, 2},
        {spr::spr_1259, 2}, {spr::spr_1260, 2},  {spr::spr_1261, 2},  {spr::spr_1263, 2},
        {spr::spr_1264, 2}, {spr::spr_1266, 2},  {spr::spr_1267, 2},  {spr::spr_1268, 2},
        {spr::spr_1270, 2}, {spr::spr_1272, 2},  {spr::spr_1274, 2},  {spr::spr_1275, 2},
        {spr::spr_1276, 2}, {spr::spr_1278, 2},  {spr::spr_1281, 2},  {spr::spr_1282, 2},
    };
    // The number is a lower bound, so extra frames pass. With fewer frames, a state that waits for
    // a late frame would never see it.
    for (const auto& c : cases)
        EXPECT_GE(CallBuiltin("sprite_get_number", c.sprite).real(), c.leastFrames) << "sprite " << c.sprite;
}

TEST_F(LoaderRunTest, TristanasGardenHoldsItsGardenEnemiesWithTheLevelsTuning) {
    LoadLevel("TristanasGarden", true);
    // The hollow's row shows the tuning at work: its Create event gives 96 and 150, and a factor
    // of 1.2 makes them 115.2 and 180.
    const struct {
        int32_t object;
        int count;
        double attackDistance, giveXp;
    } cases[] = {
        {obj::obj_enemy_gardener, 3, 216, 132},
        {obj::obj_enemy_florasoul, 2, 576, 120},
        {obj::obj_enemy_wanderinghollow, 1, 115.2, 180},
        {obj::obj_enemy_crow, 2, 288, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        CallBuiltin("instance_activate_object", c.object);
        // A wrong count ends the test here, before a variable is read from an instance that may
        // not exist.
        ASSERT_EQ(InstanceCount(c.object), c.count);
        // The tolerance is there because scaled values such as 115.2 have no exact binary form.
        EXPECT_NEAR(GetVariable(c.object, var::attack_distance).real(), c.attackDistance, 1e-9);
        EXPECT_NEAR(GetVariable(c.object, var::give_xp).real(), c.giveXp, 1e-9);
    }
}

TEST_F(LoaderRunTest, TheSpearGuardsStandInDeprivedVillageAndTheReformatory) {
    const struct {
        const char* level;
        int count;
    } cases[] = {{"DeprivedVillage", 2}, {"Reformatory", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LoadLevel(c.level, true);
        CallBuiltin("instance_activate_object", obj::obj_enemy_trguard_spear);
        ASSERT_EQ(InstanceCount(obj::obj_enemy_trguard_spear), c.count);
        // 320 is also what the guard's Create event sets, so these levels leave it unscaled.
        EXPECT_NEAR(GetVariable(obj::obj_enemy_trguard_spear, var::attack_distance).real(), 320, 1e-9)
            << "neutral tuning";
    }
}

TEST_F(LoaderRunTest, CrowsCircleTheGroveOfSuicideForest) {
    LoadLevel("SuicideForest", true);
    CallBuiltin("instance_activate_object", obj::obj_enemy_crow);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_crow), 2);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_crow, var::give_xp).real(), 60, 1e-9);
}

} // namespace
} // namespace vornak::game::testing
