#pragma once

#include <cstdint>

#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game_content.h"

/// The gamepad handler's tables as the input scripts read them: `gp_data` rows of 7 columns and
/// `gp_players`, the pad index of each player (-1 while none).
namespace vornak::game {

constexpr int32_t kGamepadRows = 10;
constexpr double kNoPad = -1;
/// input_type while the player is on the keyboard.
constexpr double kKeyboardInput = 0;

enum GamepadColumn : int32_t {
    kPadIndex = 0,
    kPadTaken = 1,
    kPadUser = 2,
    kPadPlayer = 3,
    kPadVibration = 4,
    kPadVibrationTimer = 5,
    kPadVibrationFade = 6,
};

/// A cell of the handler's own table, from inside one of its events or a `with` over it.
inline VariableRef OwnPadCell(const GameCode& code, int32_t row, int32_t column) {
    return code.Self(var::gp_data, ElementIndex(row, column));
}

/// Unbinds a row from its player and user and stops its vibration; the pad index and the
/// vibration timer and fade stay. Runs as the handler.
inline void ReleasePadRow(const GameCode& code, int32_t row) {
    OwnPadCell(code, row, kPadTaken) = 0;
    OwnPadCell(code, row, kPadUser) = "";
    OwnPadCell(code, row, kPadPlayer) = -1;
    OwnPadCell(code, row, kPadVibration) = 0;
}

inline VariableRef GamepadCell(const GameCode& code, int32_t row, int32_t column) {
    return code.On(obj::obj_gamepad_handler, var::gp_data, ElementIndex(row, column));
}

/// The pad of player `player`; -1 while the player has none or before the handler exists.
inline Value PlayerPad(const GameCode& code, int32_t player = 0) {
    const Value pad = code.On(obj::obj_gamepad_handler, var::gp_players, player);
    return pad.kind() == KIND_UNDEFINED || pad.kind() == KIND_UNSET ? Value(kNoPad) : pad;
}

} // namespace vornak::game
