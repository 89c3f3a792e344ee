#pragma once

#include <cstdint>

/// The ids of the game's own variables, in the order of game/game_variables.def.
namespace vornak::game::var {

enum : int32_t {
#define GAME_VARIABLE(name) name,
#include "game/game_variables.def"
#undef GAME_VARIABLE
    kCount
};

/// The variable names by id.
extern const char* const kNames[kCount];

} // namespace vornak::game::var
