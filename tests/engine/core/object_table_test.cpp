/*
 * Checks growth, slot reuse and bounds of the global object table. Other objects may already be
 * registered, so expectations start from the current count and capacity, and everything added is
 * released at the end.
 */
#include "engine/core/objects/object_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace vornak {
namespace {

// Makes distinct non-null addresses for n of 1 or more. They are only compared, since no object
// lies behind them.
WZObjectBase* Fake(std::uintptr_t n) {
    return reinterpret_cast<WZObjectBase*>(n * 16);
}

TEST(ObjectTableTest, GrowsByHalfAndReusesTheLowestReleasedSlot) {
    std::vector<std::int32_t> slots;
    const std::int32_t before = ObjectTable_UsedCount();
    const std::int32_t capacityBefore = ObjectTable_Capacity() == 0 ? 128 : ObjectTable_Capacity();
    // One more than fits: an empty table takes 129 entries and grows from 128 to 192.
    const std::int32_t target = capacityBefore + 1 - before;
    for (std::int32_t i = 0; i < target; ++i)
        slots.push_back(ObjectTable_Add(Fake(i + 1)));
    const std::int32_t capacity = ObjectTable_Capacity();
    EXPECT_EQ(capacity, capacityBefore * 3 / 2) << "128 grown by half, and so on";
    EXPECT_EQ(ObjectTable_UsedCount(), before + target);
    for (std::int32_t i = 0; i < target; ++i)
        EXPECT_EQ(ObjectTable_Get(slots[i]), Fake(i + 1));

    ObjectTable_Release(slots[40]);
    ObjectTable_Release(slots[10]);
    // Releasing an empty slot again changes nothing, so the count drops by 2, not 3.
    ObjectTable_Release(slots[10]);
    EXPECT_EQ(ObjectTable_UsedCount(), before + target - 2);
    EXPECT_EQ(ObjectTable_Add(Fake(999)), slots[10]);
    EXPECT_EQ(ObjectTable_Add(Fake(998)), slots[40]) << "the scan goes on from the hint";
    EXPECT_EQ(ObjectTable_Get(-1), nullptr);
    EXPECT_EQ(ObjectTable_Get(capacity), nullptr);

    for (std::int32_t slot : slots)
        ObjectTable_Release(slot);
    EXPECT_EQ(ObjectTable_UsedCount(), before);
}

} // namespace
} // namespace vornak
