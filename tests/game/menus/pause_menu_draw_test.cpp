/*
 * Checks what the pause menu draws by recording the calls to the drawing builtins and reading
 * their arguments. A test opens the menu with OpenIn, may put its own buttons in with Show,
 * creates a CallRecorder and then calls Draw, which runs the draw event once outside the normal
 * frame. Positions are compared with each other or with LineHeight instead of fixed pixels, so
 * they hold for whatever size the font has.
 */
#include <string>
#include <vector>

#include "tests/game/menus/pause_menu_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

// Colours keep red in the lowest byte, so 255 is pure red.
constexpr double kRed = 255;

/// The menu opened in `room`, then drawn by hand, often on a menu of the test's buttons.
class MenuDrawTest : public PauseMenuTest {
  protected:
    void OpenIn(int32_t room) {
        EnterRoom(room);
        Reopen(room == room::rm_main_menu ? var::main_menu : var::pause_menu);
        // LineHeight measures with this same font, and a port of 1920 x 1080 is the base size that
        // the scaling test doubles.
        SetGlobal(var::font_hud, font::font_default);
        SetGlobal(var::language, 0);
        CallBuiltin("view_set_wport", 0, 1920);
        CallBuiltin("view_set_hport", 0, 1080);
    }
    static Value Slider(double value) {
        const Value button = Script(scr_button_create, "Music", 27);
        // The label shows the value times display_factor, so 0.35 reads as 35.
        Script(scr_button_add, button, menu::Key(ButtonProperty::style), 77, menu::Key(ButtonProperty::value),
               value, menu::Key(ButtonProperty::display_factor), 100);
        return button;
    }
    static Value Plain(const std::string& text) { return Script(scr_button_create, text, 14); }
    static void Show(const Value& menu) {
        SetMenuVariable(var::current_menu, menu);
        // ButtonDraws relies on button 0 being selected, because the outline copies then come
        // first in the record.
        SetMenuVariable(var::selected_button, 0);
    }
    /// The texts drawn for the buttons (the outline copies of the selected one left out), in order.
    static std::vector<RecordedCall> ButtonDraws(const CallRecorder& recorder) {
        std::vector<RecordedCall> draws = recorder.CallsOf("draw_text_ext_transformed");
        // The selected button takes five draws, four outline copies and then the text itself, so
        // dropping the first four leaves one draw per button: four buttons make eight draws, of
        // which four stay.
        if (draws.size() >= 5) draws.erase(draws.begin(), draws.begin() + 4);
        return draws;
    }
    static void Draw() {
        CInstance* menu = FirstOf(obj::obj_pause_menu);
        // The menu is passed as both self and other, and no step runs, so fades and input do not
        // change between the setup and the drawing.
        obj_pause_menu_Draw_75(menu, menu);
    }
    static double LineHeight() {
        // string_height measures in the current font, so the font has to be set first. A height of
        // 20 would give 20 * 0.85 + 8 = 25.
        CallBuiltin("draw_set_font", font::font_default);
        return CallBuiltin("string_height", "AA").real() * 0.85 + 8;
    }
};

TEST_F(MenuDrawTest, TheVeilShowsInGameButNotInTheMainMenuRoom) {
    for (int32_t room : {room::rm_main_menu, room::rm_empty}) {
        SCOPED_TRACE(room);
        OpenIn(room);
        CallRecorder recorder{"draw_sprite_ext", "draw_rectangle"};
        Draw();
        bool veil = false;
        // Other sprites may be drawn as well, so the veil is looked for among all the calls.
        for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext"))
            veil = veil || call.args[0].real() == spr::spr_1666;
        EXPECT_EQ(veil, room != room::rm_main_menu);
        EXPECT_EQ(recorder.CallsOf("draw_rectangle").size(), room != room::rm_main_menu ? 1u : 0u);
    }
}

TEST_F(MenuDrawTest, ShowsValuesRoundedHalfToEvenBracketsAndSwitches) {
    OpenIn(room::rm_main_menu);
    const Value chosen = Plain("1920 x 1080");
    Script(scr_button_set, chosen, menu::Key(ButtonProperty::style), 78);
    const Value toggle = Plain("Vsync");
    Script(scr_button_set, toggle, menu::Key(ButtonProperty::is_toggle), 1);
    Show(Script(scr_menu_create, Slider(0.125), Slider(0.35), chosen, toggle));
    CallRecorder recorder{"draw_text_ext_transformed"};
    Draw();
    const std::vector<RecordedCall> draws = ButtonDraws(recorder);
    ASSERT_EQ(draws.size(), 4u);
    // 0.125 * 100 is 12.5, which lies halfway and goes to the even 12; rounding halves up would
    // show 13.
    EXPECT_EQ(draws[0].args[2].text(), "Music: 12");
    EXPECT_EQ(draws[1].args[2].text(), "Music: 35");
    EXPECT_EQ(draws[2].args[2].text(), "[ 1920 x 1080 ]");
    EXPECT_EQ(draws[3].args[2].text(), "Vsync: " + Localised("BATCH2", "on"))
        << "a switch without a value is on";
}

