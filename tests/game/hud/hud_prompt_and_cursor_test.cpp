/*
 * Examines the interaction prompt and the pointer or aim mark by recording the draw calls of
 * single GUI frames. Tests set the display's fades, the input type, zoom, pause or player state,
 * open a recorder, run a frame, then filter the calls by sprite and sub-image or by label text. A
 * recorder has to be created before the frame it is to capture.
 */
#include <gtest/gtest.h>

#include "tests/game/hud/hud_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kBacking = 1679;
// The mouse pointer and the pad's aim mark share this sprite and sub-image 0, so input_type
// decides which of them a match is.
constexpr double kCrosshair = 1687;

class HudPromptAndCursorTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        MakeSurfaces();
    }
    /// The keyboard labels drawn.
    static size_t Labels(const CallRecorder& recorder) {
        size_t labels = 0;
        for (const RecordedCall& call : recorder.CallsOf("draw_text_transformed")) {
            // The string is the third argument of draw_text_transformed, after x and y.
            labels += call.args[2].text() == "[E]" ? 1 : 0;
        }
        return labels;
    }
    /// The draws of `sprite` with sub-image `frame`, with their numbers.
    static std::vector<std::vector<double>> SpriteDraws(const CallRecorder& recorder, double sprite,
                                                        double frame) {
        std::vector<std::vector<double>> draws;
        for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
            // The tests index these numbers in the argument order of draw_sprite_ext: sprite,
            // sub-image, x, y, x scale, y scale, rotation, colour, alpha.
            const std::vector<double> n = call.Numbers();
            if (n[0] == sprite && n[1] == frame) draws.push_back(n);
        }
        return draws;
    }
};

TEST_F(HudPromptAndCursorTest, ThePromptFadesInByAQuarterOfTheWayPerFrame) {
    SetHud(var::button_prompt_alpha_target, 1);
    RunGui();
    EXPECT_DOUBLE_EQ(HudReal(var::button_prompt_alpha), 0.25);
    // Opened after the first frame, so the counts cover one frame, drawn at alpha 0.25 + 0.75 / 4
    // = 0.4375.
    const CallRecorder recorder({"draw_sprite_ext", "draw_text_transformed"});
    RunGui();
    EXPECT_DOUBLE_EQ(HudReal(var::button_prompt_alpha), 0.4375);
    const auto backdrop = SpriteDraws(recorder, kBacking, 1);
    ASSERT_EQ(backdrop.size(), 6u);
    EXPECT_DOUBLE_EQ(backdrop[0][8], 0.4375 * 0.55);
    // GameMaker stores colours as blue-green-red, so 255 is pure red.
    EXPECT_EQ(backdrop[5][7], 255) << "the red core last";
    EXPECT_EQ(Labels(recorder), 17u) << "a ring of sixteen copies and the label";
}

TEST_F(HudPromptAndCursorTest, APadShowsTheGlyphWithAThreeCopyOutline) {
    SetGlobal(var::input_type, 1);
    SetHud(var::button_prompt_alpha, 1);
    SetHud(var::button_prompt_alpha_target, 1);
    const CallRecorder recorder({"draw_sprite_ext", "draw_text_transformed"});
    RunGui();
    // Three outline copies and the glyph itself make four draws.
    EXPECT_EQ(SpriteDraws(recorder, GetGlobal(var::button_prompts).real(), 3).size(), 4u);
    EXPECT_EQ(Labels(recorder), 0u);
}

TEST_F(HudPromptAndCursorTest, WithoutAPlayerThePromptFadesButIsNotDrawn) {
    // Full alpha rules out the fade as the reason why nothing is drawn.
    SetHud(var::button_prompt_alpha, 1);
    SetHud(var::button_prompt_alpha_target, 1);
    CallBuiltin("instance_destroy", obj::obj_player);
    const CallRecorder recorder({"draw_sprite_ext"});
    RunGui();
    EXPECT_TRUE(SpriteDraws(recorder, kBacking, 1).empty());
}

TEST_F(HudPromptAndCursorTest, ThePointerHasTheWorldsSizeSoZoomTwoHalvesIt) {
    std::vector<double> scales;
    for (double zoom : {1, 2}) {
        SetZoom(zoom);
        const CallRecorder recorder({"draw_sprite_ext"});
        RunGui();
        const auto pointer = SpriteDraws(recorder, kCrosshair, 0);
        ASSERT_EQ(pointer.size(), 1u);
        scales.push_back(pointer[0][4]);
        EXPECT_EQ(pointer[0][8], 1) << "at the display's fade";
    }
    EXPECT_DOUBLE_EQ(scales[1], scales[0] / 2);
}

TEST_F(HudPromptAndCursorTest, AZoomOfZeroOrNoCameraDrawsAtZoomOne) {
    const auto pointerScale = [&] {
        const CallRecorder recorder({"draw_sprite_ext"});
        RunGui();
        const auto pointer = SpriteDraws(recorder, kCrosshair, 0);
        // -1 stands for a pointer that is missing or drawn more than once. Asserting below that
        // atOne is above 0 keeps two such failures from comparing equal.
        return pointer.size() == 1 ? pointer[0][4] : -1.0;
    };
    const double atOne = pointerScale();
    ASSERT_GT(atOne, 0);
    // The pointer shrinks in proportion as zoom grows, so a zoom of 0 gives no usable size and has
    // to fall back to 1.
    SetZoom(0);
    EXPECT_EQ(pointerScale(), atOne);
    CallBuiltin("instance_destroy", obj::obj_camera);
    EXPECT_EQ(pointerScale(), atOne);
}

TEST_F(HudPromptAndCursorTest, APadDrawsTheAimMarkOnlyWhileThePlayerAims) {
    SetGlobal(var::input_type, 1);
    SetVariable(m_player, var::aim_x, 100);
    SetVariable(m_player, var::aim_y, 50);
    for (const double act : {0.0, 6.0}) {
        SetVariable(m_player, var::current_act, act);
        const CallRecorder recorder({"draw_sprite_ext"});
        RunGui();
        const auto marks = SpriteDraws(recorder, kCrosshair, 0);
        ASSERT_EQ(marks.size(), act == 6 ? 1u : 0u);
        if (marks.empty()) continue;
        // The aim_x of 100 is 400 design pixels, and the drawn scale over 4 is the port's factor:
        // a mark drawn at scale 2 lies at x 200.
        EXPECT_DOUBLE_EQ(marks[0][2], 400 * marks[0][4] / 4) << "4 design pixels a unit, times the port";
    }
}

TEST_F(HudPromptAndCursorTest, AnOpenInventoryHidesThePointerAndAPauseHidesBoth) {
    const struct { bool windowOpen, paused; } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        if (c.windowOpen) OpenWindow(Element(-1, 1));
        SetGlobal(var::pause, c.paused);
        const CallRecorder recorder({"draw_sprite_ext"});
        obj_UI_Draw_74(Hud(), Hud());
        EXPECT_TRUE(SpriteDraws(recorder, kCrosshair, 0).empty());
        // Hides the window again so that the second case tests the pause alone.
        SetVariable(obj::obj_inventory_window, var::visible, Value::Bool(false));
    }
}

} // namespace
} // namespace vornak::game::testing
