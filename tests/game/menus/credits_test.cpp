/*
 * Drives the end credits by game steps, key presses and direct calls of their draw handler, then
 * reads back variables and recorded draw calls. The fixture leaves one credits instance in an
 * empty room, and the helpers look that instance up again on each call, so no pointer is kept
 * across steps. The rolling tests advance the game at a delta of one, so their step counts can be
 * compared. The drawing tests set the state by hand instead and record a single draw.
 */
#include <map>
#include <string>
#include <vector>

#include "tests/game/menus/pause_menu_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

// The gap between two names of one row. RowShape splits on exactly this run, so a shorter gap in
// the credits would make two names count as one.
const std::string kSpacer(13, ' ');
// Bounds the roll in steps, so credits that never clear check_next end the loop instead of hanging
// the run.
constexpr int kRollCap = 10000;

/// The credits made in a level room, as the game end makes them, with nothing else taking input.
class CreditsTest : public PauseMenuTest {
  protected:
    // The pause menu goes before the credits come, so Enter reaches the credits alone. The closing
    // assertion protects the helpers, which dereference FirstOf without a check: a fatal failure
    // in SetUp keeps the test body from running.
    void SetUp() override {
        PauseMenuTest::SetUp();
        EnterRoom(room::rm_empty);
        CallBuiltin("instance_destroy", obj::obj_pause_menu);
        CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_credits);
        ASSERT_EQ(InstanceCount(obj::obj_credits), 1);
    }
    // Without an index this reads the variable as a whole, which is how the array of titles is
    // handed to array_length_1d.
    static Value Credits(int32_t slot, int32_t index = kNoArrayIndex) {
        return GetVariable(FirstOf(obj::obj_credits)->id, slot, index);
    }
    static void SetCredits(int32_t slot, const Value& value) {
        SetVariable(FirstOf(obj::obj_credits)->id, slot, value);
    }
    // Empty parts are kept: an empty text gives one empty part and "a\n" gives "a" and "". The
    // separator must not be empty, since the search would then never move forward.
    static std::vector<std::string> Split(const std::string& text, const std::string& by) {
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t at = text.find(by); at != std::string::npos; at = text.find(by, start)) {
            parts.push_back(text.substr(start, at - start));
            start = at + by.size();
        }
        // The rest after the last separator is added even when empty, so the result has at least
        // one part.
        parts.push_back(text.substr(start));
        return parts;
    }
    /// The number of names in each row of page `page`.
    static std::vector<size_t> RowShape(int32_t page) {
        // Rows are split on newlines first and names on the spacer second, so two names above a
        // single one give {2, 1}.
        std::vector<size_t> shape;
        for (const std::string& row : Split(Credits(var::credit_name, page).text(), "\n"))
            shape.push_back(Split(row, kSpacer).size());
        return shape;
    }
    // Calls the handler outside a game step, with the instance as both arguments, so a recorder
    // around it holds this one draw and nothing of the rest of the frame.
    static void Draw() {
        CInstance* credits = FirstOf(obj::obj_credits);
        obj_credits_Draw_64(credits, credits);
    }
    static void SetPort(int32_t width, int32_t height) {
        CallBuiltin("view_set_wport", 0, width);
        CallBuiltin("view_set_hport", 0, height);
    }
};

TEST_F(CreditsTest, TheTwentyThreePagesHaveTheirTitlesAndRowsOfNames) {
    // Asserted before the loop, because the pages are read by index up to 22.
    ASSERT_EQ(CallBuiltin("array_length_1d", Credits(var::credit_title)).real(), 23);
    // One inner list for each page and one number for each row: page 19 is {2, 2, 2, 2, 2, 1}, six
    // rows with eleven names.
    const std::vector<std::vector<size_t>> shapes{
        {1}, {2, 2, 2}, {1}, {2}, {1},       {1}, {1, 2, 2},          {2, 2}, {1}, {1},      {1}, {1}, {1},
        {2}, {2, 2},    {1}, {2}, {1, 2, 1}, {1}, {2, 2, 2, 2, 2, 1}, {1, 1}, {1}, {2, 2, 2}};
    for (int32_t page = 0; page < 23; ++page)
        EXPECT_EQ(RowShape(page), shapes[static_cast<size_t>(page)]) << "page " << page;
    EXPECT_EQ(Credits(var::credit_title, 0).text(), Localised("End_Credits", "developed_by"));
    EXPECT_EQ(Credits(var::credit_title, 1).text(), "Palewick");
    EXPECT_EQ(Credits(var::credit_name, 0).text(), "Palewick");
    EXPECT_EQ(Credits(var::credit_title, 22).text(), Localised("End_Credits", "special_thanks_to"));
    const std::string one = Credits(var::credit_name, 2).text();
    EXPECT_THAT(one, ::testing::Not(::testing::HasSubstr("\n")));
    EXPECT_THAT(one, ::testing::Not(::testing::HasSubstr(kSpacer)));
    const std::string testers = Credits(var::credit_name, 19).text();
    // A newline at either end would show as an empty row above or below the names.
    EXPECT_NE(testers.front(), '\n');
    EXPECT_NE(testers.back(), '\n');
    // The first page is up before any step, and credit_phase is already 1 then, so the phase runs
    // one ahead of the page index. The roll test relies on this.
    EXPECT_EQ(Credits(var::current_title).text(), Credits(var::credit_title, 0).text());
    EXPECT_EQ(Credits(var::credit_phase).real(), 1);
    // Entry 4 lies at 90 degrees and a distance of 2. Screen y grows downward, so up is -2, and
    // the tolerance takes up the rounding of the cosine, which does not come out as exactly 0.
    EXPECT_NEAR(Credits(var::xoff, 4).real(), 0, 1e-9);
    EXPECT_NEAR(Credits(var::yoff, 4).real(), -2, 1e-9) << "90 degrees is up the screen";
}

