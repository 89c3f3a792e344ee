/*
 * Checks Odius's rocks, which wait 10 steps, grow by 0.55 frames a step, repeat frames 8 to 12
 * while their duration lasts and go at frame 13. The tests call the Step event by hand and compare
 * step numbers, so the frame in step n of an unbroken rise is 0.55 × (n - 10). A rock reads the
 * frame left by the step before when it becomes breakable or hurts the player, which puts both one
 * step after the frame is reached. A landed hit or a lost health pool ends the standing, and the
 * animation plays on from where it is.
 */
#include "tests/game/enemies/spikes/spikes_test.h"

namespace vornak::game::testing {
namespace {

/// Rocks at 30 steps per second (delta 1), each Step run by hand.
class OdiusRockTest : public SpikesTest {
  protected:
    void SetUp() override {
        SpikesTest::SetUp();
        // All the step numbers below assume this delta; another would change both the waiting and
        // the growth.
        SetGlobal(var::delta, 1);
    }
    static int32_t Rock(double duration) { return SpikeAt(obj::obj_boss_odius_rock, 300, 300, duration); }
    static void StepRock(int32_t id) {
        CInstance* rock = InstanceOf(id);
        obj_boss_odius_rock_Step_0(rock, rock);
    }
    static double Frame(int32_t id) { return GetVariable(id, var::image_index).real(); }
    /// Steps the rock until it has gone; the steps it took.
    static int StepsToGo(int32_t id, double* highest = nullptr) {
        int steps = 0;
        // The limit keeps a rock that never goes from hanging the test; the result is then 400.
        while (Exists(id) && steps < 400) {
            StepRock(id);
            ++steps;
            if (highest != nullptr && Exists(id)) *highest = std::max(*highest, Frame(id));
        }
        return steps;
    }
};

TEST_F(OdiusRockTest, ARockWaitsGrowsAndBecomesBreakablePastFrameThree) {
    const int32_t rock = Rock(200);
    EXPECT_EQ(GetVariable(rock, var::hp).real(), 50);
    EXPECT_EQ(GetVariable(rock, var::spawn_delay).real(), 10);
    // A rock that stands alone is its own master.
    EXPECT_EQ(GetVariable(rock, var::master).real(), rock);
    for (int step = 1; step <= 32; ++step) {
        StepRock(rock);
        const double expected = step <= 10 ? 0 : 0.55 * (step - 10);
        // Step 32 is left out because the frame jumps back there: 0.55 × 22 = 12.1 becomes 8.
        if (step < 32) {
            EXPECT_NEAR(Frame(rock), expected, 1e-4) << step;
        }
        // Step 16 reaches 0.55 × 6 = 3.3, and step 17 is the first to see it and make the rock
        // breakable.
        EXPECT_EQ(GetVariable(rock, var::can_be_damaged).real() != 0, step >= 17) << step;
    }
    EXPECT_EQ(Frame(rock), 8) << "12.1 in step 32, set back while it stands";
}

TEST_F(OdiusRockTest, ARockStandsForItsDuration) {
    // Without a repeat the rock goes in step 34, as 0.55 × 24 = 13.2 is the first frame past 13. A
    // duration of 30 changes nothing because it has run out by step 32, when the frame passes 12.
    // For 200 the number is only a lower bound.
    const struct {
        double duration;
        int gone;
        bool repeats;
    } cases[] = {{0, 34, false}, {30, 34, false}, {200, 200, true}};
    for (const auto& c : cases) {
        const int32_t rock = Rock(c.duration);
        double highest = 0;
        int steps = 0;
        bool setBack = false;
        while (Exists(rock) && steps < 400) {
            const double before = Frame(rock);
            StepRock(rock);
            ++steps;
            // In a plain rise the frame never falls, so a lower value than before the step shows
            // that the standing has started over.
            if (Exists(rock) && Frame(rock) < before) setBack = true;
            if (Exists(rock)) highest = std::max(highest, Frame(rock));
        }
        EXPECT_EQ(setBack, c.repeats) << c.duration;
        if (c.repeats) {
            EXPECT_GT(steps, c.gone) << "frames 8 to 12 until its duration has run out";
        } else {
            EXPECT_EQ(steps, c.gone) << c.duration;
        }
        EXPECT_LT(highest, 13);
    }
}

TEST_F(OdiusRockTest, ARockHurtsThePlayerOnceFromFrameFive) {
    const int32_t player = PlayerOn(300, 300);
    const int32_t rock = Rock(150);
    int hurtOn = 0, hurts = 0;
    for (int step = 1; step <= 400 && Exists(rock); ++step) {
        StepRock(rock);
        if (GetVariable(player, var::damaged).real() != 0) {
            ++hurts;
            if (hurtOn == 0) hurtOn = step;
            SetVariable(player, var::damaged, 0);
        }
    }
    // Step 19 reaches just 4.95, step 20 reaches 5.5, and the test in step 21 is the first to find
    // it past 5.
    EXPECT_EQ(hurtOn, 21) << "5.5 was reached in step 20";
    EXPECT_EQ(hurts, 1);
    EXPECT_FALSE(Exists(rock)) << "the landed hit ended its standing";
}

TEST_F(OdiusRockTest, OnlyARisenRockCanBeBrokenAndItCrumblesFromItsFrame) {
    const int32_t player = IdOf(PlayerAt(200, 200));
    const int32_t rock = Rock(200);
    Value damage = CallBuiltin("array_create", 6, 0);
    // The blow of 60 exceeds the rock's 50 health, so one that lands breaks it.
    damage.set(0, Value(60));
    const auto strike = [&] {
        const Value struck = CallBuiltin("ds_list_create");
        CallBuiltin("ds_list_add", struck, rock);
        const double hits =
            RunAs(InstanceOf(player), scr_player_damage_enemy, damage, 1, struck, 0, 1).real();
        // Lists stay allocated until they are destroyed, so each strike removes its own.
        CallBuiltin("ds_list_destroy", struck);
        return hits;
    };
    for (int step = 0; step < 16; ++step)
        StepRock(rock);
    EXPECT_EQ(strike(), 0) << "3.3 reached, not yet seen past frame 3";
    StepRock(rock);
    // Full health here shows that the refused strike left nothing behind.
    EXPECT_EQ(GetVariable(rock, var::hp).real(), 50);
    EXPECT_EQ(strike(), 1);
    const double frame = Frame(rock);
    StepRock(rock);
    EXPECT_LE(GetVariable(rock, var::hp).real(), 0);
    EXPECT_EQ(GetVariable(rock, var::can_hurt).real(), 0);
    EXPECT_LE(GetVariable(rock, var::duration).real(), 0) << "its standing ended";
    EXPECT_NEAR(Frame(rock), frame + 0.55, 1e-4) << "crumbles on from where it was";
    // The rock broke in step 18, and 18 + 16 = 34 is the step in which an unbroken one without a
    // duration goes as well: breaking it ends the standing but does not speed up the animation.
    EXPECT_EQ(StepsToGo(rock), 16) << "13 reached in step 34";
}

TEST_F(OdiusRockTest, ItsDrawLeavesItWhereItStands) {
    const int32_t rock = Rock(0);
    // A scale the draw must not pass on: the call below still has 1 for both scales.
    SetVariable(rock, var::image_xscale, -2);
    SetGlobal(var::camera_draw_x, 100);
    SetGlobal(var::camera_draw_y, 50);
    SetGlobal(var::alpha_depth_value, 0.25);
    const CallRecorder recorder({"draw_sprite_ext"});
    CInstance* instance = InstanceOf(rock);
    obj_boss_odius_rock_Draw_0(instance, instance);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    // The position is the rock's less the camera's, 300 - 100 = 200 and 300 - 50 = 250, and the
    // last argument is the depth value of 0.25.
    EXPECT_EQ(recorder.Calls()[0].Numbers(),
              (std::vector<double>{spr::spr_boss_odius_rock, 0, 200, 250, 1, 1, 0, -1, 0.25}));
    // The camera's offset belongs to the draw call alone; stored in the instance, it would shift
    // the rock with each frame drawn.
    EXPECT_EQ(GetVariable(rock, var::x).real(), 300);
    EXPECT_EQ(GetVariable(rock, var::y).real(), 300);
}

} // namespace
} // namespace vornak::game::testing
