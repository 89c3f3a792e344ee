// A cursor move of the inventory window: 8 nearest-slot searches in one frame over 50 selectable
// elements (44 grid cells, 4 equipment slots, 2 tabs), through scr_inventory_slot_nearest on the
// booted game, against the same search over a flat vector of the elements. Targets: no slower
// than 5x the plain loop, and within 0.1 ms a frame together with the stats recompute.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "bench/game/booted_game.h"
#include "game/facade/game_variables_access.h"

namespace vornak::game::bench {
namespace {

constexpr int kElements = 50;
constexpr int kColumns = 11;
constexpr double kCell = 24;

// Holds the same values that Elements() writes into the instance's variables, so the plain loop
// can filter and measure without any variable lookup. A field changed on one side only would make
// the two searches differ.
struct Element {
    int32_t id;
    double cx, cy, item, maxWidth, maxHeight;
    bool active, always;
};

/// The probes of one frame: a point and the mode the window passes.
struct Probe {
    double x, y, mode;
};
constexpr std::array<Probe, 8> kProbes{{{12, 12, 1},
                                        {60, 36, 0},
                                        {130, 60, 1},
                                        {250, 80, 2},
                                        {-40, 20, 0},
                                        {300, 10, 1},
                                        {100, 120, 0},
                                        {5, 90, 2}}};

// Writes one of the game's own variables: the slot is offset by kGameVariableIdBase to form the
// variable id, and no array index is given.
void Set(int32_t instance, int32_t slot, double value) {
    Game_VariableAccess().set(nullptr, nullptr, instance, kGameVariableIdBase + slot, kNoArrayIndex,
                              Value(value).raw());
}

// Built once, on the first call, and shared by both benchmarks, so they search the same elements.
const std::vector<Element>& Elements() {
    static const std::vector<Element> elements = [] {
        Game();
        const int32_t create = BootedGame::BuiltinId("instance_create_layer");
        std::vector<Element> made;
        for (int i = 0; i < kElements; ++i) {
            // The first 44 indices fill four rows of eleven cells, centred in their squares: i =
            // 13 is column 2, row 1, at (60, 36). The last six stand at x from -60 to 0, left of
            // the cells.
            const bool cell = i < kColumns * 4;
            const double cx = cell ? (i % kColumns) * kCell + kCell / 2 : -60 + (i % 3) * 30;
            const double cy = cell ? (i / kColumns) * kCell + kCell / 2 : 20 + (i % 4) * 40;
            // The maximum size of a cell is the room left to the grid's right and bottom edges, so
            // column 10 gets width 1. Every fifth element holds an item; -1 means empty. Elements
            // 3, 20 and 37 are inactive, and only the last is always selectable.
            Element e{BootedGame::Call(create, cx, cy, "inventory_top", obj::obj_inventory_slot).int32(),
                      cx,
                      cy,
                      i % 5 == 0 ? 100.0 + i : -1.0,
                      cell ? kColumns - i % kColumns : 1000.0,
                      cell ? 4 - i / kColumns : 1000.0,
                      i % 17 != 3,
                      i == 49};
            Set(e.id, var::center_x, e.cx);
            Set(e.id, var::center_y, e.cy);
            Set(e.id, var::item, e.item);
            Set(e.id, var::max_width, e.maxWidth);
            Set(e.id, var::max_height, e.maxHeight);
            Set(e.id, var::active, e.active ? 1 : 0);
            Set(e.id, var::always_selectable, e.always ? 1 : 0);
            made.push_back(e);
        }
        return made;
    }();
    return elements;
}

void BM_NearestScript(benchmark::State& state) {
    // Called before the timed loop so that creating the instances is not measured.
    Elements();
    for (auto _ : state) {
        double sum = 0;
        for (const Probe& probe : kProbes) {
            sum += BootedGame::Script(scr_inventory_slot_nearest, probe.x, probe.y, probe.mode, 2, 1).real();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_NearestPlain(benchmark::State& state) {
    const std::vector<Element>& elements = Elements();
    for (auto _ : state) {
        double sum = 0;
        for (const Probe& probe : kProbes) {
            int32_t found = -1;
            double nearest = 0;
            for (const Element& e : elements) {
                bool ok = !((probe.mode == 1 && e.item == -1) || !e.active);
                // The 2 and 1 match the last two arguments of the script call. Here they rule out
                // the cells of column 10, whose width is 1.
                if (probe.mode == 0 && (2 > e.maxWidth || 1 > e.maxHeight)) ok = false;
                // Always selectable overrides both filters: element 49 is empty, yet stays a
                // candidate in mode 1.
                if (!ok && !e.always) continue;
                const double distance = std::hypot(e.cx - probe.x, e.cy - probe.y);
                // The first candidate is taken whatever its distance, since nearest starts at 0.
                // Later ones must be closer by more than 1e-8, so on a tie the earlier element
                // stays.
                if (found == -1 || distance < nearest - 1e-8) {
                    nearest = distance;
                    found = e.id;
                }
            }
            sum += found;
        }
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace
} // namespace vornak::game::bench

// One iteration runs all eight probes, so the reported time is for a frame, not for a single
// search.
BENCHMARK(vornak::game::bench::BM_NearestScript)
    ->Name("InventoryNearest/scr_inventory_slot_nearest")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(vornak::game::bench::BM_NearestPlain)
    ->Name("InventoryNearest/plain_loop")
    ->Unit(benchmark::kMicrosecond);
