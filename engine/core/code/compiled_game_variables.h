#pragma once

#include <cstdint>

#include "engine/core/code/compiled_game_link.h"

/// The variable side of linking the game's compiled code: the name tables and the ids of the
/// link's variable references. Compiled code uses the game's own variables by their fixed
/// slot numbers and the built-in variables by the ids resolved here. Main thread only.
namespace vornak {

/// Before the game's objects exist: resets the variable-name tables for the link's global and
/// instance counts (each taken when at least 1), names instance slot i and global slot i after
/// reference i, and gives every reference that still holds -1 its built-in variable's id. A
/// name that is no built-in variable keeps -1 and is listed in `report`. Answers the number of
/// slots the global variable object needs (the larger count).
int32_t CompiledGame_NameVariables(const CompiledGameLink& link, LinkReport& report);

/// After every chunk of the game data is read: each variable reference takes its final id, the
/// built-in variable's index or 100000 + its position in the code variable list.
void CompiledGame_ResolveVariableReferences(const CompiledGameLink& link);

} // namespace vornak
