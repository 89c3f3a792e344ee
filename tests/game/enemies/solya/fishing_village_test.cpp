#include <algorithm>

#include "tests/game/level/loader_test.h"

// The Solya enemies of FishingVillage, LornArena and Shore in their levels as the game loads them.
namespace vornak::game::testing {
namespace {

TEST_F(LoaderRunTest, FishingVillageHoldsItsSolyaEnemiesWithTheLevelsTuning) {
    LoadLevel("FishingVillage", true);
    ASSERT_EQ(InstanceCount(obj::obj_player), 1);
    // Far from the arrival the enemies wait deactivated; a look at them wakes them for this read,
    // in which the first of each shows the level's tuning.
    for (const int32_t object :
         {obj::obj_enemy_fishpeople, obj::obj_enemy_squidguard, obj::obj_enemy_fishbeast})
        CallBuiltin("instance_activate_object", object);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_fishpeople), 3);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_squidguard), 2);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_fishbeast), 1);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_fishpeople, var::attack_distance).real(), 264, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_fishpeople, var::view_size).real(), 88, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_squidguard, var::attack_distance).real(), 154, 1e-9);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_fishbeast, var::attack_distance).real(), 99, 1e-9);
}

TEST_F(LoaderRunTest, FishingVillagesLeechesWaitInTheShallowsWithTheLevelsTuning) {
    LoadLevel("FishingVillage", true);
    CallBuiltin("instance_activate_object", obj::obj_enemy_leech);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_leech), 2);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_leech, var::attack_distance).real(), 264, 1e-9);
}

TEST_F(LoaderRunTest, LornArenasFishShamanStandsEastOfTheApproachWithTheLevelsTuning) {
    LoadLevel("LornArena", true);
    CallBuiltin("instance_activate_object", obj::obj_enemy_fishshaman);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_fishshaman), 1);
    EXPECT_NEAR(GetVariable(obj::obj_enemy_fishshaman, var::attack_distance).real(), 1152, 1e-9);
}

TEST_F(LoaderRunTest, AFishPersonSwingsAtThePlayerBesideIt) {
    PrepareToPlay();
    LoadLevel("FishingVillage", true);
    ASSERT_EQ(InstanceCount(obj::obj_player), 1);
    // West of the first fish person, (1200, 1400), which faces west as every level record does.
    SetVariable(obj::obj_player, var::x, 1170);
    SetVariable(obj::obj_player, var::y, 1400);
    double highestAct = 0;
    for (int i = 0; i < 600 && highestAct != 2; ++i) {
        Step();
        for (int32_t n = 0; n < InstanceCount(obj::obj_enemy_fishpeople); ++n) {
            const Value fish = CallBuiltin("instance_find", obj::obj_enemy_fishpeople, n);
            highestAct = std::max(highestAct, GetVariable(fish.int32(), var::current_act).real());
        }
    }
    // It strolls off before its first sight test, turns back and swings after about 310 steps.
    EXPECT_EQ(highestAct, 2) << "the first fish person swung";
}

TEST_F(LoaderRunTest, TheSkullHivesFirstWaveLaunchesThreePlantsThatHover) {
    PrepareToPlay();
    LoadLevel("FishingVillage", true);
    ASSERT_EQ(InstanceCount(obj::obj_player), 1);
    SetVariable(obj::obj_player, var::x, 3500);
    // South of the hive, away from the loot chest east of it: beside the chest the first wave's
    // plants do not all settle, and the hive launches a second.
    SetVariable(obj::obj_player, var::y, 1280);
    int hovering = 0;
    for (int i = 0; i < 900 && hovering < 3; ++i) {
        Step();
        hovering = 0;
        for (int32_t n = 0; n < InstanceCount(obj::obj_enemy_fleshplant); ++n) {
            const Value plant = CallBuiltin("instance_find", obj::obj_enemy_fleshplant, n);
            if (GetVariable(plant.int32(), var::current_act).real() == 1) ++hovering;
        }
    }
    // The hive looks 60 steps after it wakes; the third plant hovers about 300 steps later.
    EXPECT_EQ(hovering, 3);
    EXPECT_EQ(GetVariable(obj::obj_enemy_skullhive, var::spawn_tits).real(), 3);
}

TEST_F(LoaderRunTest, LornArenasFirstWhipHiveSwingsAtAPlayerBesideIt) {
    PrepareToPlay();
    LoadLevel("LornArena", true);
    ASSERT_EQ(InstanceCount(obj::obj_player), 1);
    SetVariable(obj::obj_player, var::x, 1450);
    SetVariable(obj::obj_player, var::y, 2800);
    double swung = 0;
    for (int i = 0; i < 600 && swung != 1; ++i) {
        Step();
        for (int32_t n = 0; n < InstanceCount(obj::obj_enemy_skullhive_melee); ++n) {
            const Value hive = CallBuiltin("instance_find", obj::obj_enemy_skullhive_melee, n);
            if (GetVariable(hive.int32(), var::current_act).real() == 1) swung = 1;
        }
    }
    EXPECT_EQ(swung, 1) << "it notices the player at its first look and swings";
}

TEST_F(LoaderRunTest, ShoreHoldsTwoFishPeopleBeyondItsWall) {
    LoadLevel("Shore", true);
    CallBuiltin("instance_activate_object", obj::obj_enemy_fishpeople);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_fishpeople), 2);
    EXPECT_GT(GetVariable(obj::obj_enemy_fishpeople, var::x).real(), 2064) << "east of the wall";
}

} // namespace
} // namespace vornak::game::testing
