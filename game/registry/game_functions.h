#pragma once

#include "engine/core/code/compiled_function.h"

/// The declarations of every compiled game function listed in game/game_functions.def.
namespace vornak::game {

#define GAME_SCRIPT(name)                                                                                    \
    RValue& name(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args);
#define GAME_EVENT(name) void name(CInstance* self, CInstance* other);
#include "game/game_functions.def"
#undef GAME_SCRIPT
#undef GAME_EVENT

} // namespace vornak::game
