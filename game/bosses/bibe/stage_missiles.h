#pragma once

#include "game/facade/game_code.h"

// What the things that fly and burst on Bibe's stage share.
namespace vornak::game {

/// Whether self stands outside the room, where nothing it could hit or land on is.
bool StageMissile_Outside(const GameCode& code);

/// Queues self's sprite and frame at its place, with its scales and angle, plain and opaque.
void StageMissile_DrawWhite(const GameCode& code, const Value& key);

/// Moves self's frame on by its animation_speed; whether it has passed the sprite's frame count.
bool StageMissile_PlayedOut(const GameCode& code);

/// The same, and a frame equal to the frame count counts as passed too.
/// Differs from the script: the script tests only a frame past the count. A frame that lands on it
/// is wrapped round to the first by the frame loop before the next step, and one whose speed lands
/// there in every run (a burst of 6 frames at 0.75 a step) would play for ever.
bool StageMissile_PlayedOutOrLanded(const GameCode& code);

} // namespace vornak::game
