// Loading and saving a profile of many members on the booted game: scr_data_from_json of a slot's
// JSON text (decoded, then every member walked with ds_map_find_next and copied into the slot)
// and scr_data_to_json, from 5,000 to 100,000 members. The baseline does the same work in plain
// C++: the same decoding, then the decoded map's members copied into the slot by a direct walk;
// the floor is the decoding alone. Targets: a load of 100,000 members under a second, the load
// within 2x the baseline at every size (both linear in the members).
#include <benchmark/benchmark.h>

#include <mutex>
#include <string>

#include "bench/game/ratio_report.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_map.h"
#include "game/registry/game_functions.h"
#include "tests/game/harness/game_harness.h"

namespace vornak::game::bench {
namespace {

constexpr int32_t kGameStateSlot = 2;

using testing::CallBuiltin;

/// The packed game booted in process, its data store made.
class BootedStore final : public testing::GameTest {
  public:
    BootedStore() { Boot(); }
    void TestBody() override {}
    using GameTest::Script;
};

BootedStore& Store() {
    // One booted game for the whole program; never torn down, since the process ends with it.
    static BootedStore* store = new BootedStore;
    return *store;
}

/// A saved slot of `members` members, numbers and texts in turn, as the game writes them.
Value ProfileText(int64_t members) {
    std::string text = "{";
    for (int64_t i = 0; i < members; ++i) {
        text += i == 0 ? "\"" : ",\"";
        text += "section_" + std::to_string(i % 97) + "|key_" + std::to_string(i) + "\":";
        text += i % 2 == 0 ? std::to_string(i) : "\"text " + std::to_string(i) + "\"";
    }
    return Value(text + "}");
}

/// The slot's map, as the data handler holds it.
Value SlotMap() {
    return testing::GetVariable(obj::obj_data_handler, var::datalist, kGameStateSlot);
}

void BM_LoadThroughGameCode(benchmark::State& state) {
    Store();
    const Value text = ProfileText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Store().Script(scr_data_from_json, text, kGameStateSlot));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadPlainCopy(benchmark::State& state) {
    Store();
    const Value text = ProfileText(state.range(0));
    const Value slot = SlotMap();
    for (auto _ : state) {
        const Value decoded = CallBuiltin("json_decode", text);
        {
            std::lock_guard lock(DsMutex());
            CDS_Map* into = DS_GetMap(slot.int32());
            into->Clear();
            DS_GetMap(decoded.int32())->ForEach([&](const DsMapEntry& entry) {
                into->Set(&entry.key, &entry.value);
            });
        }
        CallBuiltin("ds_map_destroy", decoded);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DecodeOnly(benchmark::State& state) {
    Store();
    const Value text = ProfileText(state.range(0));
    for (auto _ : state)
        CallBuiltin("ds_map_destroy", CallBuiltin("json_decode", text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SaveThroughGameCode(benchmark::State& state) {
    Store().Script(scr_data_from_json, ProfileText(state.range(0)), kGameStateSlot);
    for (auto _ : state)
        benchmark::DoNotOptimize(Store().Script(scr_data_to_json, kGameStateSlot));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (const int64_t members : {5000, 10000, 20000, 40000, 100000})
        benchmark->Arg(members);
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LoadThroughGameCode)->Name("ProfileLoad/scr_data_from_json")->Apply(Sizes);
BENCHMARK(BM_LoadPlainCopy)->Name("ProfileLoad/plain_copy")->Apply(Sizes);
BENCHMARK(BM_DecodeOnly)->Name("ProfileLoad/json_decode")->Apply(Sizes);
BENCHMARK(BM_SaveThroughGameCode)->Name("ProfileSave/scr_data_to_json")->Apply(Sizes);

} // namespace
} // namespace vornak::game::bench

int main(int argc, char** argv) {
    return vornak::bench::RunWithRatios(
        argc, argv,
        {{"ProfileLoad/scr_data_from_json/5000", "ProfileLoad/plain_copy/5000", 2},
         {"ProfileLoad/scr_data_from_json/100000", "ProfileLoad/plain_copy/100000", 2}},
        {{"ProfileLoad/scr_data_from_json/100000", "ProfileLoad/json_decode/100000"}});
}
