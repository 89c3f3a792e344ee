#pragma once

#include "game/facade/game_code.h"

namespace vornak::game::input {

/// show_debug_message(line): the platform handlers' account of what they did.
inline void DebugLog(const GameCode& code, const Value& line) {
    code.Call(builtin::show_debug_message, line);
}

} // namespace vornak::game::input
