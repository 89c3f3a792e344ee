#pragma once

#include "game/facade/game_code.h"

// The player's side of taking something lying in the world: its pick-up action and the frame
// of that action from which overlapping pick-ups are taken.
namespace vornak::game {

inline constexpr double kPickUpAct = 14;
inline constexpr double kPickUpFrame = 5;

/// For a pick-up the player overlaps: lets the player start its pick-up action (`can_loot`)
/// and answers whether that action is running.
bool PickupRule_Taking(const GameCode& code);
/// Whether the player's pick-up action has reached the frame at which items are taken.
bool PickupRule_TakenNow(const GameCode& code);

} // namespace vornak::game
