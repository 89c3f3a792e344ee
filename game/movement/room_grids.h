#pragma once

#include "game/facade/game_code.h"

// What the level's grid owners share: a motion grid over the whole room, and the cells of it
// that the game view covers (the debug overlays draw only those).
namespace vornak::game {

/// The collision grids' cell: 4 pixels square.
inline constexpr double kCollisionCellSize = 4;
/// What mp_grid_get_cell reads from a blocked cell.
inline constexpr double kGridCellBlocked = -1;

/// mp_grid_create(0, 0, ceil(room_width / size), ceil(room_height / size), size, size): a room
/// whose size is not a multiple of the cell gains a last column (row) reaching past its edge.
inline Value NewRoomGrid(const GameCode& code, const Value& cellSize) {
    const Value columns = code.Call(builtin::ceil, code.Self(var::room_width) / cellSize);
    const Value rows = code.Call(builtin::ceil, code.Self(var::room_height) / cellSize);
    return code.Call(builtin::mp_grid_create, 0, 0, columns, rows, cellSize, cellSize);
}

/// The cells under the game view: the first one at the rounded camera draw position, and as
/// many columns and rows as the view's size needs.
struct ViewCells {
    Value firstColumn;
    Value firstRow;
    Value columns;
    Value rows;
};

inline ViewCells CellsInView(const GameCode& code, const Value& cellSize) {
    return ViewCells{
        code.Call(builtin::round, code.Global(var::camera_draw_x) / cellSize),
        code.Call(builtin::round, code.Global(var::camera_draw_y) / cellSize),
        code.Call(builtin::ceil, code.Global(var::game_width) / cellSize),
        code.Call(builtin::ceil, code.Global(var::game_height) / cellSize),
    };
}

/// Runs `cell(column, row)` for each view cell, row by row, left to right.
template <typename Cell> void ForEachViewCell(const ViewCells& view, Cell&& cell) {
    for (Value i = 0; i < view.rows; i += 1) {
        for (Value j = 0; j < view.columns; j += 1)
            cell(view.firstColumn + j, view.firstRow + i);
    }
}

} // namespace vornak::game
