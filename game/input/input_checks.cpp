/*
 * Turns an edge into the matching engine query for a pad button, key or mouse button, and answers
 * plain commands from the pad and key queries. A plain command stops at the first hit with 1 and
 * returns 0 when nothing matches; the mouse is not consulted for it. No state is kept here between
 * calls.
 */
#include "game/input/input_checks.h"

#include "game/input/gamepad_handler.h"
#include "game/registry/game_functions.h"

namespace vornak::game::input {

bool PadButtonCheck(const GameCode& code, Edge edge, const Value& pad, const Value& button) {
    switch (edge) {
    case Edge::Held:
        return static_cast<bool>(code.Call(builtin::gamepad_button_check, pad, button));
    case Edge::Pressed:
        return static_cast<bool>(code.Call(builtin::gamepad_button_check_pressed, pad, button));
    case Edge::Released:
        return static_cast<bool>(code.Call(builtin::gamepad_button_check_released, pad, button));
    }
    return false;
}

// Edge::Released is answered by the pressed query, not refused.
bool KeyCheck(const GameCode& code, Edge edge, double key) {
    // No command waits for a key's release.
    if (edge == Edge::Held) return static_cast<bool>(code.Call(builtin::keyboard_check, key));
    return static_cast<bool>(code.Call(builtin::keyboard_check_pressed, key));
}

bool MouseEnabled(const GameCode& code) {
    return bool{code.Global(var::mouse_enabled)};
}

bool MouseCheck(const GameCode& code, Edge edge, double button) {
    if (!MouseEnabled(code)) return false;
    switch (edge) {
    case Edge::Held:
        return static_cast<bool>(code.Call(builtin::mouse_check_button, button));
    case Edge::Pressed:
        return static_cast<bool>(code.Call(builtin::mouse_check_button_pressed, button));
    case Edge::Released:
        return static_cast<bool>(code.Call(builtin::mouse_check_button_released, button));
    }
    return false;
}

RValue& AskPlainCommand(const PlainCommand& command, CInstance* self, CInstance* other, RValue& result,
                        int32_t argc, RValue** args) {
    GameCode code(command.frame, self, other, argc, args);
    code.Line(1);
    // Any negative index selects the constant: kDrop has -1 and tests kFace4, while kSelectItem
    // ignores its padButton of 0 and reads button_a anew on each call.
    const Value button = command.padButtonVariable < 0 ? Value(command.padButton)
                                                       : code.Global(command.padButtonVariable).Get();
    if (PadButtonCheck(code, command.padEdge, PlayerPad(code), button)) return code.Return(result, 1);
    code.Line(2);
    for (const double key : command.keys) {
        // The 0 filler must be skipped: the engine reads key 0 as vk_nokey, so a one-key command
        // would fire while no key is down.
        if (key != 0 && KeyCheck(code, command.keyEdge, key)) return code.Return(result, 1);
    }
    return code.Return(result, 0);
}

} // namespace vornak::game::input
