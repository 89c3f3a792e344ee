#include "engine/world/instances/instance_collector_roots.h"

#include <gtest/gtest.h>

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_list.h"
#include "tests/engine/core/gc_fixture.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak {
namespace {

using test::GCFixture;

TEST(InstanceCollectorRoots, RoomInstancesKeepTheirObjectsAndAreNeverReclaimed) {
    test::FakeRoom room;
    test::GCScope collector;
    Instance_RegisterCollectorRoots();
    CInstance instance(0, 0, 100001, 0, false);
    InstanceList_InsertByDepth(&room.roomList, &instance);
    WZObjectBase* held = test::NewPlainObject();
    GCFixture::Store(&instance, 0, held);
    GC_Collect(0, 0, true);
    EXPECT_TRUE(GCFixture::InTable(held));

    InstanceList_Remove(&room.roomList, &instance);
    GC_Collect(1, 1, true);
    EXPECT_FALSE(GCFixture::InTable(held));
    EXPECT_TRUE(GCFixture::InTable(&instance));
    RValue_SetUnset(WZObjectBase_SlotPtr(&instance, 0));
}

} // namespace
} // namespace vornak
