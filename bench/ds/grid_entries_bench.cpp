// The compiled-code grid entries (handle look-up, check mode, bounds) against reading and
// writing the container's cells directly, over a 64 x 64 grid of numbers. No target is filed
// for it: it shows what the entry checks add.
#include <benchmark/benchmark.h>

#include "engine/ds/ds_grid.h"
#include "engine/ds/ds_grid_builtins.h"
#include "engine/ds/ds_tables.h"

namespace vornak {
namespace {

// One iteration visits 64 x 64 = 4,096 cells, and the reported time is for that whole pass, not
// for one cell.
constexpr std::int32_t kSide = 64;

// Cells start as the number 0.
std::int32_t NumberGrid() {
    return DS_GridCreate(kSide, kSide);
}

void BM_DsGridGetEntry(benchmark::State& state) {
    // The check mode is a global that outlives this function, so it is set back to true at the
    // end; otherwise the argument 0 run would leave checks off for whatever runs next.
    g_dsGridCheckMode = state.range(0) != 0;
    const std::int32_t grid = NumberGrid();
    double sum = 0;
    for (auto _ : state) {
        for (std::int32_t y = 0; y < kSide; ++y) {
            for (std::int32_t x = 0; x < kSide; ++x) {
                RValue cell;
                DS_GridGet(&cell, grid, x, y);
                sum += cell.real;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    // The library may call a benchmark function several times while choosing an iteration count,
    // so each call gives its grid back to the table.
    DS_GridTable().Destroy(grid);
    g_dsGridCheckMode = true;
}

void BM_DirectGridGet(benchmark::State& state) {
    const std::int32_t index = NumberGrid();
    // The handle is resolved once before the loop, which leaves the look-up out of the baseline.
    // The pointer is used only until Destroy below.
    const CDS_Grid* grid = DS_GridTable().Get(index);
    double sum = 0;
    for (auto _ : state) {
        for (std::int32_t y = 0; y < kSide; ++y) {
            for (std::int32_t x = 0; x < kSide; ++x) {
                RValue cell;
                // Copies the cell out, so the baseline also delivers a value into a local.
                RValue_Copy(&cell, grid->Cell(x, y));
                sum += cell.real;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    DS_GridTable().Destroy(index);
}

void BM_DsGridSetEntry(benchmark::State& state) {
    g_dsGridCheckMode = state.range(0) != 0;
    const std::int32_t grid = NumberGrid();
    for (auto _ : state) {
        for (std::int32_t y = 0; y < kSide; ++y) {
            for (std::int32_t x = 0; x < kSide; ++x) {
                // The value is built inside the loop here and in the direct version, so its cost
                // falls on both sides.
                const RValue value = RValue_MakeReal(x + y);
                DS_GridSet(grid, x, y, &value);
            }
        }
    }
    DS_GridTable().Destroy(grid);
    g_dsGridCheckMode = true;
}

void BM_DirectGridSet(benchmark::State& state) {
    const std::int32_t index = NumberGrid();
    CDS_Grid* grid = DS_GridTable().Get(index);
    for (auto _ : state) {
        for (std::int32_t y = 0; y < kSide; ++y) {
            for (std::int32_t x = 0; x < kSide; ++x) {
                const RValue value = RValue_MakeReal(x + y);
                grid->SetCell(x, y, &value);
            }
        }
    }
    // Makes the compiler treat the written cells as observed.
    benchmark::ClobberMemory();
    DS_GridTable().Destroy(index);
}

// Argument 1 runs with check mode on and 0 with it off; the direct versions take no argument
// because they never set the mode.
BENCHMARK(BM_DsGridGetEntry)->Arg(1)->Arg(0);
BENCHMARK(BM_DirectGridGet);
BENCHMARK(BM_DsGridSetEntry)->Arg(1)->Arg(0);
BENCHMARK(BM_DirectGridSet);

} // namespace
} // namespace vornak
