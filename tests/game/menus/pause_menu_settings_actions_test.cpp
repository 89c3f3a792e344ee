/*
 * Confirms settings buttons of the pause menu and checks what they change: the full-screen, vsync
 * and resolution globals, the bestiary category and the language. ConfirmButton finds a button's
 * index in its menu and hands it to ConfirmIn, which selects it and presses Enter for one step.
 * Fakes for the display size or the os type must be in place before the code that reads them runs,
 * and for the resolution list that means before Remake. A language change restarts the game, so
 * those tests go on through the boot.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/world/rooms/room_requests.h"
#include "tests/game/harness/os_type_shell.h"
#include "tests/game/menus/pause_menu_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

class SettingsActionsTest : public PauseMenuTest {
  protected:
    /// Shows `menuSlot` with its button `index` selected and confirms it with Enter.
    void ConfirmIn(int32_t menuSlot, int32_t index) {
        SetMenuVariable(var::current_menu, MenuVariable(menuSlot));
        SetMenuVariable(var::selected_button, index);
        StepPressing(input::kKeyEnter);
    }
    /// Shows `menuSlot` and confirms its button held in the menu's variable `buttonSlot`.
    void ConfirmButton(int32_t menuSlot, int32_t buttonSlot) {
        const Value index =
            CallBuiltin("ds_list_find_index", MenuVariable(menuSlot), MenuVariable(buttonSlot));
        // The search gives -1 for a button that is not in the menu. The assertion leaves only this
        // helper, so the calling test still runs its own checks afterwards.
        ASSERT_GE(index.real(), 0);
        ConfirmIn(menuSlot, index.int32());
    }
    // The fallback text tells a button that never had a style from one whose style is set to
    // plain.
    static Value Style(const Value& button) { return Property(button, ButtonProperty::style, "absent"); }
    static Value HandlerAlarm() { return GetVariable(obj::obj_resolution_handler, var::alarm, 0); }
    static void SetHandlerAlarm(const Value& steps) {
        SetVariable(obj::obj_resolution_handler, var::alarm, steps, 0);
    }
};

TEST_F(SettingsActionsTest, TheFullScreenToggleFlipsTheTargetAndItsButtonTwiceBackToTheStart) {
    SetGlobal(var::target_fullscreen, 0);
    const Value button = MenuVariable(var::button_fullscreen);
    // The target starts at 0, so the first confirm gives 1 and the second gives 0 again; the
    // button's own value has to follow each time.
    for (double expected : {1, 0}) {
        ConfirmButton(var::video_menu, var::button_fullscreen);
        EXPECT_EQ(GetGlobal(var::target_fullscreen).real(), expected);
        EXPECT_EQ(Property(button, ButtonProperty::value).real(), expected);
        EXPECT_FALSE(static_cast<bool>(MenuVariable(var::fadeout))) << "the menu stays";
    }
}

TEST_F(SettingsActionsTest, TheVsyncToggleResetsTheDisplayOnceWithTheNewFlag) {
    SetGlobal(var::vsync, 1);
    CallRecorder recorder{"display_reset"};
    ConfirmButton(var::video_menu, var::button_vsync);
    const std::vector<RecordedCall> resets = recorder.CallsOf("display_reset");
    ASSERT_EQ(resets.size(), 1u);
    // The arguments are the anti-aliasing level and the vsync flag. The flag was 1 before, so a 0
    // here shows that the reset uses the new value.
    EXPECT_EQ(resets[0].Numbers(), (std::vector<double>{0, 0}));
    EXPECT_EQ(GetGlobal(var::vsync).real(), 0);
    EXPECT_EQ(Property(MenuVariable(var::button_vsync), ButtonProperty::value).real(), 0);
}

TEST_F(SettingsActionsTest, AResolutionEntryBecomesTheTargetAndTheOnlyChosenEntry) {
    // 1600 x 1000 keeps three presets below it: 1366 x 768, 1440 x 900 and 1280 x 720.
    const FakeDisplay display(1600, 1000);
    // The list is built by the menu object, so a new one is needed for it to follow the faked
    // size.
    Remake();
    StepAtDeltaOne();
    const Value menu = MenuVariable(var::resolution_menu);
    ASSERT_EQ(MenuTexts(var::resolution_menu).size(), 5u);
    const Value back = Entry(menu, 4);
    // The second round confirms the entry that is already chosen, which must give the same result
    // and start the alarm again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Turns the alarm off, so that the 9 found afterwards can only come from this round's
        // confirm.
        SetHandlerAlarm(-1);
        ConfirmIn(var::resolution_menu, 2);
        EXPECT_EQ(GetGlobal(var::target_resolution_width).real(), 1440);
        EXPECT_EQ(GetGlobal(var::target_resolution_height).real(), 900);
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(Style(Entry(menu, i)).real(),
                      static_cast<double>(i == 2 ? ButtonStyle::chosen : ButtonStyle::plain))
                << "entry " << i;
        // Back stands in the same list but is no resolution, so clearing the old choice must not
        // give it a style.
        EXPECT_EQ(Style(back).text(), "absent");
        // Set to ten in the begin step, then counted down once in the same step.
        EXPECT_EQ(HandlerAlarm().real(), 9);
    }
}

TEST_F(SettingsActionsTest, TheDisplayEntryTakesTheDisplaysSizeWhereItHasNone) {
    const FakeDisplay display(1600, 1000);
    const Value entry =
        Script(scr_button_create, "display", static_cast<int32_t>(menu::MenuAction::resolution_entry));
    // Only the width is set, so the two sizes are filled in separately: 1280 comes from the button
    // and 1000 from the display.
    Script(scr_button_set, entry, menu::Key(ButtonProperty::res_width), 1280);
    SetMenuVariable(var::current_menu, Script(scr_menu_create, entry, MenuVariable(var::button_back)));
    SetMenuVariable(var::selected_button, 0);
    StepPressing(input::kKeyEnter);
    EXPECT_EQ(GetGlobal(var::target_resolution_width).real(), 1280);
    EXPECT_EQ(GetGlobal(var::target_resolution_height).real(), 1000);
}

TEST_F(SettingsActionsTest, TheBestiaryButtonsOpenTheirCategoryBehindAnInactiveMenu) {
    struct Case {
        int32_t menuSlot;
        int32_t buttonSlot;
        const char* theme;
    };
    for (const Case& c : {Case{var::bestiary_menu_main, var::button_world, "16"},
                          Case{var::bestiary_menu_enemies, var::button_quoraths, "0"}}) {
        SCOPED_TRACE(c.theme);
        // The case before left the menu inactive, and an inactive menu would ignore the Enter.
        SetMenuVariable(var::active, 1);
        ConfirmButton(c.menuSlot, c.buttonSlot);
        ASSERT_EQ(InstanceCount(obj::obj_bestiary), 1);
        EXPECT_EQ(GetVariable(obj::obj_bestiary, var::current_theme).text(), c.theme);
        EXPECT_FALSE(static_cast<bool>(MenuVariable(var::active)));
        const Value selected = MenuVariable(var::selected_button);
        // Down would move the selection and Enter would open something if the menu still listened.
        StepPressing(input::kKeyDown);
        StepPressing(input::kKeyEnter);
        EXPECT_EQ(MenuVariable(var::selected_button).real(), selected.real()) << "no input while inactive";
        EXPECT_EQ(InstanceCount(obj::obj_bestiary), 1);
        // Removes the screen so the next case again finds exactly one.
        CallBuiltin("instance_destroy", obj::obj_bestiary);
    }
}

// One os type, the language button confirmed under it and the language number expected afterwards.
struct LanguageCase {
    int32_t os;
    int32_t buttonSlot;
    double language; // -1: unchanged
};

class LanguageTest : public SettingsActionsTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageTest, TheLanguageFollowsThePlatformsBlockAndTheGameRestarts) {
    const LanguageCase& c = GetParam();
    const OsTypeShell shell(c.os);
    // Needed for the case marked -1, where the language must stay as it was whatever number the
    // boot chose.
    const double before = GetGlobal(var::language).real();
    ConfirmButton(var::language_menu, c.buttonSlot);
    EXPECT_EQ(GetGlobal(var::language).real(), c.language < 0 ? before : c.language);
    // The restart takes effect after the step of the key press, so one more step is needed to
    // reach the boot room.
    StepAtDeltaOne();
    EXPECT_EQ(InstanceCount(obj::obj_init), 1) << "back in the boot room";
    EXPECT_EQ(InstanceCount(obj::obj_pause_menu), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, LanguageTest,
    ::testing::Values(LanguageCase{0, var::button_france, 4}, LanguageCase{0, var::button_russia, 7},
                      LanguageCase{0, var::button_japanese, 8}, LanguageCase{1, var::button_chinese, 9},
                      LanguageCase{15, var::button_english, 3}, LanguageCase{14, var::button_german, 12},
                      LanguageCase{14, var::button_spanish, 13}, LanguageCase{21, var::button_france, 18},
                      LanguageCase{5, var::button_france, -1}));

TEST_F(SettingsActionsTest, FrenchRestartsThroughTheBootAndSavesTheSettingsAtTheMainMenu) {
    const OsTypeShell shell(0);
    ConfirmButton(var::language_menu, var::button_france);
    StepAtDeltaOne();
    EXPECT_EQ(Room_CurrentIndex(), room::rm_init);
    // Exactly one of each handler, so the restart neither loses them nor adds a second set.
    for (int32_t handler : {obj::obj_game_handler, obj::obj_file_handler, obj::obj_resolution_handler})
        EXPECT_EQ(InstanceCount(handler), 1) << "object " << handler;
    // The cap of 300 steps ends the wait if the splash never comes, so the test fails at a check
    // instead of hanging.
    for (int i = 0; i < kStepCap && InstanceCount(obj::obj_SplashScreen) == 0; ++i)
        StepAtDeltaOne();
    StepAtDeltaOne(2);
    EXPECT_EQ(InstanceCount(obj::obj_SplashScreen), 0) << "the splash skips ahead after a reset";
    for (int i = 0; i < kStepCap && Room_CurrentIndex() != room::rm_main_menu; ++i)
        StepAtDeltaOne();
    ASSERT_EQ(Room_CurrentIndex(), room::rm_main_menu);
    // The settings are written over several steps, so the file is read only once the game reports
    // it as no longer in use.
    for (int i = 0; i < kStepCap && static_cast<bool>(Script(scr_file_used)); ++i)
        StepAtDeltaOne();
    EXPECT_EQ(LogStartingWith("///////////// SAVE REQUESTED: settings.vsav").size(), 1u);
    EXPECT_EQ(Script(scr_data_read, "game", "reset", 0).real(), 0) << "the reset key is consumed";
    std::ifstream file(SaveRoot() / "Vornak" / "savegame" / "settings.vsav", std::ios::binary);
    const std::string settings{std::istreambuf_iterator<char>(file), {}};
    const Value saved = CallBuiltin("json_decode", settings);
    // The saved map is flat, with section and key joined by a bar. 4 is the number for French
    // under os type 0, as in the table above.
    EXPECT_EQ(CallBuiltin("ds_map_find_value", saved, "settings|language").real(), 4) << settings;
    EXPECT_EQ(GetGlobal(var::language).real(), 4);
}

} // namespace
} // namespace vornak::game::testing
