/*
 * Drives the pause menu by key presses and by directly set menu variables, then checks which menu
 * is open, how dark the fade is and what was saved. A change of menu takes several steps, so the
 * tests either count steps at delta 1 or wait until the menu has settled before they read
 * anything. Menus and buttons are handles compared as numbers. The tests that do not open a menu
 * themselves start at the main menu root, already faded in.
 */
#include "tests/game/menus/pause_menu_test.h"

namespace vornak::game::testing {
namespace {

class TransitionsTest : public PauseMenuTest {
  protected:
    /// The menu open at `root` in a room of the game that is not the main menu, faded in.
    void OpenInGameRoom(int32_t root) { OpenIn(room::rm_empty, root); }
    // Looks for the button's handle in the open menu and selects that row before it presses Enter.
    // The button must be in the current menu: without a match the selection stays where it was and
    // Enter acts on that row.
    void Enter(int32_t buttonSlot) {
        const Value menu = MenuVariable(var::current_menu);
        for (int32_t i = 0; i < Size(menu); ++i)
            if (Entry(menu, i).real() == MenuVariable(buttonSlot).real())
                SetMenuVariable(var::selected_button, i);
        StepPressing(input::kKeyEnter);
        StepUntilSettled();
    }
    static double SavedMusic() { return Script(scr_data_read, "settings", "music", -1, 4).real(); }
};

TEST_F(TransitionsTest, AMenuChangeFadesOutInFiveStepsAndTheNewMenuInInFive) {
    ASSERT_NEAR(MenuVariable(var::black_alpha).real(), 0.5, 1e-4);
    StepPressing(input::kKeyEnter); // play: the fade starts in this step
    // The key press above is already the first fade step, so the count starts at 1. The cap of 20
    // makes a change that never comes fail the check instead of looping for ever. Fading from 0.5
    // to 0 in five steps is 0.1 a step.
    int steps = 1;
    while (MenuVariable(var::current_menu).real() != MenuVariable(var::load_menu).real() && steps < 20) {
        StepAtDeltaOne();
        ++steps;
    }
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(MenuVariable(var::black_alpha).real(), 0);
    StepAtDeltaOne(5);
    EXPECT_NEAR(MenuVariable(var::black_alpha).real(), 0.5, 1e-4);
    const Value titles = MenuVariable(var::menu_title_list);
    ASSERT_EQ(Size(titles), 2);
    EXPECT_EQ(Entry(titles, 1).text(), Localised("Pause", "play"));
    EXPECT_EQ(Entry(titles, 0).text(), Localised("BATCH2", "main_menu"));
}

TEST_F(TransitionsTest, LeavingTheOptionsMenuSavesTheSettingsButLeavingASubMenuDoesNot) {
    OpenInGameRoom(var::pause_menu);
    Enter(var::button_options);
    Enter(var::button_audio);
    SetGlobal(var::gain_music, 0.3);
    StepPressing(input::kKeyEscape);
    StepUntilSettled();
    EXPECT_EQ(MenuVariable(var::current_menu).real(), MenuVariable(var::options_menu).real());
    // Escape from the audio menu only goes back to the options, so the stored value must still
    // differ from the 0.3 held by the global. The second Escape leaves the options and writes it.
    EXPECT_NE(SavedMusic(), 0.3);
    StepPressing(input::kKeyEscape);
    StepUntilSettled();
    EXPECT_EQ(MenuVariable(var::current_menu).real(), MenuVariable(var::pause_menu).real());
    EXPECT_EQ(SavedMusic(), 0.3);
}

TEST_F(TransitionsTest, ClosingTheShrineMenuLowersPauseAllowedButNeverBelowZero) {
    EnterRoom(room::rm_empty);
    // Starting from 1 the close lowers the global to 0; starting from 0 a plain decrement would
    // give -1, which the check rules out.
    for (double before : {1.0, 0.0}) {
        SCOPED_TRACE(before);
        Reopen(var::menu_shrine);
        SetGlobal(var::pause_allowed, before);
        StepPressing(input::kKeyEscape);
        EXPECT_EQ(GetGlobal(var::pause_allowed).real(), 0);
        // Six steps are one more than the five a fade-out needs.
        StepAtDeltaOne(6);
        EXPECT_FALSE(static_cast<bool>(GetVariable(obj::obj_pause_menu, var::visible)));
    }
}

TEST_F(TransitionsTest, AForcedCloseHidesAtOnceAndKeepsPauseAllowedAtZero) {
    OpenInGameRoom(var::pause_menu);
    // Starts at the lower bound, so a forced close that lowered the global without a check would
    // show as -1.
    SetGlobal(var::pause_allowed, 0);
    SetMenuVariable(var::force_close, Value::Bool(true));
    StepAtDeltaOne();
    EXPECT_FALSE(static_cast<bool>(GetVariable(obj::obj_pause_menu, var::visible)));
    EXPECT_TRUE(static_cast<bool>(MenuVariable(var::destroy)));
    EXPECT_EQ(GetGlobal(var::pause_allowed).real(), 0);
}

TEST_F(TransitionsTest, BackAtTheMainMenuRootDoesNothing) {
    StepPressing(input::kKeyEscape);
    EXPECT_FALSE(static_cast<bool>(MenuVariable(var::fadeout)));
    EXPECT_FALSE(static_cast<bool>(MenuVariable(var::destroy)));
}

TEST_F(TransitionsTest, EnteringAQuestLogSelectsTheFirstLineThatIsNoDescription) {
    OpenInGameRoom(var::pause_menu);
    const Value entry = Script(scr_button_create, "entry", 40);
    const Value log = Script(scr_menu_create, entry, entry, MenuVariable(var::button_back));
    // Setting the fade and its target by hand runs the ordinary transition without a button that
    // leads to this menu. Rows 0 and 1 are the same entry made with 40, so the selection must pass
    // both and land on row 2, the back button.
    SetMenuVariable(var::fadeout, 1);
    SetMenuVariable(var::change_menu, log);
    StepUntilSettled();
    EXPECT_EQ(MenuVariable(var::selected_button).real(), 2);
}

} // namespace
} // namespace vornak::game::testing
