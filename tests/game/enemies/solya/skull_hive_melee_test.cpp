/*
 * Tests a hive that stays in place and strikes around itself with a whip: when it starts a swing,
 * which box each frame of the swing tests, what closes the swing's window and how it dies. The
 * boxes are read from attack_mask, which the Step event fills while show_mask is on; entries 1 to
 * 4 are left, top, right and bottom, and entry 5 is the direction. The attack variable is the
 * window: 1 lets the striking frames test, 0 stops them for the rest of the swing.
 */
#include <algorithm>
#include <vector>

#include "tests/game/enemies/solya/solya_test.h"

namespace vornak::game::testing {
namespace {

/// A whip hive made by its own Create event that has noticed the player; the attack box of each
/// test is kept for the overlay, so the test reads it back.
class WhipHiveTest : public SolyaTest {
  protected:
    static constexpr int32_t kIdle = 0, kSwing = 1, kDying = 2;

    void SetUp() override {
        SolyaTest::SetUp();
        MakeSolya(obj::obj_enemy_skullhive_melee, obj_enemy_skullhive_melee_Step_0);
        SetVariable(m_id, var::seen_player, 1);
        SetGlobal(var::show_mask, 1);
    }
    /// The swing on `frame` with its window open; the box's direction afterwards, -1 for none.
    double SwingStep(double frame) {
        Show(kSwing, frame);
        SetVariable(m_id, var::attack, 1);
        // Writing -1 first separates a frame that tested no box from one that left an old
        // direction behind.
        SetVariable(m_id, var::attack_mask, -1, 5);
        StepEnemy();
        return GetVariable(m_id, var::attack_mask, 5).real();
    }
    double MaskWidth() const {
        return GetVariable(m_id, var::attack_mask, 3).real() - GetVariable(m_id, var::attack_mask, 1).real();
    }
    double MaskHeight() const {
        return GetVariable(m_id, var::attack_mask, 4).real() - GetVariable(m_id, var::attack_mask, 2).real();
    }
};

TEST_F(WhipHiveTest, EachStrikingFrameTestsItsOwnBoxAroundTheHive) {
    Player(kX + 300, kY);
    // The whip sweeps anticlockwise, from above the hive (110) over the left (180) and below (280)
    // to the right (20). Frames 7 and 8 share one box, and frames 6 and 12 on either side test
    // none.
    const struct {
        double frame;
        double direction, width, height;
    } cases[] = {{6.5, -1, 0, 0},     {7.5, 110, 48, 52}, {8.5, 110, 48, 52}, {9.5, 180, 55, 52},
                 {10.5, 280, 48, 44}, {11.5, 20, 32, 52}, {12.5, -1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "frame " << c.frame);
        EXPECT_EQ(SwingStep(c.frame), c.direction);
        if (c.direction == -1) continue;
        EXPECT_NEAR(MaskWidth(), c.width, 1e-9);
        EXPECT_NEAR(MaskHeight(), c.height, 1e-9);
        // The box's centre relative to the hive. For 110 degrees it is about (-10.9, -30.1), and
        // the squares add up to 32 * 32 = 1024.
        const double cx = GetVariable(m_id, var::attack_mask, 1).real() + c.width / 2 - kX;
        const double cy = GetVariable(m_id, var::attack_mask, 2).real() + c.height / 2 - kY;
        EXPECT_NEAR(cx * cx + cy * cy, 32 * 32, 1e-3) << "32 pixels out";
        EXPECT_EQ(GetVariable(m_id, var::attack).real(), 1) << "a miss keeps the window open";
    }
}

TEST_F(WhipHiveTest, AParriedHitOnFrameEightClosesTheWindowForTheRestOfTheSwing) {
    // Up and left of the hive, in the frame-eight box, facing it and parrying.
    Player(kX - 11, kY - 30);
    SetVariable(IdOf(m_player), var::image_xscale, 1);
    SetVariable(IdOf(m_player), var::block_state, 3);
    EXPECT_EQ(SwingStep(8.5), 110);
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0);
    for (const double frame : {9.5, 10.5, 11.5}) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        // The frame is set directly and not through SwingStep, which would open the window again
        // and hide what the parry did.
        SetVariable(m_id, var::image_index, frame);
        SetVariable(m_id, var::attack_mask, -1, 5);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::attack_mask, 5).real(), -1) << "no test";
    }
}

