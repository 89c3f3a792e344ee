/*
 * Exercises the map from instance id to instance through insertion, lookup, removal and the
 * deletion of everything in it. The map is one global object, so each test has to leave it empty
 * for the next. Ids may repeat and may share a bucket; the tests pin down which entry a lookup or
 * a removal then takes.
 */
#include "engine/world/instances/instance_id_map.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/world/instances/instance.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak {
namespace {

TEST(InstanceIdMapTest, FindsTheFirstEntryOfAnIdAndRemovesIt) {
    test::FakeRoom room;
    // With a mask of 511, ids 512 apart meet in one bucket: 100001 and 100513 both leave 161. c
    // repeats the id of a, so a single chain holds a collision and a duplicate.
    CInstance a(0, 0, 100001, 0, false), b(0, 0, 100513, 0, false), c(0, 0, 100001, 0, false);
    InstanceIdMap_Insert(a.id, &a);
    InstanceIdMap_Insert(b.id, &b);
    InstanceIdMap_Insert(c.id, &c);
    EXPECT_EQ(InstanceIdMap().Mask(), 511);
    EXPECT_EQ(Instance_FindById(100513), &b) << "same bucket as 100001";
    EXPECT_EQ(Instance_FindById(100001), &a);
    EXPECT_TRUE(InstanceIdMap_Remove(100001));
    // Removing an id takes out one entry, the earliest, and uncovers the later one with the same
    // id.
    EXPECT_EQ(Instance_FindById(100001), &c);
    EXPECT_TRUE(InstanceIdMap_Remove(100001));
    EXPECT_FALSE(InstanceIdMap_Remove(100001));
    EXPECT_TRUE(InstanceIdMap_Remove(100513));
    EXPECT_EQ(InstanceIdMap().Count(), 0);
}

// The map only stores the pointers here; these tests never let it dereference them.
CInstance* Marker(std::int32_t i) {
    // Adding 1 keeps marker 0 from being a null pointer, which is what a failed lookup returns.
    return reinterpret_cast<CInstance*>(static_cast<std::uintptr_t>(16 * (i + 1)));
}

TEST(InstanceIdMapTest, FindRemoveAndReuseOfIdsAtEveryCount) {
    // A count of 0 tests lookups and removal on an empty map, and 20000 goes far beyond the 512
    // buckets of the small map.
    for (const std::int32_t count : {0, 1, 512, 20000}) {
        const std::int32_t first = 100000;
        for (std::int32_t i = 0; i < count; ++i)
            InstanceIdMap_Insert(first + i, Marker(i));
        for (std::int32_t i = 0; i < count; ++i)
            ASSERT_EQ(Instance_FindById(first + i), Marker(i)) << count << " instances, id " << first + i;
        EXPECT_EQ(Instance_FindById(first + count), nullptr);
        EXPECT_EQ(Instance_FindById(first - 1), nullptr);

        for (std::int32_t i = 0; i < count; i += 2)
            ASSERT_TRUE(InstanceIdMap_Remove(first + i));
        for (std::int32_t i = 0; i < count; ++i) {
            ASSERT_EQ(Instance_FindById(first + i), i % 2 == 0 ? nullptr : Marker(i))
                << count << " instances, id " << first + i;
        }
        // The new markers differ from the first ones, so a stale entry would show: with 512
        // instances, id 100002 goes from Marker(2) to Marker(514).
        for (std::int32_t i = 0; i < count; i += 2)
            InstanceIdMap_Insert(first + i, Marker(count + i)); // ids taken again
        for (std::int32_t i = 0; i < count; ++i)
            ASSERT_EQ(Instance_FindById(first + i), i % 2 == 0 ? Marker(count + i) : Marker(i));

        EXPECT_EQ(InstanceIdMap().Count(), count);
        for (std::int32_t i = 0; i < count; ++i)
            ASSERT_TRUE(InstanceIdMap_Remove(first + i));
        EXPECT_FALSE(InstanceIdMap_Remove(first));
        EXPECT_EQ(InstanceIdMap().Count(), 0);
    }
}

TEST(InstanceIdMapTest, FreeAllDeletesEveryInstanceEvenOneWhoseIdChanged) {
    test::FakeRoom room;
    CInstance* a = new CInstance(0, 0, 100001, 0, false);
    CInstance* b = new CInstance(0, 0, 100513, 0, false);
    CInstance* c = new CInstance(0, 0, 100002, 0, false);
    for (CInstance* instance : {a, b, c})
        InstanceIdMap_Insert(instance->id, instance);
    EXPECT_EQ(Instance_FindById(100003), nullptr);
    // The entry of a stays filed under 100001 while its id now equals that of c. Deleting by
    // looking up each instance's current id would miss it.
    a->id = 100002; // as a copy over it would leave it

    Instance_FreeAll();
    EXPECT_EQ(InstanceIdMap().Count(), 0);
    // The pointers are compared by address only, as the instances are already deleted.
    EXPECT_EQ(room.removedFromRoom, (std::vector<CInstance*>{a, b, c}));
    EXPECT_EQ(Instance_FindById(100002), nullptr);
}

} // namespace
} // namespace vornak
