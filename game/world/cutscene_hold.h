#pragma once

#include "game/facade/game_code.h"

// The scenes of the bosses and minibosses hold the player through the global in_cutscene, and
// only the instance that runs a scene ends it. The instance is remembered, so that a scene whose
// instance is gone (destroyed, or put to sleep by the activation window) no longer holds him.
namespace vornak::game {

/// Self runs a scene that holds the player: in_cutscene is raised and self is its holder.
void Cutscene_HoldBySelf(const GameCode& code);

/// Ends a held scene whose holder no longer exists; once no scene holds, forgets the holder.
void Cutscene_EndIfHolderGone(GameCode& code);

} // namespace vornak::game
