/*
 * Checks how an enemy chooses between approaching, a combo, a heavy attack and a summoning, and
 * what each of them does on its key frames. Decision tests let the idle time run out in one step
 * and read the chosen action. Attack tests jump to a frame with the attack flag armed and read the
 * damage, or the instances created. Two flags carry memory from one decision to the next: one
 * favours the heavy attack after a summoning, the other answers a player who broke away from
 * melee.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/game/enemies/grove_beasts/grove_test.h"

namespace vornak::game::testing {
namespace {

class UndeadMadmanTest : public GroveTest {
  protected:
    static constexpr int32_t kStand = 0, kApproach = 1, kCombo = 2, kSummon = 4, kHeavy = 5;

    void SetUp() override {
        GroveTest::SetUp();
        MakeSolya(obj::obj_enemy_undead_madmen, obj_enemy_undead_madmen_Step_0);
    }
    /// An aware madman standing, deciding on its next step.
    void DecideNext() {
        SetVariable(m_id, var::seen_player, 1);
        Show(kStand, 0);
        // A quarter is little enough to run out in the single step below, so the enemy leaves its
        // stand and chooses there.
        SetVariable(m_id, var::idle_timer, 0.25);
        StepEnemy();
    }
};

TEST_F(UndeadMadmanTest, ItsFirstSightFacesThePlayerAndSummons) {
    Player(kX + 100, kY);
    SetVariable(m_id, var::direction, 0);
    SetVariable(m_id, var::player_exists, 1);
    // With no time left on this timer the look for the player is due in this very step. The
    // direction of 0 points right, towards the player, and the player's existence is set by hand
    // because the step relies on it.
    SetVariable(m_id, var::view_timer, 0);
    SetVariable(m_id, var::update_distance, 0.5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), -1) << "faces the player on its right";
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kSummon);
}

// The ring stands where the player stood on frame 9, 24 to 48 pixels out along each axis, on the
// layer the level calls "Enemy_instances"; a seeded draw gives the two radii of one tentacle apart.
TEST_F(UndeadMadmanTest, TheRingOfEightStandsAroundThePlayerWithItsRadiiDrawnApart) {
    const double px = kX + 200, py = kY + 30;
    Player(px, py);
    SetVariable(m_id, var::seen_player, 1);
    Show(kSummon, 9);
    SetVariable(m_id, var::attack, 1);
    // The seed makes the radii repeatable. Without it all the diagonal tentacles could by chance
    // draw equal radii, and the last check on them would fail now and then.
    CallBuiltin("random_set_seed", 12345);
    // The creation calls are recorded during the step, so the exact arguments can be checked and
    // not just the number of tentacles.
    std::vector<RecordedCall> calls = CallsOfSteps({"instance_create_layer"});
    ASSERT_EQ(calls.size(), 8u);
    bool radiiDiffer = false;
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].args[2].text(), "enemy_instances");
        EXPECT_EQ(calls[i].args[3].real(), obj::obj_enemy_undead_madmen_tentacle);
        const double radians = static_cast<double>(i) * 45 * std::numbers::pi / 180;
        const double dx = calls[i].args[0].real() - px, dy = calls[i].args[1].real() - py;
        // Dividing the offset by the cosine recovers the radius drawn for this axis. At 90 degrees
        // the cosine is nearly zero and says nothing about a radius, so 0 marks the axis as one to
        // skip. At 45 degrees an offset of 21.2 gives back a radius of 30.
        const double across = std::abs(std::cos(radians)) > 0.1 ? dx / std::cos(radians) : 0;
        const double upDown = std::abs(std::sin(radians)) > 0.1 ? -dy / std::sin(radians) : 0;
        for (const double radius : {across, upDown}) {
            if (radius == 0) continue;
            // The radii are whole numbers, so a recovered value may differ from its rounding only
            // by the small error of the stored position.
            EXPECT_NEAR(radius, std::round(radius), 1e-4) << "positions are kept in single precision";
            EXPECT_GE(std::round(radius), 24);
            EXPECT_LE(std::round(radius), 48);
        }
        // Odd places are the diagonals, where both axes yield a radius; on the even ones one of
        // the two is 0 and comparing them would prove nothing.
        if (i % 2 == 1 && std::round(across) != std::round(upDown)) radiiDiffer = true;
    }
    EXPECT_TRUE(radiiDiffer);
    const CInstance* tentacle = Instance_Find(nullptr, nullptr, obj::obj_enemy_undead_madmen_tentacle, 0);
    ASSERT_NE(tentacle, nullptr);
    EXPECT_EQ(CallBuiltin("layer_get_name", tentacle->layerId).text(), "Enemy_instances");
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0) << "one ring per summoning";
}

TEST_F(UndeadMadmanTest, WithoutAPlayerItsSummoningRaisesNoRing) {
    SetVariable(m_id, var::seen_player, 1);
    Show(kSummon, 9);
    SetVariable(m_id, var::attack, 1);
    // Forty steps give the summoning ample time to pass its end, so a late ring or a change of
    // action would show.
    StepEnemy(40);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_undead_madmen_tentacle), 0);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kSummon)
        << "the decision is skipped, the state kept";
}

TEST_F(UndeadMadmanTest, AfterASummoningTheNextMeleeChoiceIsTheHeavyAttackThenCombos) {
    Player(kX - 60, kY);
    SetVariable(m_id, var::seen_player, 1);
    // At frame 11 the summoning ends, and the next action is chosen within the same step.
    Show(kSummon, 11);
    SetVariable(m_id, var::attack, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kHeavy);
    EXPECT_EQ(GetVariable(m_id, var::heavy_attack).real(), 0);
    // The heavy attack has used up its flag, so the same player position now leads to a combo.
    DecideNext();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kCombo);
}

TEST_F(UndeadMadmanTest, APlayerWhoBrokeAwayFromItsMeleeGetsASummoning) {
    const struct {
        std::string what;
        double dx, dy;
        int32_t act;
        double runaway;
    } cases[] = {{"150 across", -150, 0, kSummon, 0},
                 {"100 across", -100, 0, kApproach, 1},
                 {"40 below", -30, 40, kSummon, 0},
                 {"in reach", -60, 10, kCombo, 1},
                 {"20 below, near", -60, 20, kApproach, 1}};
    Player(kX, kY);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new enemy for each case keeps the action and flags of the previous decision out of
        // this one.
        Remake(obj::obj_enemy_undead_madmen, obj_enemy_undead_madmen_Step_0);
        Place(m_player, kX + c.dx, kY + c.dy);
        SetVariable(m_id, var::runaway_attack, 1);
        DecideNext();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        // The flag is spent by the summoning it causes and kept otherwise: at 150 across it falls
        // to 0, while at 100 across the enemy approaches and still remembers the escape.
        EXPECT_EQ(GetVariable(m_id, var::runaway_attack).real(), c.runaway);
    }
}

TEST_F(UndeadMadmanTest, OnlyTheCombosFirstHitCanBeBlocked) {
    const struct {
        std::string what;
        int32_t act;
        double frame, attackDir, direction, distance, damage, blockable;
    } hits[] = {{"combo, first", kCombo, 8, 145, 145, 48, 20, 1},
                {"combo, second", kCombo, 15, 145, 145, 32, 30, 0},
                {"heavy, first", kHeavy, 11, 180, 135, 64, 20, 0},
                {"heavy, second", kHeavy, 13, 180, 180, 48, 35, 0}};
    for (const auto& h : hits) {
        for (const double blockState : {0.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << h.what << " block " << blockState);
            const double radians = h.direction * std::numbers::pi / 180;
            Player(kX + h.distance * std::cos(radians), kY - h.distance * std::sin(radians));
            SetVariable(IdOf(m_player), var::block_state, blockState);
            SetVariable(IdOf(m_player), var::image_xscale, 1);
            Show(h.act, h.frame);
            // The aim is given by hand because the test enters in mid-attack. It can differ from
            // where the player stands: the first heavy hit aims at 180 degrees yet reaches a
            // player at 135 degrees and 64 pixels, about 45 left and 45 up.
            SetVariable(m_id, var::attack_dir, h.attackDir);
            SetVariable(m_id, var::attack, 1);
            StepEnemy();
            EXPECT_EQ(TakeDamage(), blockState == 0 || h.blockable == 0 ? h.damage : 0);
            EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0);
        }
    }
}

} // namespace
} // namespace vornak::game::testing
