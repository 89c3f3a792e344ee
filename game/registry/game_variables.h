#pragma once

#include <cstdint>

#include "engine/core/compiled_function.h"

/// The game's own variables by id, in the order of game/game_variables.def, and the built-in
/// variables that game code uses, as references resolved once at load
/// (game/game_builtin_variables.def).
namespace vornak::game::var {

enum : int32_t {
#define GAME_VARIABLE(name) name,
#include "game/game_variables.def"
#undef GAME_VARIABLE
    kCount
};

/// The variable names by id.
extern const char* const kNames[kCount];

#define GAME_BUILTIN_VARIABLE(name) extern NameIdRecord name;
#include "game/game_builtin_variables.def"
#undef GAME_BUILTIN_VARIABLE

/// Every built-in variable reference, followed by null.
extern NameIdRecord* const kBuiltinReferences[];

} // namespace vornak::game::var
