#pragma once

#include "game/facade/game_code.h"
#include "game_content.h"

namespace vornak::game::menu {

/// The global frame delta the closing sequence and the credits advance their fades and timers by.
inline Value Delta(const GameCode& code) {
    return code.Global(var::delta);
}

} // namespace vornak::game::menu
