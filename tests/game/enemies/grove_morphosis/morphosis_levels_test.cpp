/*
 * Loads two levels through the fixture and checks how many of each morphosis enemy they hold and
 * what a few tuned variables read. Each test runs the same path: load the level, activate the
 * object, assert the count, then read the tuning. The count is a fatal assertion, so with a wrong
 * number of enemies the test ends before any variable is read.
 */
#include "tests/game/level/loader_test.h"

// The Grove morphosis enemies in their levels as the game loads them, with each level's tuning.
namespace vornak::game::testing {
namespace {

TEST_F(LoaderRunTest, TheReformatoryHoldsThreeMaggotsInItsYardWithTheNeutralTuning) {
    LoadLevel("Reformatory", true);
    // Instance functions pass over deactivated instances, so the maggots are activated before they
    // are counted; otherwise the count could depend on which of them happen to be active after the
    // load.
    CallBuiltin("instance_activate_object", obj::obj_enemy_maggot);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_maggot), 3);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_maggot, var::update_distance).real(), 10, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_maggot, var::view_size).real(), 180, 1e-9);
    EXPECT_EQ(GetVariable(obj::obj_enemy_maggot, var::give_xp).real(), 0);
}

TEST_F(LoaderRunTest, TheReformatoryHoldsAMuscaMorphosisInItsYardWithTheNeutralTuning) {
    LoadLevel("Reformatory", true);
    CallBuiltin("instance_activate_object", obj::obj_enemy_musca_morphosis);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_musca_morphosis), 1);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_musca_morphosis, var::attack_distance).real(), 140, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_musca_morphosis, var::give_xp).real(), 800, 1e-9);
}

TEST_F(LoaderRunTest, TheFelfieldsHoldTheirThornToadsColeopteraAndRezidezesmonstersWithTheLevelsTuning) {
    LoadLevel("Felfields", true);
    // All three kinds are activated before the first count, for the same reason as in the
    // Reformatory.
    for (const int32_t object :
         {obj::obj_enemy_thorn_toad, obj::obj_enemy_coleoptera_morphosis, obj::obj_enemy_rezidezesmonster})
        CallBuiltin("instance_activate_object", object);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_thorn_toad), 2);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_coleoptera_morphosis), 1);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_rezidezesmonster), 2);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_rezidezesmonster, var::give_xp).real(), 1300, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_rezidezesmonster, var::attack_distance).real(), 84, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_thorn_toad, var::give_xp).real(), 455, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_coleoptera_morphosis, var::attack_distance).real(), 384, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_coleoptera_morphosis, var::give_xp).real(), 520, 1e-9);
}

} // namespace
} // namespace vornak::game::testing
