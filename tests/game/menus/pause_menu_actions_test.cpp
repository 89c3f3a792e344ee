/*
 * Confirms single buttons of the pause menu and checks what their actions change: saved data,
 * globals, the menu's own flags, fades and pending rooms. Confirm puts the button alone into a new
 * menu and presses Enter, so a test does not have to find it in the real one. Closing then tells
 * whether the action asked the menu to go, which is what separates an accepted action from a
 * refused one.
 */
#include <string>

#include "engine/world/rooms/room_requests.h"
#include "tests/game/menus/pause_menu_test.h"

namespace vornak::game::testing {
namespace {

class ActionsTest : public PauseMenuTest {
  protected:
    /// Shows a menu of the one `button` and confirms it.
    void Confirm(const Value& button) {
        // With one entry and index 0 selected, Enter can hit no other button. The menu replaces
        // whichever one was showing.
        SetMenuVariable(var::current_menu, Script(scr_menu_create, button));
        SetMenuVariable(var::selected_button, 0);
        StepPressing(input::kKeyEnter);
    }
    // Makes a button the menus do not hold ready-made, such as travel with a chosen index. The
    // value is what the action works on.
    static Value Button(MenuAction action, const Value& value) {
        const Value button = Script(scr_button_create, "action", static_cast<int32_t>(action));
        Script(scr_button_set, button, menu::Key(ButtonProperty::value), value);
        return button;
    }
    // Reads the flag that asks for the menu's removal, so it can be read while the instance still
    // exists.
    static bool Closing() { return static_cast<bool>(MenuVariable(var::destroy)); }
};

TEST_F(ActionsTest, LoadingTheThirdSlotMarksItInUseAndClosesTheMenu) {
    // Turned off first, so the 1 at the end can only come from loading the profile.
    SetGlobal(var::pause_allowed, 0);
    // Slots count from zero: index 2 is the third slot, stored under the key "2" and named
    // "profile2".
    Confirm(MenuVariable(var::button_profile, 2));
    EXPECT_EQ(Script(scr_data_read, "profile_in_use", "2", 0, 4).real(), 1);
    EXPECT_EQ(GetGlobal(var::current_profile).text(), "profile2");
    EXPECT_TRUE(Closing());
    EXPECT_FALSE(static_cast<bool>(MenuVariable(var::to_menu)));
    EXPECT_EQ(GetGlobal(var::pause_allowed).real(), 1);
}

TEST_F(ActionsTest, PlayShowsTheProfileSlots) {
    Confirm(MenuVariable(var::button_play));
    EXPECT_EQ(MenuVariable(var::change_menu).real(), MenuVariable(var::load_menu).real());
    // The target menu is noted at once in change_menu, but current_menu follows only after the
    // fade, which these six steps cover.
    StepAtDeltaOne(6);
    EXPECT_EQ(MenuVariable(var::current_menu).real(), MenuVariable(var::load_menu).real());
}

// The same button has two outcomes. From the pause menu in a level it sets to_menu and must not
// end the game; in the main menu's room it requests the end.
TEST_F(ActionsTest, QuitEndsTheGameAtTheMainMenuAndReturnsToItFromALevel) {
    OpenIn(room::rm_empty, var::pause_menu);
    Confirm(MenuVariable(var::button_quit));
    EXPECT_TRUE(Closing());
    EXPECT_TRUE(static_cast<bool>(MenuVariable(var::to_menu)));
    EXPECT_NE(Room_PendingRoom(), kPendingRoomEndGame);
    EnterRoom(room::rm_main_menu);
    Reopen(var::main_menu);
    Confirm(MenuVariable(var::button_quit));
    EXPECT_EQ(Room_PendingRoom(), kPendingRoomEndGame);
}

TEST_F(ActionsTest, CreditsStartTheFadeOnlyWhenNoneRuns) {
    // With a fade running, the one made here must stay the only one and the menu stays open.
    // Without one, the action makes it. The count is therefore 1 in both cases.
    for (bool fading : {true, false}) {
        SCOPED_TRACE(fading);
        if (fading) CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_fadein_black);
        Confirm(MenuVariable(var::button_credits));
        EXPECT_EQ(Closing(), !fading);
        EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1);
        if (!fading) {
            EXPECT_TRUE(static_cast<bool>(GetVariable(obj::obj_fadein_black, var::to_credits)));
        }
        // Removed after each case, so that the second one starts without a fade.
        CallBuiltin("instance_destroy", obj::obj_fadein_black);
    }
}

