/*
 * Runs the opening scene that a new profile gets in "Shore", a sequence of phases from 0 to 7 kept
 * in intro_phase. The early phases wait on a timer and bring an offset, zoomed camera back to the
 * player. The later ones play the wake-up animation, with a pause on frame 2, and then free the
 * player and show the display again. The tests step the game and check the phase together with the
 * timer, camera, zoom and animation values that belong to it.
 */
#include "tests/game/player/actions_aim_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kIntroAct = 17;

/// A new profile entering "Shore": the player is created in the intro.
class ActionsAimIntroTest : public ActionsAimTest {
  protected:
    // The level is set before the player is made, because the intro act is already expected on the
    // new player before any step has run.
    int32_t NewProfilePlayer() {
        SetVariable(obj::obj_game_handler, var::current_level, "Shore");
        const int32_t player = MakePlayer();
        EXPECT_EQ(GetVariable(player, var::current_act).real(), kIntroAct);
        return player;
    }
    static double Phase(int32_t player) { return GetVariable(player, var::intro_phase).real(); }
};

TEST_F(ActionsAimIntroTest, TheFirstStepPlacesTheCameraFarOffAndZoomedIn) {
    const int32_t player = NewProfilePlayer();
    StepAt(1);
    EXPECT_EQ(Phase(player), 1);
    EXPECT_EQ(GetVariable(player, var::intro_camera_offset_x).real(), 1200);
    EXPECT_EQ(GetVariable(player, var::intro_camera_offset_y).real(), -240);
    EXPECT_EQ(GetVariable(player, var::intro_zoom).real(), 1.2);
    EXPECT_EQ(GetVariable(player, var::current_zoom).real(), 1.2);
}

// The timer starts at 90 and falls by the step's delta, so the wait takes 90 / 1 = 90 steps or 90
// / 0.5 = 180. The first step only moves phase 0 to 1 and is not part of that count.
TEST_F(ActionsAimIntroTest, TheFirstWaitLastsNinetyStepsAtThirtyAndAHundredAndEightyAtSixty) {
    struct Case {
        double delta;
        int steps;
    };
    for (const Case& c : {Case{1, 90}, Case{0.5, 180}}) {
        const int32_t player = NewProfilePlayer();
        StepAt(c.delta);
        // Brings the total to 90 steps at delta 1, one of them spent on phase 0, so one step of
        // the wait is still left. The next step is the 91st and enters phase 2.
        StepAt(c.delta, c.steps - 1);
        EXPECT_EQ(Phase(player), 1) << c.delta;
        EXPECT_EQ(GetVariable(player, var::intro_camera_offset_x).real(), 1200) << "the camera waits too";
        StepAt(c.delta);
        EXPECT_EQ(Phase(player), 2) << c.delta;
        // The timer is loaded again with 90 for the wait of phase 2, on the same step that lets
        // the zoom go from 1.2 to 1.
        EXPECT_EQ(GetVariable(player, var::intro_timer).real(), 90) << c.delta;
        EXPECT_EQ(GetVariable(player, var::intro_zoom).real(), 1) << c.delta;
        CallBuiltin("instance_destroy", player);
        // The stored intro entry goes back to 0 so that the next case's player is again created in
        // the intro.
        Script(scr_data_write, "intro", "player", 0, 2);
    }
}

TEST_F(ActionsAimIntroTest, NothingMovesWhileALoadingScreenIsUp) {
    const int32_t player = NewProfilePlayer();
    SetGlobal(var::in_loading_screen, 1);
    // Even phase 0, which otherwise lasts a single step, is held here, and the timer keeps its
    // full 90.
    StepAt(1, 50);
    EXPECT_EQ(Phase(player), 0);
    EXPECT_EQ(GetVariable(player, var::intro_timer).real(), 90);
    SetGlobal(var::in_loading_screen, 0);
    StepAt(1);
    EXPECT_EQ(Phase(player), 1);
}