TEST_F(CreditsTest, ThePagesRollInOrderThenTheLogoAndThePromptComeUp) {
    // Both lists grow together, one entry for each page seen. They start with the first page,
    // which no step has to bring up.
    std::vector<std::string> shown{Credits(var::current_title).text()};
    std::vector<int> durations{0};
    for (int i = 0; i < kRollCap && static_cast<bool>(Credits(var::check_next)); ++i) {
        StepAtDeltaOne();
        // Counted before the title is read, so the step that turns a page belongs to the page it
        // ends.
        ++durations.back();
        const std::string title = Credits(var::current_title).text();
        // The title alone would miss a turn between two pages with equal titles. The phase catches
        // it: with one page noted it is 1, and a step that makes it 2 adds the next entry.
        if (title != shown.back() || Credits(var::credit_phase).real() != static_cast<double>(shown.size())) {
            shown.push_back(title);
            durations.push_back(0);
        }
        EXPECT_FALSE(static_cast<bool>(Credits(var::show_logo)) &&
                     static_cast<bool>(Credits(var::check_next)));
    }
    ASSERT_EQ(shown.size(), 24u) << "23 pages and the empty end";
    for (int32_t page = 0; page < 23; ++page)
        EXPECT_EQ(shown[static_cast<size_t>(page)], Credits(var::credit_title, page).text());
    EXPECT_EQ(shown.back(), "");
    EXPECT_EQ(Credits(var::current_credits).text(), "");
    // Lengths are compared with each other, not with fixed step counts. Page 1 is the measure for
    // pages 2 to 22, and the empty end at index 23 is left out.
    EXPECT_GT(durations[0], durations[1]) << "the first page holds 180, the others 120";
    for (size_t page = 2; page < 23; ++page)
        EXPECT_EQ(durations[page], durations[1]) << "page " << page;
    EXPECT_TRUE(static_cast<bool>(Credits(var::show_logo)));
    EXPECT_TRUE(static_cast<bool>(Credits(var::show_button)));
    // Twelve steps bring the logo to full strength. Its alpha may end slightly above 1 but must
    // not go on growing, hence the upper bound.
    StepAtDeltaOne(12);
    EXPECT_GE(Credits(var::logo_alpha).real(), 1);
    EXPECT_LT(Credits(var::logo_alpha).real(), 1.1);
}

TEST_F(CreditsTest, TheFirstPressShowsThePromptAndTheSecondLeavesThroughTheBlackFade) {
    // Fifty steps are still within the first page, so the roll is running when the key comes.
    StepAtDeltaOne(50);
    StepPressing(input::kKeyEnter);
    EXPECT_TRUE(static_cast<bool>(Credits(var::show_button)));
    EXPECT_TRUE(static_cast<bool>(Credits(var::check_next))) << "the roll goes on";
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 0);
    StepAtDeltaOne(3);
    // Taken just before the second press, so that a reset of the alpha on leaving would show as a
    // drop.
    const double promptAlpha = Credits(var::button_alpha).real();
    StepPressing(input::kKeyEnter);
    ASSERT_EQ(InstanceCount(obj::obj_fadein_black), 1);
    EXPECT_FALSE(static_cast<bool>(Credits(var::show_button)));
    EXPECT_GE(Credits(var::button_alpha).real(), promptAlpha) << "the prompt's alpha is kept";
    EXPECT_EQ(GetVariable(obj::obj_fadein_black, var::to_splash).real(), 1);
    EXPECT_EQ(GetVariable(obj::obj_fadein_black, var::to_menu).real(), 1);
    EXPECT_NEAR(GetVariable(obj::obj_fadein_black, var::keep_timer).real(), 29, 1e-3)
        << "30, counted once by the fade's draw";
    EXPECT_EQ(GetGlobal(var::to_vornak_splash).real(), 1);
    StepAtDeltaOne();
    // A further press during the leave must neither make a second fade nor bring the prompt back.
    StepPressing(input::kKeyEnter);
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1) << "leaving happens once";
    EXPECT_FALSE(static_cast<bool>(Credits(var::show_button)));
}

