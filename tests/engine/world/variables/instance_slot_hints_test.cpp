#include <gtest/gtest.h>

#include "engine/core/objects/object_base.h"
#include "tests/engine/world/variables_fixture.h"

// Instance variables are found from the entry where their slot number was last found on any
// instance: instances whose maps hold the same slots at other entries, or that have grown since,
// must still reach their own slot.
namespace vornak {
namespace {

using InstanceSlotHints = test::VariablesTest;

constexpr std::int32_t kSlots = 25;

/// A number that names the instance and the slot.
double Mark(std::int32_t instance, std::int32_t slot) {
    return instance * 1000.0 + slot;
}

TEST_F(InstanceSlotHints, InstancesOfOtherLayoutsReachTheirOwnSlots) {
    // a enters its slots upwards and b downwards, so the two maps hold them at other entries;
    // c's slot numbers share the hints of a's and b's.
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        SetSlot(a, slot, Mark(1, slot));
        SetSlot(b, kSlots - 1 - slot, Mark(2, kSlots - 1 - slot));
    }
    for (std::int32_t slot = 0; slot < 4; ++slot)
        SetSlot(c, kInstanceSlotHintCount + slot, Mark(3, slot));
    for (int round = 0; round < 3; ++round) {
        for (std::int32_t slot = 0; slot < kSlots; ++slot) {
            EXPECT_EQ(Slot(a, slot), Mark(1, slot)) << slot;
            EXPECT_EQ(Slot(b, slot), Mark(2, slot)) << slot;
            EXPECT_EQ(Instance_VariableSlot(b, slot), WZObjectBase_FindSlotById(b, slot)) << slot;
            if (slot < 4) {
                EXPECT_EQ(Slot(c, kInstanceSlotHintCount + slot), Mark(3, slot)) << slot;
                EXPECT_EQ(c->variables->Find(slot), nullptr) << slot;
            }
        }
    }
}

TEST_F(InstanceSlotHints, AMapGrownSinceItsSlotsWereFoundStillReachesThem) {
    for (std::int32_t slot = 0; slot < 4; ++slot) {
        SetSlot(a, slot, Mark(1, slot));
        EXPECT_EQ(Slot(a, slot), Mark(1, slot));
    }
    const std::int32_t capacity = a->variables->capacity;
    for (std::int32_t slot = 4; slot < kSlots; ++slot)
        SetSlot(a, slot, Mark(1, slot));
    ASSERT_GT(a->variables->capacity, capacity);
    for (std::int32_t slot = 0; slot < kSlots; ++slot)
        EXPECT_EQ(Instance_VariableSlot(a, slot), WZObjectBase_FindSlotById(a, slot)) << slot;
}

} // namespace
} // namespace vornak
