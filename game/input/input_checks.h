#pragma once

#include <array>
#include <cstdint>

#include "game/facade/game_code.h"

/// The checks the input actions are made of: a pad button, a key or a mouse button, held,
/// pressed on this step or released on this step, and the plain commands that are one pad
/// button or one of their keys.
namespace vornak::game::input {

enum class Edge { Held, Pressed, Released };

bool PadButtonCheck(const GameCode& code, Edge edge, const Value& pad, const Value& button);
/// Held or pressed (no command waits for a key's release).
bool KeyCheck(const GameCode& code, Edge edge, double key);
/// Always false while mouse input is off (`mouse_enabled`), without asking the mouse.
bool MouseCheck(const GameCode& code, Edge edge, double button);
bool MouseEnabled(const GameCode& code);

/// A command given by one button of the first player's pad or by any of its keys, tested in
/// that order. The pad button is a constant, or the global variable holding one (`button_a`).
struct PlainCommand {
    const char* frame;
    Edge padEdge;
    double padButton;
    int32_t padButtonVariable; ///< var::<name> of the global holding the button; -1 for padButton
    Edge keyEdge;
    std::array<double, 2> keys; ///< 0 where the command has no second key
};

RValue& AskPlainCommand(const PlainCommand& command, CInstance* self, CInstance* other, RValue& result,
                        int32_t argc, RValue** args);

} // namespace vornak::game::input
