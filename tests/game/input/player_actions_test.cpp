/*
 * Simulated mouse, key and pad events go into the game here, and the input scripts are asked what
 * they make of them on the press step, on held steps and on the release step. The fixture keeps
 * the hold counters heavy_input and parry_input on one instance, so the answers of a step depend
 * on the steps before it. An input event has to be followed by a step before the scripts are
 * asked. The mouse tests go through a helper that does both in a fixed order, while the table test
 * at the end sends an event, steps and asks one script at a time.
 */
#include <string>
#include <vector>

#include "tests/game/input/input_test.h"

namespace vornak::game::testing {
namespace {

/// The mouse commands of one step, asked in the player's order.
struct MouseCommands {
    bool attack, heavy, aim, shoot, parry;
};

/// An instance at rest that asks the mouse commands once per step, as the player does, and keeps
/// their state as the player keeps it (a player instance would ask them a second time in its own
/// step).
class PlayerActionsTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        BootHandlers();
        m_player = Instance_CreateDepth(obj::obj_debugger, 100, 100, 0);
        // Both counters start at 0, which stands for no hold yet. The direction starts at -1, a
        // value that none of the expected angles (0, 45, 270) can be confused with.
        SetVariable(obj::obj_debugger, var::heavy_input, 0);
        SetVariable(obj::obj_debugger, var::parry_input, 0);
        SetVariable(obj::obj_debugger, var::mouse_attack_dir, -1);
    }

    /// One step, the game's delta set to `delta`, then the five mouse commands in the player's order.
    MouseCommands PlayerStep(double delta = 1) {
        Step();
        SetGlobal(var::delta, delta);
        MouseCommands commands{};
        commands.attack = Ask(scr_input_attack);
        commands.heavy = Ask(scr_input_attack_heavy);
        commands.aim = Ask(scr_input_aim);
        commands.shoot = Ask(scr_input_shoot);
        commands.parry = Ask(scr_input_parry);
        return commands;
    }
    /// Holds `button` for `steps` steps (counting the press step); the commands of each.
    std::vector<MouseCommands> Hold(double button, int steps, double delta = 1) {
        IO_WindowMouseDown(static_cast<int32_t>(button), 0, 0);
        std::vector<MouseCommands> seen;
        for (int i = 0; i < steps; ++i) {
            seen.push_back(PlayerStep(delta));
        }
        return seen;
    }
    // The release step runs with a delta of 1, whatever delta the hold before it used.
    MouseCommands Release(double button) {
        IO_WindowMouseUp(static_cast<int32_t>(button), 0, 0);
        return PlayerStep();
    }
    // The script runs with the instance as its self, so it reads and writes that instance's
    // counters. Only an answer of exactly 1 counts as yes.
    bool Ask(ScriptFn script) { return RunAs(m_player, script).real() == 1; }
    static double Player(int32_t slot) { return GetVariable(obj::obj_debugger, slot).real(); }

    CInstance* m_player = nullptr;
};

// Three steps at delta 1 take the counter from 0 to 3. It still reads 3 after the release step, so
// the light attack does not clear it in the step that gives it.
TEST_F(PlayerActionsTest, AShortLeftClickIsALightAttackOnItsRelease) {
    for (const MouseCommands& held : Hold(input::kMouseLeft, 3)) {
        EXPECT_FALSE(held.attack || held.heavy);
    }
    const MouseCommands released = Release(input::kMouseLeft);
    EXPECT_TRUE(released.attack);
    EXPECT_FALSE(released.heavy);
    EXPECT_EQ(Player(var::heavy_input), 3);
}

// This is the upper edge of a click: a count of exactly 7 gives no heavy attack, and the release
// still gives the light one.
TEST_F(PlayerActionsTest, SevenHeldStepsAreStillAShortClick) {
    for (const MouseCommands& held : Hold(input::kMouseLeft, 7)) {
        EXPECT_FALSE(held.heavy);
    }
    EXPECT_EQ(Player(var::heavy_input), 7);
    EXPECT_TRUE(Release(input::kMouseLeft).attack);
}

TEST_F(PlayerActionsTest, ALongHoldGivesOneHeavyAttackAndNoLightAttack) {
    const std::vector<MouseCommands> held = Hold(input::kMouseLeft, 100);
    for (size_t step = 0; step < held.size(); ++step) {
        // Index 7 is the eighth held step, the first one past a count of 7.
        EXPECT_EQ(held[step].heavy, step == 7) << "held step " << step + 1;
        EXPECT_FALSE(held[step].attack);
    }
    // The counter is parked at -1 once the heavy attack is given. That mark goes with the 92 held
    // steps that follow without a second heavy attack, and with a release that gives no light one.
    EXPECT_EQ(Player(var::heavy_input), -1);
    const MouseCommands released = Release(input::kMouseLeft);
    EXPECT_FALSE(released.attack || released.heavy);
}

