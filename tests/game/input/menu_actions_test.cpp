/*
 * Checks when the menu and inventory scripts report a command: on every step while an input is
 * held, or just on the step it goes down. Two pads are plugged, and the first one is the player's.
 * Menu scripts are told which pad to read, while inventory scripts take no pad and follow the
 * player's own. Each test sets an input, steps so the game sees it, and asks the script
 * afterwards.
 */
#include "tests/game/input/input_test.h"

namespace vornak::game::testing {
namespace {

class MenuActionsTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        Plug({0, 1});
        // The cases press buttons on pad 0 and ask about the player's pad, so they mean something
        // only while the two are the same.
        ASSERT_EQ(PlayerPadNow(), 0);
    }
    /// A menu predicate for the first player's pad, or an inventory predicate.
    static bool Ask(ScriptFn script, bool takesPad) {
        // The pad is looked up at each call, so a change of the player's pad during a test would
        // be followed.
        return (takesPad ? Script(script, PlayerPadNow()) : Script(script)).real() == 1;
    }
};

/// One input held for three steps: when a predicate gives its command.
struct HeldCase {
    const char* name;
    ScriptFn script;
    bool takesPad;
    // This field picks the device: any other value is a key, and the button is then ignored.
    double key; ///< 0: a button of pad 0 instead
    double button;
    bool held; ///< true on every held step, not just the first
};

TEST_F(MenuActionsTest, NavigationIsHeldAndEverythingElseIsPressed) {
    // Besides navigation, the scr_quse_inventory rows are true on every held step. The remaining
    // commands must be false from the second step on, so holding a button cannot repeat a confirm
    // or a drop.
    const HeldCase cases[] = {
        {"left arrow", scr_left_menu, true, input::kKeyLeft, 0, true},
        {"A key", scr_left_menu, true, input::kKeyA, 0, true},
        {"d-pad left", scr_left_menu, true, 0, input::kPadLeft, true},
        {"up arrow", scr_up_menu, true, input::kKeyUp, 0, true},
        {"W key", scr_up_menu, true, input::kKeyW, 0, true},
        {"d-pad up", scr_up_menu, true, 0, input::kPadUp, true},
        {"right arrow", scr_right_menu, true, input::kKeyRight, 0, true},
        {"D key", scr_right_menu, true, input::kKeyD, 0, true},
        {"d-pad right", scr_right_menu, true, 0, input::kPadRight, true},
        {"down arrow", scr_down_menu, true, input::kKeyDown, 0, true},
        {"S key", scr_down_menu, true, input::kKeyS, 0, true},
        {"d-pad down", scr_down_menu, true, 0, input::kPadDown, true},
        {"enter confirms", scr_use_menu, true, input::kKeyEnter, 0, false},
        {"space confirms", scr_use_menu, true, input::kKeySpace, 0, false},
        {"pad A confirms", scr_use_menu, true, 0, input::kFace1, false},
        {"escape goes back", scr_back_menu, true, input::kKeyEscape, 0, false},
        {"pad B goes back", scr_back_menu, true, 0, input::kFace2, false},
        {"space selects", scr_select_inventory, false, input::kKeySpace, 0, false},
        {"pad A selects", scr_select_inventory, false, 0, input::kFace1, false},
        {"X drops", scr_drop_inventory, false, input::kKeyX, 0, false},
        {"pad Y drops", scr_drop_inventory, false, 0, input::kFace4, false},
        {"F1 inspects", scr_inspect_inventory, false, input::kKeyF1, 0, false},
        {"left bumper inspects", scr_inspect_inventory, false, 0, input::kShoulderL, false},
        {"escape closes", scr_close_inventory, false, input::kKeyEscape, 0, false},
        {"tab closes", scr_close_inventory, false, input::kKeyTab, 0, false},
        {"pad B closes", scr_close_inventory, false, 0, input::kFace2, false},
        {"C uses", scr_quse_inventory, false, input::kKeyC, 0, true},
        {"right trigger uses", scr_quse_inventory, false, 0, input::kTriggerR, true},
        {"E equips", scr_equip_inventory, false, input::kKeyE, 0, false},
        {"pad X equips", scr_equip_inventory, false, 0, input::kFace3, false},
        {"2 swaps", scr_swap_loadout, false, input::kKey2, 0, false},
        {"right bumper swaps", scr_swap_loadout, false, 0, input::kShoulderR, false},
    };
    for (const HeldCase& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.key != 0) KeyDown(test.key);
        if (test.key == 0) PadButton(0, test.button, 1);
        // This is the step on which the input goes down, the one step where held and pressed
        // commands agree.
        Step();
        EXPECT_TRUE(Ask(test.script, test.takesPad)) << "first step";
        for (int step = 0; step < 2; ++step) {
            Step();
            EXPECT_EQ(Ask(test.script, test.takesPad), test.held) << "held step";
        }
        if (test.key != 0) KeyUp(test.key);
        if (test.key == 0) PadButton(0, test.button, 0);
        // The release needs a step of its own to be seen; it also leaves nothing held when the
        // next case presses its input, which may be the same key for another script.
        Step();
        EXPECT_FALSE(Ask(test.script, test.takesPad)) << "released";
    }
}

TEST_F(MenuActionsTest, TheDpadKeepsNavigatingForAsLongAsItIsHeld) {
    PadButton(0, input::kPadDown, 1);
    // Thirty steps in a row without a gap show that the script itself has neither a repeat delay
    // nor a time limit.
    for (int step = 0; step < 30; ++step) {
        Step();
        EXPECT_TRUE(Ask(scr_down_menu, true)) << step;
    }
}

TEST_F(MenuActionsTest, TheStickNavigatesOnlyPastHalfWay) {
    // Exactly 0.5 does not count, as with the direction scripts. Positive Y is down, so 0.6 must
    // answer the down script and leave the up script false.
    PadAxis(0, input::kLeftStickY, 0.5);
    Step();
    EXPECT_FALSE(Ask(scr_down_menu, true));
    PadAxis(0, input::kLeftStickY, 0.6);
    Step();
    EXPECT_TRUE(Ask(scr_down_menu, true));
    EXPECT_FALSE(Ask(scr_up_menu, true));
}

TEST_F(MenuActionsTest, AnotherPadDrivesNeitherMenusNorTheInventory) {
    // These two buttons leave the player on pad 0. Confirm on pad 1 would rebind the player to it,
    // and the refusals below would no longer be about another pad.
    PadButton(1, input::kFace4, 1);
    PadButton(1, input::kPadDown, 1);
    Step();
    EXPECT_EQ(PlayerPadNow(), 0);
    EXPECT_FALSE(Ask(scr_drop_inventory, false));
    EXPECT_FALSE(Ask(scr_down_menu, true));
    // The menu script reads whichever pad it is given, so keeping other pads out of the menus
    // depends on the caller passing the player's pad.
    EXPECT_TRUE(Script(scr_down_menu, 1).real() == 1) << "asked for its own pad, it navigates";
}

} // namespace
} // namespace vornak::game::testing
