#pragma once

#include "game/facade/game_code.h"

namespace vornak::game {

/// Types into keyboard_string from the held keys, for platforms whose engine fills no text
/// input: one listed key per press (Shift gives the capital), Backspace and Space; self's
/// `last_key` latches the key typed until it is released.
void Input_TypeHeldKeys(const GameCode& code);

} // namespace vornak::game
