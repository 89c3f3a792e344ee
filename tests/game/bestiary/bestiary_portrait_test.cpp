/*
 * Records the sprite calls of single draws of the page and checks the portrait's place, copies,
 * colour and alpha. A draw also moves the animation on: it eases icon_offset_x towards 0, raises
 * icon_fade and, once the fade is full, lowers reveal_alpha. The tests therefore count draws as
 * frames and set these variables by hand first. They also index the calls by order: the backdrop,
 * 48 halo copies, the main copy at 49, then a reveal's extra copies with the flash last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/facade/script_constants.h"
#include "tests/game/bestiary/bestiary_browser_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kBackdrop = spr::spr_1666;

/// The Grove's category with every entry viewed, its first entry shown and faded in.
class BestiaryPortraitTest : public BestiaryBrowserTest {
  protected:
    void SetUp() override {
        BestiaryBrowserTest::SetUp();
        ViewAll(kGrove);
        OpenShown(kGrove);
        // Opening leaves the portrait sliding and not yet faded in; these values put it at rest,
        // so that a draw changes nothing unless a test sets it going.
        SetBrowser(var::icon_fade, 1);
        SetBrowser(var::icon_offset_x, 0);
        // The opening step left delta at about 1.00002; exactly 1 makes the eased values and frame
        // counts below come out as written.
        SetGlobal(var::delta, 1);
    }
    // Each call is one whole draw, hence one frame of animation. Without a portrait the list holds
    // the backdrop alone, so index 49 must not be read then.
    std::vector<RecordedCall> Sprites() const { return Draw({"draw_sprite_ext"}); }
    /// The main copy of the portrait: the one after the backdrop and the 48 halo copies.
    std::vector<double> MainCopy() const { return Sprites()[49].Numbers(); }
    static double IconOf(int32_t number) { return Field(Table(), kGrove, number, "icon").real(); }
};

TEST_F(BestiaryPortraitTest, ThePageScalesWithThePortAndThePortraitStandsCentredOnItsLine) {
    // Each axis scales by itself against 1920 by 1080: 2560 / 1920 gives 4/3 across while a height
    // of 1080 keeps 1 down.
    const struct {
        double width, height, scaleX, scaleY;
    } ports[] = {{1920, 1080, 1, 1}, {1280, 720, 2.0 / 3, 2.0 / 3}, {2560, 1080, 4.0 / 3, 1}};
    const double icon = IconOf(0);
    const double width = CallBuiltin("sprite_get_width", icon).real();
    const double height = CallBuiltin("sprite_get_height", icon).real();
    const double xoffset = CallBuiltin("sprite_get_xoffset", icon).real();
    const double yoffset = CallBuiltin("sprite_get_yoffset", icon).real();
    for (const auto& port : ports) {
        SCOPED_TRACE(port.width);
        CallBuiltin("view_set_wport", 0, port.width);
        CallBuiltin("view_set_hport", 0, port.height);
        const std::vector<RecordedCall> sprites = Sprites();
        // Arguments are in the order of draw_sprite_ext: 0 is the sprite, 2 and 3 the position, 4
        // and 5 the scales, 7 the colour and 8 the alpha.
        const std::vector<double> backdrop = sprites[0].Numbers();
        EXPECT_EQ(backdrop[0], kBackdrop);
        EXPECT_NEAR(backdrop[4], port.scaleX * 3, 1e-9);
        EXPECT_NEAR(backdrop[5], port.scaleY * 3, 1e-9);
        EXPECT_EQ(backdrop[8], 0.75);
        const std::vector<double> main = sprites[49].Numbers();
        EXPECT_EQ(main[0], icon);
        EXPECT_NEAR(main[4], 3 * port.scaleX, 1e-9);
        EXPECT_NEAR(main[5], 3 * port.scaleY, 1e-9);
        // A sprite is placed by its origin, so the distance from there to its middle is added at
        // scale 3. A sprite 100 wide with its origin at the left edge would be drawn at 810, as
        // 810 + 50 * 3 = 960.
        EXPECT_NEAR(main[2] / port.scaleX + (width * 0.5 - xoffset) * 3, 960, 1e-6) << "centre";
        EXPECT_NEAR(main[3] / port.scaleY + (height - yoffset) * 3, 500, 1e-6) << "bottom edge";
    }
}

TEST_F(BestiaryPortraitTest, AFrameDrawsFiftySpritesAndAReveal162More) {
    EXPECT_EQ(Sprites().size(), 50u);
    SetBrowser(var::reveal_alpha, 1);
    const CallRecorder recorder({"draw_sprite_ext", "gpu_set_blendmode", "gpu_set_fog"});
    CInstance* browser = Instance_Find(nullptr, nullptr, m_browser, 0);
    obj_bestiary_Draw_75(browser, browser);
    EXPECT_EQ(recorder.CallsOf("draw_sprite_ext").size(), 212u);
    // Blend mode and fog stay set for whatever is drawn next, so the last call of each has to
    // restore the normal state.
    EXPECT_EQ(recorder.CallsOf("gpu_set_blendmode").back().args[0].real(), kBlendNormal);
    EXPECT_FALSE(static_cast<bool>(recorder.CallsOf("gpu_set_fog").back().args[0])) << "fog is off again";
}

TEST_F(BestiaryPortraitTest, TheMainCopyIsBlackWhileLockedOrWhileARevealFadesIn) {
    const struct {
        const char* name;
        double record, reveal, fade, colour;
    } cases[] = {
        {"viewed", 1, 0, 1, kWhite},
        {"locked", 0, 0, 0.5, kBlack},
        {"revealing, fading in", 1, 1, 0.5, kBlack},
        {"revealing, faded in", 1, 1, 1, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Changes the browser's loaded map, which the draw reads, and not the stored record.
        CallBuiltin(builtin::ds_map_replace, Browser(var::current_bestiary), 0, c.record);
        SetBrowser(var::reveal_alpha, c.reveal);
        SetBrowser(var::icon_fade, c.fade);
        const std::vector<double> main = MainCopy();
        EXPECT_EQ(main[7], c.colour);
        // The alpha is the fade as set above, so the draw uses the value before raising it.
        EXPECT_EQ(main[8], c.fade);
    }
}

TEST_F(BestiaryPortraitTest, TheFlashStaysAtAlphaTwoUntilThePortraitHasFadedIn) {
    SetBrowser(var::reveal_alpha, 1);
    SetBrowser(var::icon_fade, 0);
    // The fade rises by 0.25 a draw, so these four are drawn at 0, 0.25, 0.5 and 0.75 and leave it
    // at 1.
    for (int frame = 0; frame < 4; ++frame) {
        const std::vector<double> flash = Sprites().back().Numbers();
        EXPECT_EQ(flash[7], kSilver);
        EXPECT_EQ(flash[8], 2) << frame;
    }
    EXPECT_EQ(Number(var::icon_fade), 1);
    EXPECT_EQ(Number(var::reveal_alpha), 1) << "no decay while fading in";
    int frames = 0;
    // The limit of 200 ends the loop if the alpha stops falling. The expected 110 fits a fall to
    // nine tenths a frame: 0.9 to the power 109 is about 0.0000103, and to the power 110 about
    // 0.0000093.
    while (Number(var::reveal_alpha) > 0.00001 && frames < 200) {
        Sprites();
        ++frames;
    }
    EXPECT_EQ(frames, 110) << "the reveal ends 110 frames after the fade-in";
}

TEST_F(BestiaryPortraitTest, TheSlideEasesByAThirdAndTheFadeRisesByAQuarterAFrame) {
    SetBrowser(var::icon_offset_x, 164);
    SetBrowser(var::icon_fade, 0);
    Sprites();
    // One frame takes off 0.35 of the offset: 164 - 57.4 = 106.6.
    EXPECT_NEAR(Number(var::icon_offset_x), 106.6, 1e-9);
    EXPECT_EQ(Number(var::icon_fade), 0.25);
}

TEST_F(BestiaryPortraitTest, BeforeTheSetUpOnlyTheBackdropIsDrawn) {
    // Opened without a step, so the set-up has not run. m_browser now names this second browser,
    // and Draw draws that one alone.
    Open(kGrove);
    SetBrowser(var::icon_offset_x, 164);
    const std::vector<RecordedCall> calls =
        Draw({"draw_sprite_ext", "draw_circle", "draw_text_transformed", "draw_rectangle"});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Numbers()[0], kBackdrop);
    // Before the set-up a draw does not ease the slide either.
    EXPECT_EQ(Number(var::icon_offset_x), 164);
}

TEST_F(BestiaryPortraitTest, AMissingPortraitSpriteIsReportedOncePerEntryAndNotDrawn) {
    // The key joins category 3, entry 1 and the field name; the entry's icon becomes an id that
    // has no sprite.
    CallBuiltin(builtin::ds_map_replace, Table(), "3|1icon", 9999);
    GoTo(1);
    StepAtDeltaOne();
    const char* warning = "[Warning] Bestiary icon 9999 missing";
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Sprites().size(), 1u) << "the backdrop alone";
    EXPECT_EQ(CountOf(Log(), warning), 1u);
    // The bad id must not reach the sprite call, which would log a line of its own in each frame.
    EXPECT_TRUE(LogStartingWith("Unable to render sprite").empty());
    GoTo(0);
    StepAtDeltaOne();
    SetBrowser(var::icon_fade, 1);
    EXPECT_EQ(Sprites().size(), 50u);
    GoTo(1);
    StepAtDeltaOne();
    Sprites();
    EXPECT_EQ(CountOf(Log(), warning), 2u) << "once more for the entry shown again";
}

} // namespace
} // namespace vornak::game::testing