TEST_F(CreditsTest, PressesAreIgnoredWhileAFadeExists) {
    // The fade is there before the first press, so the count of one at the end is this instance
    // and not one the credits made.
    CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_fadein_black);
    StepPressing(input::kKeyEnter);
    StepAtDeltaOne();
    StepPressing(input::kKeyEnter);
    EXPECT_FALSE(static_cast<bool>(Credits(var::show_button)));
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1);
}

TEST_F(CreditsTest, OnlyTheStudiosPageTitleIsDrawnInTheNamesFont) {
    // Gives the popup font a known value that differs from the names font, so the recorded calls
    // can be told apart.
    SetGlobal(var::font_popup, font::font_default);
    SetPort(1920, 1080);
    struct Case {
        int32_t page;
        std::vector<double> fonts;
    };
    // The fonts are listed in call order. The popup font is set first on these pages; page 1 then
    // switches to the names font for its title and sets it again for the names, which makes three
    // calls instead of two.
    for (const Case& c : {Case{0, {font::font_default, font::font_credits_names}},
                          Case{1, {font::font_default, font::font_credits_names, font::font_credits_names}},
                          Case{5, {font::font_default, font::font_credits_names}}}) {
        SCOPED_TRACE(c.page);
        // Only the title changes here, while the phase and the names stay those of the first page,
        // so the choice of font must follow the title's text.
        SetCredits(var::current_title, Credits(var::credit_title, c.page));
        CallRecorder recorder{"draw_set_font"};
        Draw();
        std::vector<double> fonts;
        for (const RecordedCall& call : recorder.Calls())
            fonts.push_back(call.args[0].real());
        EXPECT_EQ(fonts, c.fonts);
    }
}

TEST_F(CreditsTest, APortOfTwiceTheSizeDoublesTheLayoutButNotTheRules) {
    SetGlobal(var::font_popup, font::font_default);
    SetGlobal(var::font_inventory_new, font::font_default);
    // Flags and alphas are set by hand so that one draw holds the page, the logo and the prompt
    // together, without rolling to the end.
    SetCredits(var::show_logo, 1);
    SetCredits(var::show_button, 1);
    SetCredits(var::text_alpha, 1);
    SetCredits(var::credit_alpha, 1);
    std::map<int32_t, std::vector<RecordedCall>> lines, texts, sprites;
    for (int32_t scale : {1, 2}) {
        SetPort(1920 * scale, 1080 * scale);
        CallRecorder recorder{"draw_line_width", "draw_text_transformed", "draw_sprite_ext"};
        Draw();
        lines[scale] = recorder.CallsOf("draw_line_width");
        texts[scale] = recorder.CallsOf("draw_text_transformed");
        sprites[scale] = recorder.CallsOf("draw_sprite_ext");
    }
    ASSERT_EQ(lines[1].size(), 2u);
    // The rules lie at a fifth and four fifths of the port's height: 216 of 1080, then 432 and
    // 1728 of 2160. The last number is the line width, which stays 3 at both sizes.
    EXPECT_EQ(lines[1][0].Numbers(), (std::vector<double>{0, 216, 1920, 216, 3}));
    EXPECT_EQ(lines[2][0].Numbers(), (std::vector<double>{0, 432, 3840, 432, 3}));
    EXPECT_EQ(lines[2][1].Numbers(), (std::vector<double>{0, 1728, 3840, 1728, 3}));
    ASSERT_GE(texts[1].size(), 130u) << "title and names, each over 64 glow copies";
    // A text takes 65 draws, 64 glow copies and then the text itself, so index 64 is the title.
    // Its x of 1920 is the middle of a port 3840 wide, and its y is 40 above the upper rule.
    const std::vector<double> title = {texts[2][64].args[0].real(), texts[2][64].args[1].real(),
                                       texts[2][64].args[3].real(), texts[2][64].args[4].real()};
    EXPECT_EQ(title, (std::vector<double>{1920, 432 - 40, 2, 2}));
    // Measures how far the first glow copy stands from its title, which leaves the title's own
    // position out of the comparison.
    EXPECT_NEAR(texts[2][0].args[1].real() - texts[2][64].args[1].real(),
                2 * (texts[1][0].args[1].real() - texts[1][64].args[1].real()), 1e-9)
        << "the glow's radius doubles";
    ASSERT_EQ(sprites[1].size(), sprites[2].size());
    for (size_t i = 0; i < sprites[1].size(); ++i) {
        // Arguments 2 to 5 of draw_sprite_ext are x, y and the two scales.
        for (size_t arg : {2u, 3u, 4u, 5u})
            EXPECT_NEAR(sprites[2][i].args[arg].real(), 2 * sprites[1][i].args[arg].real(), 1e-9)
                << "sprite draw " << i << " argument " << arg;
    }
    // Index 4 is the horizontal scale: 3 for the backdrop times 2 for the port.
    EXPECT_EQ(sprites[2][0].Numbers()[4], 6) << "the backdrop is drawn three times its size";
}

} // namespace
} // namespace vornak::game::testing
