/*
 * Lets game code work on grids by handle: a call reads its arguments, looks the grid up in the
 * handle table and forwards to a CDS_Grid method. Single cells go through one of two lookups, one
 * that reports a bad handle or coordinate and one that stays silent. The check mode decides which
 * of them serves ds_grid_get, ds_grid_set, DS_GridGet and DS_GridSet. Region and disc calls differ
 * only in the method or operation code they forward, so templates produce them, and one table
 * gives each its script name and argument count. Ds_RegisterGridBuiltins installs that table first
 * and then applies the current mode to it.
 */
#include "engine/ds/ds_grid_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/ds/ds_builtin_support.h"
#include "engine/ds/ds_tables.h"

namespace vornak {

namespace {

using Grids = DsWholeBuiltins<CDS_Grid, DS_GridTable>;

// These words complete the out-of-bounds line, for example "index out of bounds reading [4,0]", so
// the console shows whether a get or a set went astray.
constexpr const char* kReading = "reading";
constexpr const char* kWriting = "writing";

// The cell of a live grid, or null with the failure reported.
RValue* ReportedCell(std::int32_t index, std::int32_t x, std::int32_t y, const char* action) {
    const CDS_Grid* grid = DS_GridTable().Get(index);
    if (grid == nullptr) {
        Ds_ReportBadIndex();
        return nullptr;
    }
    // As unsigned numbers, so negative coordinates lie outside too.
    if (static_cast<std::uint32_t>(x) >= static_cast<std::uint32_t>(grid->Width()) ||
        static_cast<std::uint32_t>(y) >= static_cast<std::uint32_t>(grid->Height())) {
        DebugConsole().Output("Grid %d, index out of bounds %s [%d,%d] - size is [%d,%d]\n", index, action, x,
                              y, grid->Width(), grid->Height());
        // Null stands for a bad handle and for a bad coordinate alike; the report is already out,
        // so callers only have to skip their work.
        return nullptr;
    }
    return grid->Cell(x, y);
}

// The check mode off promises a live grid and cells inside it; a broken promise still never
// reaches outside the grid's cells, it is only passed over without a word.
RValue* QuietCell(std::int32_t index, std::int32_t x, std::int32_t y) {
    const CDS_Grid* grid = DS_GridTable().Get(index);
    // The null test has to come first, since the size tests read through the pointer. With x = -1
    // the cast gives 4294967295, which is above any width, so one compare per axis covers both
    // ends.
    if (grid == nullptr || static_cast<std::uint32_t>(x) >= static_cast<std::uint32_t>(grid->Width()) ||
        static_cast<std::uint32_t>(y) >= static_cast<std::uint32_t>(grid->Height())) {
        return nullptr;
    }
    return grid->Cell(x, y);
}

// Takes the result of either lookup directly: null means the lookup failed, and the store is
// dropped.
void StoreCell(RValue* cell, const RValue* value) {
    if (cell != nullptr) {
        DsSlot_Store(cell, value);
    }
}

// Resolves the handle in the call's first argument. Callers test for null and then leave `result`
// as they received it, except GridExtent, which answers 0.
CDS_Grid* ArgGrid(BuiltinArgs args) {
    return Grids::Arg(args);
}

VORNAK_BUILTIN(GridCreate) {
    const BuiltinArgs args(argc, argv);
    const auto [width, height] = args.Read<std::int32_t, std::int32_t>();
    Ds_SetReal(result, DS_GridCreate(width, height));
}

VORNAK_BUILTIN(GridResize) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Grid* grid = ArgGrid(args)) {
        // The 1 is the argument to start reading from: argument 0 is the handle, so the new size
        // sits in arguments 1 and 2.
        const auto [width, height] = args.Read<std::int32_t, std::int32_t>(1);
        grid->Resize(width, height);
    }
}

// The size getter is a template argument, so each instantiation is a plain function that the table
// can point to, with no run-time state to carry the choice.
template <std::int32_t (CDS_Grid::*Extent)() const> VORNAK_BUILTIN(GridExtent) {
    const BuiltinArgs args(argc, argv);
    const CDS_Grid* grid = ArgGrid(args);
    Ds_SetReal(result, grid != nullptr ? (grid->*Extent)() : 0);
}

VORNAK_BUILTIN(GridClear) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Grid* grid = ArgGrid(args)) {
        grid->Fill(&args.Value(1));
    }
}

