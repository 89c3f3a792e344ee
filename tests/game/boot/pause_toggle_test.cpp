/*
 * Checks what opens and closes the pause menu. The fixture boots as far as the game handler, and a
 * case then picks a room, sets the pad and the pause globals, and lets one key press or plain step
 * decide. Results are read from the pause global, the number of pause menus and the log.
 */
#include <string>

#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"

namespace vornak::game::testing {
namespace {

struct PauseCase {
    const char* name;
    int32_t room;
    // Reads against its name: in a level 0 lets the pause through, and 2 refuses it.
    double pauseAllowed;
    double controllerDisconnected;
    double firstPad; ///< gp_players[0]: -1 when the pad is gone
    bool escape;
    double pause;     ///< after the step
    const char* line; ///< the log line the step writes, or null
};

class PauseFixture : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        // The tests change rooms and set globals, so the boot must have come this far first.
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Game handler", 10));
    }
    void Enter(int32_t room) {
        // The room changes at the end of a step, not within this call, hence the step that
        // follows.
        CallBuiltin(builtin::room_goto, room);
        Step();
    }
    static void SetFirstPad(double pad) {
        SetVariable(obj::obj_gamepad_handler, var::gp_players, Value(pad), 0);
    }
};

class PauseToggleTest : public PauseFixture, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseToggleTest, PausesOnlyInALevelThatAllowsIt) {
    const PauseCase& test = GetParam();
    Enter(test.room);
    SetFirstPad(test.firstPad);
    SetGlobal(var::pause_allowed, Value(test.pauseAllowed));
    SetGlobal(var::controller_disconnected, Value(test.controllerDisconnected));
    // Counted just before the input, so that the comparison below sees what this one press or step
    // adds.
    const size_t lines = LogStartingWith("Pause allowed: ").size();
    if (test.escape) {
        TapKey(input::kKeyEscape);
    } else {
        Step();
    }
    EXPECT_EQ(GetGlobal(var::pause).real(), test.pause);
    EXPECT_EQ(InstanceCount(obj::obj_pause_menu), test.pause == 1 ? 1 : 0);
    // A refused press of Escape is logged with the value of pause_allowed. A lost pad that cannot
    // pause stays silent.
    if (test.line) {
        EXPECT_EQ(LogStartingWith("Pause allowed: ").size(), lines + 1);
        EXPECT_TRUE(Logged(test.line));
    } else {
        EXPECT_EQ(LogStartingWith("Pause allowed: ").size(), lines);
    }
    // Pausing for a lost pad uses up the flag: it goes in as 1 and comes out as 0.
    if (test.pause == 1 && test.controllerDisconnected == 1) {
        EXPECT_EQ(GetGlobal(var::controller_disconnected).real(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PauseToggleTest,
    ::testing::Values(PauseCase{"EscapeInALevel", room::rm_level, 0, 0, 0, true, 1, nullptr},
                      PauseCase{"EscapeWhileAScreenHoldsTheGame", room::rm_level, 2, 0, 0, true, 0,
                                "Pause allowed: 2"},
                      PauseCase{"EscapeInTheMenu", room::rm_main_menu, 0, 0, 0, true, 0, "Pause allowed: 0"},
                      PauseCase{"NoInput", room::rm_level, 0, 0, 0, false, 0, nullptr},
                      PauseCase{"PadLost", room::rm_level, 0, 1, -1, false, 1, nullptr},
                      PauseCase{"PadLostOutsideALevel", room::rm_main_menu, 0, 1, -1, false, 0, nullptr},
                      PauseCase{"DisconnectFlagButPadThere", room::rm_level, 0, 1, 0, false, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

class PauseAgainTest : public PauseFixture {};

TEST_F(PauseAgainTest, ASecondPressClosesThePauseMenu) {
    Enter(room::rm_level);
    TapKey(input::kKeyEscape);
    ASSERT_EQ(GetGlobal(var::pause).real(), 1);
    TapKey(input::kKeyEscape);
    EXPECT_EQ(GetGlobal(var::pause).real(), 0);
    // The menu still exists after the second press. The game is already running again while the
    // menu is marked to fade out and go.
    EXPECT_EQ(GetVariable(obj::obj_pause_menu, var::destroy).real(), 1);
    EXPECT_EQ(GetVariable(obj::obj_pause_menu, var::fadeout).real(), 1);
}

} // namespace
} // namespace vornak::game::testing
