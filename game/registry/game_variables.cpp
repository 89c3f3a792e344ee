#include "game/registry/game_variables.h"

namespace vornak::game::var {

const char* const kNames[kCount] = {
#define GAME_VARIABLE(name) #name,
#include "game/game_variables.def"
#undef GAME_VARIABLE
};

} // namespace vornak::game::var