// Reports failures whatever the check mode says; the mode acts by choosing whether ds_grid_get
// points here or at GridGetFast.
VORNAK_BUILTIN(GridGetChecked) {
    const BuiltinArgs args(argc, argv);
    const auto [id, x, y] = args.Read<std::int32_t, std::int32_t, std::int32_t>();
    Ds_SetCopy(result, ReportedCell(id, x, y, kReading));
}

VORNAK_BUILTIN(GridGetFast) {
    const BuiltinArgs args(argc, argv);
    const auto [id, x, y] = args.Read<std::int32_t, std::int32_t, std::int32_t>();
    Ds_SetCopy(result, QuietCell(id, x, y));
}

VORNAK_BUILTIN(GridSetChecked) {
    const BuiltinArgs args(argc, argv);
    const auto [id, x, y] = args.Read<std::int32_t, std::int32_t, std::int32_t>();
    StoreCell(ReportedCell(id, x, y, kWriting), &args.Value(3));
}

VORNAK_BUILTIN(GridSetFast) {
    const BuiltinArgs args(argc, argv);
    const auto [id, x, y] = args.Read<std::int32_t, std::int32_t, std::int32_t>();
    StoreCell(QuietCell(id, x, y), &args.Value(3));
}

// Answers the value being stored. The result is written only when the cell exists, so a failed set
// does not look like a successful one. Unlike ds_grid_set, this call and GridSetPost keep the
// reporting lookup in both check modes.
VORNAK_BUILTIN(GridSetPre) {
    const BuiltinArgs args(argc, argv);
    const auto [id, x, y] = args.Read<std::int32_t, std::int32_t, std::int32_t>();
    if (RValue* cell = ReportedCell(id, x, y, kWriting)) {
        RValue_Copy(&result, &args.Value(3));
        DsSlot_Store(cell, &args.Value(3));
    }
}

VORNAK_BUILTIN(GridSetPost) {
    const BuiltinArgs args(argc, argv);
    const auto [id, x, y] = args.Read<std::int32_t, std::int32_t, std::int32_t>();
    if (RValue* cell = ReportedCell(id, x, y, kWriting)) {
        // The old value must be copied out before the store, which replaces it. With 3 in the cell
        // and 7 passed in, the call answers 3 and leaves 7 behind; in the other order it would
        // answer 7.
        RValue_Copy(&result, cell);
        DsSlot_Store(cell, &args.Value(3));
    }
}

template <int Op> VORNAK_BUILTIN(GridCellOp) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Grid* grid = ArgGrid(args)) {
        // The handle is read again as a plain number because ApplyAt prints it in its
        // out-of-bounds line; the grid itself is already resolved.
        const auto [id, x, y] = args.Read<std::int32_t, std::int32_t, std::int32_t>();
        grid->ApplyAt(id, Op, x, y, &args.Value(3));
    }
}

template <int Op> VORNAK_BUILTIN(GridRegionOp) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Grid* grid = ArgGrid(args)) {
        const auto [x1, y1, x2, y2] = args.Read<std::int32_t, std::int32_t, std::int32_t, std::int32_t>(1);
        grid->ApplyRegion(Op, x1, y1, x2, y2, &args.Value(5));
    }
}

// Centre and radius are read as doubles, so a disc may sit between cells, whereas region corners
// are whole cell numbers.
template <int Op> VORNAK_BUILTIN(GridDiskOp) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Grid* grid = ArgGrid(args)) {
        const auto [x, y, radius] = args.Read<double, double, double>(1);
        grid->ApplyDisk(Op, x, y, radius, &args.Value(4));
    }
}

// Arguments run target, source, four source corners, then the target position, eight in all. Both
// handles must resolve before anything is written. They may name the same grid, a case
// ApplyGridRegion handles through its walking order.
template <int Op> VORNAK_BUILTIN(GridGridRegionOp) {
    const BuiltinArgs args(argc, argv);
    CDS_Grid* grid = ArgGrid(args);
    if (grid == nullptr) {
        return;
    }
    if (const CDS_Grid* source = Ds_ArgContainer(DS_GridTable(), args, 1)) {
        const auto [x1, y1, x2, y2, x, y] =
            args.Read<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>(2);
        grid->ApplyGridRegion(Op, source, x1, y1, x2, y2, x, y);
    }
}

// The sum reads each cell as a real argument would be read, with the same errors.
double CellAsReal(const RValue* cell) {
    return Arg_GetReal(cell, 0);
}

