/*
 * Exposes the motion grids to game code. Apart from mp_grid_create, each built-in looks up the
 * grid named by its first argument, then passes the work to CGrid or to the path search. An id
 * without a grid is ignored by the editing calls, read as blocked or not found by the queries, and
 * reported as an error by mp_grid_to_ds_grid. Drawing goes through a painter that must be
 * installed beforehand, and mp_grid_rectangle_blocked is added by its own registration call.
 */
#include "engine/world/motion/motion_grid_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/error_report.h"
#include "engine/ds/ds_tables.h"
#include "engine/world/motion/motion_grid.h"
#include "engine/world/motion/motion_grid_search.h"
#include "engine/world/paths/path.h"

namespace vornak {
namespace {

constexpr std::uint32_t kBlockedColour = 0x0000FF;
constexpr std::uint32_t kFreeColour = 0x008000;

GridCellPainter g_painter = nullptr;

CGrid* ArgGrid(BuiltinArgs args) {
    return MpGrid_Get(args.Int32(0));
}

void SetCell(BuiltinArgs args, std::int32_t value) {
    CGrid* grid = ArgGrid(args);
    const std::int32_t x = args.Int32(1);
    const std::int32_t y = args.Int32(2);
    // Cell does not check its indices, so a row past the end would write into the next column. A
    // position outside the grid is ignored without an error.
    if (grid != nullptr && grid->ContainsCell(x, y)) grid->Cell(x, y) = static_cast<GridCell>(value);
}

void SetRectangle(BuiltinArgs args, std::int32_t value) {
    CGrid* grid = ArgGrid(args);
    if (grid == nullptr) return;
    // Reading starts at argument 1, after the grid id. The values are room coordinates, unlike the
    // column and row SetCell takes.
    const auto [x1, y1, x2, y2] = args.Read<std::int32_t, std::int32_t, std::int32_t, std::int32_t>(1);
    grid->SetRectangle(x1, y1, x2, y2, value);
}

} // namespace

GridCellPainter MpGrid_SetCellPainter(GridCellPainter painter) {
    const GridCellPainter previous = g_painter;
    g_painter = painter;
    return previous;
}

VORNAK_BUILTIN(mp_grid_create) {
    const BuiltinArgs args(argc, argv);
    const auto [left, top, columns, rows, cellWidth, cellHeight] =
        args.Read<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>();
    // Sizes that MpGrid_Create refuses reach game code as the id -1, with no error shown.
    result = RValue_MakeReal(MpGrid_Create(left, top, columns, rows, cellWidth, cellHeight));
}

VORNAK_BUILTIN(mp_grid_destroy) {
    const BuiltinArgs args(argc, argv);
    // The answer is dropped, so destroying an unknown or already destroyed grid does nothing.
    MpGrid_Destroy(args.Int32(0));
}

VORNAK_BUILTIN(mp_grid_clear_all) {
    const BuiltinArgs args(argc, argv);
    if (CGrid* grid = ArgGrid(args)) grid->ClearAll();
}

VORNAK_BUILTIN(mp_grid_clear_cell) {
    const BuiltinArgs args(argc, argv);
    SetCell(args, kGridCellFree);
}
VORNAK_BUILTIN(mp_grid_add_cell) {
    const BuiltinArgs args(argc, argv);
    SetCell(args, kGridCellBlocked);
}

VORNAK_BUILTIN(mp_grid_get_cell) {
    const BuiltinArgs args(argc, argv);
    const CGrid* grid = ArgGrid(args);
    const std::int32_t x = args.Int32(1);
    const std::int32_t y = args.Int32(2);
    // A missing grid answers -1, the same as a blocked cell or one outside the grid, so the caller
    // cannot tell these apart.
    result = RValue_MakeReal(grid != nullptr ? grid->GetCell(x, y) : kGridCellBlocked);
}

VORNAK_BUILTIN(mp_grid_clear_rectangle) {
    const BuiltinArgs args(argc, argv);
    SetRectangle(args, kGridCellFree);
}
VORNAK_BUILTIN(mp_grid_add_rectangle) {
    const BuiltinArgs args(argc, argv);
    SetRectangle(args, kGridCellBlocked);
}

VORNAK_BUILTIN(mp_grid_add_instances) {
    const BuiltinArgs args(argc, argv);
    CGrid* grid = ArgGrid(args);
    if (grid == nullptr) return;
    const auto [object, precise] = args.Read<std::int32_t, bool>(1);
    grid->AddInstances(self, other, object, precise);
}

VORNAK_BUILTIN(mp_grid_path) {
    const BuiltinArgs args(argc, argv);
    CGrid* grid = ArgGrid(args);
    // Checked before the path, so a call with both ids wrong answers 0 and shows no error.
    if (grid == nullptr) {
        result = RValue_MakeReal(0);
        return;
    }
    GamePath* path = Path_Get(args.Int32(1));
    if (path == nullptr) {
        Error_ShowFatal("Trying to assign to a non-existing path.", false);
        return;
    }
    // Start and goal are room coordinates cut to whole numbers, not cells; the search finds their
    // cells itself.
    const auto [startX, startY, goalX, goalY, diagonal] =
        args.Read<std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool>(2);
    const bool found = MpGrid_FindPath(*grid, *path, startX, startY, goalX, goalY, diagonal);
    // On 0 the path still holds its former points, so callers must look at the answer before
    // following it.
    result = RValue_MakeReal(found ? 1 : 0);
}

VORNAK_BUILTIN(mp_grid_draw) {
    const BuiltinArgs args(argc, argv);
    const CGrid* grid = ArgGrid(args);
    if (grid == nullptr || g_painter == nullptr) return;
    for (std::int32_t x = 0; x < grid->columns; ++x) {
        for (std::int32_t y = 0; y < grid->rows; ++y) {
            // Edges come from the cell's index, not from a running sum, so rounding does not build
            // up. With left 0 and width 32, column 2 is painted from 64 to 96 and shares that edge
            // with column 3.
            const float x1 = static_cast<float>(grid->left) + static_cast<float>(grid->cellWidth) * x;
            const float y1 = static_cast<float>(grid->top) + static_cast<float>(grid->cellHeight) * y;
            const std::uint32_t colour =
                grid->GetCell(x, y) == kGridCellBlocked ? kBlockedColour : kFreeColour;
            g_painter(x1, y1, x1 + static_cast<float>(grid->cellWidth),
                      y1 + static_cast<float>(grid->cellHeight), colour);
        }
    }
}

VORNAK_BUILTIN(mp_grid_rectangle_blocked) {
    const BuiltinArgs args(argc, argv);
    const CGrid* grid = ArgGrid(args);
    // These are columns and rows. Without a grid, columns 5 to 5 answer 1 for a valid row range,
    // but 5 to 4 is empty and answers 0.
    const std::int32_t x1 = args.Int32(1), y1 = args.Int32(2), x2 = args.Int32(3), y2 = args.Int32(4);
    // A grid that is not there answers every cell as blocked, as mp_grid_get_cell does.
    const bool blocked = grid != nullptr ? grid->AnyBlocked(x1, y1, x2, y2) : x1 <= x2 && y1 <= y2;
    result = RValue_MakeReal(blocked ? 1 : 0);
}

VORNAK_BUILTIN(mp_grid_to_ds_grid) {
    const BuiltinArgs args(argc, argv);
    const CGrid* grid = ArgGrid(args);
    CDS_Grid* destination = DS_GridTable().Get(args.Int32(1));
    if (grid == nullptr || destination == nullptr) {
        Error_ShowFatal("Invalid source or destination grid", false);
        return;
    }
    // Equal sizes keep the copy within the destination. Both checks come before the first write,
    // so a refused call leaves the destination as it was.
    if (destination->Width() != grid->columns || destination->Height() != grid->rows) {
        Error_ShowFatal("Error, grid sizes do not match (mp_grid_to_ds_grid) ", false);
        return;
    }
    for (std::int32_t x = 0; x < grid->columns; ++x) {
        for (std::int32_t y = 0; y < grid->rows; ++y) {
            // The destination receives the stored numbers, 0 for free and -1 for blocked, as
            // mp_grid_get_cell answers them.
            const RValue value = RValue_MakeReal(grid->GetCell(x, y));
            destination->SetCell(x, y, &value);
        }
    }
}

namespace {

// The 5 matches the grid id and the four corner indices that the built-in reads.
constexpr BuiltinEntry kGridQueries[] = {
    {"mp_grid_rectangle_blocked", mp_grid_rectangle_blocked, 5},
};

} // namespace

void MpGrid_RegisterQueries() {
    Builtins_AddAll(kGridQueries);
}

} // namespace vornak