TEST_F(MenuDrawTest, TheSelectedButtonIsOutlinedOverTheRedMarker) {
    OpenIn(room::rm_main_menu);
    CallRecorder recorder{"draw_text_ext_transformed", "draw_sprite_ext", "draw_set_colour"};
    Draw();
    const std::vector<RecordedCall> texts = recorder.CallsOf("draw_text_ext_transformed");
    ASSERT_GE(texts.size(), 5u);
    const double x = texts[4].args[0].real();
    const double y = texts[4].args[1].real();
    // The copies sit one pixel off the text: the first up and to the left, the fourth below it.
    EXPECT_EQ(texts[0].args[0].real(), x - 1);
    EXPECT_EQ(texts[0].args[1].real(), y - 1);
    EXPECT_EQ(texts[3].args[1].real(), y + 1);
    // The marker is the last sprite drawn. In draw_sprite_ext argument 1 is the frame, 3 the y
    // position and 7 the colour.
    const RecordedCall marker = recorder.CallsOf("draw_sprite_ext").back();
    EXPECT_EQ(marker.args[0].real(), spr::spr_1679);
    EXPECT_EQ(marker.args[1].real(), 1);
    EXPECT_EQ(marker.args[7].real(), kRed);
    EXPECT_EQ(marker.args[3].real(), y + 32);
}

TEST_F(MenuDrawTest, AnEmptyLabelTakesNoHeightAndAWideOneTwoLines) {
    OpenIn(room::rm_main_menu);
    std::string wide = "W";
    CallBuiltin("draw_set_font", font::font_default);
    // The label ends up wider than the wrap width of 960 but, as asserted below, no wider than
    // 1920, which is twice that; hence two lines.
    while (CallBuiltin("string_width", wide).real() <= 1000)
        wide += "W";
    ASSERT_LE(CallBuiltin("string_width", wide).real(), 1920);
    Show(Script(scr_menu_create, Plain("top"), Plain(""), Plain(wide), Plain("last")));
    CallRecorder recorder{"draw_text_ext_transformed"};
    Draw();
    const std::vector<RecordedCall> draws = ButtonDraws(recorder);
    ASSERT_EQ(draws.size(), 4u);
    const double h = LineHeight();
    EXPECT_NEAR(draws[1].args[1].real() - draws[0].args[1].real(), h, 1e-9);
    // With h as the line height the four labels start at 0, h, h and 3h: the empty one adds
    // nothing and the wide one adds 2h.
    EXPECT_EQ(draws[2].args[1].real(), draws[1].args[1].real()) << "the empty label";
    EXPECT_NEAR(draws[3].args[1].real() - draws[2].args[1].real(), 2 * h, 1e-9) << "the wide label";
}

TEST_F(MenuDrawTest, ABiggerPortDoublesEveryPosition) {
    OpenIn(room::rm_main_menu);
    std::vector<std::vector<double>> firsts;
    for (int32_t scale : {1, 2}) {
        CallBuiltin("view_set_wport", 0, 1920 * scale);
        CallBuiltin("view_set_hport", 0, 1080 * scale);
        CallRecorder recorder{"draw_text_ext_transformed", "draw_text_transformed"};
        Draw();
        const RecordedCall title = recorder.CallsOf("draw_text_transformed").front();
        const RecordedCall last = recorder.CallsOf("draw_text_ext_transformed").back();
        // Collects the positions of the title and of the last button, and the button's vertical
        // text scale in argument 6; all five must double with the port.
        firsts.push_back({title.args[0].real(), title.args[1].real(), last.args[0].real(),
                          last.args[1].real(), last.args[6].real()});
        // Argument 4 is the wrap width before scaling, so the lines break at the same places in
        // both port sizes.
        EXPECT_EQ(last.args[4].real(), 960) << "the wrap width stays";
    }
    for (size_t i = 0; i < firsts[0].size(); ++i)
        EXPECT_NEAR(firsts[1][i], 2 * firsts[0][i], 1e-9) << i;
}

TEST_F(MenuDrawTest, NothingIsDrawnWhileTheVeilIsDownOrTheMenuInactive) {
    OpenIn(room::rm_main_menu);
    // Each round fails one condition only: first an inactive menu with the veil at 0.5, then an
    // active one with the veil at just 0.1.
    for (bool inactive : {true, false}) {
        SetMenuVariable(var::active, Value::Bool(!inactive));
        SetMenuVariable(var::bg_alpha, inactive ? 0.5 : 0.1);
        CallRecorder recorder{"draw_text_ext_transformed", "draw_sprite_ext"};
        Draw();
        EXPECT_TRUE(recorder.Calls().empty()) << inactive;
    }
}

} // namespace
} // namespace vornak::game::testing
