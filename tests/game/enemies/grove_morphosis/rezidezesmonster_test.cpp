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
    void Fresh() {
        Remake(obj::obj_enemy_rezidezesmonster, obj_enemy_rezidezesmonster_Step_0);
        Set(var::seen_player, 1);
    }
    /// The distance from the monster's box to (px, py), as it measures it.
    double BoxDistance(double px, double py) const {
        const GameCode code("rezidezes_test", m_enemy, m_enemy);
        return code.Call(builtin::distance_to_point, px, py).real();
    }
    /// The x of a player level with the monster whose distance from its box is `d` on its right.
    double RightAt(double d) const { return kX + 100 - BoxDistance(kX + 100, kY) + d; }
    void DecideNowFromIdle() {
        Show(kIdle, 0);
        Set(var::idle_timer, 0.25);
        StepEnemy();
    }
    /// A noise of `volume` heard this step.
    void Hear(double volume) {
        Set(var::heard_player, 1);
        Set(var::heard_noise_volume, volume);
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Set(var::image_xscale, c.facing);
        if (c.distance < 0)
            Player(c.px, c.py);
        else
            Player(RightAt(c.distance), kY);
        Set(var::leap_timer, c.leapTimer);
        Set(var::vomit_timer, c.vomitTimer);
        Set(var::shadow_enemy, c.shadow);
        Set(var::shadow_inview, 0);
        DecideNowFromIdle();
        EXPECT_EQ(Get(var::current_act), c.act);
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
        Set(var::image_xscale, c.facing);
        const double rad = c.bearing * M_PI / 180;
        Player(kX + 70 * std::cos(rad), kY - 70 * std::sin(rad));
        DecideNowFromIdle();
        EXPECT_EQ(Get(var::current_act), c.act);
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Set(var::image_xscale, c.px < kX ? 1 : -1);
        Player(c.px, c.py);
        DecideNowFromIdle();
        ASSERT_EQ(Get(var::current_act), kClaw);
        EXPECT_NEAR(Get(var::direction), c.direction, 1e-9);
    }
}

TEST_F(RezidezesTest, ANoiseLouderThanOneAndAHalfStartlesItOnceUntilItsScream) {
    Player(kX + 400, kY);
    Set(var::seen_player, 0);
    Hear(1.5);
    StepEnemy();
    EXPECT_EQ(Get(var::heard_player), 0) << "cleared whatever the volume";
    EXPECT_EQ(Get(var::current_act), kIdle);
    Hear(1.51);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kStartled);
    EXPECT_EQ(Get(var::counter_scream), 1);
    Show(kIdle, 0);
    Set(var::idle_timer, 100);
    Hear(3);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kIdle) << "not again before the scream";
    Show(kStartled, 7);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kScream);
    StepEnemy();
    EXPECT_EQ(Get(var::counter_scream), 0) << "the scream clears it";
}

TEST_F(RezidezesTest, ANoiseWhileDyingOrRisingStartlesNothingSoARisenMonsterCanBeHurt) {
    Player(kX + 400, kY);
    for (const int32_t act : {kDying, kRising}) {
        SCOPED_TRACE(act);
        Fresh();
        Show(act, 3);
        if (act == kDying) Set(var::hp, 0);
        Set(var::resurrect_timer, 0);
        Hear(5);
        StepEnemy();
        EXPECT_EQ(Get(var::current_act), act);
        EXPECT_EQ(Get(var::heard_player), 0);
        EXPECT_EQ(Get(var::counter_scream), 0);
    }
    for (int i = 0; i < 100 && Get(var::current_act) == kRising; ++i)
        StepEnemy();
    EXPECT_EQ(Get(var::current_act), kIdle);
    EXPECT_EQ(Get(var::can_be_damaged), 1);
}

} // namespace
} // namespace vornak::game::testing
