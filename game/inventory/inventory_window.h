#pragma once

#include "game/facade/game_code.h"

// The halves of the inventory window's step and what they share.
namespace vornak::game::inventory_window {

/// The window's id in `current_UI_slot` when no selectable qualifies.
inline constexpr double kNoSlot = -1;

/// The item actions of a visible window's step, after its inputs and navigation.
void RunItemActions(GameCode& code);

/// Whether an obj_player instance exists.
bool PlayerExists(GameCode& code);

/// A loot pick-up of `item` at the player's feet (the caller knows a player exists).
void DropAtPlayer(GameCode& code, const Value& item);

/// The cursor's selectable, or nothing (-1).
inline int32_t Cursor(GameCode& code) {
    return code.Self(var::current_UI_slot).Get().int32();
}
inline bool HasCursor(GameCode& code) {
    return code.Self(var::current_UI_slot) != kNoSlot;
}

} // namespace vornak::game::inventory_window
