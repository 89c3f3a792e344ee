/*
 * Fills the shared id map with three instances, looks them up by id and frees them all with
 * Instance_FreeAll.
 */
#include "engine/world/instance_id_map.h"

#include <gtest/gtest.h>

#include "engine/world/instance.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak {
namespace {

TEST(InstanceIdMapTest, FreeAllDeletesEveryInstanceEvenOneWhoseIdChanged) {
    test::FakeRoom room;
    IntHashMap<CInstance>& map = InstanceIdMap();
    EXPECT_EQ(map.Mask(), 511);
    CInstance* a = new CInstance(0, 0, 100001, 0, false);
    // 100513 is 100001 + 512, so the two ids agree in the nine bits under the mask 511 and the
    // lookup below must tell them apart.
    CInstance* b = new CInstance(0, 0, 100513, 0, false);
    CInstance* c = new CInstance(0, 0, 100002, 0, false);
    for (CInstance* instance : {a, b, c})
        map.Insert(instance->id, instance);
    EXPECT_EQ(Instance_FindById(100513), b);
    EXPECT_EQ(Instance_FindById(100003), nullptr);
    // a is still stored under 100001 but now carries c's id, so a clean-up that went by instance
    // ids would miss it.
    a->id = 100002; // as a copy over it would leave it

    Instance_FreeAll();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(room.removedFromRoom.size(), 3u);
    EXPECT_EQ(Instance_FindById(100002), nullptr);
}

} // namespace
} // namespace vornak
