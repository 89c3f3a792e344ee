/*
 * Expands the same .def lists as the header, so a name's position in kNames equals its enum id.
 */
#include "game/registry/game_variables.h"

namespace vornak::game::var {

const char* const kNames[kCount] = {
#define GAME_VARIABLE(name) #name,
#include "game/game_variables.def"
#undef GAME_VARIABLE
};

#define GAME_BUILTIN_VARIABLE(name) BuiltinReference<InPlaceNamed(#name)> name{{#name, -1}};
#include "game/game_builtin_variables.def"
#undef GAME_BUILTIN_VARIABLE

// Declared without a size in the header, so a reader has to stop at the null.
NameIdRecord* const kBuiltinReferences[] = {
#define GAME_BUILTIN_VARIABLE(name) &name,
#include "game/game_builtin_variables.def"
#undef GAME_BUILTIN_VARIABLE
    nullptr};

} // namespace vornak::game::var
