#pragma once

#include "game/facade/game_code.h"

// What the things that fly and burst on Bibe's stage share.
namespace vornak::game {

/// Whether self stands outside the room, where nothing it could hit or land on is.
bool StageMissile_Outside(const GameCode& code);

/// Queues self's sprite and frame at its place, with its scales and angle, plain and opaque.
void StageMissile_DrawWhite(const GameCode& code, const Value& key);

/// Moves self's frame on by its animation_speed; whether it has run off the sprite's last frame.
/// A frame equal to the frame count counts as off: drawn, it would wrap round to the first.
bool StageMissile_PlayedOut(const GameCode& code);

} // namespace vornak::game
