#include "engine/world/motion/motion_grid_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/error_report.h"
#include "engine/ds/ds_tables.h"
#include "engine/world/motion/motion_grid.h"
#include "engine/world/motion/motion_grid_search.h"
#include "engine/world/paths/path.h"

namespace vornak {
namespace {

constexpr std::uint32_t kBlockedColour = 0x0000FF;
constexpr std::uint32_t kFreeColour = 0x008000;

GridCellPainter g_painter = nullptr;

CGrid* ArgGrid(const RValue* args) {
    return MpGrid_Get(Arg_GetInt32(args, 0));
}

void SetCell(const RValue* args, std::int32_t value) {
    CGrid* grid = ArgGrid(args);
    const std::int32_t x = Arg_GetInt32(args, 1);
    const std::int32_t y = Arg_GetInt32(args, 2);
    if (grid != nullptr && grid->ContainsCell(x, y)) grid->Cell(x, y) = value;
}

void SetRectangle(const RValue* args, std::int32_t value) {
    CGrid* grid = ArgGrid(args);
    if (grid == nullptr) return;
    grid->SetRectangle(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3),
                       Arg_GetInt32(args, 4), value);
}

} // namespace

GridCellPainter MpGrid_SetCellPainter(GridCellPainter painter) {
    const GridCellPainter previous = g_painter;
    g_painter = painter;
    return previous;
}

VORNAK_WORLD_BUILTIN(mp_grid_create) {
    result =
        RValue_MakeReal(MpGrid_Create(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                      Arg_GetInt32(args, 3), Arg_GetInt32(args, 4), Arg_GetInt32(args, 5)));
}

VORNAK_WORLD_BUILTIN(mp_grid_destroy) {
    MpGrid_Destroy(Arg_GetInt32(args, 0));
}

VORNAK_WORLD_BUILTIN(mp_grid_clear_all) {
    if (CGrid* grid = ArgGrid(args)) grid->ClearAll();
}

VORNAK_WORLD_BUILTIN(mp_grid_clear_cell) {
    SetCell(args, kGridCellFree);
}
VORNAK_WORLD_BUILTIN(mp_grid_add_cell) {
    SetCell(args, kGridCellBlocked);
}

VORNAK_WORLD_BUILTIN(mp_grid_get_cell) {
    const CGrid* grid = ArgGrid(args);
    const std::int32_t x = Arg_GetInt32(args, 1);
    const std::int32_t y = Arg_GetInt32(args, 2);
    result = RValue_MakeReal(grid != nullptr ? grid->GetCell(x, y) : kGridCellBlocked);
}

VORNAK_WORLD_BUILTIN(mp_grid_clear_rectangle) {
    SetRectangle(args, kGridCellFree);
}
VORNAK_WORLD_BUILTIN(mp_grid_add_rectangle) {
    SetRectangle(args, kGridCellBlocked);
}

VORNAK_WORLD_BUILTIN(mp_grid_add_instances) {
    CGrid* grid = ArgGrid(args);
    if (grid == nullptr) return;
    grid->AddInstances(self, other, Arg_GetInt32(args, 1), Arg_GetBool(args, 2));
}

VORNAK_WORLD_BUILTIN(mp_grid_path) {
    CGrid* grid = ArgGrid(args);
    if (grid == nullptr) {
        result = RValue_MakeReal(0);
        return;
    }
    GamePath* path = Path_Get(Arg_GetInt32(args, 1));
    if (path == nullptr) {
        Error_ShowFatal("Trying to assign to a non-existing path.", false);
        return;
    }
    const bool found = MpGrid_FindPath(*grid, *path, Arg_GetInt32(args, 2), Arg_GetInt32(args, 3),
                                       Arg_GetInt32(args, 4), Arg_GetInt32(args, 5), Arg_GetBool(args, 6));
    result = RValue_MakeReal(found ? 1 : 0);
}

VORNAK_WORLD_BUILTIN(mp_grid_draw) {
    const CGrid* grid = ArgGrid(args);
    if (grid == nullptr || g_painter == nullptr) return;
    for (std::int32_t x = 0; x < grid->columns; ++x) {
        for (std::int32_t y = 0; y < grid->rows; ++y) {
            const float x1 = static_cast<float>(grid->left) + static_cast<float>(grid->cellWidth) * x;
            const float y1 = static_cast<float>(grid->top) + static_cast<float>(grid->cellHeight) * y;
            const std::uint32_t colour =
                grid->GetCell(x, y) == kGridCellBlocked ? kBlockedColour : kFreeColour;
            g_painter(x1, y1, x1 + static_cast<float>(grid->cellWidth),
                      y1 + static_cast<float>(grid->cellHeight), colour);
        }
    }
}

VORNAK_WORLD_BUILTIN(mp_grid_to_ds_grid) {
    const CGrid* grid = ArgGrid(args);
    CDS_Grid* destination = DS_GridTable().Get(Arg_GetInt32(args, 1));
    if (grid == nullptr || destination == nullptr) {
        Error_ShowFatal("Invalid source or destination grid", false);
        return;
    }
    if (destination->Width() != grid->columns || destination->Height() != grid->rows) {
        Error_ShowFatal("Error, grid sizes do not match (mp_grid_to_ds_grid) ", false);
        return;
    }
    for (std::int32_t x = 0; x < grid->columns; ++x) {
        for (std::int32_t y = 0; y < grid->rows; ++y) {
            const RValue value = RValue_MakeReal(grid->GetCell(x, y));
            destination->SetCell(x, y, &value);
        }
    }
}

} // namespace vornak
