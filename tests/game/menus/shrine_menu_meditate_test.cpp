/*
 * Presses the pad's confirm button on the shrine menu's row 3 and checks the effects on the saved
 * player data, the buff list and the instances. The test first stores values that differ from the
 * expected outcome, so that each check can only pass if the menu did its work in that single step.
 */
#include <gtest/gtest.h>

#include "game/input/input_codes.h"
#include "tests/game/menus/pause_menu_test.h"

namespace vornak::game::testing {
namespace {

/// The stand-alone shrine menu in a booted game, where the black fade it makes can run.
class ShrineMenuMeditateTest : public PauseMenuTest {};

TEST_F(ShrineMenuMeditateTest, MeditateClearsTheCheckpointAndStartsTheFade) {
    EnterRoom(room::rm_empty);
    StepAtDeltaOne(2);
    // The pad has to be plugged in, given to player 0 and have its confirm button bound before the
    // press can reach the menu.
    PlugPad(0);
    SetVariable(obj::obj_gamepad_handler, var::gp_players, 0, 0);
    SetGlobal(var::button_a, input::kFace1);
    Script(scr_data_write, "player", "max_potions", 3, 2);
    Script(scr_data_write, "player", "max_gas", 4, 2);
    Script(scr_data_write, "player", "hp", 12, 2);
    const Value buffs = GetGlobal(var::player_buffs);
    CallBuiltin("ds_list_add", buffs, 29);
    const int32_t menu =
        CallBuiltin("instance_create_layer", 0, 100, "instances", obj::obj_shrine_menu).int32();
    SetVariable(menu, var::selected_button, 3);
    // Counted before the press, since only the one extra fade matters and others may already
    // exist.
    const int32_t fades = InstanceCount(obj::obj_fadein_black);
    PadButton(0, input::kFace1, 1);
    StepAtDeltaOne();
    PadButton(0, input::kFace1, 0);
    EXPECT_EQ(InstanceCount(obj::obj_shrine_menu), 0) << "a menu not yet faded in is gone at once";
    EXPECT_EQ(Script(scr_data_read, "player", "potions", -1, 2).real(), 3);
    EXPECT_EQ(Script(scr_data_read, "player", "gas_tanks", -1, 2).real(), 4);
    // The stored 12 must be gone, and the potions and gas tanks must have been filled from their
    // maxima of 3 and 4.
    EXPECT_EQ(Script(scr_data_read, "player", "hp", -1, 2).real(), -1);
    EXPECT_EQ(CallBuiltin("ds_list_size", buffs).real(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_fadein_black), fades + 1);
}

} // namespace
} // namespace vornak::game::testing
