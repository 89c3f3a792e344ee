/*
 * Checks the row of entry marks on the page, the rails above and below it and the arrow at each
 * end, from the shapes recorded in one draw. Colour and alpha are set by calls of their own, so
 * Ribbon replays the calls in order and gives each shape the pair in force at that moment. The
 * halo's alpha of 0.05 marks where the ribbon starts, and the first rectangle at another alpha
 * ends it. Shapes and Of build on Ribbon, and each call to them draws the page anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/facade/script_constants.h"
#include "tests/game/bestiary/bestiary_browser_test.h"

namespace vornak::game::testing {
namespace {

/// One shape of the ribbon with the draw colour and alpha it was drawn in.
struct Shape {
    std::string name;
    std::vector<double> args;
    // The colour last set before the shape was drawn, or -1 if the draw had set none by then.
    double colour;
    double alpha;
};

/// The Grove's 15 entries, every one viewed, on the first.
class BestiaryRibbonTest : public BestiaryBrowserTest {
  protected:
    void SetUp() override {
        BestiaryBrowserTest::SetUp();
        ViewAll(kGrove);
        OpenShown(kGrove);
        // Opening leaves the offset at 164, which would push the right arrow out by 12.
        SetBrowser(var::icon_offset_x, 0);
    }
    void Port(double width, double height) const {
        CallBuiltin("view_set_wport", 0, width);
        CallBuiltin("view_set_hport", 0, height);
    }
    /// The halo's shapes (drawn at alpha 0.05) and the ribbon's own, up to the text panel's band,
    /// the first rectangle not in the halo.
    void Ribbon(std::vector<Shape>& halo, std::vector<Shape>& shapes) const {
        double colour = -1, alpha = -1;
        bool started = false;
        // The setters and the shapes have to be recorded together, as only their common order
        // tells which colour and alpha a shape was drawn in.
        for (const RecordedCall& call : Draw({"draw_set_colour", "draw_set_alpha", "draw_circle",
                                              "draw_triangle", "draw_line_width", "draw_rectangle"})) {
            const std::vector<double> n = call.Numbers();
            if (call.name == "draw_set_colour") {
                colour = n[0];
            } else if (call.name == "draw_set_alpha") {
                alpha = n[0];
                // Stays true once set, so that the shapes drawn after the halo, at other alphas,
                // are still collected.
                if (alpha == 0.05) started = true;
            } else if (started && alpha != 0.05 && call.name == "draw_rectangle") {
                return;
            } else if (started) {
                (alpha == 0.05 ? halo : shapes).push_back({call.name, n, colour, alpha});
            }
        }
    }
    std::vector<Shape> Shapes() const {
        std::vector<Shape> halo, shapes;
        Ribbon(halo, shapes);
        return shapes;
    }
    std::vector<Shape> Of(const std::string& name) const {
        std::vector<Shape> found;
        for (const Shape& shape : Shapes())
            if (shape.name == name) found.push_back(shape);
        return found;
    }
    // Writes to the browser's loaded map, which the marks are coloured from; the stored records
    // stay as they are.
    void SetRecord(int32_t number, double record) const {
        CallBuiltin(builtin::ds_map_replace, Browser(var::current_bestiary), number, record);
    }
};

// Compares only the leading arguments, so a test may leave out the trailing outline flag. A failed
// ASSERT_GE leaves this helper but not the calling test.
void ExpectArgs(const std::vector<double>& args, const std::vector<double>& expected) {
    ASSERT_GE(args.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(args[i], expected[i], 1e-3) << i;
}

TEST_F(BestiaryRibbonTest, FifteenEntriesStandBetweenTheRailsAndTheArrows) {
    std::vector<Shape> halo, shapes;
    Ribbon(halo, shapes);
    // That is 32 copies of each of the ribbon's 19 shapes: 15 marks, 2 rails and 2 arrows.
    EXPECT_EQ(halo.size(), 608u);
    std::vector<Shape> marks, rails, arrows;
    // Whatever is neither a circle nor a line lands in arrows, so the size check there also
    // catches a stray shape.
    for (const Shape& shape : shapes)
        (shape.name == "draw_circle"       ? marks
         : shape.name == "draw_line_width" ? rails
                                           : arrows)
            .push_back(shape);
    ASSERT_EQ(marks.size(), 15u);
    // The 14 gaps of 40 make 560, centred on 960: the marks run from 680 to 1240, as do the rails.
    // The arrows' bases stand 40 further out, at 640 and 1280.
    for (size_t k = 0; k < marks.size(); ++k)
        ExpectArgs(marks[k].args, {680.0 + 40 * k, 610, 10, 0});
    ASSERT_EQ(rails.size(), 2u);
    ExpectArgs(rails[0].args, {680, 585, 1240, 585, 3});
    ExpectArgs(rails[1].args, {680, 635, 1240, 635, 3});
    ASSERT_EQ(arrows.size(), 2u);
    ExpectArgs(arrows[0].args, {640, 590, 640, 630, 600, 610, 0});
    ExpectArgs(arrows[1].args, {1280, 590, 1280, 630, 1320, 610, 0});
    EXPECT_EQ(arrows[0].colour, kDarkGray) << "no entry before the first";
    EXPECT_EQ(arrows[1].colour, kSilver);
}

TEST_F(BestiaryRibbonTest, MarksTakeTheColourOfTheirRecordAndTheShownEntrySilver) {
    const struct {
        const char* name;
        int32_t shown;
        std::vector<std::pair<double, double>> marks; // colour and alpha of entries 0 to 3
    } cases[] = {
        {"on the first", 0, {{kSilver, 1}, {kDarkGray, 0.15}, {kRed, 0.3}, {kRed, 0.3}}},
        {"on the third", 2, {{kDarkGray, 1}, {kDarkGray, 0.15}, {kSilver, 1}, {kSilver, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetRecord(0, 1);
        SetRecord(1, 0);
        SetRecord(2, 2);
        // Entry 3 has no record and so no colour of its own: it is drawn like the mark before it,
        // red at 0.3 after the discovered entry 2, or silver at 1 when entry 2 is the shown one.
        CallBuiltin("ds_map_delete", Browser(var::current_bestiary), 3);
        SetBrowser(var::current_entry, c.shown);
        // Both fields are set because no step runs here to carry out the move.
        SetBrowser(var::previous_entry, c.shown);
        const std::vector<Shape> marks = Of("draw_circle");
        for (size_t k = 0; k < c.marks.size(); ++k) {
            EXPECT_EQ(marks[k].colour, c.marks[k].first) << k;
            EXPECT_EQ(marks[k].alpha, c.marks[k].second) << k;
        }
    }
}

TEST_F(BestiaryRibbonTest, ASingleEntryStandsAloneBetweenTwoDarkArrows) {
    // The highest entry number is now 0, which leaves one mark at the centre, 960. The arrows keep
    // their distance of 40 from it, and both are dark as there is no neighbour on either side.
    SetBrowser(var::current_entry_max, 0);
    const std::vector<Shape> marks = Of("draw_circle");
    ASSERT_EQ(marks.size(), 1u);
    ExpectArgs(marks[0].args, {960, 610, 10});
    EXPECT_EQ(marks[0].colour, kSilver);
    const std::vector<Shape> arrows = Of("draw_triangle");
    ExpectArgs(arrows[0].args, {920, 590, 920, 630, 880, 610});
    ExpectArgs(arrows[1].args, {1000, 590, 1000, 630, 1040, 610});
    EXPECT_EQ(arrows[0].colour, kDarkGray);
    EXPECT_EQ(arrows[1].colour, kDarkGray);
}

TEST_F(BestiaryRibbonTest, TheArrowOnTheSideOfTheSlideIsPushedOutByAQuarterUpToTwelve) {
    const struct {
        // A negative offset pushes the left arrow and a positive one the right: 20 / 4 = 5 and 16
        // / 4 = 4, while 164 / 4 = 41 is cut to 12. The quarters are exact, so the ribbon uses the
        // offset as it was before this draw eased it.
        double offset, left, right;
    } cases[] = {{-164, 600 - 12, 1320}, {20, 600, 1320 + 5}, {-16, 600 - 4, 1320}, {0, 600, 1320}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        SetBrowser(var::icon_offset_x, c.offset);
        const std::vector<Shape> arrows = Of("draw_triangle");
        // Argument 4 is the x of the triangle's third point, its tip.
        EXPECT_NEAR(arrows[0].args[4], c.left, 1e-9);
        EXPECT_NEAR(arrows[1].args[4], c.right, 1e-9);
    }
}

TEST_F(BestiaryRibbonTest, TheSpacingFollowsThePortWidthAndTheLineItsHeight) {
    const struct {
        // The step is the width over 192, so 1280 gives 20/3 and 2560 gives 40/3. It is the radius
        // of a mark, and four of them separate two marks. The line stands at 610 of 1080, so a
        // height of 720 puts it at 1220/3.
        double width, height, step, y;
    } ports[] = {{1280, 720, 20.0 / 3, 1220.0 / 3}, {2560, 1080, 40.0 / 3, 610}};
    for (const auto& port : ports) {
        SCOPED_TRACE(port.width);
        Port(port.width, port.height);
        const std::vector<Shape> marks = Of("draw_circle");
        ASSERT_EQ(marks.size(), 15u);
        EXPECT_NEAR(marks[1].args[0] - marks[0].args[0], 4 * port.step, 1e-6);
        // Mark 7 is the middle one of the 15, so it stands at half the port's width.
        EXPECT_NEAR(marks[7].args[0], port.width * 0.5, 1e-6);
        EXPECT_NEAR(marks[0].args[1], port.y, 1e-6);
        EXPECT_NEAR(marks[0].args[2], port.step, 1e-6);
        EXPECT_EQ(Of("draw_line_width")[0].args[4], 3) << "the rails stay three pixels wide";
    }
}

} // namespace
} // namespace vornak::game::testing