// The count grows by delta, not by steps. At 1.75 four steps make exactly 7, which is still a
// click, and the fifth makes 8.75, so the heavy attack comes at index 4 instead of 7. The sixth
// step checks that it is not given twice.
TEST_F(PlayerActionsTest, AFasterFrameReachesTheHeavyAttackSooner) {
    const std::vector<MouseCommands> held = Hold(input::kMouseLeft, 6, 1.75);
    for (size_t step = 0; step < held.size(); ++step) {
        EXPECT_EQ(held[step].heavy, step == 4) << "held step " << step + 1;
    }
}

TEST_F(PlayerActionsTest, AMouseAttackAimsFromThePlayerToTheMouse) {
    IO_WindowMouseMove(10, 10);
    Step();
    // The mouse position is read back from the game instead of taken as 10, 10, so the cases hold
    // however window positions map to the room.
    const double mouseX = GetVariable(obj::obj_debugger, var::mouse_x).real();
    const double mouseY = GetVariable(obj::obj_debugger, var::mouse_y).real();
    struct Case {
        double x, y, direction;
    };
    // The player is moved around a fixed mouse, and y grows downwards. Standing on the mouse gives
    // 0. Standing 10 left of it and 10 below it puts the mouse up and to the right, which is 45.
    // Standing 10 above it puts the mouse straight down, which is 270.
    for (const Case test :
         {Case{mouseX, mouseY, 0}, Case{mouseX - 10, mouseY + 10, 45}, Case{mouseX, mouseY - 10, 270}}) {
        SetVariable(obj::obj_debugger, var::x, test.x);
        SetVariable(obj::obj_debugger, var::y, test.y);
        // Holds of two steps stay clicks even if the count ran on through all three cases, as it
        // would reach 6 at most.
        Hold(input::kMouseLeft, 2);
        ASSERT_TRUE(Release(input::kMouseLeft).attack);
        EXPECT_NEAR(Player(var::mouse_attack_dir), test.direction, 1e-9);
    }
}

// The pad button and the left mouse button go down in the same step. The attack is given and the
// counter keeps its 5, so the mouse press was not counted.
TEST_F(PlayerActionsTest, ThePadsAttackComesFirstAndLeavesTheHoldAlone) {
    Plug({0});
    SetVariable(obj::obj_debugger, var::heavy_input, 5);
    PadButton(0, input::kFace3, 1);
    IO_WindowMouseDown(static_cast<int32_t>(input::kMouseLeft), 0, 0);
    // A plain step and one ask are used in place of PlayerStep, so that no other command script
    // can be what changed or kept the counter.
    Step();
    EXPECT_TRUE(Ask(scr_input_attack));
    EXPECT_EQ(Player(var::heavy_input), 5);
}

// One short click gives two commands on the same release step. The parry counter is back at 0
// after it, whereas heavy_input keeps its count after a light attack.
TEST_F(PlayerActionsTest, AShortRightClickParriesAndShoots) {
    for (const MouseCommands& held : Hold(input::kMouseRight, 3)) {
        EXPECT_FALSE(held.aim || held.shoot || held.parry);
    }
    const MouseCommands released = Release(input::kMouseRight);
    EXPECT_TRUE(released.shoot);
    EXPECT_TRUE(released.parry);
    EXPECT_FALSE(released.aim);
    EXPECT_EQ(Player(var::parry_input), 0);
}

TEST_F(PlayerActionsTest, ALongRightHoldAimsAndItsReleaseOnlyShoots) {
    const std::vector<MouseCommands> held = Hold(input::kMouseRight, 10);
    for (size_t step = 0; step < held.size(); ++step) {
        // Aiming starts on the eighth held step, as the heavy attack does, but then it goes on for
        // each step of the hold instead of being given once.
        EXPECT_EQ(held[step].aim, step >= 7) << "held step " << step + 1;
    }
    const MouseCommands released = Release(input::kMouseRight);
    EXPECT_TRUE(released.shoot);
    // The hold went past the length of a click, so the release fires the shot without the parry.
    EXPECT_FALSE(released.parry);
}

TEST_F(PlayerActionsTest, WithTheMouseOffClicksDoNothingAndTheHoldsStay) {
    SetGlobal(var::mouse_enabled, 0);
    // The two counts differ from each other and from 0, so a reset, a further count or a mix-up
    // between them would show. Each hold lasts ten steps, long enough to pass the limit that
    // starts a heavy attack or an aim.
    SetVariable(obj::obj_debugger, var::heavy_input, 3);
    SetVariable(obj::obj_debugger, var::parry_input, 4);
    for (const double button : {input::kMouseLeft, input::kMouseRight}) {
        for (const MouseCommands& held : Hold(button, 10)) {
            EXPECT_FALSE(held.attack || held.heavy || held.aim || held.shoot || held.parry);
        }
        const MouseCommands released = Release(button);
        EXPECT_FALSE(released.attack || released.heavy || released.aim || released.shoot || released.parry);
    }
    EXPECT_EQ(Player(var::heavy_input), 3);
    EXPECT_EQ(Player(var::parry_input), 4);
}