// Passes its own cell reader, so a cell that is not a number is converted or rejected as an
// argument would be. The disc sum and both means skip such cells instead.
VORNAK_BUILTIN(GridSum) {
    const BuiltinArgs args(argc, argv);
    if (const CDS_Grid* grid = ArgGrid(args)) {
        const auto [x1, y1, x2, y2] = args.Read<std::int32_t, std::int32_t, std::int32_t, std::int32_t>(1);
        grid->GetSum(&result, x1, y1, x2, y2, CellAsReal);
    }
}

using RegionStat = void (CDS_Grid::*)(RValue*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) const;
// Serves the maximum, minimum and mean, which share one signature; the sum needs the extra reader
// and so has its own built-in.
template <RegionStat Stat> VORNAK_BUILTIN(GridRegionStat) {
    const BuiltinArgs args(argc, argv);
    if (const CDS_Grid* grid = ArgGrid(args)) {
        const auto [x1, y1, x2, y2] = args.Read<std::int32_t, std::int32_t, std::int32_t, std::int32_t>(1);
        (grid->*Stat)(&result, x1, y1, x2, y2);
    }
}

using DiskStat = void (CDS_Grid::*)(RValue*, double, double, double) const;
template <DiskStat Stat> VORNAK_BUILTIN(GridDiskStat) {
    const BuiltinArgs args(argc, argv);
    if (const CDS_Grid* grid = ArgGrid(args)) {
        const auto [x, y, radius] = args.Read<double, double, double>(1);
        (grid->*Stat)(&result, x, y, radius);
    }
}

using RegionSearch = void (CDS_Grid::*)(RValue*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                        const RValue*) const;
// The value to look for follows the four corners, hence argument 5; in the disc form it follows
// centre and radius, hence argument 4.
template <RegionSearch Search> VORNAK_BUILTIN(GridRegionSearch) {
    const BuiltinArgs args(argc, argv);
    if (const CDS_Grid* grid = ArgGrid(args)) {
        const auto [x1, y1, x2, y2] = args.Read<std::int32_t, std::int32_t, std::int32_t, std::int32_t>(1);
        (grid->*Search)(&result, x1, y1, x2, y2, &args.Value(5));
    }
}

using DiskSearch = void (CDS_Grid::*)(RValue*, double, double, double, const RValue*) const;
template <DiskSearch Search> VORNAK_BUILTIN(GridDiskSearch) {
    const BuiltinArgs args(argc, argv);
    if (const CDS_Grid* grid = ArgGrid(args)) {
        const auto [x, y, radius] = args.Read<double, double, double>(1);
        (grid->*Search)(&result, x, y, radius, &args.Value(4));
    }
}

VORNAK_BUILTIN(GridSort) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Grid* grid = ArgGrid(args)) {
        const auto [column, ascending] = args.Read<std::int32_t, bool>(1);
        // Sort takes a direction sign rather than a flag: true becomes 1 and false becomes -1.
        grid->Sort(column, ascending ? 1 : -1);
    }
}

VORNAK_BUILTIN(GridShuffle) {
    const BuiltinArgs args(argc, argv);
    if (CDS_Grid* grid = ArgGrid(args)) {
        grid->Shuffle();
    }
}

