/*
 * Runs single steps of the player object and checks the upkeep they do: regeneration, sanity
 * drift, cuts to the maxima, the blindness countdown, the branches for death and cutscenes, and
 * the hitbox. Each test writes variables on a fresh player, advances with StepAt and reads the
 * same instance back. The expected numbers are the result of exactly that many steps, so they also
 * fix the order of the cuts and the drift within a step.
 */
#include <array>

#include "tests/game/player/player_object_test.h"

namespace vornak::game::testing {
namespace {

using PlayerPrologueTest = PlayerObjectTest;

// Regeneration divides by delta: twice the delta, half the health per step.
TEST_F(PlayerPrologueTest, RegenerationAndTheSanityDriftFollowDelta) {
    // Health gains 6 / (120 * delta): 0.05 at delta 1 and 0.1 at 0.5. Sanity goes the other way
    // and multiplies by delta: it moves a thousandth of its distance to 20 from below or to 80
    // from above, so 10 becomes 10.01 at delta 1 but 10.005 at 0.5.
    struct Case {
        double delta, health, lowSanity, highSanity;
    };
    for (const Case& c : {Case{1, 50.05, 10.01, 89.99}, Case{0.5, 50.1, 10.005, 89.995}}) {
        // Each creation rebuilds the stats of every player: both are made before either is set.
        const int32_t low = MakePlayer();
        const int32_t high = MakePlayer();
        SetVariable(low, var::health_regen, 6);
        SetVariable(low, var::player_hp, 50);
        SetVariable(low, var::player_sanity, 10);
        SetVariable(high, var::player_sanity, 90);
        StepAt(c.delta);
        EXPECT_NEAR(GetVariable(low, var::player_hp).real(), c.health, 1e-4) << c.delta;
        EXPECT_NEAR(GetVariable(low, var::player_sanity).real(), c.lowSanity, 1e-4) << c.delta;
        EXPECT_NEAR(GetVariable(high, var::player_sanity).real(), c.highSanity, 1e-4) << c.delta;
        CallBuiltin("instance_destroy", low);
        CallBuiltin("instance_destroy", high);
    }
}

TEST_F(PlayerPrologueTest, HealthSanityAndStaminaAreCutToTheirMaxima) {
    const int32_t player = MakePlayer();
    SetVariable(player, var::player_hp, 130);
    // The drift would pull 100.5 down by only 0.0205, so an exact 100 shows that the upper cut
    // comes after the drift. Cutting first would leave 99.98.
    SetVariable(player, var::player_sanity, 100.5);
    SetVariable(player, var::player_stamina, 150);
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::player_hp).real(), 100);
    EXPECT_EQ(GetVariable(player, var::player_sanity).real(), 100);
    EXPECT_EQ(GetVariable(player, var::player_stamina).real(), 100);
}

TEST_F(PlayerPrologueTest, ANegativeSanityRegenerationStopsAtZero) {
    const int32_t player = MakePlayer();
    SetVariable(player, var::player_sanity, 1);
    // Far more than the 1 point left, so sanity has to stop at 0. The lower cut comes before the
    // drift, which then adds a thousandth of the 20 points missing.
    SetVariable(player, var::sanity_regen, -1200);
    StepAt(1);
    EXPECT_NEAR(GetVariable(player, var::player_sanity).real(), 0.02, 1e-6)
        << "clamped to 0, then drifting toward 20";
}

TEST_F(PlayerPrologueTest, BlindnessCountsDownPastZeroOnceAndThenStays) {
    const int32_t player = MakePlayer();
    SetVariable(player, var::blindness, 0.5);
    StepAt(1);
    EXPECT_NEAR(GetVariable(player, var::blindness).real(), -0.5, kDeltaTolerance);
    // The countdown tests for a value above zero before it subtracts, so 0.5 ends at -0.5 and a
    // finished countdown need not be exactly 0.
    StepAt(1);
    EXPECT_NEAR(GetVariable(player, var::blindness).real(), -0.5, kDeltaTolerance);
}

TEST_F(PlayerPrologueTest, ADeadPlayerSkipsEverythingButTheBookkeeping) {
    const int32_t player = MakePlayer();
    SetVariable(player, var::current_act, 11);
    // Above the maximum of 100 on purpose: a living player would be cut to 100 in this step, so
    // 150 shows that the cut was skipped.
    SetVariable(player, var::player_hp, 150);
    SetVariable(player, var::make_noise, 4);
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::previous_act).real(), 11);
    EXPECT_EQ(GetVariable(player, var::player_hp).real(), 150);
    EXPECT_EQ(GetVariable(player, var::update_camera).real(), 1);
}

TEST_F(PlayerPrologueTest, ACutsceneEndsTheInventoryActAndKeepsTheNoHitFlag) {
    const int32_t player = MakePlayer();
    SetVariable(player, var::current_act, 18);
    SetVariable(player, var::new_action_ready, 0);
    SetVariable(player, var::no_damage, 0);
    SetVariable(player, var::health_regen, 6);
    SetVariable(player, var::player_hp, 50);
    SetGlobal(var::in_cutscene, 1);
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 0);
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 1);
    EXPECT_EQ(GetVariable(player, var::no_damage).real(), 1);
    EXPECT_EQ(GetVariable(player, var::player_hp).real(), 50) << "nothing regenerates in a cutscene";
}

// The hitbox follows the sprite shown, as wide as its collision box: a sprite of another size
// (64 x 96, origin 88 px down) widens and heightens it, and a blow, whose frame is wider than the
// body for the reaching blade, keeps the walking pose's.
TEST_F(PlayerPrologueTest, TheHitboxFollowsANewSpritesCollisionBox) {
    // The box runs from nine tenths of the origin's height down to the origin: 0.9 * 88 = 79.2 and
    // 0.9 * 50 = 45. One player takes both sprites in turn, so the second round also shows that a
    // box already computed is replaced.
    const int32_t player = MakePlayer();
    const struct {
        double sprite;
        std::array<double, 4> box;
    } cases[] = {{spr::spr_1225, {-32, -79.2, 32, 0}}, {spr::spr_1157, {-20, -45, 20, 0}}};
    for (const auto& c : cases) {
        SetVariable(player, var::sprite_index, c.sprite);
        StepAt(1);
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_NEAR(GetVariable(player, var::hitbox).at(i).real(), c.box[i], 1e-9)
                << c.sprite << " " << i;
        EXPECT_EQ(GetVariable(player, var::hitbox_sprite).real(), c.sprite);
    }
}

} // namespace
} // namespace vornak::game::testing
