/*
 * Checks how a fish shaman chooses between fleeing, casting and standing, what one cast releases,
 * how long it rests and how its ghost rises. A decision weighs the player's position and
 * attack_timer, which counts down to below zero before another cast is allowed. A finished cast
 * sets that timer again, closing the loop from cast to rest to decision. Tests place the player
 * first and set seen_player, then either force a decision or jump to a frame of an act. The orbs
 * are examined here only as they are made.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/enemies/solya/solya_test.h"

namespace vornak::game::testing {
namespace {

class FishShamanTest : public SolyaTest {
  protected:
    // Values of current_act. There is no staggered act among them.
    static constexpr int32_t kIdle = 0, kWalk = 1, kCast = 2, kDying = 3, kRising = 4;

    void SetUp() override {
        SolyaTest::SetUp();
        MakeSolya(obj::obj_enemy_fishshaman, obj_enemy_fishshaman_Step_0);
    }
};

TEST_F(FishShamanTest, ItFleesACloseCastsAtAFartherAndIgnoresAFarPlayer) {
    // An attackTimer of -5 means the rest is over and 5 that it is still running. Fleeing comes
    // before casting: at (100, -100) the shaman walks away although it could cast. Being closer
    // than 160 must hold on both axes, so exactly 160 on one of them is enough to cast or, while
    // resting, to stand.
    const struct {
        std::string what;
        double dx, dy, attackTimer;
        int32_t act;
    } cases[] = {
        {"outside the casting box", 1000, 0, -5, kIdle},        {"below it, beyond 480", 0, 490, -5, kIdle},
        {"closer than 160 both ways", 100, -100, -5, kWalk},    {"exactly 160 across", 160, 100, -5, kCast},
        {"exactly 160 up or down, rested", 100, 160, 5, kIdle}, {"in the box, rested", 300, 0, 5, kIdle},
        {"in the box, rest over", -300, 0, -5, kCast}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player(kX + c.dx, kY + c.dy);
        // A fleeing shaman leaves its place, so it is put back to keep the offsets of the next
        // case true.
        Place(m_enemy, kX, kY);
        SetVariable(m_id, var::seen_player, 1);
        SetVariable(m_id, var::attack_timer, c.attackTimer);
        // Restored to facing left, so a cast at a player on the right has to turn it to -1.
        SetVariable(m_id, var::image_xscale, 1);
        DecideNow(kIdle);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
        if (c.act == kWalk) {
            // The player at (100, -100) lies at 45 degrees, since y grows downwards. The opposite
            // of that is 225.
            EXPECT_NEAR(GetVariable(m_id, var::direction).real(), 225, 1e-9)
                << "away from the player, who stands up and right";
        }
        if (c.act == kCast) {
            EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), c.dx > 0 ? -1 : 1) << "facing the player";
        }
    }
}

TEST_F(FishShamanTest, UnawareItNeverMovesNorCasts) {
    // At 300 across an aware and rested shaman would cast, as the cases above show. Here
    // seen_player is not set by the test.
    Player(kX + 300, kY);
    SetVariable(m_id, var::update_distance, 1000);
    for (int i = 0; i < 200; ++i)
        StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::x).real(), kX);
    // The timer falls whether or not the shaman is aware, so one that notices the player late can
    // already be rested.
    EXPECT_LT(GetVariable(m_id, var::attack_timer).real(), 0) << "its rest still runs out";
}

TEST_F(FishShamanTest, ACastMakesSixOrbsInOneStepEachWithItsRingTimeAndAngle) {
    Player(kX + 300, kY);
    SetVariable(m_id, var::seen_player, 1);
    Show(kCast, 18);
    // Marks the orbs as still to be released, and frame 18 is where the release happens.
    SetVariable(m_id, var::attack, 1);
    StepEnemy();
    ASSERT_EQ(InstanceCount(obj::obj_enemy_fishshaman_projectile), 6);
    std::vector<std::pair<double, double>> rings;
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t orb = CallBuiltin("instance_find", obj::obj_enemy_fishshaman_projectile, i).int32();
        EXPECT_EQ(GetVariable(orb, var::master).real(), m_id);
        EXPECT_EQ(GetVariable(orb, var::x).real(), kX);
        rings.emplace_back(GetVariable(orb, var::go_around).real(),
                           GetVariable(orb, var::current_direction).real());
    }
    // Sorted by ring time, so the check does not depend on the order in which instance_find lists
    // the orbs.
    std::sort(rings.begin(), rings.end());
    // Orb i gets a ring time of 120 + 10 * i and an angle of 360 - 60 * i: a later launch goes
    // with a smaller angle, and the six are spread evenly around the shaman.
    EXPECT_EQ(rings, (std::vector<std::pair<double, double>>{
                         {120, 360}, {130, 300}, {140, 240}, {150, 180}, {160, 120}, {170, 60}}));
    // The cast is still showing, so two more steps would add orbs if the release were not limited
    // to once.
    StepEnemy(2);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_fishshaman_projectile), 6) << "one ring a cast";
}

TEST_F(FishShamanTest, ACastSoundsOnFrameFiveAndIsFollowedBy160StepsOfRest) {
    SetGlobal(var::delta, 1);
    Player(kX + 300, kY);
    SetVariable(m_id, var::seen_player, 1);
    // A sprite other than the cast's, so that the next step has to enter the cast properly.
    SetVariable(m_id, var::sprite_index, 0);
    SetVariable(m_id, var::current_act, kCast);
    StepEnemy();
    // Set after the entering step, so whatever entering does to the frame is already over.
    // Comparing the full list also shows that nothing else sounds.
    SetVariable(m_id, var::image_index, 5);
    EXPECT_EQ(SoundsOfSteps(), std::vector<double>{snd::snd_247});
    EXPECT_TRUE(SoundsOfSteps().empty()) << "once a cast";
    // Jumping from frame 5 to 21 passes over the release, so the pending mark is cleared by hand
    // before the cast ends.
    SetVariable(m_id, var::attack, 0);
    SetVariable(m_id, var::image_index, 21);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::attack_timer).real(), 160);
    int idle = 0;
    // Counts the step that starts the cast too. The decision at step 160 still finds the shaman
    // resting, so the one at 170 is the first to cast. The cap of 300 ends the loop if none comes.
    for (; idle < 300 && GetVariable(m_id, var::current_act).real() == kIdle; ++idle)
        StepEnemy();
    // Its rest runs out after 160 steps; the next decision, every 10 steps, casts.
    EXPECT_EQ(idle, 170);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kCast);
}

TEST_F(FishShamanTest, TheGhostRisesWith75HitPointsAtItsOwnPaceWhateverTheDelta) {
    // Both deltas must give the same pace once the rise begins; only the wait before it depends on
    // delta.
    for (const double delta : {0.5, 1.0}) {
        SCOPED_TRACE(::testing::Message() << "delta " << delta);
        SetGlobal(var::delta, delta);
        Remake(obj::obj_enemy_fishshaman, obj_enemy_fishshaman_Step_0);
        Player(kX - 300, kY);
        MaddenPlayer();
        Show(kDying, 9);
        // A wait of 1 lasts 1 / delta steps: two at delta 0.5, one at delta 1.
        SetVariable(m_id, var::resurrect_timer, 1);
        StepEnemy();
        EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kRising);
        EXPECT_EQ(GetVariable(m_id, var::hp).real(), 75);
        const double frame = GetVariable(m_id, var::image_index).real();
        // One step at delta 0.5 and none at delta 1, which leaves the frame untouched in both
        // passes until the step after it.
        StepEnemy(static_cast<int>(1 / delta) - 1);
        EXPECT_EQ(GetVariable(m_id, var::image_index).real(), frame) << "waiting";
        StepEnemy();
        // The rise plays the death backwards, so the frame falls. It falls by 0.3 at either delta,
        // which shows that this speed is not scaled.
        EXPECT_NEAR(GetVariable(m_id, var::image_index).real(), frame - 0.3, 1e-5);
        EXPECT_EQ(GetVariable(m_id, var::shadow_enemy).real(), 1);
        // Removes the corpse so that the second pass again finds exactly one.
        CallBuiltin("instance_destroy", obj::obj_enemy_body);
    }
}

TEST_F(FishShamanTest, WithoutAPlayerAnAwareShamanStands) {
    SetVariable(m_id, var::seen_player, 1);
    // Rested and aware, so the missing player is what keeps it from casting. The timer still
    // restarts at 10, unlike a fish person's, which goes back to update_distance.
    SetVariable(m_id, var::attack_timer, -5);
    DecideNow(kIdle);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
}

} // namespace
} // namespace vornak::game::testing
