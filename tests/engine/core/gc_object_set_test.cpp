#include "engine/core/gc_object_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

namespace vornak {
namespace {

WZObjectBase* FakeObject(std::uintptr_t index) {
    // 48 bytes apart: several neighbours share one hash, so pointers must tell them apart.
    return reinterpret_cast<WZObjectBase*>(0x100000 + index * 48);
}

TEST(GCObjectSetTest, AgreesWithStdSetUnderRandomAddsAndRemoves) {
    GCObjectSet set;
    std::set<WZObjectBase*> reference;
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        WZObjectBase* object = FakeObject(random() % 600);
        if (random() % 3 == 0) {
            set.Remove(object);
            reference.erase(object);
        } else {
            set.Add(object);
            reference.insert(object);
        }
    }
    ASSERT_EQ(set.Count(), static_cast<std::int32_t>(reference.size()));
    std::set<WZObjectBase*> seen;
    set.ForEach([&](WZObjectBase* object) { EXPECT_TRUE(seen.insert(object).second); });
    EXPECT_EQ(seen, reference);
    for (std::uintptr_t i = 0; i < 600; ++i)
        EXPECT_EQ(set.Contains(FakeObject(i)), reference.count(FakeObject(i)) != 0) << i;
}

TEST(GCObjectSetTest, GrowsPastSixtyPercentAndClearKeepsCapacity) {
    GCObjectSet set;
    EXPECT_EQ(set.Capacity(), 16);
    for (std::uintptr_t i = 0; i < 9; ++i)
        set.Add(FakeObject(i));
    EXPECT_EQ(set.Capacity(), 16);
    set.Add(FakeObject(9));
    EXPECT_EQ(set.Capacity(), 32);
    set.Add(FakeObject(9));
    EXPECT_EQ(set.Count(), 10);
    set.Clear();
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.Capacity(), 32);
    EXPECT_FALSE(set.Contains(FakeObject(3)));
}

TEST(GCObjectSetTest, HashFollowsTheAddressAndIsNeverZero) {
    EXPECT_EQ(GCObjectSet::Hash(reinterpret_cast<WZObjectBase*>(0x12345600)), 0x123457u);
    EXPECT_EQ(GCObjectSet::Hash(reinterpret_cast<WZObjectBase*>(0x7FFFFFFFull << 8)), 1u);
}

} // namespace
} // namespace vornak
