/*
 * Checks that the collector reaches objects through the instances the world still holds: those in
 * the room list, those in the deactivated list and the layer script instance. Each test registers
 * the roots, stores a plain object in slot 0 of an instance, collects, and asks the object table
 * whether the object survived. It then takes the instance off its list and collects again, which
 * shows that membership of the list kept the object alive.
 */
#include "engine/world/instances/instance_collector_roots.h"

#include <gtest/gtest.h>

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/layers/layer.h"
#include "engine/world/layers/layer_manager.h"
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

    // Off the list, the instance no longer leads the collector to held, yet it keeps its own table
    // entry, since instances are not reclaimed this way.
    InstanceList_Remove(&room.roomList, &instance);
    GC_Collect(1, 1, true);
    EXPECT_FALSE(GCFixture::InTable(held));
    EXPECT_TRUE(GCFixture::InTable(&instance));
    // Slot 0 still names the collected object, so it is emptied before the instance goes out of
    // scope.
    RValue_SetUnset(WZObjectBase_SlotPtr(&instance, 0));
}

TEST(InstanceCollectorRoots, DeactivatedInstancesAndTheLayerScriptInstanceKeepTheirObjects) {
    test::FakeRoom room;
    test::GCScope collector;
    Instance_RegisterCollectorRoots();
    CInstance deactivated(0, 0, 100001, 0, false);
    InstanceList_InsertByDepth(&room.deactivatedList, &deactivated);
    WZObjectBase* heldByDeactivated = test::NewPlainObject();
    GCFixture::Store(&deactivated, 0, heldByDeactivated);
    Layer_EnsureScriptInstance();
    CInstance* layerScript = Layer_System().layerScriptInstance.get();
    ASSERT_NE(layerScript, nullptr);
    WZObjectBase* heldByLayerScript = test::NewPlainObject();
    GCFixture::Store(layerScript, 0, heldByLayerScript);

    GC_Collect(0, 0, true);
    GC_Collect(1, 1, true);
    EXPECT_TRUE(GCFixture::InTable(heldByDeactivated));
    EXPECT_TRUE(GCFixture::InTable(heldByLayerScript));

    // The system owns this instance, so its slot has to be emptied before the call that frees it.
    RValue_SetUnset(WZObjectBase_SlotPtr(layerScript, 0));
    Layer_FreeScriptInstance();
    InstanceList_Remove(&room.deactivatedList, &deactivated);
    GC_Collect(1, 2, true);
    EXPECT_FALSE(GCFixture::InTable(heldByDeactivated));
    RValue_SetUnset(WZObjectBase_SlotPtr(&deactivated, 0));
}

} // namespace
} // namespace vornak
