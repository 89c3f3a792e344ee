/*
 * Builds a child of god through its Create event, sets up one moment of its life by writing
 * variables, runs its Step event and reads the variables back. A test often forces a timer or an
 * act directly instead of waiting for it. The cases go from the created values through sight,
 * range test and burst to death. The child is addressed by m_id and the player by m_player, both
 * kept in the fixture, so a test that loops over cases makes a new child for each case to keep
 * timers and acts from carrying over.
 */
#include <algorithm>
#include <vector>

#include "tests/game/enemies/solya/solya_test.h"

namespace vornak::game::testing {
namespace {

/// A child of god made by its own Create event, with a player 100 pixels to its right that the
/// parent's end step has found.
class ChildOfGodTest : public SolyaTest {
  protected:
    // Values of current_act. They also index the sprite and anim_speed arrays, so the burst plays
    // sprite[1] at 0.3 frames a step and the death plays sprite[2] at 0.35.
    static constexpr int32_t kWaiting = 0, kBurst = 1, kDying = 2;

    void SetUp() override {
        SolyaTest::SetUp();
        MakeChild();
        Player(kX + 100, kY);
    }
    // Replaces the child but leaves the player alone. player_exists is written by hand on the new
    // child, so every caller that remakes it gets the flag again.
    void MakeChild() {
        Remake(obj::obj_enemy_childofgod, obj_enemy_childofgod_Step_0);
        SetVariable(m_id, var::player_exists, 1);
    }
    // Reads through m_player, so it must not be called once a test has destroyed the player.
    double Sanity() const { return GetVariable(m_player, var::player_sanity).real(); }
};

// kNoArrayIndex marks a plain variable. The sprite and anim_speed rows give an index, which is the
// act the value belongs to.
TEST_F(ChildOfGodTest, TheCreateEventGivesTheChildsValues) {
    const struct {
        int32_t slot;
        int32_t index;
        double value;
    } values[] = {{var::hp, kNoArrayIndex, 40},
                  {var::update_distance, kNoArrayIndex, 30},
                  {var::attack_distance, kNoArrayIndex, 160},
                  {var::view_size, kNoArrayIndex, 180},
                  {var::idle_timer, kNoArrayIndex, 30},
                  {var::give_xp, kNoArrayIndex, 100},
                  {var::uses_deactivation, kNoArrayIndex, 1},
                  {var::attack_sound, kNoArrayIndex, 1},
                  {var::move_speed, kNoArrayIndex, 1},
                  {var::created_blood, kNoArrayIndex, 0},
                  {var::sprite, 0, 1354},
                  {var::sprite, 1, 1355},
                  {var::sprite, 2, 1356},
                  {var::anim_speed, 0, 0.15},
                  {var::anim_speed, 1, 0.3},
                  {var::anim_speed, 2, 0.35}};
    for (const auto& v : values) {
        SCOPED_TRACE(::testing::Message() << "slot " << v.slot << " [" << v.index << "]");
        EXPECT_NEAR(GetVariable(m_id, v.slot, v.index).real(), v.value, 1e-9);
    }
}

// The sight test that notices the player sets a wait of 10, counted from that same step.
TEST_F(ChildOfGodTest, ItLooksWhenItsSightPeriodRunsOutAndTestsTheRangeTenStepsLater) {
    // The first sight test comes when idle_timer, 30 at creation, runs out: step 30 at delta 1,
    // step 60 at delta 0.5. The wait of 10 already loses one step's worth in that same step, so
    // the range test falls on 30 + 10 - 1 = 39, or on 60 + 20 - 1 = 79.
    const struct {
        double delta;
        int sight, range;
    } cases[] = {{1, 30, 39}, {0.5, 60, 79}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "delta " << c.delta);
        MakeChild();
        SetGlobal(var::delta, c.delta);
        StepEnemy(c.sight - 1);
        EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
        // For delta 1 this runs 39 - 30 - 1 = 8 steps and ends on step 38, the last one on which
        // the child must still be waiting.
        StepEnemy(c.range - c.sight - 1);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWaiting);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kBurst);
    }
}

