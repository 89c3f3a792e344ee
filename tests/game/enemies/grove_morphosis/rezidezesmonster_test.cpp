/*
 * Puts one monster at a time into a chosen act and frame, steps it, and reads its variables back
 * to see what it did. The fixture builds on GroveTest and adds a new, already alerted monster and
 * a way to make it decide at once. Each case sets facing, position and timers first and steps
 * last, because the deciding step depends on them. The noise tests plant a heard noise instead and
 * check that it is used up.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/enemies/grove_beasts/grove_test.h"

// The rezidezesmonster: its choice between the claws, the vomit, the leap and the approach, the
// loud noise that startles it into a scream.
namespace vornak::game::testing {
namespace {

class RezidezesTest : public GroveTest {
  protected:
    static constexpr int32_t kIdle = 0, kWalk = 1, kClaw = 2, kLeap = 3, kScream = 4, kVomit = 5, kDying = 6,
                             kRising = 7, kStartled = 8;

    void SetUp() override {
        GroveTest::SetUp();
        Fresh();
    }
    // A new monster for each case keeps the timers, facing and scream counter of one row from
    // deciding the next.
    void Fresh() {
        Remake(obj::obj_enemy_rezidezesmonster, obj_enemy_rezidezesmonster_Step_0);
        SetVariable(m_id, var::seen_player, 1);
    }
    /// The distance from the monster's box to (px, py), as it measures it.
    double BoxDistance(double px, double py) const {
        const GameCode code("rezidezes_test", m_enemy, m_enemy);
        return code.Call(builtin::distance_to_point, px, py).real();
    }
    /// The x of a player level with the monster whose distance from its box is `d` on its right.
    double RightAt(double d) const { return kX + 100 - BoxDistance(kX + 100, kY) + d; }
    // A timer of 0.25 is less than the 0.5 that one step takes off, so this single step ends the
    // idle and picks the next act.
    void DecideNowFromIdle() {
        Show(kIdle, 0);
        SetVariable(m_id, var::idle_timer, 0.25);
        StepEnemy();
    }
    /// A noise of `volume` heard this step.
    void Hear(double volume) {
        SetVariable(m_id, var::heard_player, 1);
        SetVariable(m_id, var::heard_noise_volume, volume);
    }
};

TEST_F(RezidezesTest, ItChoosesTheClawsTheVomitTheLeapOrTheWalkByReachDistanceAngleAndCooldowns) {
    /// A player at (px, py), or level with the monster `distance` from its box on its right.
    const struct {
        std::string what;
        double facing;
        double distance, px, py;
        double leapTimer, vomitTimer, shadow;
        int32_t act;
    } cases[] = {{"claw box A", 1, -1, kX - 25, kY + 30, 0, 0, 0, kClaw},
                 {"claw box B", 1, -1, kX - 80, kY + 10, 0, 0, 0, kClaw},
                 {"claw box C, facing right", -1, -1, kX + 15, kY, 0, 0, 0, kClaw},
                 {"d 80 behind, no angle test", 1, 80, 0, 0, 0, 0, 0, kVomit},
                 {"d 115", 1, 115, 0, 0, 5, 0, 0, kVomit},
                 {"d 79 outside the cone", 1, 79, 0, 0, 0, 0, 0, kWalk},
                 {"d 80, vomit cooling", 1, 80, 0, 0, 0, 5, 0, kLeap},
                 {"d 200", 1, 200, 0, 0, 0, 5, 0, kLeap},
                 {"d 200.0001", 1, 200.0001, 0, 0, 0, 5, 0, kWalk},
                 {"both cooling", 1, 100, 0, 0, 5, 5, 0, kWalk},
                 {"a shadow never vomits", 1, 100, 0, 0, 0, 0, 1, kLeap}};
    // With both timers at 0 the vomit wins over the leap at 80; the leap gets its turn when the
    // vomit is cooling or the monster is a shadow. It still leaps at exactly 200, but 200.0001
    // falls through to the walk.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetVariable(m_id, var::image_xscale, c.facing);
        // A negative distance marks the rows that give px and py. The others go through RightAt:
        // if the box ended 12 right of kX, its probe at kX + 100 would read 88, and a distance of
        // 80 would give kX + 92.
        if (c.distance < 0)
            Player(c.px, c.py);
        else
            Player(RightAt(c.distance), kY);
        SetVariable(m_id, var::leap_timer, c.leapTimer);
        SetVariable(m_id, var::vomit_timer, c.vomitTimer);
        SetVariable(m_id, var::shadow_enemy, c.shadow);
        SetVariable(m_id, var::shadow_inview, 0);
        DecideNowFromIdle();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
    }
}

TEST_F(RezidezesTest, UnderEightyItVomitsOnlyWithinFortyFiveDegreesOfItsFacingAngle) {
    const struct {
        std::string what;
        double facing, bearing;
        int32_t act;
    } cases[] = {{"facing left, at 45", 1, 45, kVomit},
                 {"facing right, at 135", -1, 135, kVomit},
                 {"facing left, at 100", 1, 100, kWalk}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetVariable(m_id, var::image_xscale, c.facing);
        // Screen y grows downwards, hence the minus below: a bearing of 45 puts the player near kX
        // + 49.5, kY - 49.5. This close the leap is out as well, so a refused vomit ends in the
        // walk.
        const double rad = c.bearing * M_PI / 180;
        Player(kX + 70 * std::cos(rad), kY - 70 * std::sin(rad));
        DecideNowFromIdle();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
    }
}

TEST_F(RezidezesTest, ItsClawsAimCloseToLevel) {
    const struct {
        std::string what;
        double px, py;
        double direction;
    } cases[] = {{"steeply up-left, clamped", kX - 15, kY, 150},
                 {"straight up, 90 clamped", kX, kY, 150},
                 {"straight down, 270 clamped", kX, kY + 30, 210},
                 {"down-right, to 330", kX + 20, kY + 30, 330}};
    // The aim stays within 30 degrees of level, and straight up or down goes to the left side even
    // though the monster faces right there: 90 becomes 150 and 270 becomes 210.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SetVariable(m_id, var::image_xscale, c.px < kX ? 1 : -1);
        Player(c.px, c.py);
        DecideNowFromIdle();
        ASSERT_EQ(GetVariable(m_id, var::current_act).real(), kClaw);
        EXPECT_NEAR(GetVariable(m_id, var::direction).real(), c.direction, 1e-9);
    }
}

TEST_F(RezidezesTest, ANoiseLouderThanOneAndAHalfStartlesItOnceUntilItsScream) {
    Player(kX + 400, kY);
    SetVariable(m_id, var::seen_player, 0);
    Hear(1.5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::heard_player).real(), 0) << "cleared whatever the volume";
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    Hear(1.51);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kStartled);
    EXPECT_EQ(GetVariable(m_id, var::counter_scream).real(), 1);
    // Idle again with a long timer, so that only the noise could change the act; counter_scream is
    // still 1 and blocks it.
    Show(kIdle, 0);
    SetVariable(m_id, var::idle_timer, 100);
    Hear(3);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle) << "not again before the scream";
    Show(kStartled, 7);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kScream);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::counter_scream).real(), 0) << "the scream clears it";
}

TEST_F(RezidezesTest, ANoiseWhileDyingOrRisingStartlesNothingSoARisenMonsterCanBeHurt) {
    Player(kX + 400, kY);
    for (const int32_t act : {kDying, kRising}) {
        SCOPED_TRACE(act);
        Fresh();
        Show(act, 3);
        if (act == kDying) SetVariable(m_id, var::hp, 0);
        SetVariable(m_id, var::resurrect_timer, 0);
        Hear(5);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), act);
        EXPECT_EQ(GetVariable(m_id, var::heard_player).real(), 0);
        EXPECT_EQ(GetVariable(m_id, var::counter_scream).real(), 0);
    }
    // The monster left over from the loop above is the rising one, so kRising has to stay last in
    // that list. The bound of 100 ends the test even if it never finishes rising.
    for (int i = 0; i < 100 && GetVariable(m_id, var::current_act).real() == kRising; ++i)
        StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 1);
}

} // namespace
} // namespace vornak::game::testing
