/*
 * Follows the game-end sequence from the player's prayer through the rise and the white and black
 * fades to the making of the credits. The tests advance it by steps of a chosen delta and read its
 * phase, speed, zoom and height, while the last one calls a draw handler directly and compares the
 * recorded calls in order. Whether a player exists matters: with one, the first phase waits for
 * the prayer's animation, and without one it ends on the first step.
 */
#include <string>
#include <vector>

#include "tests/game/menus/pause_menu_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kStartY = 1000;
// Far above the roughly 645 steps the last phase takes, so a sequence that never ends still leaves
// the loop.
constexpr int kPhaseTwoCap = 2000;
// Serves both as the number of the act and as the index into the player's anim_speed array.
constexpr int32_t kPrayState = 15;

/// The final boss has fallen in a level room: the sequence is made where the player stands.
class GameEndTest : public PauseMenuTest {
  protected:
    void SetUp() override {
        PauseMenuTest::SetUp();
        EnterRoom(room::rm_empty);
        // A bare player would make the scene drawing draw a level that is not there.
        CallBuiltin("instance_destroy", obj::obj_draw_handler);
        CallBuiltin("instance_destroy", obj::obj_pause_menu);
    }
    /// A player with the praying state's animation speed, which the sequence hands to it.
    static CInstance* MakePlayer() {
        // The sequence takes the speed from entry 15, so a bare player needs that entry filled
        // before the sequence first steps.
        CInstance* player = Instance_CreateDepth(obj::obj_player, 200, kStartY, 0);
        SetVariable(player->id, var::anim_speed, 0.25, kPrayState);
        return player;
    }
    static void MakeEnd() {
        CallBuiltin("instance_create_layer", 200, kStartY, "important_instances", obj::obj_game_end);
    }
    static Value End(int32_t slot) { return GetVariable(obj::obj_game_end, slot); }
    // Built-in variables such as y go through a record instead of a slot number, hence a second
    // reader beside End.
    static Value EndBuiltin(const NameIdRecord& builtin) {
        return GetVariable(FirstOf(obj::obj_game_end)->id, builtin);
    }
};

TEST_F(GameEndTest, ThePlayerPraysFromTheFirstFrameAndPhaseZeroEndsAtFrameEight) {
    CInstance* player = MakePlayer();
    // Act 0 is not the prayer, so the sequence itself has to switch the player to 15.
    SetVariable(player->id, var::current_act, 0);
    SetVariable(player->id, var::image_index, 5);
    MakeEnd();
    StepAtDeltaOne();
    EXPECT_EQ(GetVariable(player->id, var::current_act).real(), 15);
    EXPECT_EQ(GetVariable(player->id, var::previous_act).real(), 15);
    // real() would give 15 for a floating-point value too, so the kind is checked on its own.
    EXPECT_EQ(GetVariable(player->id, var::current_act).kind(), KIND_INT64)
        << "the player's acts are integers";
    EXPECT_EQ(GetVariable(player->id, var::previous_act).kind(), KIND_INT64);
    EXPECT_EQ(GetVariable(player->id, var::action_priority, 15).real(), 999);
    EXPECT_LT(GetVariable(player->id, var::image_index).real(), 8) << "started again from frame 0";
    EXPECT_EQ(GetVariable(player->id, var::animation_speed).real(), 0.25);
    EXPECT_EQ(GetGlobal(var::camera_unlimited_y).real(), kStartY)
        << "the player's step leaves the camera to the sequence";
    EXPECT_EQ(End(var::current_phase).real(), 0);
    EXPECT_EQ(End(var::camera_zoom).real(), 0.7);
    // Puts the animation at the frame that ends the phase instead of waiting for it to play that
    // far.
    SetVariable(player->id, var::image_index, 8);
    StepAtDeltaOne();
    EXPECT_EQ(End(var::current_phase).real(), 1);
}

TEST_F(GameEndTest, APlayerPrayingAlreadyKeepsItsFrame) {
    CInstance* player = MakePlayer();
    // With act and sprite already those of the prayer, frame 9 is past the limit of 8. If the
    // frame is kept, the first step ends phase 0; a restart from frame 0 would leave the phase at
    // 0.
    SetVariable(player->id, var::current_act, 15);
    SetVariable(player->id, var::sprite_index, spr::spr_player_pray);
    SetVariable(player->id, var::image_index, 9);
    MakeEnd();
    StepAtDeltaOne();
    EXPECT_EQ(End(var::current_phase).real(), 1);
    EXPECT_GE(GetVariable(player->id, var::image_index).real(), 9);
}

