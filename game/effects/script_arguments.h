#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

namespace vornak::game {

/// argument[position] when the call passed it, else `fallback`: the spawners' optional arguments.
inline Value ArgumentOr(const GameCode& code, int32_t position, const Value& fallback) {
    return code.ArgumentCount() > position ? code.Argument(position) : fallback;
}

} // namespace vornak::game
