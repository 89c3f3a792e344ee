#include "tests/game/player/player_object_test.h"

namespace vornak::game::testing {
namespace {

using PlayerPrologueTest = PlayerObjectTest;

// Regeneration divides by delta: twice the delta, half the health per step.
TEST_F(PlayerPrologueTest, RegenerationAndTheSanityDriftFollowDelta) {
    struct Case {
        double delta, health, lowSanity, highSanity;
    };
    for (const Case& c : {Case{1, 50.05, 10.01, 89.99}, Case{0.5, 50.1, 10.005, 89.995}}) {
        // Each creation rebuilds the stats of every player: both are made before either is set.
        const int32_t low = MakePlayer();
        const int32_t high = MakePlayer();
        Set(low, var::health_regen, 6);
        Set(low, var::player_hp, 50);
        Set(low, var::player_sanity, 10);
        Set(high, var::player_sanity, 90);
        StepAt(c.delta);
        EXPECT_NEAR(Read(low, var::player_hp), c.health, 1e-4) << c.delta;
        EXPECT_NEAR(Read(low, var::player_sanity), c.lowSanity, 1e-4) << c.delta;
        EXPECT_NEAR(Read(high, var::player_sanity), c.highSanity, 1e-4) << c.delta;
        CallBuiltin("instance_destroy", low);
        CallBuiltin("instance_destroy", high);
    }
}

TEST_F(PlayerPrologueTest, HealthSanityAndStaminaAreCutToTheirMaxima) {
    const int32_t player = MakePlayer();
    Set(player, var::player_hp, 130);
    Set(player, var::player_sanity, 100.5);
    Set(player, var::player_stamina, 150);
    StepAt(1);
    EXPECT_EQ(Read(player, var::player_hp), 100);
    EXPECT_EQ(Read(player, var::player_sanity), 100);
    EXPECT_EQ(Read(player, var::player_stamina), 100);
}

TEST_F(PlayerPrologueTest, ANegativeSanityRegenerationStopsAtZero) {
    const int32_t player = MakePlayer();
    Set(player, var::player_sanity, 1);
    Set(player, var::sanity_regen, -1200);
    StepAt(1);
    EXPECT_NEAR(Read(player, var::player_sanity), 0.02, 1e-6) << "clamped to 0, then drifting toward 20";
}

TEST_F(PlayerPrologueTest, BlindnessCountsDownPastZeroOnceAndThenStays) {
    const int32_t player = MakePlayer();
    Set(player, var::blindness, 0.5);
    StepAt(1);
    EXPECT_NEAR(Read(player, var::blindness), -0.5, kDeltaTolerance);
    StepAt(1);
    EXPECT_NEAR(Read(player, var::blindness), -0.5, kDeltaTolerance);
}

TEST_F(PlayerPrologueTest, ADeadPlayerSkipsEverythingButTheBookkeeping) {
    const int32_t player = MakePlayer();
    Set(player, var::current_act, 11);
    Set(player, var::player_hp, 150);
    Set(player, var::make_noise, 4);
    StepAt(1);
    EXPECT_EQ(Read(player, var::previous_act), 11);
    EXPECT_EQ(Read(player, var::player_hp), 150);
    EXPECT_EQ(Read(player, var::update_camera), 1);
}

TEST_F(PlayerPrologueTest, ACutsceneEndsTheInventoryActAndKeepsTheNoHitFlag) {
    const int32_t player = MakePlayer();
    Set(player, var::current_act, 18);
    Set(player, var::new_action_ready, 0);
    Set(player, var::no_damage, 0);
    Set(player, var::health_regen, 6);
    Set(player, var::player_hp, 50);
    SetGlobal(var::in_cutscene, 1);
    StepAt(1);
    EXPECT_EQ(Read(player, var::current_act), 0);
    EXPECT_EQ(Read(player, var::new_action_ready), 1);
    EXPECT_EQ(Read(player, var::no_damage), 1);
    EXPECT_EQ(Read(player, var::player_hp), 50) << "nothing regenerates in a cutscene";
}

TEST_F(PlayerPrologueTest, TheHitboxFollowsANewSprite) {
    const int32_t player = MakePlayer();
    Set(player, var::sprite_index, spr::spr_1139);
    StepAt(1);
    const double box[] = {-32, -28.8, 32, 0};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(At(player, var::hitbox, i), box[i], 1e-9) << i;
    EXPECT_EQ(Read(player, var::hitbox_sprite), spr::spr_1139);
}

} // namespace
} // namespace vornak::game::testing
