// The containers against the standard library on the same work: ds_map string-key find and
// insert against std::unordered_map<std::string, RValue> on the same keys, ds_list push and
// indexed read against std::vector<RValue>. Target: no slower than 2x in each.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/values/value.h"
#include "engine/ds/ds_list.h"
#include "engine/ds/ds_map.h"

namespace vornak {
namespace {

// The factor keeps the keys distinct while varying their digits and length: "item_0_name",
// "item_7919_name", "item_15838_name". The result depends on count alone, so both sides of a
// comparison get identical keys.
std::vector<std::string> Keys(std::int64_t count) {
    std::vector<std::string> keys;
    for (std::int64_t i = 0; i < count; ++i) {
        keys.push_back("item_" + std::to_string(i * 7919) + "_name");
    }
    return keys;
}

// The range constructor converts each string to a Value, so calling this twice on the same keys
// gives two independently built sets.
std::vector<Value> KeyValues(const std::vector<std::string>& keys) {
    return std::vector<Value>(keys.begin(), keys.end());
}

void BM_DsMapFindString(benchmark::State& state) {
    const std::vector<std::string> keys = Keys(state.range(0));
    const std::vector<Value> keyValues = KeyValues(keys);
    CDS_Map map;
    for (const Value& key : keyValues) {
        // The temporary Value(1) lives until the end of this statement, which covers the whole Add
        // call.
        map.Add(key.raw(), Value(1).raw());
    }
    // Separate string records, so the lookup compares texts rather than one shared record.
    const std::vector<Value> probes = KeyValues(keys);
    for (auto _ : state) {
        // The probes repeat the inserted keys in insertion order, so hits are measured and misses
        // are not.
        for (const Value& probe : probes) {
            benchmark::DoNotOptimize(map.FindEntry(probe.raw()));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdMapFindString(benchmark::State& state) {
    const std::vector<std::string> keys = Keys(state.range(0));
    std::unordered_map<std::string, RValue> map;
    for (const std::string& key : keys) {
        map.emplace(key, RValue_MakeReal(1));
    }
    // A copy with its own character storage, so this side also compares texts held in separate
    // memory.
    const std::vector<std::string> probes = keys;
    for (auto _ : state) {
        for (const std::string& probe : probes) {
            benchmark::DoNotOptimize(map.find(probe));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DsMapInsertString(benchmark::State& state) {
    // The keys are converted before timing starts, so building the Values is not part of the
    // insert cost.
    const std::vector<Value> keyValues = KeyValues(Keys(state.range(0)));
    const Value one(1);
    for (auto _ : state) {
        // Starting from an empty map in each iteration puts growth and destruction inside the
        // timing. A map kept across iterations would find its keys already present from the second
        // one on.
        CDS_Map map;
        for (const Value& key : keyValues) {
            map.Add(key.raw(), one.raw());
        }
        benchmark::DoNotOptimize(map.Size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdMapInsertString(benchmark::State& state) {
    const std::vector<std::string> keys = Keys(state.range(0));
    for (auto _ : state) {
        std::unordered_map<std::string, RValue> map;
        for (const std::string& key : keys) {
            // emplace copies the key text into the map's node, so that copy is part of the time
            // measured here.
            map.emplace(key, RValue_MakeReal(1));
        }
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DsListPush(benchmark::State& state) {
    const Value number(2.5);
    for (auto _ : state) {
        // The list starts empty and no capacity is requested, so the cost per item includes
        // growing the storage and releasing it at the end of the iteration.
        CDS_List list;
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            list.Add(number.raw());
        }
        benchmark::DoNotOptimize(list.Size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdVectorPush(benchmark::State& state) {
    const RValue number = RValue_MakeReal(2.5);
    for (auto _ : state) {
        // No reserve call, so reallocation while growing is measured here too, as it is for the
        // list.
        std::vector<RValue> list;
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            list.push_back(number);
        }
        benchmark::DoNotOptimize(list.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Filling happens once outside the timing; the loop then reads the same items in order.
void BM_DsListRead(benchmark::State& state) {
    CDS_List list;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        list.Add(Value(static_cast<double>(i)).raw());
    }
    for (auto _ : state) {
        double sum = 0;
        for (std::int32_t i = 0; i < list.Size(); ++i) {
            // Reading real directly relies on the list holding nothing but numbers, and the
            // dereference relies on i staying below Size(). For 1,000 items the sum is 0 + 1 + ...
            // + 999 = 499500.
            sum += list.GetItem(i)->real;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdVectorRead(benchmark::State& state) {
    std::vector<RValue> list;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        list.push_back(RValue_MakeReal(static_cast<double>(i)));
    }
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            sum += list[i].real;
        }
        // Using the sum keeps the compiler from dropping the reads that produced it.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Sizes are matched within each pair of container and standard library benchmarks, so results can
// be compared line by line. Changing the arguments of one means changing its partner too.
BENCHMARK(BM_DsMapFindString)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096);
BENCHMARK(BM_StdMapFindString)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096);
BENCHMARK(BM_DsMapInsertString)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096);
BENCHMARK(BM_StdMapInsertString)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096);
BENCHMARK(BM_DsListPush)->Arg(16)->Arg(1000)->Arg(100000);
BENCHMARK(BM_StdVectorPush)->Arg(16)->Arg(1000)->Arg(100000);
BENCHMARK(BM_DsListRead)->Arg(1000)->Arg(100000);
BENCHMARK(BM_StdVectorRead)->Arg(1000)->Arg(100000);

} // namespace
} // namespace vornak
