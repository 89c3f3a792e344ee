#pragma once

#include "engine/core/compiled_function.h"

/// The built-in functions that game code calls, as references resolved once at load.
namespace vornak::game::builtin {

#define GAME_BUILTIN_AS(identifier, name) extern NameIdRecord identifier;
#define GAME_BUILTIN(name) GAME_BUILTIN_AS(name, #name)
#include "game/game_builtins.def"
#undef GAME_BUILTIN
#undef GAME_BUILTIN_AS

/// Every reference, followed by null.
extern NameIdRecord* const kReferences[];

} // namespace vornak::game::builtin
