#pragma once

#include "game/facade/game_code.h"

// The lob that the Grove morphosis enemies spit: it flies straight over the ground at a fixed
// speed while its height rises and falls, hurts the player it touches or bursts where it lands,
// and is struck down by one hit. Its sprite is its phase: the flight sprite flies, the burst
// sprite plays out and ends the instance, any other does nothing.
namespace vornak::game {

/// What one kind of lob plays when its burst begins; kLobSilentBurst for nothing.
inline constexpr double kLobSilentBurst = -1;

/// The lob's start: resting animation, one hit point, 12 px up and rising.
void LobbedFlight_Create(GameCode& code);

/// One step: the phase, the shadow, the drawing at its height, a pending hit, and the switch to
/// the burst once the flight is over.
void LobbedFlight_Step(GameCode& code, double burstSound);

} // namespace vornak::game
