#include "tests/game/level/loader_test.h"

// The Grove beasts in their levels as the game loads them, with each level's tuning.
namespace vornak::game::testing {
namespace {

TEST_F(LoaderRunTest, SuicideForestHoldsItsGroveBeastsWithTheLevelsTuning) {
    LoadLevel("SuicideForest", true);
    ASSERT_EQ(InstanceCount(obj::obj_player), 1);
    for (const int32_t object : {obj::obj_enemy_cannibal, obj::obj_enemy_hogbeast})
        CallBuiltin("instance_activate_object", object);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_cannibal), 3);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_hogbeast), 1);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_cannibal, var::attack_distance).real(), 288, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_cannibal, var::give_xp).real(), 300, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_hogbeast, var::give_xp).real(), 540, 1e-9);
}

TEST_F(LoaderRunTest, DeprivedVillageKeepsAHogBeastByItsPigPen) {
    LoadLevel("DeprivedVillage", true);
    CallBuiltin("instance_activate_object", obj::obj_enemy_hogbeast);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_hogbeast), 1);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_hogbeast, var::give_xp).real(), 450, 1e-9) << "neutral tuning";
    EXPECT_EQ(GetVariable(obj::obj_enemy_hogbeast, var::x).real(), 300);
}

} // namespace
} // namespace vornak::game::testing
