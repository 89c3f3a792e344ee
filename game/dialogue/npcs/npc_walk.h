#pragma once

#include "game/facade/game_code.h"

// What the walking figures share: a step straight at the player, sliding along walls.
namespace vornak::game {

/// Moves `step` × delta at the player's position and faces the way it moved (a step with no
/// horizontal change keeps the facing). Without a player the caller stays where it is.
void Npc_WalkAtPlayer(GameCode& code, double step);

} // namespace vornak::game