TEST_F(ChildOfGodTest, ItBurstsAtAPlayerWithinTwoHundredAndFortyOnBothAxes) {
    // The limit is inclusive and taken on each axis by itself: (-240, 240) bursts although it is
    // about 339 pixels away in a straight line, while 241 on one axis is too far.
    const struct {
        double dx, dy;
        int32_t act;
    } cases[] = {{240, 0, kBurst}, {-240, 240, kBurst}, {241, 0, kWaiting}, {0, 241, kWaiting}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        MakeChild();
        SetVariable(m_id, var::seen_player, 1);
        // Set well away from 10, so that the idle_timer of 10 checked below cannot have come from
        // update_distance.
        SetVariable(m_id, var::update_distance, 100);
        Player(kX + c.dx, kY + c.dy);
        // Little enough to run out in the single step that follows, which forces the range test
        // now. Both outcomes restart the timer at 10.
        SetVariable(m_id, var::idle_timer, 0.5);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
    }
}

TEST_F(ChildOfGodTest, WithoutAPlayerItDoesNotBurst) {
    // MakeChild set player_exists to 1 and this test does not clear it. The pointer is dropped
    // because the instance behind it is gone.
    CallBuiltin("instance_destroy", IdOf(m_player));
    m_player = nullptr;
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::idle_timer, 0.5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWaiting);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
}

TEST_F(ChildOfGodTest, TheBurstDrainsTheSanityOfAPlayerInsideItsSquareOnceWhenFrameSevenComes) {
    SetGlobal(var::delta, 1);
    // A player at 50 loses 10 of 100 sanity. One at 200 loses nothing, although 200 is within the
    // 240 at which a burst starts: the draining square is smaller than the triggering one.
    const struct {
        double dx;
        double sanity;
    } cases[] = {{50, 90}, {200, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "player " << c.dx << " to the right");
        MakeChild();
        Player(kX + c.dx, kY);
        // Back to 100 for every case, so the loss of the first does not show in the second.
        SetVariable(IdOf(m_player), var::player_sanity, 100);
        SetVariable(m_id, var::current_act, kBurst);
        std::vector<double> sounds;
        std::vector<double> sanity;
        // Runs until the child leaves the burst by itself. The cap of 40 steps makes a burst that
        // never ends fail the checks below instead of hanging the test.
        for (int i = 0; i < 40 && GetVariable(m_id, var::current_act).real() == kBurst; ++i) {
            const std::vector<double> s = SoundsOfSteps();
            sounds.insert(sounds.end(), s.begin(), s.end());
            sanity.push_back(Sanity());
        }
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 271), 1) << "the burst's sound on entering";
        // 0.3 frames a step from 0: frame 7 first shows on the 25th step of the burst (7.2).
        ASSERT_GT(sanity.size(), 25u);
        // Index 23 is the 24th step, when the frame is 23 * 0.3 = 6.9. Index 24 is the 25th, at 24
        // * 0.3 = 7.2, so the loss has to fall exactly between these two entries.
        EXPECT_EQ(sanity[23], 100);
        EXPECT_EQ(sanity[24], c.sanity);
        EXPECT_EQ(sanity.back(), c.sanity) << "once";
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWaiting);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 120);
    }
}

TEST_F(ChildOfGodTest, ItsDeathSoundsOnceOnFrameTwoAndLeavesNoCorpse) {
    SetGlobal(var::delta, 1);
    // The test does not set the dying act: the child has to enter it by itself on finding no
    // health left, and does so on the first step.
    SetVariable(m_id, var::hp, 0);
    std::vector<int> soundSteps;
    for (int step = 1; step <= 40 && InstanceCount(obj::obj_enemy_childofgod) > 0; ++step) {
        const std::vector<double> sounds = SoundsOfSteps();
        // Stores the step number rather than the sounds, so comparing with the one-element list
        // below checks both the moment and that no later step repeats it.
        if (std::count(sounds.begin(), sounds.end(), 272) > 0) soundSteps.push_back(step);
    }
    // 0.35 frames a step: 2.1 on the 7th step of the dying state.
    EXPECT_EQ(soundSteps, (std::vector<int>{7}));
    // The loop also ends at 40 steps, so this is what shows that the child really removed itself.
    EXPECT_EQ(InstanceCount(obj::obj_enemy_childofgod), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 0);
}

} // namespace
} // namespace vornak::game::testing
