/*
 * Records the draw calls of the splash screen and checks their order, positions, colours and
 * alphas. Each test sets the splash instance's variables and calls its draw function once, with no
 * game step in between, so one call's effect can be read exactly. Drawing also moves the caption's
 * alpha, by 0.1 at delta 1, and the tests rely on that.
 */
#include <cmath>
#include <vector>

#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kWhite = 16777215;

/// A splash screen made in the held boot room, its values set by each test, drawn at a 1920 x 1080
/// port for a 1920 x 1080 game: every scale factor is 1.
class SplashDrawTest : public GameTest {
  protected:
    // The boot is held so that the splash made here is not disturbed by the normal start. Port and
    // game size are equal to keep the scale at 1, and delta 1 makes one draw a full fade step.
    void SetUp() override {
        Boot();
        HoldBoot();
        m_splash = Instance_CreateDepth(obj::obj_SplashScreen, 0, 0, 0);
        CallBuiltin("view_set_wport", 0, 1920);
        CallBuiltin("view_set_hport", 0, 1080);
        SetGlobal(var::game_width, 1920);
        SetGlobal(var::game_height, 1080);
        SetGlobal(var::delta, 1);
        SetGlobal(var::font_splash, font::font_default);
    }
    // The instance is passed for both parameters, as the draw function gets no other instance to
    // work with here.
    void Draw() const { obj_SplashScreen_Draw_64(m_splash, m_splash); }

    CInstance* m_splash = nullptr;
};

TEST_F(SplashDrawTest, DrawsTheImageAtThePortCentreWithTwoRingsAndTheFogAroundTheCopy) {
    SetVariable(m_splash->id, var::current_alpha, 1);
    SetVariable(m_splash->id, var::bg_alpha, 1);
    SetVariable(m_splash->id, var::current_zoom, 1.5);
    CallRecorder recorder{"draw_sprite_ext", "gpu_set_fog", "gpu_set_blendmode"};
    Draw();
    const std::vector<RecordedCall> sprites = recorder.CallsOf("draw_sprite_ext");
    // One background, 64 halo copies, the image, one more copy, 64 further halo copies and a last
    // image. A ring of 64 is 16 angles, 22.5 degrees apart, with four radii each.
    ASSERT_EQ(sprites.size(), 1u + 64u + 1u + 1u + 64u + 1u);
    EXPECT_EQ(sprites.front().args[0].real(), spr::spr_1666);
    EXPECT_NEAR(sprites.front().args[8].real(), 0.6, 1e-9)
        << "background at bg_alpha 0.5 + current_alpha 0.1";
    const RecordedCall& firstHalo = sprites[1];
    EXPECT_NEAR(firstHalo.args[2].real(), 962, 1e-9) << "radius 2 at angle 0";
    EXPECT_NEAR(firstHalo.args[3].real(), 540, 1e-9);
    EXPECT_EQ(firstHalo.args[7].real(), 12632256) << "silver at radius 2";
    // Radii 2 to 8 take indices 1 to 4, and index 5 starts the next angle again at radius 2.
    EXPECT_EQ(sprites[4].args[7].real(), 0) << "black at radius 8";
    // The y axis points down, so moving up subtracts: 540 - 2 × sin 22.5° is about 539.23.
    EXPECT_NEAR(sprites[5].args[3].real(), 540 - 2 * std::sin(22.5 * M_PI / 180), 1e-6)
        << "the next angle, up";
    const RecordedCall& image = sprites[65];
    // The numbers are sprite, frame, x, y, both scales, rotation, colour and alpha. Index 65
    // follows the background and the 64 halo copies.
    EXPECT_EQ(image.Numbers(), (std::vector<double>{spr::spr_1888, 0, 960, 540, 1.5, 1.5, 0, kWhite, 1}));
    const std::vector<RecordedCall> fog = recorder.CallsOf("gpu_set_fog");
    // Fog is switched on once and off again, so that it does not tint what is drawn later.
    ASSERT_EQ(fog.size(), 2u);
    EXPECT_TRUE(static_cast<bool>(fog[0].args[0]));
    EXPECT_FALSE(static_cast<bool>(fog[1].args[0]));
    const std::vector<RecordedCall> blends = recorder.CallsOf("gpu_set_blendmode");
    ASSERT_EQ(blends.size(), 2u);
    EXPECT_EQ(blends.back().args[0].real(), 0) << "the blend mode is left normal";
}

TEST_F(SplashDrawTest, DrawsTheCaptionAboveTheBottomWithItsGlowAndLeavesTheTextStateSet) {
    SetVariable(m_splash->id, var::current_alpha, 1);
    SetVariable(m_splash->id, var::current_text_draw, "presents");
    SetVariable(m_splash->id, var::text_alpha, 0.5);
    CallRecorder recorder{"draw_text_transformed", "draw_set_alpha", "draw_set_halign", "draw_set_colour"};
    Draw();
    const std::vector<RecordedCall> texts = recorder.CallsOf("draw_text_transformed");
    // 64 glow copies come first and the caption itself last, so it lies on top and is the one
    // checked with back().
    ASSERT_EQ(texts.size(), 65u);
    EXPECT_EQ(texts.back().args[0].real(), 960);
    // The caption stands 164 px above the bottom: 1080 - 164 = 916.
    EXPECT_EQ(texts.back().args[1].real(), 916);
    EXPECT_EQ(texts.back().args[2].text(), "presents");
    EXPECT_NEAR(texts[0].args[1].real(), 916, 1e-9) << "radius 2 at angle 0 moves only sideways";
    EXPECT_NEAR(GetVariable(m_splash->id, var::text_alpha).real(), 0.6, 1e-9)
        << "the caption fades in while the image shows";
    // The draw ends with alpha 1, left alignment (0) and white, whatever the caption needed.
    EXPECT_EQ(recorder.CallsOf("draw_set_alpha").back().args[0].real(), 1);
    EXPECT_EQ(recorder.CallsOf("draw_set_halign").back().args[0].real(), 0);
    EXPECT_EQ(recorder.CallsOf("draw_set_colour").back().args[0].real(), kWhite);
}

TEST_F(SplashDrawTest, WithoutACaptionTheTextStateStaysUntouched) {
    // An image alpha of 0.2 would make a caption fade out. With no caption text set, the alpha
    // must stay at 0.5 and none of the recorded calls may happen.
    SetVariable(m_splash->id, var::current_alpha, 0.2);
    SetVariable(m_splash->id, var::text_alpha, 0.5);
    CallRecorder recorder{"draw_text_transformed", "draw_set_alpha", "draw_set_halign"};
    Draw();
    EXPECT_TRUE(recorder.Calls().empty());
    EXPECT_EQ(GetVariable(m_splash->id, var::text_alpha).real(), 0.5);
}

TEST_F(SplashDrawTest, TheCaptionFadesOutOnceTheImageDropsBelowHalf) {
    // Just under the half mark, so the caption's alpha falls from 0.5 to 0.4 instead of rising.
    SetVariable(m_splash->id, var::current_alpha, 0.4);
    SetVariable(m_splash->id, var::current_text_draw, "production");
    SetVariable(m_splash->id, var::text_alpha, 0.5);
    Draw();
    EXPECT_NEAR(GetVariable(m_splash->id, var::text_alpha).real(), 0.4, 1e-9);
}

} // namespace
} // namespace vornak::game::testing
