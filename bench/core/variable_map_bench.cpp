// Variable access of script objects against the standard library's hash map.
// Target: a lookup of an existing variable through WZObjectBase_GetSlot within 1.6x of
// std::unordered_map<int, RValue*>::find with the same keys, without allocation.
#include <benchmark/benchmark.h>

#include <unordered_map>
#include <vector>

#include "engine/core/hash/variable_map.h"
#include "engine/core/objects/object_base.h"

namespace {

using vornak::RValue;

/// Slot numbers as a game spreads them: a few dozen variables out of thousands of names.
std::vector<int> SlotNumbers(int count) {
    std::vector<int> slots;
    for (int i = 0; i < count; ++i)
        slots.push_back((i * 97) % 4000);
    return slots;
}

void BM_ObjectGetSlot(benchmark::State& state) {
    const auto slots = SlotNumbers(static_cast<int>(state.range(0)));
    vornak::WZObjectBase object(0, vornak::KIND_UNSET);
    for (int slot : slots)
        vornak::WZObjectBase_GetSlot(&object, slot)->real = slot;
    for (auto _ : state) {
        for (int slot : slots)
            benchmark::DoNotOptimize(vornak::WZObjectBase_GetSlot(&object, slot));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(slots.size()));
}
BENCHMARK(BM_ObjectGetSlot)->Arg(8)->Arg(64);

void BM_UnorderedMapFind(benchmark::State& state) {
    const auto slots = SlotNumbers(static_cast<int>(state.range(0)));
    std::vector<RValue> values(slots.size());
    std::unordered_map<int, RValue*> map;
    for (size_t i = 0; i < slots.size(); ++i)
        map[slots[i]] = &values[i];
    for (auto _ : state) {
        for (int slot : slots)
            benchmark::DoNotOptimize(map.find(slot)->second);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(slots.size()));
}
BENCHMARK(BM_UnorderedMapFind)->Arg(8)->Arg(64);

} // namespace