// The trigger has no click phase: it aims from its first step, where the right mouse button needs
// eight. Its release gives the shot alone.
TEST_F(PlayerActionsTest, TheRightTriggerAimsWhileHeldAndShootsOnRelease) {
    Plug({0});
    PadButton(0, input::kTriggerR, 1);
    for (int step = 0; step < 3; ++step) {
        const MouseCommands held = PlayerStep();
        EXPECT_TRUE(held.aim);
        EXPECT_FALSE(held.shoot);
    }
    PadButton(0, input::kTriggerR, 0);
    const MouseCommands released = PlayerStep();
    EXPECT_FALSE(released.aim);
    EXPECT_TRUE(released.shoot);
}

/// The plain commands: what one input gives on its press step, while held and on its release.
struct PlainCase {
    const char* name;
    ScriptFn script;
    double key;    ///< 0: a pad button instead
    double button; ///< of the player's pad
    // The expected answers, in the order in which the test asks for them.
    bool onPress, whileHeld, onRelease;
};

TEST_F(PlayerActionsTest, PlainCommandsFollowTheirInputsEdges) {
    // The same command can answer to different edges of different inputs: space activates on its
    // press, A only on its release, as A also rolls on the press and runs while held. Two rows
    // expect no answer at all, to show that a neighbouring key does not trigger the command.
    const PlainCase cases[] = {
        {"space rolls", scr_input_dodgeroll, input::kKeySpace, 0, true, false, false},
        {"space activates", scr_input_dodgeroll_activate, input::kKeySpace, 0, true, false, false},
        {"A rolls", scr_input_dodgeroll, 0, input::kFace1, true, false, false},
        {"A runs", scr_input_run, 0, input::kFace1, true, true, false},
        {"A activates", scr_input_dodgeroll_activate, 0, input::kFace1, false, false, true},
        {"shift runs", scr_input_run, input::kKeyShift, 0, true, true, false},
        {"left control sneaks", scr_input_sneak, input::kKeyLeftControl, 0, true, true, false},
        {"control does not sneak", scr_input_sneak, 17, 0, false, false, false},
        {"left trigger sneaks", scr_input_sneak, 0, input::kTriggerL, true, true, false},
        {"E interacts", scr_input_interact, input::kKeyE, 0, true, false, false},
        {"Y interacts", scr_input_interact, 0, input::kFace4, true, false, false},
        {"tab opens the inventory", scr_input_inventory, input::kKeyTab, 0, true, false, false},
        {"back opens the inventory", scr_input_inventory, 0, input::kSelect, true, false, false},
        {"1 is slot down", scr_input_quse_down, input::kKey1, 0, true, false, false},
        {"2 is slot left", scr_input_quse_left, input::kKey2, 0, true, false, false},
        {"3 is slot up", scr_input_quse_up, input::kKey3, 0, true, false, false},
        {"4 is slot right", scr_input_quse_right, input::kKey4, 0, true, false, false},
        {"d-pad down", scr_input_quse_down, 0, input::kPadDown, true, false, false},
        {"d-pad left", scr_input_quse_left, 0, input::kPadLeft, true, false, false},
        {"d-pad up", scr_input_quse_up, 0, input::kPadUp, true, false, false},
        {"d-pad right", scr_input_quse_right, 0, input::kPadRight, true, false, false},
        {"left bumper parries", scr_input_parry, 0, input::kShoulderL, true, false, false},
        {"B is a heavy attack", scr_input_attack_heavy, 0, input::kFace2, true, false, false},
        {"2 is no other slot", scr_input_quse_down, input::kKey2, 0, false, false, false},
    };
    Plug({0});
    for (const PlainCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A pad button takes its state as a value, while a key has separate calls for down and up.
        // A key of 0 is what selects the pad.
        const auto press = [&](bool down) {
            if (test.key == 0) return PadButton(0, test.button, down ? 1 : 0);
            if (down) return KeyDown(test.key);
            KeyUp(test.key);
        };
        press(true);
        Step();
        EXPECT_EQ(Ask(test.script), test.onPress) << "press step";
        // Nothing new is sent before this step, so the press is over and only the held state is
        // left.
        Step();
        EXPECT_EQ(Ask(test.script), test.whileHeld) << "held step";
        press(false);
        Step();
        EXPECT_EQ(Ask(test.script), test.onRelease) << "release step";
        // One idle step lets the release pass, so the next row starts with no edge left over from
        // this one.
        Step();
    }
}

} // namespace
} // namespace vornak::game::testing
