/*
 * Checks what plugging and unplugging does to the pad rows, the player's binding and the global
 * disconnect flag. A discovered pad fills the first free row, and a player without a pad receives
 * it; a lost pad empties its row. The messages name the pad first and the row second.
 */
#include <string>
#include <vector>

#include "tests/game/input/input_test.h"

namespace vornak::game::testing {
namespace {

using GamepadSystemEventsTest = InputTest;

TEST_F(GamepadSystemEventsTest, PadsTakeTheFirstFreeRowAndTheFirstBecomesThePlayers) {
    Plug({0, 1});
    // The prefix matches activation messages too, so the exact list also shows that plugging
    // activates nothing.
    EXPECT_EQ(LogStartingWith("Gamepad "),
              (std::vector<std::string>{"Gamepad discovered: 0 / 0", "Gamepad discovered: 1 / 1"}));
    EXPECT_EQ(PadCell(0, kPadIndex).real(), 0);
    EXPECT_EQ(PadCell(1, kPadIndex).real(), 1);
    EXPECT_EQ(PlayerPadNow(), 0);
    EXPECT_EQ(InputType(), 0) << "a pad that is never touched";
}

TEST_F(GamepadSystemEventsTest, DiscoveryOrderDecidesTheRows) {
    Plug({1, 0});
    EXPECT_EQ(LogStartingWith("Gamepad "),
              (std::vector<std::string>{"Gamepad discovered: 1 / 0", "Gamepad discovered: 0 / 1"}));
    EXPECT_EQ(PlayerPadNow(), 1);
}

TEST_F(GamepadSystemEventsTest, LosingThePlayersPadFlagsItForThePause) {
    Plug({0, 1});
    UnplugPad(1);
    Step();
    EXPECT_TRUE(Logged("Gamepad lost: 1 / 1"));
    EXPECT_EQ(PadCell(1, kPadIndex).real(), -1);
    EXPECT_EQ(PlayerPadNow(), 0);
    const Value flagBefore = GetGlobal(var::controller_disconnected);
    // The flag may not hold a number yet, so its kind is tested before its value.
    EXPECT_FALSE(flagBefore.kind() == KIND_NUMBER && flagBefore.real() == 1);

    UnplugPad(0);
    Step();
    EXPECT_TRUE(Logged("Gamepad lost: 0 / 0"));
    EXPECT_EQ(PlayerPadNow(), -1);
    EXPECT_EQ(PadCell(0, kPadIndex).real(), -1);
    // The game handler's pause logic clears the flag in the level; here none runs.
    EXPECT_EQ(GetGlobal(var::controller_disconnected).real(), 1);

    // The emptied row 0 is reused, and the player without a pad is bound again.
    Plug({0});
    EXPECT_EQ(LogStartingWith("Gamepad discovered: ").back(), "Gamepad discovered: 0 / 0");
    EXPECT_EQ(PlayerPadNow(), 0);
}

} // namespace
} // namespace vornak::game::testing