TEST_F(GameEndTest, AtDeltaOneTheRiseBurnsWhiteGoesBlackAndHandsOverToTheCredits) {
    MakeEnd();
    StepAtDeltaOne();
    EXPECT_EQ(End(var::current_phase).real(), 1) << "no player to wait for";
    // Phase 1 lasts thirty units of delta. After 29 steps it still holds, and the thirtieth moves
    // on.
    StepAtDeltaOne(29);
    EXPECT_EQ(End(var::current_phase).real(), 1);
    StepAtDeltaOne();
    EXPECT_EQ(End(var::current_phase).real(), 2) << "thirty units of delta";
    int steps = 0;
    double zoom = 0;
    double yspeed = 0;
    while (InstanceCount(obj::obj_game_end) == 1 && steps < kPhaseTwoCap) {
        // Read before each step, because the step that ends the sequence also removes its
        // instance. After the loop both hold the values from just before the handover.
        zoom = End(var::camera_zoom_current).real();
        yspeed = End(var::camera_yspeed).real();
        StepAtDeltaOne();
        ++steps;
    }
    EXPECT_NEAR(steps, 645, 5);
    EXPECT_NEAR(zoom, 0.705, 0.001);
    EXPECT_NEAR(yspeed, 0.75, 1e-4);
    ASSERT_EQ(InstanceCount(obj::obj_credits), 1);
    // Y falls as the sequence rises, so the difference is the height gained. At the top speed of
    // 0.75, 645 steps would give about 484, and the slower start accounts for the smaller 455.
    EXPECT_NEAR(kStartY - GetVariable(FirstOf(obj::obj_credits)->id, var::y).real(), 455, 5);
}

TEST_F(GameEndTest, TheRiseSpeedPassesItsTopByLessThanOneIncrementAtTheLargestDelta) {
    constexpr int64_t kDeltaMost = 58334; // 1.75 thirtieths of a second
    MakeEnd();
    // Waits for the phase and not for a fixed count, since a larger delta needs fewer steps. The
    // cap ends the loop if the phase never comes.
    for (int i = 0; i < 400 && End(var::current_phase).real() < 2; ++i)
        Step(1, kDeltaMost);
    Step(100, kDeltaMost);
    // The speed is not cut back to 0.75 exactly: the last increment carries it to 0.7525, and it
    // stays there over the hundred steps.
    EXPECT_NEAR(End(var::camera_yspeed).real(), 0.7525, 1e-6);
}

TEST_F(GameEndTest, NothingMovesWhilePausedButTheDrawingGoesOn) {
    MakeEnd();
    // Phase 2 begins after 31 steps, so forty leave the rise under way when the pause comes.
    StepAtDeltaOne(40);
    ASSERT_EQ(End(var::current_phase).real(), 2);
    SetGlobal(var::pause, 1);
    const double y = EndBuiltin(var::y).real();
    const double zoom = End(var::camera_zoom_current).real();
    StepAtDeltaOne(20);
    EXPECT_EQ(EndBuiltin(var::y).real(), y);
    EXPECT_EQ(End(var::camera_zoom_current).real(), zoom);
    SetGlobal(var::pause, 0);
    StepAtDeltaOne();
    EXPECT_LT(EndBuiltin(var::y).real(), y);
}

TEST_F(GameEndTest, TheWhiteOutAddsTheFrameFourTimesAndAWhiteSheetWhateverTheColourWas) {
    MakeEnd();
    SetVariable(obj::obj_game_end, var::camera_burn, 0.4);
    SetVariable(obj::obj_game_end, var::camera_black, 0.25);
    SetGlobal(var::target_resolution_width, 1600);
    SetGlobal(var::target_resolution_height, 900);
    // Leaves the drawing colour at red before recording starts, so the sheet is white only if the
    // handler sets the colour itself.
    CallBuiltin("draw_set_colour", 255);
    CallRecorder recorder{"draw_surface", "draw_rectangle", "draw_set_colour", "draw_set_alpha",
                          "gpu_set_blendmode"};
    CInstance* end = FirstOf(obj::obj_game_end);
    obj_game_end_Draw_75(end, end);
    std::vector<std::string> names;
    for (const RecordedCall& call : recorder.Calls())
        names.push_back(call.name);
    // The order carries the effect. The frame is added four times and the white sheet once under
    // additive blending at the burn's alpha, then normal blending returns before the black sheet
    // is laid over at its own alpha. Colour and alpha are set once more at the end.
    EXPECT_EQ(names,
              (std::vector<std::string>{"gpu_set_blendmode", "draw_set_alpha", "draw_surface", "draw_surface",
                                        "draw_surface", "draw_surface", "draw_set_colour", "draw_rectangle",
                                        "gpu_set_blendmode", "draw_set_colour", "draw_set_alpha",
                                        "draw_rectangle", "draw_set_colour", "draw_set_alpha"}));
    const std::vector<RecordedCall>& calls = recorder.Calls();
    // The checks below index the calls by position, so the count must hold first.
    ASSERT_EQ(calls.size(), 14u);
    // Blend mode 1 is additive and 0, set by call 8, is normal.
    EXPECT_EQ(calls[0].Numbers(), std::vector<double>{1}) << "additive";
    EXPECT_EQ(calls[1].Numbers(), std::vector<double>{0.4});
    EXPECT_EQ(calls[6].Numbers(), std::vector<double>{0xFFFFFF}) << "the sheet is white";
    EXPECT_EQ(calls[8].Numbers(), std::vector<double>{0});
    EXPECT_EQ(calls[9].Numbers(), std::vector<double>{0});
    EXPECT_EQ(calls[10].Numbers(), std::vector<double>{0.25});
    // The final 0 asks draw_rectangle for a filled rectangle and not an outline, over the full
    // target resolution.
    EXPECT_EQ(calls[11].Numbers(), (std::vector<double>{0, 0, 1600, 900, 0}));
    EXPECT_EQ(recorder.CallsOf("draw_surface").size(), 4u);
    EXPECT_EQ(recorder.CallsOf("draw_rectangle")[0].Numbers(), (std::vector<double>{0, 0, 1600, 900, 0}));
}

} // namespace
} // namespace vornak::game::testing
