/*
 * Stores object pointers in one growing array, where a null entry is free and the index serves as
 * the object's slot. Adding scans from a hint, releasing lowers that hint, and compaction closes
 * the gaps and renumbers the objects it moves. The array, its capacity, the used count and the
 * hint change together.
 */
#include "engine/core/objects/object_table.h"

#include <cstring>

#include "engine/core/memory/memory_manager.h"
#include "engine/core/objects/object_base.h"

namespace vornak {
namespace {

constexpr std::int32_t kInitialTableCapacity = 128;

WZObjectBase** g_entries = nullptr;
std::int32_t g_capacity = 0;
std::int32_t g_used = 0;
std::int32_t g_freeHint = 0;

void Grow() {
    // Sizes run 128, 192, 288. Entries past the copied ones must read as null, since the scan for
    // a free slot stops on null.
    const std::int32_t grown = g_capacity == 0 ? kInitialTableCapacity : g_capacity * 3 / 2;
    const size_t bytes = static_cast<size_t>(grown) * sizeof(WZObjectBase*);
    auto* entries = static_cast<WZObjectBase**>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, true));
    if (g_entries != nullptr) {
        std::memcpy(entries, g_entries, static_cast<size_t>(g_capacity) * sizeof(WZObjectBase*));
        MemoryManager_Free(g_entries);
    }
    g_entries = entries;
    g_capacity = grown;
}

} // namespace

std::int32_t ObjectTable_Add(WZObjectBase* object) {
    if (g_used >= g_capacity) Grow();
    // After compacting a full table the hint equals the capacity, so it restarts at 0. The scan
    // ends because Grow has left at least one entry empty.
    std::int32_t slot = g_freeHint < g_capacity ? g_freeHint : 0;
    while (g_entries[slot] != nullptr)
        slot = (slot + 1) % g_capacity;
    g_entries[slot] = object;
    ++g_used;
    g_freeHint = slot;
    return slot;
}

void ObjectTable_Release(std::int32_t slot) {
    if (slot < 0 || slot >= g_capacity || g_entries[slot] == nullptr) return;
    g_entries[slot] = nullptr;
    --g_used;
    if (slot < g_freeHint) g_freeHint = slot;
}

void ObjectTable_Compact(void (*visit)(WZObjectBase* object, void* context), void* context) {
    // Each object is written here and read by the visit: a cache miss for most of a large
    // table. Fetching a few entries ahead lets those misses overlap.
    constexpr std::int32_t kFetchAhead = 16;
    std::int32_t next = 0;
    for (std::int32_t slot = 0; slot < g_capacity; ++slot) {
        if (slot + kFetchAhead < g_capacity) {
            if (const WZObjectBase* later = g_entries[slot + kFetchAhead])
                __builtin_prefetch(&later->tableSlot, 1);
        }
        WZObjectBase* object = g_entries[slot];
        if (object == nullptr) continue;
        // With entries A, null, B, the object B moves from slot 2 to 1 and learns its new slot
        // before its visit. The visit must not add or release entries, because later ones have not
        // moved yet.
        if (slot != next) {
            g_entries[next] = object;
            g_entries[slot] = nullptr;
            object->tableSlot = next;
        }
        ++next;
        visit(object, context);
    }
    g_freeHint = next;
}

WZObjectBase* ObjectTable_Get(std::int32_t slot) {
    return slot >= 0 && slot < g_capacity ? g_entries[slot] : nullptr;
}

std::int32_t ObjectTable_Capacity() {
    return g_capacity;
}

std::int32_t ObjectTable_UsedCount() {
    return g_used;
}

} // namespace vornak
