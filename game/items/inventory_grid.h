#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

// The parts of a grid inventory, and its cells as the placement code reads and writes them.
namespace vornak::game {

namespace inventory_element {
inline constexpr double kWidth = 0;
inline constexpr double kHeight = 1;
inline constexpr double kItems = 2;
inline constexpr double kGrid = 3;
} // namespace inventory_element

inline constexpr double kPlayerInventoryWidth = 11;
inline constexpr double kPlayerInventoryHeight = 4;

/// The item index held by cell [column, row] of an occupancy grid.
Value InventoryCell(const Value& grid, int32_t column, int32_t row);
/// Sets cell [column, row] in place, so every holder of the inventory sees it.
void SetInventoryCell(const GameCode& code, const Value& grid, int32_t column, int32_t row,
                      const Value& index);

} // namespace vornak::game
