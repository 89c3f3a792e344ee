#include "engine/ds/ds_common.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/memory_manager.h"
#include "engine/core/value_compare.h"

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

void DsSlots_Zero(RValue* first, std::int32_t count) {
    if (count > 0) {
        std::memset(static_cast<void*>(first), 0, sizeof(RValue) * static_cast<std::size_t>(count));
    }
}

RValue* DsSlots_Resize(RValue* items, std::int32_t oldCapacity, std::int32_t newCapacity) {
    if (newCapacity <= 0) {
        MemoryManager_Free(items);
        return nullptr;
    }
    if (newCapacity <= oldCapacity) {
        return items; // blocks never shrink
    }
    // A new block rather than a reallocation: only the old slots are copied and only the new
    // ones cleared, instead of the whole block being cleared and then copied over.
    const std::size_t bytes = sizeof(RValue) * static_cast<std::size_t>(newCapacity);
    auto* grown = static_cast<RValue*>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, false));
    if (grown == nullptr) {
        OutOfMemoryHandler(bytes);
    }
    const std::size_t kept = sizeof(RValue) * static_cast<std::size_t>(std::max(oldCapacity, 0));
    if (kept > 0) {
        std::memcpy(static_cast<void*>(grown), items, kept);
    }
    std::memset(reinterpret_cast<char*>(grown) + kept, 0, bytes - kept);
    MemoryManager_Free(items);
    return grown;
}

} // namespace vornak
