// Saving and loading the player's inventory with the game state: a full 11 x 4 grid of one-cell
// items with two runes each and the twelve equipment entries (both loadouts' weapons and three
// quick-use stacks), through the inventory's saved form on the booted game, against json_encode
// and json_decode of the same item maps alone. Targets: within 2x the baseline, each under 2 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/facade/game_code.h"
#include "game/inventory/inventory_saved_form.h"
#include "tests/game/harness/game_harness.h"

namespace vornak::game::bench {
namespace {

constexpr int kColumns = 11;
constexpr int kRows = 4;
constexpr double kThimble = 17;
constexpr double kRuneSlotsProperty = 4;
constexpr double kRunes[] = {19, 22};
constexpr double kSword = 52;
constexpr double kPistol = 1;
constexpr double kGruel = 41;

using testing::CallBuiltin;
using testing::GetGlobal;

/// The packed game booted in process until the item database is built, with the full inventory.
class FullInventory final : public testing::GameTest {
  public:
    FullInventory() {
        Boot();
        if (!BootToItemRecords()) return;
        // The thimble takes the two runes each cell's item holds.
        CallBuiltin("ds_map_set", Script(scr_item_find_id, kThimble), kRuneSlotsProperty, 2);
        const Value inventory = GetGlobal(var::player_inventory);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const Value item = Make(kThimble);
                for (double rune : kRunes)
                    CallBuiltin("ds_list_add", CallBuiltin("ds_map_find_value", item, 2), rune);
                Script(scr_inventory_item_insert, inventory, column, row, item);
            }
        }
        const Value equipment = GetGlobal(var::player_equipment);
        for (const auto& [entry, id] : {std::pair{1, kSword},
                                        {2, kSword},
                                        {3, kPistol},
                                        {4, kPistol},
                                        {9, kGruel},
                                        {10, kGruel},
                                        {11, kGruel}}) {
            CallBuiltin("ds_list_set", equipment, entry, Make(id, 3));
        }
    }
    void TestBody() override {}
    using GameTest::Script;

    static Value Make(double id, double amount = 1) {
        return Script(scr_item_create, Script(scr_item_find_id, id), amount);
    }
};

/// The item maps the player owns now (each load makes them anew): the grid's, then the equipped.
std::vector<Value> OwnedItems() {
    // One booted game for the whole program; never torn down, since the process ends with it.
    static const FullInventory* const game = new FullInventory;
    std::vector<Value> items;
    const Value list = game->Script(scr_inventory_get_property, GetGlobal(var::player_inventory), 2);
    for (int i = 0; i < CallBuiltin("ds_list_size", list).int32(); ++i)
        items.push_back(CallBuiltin("ds_list_find_value", list, i));
    const Value equipment = GetGlobal(var::player_equipment);
    for (int i = 0; i < CallBuiltin("ds_list_size", equipment).int32(); ++i) {
        const Value entry = CallBuiltin("ds_list_find_value", equipment, i);
        if (entry != -1) items.push_back(entry);
    }
    return items;
}

void BM_InventorySave(benchmark::State& state) {
    OwnedItems();
    GameCode code("bench_inventory_save", nullptr, nullptr);
    for (auto _ : state)
        InventorySavedForm_Write(code);
}
BENCHMARK(BM_InventorySave)->Unit(benchmark::kMicrosecond);

void BM_InventoryLoad(benchmark::State& state) {
    OwnedItems();
    GameCode code("bench_inventory_load", nullptr, nullptr);
    InventorySavedForm_Write(code);
    for (auto _ : state)
        InventorySavedForm_Read(code);
    // 51 when every saved item came back to its place.
    state.counters["items"] = static_cast<double>(OwnedItems().size());
}
BENCHMARK(BM_InventoryLoad)->Unit(benchmark::kMicrosecond);

void BM_JsonEncodeBaseline(benchmark::State& state) {
    const std::vector<Value> items = OwnedItems();
    for (auto _ : state) {
        for (const Value& item : items)
            benchmark::DoNotOptimize(CallBuiltin("json_encode", item));
    }
}
BENCHMARK(BM_JsonEncodeBaseline)->Unit(benchmark::kMicrosecond);

void BM_JsonDecodeBaseline(benchmark::State& state) {
    std::vector<Value> texts;
    for (const Value& item : OwnedItems())
        texts.push_back(CallBuiltin("json_encode", item));
    for (auto _ : state) {
        for (const Value& text : texts)
            CallBuiltin("ds_map_destroy", CallBuiltin("json_decode", text));
    }
}
BENCHMARK(BM_JsonDecodeBaseline)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak::game::bench
