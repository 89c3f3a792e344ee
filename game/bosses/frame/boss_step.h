#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

// The pieces of a boss's Step that the bosses write alike: the links fired as a fight starts, the
// drawn and animated fight, the hit's bar and blood, and the defeat's trophies and death cue.
namespace vornak::game {

/// Whether there is a player and self has not been left as its corpse (`corpseSprite`), the
/// script's line 2 between the two tests.
bool Boss_PlayerAndAlive(GameCode& code, int32_t corpseSprite);

/// Self takes the camera from the players for a cut-scene, which it holds, and is active from now
/// on.
void Boss_TakeTheCamera(GameCode& code);

/// The same at the start of an encounter, the boss's camera starting from where the view stands.
void Boss_TakeTheCameraFromTheView(GameCode& code);

/// Fires self's links, when it has any, with what a fight start hands them: user event 11.
void Boss_ActivateLinksAtStart(GameCode& code);

/// Queues self for drawing and advances its animation, running `update` (the boss's update
/// script) when the animation asks for it.
void Boss_DrawAndAnimate(GameCode& code, ScriptFn update);

/// Before the fight the camera's start follows the view, so that taking it over starts without a
/// jump; in the fight, self is drawn and animated.
void Boss_WaitOrFight(GameCode& code, ScriptFn update);

/// `drops` drops of blood at (x, y) along the blow's direction, at `speed`.
void Boss_Bleed(const GameCode& code, const Value& x, const Value& y, double drops, double speed);

/// The start of a hit reaction with self at (x, y): the bar shows the health from before the
/// hit, a first burst follows the previous hit's direction, and the hurt takes the new one.
void Boss_TakeHit(GameCode& code, const Value& x, const Value& y);

/// The no-damage trophy for every player that took no damage, then the boss's own `trophy`.
void Boss_UnlockTrophies(GameCode& code, double trophy);

/// The defeat: the trophies, no health left, the `deadAct` state playing the `deathAnimation`
/// entry, the death cue and the music faded out.
void Boss_Defeated(GameCode& code, double trophy, int32_t deadAct, int32_t deathAnimation);

} // namespace vornak::game
