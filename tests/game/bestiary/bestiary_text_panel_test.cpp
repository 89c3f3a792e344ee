/*
 * Checks how the browser draws its text panel by recording the draw calls of a frame and comparing
 * their arguments. Tests set browser variables such as text_data, text_scroll and text_surface,
 * then read the calls through Panel and PanelOf. Each of those helpers draws a new frame, and
 * drawing also changes state: it renders the text surface when update_text is set and then clears
 * the flag. The order of draws and checks therefore matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/facade/script_constants.h"
#include "tests/game/bestiary/bestiary_browser_test.h"

namespace vornak::game::testing {
namespace {

/// The Grove's first entry shown, viewed, at 1920 x 1080.
class BestiaryTextPanelTest : public BestiaryBrowserTest {
  protected:
    void SetUp() override {
        BestiaryBrowserTest::SetUp();
        ViewAll(kGrove);
        OpenShown(kGrove);
    }
    /// The panel's calls: those after the ribbon, from its translucent band on.
    std::vector<RecordedCall> Panel(std::initializer_list<const char*> names) const {
        // The start of the panel is found by its alpha of 0.3, so the names must include
        // "draw_set_alpha". Without it, or when no such call is drawn, the result is empty.
        std::vector<RecordedCall> calls = Draw(names);
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].name == "draw_set_alpha" && calls[i].args[0].real() == 0.3)
                return {calls.begin() + static_cast<std::ptrdiff_t>(i), calls.end()};
        return {};
    }
    /// The arguments of the panel's calls of `name`, a text as 0.
    std::vector<std::vector<double>> PanelOf(const char* name) const {
        std::vector<std::vector<double>> found;
        // The alpha calls are requested only so that Panel can find its start, and are dropped
        // again below unless they are the calls asked for.
        for (const RecordedCall& call : Panel({"draw_set_alpha", name})) {
            if (call.name != name) continue;
            std::vector<double>& numbers = found.emplace_back();
            for (const Value& arg : call.args)
                numbers.push_back(arg.kind() == KIND_STRING ? 0 : arg.real());
        }
        return found;
    }
    /// The thumb's rectangle: the panel's last.
    std::vector<double> Thumb() const { return PanelOf("draw_rectangle").back(); }
    // Compares only as many leading arguments as are expected, so {960, 526} checks a text's
    // position and ignores the rest. A call with too few arguments ends this helper but not the
    // test that called it.
    static void ExpectArgs(const std::vector<double>& args, const std::vector<double>& expected) {
        ASSERT_GE(args.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(args[i], expected[i], 1e-3) << i;
    }
};

TEST_F(BestiaryTextPanelTest, TheDefaultLayoutPlacesTheNameThePanelAndTheScrollBar) {
    SetBrowser(var::text_data, Layout(900, 300));
    Draw({});
    const std::vector<std::vector<double>> names = PanelOf("draw_text_transformed");
    ASSERT_EQ(names.size(), 49u) << "48 halo copies and the name";
    // The name comes last, after its halo copies, so that it lies on top of them.
    ExpectArgs(names.back(), {960, 526});
    const std::vector<std::vector<double>> rectangles = PanelOf("draw_rectangle");
    // The band runs from 646 to 1026 and is 380 high. The thumb test measures its text heights
    // against this.
    ExpectArgs(rectangles.front(), {0, 646, 1920, 1026, 0});
    const std::vector<std::vector<double>> lines = PanelOf("draw_line_width");
    ASSERT_EQ(lines.size(), 3u) << "two rules and the track";
    ExpectArgs(lines[0], {310, 646, 1610, 646, 3});
    ExpectArgs(lines[1], {310, 1023, 1610, 1023, 3});
    // The track is 252 long, from 710 to 962. The arrows below share its centre at x 408 and start
    // 3 beyond each end.
    ExpectArgs(lines[2], {408, 710, 408, 962, 3});
    const std::vector<std::vector<double>> arrows = PanelOf("draw_triangle");
    ASSERT_EQ(arrows.size(), 2u);
    ExpectArgs(arrows[0], {392, 707, 424, 707, 408, 682});
    ExpectArgs(arrows[1], {392, 965, 424, 965, 408, 990});
}

TEST_F(BestiaryTextPanelTest, AThumbFillsTheTrackWhenTheTextFitsAndMovesWithTheTargetScroll) {
    // The scroll range is the text height less the 380 of the band: -80, 0, -40 and 620 here.
    // Without a positive range the thumb fills the track less 4 at each end, 714 to 958. In the
    // deepest case it is about 16.26 long before that trim and runs from about 947.96 to 956.21.
    const struct {
        const char* name;
        double height, scroll, top, bottom;
    } cases[] = {
        {"fits", 300, 0, 714, 958},
        {"no range", 380, 0, 714, 958},
        {"range -40", 340, 0, 714, 958},
        // Range 620: a thumb of 40 / 620 of the track, moved 655 / 660 of the free track.
        {"deepest", 1000, -655, 710 + 655.0 / 660 * (252 - 40.0 / 620 * 252) + 4,
         710 + 655.0 / 660 * (252 - 40.0 / 620 * 252) + 40.0 / 620 * 252 - 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetBrowser(var::text_data, Layout(900, c.height));
        SetBrowser(var::text_scroll, c.scroll);
        const std::vector<double> thumb = Thumb();
        ExpectArgs(thumb, {408 - 7, c.top, 408 + 8, c.bottom});
        // A range of 0 must not end up as a divisor. This covers every argument of the call, while
        // the comparison above stops after the fourth.
        for (double n : thumb)
            EXPECT_TRUE(std::isfinite(n));
    }
}

TEST_F(BestiaryTextPanelTest, TheTextIsRenderedOnceAfterAnEntryChange) {
    GoTo(1);
    StepAtDeltaOne();
    EXPECT_EQ(Number(var::update_text), 1);
    // Draws one frame per call and counts how often the text surface becomes the target; other
    // surfaces don't count. The first call uses up the pending update, so the second has to find
    // none.
    const auto rebuilds = [&] {
        size_t count = 0;
        for (const RecordedCall& call : Draw({"surface_set_target"}))
            count += call.args[0].real() == Number(var::text_surface) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(rebuilds(), 1u);
    EXPECT_EQ(Number(var::update_text), 0);
    EXPECT_EQ(rebuilds(), 0u);
    // The finished surface is still drawn in every frame; only its rendering is saved.
    EXPECT_EQ(PanelOf("draw_surface_part_ext").size(), 49u) << "48 halo copies and the text";
}

TEST_F(BestiaryTextPanelTest, AMissingSurfaceSkipsThePanelAndANewOneIsRenderedAgain) {
    Draw({});
    // No surface has this id. The draw that notices it sets update_text, which is what makes a
    // later surface get its text.
    SetBrowser(var::text_surface, 99999);
    EXPECT_TRUE(PanelOf("draw_surface_part_ext").empty());
    EXPECT_EQ(PanelOf("draw_line_width").size(), 1u) << "the track alone, without the rules";
    EXPECT_EQ(Number(var::update_text), 1);
    const Value remade = CallBuiltin("surface_create", 1920, 400);
    SetBrowser(var::text_surface, remade);
    // The whole frame is recorded here, not just the part from the band on. The render must come
    // before the first copy, or the new surface would be drawn without its text; one render and 49
    // copies make 50 calls.
    const std::vector<RecordedCall> calls = Draw({"surface_set_target", "draw_surface_part_ext"});
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().name, "surface_set_target");
    EXPECT_EQ(calls.front().args[0].real(), remade.real());
    EXPECT_EQ(calls.size(), 50u);
}

} // namespace
} // namespace vornak::game::testing
