#pragma once

#include <cstdint>

#include "engine/core/gc/gc_object_set.h"
#include "engine/core/gc/gc_pointer_array.h"

namespace vornak {

/// One of the collector's four generations (0 youngest, 3 oldest): its remembered set, the
/// roots gathered for its collections, the table-slot range of its objects and the
/// statistics its last collection left behind.
struct GCGeneration {
    GCObjectSet remembered;
    GCRootList roots;
    std::int32_t number = 0;
    std::int32_t lowestSlot = 0x7FFFFFFF;
    std::int32_t highestSlot = -1;
    std::int32_t lastFrame = -1;
    std::int32_t referenceLiveCount = 0;
    std::int32_t liveCount = 0;
    std::int32_t freedCount = 0;
    float freedRatio = 4096.0f;
    std::int32_t previousMaxAge = 0;
    std::int32_t maxAge = 0;
    std::int32_t oldestCollected = 0;
    std::int64_t duration = 0;

    /// Takes `slot` into the slot range.
    void Widen(std::int32_t slot) {
        if (slot < lowestSlot) lowestSlot = slot;
        if (slot > highestSlot) highestSlot = slot;
    }
    void ResetSlotRange() {
        lowestSlot = 0x7FFFFFFF;
        highestSlot = -1;
    }
    /// Back to the state of a new record (the number is kept).
    void Reset();
};

constexpr std::int32_t kGCGenerationCount = 4;

} // namespace vornak
