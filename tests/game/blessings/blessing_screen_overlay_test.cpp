/*
 * Checks the layer the blessing screen draws over everything else: the row of level points and the
 * key prompts at the left edge. Each case stores a card level, opens the screen, sets the points
 * and runs that draw event directly under a call recorder. The row compares the points held with
 * the price of the next level and colours them accordingly. Positions are scaled back from the
 * view's width to a layout 1920 wide, so the results do not depend on the window size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "tests/game/blessings/blessing_screen_test.h"

namespace vornak::game::testing {
namespace {

class BlessingScreenOverlayTest : public BlessingScreenTest {
  protected:
    void OpenWithHealerAt(double level) {
        Store(1, {{"healer", -1}});
        Script(scr_data_write, "blessing", "healerlvl", level, 2);
        Open();
        Step();
        // Set after the first step, which could still move them: 1 is the row at its full spread,
        // and 0 stops any shake from shifting the icons.
        SetScreen(var::point_lerp_x, 1);
        SetScreen(var::point_error_x, 0);
    }
    std::vector<RecordedCall> Overlay(std::initializer_list<const char*> names) const {
        const CallRecorder recorder(names);
        CInstance* screen = Instance_Find(nullptr, nullptr, m_screen, 0);
        obj_blessings_Draw_75(screen, screen);
        return recorder.Calls();
    }
    // Dividing a drawn x by this gives its place in the 1920 layout, where the middle is 960.
    static double ScaleX() { return CallBuiltin("view_get_wport", 0).real() / 1920; }
};

TEST_F(BlessingScreenOverlayTest, TheLevelPointRowSetsTheHeldPointsAgainstTheNextUpgrade) {
    struct Icon {
        double x;
        double colour;
    };
    constexpr double kS = kSilver;
    constexpr double kW = kWhite;
    constexpr double kD = kDarkGray;
    const struct {
        const char* name;
        double level, held;
        std::vector<Icon> icons;
    } cases[] = {
        {"top level", 5, 3, {{-1.35, kS}, {-0.45, kS}, {0.45, kS}}},
        {"exact", 2, 3, {{-1.35, kW}, {-0.45, kW}, {0.45, kW}}},
        {"surplus", 1, 5, {{-2.3083, kS}, {-1.475, kS}, {-0.6417, kS}, {0.6417, kW}, {1.475, kW}}},
        {"short", 3, 1, {{-1.5083, kW}, {-0.1917, kD}, {0.675, kD}, {1.5417, kD}}},
        {"none held", 1, 0, {{-0.7083, kD}, {0.225, kD}}},
        {"nothing at all", 5, 0, {}},
    };
    // Doubled because the unit used in the table is twice the sprite's own width.
    const double width = CallBuiltin("sprite_get_width", spr::spr_1682).real() * 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithHealerAt(c.level);
        SetPoints(c.held);
        std::vector<Icon> icons;
        for (const RecordedCall& call : Overlay({"draw_sprite_ext"})) {
            const std::vector<double> n = call.Numbers();
            // Keeps the opaque icons of image 0 only; index 8 is the alpha and index 7 the colour
            // of draw_sprite_ext.
            if (n[0] != spr::spr_1682 || n[1] != 0 || n[8] != 1) continue;
            icons.push_back({(n[2] / ScaleX() - 960) / width, n[7]});
        }
        // Stops the case on a wrong count, so the loop below cannot index past the end of the
        // expected icons.
        ASSERT_EQ(icons.size(), c.icons.size());
        for (size_t i = 0; i < icons.size(); ++i) {
            EXPECT_NEAR(icons[i].x, c.icons[i].x, 1e-3) << i;
            EXPECT_EQ(icons[i].colour, c.icons[i].colour) << i;
        }
        CallBuiltin("instance_destroy", m_screen);
    }
}

TEST_F(BlessingScreenOverlayTest, TwentySurplusPointsSpanTenIconWidthsAndTheFirstRunDrawsThemOnOneSpot) {
    // At level 5 nothing is left to buy, so all twenty points form a single run without a gap.
    OpenWithHealerAt(5);
    SetPoints(20);
    const double width = CallBuiltin("sprite_get_width", spr::spr_1682).real() * 2;
    // The spread multiplies each icon's distance from the middle. At 1 the icons stand half a
    // width apart, from -5 to 4.5 widths; at 0 they all lie on 960.
    for (double spread : {1.0, 0.0}) {
        SCOPED_TRACE(spread);
        SetScreen(var::point_lerp_x, spread);
        std::vector<double> xs;
        for (const RecordedCall& call : Overlay({"draw_sprite_ext"}))
            if (call.Numbers()[0] == spr::spr_1682) xs.push_back(call.Numbers()[2] / ScaleX());
        ASSERT_EQ(xs.size(), 20u);
        EXPECT_NEAR(xs.front() - 960, -5 * width * spread, 1e-6);
        EXPECT_NEAR(xs.back() - 960, 4.5 * width * spread, 1e-6);
    }
}

/// A damaged profile's points: 10^9 icons, or 10^9 missing ones for -10^9, drawn every frame held
/// the game for ever.
TEST_F(BlessingScreenOverlayTest, TheRowShowsAtMostSixtyPointsAndNoneBelowNothing) {
    const struct {
        double held;
        size_t icons;
    } cases[] = {{60, 60}, {1e9, 60}, {-1e9, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        // The negative case needs a card that still has a price: level 1 costs 2, so two missing
        // icons are drawn and the debt adds none. The other cases use level 5, where only held
        // points are drawn.
        OpenWithHealerAt(c.held < 0 ? 1 : 5);
        SetPoints(c.held);
        size_t icons = 0;
        for (const RecordedCall& call : Overlay({"draw_sprite_ext"}))
            if (call.Numbers()[0] == spr::spr_1682 && call.Numbers()[1] == 0 && call.Numbers()[8] == 1)
                ++icons;
        EXPECT_EQ(icons, c.icons) << "a level-1 card costs 2 points, all missing";
        CallBuiltin("instance_destroy", m_screen);
    }
}

TEST_F(BlessingScreenOverlayTest, ThePromptsTakeTheKeyboardOrThePadFormAndHideBehindTheConsole) {
    const struct {
        const char* name;
        double inputType;
        bool console;
        std::vector<std::string> prefixes;
        size_t glyphs;
    } cases[] = {
        {"keyboard", 0, false, {"[SPACE] ", "[E] ", "[ESC] "}, 0},
        {"pad", 1, false, {"", "", ""}, 3},
        {"console", 0, true, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithHealerAt(0);
        SetGlobal(var::input_type, c.inputType);
        SetGlobal(var::button_prompts, spr::spr_1682);
        // An instance of obj_debugger stands for the open console, and -1 records that none was
        // made.
        const int32_t console =
            c.console ? CallBuiltin("instance_create_layer", 0, 0, "Instances", obj::obj_debugger).int32()
                      : -1;
        const auto calls = Overlay({"draw_sprite_ext", "draw_text_transformed"});
        std::vector<std::string> prompts;
        size_t glyphs = 0;
        for (const RecordedCall& call : calls) {
            // Prompts are told from other drawing by position: glyphs stand at x = 64 and prompt
            // texts start left of 100. The x is argument 2 of the sprite call but argument 0 of
            // the text call, whose argument 2 is the string.
            if (call.name == "draw_sprite_ext" && call.args[2].real() == 64) ++glyphs;
            if (call.name == "draw_text_transformed" && call.args[0].real() < 100)
                prompts.push_back(call.args[2].text());
        }
        ASSERT_EQ(prompts.size(), c.prefixes.size());
        for (size_t i = 0; i < prompts.size(); ++i)
            EXPECT_EQ(prompts[i].rfind(c.prefixes[i], 0), 0u) << prompts[i];
        EXPECT_EQ(glyphs, c.glyphs);
        // Removed along with the screen, so a case added after this one would not find its prompts
        // hidden.
        if (console >= 0) CallBuiltin("instance_destroy", console);
        CallBuiltin("instance_destroy", m_screen);
    }
}

} // namespace
} // namespace vornak::game::testing
