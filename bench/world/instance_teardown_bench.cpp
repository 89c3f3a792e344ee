// Creating 10,000 instances of one object and destroying them all again, in creation order and in
// reverse, as a room end or a mass instance_destroy does. The object has a parent, so that each
// instance sits in three object lists, as a bullet under a common base object does. The same
// pushes and pops on three plain std::vectors are the floor of what the object lists alone
// could cost. Target: destroying the instances costs at most 3x creating them, in either order;
// the object lists' own share (adding and removing the existing instances) stays within 10x of
// the plain vectors.
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/data/object_chunk.h"
#include "engine/world/instances/instance.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/objects/object_table.h"

namespace vornak {
namespace {

constexpr int kInstances = 10000;
constexpr std::int32_t kBase = 0;
constexpr std::int32_t kBullet = 1;
constexpr std::int32_t kFirstId = 100001;

/// Object 1 ("bullet") under object 0 ("base"), and kInstances bullets kept out of the object
/// lists for the benchmarks of the lists alone.
class BulletWorld {
  public:
    BulletWorld() {
        std::vector<std::optional<ObjectRecord>> records(2);
        for (std::int32_t index : {kBase, kBullet}) {
            ObjectRecord record;
            record.name = index == kBase ? "base" : "bullet";
            record.parentIndex = index == kBase ? -1 : kBase;
            record.events.resize(kEventTypeCount);
            records[static_cast<std::size_t>(index)] = record;
        }
        Object_LoadAll(records, false);
        for (int i = 0; i < kInstances; ++i)
            unlisted.push_back(new CInstance(static_cast<float>(i), 0.0f, kFirstId + i, kBullet, false));
    }
    ~BulletWorld() {
        for (CInstance* instance : unlisted)
            delete instance;
        Object_FreeAll();
    }

    std::vector<CInstance*> unlisted;
};

BulletWorld& World() {
    static BulletWorld world;
    return world;
}

void Create(std::vector<CInstance*>& made) {
    made.clear();
    for (int i = 0; i < kInstances; ++i)
        made.push_back(new CInstance(static_cast<float>(i), 0.0f, kFirstId + i, kBullet, true));
}

template <bool Reverse> void Destroy(std::vector<CInstance*>& made) {
    if constexpr (Reverse) {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            delete *it;
    } else {
        for (CInstance* instance : made)
            delete instance;
    }
    made.clear();
}

void BM_Create(benchmark::State& state) {
    World();
    std::vector<CInstance*> made;
    made.reserve(kInstances);
    for (auto _ : state) {
        Create(made);
        state.PauseTiming();
        Destroy<false>(made);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

template <bool Reverse> void BM_Destroy(benchmark::State& state) {
    World();
    std::vector<CInstance*> made;
    made.reserve(kInstances);
    for (auto _ : state) {
        state.PauseTiming();
        Create(made);
        state.ResumeTiming();
        Destroy<Reverse>(made);
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

template <bool Reverse> void BM_ListsAddRemove(benchmark::State& state) {
    const std::vector<CInstance*>& instances = World().unlisted;
    CObject* bullet = Object_Get(kBullet);
    for (auto _ : state) {
        for (CInstance* instance : instances)
            Object_AddInstance(bullet, instance);
        if constexpr (Reverse) {
            for (auto it = instances.rbegin(); it != instances.rend(); ++it)
                Object_RemoveInstance(bullet, *it);
        } else {
            for (CInstance* instance : instances)
                Object_RemoveInstance(bullet, instance);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

void BM_PlainVectors(benchmark::State& state) {
    const std::vector<CInstance*>& instances = World().unlisted;
    std::array<std::vector<CInstance*>, 3> lists;
    for (auto _ : state) {
        for (CInstance* instance : instances) {
            for (auto& list : lists)
                list.push_back(instance);
        }
        benchmark::ClobberMemory();
        for (std::size_t i = 0; i < instances.size(); ++i) {
            for (auto& list : lists)
                list.pop_back();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

BENCHMARK(BM_Create)->Name("Instances/create");
BENCHMARK(BM_Destroy<false>)->Name("Instances/destroy_in_creation_order");
BENCHMARK(BM_Destroy<true>)->Name("Instances/destroy_in_reverse");
BENCHMARK(BM_ListsAddRemove<false>)->Name("ObjectLists/add_remove_in_creation_order");
BENCHMARK(BM_ListsAddRemove<true>)->Name("ObjectLists/add_remove_in_reverse");
BENCHMARK(BM_PlainVectors)->Name("PlainVectors/push_pop");

} // namespace
} // namespace vornak

BENCHMARK_MAIN();
