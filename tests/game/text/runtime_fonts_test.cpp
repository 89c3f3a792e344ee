/*
 * Checks which fonts scr_set_fonts makes for a language, where it stores them and what
 * scr_reset_fonts deletes. The fonts end up in a grid on the localisation handler instance and in
 * globals that hold the selected ones, so SetUp steps the game until that handler exists. SetFonts
 * sets the language, runs the script and returns the recorded font_add calls, which the tests
 * compare with the grid and the globals.
 */
#include <string>
#include <vector>

#include "engine/world/variables/variable_services.h"
#include "tests/game/render/render_test.h"
#include "tests/game/text/text_test.h"

namespace vornak::game::testing {
namespace {

constexpr int kFontStepCap = 200;

/// The platform facts of the Xbox One.
class XboxOneShell final : public ShellVariableServices {
  public:
    std::int32_t OsType() override { return 15; }
};

struct MadeFont {
    std::string file;
    double size;
};

class RuntimeFontsTest : public TextTest {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        // The cap ends the loop if the handler never appears, and the assertion after it then
        // reports the failure.
        for (int i = 0; i < kFontStepCap && InstanceCount(obj::obj_localization_handler) == 0; ++i) {
            Step();
        }
        ASSERT_EQ(InstanceCount(obj::obj_localization_handler), 1);
    }
    /// scr_set_fonts for `language`; the fonts it made, in order.
    std::vector<MadeFont> SetFonts(int language) {
        SetGlobal(var::language, language);
        CallRecorder recorder({"font_add"});
        Script(scr_set_fonts);
        std::vector<MadeFont> made;
        for (const RecordedCall& call : recorder.CallsOf("font_add")) {
            // ASSERT macros need a function that returns void, so the checks in here are EXPECT.
            EXPECT_EQ(call.args.size(), 6U);
            EXPECT_EQ(call.args[4].real(), 0);
            EXPECT_EQ(call.args[5].real(), 200);
            made.push_back({call.args[0].text(), call.args[1].real()});
        }
        return made;
    }
    // Reads the grid from the live handler, so it cannot be used once a test has destroyed that
    // instance.
    static Value FontCell(int row, int column) {
        return Element(GetVariable(obj::obj_localization_handler, var::font), ElementIndex(row, column));
    }
    static std::vector<double> Sizes(const std::vector<MadeFont>& made) {
        std::vector<double> sizes;
        for (const MadeFont& font : made) {
            sizes.push_back(font.size);
        }
        return sizes;
    }
};

TEST_F(RuntimeFontsTest, BuildsTheDefaultSetForEnglishAndSelectsItsFonts) {
    const std::vector<MadeFont> made = SetFonts(17);
    ASSERT_EQ(Sizes(made), (std::vector<double>{32, 62, 20, 25, 42}));
    for (const MadeFont& font : made) {
        EXPECT_EQ(font.file, "Caudex.ttf");
    }
    EXPECT_EQ(GetGlobal(var::font_inventory_small).real(), 1);
    EXPECT_EQ(GetGlobal(var::font_hud_numbers).real(), 2);
    // The five globals hold five indexes in a row, so they are compared with font_hud and not with
    // fixed numbers. The small inventory font and the HUD numbers keep the fixed indexes 1 and 2.
    const double hud = GetGlobal(var::font_hud).real();
    EXPECT_EQ(GetGlobal(var::font_splash).real(), hud + 1);
    EXPECT_EQ(GetGlobal(var::font_inventory_new).real(), hud + 2);
    EXPECT_EQ(GetGlobal(var::font_loading).real(), hud + 3);
    EXPECT_EQ(GetGlobal(var::font_popup).real(), hud + 4);
    for (const int row : {3, 10, 17}) {
        EXPECT_EQ(FontCell(row, 1).real(), 1) << row;
        EXPECT_EQ(FontCell(row, 2).real(), hud) << row;
    }
}

TEST_F(RuntimeFontsTest, RussianMakesASmallFontFirst) {
    const std::vector<MadeFont> made = SetFonts(21);
    ASSERT_EQ(Sizes(made), (std::vector<double>{12, 32, 62, 20, 25, 42}));
    EXPECT_EQ(made[0].file, "Spectral-Medium.ttf");
    EXPECT_EQ(GetGlobal(var::font_inventory_small).real(), 1);
    // The extra font of size 12 is made just before the others, which puts its index one below
    // font_hud. It goes into the grid, while font_inventory_small stays at 1.
    EXPECT_EQ(FontCell(7, 1).real(), GetGlobal(var::font_hud).real() - 1);
}

TEST_F(RuntimeFontsTest, TheXboxOneMakesEverySetAndTheDefaultLanguagesShareOne) {
    XboxOneShell xbox;
    ShellVariableServices* previous = Variable_SetShellServices(&xbox);
    const std::vector<MadeFont> made = SetFonts(4);
    // The services object is local to this test, so the previous one must be back before the test
    // ends or the engine would keep a dangling pointer.
    Variable_SetShellServices(previous);
    EXPECT_EQ(made.size(), 21U);
    for (const int row : {3, 4, 5, 6}) {
        for (int column = 0; column < 6; ++column) {
            // Equal indexes mean that rows 3 to 6 share the same fonts and not separate copies of
            // them.
            EXPECT_EQ(FontCell(row, column).real(), FontCell(3, column).real()) << row << "," << column;
        }
    }
    EXPECT_EQ(FontCell(8, 0).real(), FontCell(22, 0).real());
    EXPECT_NE(FontCell(8, 0).real(), FontCell(9, 0).real());
}

TEST_F(RuntimeFontsTest, ResetDeletesTheFiveSelectedFontsOnce) {
    SetFonts(17);
    CallRecorder recorder({"font_delete"});
    Script(scr_reset_fonts);
    EXPECT_EQ(recorder.CallsOf("font_delete").size(), 5U);
    Script(scr_reset_fonts);
    // The recorder counts over both resets, so a total still at 5 means that the second one
    // deleted nothing.
    EXPECT_EQ(recorder.CallsOf("font_delete").size(), 5U);
    EXPECT_TRUE(static_cast<bool>(CallBuiltin("font_exists", 1)));
    const double before = GetGlobal(var::font_hud).real();
    SetFonts(17);
    // The new font must get a higher index than the value font_hud had after the resets.
    EXPECT_GT(GetGlobal(var::font_hud).real(), before);
}

// Runs on the plain TextTest fixture, so this file's SetUp does not step the game first and
// SetFonts is never called.
TEST_F(TextTest, ResetBeforeAnyFontIsMadePassesTheUnsetGlobalsOver) {
    CallRecorder recorder({"font_delete"});
    EXPECT_EQ(ErrorOf([] { Script(scr_reset_fonts); }), "");
    EXPECT_TRUE(recorder.CallsOf("font_delete").empty());
}

TEST_F(RuntimeFontsTest, ALanguageWithoutARowTakesTheDefaultRow) {
    SetFonts(17);
    SetGlobal(var::language, 30);
    // Started after the first build, so the fonts made for 17 are not counted: language 30 must
    // make none and take font_hud from row 3, built before.
    CallRecorder recorder({"font_add"});
    Script(scr_set_fonts);
    EXPECT_TRUE(recorder.CallsOf("font_add").empty());
    EXPECT_EQ(GetGlobal(var::font_hud).real(), FontCell(3, 2).real());
}

TEST_F(RuntimeFontsTest, NoHandlerMeansNoFont) {
    SetFonts(17);
    const double hud = GetGlobal(var::font_hud).real();
    CallBuiltin("instance_destroy", obj::obj_localization_handler);
    // Language 18 differs from the one already built, yet without the handler no font is made and
    // font_hud keeps its value.
    EXPECT_TRUE(SetFonts(18).empty());
    EXPECT_EQ(GetGlobal(var::font_hud).real(), hud);
}

} // namespace
} // namespace vornak::game::testing
