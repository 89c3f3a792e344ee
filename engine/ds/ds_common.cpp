#include "engine/ds/ds_common.h"

#include <cmath>
#include <cstring>

#include "engine/core/memory_manager.h"
#include "engine/core/value_compare.h"

namespace vornak {

double DsPrecision = 1e-8;

void DsPrecision_Set(double x) {
    DsPrecision = std::fabs(x);
}

Mutex& DsMutex() {
    // Never destroyed, like the tables it guards.
    static auto* mutex = new Mutex("DsMutex");
    return *mutex;
}

int Ds_Compare(const RValue* a, const RValue* b) {
    return RValue_Compare(a, b, DsPrecision, false);
}

void DsSlots_ReleaseRange(RValue* first, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        DsSlot_Release(&first[i]);
    }
}

RValue* DsSlots_Resize(RValue* items, std::int32_t oldCapacity, std::int32_t newCapacity) {
    if (newCapacity <= 0) {
        MemoryManager_Free(items);
        return nullptr;
    }
    const std::size_t bytes = sizeof(RValue) * static_cast<std::size_t>(newCapacity);
    auto* grown = static_cast<RValue*>(MemoryManager_Realloc(items, bytes, __FILE__, __LINE__));
    if (grown == nullptr) {
        OutOfMemoryHandler(bytes);
    }
    if (newCapacity > oldCapacity) {
        // The manager may hand back a block that already had room; never-written slots must
        // read as the number 0 either way.
        std::memset(static_cast<void*>(grown + oldCapacity), 0,
                    sizeof(RValue) * static_cast<std::size_t>(newCapacity - oldCapacity));
    }
    return grown;
}

} // namespace vornak
