#include <array>

#include "game/facade/script_constants.h"
#include "game/input/gamepad_handler.h"
#include "game/input/input_codes.h"
#include "game/registry/game_functions.h"

// The gamepad handler: which rows of its table hold a pad, which pad is the player's, and
// whether the player is on the keyboard or a pad right now (input_type), which the prompts and
// the vibration follow.
namespace vornak::game {
namespace {

constexpr double kGamepad = 1;
constexpr double kSwitchControllerStyles = 7;
constexpr double kStickUseThreshold = 0.5;
constexpr double kFreeVibrationFade = 0.25;
/// A, W, D, S, Space and Enter: the keys of play and menus that take the player back to the
/// keyboard prompts.
constexpr std::array<double, 6> kKeyboardReturnKeys{input::kKeyA, input::kKeyW,     input::kKeyD,
                                                    input::kKeyS, input::kKeySpace, input::kKeyEnter};

void FreeRow(const GameCode& code, int32_t row) {
    OwnPadCell(code, row, kPadIndex) = kNoPad;
    ReleasePadRow(code, row);
    OwnPadCell(code, row, kPadVibrationTimer) = 0;
    OwnPadCell(code, row, kPadVibrationFade) = kFreeVibrationFade;
}

/// The left stick pushed past the dead zone of the rule, or the confirm or back button held.
bool PadIsUsed(const GameCode& code, const Value& pad) {
    const Value x = code.Call(builtin::abs, code.Call(builtin::gamepad_axis_value, pad, input::kLeftStickX));
    const Value y = code.Call(builtin::abs, code.Call(builtin::gamepad_axis_value, pad, input::kLeftStickY));
    if (x + y - kStickUseThreshold > 0) return true;
    if (code.Call(builtin::gamepad_button_check, pad, code.Global(var::button_a))) return true;
    return static_cast<bool>(code.Call(builtin::gamepad_button_check, pad, code.Global(var::button_b)));
}

bool KeyboardReturnKeyHeld(const GameCode& code) {
    for (const double key : kKeyboardReturnKeys) {
        if (code.Call(builtin::keyboard_check, key)) return true;
    }
    return false;
}

} // namespace

// if (!instance_exists(obj_gamepad_handler)) instance_create_layer(0, 0, "important_instances",
// obj_gamepad_handler); with (obj_gamepad_handler) { gp_max_amount = 10; max_players = argument0;
// every row free and every player without a pad }
RValue& scr_gamepad_init(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_gamepad_init", self, other, argc, args);
    code.Line(1);
    if (!code.Call(builtin::instance_exists, obj::obj_gamepad_handler))
        code.Call(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_gamepad_handler);
    code.Line(2);
    const Value players = code.Argument(0);
    code.With(obj::obj_gamepad_handler, [&] {
        code.Self(var::gp_max_amount) = kGamepadRows;
        code.Self(var::max_players) = players;
        for (int32_t row = 0; row < kGamepadRows; ++row) {
            FreeRow(code, row);
            code.Self(var::gp_players, row) = kNoPad;
        }
    });
    return result;
}

// The first row that holds a pad no player has taken, or -1.
RValue& scr_gamepad_fetch(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_gamepad_fetch", self, other, argc, args);
    code.Line(1);
    const int32_t rows = code.On(obj::obj_gamepad_handler, var::gp_max_amount).Get().int32();
    for (int32_t row = 0; row < rows; ++row) {
        if (GamepadCell(code, row, kPadIndex) != kNoPad && !GamepadCell(code, row, kPadTaken))
            return code.Return(result, row);
    }
    return code.Return(result, -1);
}

// Binds row argument0 to player argument1. The player's entry takes the row's pad index: the
// input scripts read it as a pad, and a row number there would make the player read whichever
// pad has that index.
RValue& scr_gamepad_set_player(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_gamepad_set_player", self, other, argc, args);
    code.Line(1);
    const Value row = code.Argument(0);
    if (row == -1) return code.Return(result, 0);
    code.Line(2);
    const int32_t rowIndex = row.int32();
    const Value player = code.Argument(1);
    GamepadCell(code, rowIndex, kPadTaken) = 1;
    GamepadCell(code, rowIndex, kPadPlayer) = player;
    code.On(obj::obj_gamepad_handler, var::gp_players, player.int32()) =
        GamepadCell(code, rowIndex, kPadIndex);
    return code.Return(result, 1);
}

// Unbinds row argument0: its player loses the pad; the pad itself and its vibration timer and
// fade stay.
RValue& scr_gamepad_reset_player(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_gamepad_reset_player", self, other, argc, args);
    code.Line(1);
    const int32_t row = code.Argument(0).int32();
    code.With(obj::obj_gamepad_handler, [&] {
        const Value player = OwnPadCell(code, row, kPadPlayer);
        if (player >= 0) code.Self(var::gp_players, player.int32()) = kNoPad;
        ReleasePadRow(code, row);
    });
    return result;
}

// event_inherited()
void obj_gamepad_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_gamepad_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// input_type = 0; on the Switch every controller style is allowed
void obj_gamepad_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_gamepad_handler_Create_0", self, other);
    code.Line(1);
    code.Global(var::input_type) = kKeyboardInput;
    code.Line(2);
    if (code.Self(var::os_type) == kOsSwitch)
        code.Call(builtin::switch_controller_set_supported_styles, kSwitchControllerStyles);
}

// The active device: a pad that is used becomes the player's and switches to pad prompts; one
// of the keyboard's play keys held switches back.
void obj_gamepad_handler_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_gamepad_handler_Step_0", self, other);
    code.Line(1);
    const int32_t rows = code.Self(var::gp_max_amount).Get().int32();
    for (int32_t row = 0; row < rows; ++row) {
        const Value pad = OwnPadCell(code, row, kPadIndex);
        if (pad == code.Self(var::gp_players, 0) && code.Global(var::input_type) != kKeyboardInput) continue;
        if (!PadIsUsed(code, pad)) continue;
        code.Line(2);
        code.Global(var::input_type) = kGamepad;
        code.Self(var::gp_players, 0) = pad;
        code.Script(scr_debug_message, "Gamepad activated: " + code.Call(builtin::string, pad));
    }
    code.Line(3);
    if (code.Global(var::input_type) == kGamepad && KeyboardReturnKeyHeld(code))
        code.Global(var::input_type) = kKeyboardInput;
}

} // namespace vornak::game
