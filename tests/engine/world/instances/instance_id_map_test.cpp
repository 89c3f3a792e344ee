#include "engine/world/instances/instance_id_map.h"

#include <gtest/gtest.h>

#include "engine/world/instances/instance.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak {
namespace {

TEST(InstanceIdMapTest, FindsTheFirstEntryOfAnIdAndRemovesIt) {
    test::FakeRoom room;
    CInstance a(0, 0, 100001, 0, false), b(0, 0, 100513, 0, false), c(0, 0, 100001, 0, false);
    InstanceIdMap_Insert(a.id, &a);
    InstanceIdMap_Insert(b.id, &b);
    InstanceIdMap_Insert(c.id, &c);
    EXPECT_EQ(InstanceIdMap().Mask(), 511);
    EXPECT_EQ(Instance_FindById(100513), &b) << "same bucket as 100001";
    EXPECT_EQ(Instance_FindById(100001), &a);
    EXPECT_TRUE(InstanceIdMap_Remove(100001));
    EXPECT_EQ(Instance_FindById(100001), &c);
    EXPECT_TRUE(InstanceIdMap_Remove(100001));
    EXPECT_FALSE(InstanceIdMap_Remove(100001));
    EXPECT_TRUE(InstanceIdMap_Remove(100513));
    EXPECT_EQ(InstanceIdMap().Count(), 0);
}

TEST(InstanceIdMapTest, FreeAllDeletesEveryInstanceEvenOneWhoseIdChanged) {
    test::FakeRoom room;
    CInstance* a = new CInstance(0, 0, 100001, 0, false);
    CInstance* b = new CInstance(0, 0, 100513, 0, false);
    CInstance* c = new CInstance(0, 0, 100002, 0, false);
    for (CInstance* instance : {a, b, c})
        InstanceIdMap_Insert(instance->id, instance);
    EXPECT_EQ(Instance_FindById(100003), nullptr);
    a->id = 100002; // as a copy over it would leave it

    Instance_FreeAll();
    EXPECT_EQ(InstanceIdMap().Count(), 0);
    EXPECT_EQ(room.removedFromRoom, (std::vector<CInstance*>{a, b, c}));
    EXPECT_EQ(Instance_FindById(100002), nullptr);
}

} // namespace
} // namespace vornak
