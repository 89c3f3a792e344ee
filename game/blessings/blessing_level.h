#pragma once

#include "game/facade/game_code.h"

namespace vornak::game {

/// The stored level of the card whose key is `key`: 0 to the top level, 0 when none is stored.
/// Differs from the script: the level is read as a count; a damaged profile's 10^9 would make the
/// player's bars billions of tiles long, drawn every frame, and a text would end the game at the
/// first sum.
Value BlessingLevel_Stored(const GameCode& code, const Value& key);

} // namespace vornak::game