TEST_F(WhipHiveTest, ALandedHitLeavesTheWindowOpen) {
    // This is the centre of the frame-eight box, rounded. The player does not block here, and
    // unlike a parry the hit leaves attack at 1, so the later boxes of the swing are still tested.
    Player(kX - 11, kY - 30);
    SwingStep(8.5);
    EXPECT_GT(TakeDamage(), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 1);
}

TEST_F(WhipHiveTest, TheSwingSoundsOnceOnFrameSevenAndEndsInARestOfTwentySteps) {
    SetGlobal(var::delta, 1);
    Player(kX + 300, kY);
    SetVariable(m_id, var::current_act, kSwing);
    std::vector<double> sounds;
    // The limit of 40 steps ends the loop if the swing does not finish; the kIdle check below then
    // fails.
    for (int i = 0; i < 40 && GetVariable(m_id, var::current_act).real() == kSwing; ++i) {
        const std::vector<double> step = SoundsOfSteps();
        sounds.insert(sounds.end(), step.begin(), step.end());
    }
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 273), 1);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 20);
    EXPECT_EQ(GetVariable(m_id, var::shadow_array, 10).real(), -33) << "the swing's shadow";
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::shadow_array, 10).real(), 0) << "back at rest";
}

TEST_F(WhipHiveTest, ItSwingsAtAPlayerWithinThreeHundredAndTwentyOnBothAxes) {
    // The reach is measured on each axis, not as a distance: (-320, 320) is about 453 px away and
    // still draws a swing, while 320.01 on one axis does not. A hive that has not noticed the
    // player waits 30 steps instead of 10, however near the player is.
    const struct {
        double dx, dy;
        double seen;
        int32_t act;
        double idleTimer;
    } cases[] = {{320, 0, 1, kSwing, 10},
                 {-320, 320, 1, kSwing, 10},
                 {320.01, 0, 1, kIdle, 10},
                 {0, -320.01, 1, kIdle, 10},
                 {100, 0, 0, kIdle, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy << (c.seen ? "" : " unnoticed"));
        Remake(obj::obj_enemy_skullhive_melee, obj_enemy_skullhive_melee_Step_0);
        SetVariable(m_id, var::seen_player, c.seen);
        SetVariable(m_id, var::update_distance, 100);
        Player(kX + c.dx, kY + c.dy);
        SetVariable(m_id, var::idle_timer, 0.5);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), c.idleTimer);
    }
}

TEST_F(WhipHiveTest, WithoutAPlayerItDoesNotSwing) {
    SetVariable(m_id, var::idle_timer, 0.5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10) << "it looks again later";
}

TEST_F(WhipHiveTest, ItsDeathSoundsBleedsEightParticlesOnceOnFrameFiveAndLeavesACorpse) {
    SetGlobal(var::delta, 1);
    SetVariable(m_id, var::hp, 0);
    std::vector<int> sprayCalls;
    std::vector<double> sounds;
    for (int step = 1; step <= 60 && InstanceCount(obj::obj_enemy_skullhive_melee) > 0; ++step) {
        const std::vector<RecordedCall> calls = CallsOfSteps({"audio_play_sound_on", "random_range"});
        for (const RecordedCall& call : calls)
            if (call.name == "audio_play_sound_on") sounds.push_back(call.Numbers()[1]);
        // Adds the step number once for each spray in that step, so the list holds both how many
        // sprays there were and when they came.
        sprayCalls.insert(sprayCalls.end(), SpraysOf(calls), step);
    }
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 274), 1);
    // 0.25 frames a step from the dying state's first step: frame 5 first shows on step 21.
    EXPECT_EQ(sprayCalls, (std::vector<int>{21, 21, 21, 21})) << "four sprays of two particles";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_skullhive_melee), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
}

TEST_F(WhipHiveTest, AHitOnAnUnawareHiveMakesItDecideAtOnce) {
    SetVariable(m_id, var::seen_player, 0);
    Player(kX + 100, kY);
    // With 50 steps left on the timer, a swing in this step can only come from the hit itself,
    // which also marks the player as seen.
    SetVariable(m_id, var::idle_timer, 50);
    Blow(2);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kSwing);
}

} // namespace
} // namespace vornak::game::testing
