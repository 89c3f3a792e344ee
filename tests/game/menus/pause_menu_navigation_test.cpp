/*
 * Checks how the arrow keys move the selection and change sliders in the pause menu. Show puts a
 * menu and a selected index straight into the menu object, and StepPressing then gives it one key
 * for one step. A plain step has to follow before the same key is pressed again, because the menu
 * reacts to a new press and not to a held key.
 */
#include <cmath>
#include <vector>

#include "tests/game/menus/pause_menu_test.h"

namespace vornak::game::testing {
namespace {

class NavigationTest : public PauseMenuTest {
  protected:
    static int32_t Selected() { return MenuVariable(var::selected_button).int32(); }
    /// Shows `menu` as if it had been entered.
    static void Show(const Value& menu, int32_t selected = 0) {
        SetMenuVariable(var::current_menu, menu);
        SetMenuVariable(var::selected_button, selected);
    }
    static Value Button(MenuAction action) {
        return Script(scr_button_create, "line", static_cast<int32_t>(action));
    }
};

TEST_F(NavigationTest, AHeldDirectionMovesOnceAndWrapsAtBothEnds) {
    ASSERT_EQ(Selected(), 0);
    KeyDown(input::kKeyDown);
    StepAtDeltaOne(3);
    EXPECT_EQ(Selected(), 1) << "held, it does not repeat";
    KeyUp(input::kKeyDown);
    StepAtDeltaOne();
    // The main menu has four buttons, so the presses go from 1 to 2, 3 and back to 0, and Up from
    // there goes to 3.
    StepPressing(input::kKeyDown);
    EXPECT_EQ(Selected(), 2);
    StepAtDeltaOne();
    StepPressing(input::kKeyDown);
    StepAtDeltaOne();
    StepPressing(input::kKeyDown);
    EXPECT_EQ(Selected(), 0) << "from the last down selects the first";
    StepAtDeltaOne();
    StepPressing(input::kKeyUp);
    EXPECT_EQ(Selected(), 3) << "from the first up selects the last";
}

TEST_F(NavigationTest, DescriptionLinesAreNeverSelectedAndAOneButtonMenuStays) {
    const Value back = MenuVariable(var::button_back);
    // Only the button at index 2 can be selected, so a search in either direction passes both
    // quest lines and comes round to where it began.
    Show(Script(scr_menu_create, Button(MenuAction::quest_entry), Button(MenuAction::quest_entry), back), 2);
    for (int32_t key : {input::kKeyDown, input::kKeyUp}) {
        StepPressing(key);
        EXPECT_EQ(Selected(), 2) << key;
        StepAtDeltaOne();
    }
    Show(Script(scr_menu_create, back));
    StepPressing(input::kKeyDown);
    EXPECT_EQ(Selected(), 0);
}

TEST_F(NavigationTest, ASliderStepsWithinItsBoundsAndSetsItsGlobal) {
    Show(MenuVariable(var::audio_menu));
    const Value music = MenuVariable(var::button_music);
    Script(scr_button_set, music, menu::Key(ButtonProperty::value), 1);
    StepPressing(input::kKeyRight);
    EXPECT_EQ(Property(music, ButtonProperty::value).real(), 1) << "at its maximum right is refused";
    for (int i = 0; i < 10; ++i) {
        StepAtDeltaOne();
        StepPressing(input::kKeyLeft);
    }
    const double low = Property(music, ButtonProperty::value).real();
    EXPECT_NE(low, 0);
    // 0.1 has no exact binary form, so ten subtractions from 1 leave a tiny remainder instead of
    // zero.
    EXPECT_LT(std::abs(low), 1e-15) << "ten steps of 0.1 from 1";
    EXPECT_EQ(GetGlobal(var::gain_music).real(), low);
    StepAtDeltaOne();
    // Another step would lead to about -0.1, below the lower bound, so the value has to stay
    // exactly as it was.
    StepPressing(input::kKeyLeft);
    EXPECT_EQ(Property(music, ButtonProperty::value).real(), low) << "the eleventh step down is refused";
    for (int i = 0; i < 10; ++i) {
        StepAtDeltaOne();
        StepPressing(input::kKeyRight);
    }
    // The way back up gathers rounding errors too, hence a tolerance instead of an exact 1.
    EXPECT_NEAR(Property(music, ButtonProperty::value).real(), 1, 1e-12);
}

TEST_F(NavigationTest, LeftAndRightLeaveAPlainButtonAlone) {
    const Value play = MenuVariable(var::button_play);
    StepPressing(input::kKeyRight);
    // The key must not give the button a value either: the property stays undefined, not 0.
    EXPECT_TRUE(Property(play, ButtonProperty::value).kind() == KIND_UNDEFINED);
}

} // namespace
} // namespace vornak::game::testing
