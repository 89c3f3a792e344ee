#pragma once

#include "game/boot/data_slots.h"
#include "game/facade/game_code.h"
#include "game_content.h"

// The parts of a breakable prop's life kept apart from its events.
namespace vornak::game {

/// The statue's sprite: its broken state outlives the level.
inline constexpr int32_t kStatueSprite = spr::spr_1715;
/// "None" for a breakable prop's mask data, sounds, piece sprite and link.
inline constexpr double kBreakableNone = -1;

/// The data-store key ("Statue<x>.<y>") under which the caller's broken statue is remembered.
Value BreakableAsset_StatueKey(const GameCode& code);

/// Plays `sound` at the caller's position, pitch varied a tenth either way.
void BreakableAsset_PlaySound(const GameCode& code, const Value& sound);

/// Runs the break of the caller, whose hit points have just run out: noise, the statue's memory,
/// removal, sound, pieces and the editor link, in that order.
void BreakableAsset_Break(GameCode& code);

} // namespace vornak::game
