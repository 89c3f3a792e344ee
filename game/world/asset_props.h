#pragma once

#include "game/facade/game_code.h"

// What plain and breakable props share.
namespace vornak::game {

/// Holds the caller on frame 0 (its own code animates it, not the engine) and gives it the draw
/// order key of its position.
void AssetProps_Settle(GameCode& code);

/// Writes the duplicate warning when another prop of the same sprite stands at the caller's
/// very position; both props stay.
void AssetProps_WarnIfDuplicate(const GameCode& code);

} // namespace vornak::game
