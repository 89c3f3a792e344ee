/*
 * Checks that the pause menu gets its input back after a screen opened from it, the blessings or
 * the bestiary, is gone. Opening a screen makes the menu inactive and raises pause_allowed by one;
 * closing it undoes both. Where a screen goes without its destroy event, the menu reactivates
 * itself and logs a warning, so the count of that warning tells which of the two restored the
 * input.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/menus/pause_menu_test.h"

namespace vornak::game::testing {
namespace {

constexpr const char* kReclaimed = "[Warning] Menu screen gone, menu active again";

/// The shrine page with the blessing screen opened from it.
class PauseMenuScreensTest : public PauseMenuTest {
  protected:
    void OpenBlessings() {
        OpenIn(room::rm_empty, var::menu_shrine);
        // Read while the menu is open but the screen is not, so the tests can expect exactly one
        // more during the screen and this value after it.
        m_pauseAllowed = GetGlobal(var::pause_allowed).real();
        // A menu with just the wanted button puts it at index 0, so Enter confirms it without
        // moving through the real page.
        SetMenuVariable(var::current_menu,
                        Script(scr_menu_create, MenuVariable(var::button_shrine_blessings)));
        SetMenuVariable(var::selected_button, 0);
        StepPressing(input::kKeyEnter);
        ASSERT_EQ(InstanceCount(obj::obj_blessings), 1);
        StepAtDeltaOne(2);
    }
    /// The bestiary's Gardens category opened from the shrine page.
    void OpenBestiary() {
        OpenIn(room::rm_empty, var::menu_shrine);
        m_pauseAllowed = GetGlobal(var::pause_allowed).real();
        SetMenuVariable(var::current_menu, Script(scr_menu_create, MenuVariable(var::button_enemies_garden)));
        SetMenuVariable(var::selected_button, 0);
        StepPressing(input::kKeyEnter);
        ASSERT_EQ(InstanceCount(obj::obj_bestiary), 1);
        StepAtDeltaOne(2);
    }
    static bool TakesInput() {
        // An active menu in the middle of a fade does not count as taking input.
        return static_cast<bool>(MenuVariable(var::active)) && !static_cast<bool>(MenuVariable(var::fadeout));
    }
    double m_pauseAllowed = 0;
};

TEST_F(PauseMenuScreensTest, LeavingTheBlessingScreenGivesTheShrinePageItsInputBack) {
    OpenBlessings();
    EXPECT_FALSE(TakesInput());
    EXPECT_EQ(GetGlobal(var::pause_allowed).real(), m_pauseAllowed + 1);
    StepPressing(input::kKeyEscape);
    EXPECT_EQ(InstanceCount(obj::obj_blessings), 0);
    // The screen is gone in the step of the key press, but the menu is only checked for input one
    // step later.
    StepAtDeltaOne();
    EXPECT_TRUE(TakesInput());
    EXPECT_EQ(GetGlobal(var::pause_allowed).real(), m_pauseAllowed);
    EXPECT_EQ(CountOf(Log(), kReclaimed), 0u) << "the screen gave the input back itself";
    // A second Escape now reaches the shrine page, which proves that the input really works and
    // not just the flags.
    StepPressing(input::kKeyEscape);
    EXPECT_TRUE(static_cast<bool>(MenuVariable(var::destroy))) << "back on the shrine page closes it";
}

TEST_F(PauseMenuScreensTest, AScreenGoneWithoutItsDestroyEventStillGivesTheInputBackOnce) {
    struct Case {
        const char* name;
        bool roomChange;
        size_t warnings;
    } cases[] = {{"destroyed by hand", false, 1}, {"a room change", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBlessings();
        // The log runs on through both cases, so each compares with its own starting count: 0
        // becomes 1, then 1 becomes 2.
        const size_t before = CountOf(Log(), kReclaimed);
        if (c.roomChange) {
            EnterRoom(room::rm_empty);
        } else {
            // The false argument removes the instance without running its destroy event.
            CallBuiltin("instance_destroy", obj::obj_blessings, false);
        }
        // Far more steps than the recovery needs, so a warning repeated on later steps would raise
        // the count above one.
        StepAtDeltaOne(30);
        EXPECT_EQ(InstanceCount(obj::obj_blessings), 0);
        EXPECT_TRUE(TakesInput());
        EXPECT_EQ(CountOf(Log(), kReclaimed), before + c.warnings);
    }
}

TEST_F(PauseMenuScreensTest, BackOnTheBestiaryClosesItAtOnceAndTheShrinePageTakesInputFromTheNextStep) {
    OpenBestiary();
    EXPECT_FALSE(TakesInput());
    EXPECT_EQ(GetGlobal(var::pause_allowed).real(), m_pauseAllowed + 1);
    StepPressing(input::kKeyEscape);
    EXPECT_EQ(InstanceCount(obj::obj_bestiary), 0) << "gone in the step of the press";
    EXPECT_EQ(GetGlobal(var::pause_allowed).real(), m_pauseAllowed);
    // The same Escape must not also be taken by the menu behind, which would close both at once.
    EXPECT_FALSE(static_cast<bool>(MenuVariable(var::destroy))) << "the press closed the bestiary alone";
    StepAtDeltaOne();
    EXPECT_TRUE(TakesInput());
    EXPECT_EQ(CountOf(Log(), kReclaimed), 0u) << "the bestiary gave the input back itself";
}

TEST_F(PauseMenuScreensTest, AMenuClosedByForceClosesTheBestiaryAndStaysInactive) {
    OpenBestiary();
    // The menu is closing while its screen is still open, so the end of the screen must not make
    // it active again.
    SetMenuVariable(var::force_close, Value::Bool(true));
    StepAtDeltaOne(2);
    EXPECT_EQ(InstanceCount(obj::obj_bestiary), 0);
    EXPECT_FALSE(static_cast<bool>(MenuVariable(var::active))) << "the closing menu is left alone";
}

} // namespace
} // namespace vornak::game::testing
