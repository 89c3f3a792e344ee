#pragma once

#include "game/facade/game_code.h"

// The inventory in a profile's game state (data slot 2, section "inventory"): "width" and
// "height" of the grid, "items" (the JSON text of the grid's item maps, whole), "equipment" (the
// JSON text of the equipment entries, each an item map or -1) and "set" (the active loadout).
namespace vornak::game {

/// The player's inventory and equipment into the game state. While the inventory window is open
/// its held item is saved in the grid and each equipment slot's item in its entry, as they show.
void InventorySavedForm_Write(GameCode& code);

/// The player's inventory and equipment replaced by the game state's. A saved file is outside
/// input: what cannot be restored is dropped or placed anew with a warning line, never kept as a
/// map number that names another map.
void InventorySavedForm_Read(GameCode& code);

} // namespace vornak::game
