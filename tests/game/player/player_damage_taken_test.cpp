#include <utility>

#include "tests/game/player/combat_test.h"

namespace vornak::game::testing {
namespace {

/// An attacker 50 px left of the player, who faces it.
class DamageTakenTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        m_attacker = EnemyAt(250, 300);
        SetMine(var::image_xscale, -1);
        SetMine(var::player_sanity, 80);
    }
    template <typename... Args> double Hurt(const Args&... arguments) const {
        return RunAs(m_attacker, scr_player_hurt, arguments...).real();
    }
    double Pending() const { return Mine(var::damaged_amount); }

    CInstance* m_attacker = nullptr;
};

TEST_F(DamageTakenTest, AnUnblockedHitIsLeftPendingEasedByLowSanityAndTheArmorer) {
    const struct {
        const char* what;
        double sanity, boost;
        bool armorer;
        double pending;
    } cases[] = {
        {"calm", 80, 1, false, 20},
        {"no sanity", 0, 1, false, 20 / 1.5},
        {"armorer", 80, 1, true, 20 / 1.1},
        {"boosted attacker", 80, 1.5, false, 30},
    };
    SetMine(var::image_xscale, 1); // turned away: nothing is blocked
    SetMine(var::block_state, 2);
    for (const auto& c : cases) {
        Script(scr_data_write, "blessing", "armorerslot", c.armorer ? 0 : -1, 2);
        SetMine(var::player_sanity, c.sanity);
        SetVariable(IdOf(m_attacker), var::damage_boost, c.boost);
        EXPECT_EQ(Hurt(20), 1) << c.what;
        EXPECT_NEAR(Pending(), c.pending, 1e-9) << c.what;
        EXPECT_EQ(Mine(var::damaged), 1) << c.what;
        EXPECT_EQ(Mine(var::melee_cooldown), 20) << c.what;
        EXPECT_EQ(Mine(var::knock_direction), 0) << c.what;
    }
    EXPECT_EQ(InstanceCount(obj::obj_blood_puddle), 4);
}

TEST_F(DamageTakenTest, APartialBlockCostsFortyPercentEasedTwiceAsMuchBySanity) {
    SetMine(var::block_state, 1);
    for (const auto& [sanity, pending] : {std::pair{50.0, 8.0}, std::pair{0.0, 4.0}}) {
        SetMine(var::player_sanity, sanity);
        EXPECT_EQ(Hurt(20), 1);
        EXPECT_NEAR(Pending(), pending, 1e-9) << sanity;
        EXPECT_EQ(Mine(var::stamina_cooldown), 45);
    }
    EXPECT_EQ(InstanceCount(obj::obj_blood_puddle), 0);
}

TEST_F(DamageTakenTest, AFullBlockCostsNothing) {
    SetMine(var::block_state, 2);
    EXPECT_EQ(Hurt(20), 1);
    EXPECT_EQ(Mine(var::damaged), 0);
    EXPECT_EQ(Mine(var::stamina_cooldown), 30);
}

TEST_F(DamageTakenTest, BlocksFailFromBehindAndAgainstUnblockableBlows) {
    SetMine(var::block_state, 2);
    EXPECT_EQ(Hurt(20, 0), 1);
    EXPECT_EQ(Pending(), 20) << "unblockable";
    SetMine(var::damaged_amount, 0);
    SetMine(var::image_xscale, 1);
    EXPECT_EQ(Hurt(20), 1);
    EXPECT_EQ(Pending(), 20) << "from behind";
}

TEST_F(DamageTakenTest, AParryRewardsThePlayerAndNamesTheAttacker) {
    SetMine(var::block_state, 3);
    SetMine(var::melee_cooldown, 9);
    EXPECT_EQ(Hurt(20), -1);
    EXPECT_EQ(Mine(var::damaged), 0);
    EXPECT_EQ(Mine(var::eye_frames), 20);
    EXPECT_EQ(Mine(var::player_stamina), 115) << "not capped at the maximum";
    EXPECT_EQ(Mine(var::parry_attack), 1);
    EXPECT_EQ(Mine(var::parry_enemy), IdOf(m_attacker));
    EXPECT_DOUBLE_EQ(Mine(var::current_zoom), -0.05);
    EXPECT_EQ(Mine(var::melee_cooldown), 0);
    EXPECT_EQ(GetGlobal(var::freeze_frames).real(), 2);
    EXPECT_EQ(Hurt(20), 0) << "the eye frames refuse the next blow";
}

