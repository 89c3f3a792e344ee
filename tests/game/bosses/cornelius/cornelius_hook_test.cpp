/*
 * Drives the thrown hooks by calling their Step event directly, with the boss present but not
 * stepped. A hook loses speed at each bounce; once a bounce takes it below its minimum speed it
 * returns, slows the other hooks to that minimum and moves the boss from waiting to hauling. A
 * returning hook near his hand is then caught, which jumps the haul animation forward. The helpers
 * build a wall out of grid cells and hold a hook in place, so that a test can bring about single
 * bounces without following a flight.
 */
#include <cmath>

#include "tests/game/bosses/cornelius/cornelius_test.h"

namespace vornak::game::testing {
namespace {

/// His hooks stepped by their own Step event beside him, in an open room.
class CorneliusHookTest : public CorneliusTest {
  protected:
    static constexpr double kHookX = 600, kHookY = 600;

    // The direction is written after creation, so it replaces whatever heading Create gave the
    // hook.
    static CInstance* Hook(double direction, double x = kHookX, double y = kHookY) {
        CInstance* hook = Instance_CreateDepth(obj::obj_boss_cornelius_hook, static_cast<float>(x),
                                               static_cast<float>(y), 0);
        SetVariable(hook->id, var::direction, direction);
        return hook;
    }
    static void StepHook(CInstance* hook, int count = 1) {
        for (int i = 0; i < count; ++i)
            obj_boss_cornelius_hook_Step_0(hook, hook);
    }
    /// A walled block of grid cells around (x, y).
    static void WallAt(double x, double y) {
        // The grid has cells of 4 pixels. Around 600 the centre cell is 150 and the block covers
        // cells 138 to 162, or pixels 552 up to 652, far more than a hook flies in one step.
        const int32_t column = static_cast<int32_t>(x / 4), row = static_cast<int32_t>(y / 4);
        for (int32_t c = column - 12; c <= column + 12; ++c)
            for (int32_t r = row - 12; r <= row + 12; ++r)
                Block(var::collision_grid, c, r);
    }
    /// Steps the hook held at (x, y) until its speed changes (at most `cap` steps).
    static void StepUntilSlowed(CInstance* hook, int cap) {
        const double speed = GetVariable(hook, var::spd).real();
        // A change of speed is the sign of a bounce. The hook is put back before every step, as it
        // would otherwise fly out of the wall while waiting for the next one.
        for (int i = 0; i < cap && GetVariable(hook, var::spd).real() == speed; ++i) {
            Place(hook, kHookX, kHookY);
            StepHook(hook);
        }
    }
    // Gives the angle from one direction to another in the range 0 up to, but not including, 360.
    // The inner remainder can be negative: from 200 to 30 it is -170, and adding 360 makes it 190.
    static double Turn(double from, double to) { return std::fmod(std::fmod(to - from, 360) + 360, 360); }
};

TEST_F(CorneliusHookTest, ItsCreateSetsItUpAndKeepsItAwakeUntilItGoes) {
    // The hook enters itself in this handler's list, so one has to exist before the hook is
    // created.
    if (InstanceCount(obj::obj_deactivation_handler) == 0)
        Instance_CreateDepth(obj::obj_deactivation_handler, 0, 0, 0);
    CInstance* hook = Hook(0);
    const struct {
        int32_t slot;
        double value;
    } values[] = {{var::spd, 14},
                  {var::bounce_timer, 0},
                  {var::damage, 15},
                  {var::damage_boost, 1},
                  {var::homing_speed, 0.01},
                  {var::returning, 0},
                  {var::cornelius_recover_distance, 24},
                  {var::minimum_speed, 11},
                  {var::bounce_speed_reduction, 0.5},
                  {var::blood_size, 0.35},
                  {var::blood_drop_size_decay, 0.003},
                  {var::blood_drop_min_size, 0.15},
                  {var::blood_drop_delay, 1},
                  {var::puddle_duration_min, 120},
                  {var::puddle_duration_max, 180}};
    for (const auto& v : values)
        EXPECT_EQ(GetVariable(hook, v.slot).real(), v.value) << v.slot;
    // The start value is not fixed; it only has to lie below the blood_drop_delay of 1.
    EXPECT_LT(GetVariable(hook, var::blood_drop_timer).real(), 1);
    const Value list = GetVariable(obj::obj_deactivation_handler, var::active_list);
    // Copied before the destroy, because the id is still needed for the second search. A result of
    // -1 means the list does not hold it.
    const double id = hook->id;
    EXPECT_NE(CallBuiltin("ds_list_find_index", list, id).real(), -1);
    CallBuiltin("instance_destroy", id);
    EXPECT_EQ(CallBuiltin("ds_list_find_index", list, id).real(), -1);
}

TEST_F(CorneliusHookTest, WithoutAPlayerOnlyWallsBounceItBackExactlyAndTheSeventhBounceSendsItHome) {
    WallAt(kHookX, kHookY);
    CInstance* hook = Hook(30);
    StepHook(hook);
    // With no player in the room the wall is the only cause of a bounce, and each costs 0.5: 14
    // becomes 13.5, and after six bounces 14 - 3 = 11.
    EXPECT_EQ(GetVariable(hook, var::spd).real(), 13.5) << "made inside a wall: it bounces on its first step";
    EXPECT_DOUBLE_EQ(Turn(30, GetVariable(hook, var::direction).real()), 180);
    for (int bounce = 2; bounce <= 6; ++bounce)
        StepUntilSlowed(hook, 100);
    EXPECT_EQ(GetVariable(hook, var::spd).real(), 11);
    EXPECT_EQ(GetVariable(hook, var::returning).real(), 0) << "11 is not below 11";
    // Set to waiting for hooks, so that the change to the haul at the end can be put down to the
    // returning hook.
    SetAct(kCorneliusHooksOut);
    // The seventh bounce takes the speed to 10.5 and back to 11 within one step, so the loop sees
    // no change and runs all 100 steps.
    StepUntilSlowed(hook, 100);
    EXPECT_EQ(GetVariable(hook, var::returning).real(), 1);
    EXPECT_EQ(GetVariable(hook, var::spd).real(), 11) << "10.5, then every hook at its slowest";
    EXPECT_EQ(Act(), kCorneliusHaul) << "a returning hook moves him on";
}

TEST_F(CorneliusHookTest, FarFromThePlayerItTurnsAtHimAndAParryThrowsItBackWithoutSendingItHome) {
    Player(kHookX + 700, kHookY);
    CInstance* hook = Hook(180);
    StepHook(hook);
    EXPECT_EQ(GetVariable(hook, var::spd).real(), 13.5) << "beyond 500 pixels";
    // The player lies at direction 0, where angles wrap. Adding 20 shifts the allowed spread clear
    // of the wrap: 350 becomes 10 and 15 becomes 35, while a heading of 180 gives 200 and fails.
    const double aim = Turn(0, GetVariable(hook, var::direction).real() + 20);
    EXPECT_LE(aim, 40.5) << GetVariable(hook, var::direction).real();

    // Sets up the parry: the player is 10 pixels to the right of the hook, blocking and turned
    // towards it.
    Player(kHookX + 10, kHookY);
    SetVariable(IdOf(m_player), var::block_state, 3);
    SetVariable(IdOf(m_player), var::image_xscale, -1);
    SetVariable(IdOf(m_player), var::eye_frames, 0);
    SetGlobal(var::in_cutscene, 0);
    Place(hook, kHookX, kHookY);
    SetVariable(hook->id, var::direction, 0);
    SetVariable(hook->id, var::bounce_timer, 30);
    // Starts at the minimum speed on purpose: the parry takes it to 10, below 11, which after a
    // bounce would send it home. Here returning must stay 0.
    SetVariable(hook->id, var::spd, 11);
    StepHook(hook);
    // A hook heading for 0 is thrown back to 180, give or take 30 degrees.
    const double turned = Turn(0, GetVariable(hook, var::direction).real());
    EXPECT_GE(turned, 149.9);
    EXPECT_LE(turned, 210.1);
    EXPECT_EQ(GetVariable(hook, var::spd).real(), 10) << "a parry costs twice a bounce";
    EXPECT_EQ(GetVariable(hook, var::returning).real(), 0);
    EXPECT_EQ(GetVariable(hook, var::hurt_timer).real(), 29.5);
}

TEST_F(CorneliusHookTest, TheFirstHookHomeSlowsBothAndTheOtherReturnsAtItsOwnNextBounce) {
    WallAt(kHookX, kHookY);
    CInstance* first = Hook(0);
    // Kept at (100, 100), outside the wall, so that its loss of speed from 13 to 11 can only come
    // from the first hook.
    CInstance* second = Hook(0, 100, 100);
    SetVariable(first->id, var::spd, 11);
    SetVariable(second->id, var::spd, 13);
    StepHook(first);
    EXPECT_EQ(GetVariable(first, var::returning).real(), 1);
    EXPECT_EQ(GetVariable(second, var::spd).real(), 11);
    EXPECT_EQ(GetVariable(second, var::returning).real(), 0);
    // Now the second hook gets a bounce of its own: 11 drops to 10.5 and it returns too.
    Place(second, kHookX, kHookY);
    StepHook(second);
    EXPECT_EQ(GetVariable(second, var::returning).real(), 1);
}

TEST_F(CorneliusHookTest, ItIsCaughtByTheHaulsProgressOnlyWithinTwentyFourPixelsOfHisHand) {
    // Below frame 4 a catch moves the haul to frame 4 and keeps its 15 loops. From 4 to below 13
    // it moves to 14 and ends the looping with -1. At 13 nothing is caught, and at a distance of
    // 24 the hook is just out of reach.
    const struct {
        double progress, distance;
        bool caught;
        double frame, loops;
    } cases[] = {{3.9, 10, true, 4, 15},
                 {4, 10, true, 14, -1},
                 {12.9, 10, true, 14, -1},
                 {13, 10, false, 13, 15},
                 {3, 24, false, 3, 15}};
    for (const auto& c : cases) {
        Animate(kCorneliusAnimHaul);
        // With no offset the hand is at (kX, kY), so the distance in the table is the distance
        // from the hand.
        Pose(0, 0);
        SetVariable(m_id, var::animation_progress, c.progress);
        SetVariable(m_id, var::animation_loop_times, 15);
        CInstance* hook = Hook(0, kX - c.distance, kY);
        SetVariable(hook->id, var::returning, 1);
        SetVariable(hook->id, var::bounce_timer, 30);
        StepHook(hook);
        EXPECT_EQ(InstanceCount(obj::obj_boss_cornelius_hook) == 0, c.caught)
            << c.progress << " " << c.distance;
        EXPECT_NEAR(GetVariable(m_id, var::animation_progress).real(), c.frame, 0.01) << c.progress;
        EXPECT_EQ(GetVariable(m_id, var::animation_loop_times).real(), c.loops) << c.progress;
        // Removes a hook that was not caught, as it would spoil the count of the next case.
        CallBuiltin("instance_destroy", obj::obj_boss_cornelius_hook);
    }
}

TEST_F(CorneliusHookTest, WithoutCorneliusItIsGoneInItsFirstStep) {
    CInstance* hook = Hook(0);
    // He goes after the hook's Create has run, so it is the Step that has to notice his absence.
    CallBuiltin("instance_destroy", m_id);
    StepHook(hook);
    EXPECT_EQ(InstanceCount(obj::obj_boss_cornelius_hook), 0);
}

TEST_F(CorneliusHookTest, EachHookDripsATrailOfAboutOneHundredThirtyShrinkingPuddles) {
    // The drip is partly random, so twenty seeds are tried and the count is held to a range, not
    // to one number.
    for (double seed = 1; seed <= 20; ++seed) {
        CallBuiltin("random_set_seed", seed);
        CallBuiltin("instance_destroy", obj::obj_acid_blood_puddle);
        CInstance* hook = Hook(0, 100, 100);
        // The trail ends when the blood has shrunk to its minimum of 0.15; 400 steps are the limit
        // in case it never does. Holding the hook at one spot keeps its flight out of the result.
        for (int i = 0; i < 400 && GetVariable(hook, var::blood_size).real() > 0.15; ++i) {
            Place(hook, 100, 100);
            StepHook(hook);
        }
        const int puddles = InstanceCount(obj::obj_acid_blood_puddle);
        EXPECT_GE(puddles, 100) << seed;
        EXPECT_LE(puddles, 160) << seed;
        CallBuiltin("instance_destroy", hook->id);
    }
}

} // namespace
} // namespace vornak::game::testing
