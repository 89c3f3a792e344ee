#pragma once

#include "game/facade/game_code.h"

namespace vornak::game {

/// Destroys every definition of global.buffs and then the table itself, as the full game reset
/// and a rebuilt table do; a table never made is left alone.
void BuffTable_Free(const GameCode& code);

} // namespace vornak::game