TEST_F(ActionsAimIntroTest, TheCameraGlidesBackBeforeTheWakeUpStarts) {
    const int32_t player = NewProfilePlayer();
    int steps = 0;
    // The cap makes a camera that does not arrive fail at the assertion below instead of looping
    // forever.
    while (Phase(player) < 3 && steps < 2000) {
        StepAt(1);
        ++steps;
    }
    ASSERT_EQ(Phase(player), 3);
    EXPECT_LE(GetVariable(player, var::intro_camera_offset_x).real(), 0)
        << "the wait of phase 2 runs once the offset crossed 0";
    // The glide may overshoot 0 by less than 2, so the offset is checked as a range and not as
    // exactly 0.
    EXPECT_GT(GetVariable(player, var::intro_camera_offset_x).real(), -2);
    // Fifteen is the length of the pause that the wake-up makes on frame 2.
    EXPECT_EQ(GetVariable(player, var::intro_timer).real(), 15);
    EXPECT_EQ(GetVariable(player, var::intro_zoom).real(), 0.8);
    EXPECT_EQ(GetVariable(player, var::animation_speed).real(),
              GetVariable(player, var::anim_speed).at(17).real());
}

TEST_F(ActionsAimIntroTest, TheWakeUpPausesOnFrameTwoAndTheIntroEndsWithTheDisplayShown) {
    const int32_t display = MakeDisplay();
    // Starting from 1 makes the 0 expected below the work of the intro and not a value left from
    // setup.
    SetVariable(display, var::ui_alpha_target, 1);
    const int32_t player = NewProfilePlayer();
    while (Phase(player) < 3)
        StepAt(1);
    EXPECT_EQ(GetVariable(display, var::ui_alpha_target).real(), 0) << "the display stays hidden";
    int paused = 0;
    while (Phase(player) == 3) {
        // A speed of 0 marks the pause, and the frame must then be exactly 2, not a fraction past
        // it.
        if (GetVariable(player, var::animation_speed).real() == 0) {
            EXPECT_EQ(GetVariable(player, var::image_index).real(), 2);
            ++paused;
        }
        StepAt(1);
    }
    // Seen between steps: the fifteenth step of the pause lets the animation go again.
    EXPECT_EQ(paused + 1, 15) << "fifteen steps on frame 2";
    // Phase 4 lasts until the animation reaches frame 6, now at the slower speed of 0.2.
    while (Phase(player) == 4)
        StepAt(1);
    EXPECT_EQ(GetVariable(player, var::animation_speed).real(), 0.2);
    EXPECT_GE(GetVariable(player, var::image_index).real(), 6);
    int steps = 0;
    while (GetVariable(player, var::current_act).real() == kIntroAct && steps < 1000) {
        StepAt(1);
        ++steps;
    }
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 0);
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 1);
    EXPECT_EQ(Phase(player), 7);
    EXPECT_GE(GetVariable(player, var::intro_ui).real(), 0.9);
    EXPECT_EQ(GetVariable(display, var::ui_alpha_target).real(), 1);
}

// The waits for frames 2, 6 and 21 of the wake-up count its last frame as reached, so a shorter
// sprite cannot hold the player in the intro.
TEST_F(ActionsAimIntroTest, AWakeUpSpriteShorterThanItsWaitsStillEndsTheIntro) {
    constexpr int32_t kWakeUpSprite = spr::spr_1222;
    constexpr int32_t kOneFrameSprite = spr::spr_1121;
    // The wake-up sprite takes on the content of the one-frame sprite, whose last frame is 0.
    // Frames 2, 6 and 21 can then not be reached by playing.
    CallBuiltin("sprite_assign", kWakeUpSprite, kOneFrameSprite);
    ASSERT_EQ(CallBuiltin("sprite_get_number", kWakeUpSprite).real(), 1);
    const int32_t player = NewProfilePlayer();
    int steps = 0;
    // A wait that insisted on its frame number would use up all 2000 steps and fail on the act
    // below.
    while (GetVariable(player, var::current_act).real() == kIntroAct && steps < 2000) {
        StepAt(1);
        ++steps;
    }
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 0);
    EXPECT_EQ(Phase(player), 7);
}

} // namespace
} // namespace vornak::game::testing
