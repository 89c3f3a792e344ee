#include "game/facade/script_constants.h"
#include "game/input/gamepad_handler.h"
#include "game/registry/game_functions.h"

// The rumble of the player's pad: calls add strength and restart the hold, the handler's alarm 0
// holds it for the timer and then fades it by `delta` each step until it drops below zero.
namespace vornak::game {
namespace {

constexpr double kSwitchStrengthScale = 0.25;

void SetMotors(const GameCode& code, const Value& pad, const Value& strength) {
    code.Call(builtin::gamepad_set_vibration, pad, strength, strength);
}

} // namespace

// scr_gamepad_set_vibration(pad, strength, duration, fade): the row of the pad's index gets
// strength added and the new timer and fade.
// Differs from the script: a pad index past the table's rows does not vibrate; it would rumble on
// with no alarm run ever fading it (and write outside the rows).
RValue& scr_gamepad_set_vibration(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_gamepad_set_vibration", self, other, argc, args);
    code.Line(1);
    const Value pad = code.Argument(0);
    if (pad < 0 || pad >= kGamepadRows) return code.Return(result, 0);
    code.Line(2);
    if (code.Global(var::input_type) == kKeyboardInput) return code.Return(result, 0);
    code.Line(3);
    Value strength = code.Argument(1);
    if (code.Self(var::os_type) == kOsSwitch) strength = strength * kSwitchStrengthScale;
    code.Line(4);
    const Value duration = code.Argument(2);
    const Value fade = code.Argument(3);
    const int32_t row = pad.int32();
    code.With(obj::obj_gamepad_handler, [&] {
        OwnPadCell(code, row, kPadVibration) += strength;
        OwnPadCell(code, row, kPadVibrationTimer) = duration;
        OwnPadCell(code, row, kPadVibrationFade) = fade;
        code.Line(5);
        SetMotors(code, pad, OwnPadCell(code, row, kPadVibration));
        code.Line(6);
        code.Self(var::alarm, 0) = 1;
    });
    return code.Return(result, 0);
}

// Every row holds while its timer runs and then fades; a row whose strength drops below zero
// stops its motors and rests, and the alarm runs again while any row still needs it.
void obj_gamepad_handler_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_gamepad_handler_Alarm_0", self, other);
    code.Line(1);
    const Value delta = code.Global(var::delta);
    const int32_t rows = code.Self(var::gp_max_amount).Get().int32();
    for (int32_t row = 0; row < rows; ++row) {
        if (OwnPadCell(code, row, kPadVibrationTimer) <= 0) {
            code.Line(2);
            const Value strength =
                OwnPadCell(code, row, kPadVibration) - OwnPadCell(code, row, kPadVibrationFade) * delta;
            SetMotors(code, row, strength);
            OwnPadCell(code, row, kPadVibration) = code.Call(builtin::max, strength, 0);
            if (strength < 0) continue;
        }
        code.Line(3);
        OwnPadCell(code, row, kPadVibrationTimer) -= delta;
        code.Self(var::alarm, 0) = 1;
    }
}

} // namespace vornak::game
