#include "engine/core/gc/gc_object_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

namespace vornak {
namespace {

WZObjectBase* FakeObject(std::uintptr_t index) {
    // 48 bytes apart, as objects side by side.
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

TEST(GCObjectSetTest, NeighbouringObjectsSpreadOverTheTable) {
    // Objects side by side, as the allocator hands them out, must not form one long run.
    std::set<std::uint32_t> homes;
    for (std::uintptr_t i = 0; i < 1024; ++i) {
        const std::uint32_t hash = GCObjectSet::Hash(FakeObject(i));
        EXPECT_NE(hash, 0u);
        EXPECT_LE(hash, 0x7FFFFFFFu);
        homes.insert(hash & 2047u);
    }
    EXPECT_GT(homes.size(), 600u) << "1024 neighbours over 2048 home entries";
}

} // namespace
} // namespace vornak
