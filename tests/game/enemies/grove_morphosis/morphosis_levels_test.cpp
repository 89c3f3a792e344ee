#include "tests/game/level/loader_test.h"

// The Grove morphosis enemies in their levels as the game loads them, with each level's tuning.
namespace vornak::game::testing {
namespace {

TEST_F(LoaderRunTest, TheReformatoryHoldsThreeMaggotsInItsYardWithTheNeutralTuning) {
    LoadLevel("Reformatory", true);
    CallBuiltin("instance_activate_object", obj::obj_enemy_maggot);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_maggot), 3);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_maggot, var::update_distance).real(), 10, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_maggot, var::view_size).real(), 180, 1e-9);
    EXPECT_EQ(GetVariable(obj::obj_enemy_maggot, var::give_xp).real(), 0);
}

} // namespace
} // namespace vornak::game::testing