TEST_F(DamageTakenTest, AnUnknownBlockStateIsReportedAndCostsNothing) {
    SetMine(var::block_state, 7);
    EXPECT_EQ(Hurt(20), 1);
    EXPECT_EQ(Mine(var::damaged), 0);
    EXPECT_TRUE(Logged("Block error! You should never see this mate"));
}

TEST_F(DamageTakenTest, ImmunityComesFromDodgesEyeFramesAndCutscenes) {
    const struct {
        const char* what;
        double dodging, eyeFrames, cutscene, dodgeable, result;
    } cases[] = {
        {"dodged", 1, 0, 0, 1, 0},
        {"undodgeable", 1, 0, 0, 0, 1},
        {"eye frames", 0, 3, 0, 1, 0},
        {"cutscene", 0, 0, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SetMine(var::damaged, 0);
        SetMine(var::dodging, c.dodging);
        SetMine(var::eye_frames, c.eyeFrames);
        SetGlobal(var::in_cutscene, c.cutscene);
        EXPECT_EQ(Hurt(20, 1, c.dodgeable), c.result) << c.what;
        EXPECT_EQ(Mine(var::damaged), c.result) << c.what;
    }
}

TEST_F(DamageTakenTest, NoPlayerMeansNoHit) {
    CallBuiltin("instance_destroy", IdOf(m_player));
    EXPECT_EQ(Hurt(20), 0);
}

TEST_F(DamageTakenTest, SanityHitsTakeAShareAndCostHealthOnceSanityIsLow) {
    const struct {
        const char* what;
        double sanity, hit, resistance;
        bool sane;
        double after, pending;
    } cases[] = {
        {"plenty left", 60, 25, 0, false, 45, 0},
        {"low", 24, 25, 0, false, 18, 7},
        {"sane card", 100, 24, 0.5, true, 90, 0},
        {"more than all", 50, 150, 0, false, 0, 150},
    };
    for (const auto& c : cases) {
        Script(scr_data_write, "blessing", "saneslot", c.sane ? 0 : -1, 2);
        SetMine(var::damaged, 0);
        SetMine(var::damaged_amount, 0);
        SetMine(var::damage_taken_sanity, 0);
        SetMine(var::player_sanity, c.sanity);
        SetMine(var::sanity_resistance, c.resistance);
        RunAs(m_player, scr_player_hurt_sanity, c.hit);
        EXPECT_NEAR(Mine(var::player_sanity), c.after, 1e-9) << c.what;
        EXPECT_NEAR(Pending(), c.pending, 1e-9) << c.what;
        EXPECT_EQ(Mine(var::damaged), 1) << c.what;
        EXPECT_EQ(Mine(var::damage_taken_sanity), c.resistance < 0.5 ? 1 : 0) << c.what;
    }
}

TEST_F(DamageTakenTest, TheOrganCostsSanityThenHealth) {
    SetMine(var::player_sanity, 3);
    SetMine(var::player_hp, 80);
    SetMine(var::block_state, 3);
    RunAs(m_player, scr_player_organ_take_damage);
    EXPECT_EQ(Mine(var::player_sanity), 0);
    EXPECT_NEAR(Pending(), 8 / 1.5, 1e-9) << "neither blocked nor dodged";
    EXPECT_DOUBLE_EQ(Mine(var::damage_boost), 0.8);
}

TEST_F(DamageTakenTest, DrainingStaminaPausesItsRegeneration) {
    RunAs(m_player, scr_player_drain_stamina, 110);
    EXPECT_EQ(Mine(var::player_stamina), -10);
    EXPECT_EQ(Mine(var::stamina_cooldown), 15);
}

} // namespace
} // namespace vornak::game::testing
