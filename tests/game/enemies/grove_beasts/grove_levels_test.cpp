/*
 * Loads whole levels and checks how many beasts they hold and how each level scales the values of
 * the Create events. Deactivated instances escape GameMaker's instance counts, so a test first
 * activates the objects it is about to count. Scaled values are compared with a small tolerance,
 * because a product such as 240 * 1.2 need not be exact in binary.
 */
#include "tests/game/level/loader_test.h"

// The Grove beasts in their levels as the game loads them, with each level's tuning.
namespace vornak::game::testing {
namespace {

TEST_F(LoaderRunTest, SuicideForestHoldsItsGroveBeastsWithTheLevelsTuning) {
    LoadLevel("SuicideForest", true);
    // Fatal, since without its player the level did not come up as expected.
    ASSERT_EQ(InstanceCount(obj::obj_player), 1);
    for (const int32_t object : {obj::obj_enemy_cannibal, obj::obj_enemy_hogbeast, obj::obj_enemy_maskedbeast,
                                 obj::obj_enemy_broccoli})
        CallBuiltin("instance_activate_object", object);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_cannibal), 3);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_hogbeast), 1);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_maskedbeast), 2);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_broccoli), 1);
    // This level's factor is 1.2: experience goes from 800 to 960, 250 to 300 and 450 to 540, and
    // the cannibal's attack distance from 240 to 288.
    EXPECT_NEAR(GetVariable(obj::obj_enemy_maskedbeast, var::give_xp).real(), 960, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_cannibal, var::attack_distance).real(), 288, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_cannibal, var::give_xp).real(), 300, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_hogbeast, var::give_xp).real(), 540, 1e-9);
}

TEST_F(LoaderRunTest, DeprivedVillageKeepsAHogBeastByItsPigPen) {
    LoadLevel("DeprivedVillage", true);
    CallBuiltin("instance_activate_object", obj::obj_enemy_hogbeast);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_hogbeast), 1);
    // The created 450, so the factor here is 1.
    EXPECT_NEAR(GetVariable(obj::obj_enemy_hogbeast, var::give_xp).real(), 450, 1e-9) << "neutral tuning";
    EXPECT_EQ(GetVariable(obj::obj_enemy_hogbeast, var::x).real(), 300);
}

TEST_F(LoaderRunTest, TristanasGardenHoldsTwoBroccoliWithTheLevelsTuning) {
    LoadLevel("TristanasGarden", true);
    CallBuiltin("instance_activate_object", obj::obj_enemy_broccoli);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_broccoli), 2);
    // Again 1.2: 150 becomes 180 and 260 becomes 312.
    EXPECT_NEAR(GetVariable(obj::obj_enemy_broccoli, var::give_xp).real(), 180, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_broccoli, var::attack_distance).real(), 312, 1e-9);
}

TEST_F(LoaderRunTest, DazazivHoldsTwoUndeadMadmenWithTheLevelsTuning) {
    LoadLevel("Dazaziv", true);
    CallBuiltin("instance_activate_object", obj::obj_enemy_undead_madmen);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_undead_madmen), 2);
    // Here the factors differ: 250 * 1.3 = 325 for experience, 120 * 1.2 = 144 for distance.
    EXPECT_NEAR(GetVariable(obj::obj_enemy_undead_madmen, var::give_xp).real(), 325, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_undead_madmen, var::attack_distance).real(), 144, 1e-9);
}

} // namespace
} // namespace vornak::game::testing
