#pragma once

#include "game/facade/game_code.h"

namespace vornak::game {

/// The item database's two tables, `loot_table_all_runes` and `loot_table_generic_test`, which
/// nests the first; the records must be built already.
void LootTables_Build(const GameCode& code);

} // namespace vornak::game
