#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

namespace vornak::game {

/// Makes one instance of the handler `object` at (0, 0) on "important_instances" unless one
/// exists already, so a game reset that returns to the boot room keeps a single handler of each
/// kind. True when it made one.
bool Boot_CreateHandlerOnce(const GameCode& code, int32_t object);

} // namespace vornak::game