// The number in each row must cover the highest argument its function reads. GridRegionOp reads up
// to args.Value(5), so its rows say 6; GridDiskOp stops at args.Value(4), so its rows say 5. The
// get and set rows start on the checked variants and may be redirected after registration.
constexpr BuiltinEntry kGridBuiltins[] = {
    {"ds_grid_create", GridCreate, 2},
    {"ds_grid_destroy", Grids::Destroy, 1},
    {"ds_grid_copy", Grids::Copy, 2},
    {"ds_grid_resize", GridResize, 3},
    {"ds_grid_width", GridExtent<&CDS_Grid::Width>, 1},
    {"ds_grid_height", GridExtent<&CDS_Grid::Height>, 1},
    {"ds_grid_clear", GridClear, 2},
    {"ds_grid_get", GridGetChecked, 3, kRunsNoCode},
    {"ds_grid_set", GridSetChecked, 4},
    {"ds_grid_set_pre", GridSetPre, 4},
    {"ds_grid_set_post", GridSetPost, 4},
    {"ds_grid_add", GridCellOp<DS_GRID_OP_ADD>, 4},
    {"ds_grid_multiply", GridCellOp<DS_GRID_OP_MULTIPLY>, 4},
    {"ds_grid_set_region", GridRegionOp<DS_GRID_OP_SET>, 6},
    {"ds_grid_add_region", GridRegionOp<DS_GRID_OP_ADD>, 6},
    {"ds_grid_multiply_region", GridRegionOp<DS_GRID_OP_MULTIPLY>, 6},
    {"ds_grid_set_disk", GridDiskOp<DS_GRID_OP_SET>, 5},
    {"ds_grid_add_disk", GridDiskOp<DS_GRID_OP_ADD>, 5},
    {"ds_grid_multiply_disk", GridDiskOp<DS_GRID_OP_MULTIPLY>, 5},
    {"ds_grid_set_grid_region", GridGridRegionOp<DS_GRID_OP_SET>, 8},
    {"ds_grid_add_grid_region", GridGridRegionOp<DS_GRID_OP_ADD>, 8},
    {"ds_grid_multiply_grid_region", GridGridRegionOp<DS_GRID_OP_MULTIPLY>, 8},
    {"ds_grid_get_sum", GridSum, 5},
    {"ds_grid_get_max", GridRegionStat<&CDS_Grid::GetMax>, 5},
    {"ds_grid_get_min", GridRegionStat<&CDS_Grid::GetMin>, 5},
    {"ds_grid_get_mean", GridRegionStat<&CDS_Grid::GetMean>, 5},
    {"ds_grid_get_disk_sum", GridDiskStat<&CDS_Grid::GetDiskSum>, 4},
    {"ds_grid_get_disk_max", GridDiskStat<&CDS_Grid::GetDiskMax>, 4},
    {"ds_grid_get_disk_min", GridDiskStat<&CDS_Grid::GetDiskMin>, 4},
    {"ds_grid_get_disk_mean", GridDiskStat<&CDS_Grid::GetDiskMean>, 4},
    {"ds_grid_value_exists", GridRegionSearch<&CDS_Grid::ValueExists>, 6},
    {"ds_grid_value_x", GridRegionSearch<&CDS_Grid::ValueX>, 6},
    {"ds_grid_value_y", GridRegionSearch<&CDS_Grid::ValueY>, 6},
    {"ds_grid_value_disk_exists", GridDiskSearch<&CDS_Grid::ValueDiskExists>, 5},
    {"ds_grid_value_disk_x", GridDiskSearch<&CDS_Grid::ValueDiskX>, 5},
    {"ds_grid_value_disk_y", GridDiskSearch<&CDS_Grid::ValueDiskY>, 5},
    {"ds_grid_sort", GridSort, 3},
    {"ds_grid_shuffle", GridShuffle, 1},
    {"ds_grid_write", Grids::Write, 1},
    {"ds_grid_read", Grids::Read, 2},
};

} // namespace

void Ds_RegisterGridBuiltins() {
    Builtins_AddAll(kGridBuiltins);
    // Passing the current mode back in leaves the flag unchanged but brings the two freshly added
    // names into line with it.
    RegisterDataStructureFastFunctions(g_dsGridCheckMode);
}

// Insert fills the lowest empty slot, so the index of a destroyed grid is handed out again. An old
// handle kept by game code can then reach the new grid.
std::int32_t DS_GridCreate(std::int32_t width, std::int32_t height) {
    return DS_GridTable().Insert(std::make_unique<CDS_Grid>(width, height));
}

// Tests the mode on every call, because callers arrive here directly and not through the name that
// RegisterDataStructureFastFunctions redirects.
void DS_GridGet(RValue* result, std::int32_t index, std::int32_t x, std::int32_t y) {
    Ds_SetCopy(*result, g_dsGridCheckMode ? ReportedCell(index, x, y, kReading) : QuietCell(index, x, y));
}

void DS_GridSet(std::int32_t index, std::int32_t x, std::int32_t y, const RValue* value) {
    StoreCell(g_dsGridCheckMode ? ReportedCell(index, x, y, kWriting) : QuietCell(index, x, y), value);
}

// The flag and the two names have to change together: the flag steers DS_GridGet, DS_GridSet and
// the mixed-value warning, while the names steer the built-ins.
void RegisterDataStructureFastFunctions(bool checking) {
    g_dsGridCheckMode = checking;
    Function_SelectOwn("ds_grid_get", checking ? GridGetChecked : GridGetFast);
    Function_SelectOwn("ds_grid_set", checking ? GridSetChecked : GridSetFast);
}

} // namespace vornak
