#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

namespace vornak::game {

/// Makes one instance of the handler `object` at (0, 0) on "important_instances" unless one
/// exists already, so a game reset that returns to the boot room keeps a single handler of each
/// kind. True when it made one.
bool Boot_CreateHandlerOnce(const GameCode& code, int32_t object);

/// instance_exists(object)
inline bool Boot_Exists(const GameCode& code, int32_t object) {
    return static_cast<bool>(code.Call(builtin::instance_exists, object));
}

/// A flag that another handler sets when it gets to it.
/// Differs from the script: one not set yet (unset or undefined) reads as false instead of
/// stopping the game.
inline bool Boot_FlagIsTrue(const Value& flag) {
    const uint32_t kind = flag.kind();
    return kind != KIND_UNDEFINED && kind != KIND_UNSET && flag;
}

} // namespace vornak::game
