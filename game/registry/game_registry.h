#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/code/compiled_game_link.h"

/// The one registry of the game's compiled functions, variables and built-in references, from
/// which the engine's link record is filled.
namespace vornak::game {

/// Every compiled function, in the order of game/game_functions.def.
const CompiledFunction* Registry_Functions();
int32_t Registry_FunctionCount();
/// The function with that stack-trace name, or null.
const CompiledFunction* Registry_Find(std::string_view stackTraceName);

/// Every game variable as a reference carrying its fixed id, followed by null.
NameIdRecord* const* Registry_VariableReferences();

/// Fills a link record from the registry; the shell installs it with CompiledGame_SetLinkFiller.
void Registry_FillLink(CompiledGameLink* link);

} // namespace vornak::game