TEST_F(ActionsTest, TravelGoesToTheSavedLevelAndForgetsTheStartPosition) {
    OpenIn(room::rm_empty, var::pause_menu);
    // The keys start with the index held in the button's value, so a value of 4 reads "4To" and
    // "4From".
    Script(scr_data_write, "Travel", "4To", "Dazaziv", 2);
    Script(scr_data_write, "Travel", "4From", "Shore", 2);
    // Start positions are written beforehand, so that reading back the default of -1 shows they
    // were removed.
    Script(scr_data_write, "level", "spawn_x", 10, 2);
    Script(scr_data_write, "level", "spawn_y", 20, 2);
    Confirm(Button(MenuAction::travel_to, 4));
    EXPECT_TRUE(Closing());
    EXPECT_EQ(Script(scr_data_read, "level", "current", "", 2).text(), "Dazaziv");
    EXPECT_EQ(Script(scr_data_read, "level", "previous", "", 2).text(), "Shore");
    EXPECT_EQ(Script(scr_data_read, "level", "spawn_x", -1, 2).real(), -1);
    EXPECT_EQ(Script(scr_data_read, "level", "spawn_y", -1, 2).real(), -1);
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1);
    // The handler need not exist in this room, so its level name is compared only when it does.
    if (InstanceCount(obj::obj_game_handler) > 0) {
        EXPECT_EQ(GetVariable(obj::obj_game_handler, var::current_level).text(), "Dazaziv");
    }
}

TEST_F(ActionsTest, TravelToANameThatIsNoLevelIsRefusedAndTheMenuStaysOpen) {
    OpenIn(room::rm_empty, var::pause_menu);
    Script(scr_data_write, "Travel", "4To", "Nowhere", 2);
    Confirm(Button(MenuAction::travel_to, 4));
    EXPECT_FALSE(Closing());
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 0);
    EXPECT_TRUE(Logged("Travel refused: no level named \"Nowhere\""));
    // Nothing was saved for index 5, so this covers a missing destination as well as an unknown
    // one.
    Confirm(Button(MenuAction::travel_to, 5));
    EXPECT_FALSE(Closing()) << "an index without a destination";
}

TEST_F(ActionsTest, MeditatingMovesSanityAFifthOfTheWayToFifty) {
    EnterRoom(room::rm_empty);
    // A bare player would make the scene drawing draw a level that is not there.
    CallBuiltin("instance_destroy", obj::obj_draw_handler);
    struct Case {
        double before, after;
    };
    // The new value is the old one plus a fifth of its distance to 50: 100 loses 10, 0 gains 10,
    // and 50 has no distance to cover.
    for (const Case& c : {Case{100, 90}, Case{0, 10}, Case{50, 50}}) {
        SCOPED_TRACE(c.before);
        // Meditating closes the menu, so each case opens the shrine menu afresh.
        Reopen(var::menu_shrine);
        CInstance* player = Instance_CreateDepth(obj::obj_player, 0, 0, 0);
        SetVariable(player->id, var::player_sanity, c.before, kNoArrayIndex);
        Confirm(MenuVariable(var::button_shrine_meditate));
        EXPECT_NEAR(Script(scr_data_read, "player", "sanity", -1, 2).real(), c.after, 1e-9);
        EXPECT_TRUE(Closing());
        EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1);
        // Fade and player are cleared for the next case, which counts fades again and makes its
        // own player.
        CallBuiltin("instance_destroy", obj::obj_fadein_black);
        CallBuiltin("instance_destroy", obj::obj_player);
    }
}

TEST_F(ActionsTest, BlessingsLeaveTheMenuInactiveBehindTheBlessingScreen) {
    OpenIn(room::rm_empty, var::menu_shrine);
    Confirm(MenuVariable(var::button_shrine_blessings));
    // Inactive is not the same as closing: the menu stays in place behind the blessing screen.
    EXPECT_FALSE(static_cast<bool>(MenuVariable(var::active)));
    EXPECT_EQ(InstanceCount(obj::obj_blessings), 1);
    EXPECT_FALSE(Closing());
}

TEST_F(ActionsTest, ConfirmingASliderDoesNothing) {
    // A slider's action has nothing to confirm, so Enter must start neither a fade to another menu
    // nor the closing.
    Confirm(Button(MenuAction::music_volume, 0));
    EXPECT_FALSE(static_cast<bool>(MenuVariable(var::fadeout)));
    EXPECT_FALSE(Closing());
}

} // namespace
} // namespace vornak::game::testing
