#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

/// The pool table's layout, shared by the pool's scripts and the surface handler's events.
namespace vornak::game::surface_pool {

/// Columns of `surface_data`, one row a pooled surface.
enum Column : int32_t {
    kUpdate = 0, ///< -1 free, 0 current, 2 resize requested
    kId = 1,
    kOwner = 2,
    kName = 3,
    kWidth = 4,
    kHeight = 5,
    kColumns = 6,
};
constexpr double kFree = -1;
constexpr double kCurrent = 0;
constexpr double kResizeRequested = 2;
constexpr double kTableRows = 50;

/// Makes `surface_data` a table of `kTableRows` free rows in the handler `code` runs as.
void MakeTable(GameCode& code);
/// Column `column` of row `row` of the handler's table.
Value Cell(const GameCode& code, int32_t column, const Value& row);
void SetCell(const GameCode& code, int32_t column, const Value& row, const Value& value);
/// A new surface of `width` x `height`, cleared to white at alpha 0, given to `owner`'s
/// variable `name`; its id.
Value CreateForOwner(const GameCode& code, const Value& owner, const Value& name, const Value& width,
                     const Value& height);

} // namespace vornak::game::surface_pool
