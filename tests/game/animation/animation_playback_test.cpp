/*
 * Plays animations one advance at a time and compares the script's result, the frames performed
 * and the frame left showing. An advance moves the progress by speed times delta multiplier and
 * performs each frame it passes, unless a callback jumps elsewhere. Starting performs frame 0 at
 * once, so tests that trace advances first take it out with Performed(). Other tests cover the
 * values keyframes set on the instance, a stop and a jump past the end.
 */
#include "tests/game/animation/animation_test_support.h"

namespace vornak::game::testing {
namespace {

/// One advance: what it returned, the frames it performed and the frame shown afterwards.
struct Advance {
    double result;
    std::vector<double> performed;
    double shown;
};

class AnimationPlayback : public AnimationTest {
  protected:
    /// An animation of the sprite that notes every frame performed.
    Value Recorded(int32_t sprite, double speed) {
        const Value animation = Script(scr_animation_create, sprite, speed);
        RecordEveryFrame(animation, CallBuiltin(builtin::sprite_get_number, sprite).int32());
        return animation;
    }
    std::vector<Advance> AdvanceTimes(int32_t count) {
        std::vector<Advance> trace;
        for (int32_t i = 0; i < count; ++i) {
            // The advance has to run first: Performed() then hands out just the frames noted since
            // its last call, and image_index is the one left behind.
            const double result = Run(scr_animation_advance).real();
            trace.push_back({result, Performed(), SelfBuiltin(var::image_index).real()});
        }
        return trace;
    }
};

void ExpectTrace(const std::vector<Advance>& actual, const std::vector<Advance>& expected, const char* what) {
    // ASSERT leaves this helper on a length mismatch, which keeps the loop from indexing past a
    // shorter trace.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].result, expected[i].result) << what << ", advance " << i + 1;
        EXPECT_EQ(actual[i].performed, expected[i].performed) << what << ", advance " << i + 1;
        EXPECT_EQ(actual[i].shown, expected[i].shown) << what << ", advance " << i + 1;
    }
}

TEST_F(AnimationPlayback, AdvancesPerformEveryFrameTheyPassInOrder) {
    struct Case {
        const char* what;
        int32_t sprite;
        double speed;
        double deltaMultiplier;
        std::vector<Advance> trace;
    };
    // The first case moves 0.25 x 2 = 0.5 an advance: a new frame on every second one, and the end
    // at progress 4 on the eighth, which alone returns 1. The others move 0.5 x 3.5 = 1.75, to
    // 1.75, 3.5 and 5.25. With four frames the third advance has nothing left to perform; with
    // five it performs frame 4 before ending.
    const Case cases[] = {
        {"4 frames at 0.25, delta 1",
         spr::spr_1566,
         0.25,
         2,
         {{0, {}, 0},
          {0, {1}, 1},
          {0, {}, 1},
          {0, {2}, 2},
          {0, {}, 2},
          {0, {3}, 3},
          {0, {}, 3},
          {1, {}, 3},
          {0, {}, 3}}},
        {"4 frames at 0.5, delta 1.75",
         spr::spr_1566,
         0.5,
         3.5,
         {{0, {1}, 1}, {0, {2, 3}, 3}, {1, {}, 3}, {0, {}, 3}}},
        {"5 frames at 0.5, delta 1.75: the last frame's hit before the end",
         spr::spr_1155,
         0.5,
         3.5,
         {{0, {1}, 1}, {0, {2, 3}, 3}, {1, {4}, 4}}},
    };
    for (const Case& c : cases) {
        SetGlobal(var::delta_multiplier, Value(c.deltaMultiplier));
        Run(scr_animation_start, Recorded(c.sprite, c.speed));
        EXPECT_EQ(Performed(), std::vector<double>{0}) << c.what;
        ExpectTrace(AdvanceTimes(static_cast<int32_t>(c.trace.size())), c.trace, c.what);
        EXPECT_EQ(Self(var::current_animation).real(), -1) << c.what;
        EXPECT_EQ(Self(var::animation_progress).real(), 0) << c.what;
    }
}

TEST_F(AnimationPlayback, ALoopOfTwoPlaysItsStretchThreeTimes) {
    const Value animation = Recorded(spr::spr_1516, 1);
    Script(scr_animation_add_callback, animation, 25,
           Script(scr_callback, script::scr_animation_loop, 20, 2));
    SetGlobal(var::delta_multiplier, Value(1));
    Run(scr_animation_start, animation);
    std::vector<double> performed = Performed();
    int32_t advances = 0;
    // The limit of 100 stops the test from hanging if the animation never ends.
    while (Self(var::current_animation).real() != -1 && advances < 100) {
        Run(scr_animation_advance);
        ++advances;
        for (double frame : Performed())
            performed.push_back(frame);
    }
    std::vector<double> expected;
    // One pass from 0 to 25 and two returns to frame 20 make 26 + 6 + 6 = 38 frames.
    for (int32_t frame = 0; frame <= 25; ++frame)
        expected.push_back(frame);
    for (int32_t pass = 0; pass < 2; ++pass)
        for (int32_t frame = 20; frame <= 25; ++frame)
            expected.push_back(frame);
    EXPECT_EQ(performed, expected);
    EXPECT_EQ(Self(var::animation_loop_times).real(), 0);
}

TEST_F(AnimationPlayback, AJumpOnAPassedFrameEndsTheCatchUp) {
    const Value animation = Recorded(spr::spr_1155, 0.5);
    Script(scr_animation_add_callback, animation, 2, Script(scr_callback, script::scr_animation_loop, 1, 1));
    SetGlobal(var::delta_multiplier, Value(3.5));
    Run(scr_animation_start, animation);
    Performed();
    // The second advance goes from 1.75 to 3.5 and would pass 2 and 3, but frame 2 jumps to 1, so
    // 3 is not performed. The third starts from exactly 1 and gets to 2.75, performing frame 2
    // alone; with the old .75 kept it would have reached frame 3.
    ExpectTrace(AdvanceTimes(3), {{0, {1}, 1}, {0, {2, 1}, 1}, {0, {2}, 2}}, "loop back from a passed frame");
}

TEST_F(AnimationPlayback, APlayerScalesTheFrameSpeedByItsMeleeSpeed) {
    struct Case {
        bool player;
        double speed;
    };
    for (const Case& c : {Case{true, 0.18}, Case{false, 0.15}}) {
        SetSelf(var::is_player, Value::Bool(c.player));
        SetSelf(var::melee_speed, Value(1.2));
        const Value animation = Script(scr_animation_create, spr::spr_1155, 0.2);
        // This 0.15 replaces the animation's own 0.2, and a player multiplies it by the melee
        // speed: 0.15 x 1.2 = 0.18.
        Script(scr_animation_set_keyframe, animation, 0, keyframe_property::kAnimationSpeed, 0.15);
        Run(scr_animation_start, animation);
        EXPECT_NEAR(Self(var::animation_speed).real(), c.speed, 1e-12) << c.player;
    }
}

TEST_F(AnimationPlayback, EveryFrameAnEnemyReachesDecidesWhetherItCanBeDamaged) {
    const Value animation = Script(scr_animation_create, spr::spr_1155, 0.5);
    Script(scr_animation_set_keyframe, animation, 1, keyframe_property::kDamageResistance, 1);
    Script(scr_animation_set_keyframe, animation, 3, keyframe_property::kDamageResistance, 0);
    Script(scr_animation_set_keyframe, animation, 2, keyframe_property::kMoveSpeed, 3);
    // Neither 5 nor 7 is a value the script should leave, so the 1s after the start show that it
    // wrote both.
    SetSelf(var::can_be_damaged, Value(5));
    SetSelf(var::move_speed, Value(7));
    Run(scr_animation_start, animation);
    EXPECT_EQ(Self(var::can_be_damaged).real(), 1);
    EXPECT_EQ(Self(var::move_speed).real(), 1);
    // The resistance from frame 1 lasts through frame 2, which sets none, until frame 3 sets 0.
    // The move speed of 3 holds for frame 2 only and then falls back to 1.
    const std::vector<std::pair<double, double>> expected{{0, 1}, {0, 3}, {1, 1}, {1, 1}};
    for (size_t i = 0; i < expected.size(); ++i) {
        Run(scr_animation_advance);
        EXPECT_EQ(Self(var::can_be_damaged).real(), expected[i].first) << "frame " << i + 1;
        EXPECT_EQ(Self(var::move_speed).real(), expected[i].second) << "frame " << i + 1;
    }
}

TEST_F(AnimationPlayback, ANegativeSpeedHoldsTheFrame) {
    const Value animation = Recorded(spr::spr_1155, 0.5);
    Run(scr_animation_start, animation);
    Performed();
    // Set after the start, which would otherwise write the animation's speed over it.
    SetSelf(var::animation_speed, Value(-3));
    ExpectTrace(AdvanceTimes(2), {{0, {}, 0}, {0, {}, 0}}, "negative speed");
    EXPECT_EQ(Self(var::animation_progress).real(), 0);
}

TEST_F(AnimationPlayback, StopAndJumpsPastTheEnd) {
    const Value animation = Recorded(spr::spr_1155, 0.5);
    Run(scr_animation_start, animation);
    Run(scr_animation_stop);
    Performed();
    ExpectTrace(AdvanceTimes(1), {{0, {}, 0}}, "stopped");
    Run(scr_animation_start, animation);
    Run(scr_animation_goto_frame, animation, 9);
    EXPECT_EQ(Performed(), std::vector<double>{0});
    // The progress stays at 9 although the sprite has five frames. The jump performs no frame, and
    // the next advance ends the animation at once.
    EXPECT_EQ(Self(var::animation_progress).real(), 9);
    ExpectTrace(AdvanceTimes(1), {{1, {}, 9}}, "past the end");
}

} // namespace
} // namespace vornak::game::testing
