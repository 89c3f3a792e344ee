#include "game/registry/game_builtins.h"

namespace vornak::game::builtin {

#define GAME_BUILTIN_AS(identifier, name) NameIdRecord identifier{name, -1};
#define GAME_BUILTIN(name) GAME_BUILTIN_AS(name, #name)
#include "game/game_builtins.def"
#undef GAME_BUILTIN
#undef GAME_BUILTIN_AS

NameIdRecord* const kReferences[] = {
#define GAME_BUILTIN_AS(identifier, name) &identifier,
#define GAME_BUILTIN(name) GAME_BUILTIN_AS(name, #name)
#include "game/game_builtins.def"
#undef GAME_BUILTIN
#undef GAME_BUILTIN_AS
    nullptr};

} // namespace vornak::game::builtin
