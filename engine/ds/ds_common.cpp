/*
 * Backs the shared slot helpers with one process-wide precision and mutex, and with bulk work on
 * arrays of slots. DsSlots_ReleaseRange gives up what slots hold, while zeroing and moving touch
 * bits alone, so a caller must release held values first where they would be lost.
 */
#include "engine/ds/ds_common.h"

#include <cmath>
#include <cstring>

#include "engine/core/memory/memory_manager.h"
#include "engine/core/values/value_compare.h"

namespace vornak {

double DsPrecision = 1e-8;

void DsPrecision_Set(double x) {
    DsPrecision = std::fabs(x);
}

// Constant-initialised and with nothing to destroy: usable from any static constructor or
// destructor, like the tables it guards.
constinit Mutex detail::g_dsMutex{"DsMutex"};

int Ds_Compare(const RValue* a, const RValue* b) {
    return RValue_Compare(a, b, DsPrecision, false);
}

void DsSlots_ReleaseRange(RValue* first, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        DsSlot_Release(&first[i]);
    }
}

bool DsSlots_AllNumbers(const RValue* first, std::int32_t count) {
    static_assert(KIND_NUMBER == 0, "a real number's kind word is all zeros, marks included");
    // Kind words are ORed together, so a single non-zero one shows at the end. Six slots take one
    // round of four and two single steps; an empty range gives true.
    std::uint32_t kinds = 0;
    std::int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        kinds |= first[i].kind | first[i + 1].kind | first[i + 2].kind | first[i + 3].kind;
    }
    for (; i < count; ++i) {
        kinds |= first[i].kind;
    }
    return kinds == 0;
}

void DsSlots_Zero(RValue* first, std::int32_t count) {
    if (count > 0) {
        std::memset(static_cast<void*>(first), 0, sizeof(RValue) * static_cast<std::size_t>(count));
    }
}

RValue* DsSlots_Move(RValue* items, std::int32_t kept, std::int32_t newCapacity) {
    const std::size_t bytes = sizeof(RValue) * static_cast<std::size_t>(newCapacity);
    auto* moved = static_cast<RValue*>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, false));
    if (moved == nullptr) {
        OutOfMemoryHandler(bytes);
    }
    // Ownership travels with the bits: no reference count changes, and the old block is freed
    // without releasing its slots, so those past kept must hold nothing by then.
    if (kept > 0) {
        std::memcpy(static_cast<void*>(moved), items, sizeof(RValue) * static_cast<std::size_t>(kept));
    }
    MemoryManager_Free(items);
    return moved;
}

} // namespace vornak
