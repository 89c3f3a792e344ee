#pragma once

#include "game/facade/game_code.h"

// The "Travel" section of the game state: every warp registers the connection it stands for
// once, and marks it used when the player goes through it in either direction.
namespace vornak::game {

/// Sets the caller's `my_id` to current level + "-" + `my_level` and, the first time that
/// connection is seen, appends it as entry n with its "To" level and the extra key `suffix` =
/// `value` (a warp target's "From", a warp zone's "Pos").
void TravelRegister_Add(const GameCode& code, const char* suffix, const Value& value);
/// Marks the caller's connection used, so the pause menu lists it.
void TravelRegister_MarkUsed(const GameCode& code);
/// The number of entries in the list: those there, counted from 0 while each has its id, or
/// "amount" where it is more and a count the list can hold (no more than the game state has
/// members: each entry has its own), so that a new connection is appended and overwrites none.
Value TravelRegister_Amount(const GameCode& code);
/// The level the game handler is in.
Value TravelRegister_CurrentLevel(const GameCode& code);

} // namespace vornak::game
