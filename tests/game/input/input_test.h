#pragma once

#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "game/facade/array_element.h"
#include "game/input/gamepad_handler.h"
#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/harness/game_harness.h"

/// The booted game with the gamepad handler's tables at hand.
namespace vornak::game::testing {

class InputTest : public GameTest {
  protected:
    void SetUp() override {
        Error_ResetState();
        Code_ClearErrorFlag();
        Boot();
    }

    /// Runs the boot until every handler the input scripts use is made and the game handler
    /// sets the game's delta each step, then holds the boot in its room, so the instances a test
    /// makes there stay.
    void BootHandlers() {
        constexpr int kStepCap = 100;
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Localization handler created", kStepCap));
        HoldBoot();
        ASSERT_EQ(InstanceCount(obj::obj_game_handler), 1);
    }
    /// An instance that calls scripts as the game's objects do (its events do nothing).
    static CInstance* Caller() { return Instance_CreateDepth(obj::obj_debugger, 0, 0, 0); }

    static Value PadCell(int32_t row, int32_t column) {
        return Element(GetVariable(obj::obj_gamepad_handler, var::gp_data), ElementIndex(row, column));
    }
    static double PlayerPadNow() {
        return Element(GetVariable(obj::obj_gamepad_handler, var::gp_players), 0).real();
    }
    static double InputType() { return GetGlobal(var::input_type).real(); }
    static void HoldKeys(std::initializer_list<double> keys) {
        for (const double key : keys) {
            KeyDown(key);
        }
    }
    static void ReleaseKeys(std::initializer_list<double> keys) {
        for (const double key : keys) {
            KeyUp(key);
        }
    }
    /// Plugs the pads of the slots in order and lets the game see them.
    void Plug(std::initializer_list<int32_t> slots) {
        for (const int32_t slot : slots) {
            PlugPad(slot);
            Step();
        }
    }
};

} // namespace vornak::game::testing
