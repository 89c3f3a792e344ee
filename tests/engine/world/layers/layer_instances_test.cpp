/*
 * Checks that instances and layers stay in step while instances are placed by depth, change depth,
 * move between layers or lose their layer. The tests work directly on the fixture's room through
 * the layer manager, without built-ins. They compare the layer id and flag kept in the instance,
 * the element lists of the layers, and the room's index of elements by instance id, which have to
 * agree after an operation.
 */
#include "tests/engine/world/layers/layer_fixture.h"

#include <filesystem>
#include <fstream>

#include "engine/core/report/console.h"

namespace vornak::test {
namespace {

using LayerInstances = LayerTest;

TEST_F(LayerInstances, AnInstanceGoesOnTheDynamicLayerForItsTruncatedDepth) {
    // Depth is cut towards zero: -0.5 and 0.75 both become 0, so the two instances share a layer.
    // Rounding down would have put the first at -1.
    CInstance* a = Place(0, -0.5f);
    CLayer* layer = Layer_FindById(&room, a->layerId);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->dynamic);
    EXPECT_EQ(layer->depth, 0);
    EXPECT_EQ(a->GetDepth(), 0.0f) << "the instance takes its layer's depth";
    EXPECT_NE(a->instanceFlags & kInstanceOnLayer, 0u);
    CInstance* b = Place(0, 0.75f);
    EXPECT_EQ(b->layerId, a->layerId) << "an existing dynamic layer at the depth is shared";
    Layer_Create(&room, 5, "named");
    CInstance* c = Place(0, 5);
    EXPECT_TRUE(Layer_FindById(&room, c->layerId)->dynamic) << "a named layer is never chosen by depth";
}

// One row of the depth test. The instance starts at depth 100, on a created layer if `named` and
// on a dynamic one otherwise; `alone` false puts a second instance at that depth.
struct DepthCase {
    const char* what;
    bool named;
    bool alone;
    float to;
    const char* layers; // the room's layers afterwards
    bool sameLayer;     // the instance is still on its first layer
};

TEST_F(LayerInstances, DepthChangesMoveTheInstanceOrItsOwnDynamicLayer) {
    // A dynamic layer follows its only instance over short distances: 110 is 10 away, and 80.5 is
    // 19.5 away and becomes layer depth 80. At 130 the distance is 30, so the instance gets a new
    // layer instead.
    const DepthCase cases[] = {
        {"alone, near: the layer follows", false, true, 110, "1d@110", true},
        {"alone, within 20 upwards too", false, true, 80.5f, "1d@80", true},
        {"alone, far: a new dynamic layer, the old one dropped", false, true, 130, "2d@130", false},
        {"shared, near: a new dynamic layer", false, false, 110, "1d@100 2d@110", false},
        {"named, near: to a dynamic layer", true, true, 110, "1@100 2d@110", false},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the room and resetting the id counter makes the first layer of each row number
        // 1 again, which the expected strings rely on.
        Layer_ClearRoom(&room);
        Layer_System().lastDynamicLayerId = 0;
        CInstance* instance = Make(0, 100);
        if (c.named) {
            Layer_AddInstanceToLayer(&room, Layer_Create(&room, 100, "named"), instance);
        } else {
            Layer_AddInstance(&room, instance);
        }
        if (!c.alone) Place(0, 100);
        const std::int32_t first = instance->layerId;
        // The depth has to be set first, because Layer_UpdateInstanceDepth is given no depth and
        // works from the one in the instance.
        instance->SetDepth(c.to);
        Layer_UpdateInstanceDepth(&room, instance);
        EXPECT_EQ(Layers(), c.layers);
        EXPECT_EQ(instance->layerId == first, c.sameLayer);
        EXPECT_EQ(Layer_GetInstanceLayerId(&room, instance->id), instance->layerId);
    }
}

TEST_F(LayerInstances, RaisingADynamicLayerOntoAnotherMergesButLoweringDoesNot) {
    CInstance* deep = Place(0, 120);
    CInstance* shallow = Place(0, 100);
    CLayer* low = Layer_FindById(&room, shallow->layerId);
    // Going from 100 to 120 meets dynamic layer 1 there, so the instance of layer 2 joins it and
    // layer 2 disappears. The pointer `low` must not be used after this call.
    Layer_SetDepth(&room, low, 120, true);
    EXPECT_EQ(Layers(), "1d@120");
    EXPECT_EQ(shallow->layerId, deep->layerId);
    EXPECT_EQ(Layer_FindById(&room, deep->layerId)->elements.count, 2);

    CInstance* third = Place(0, 140);
    // Coming from 140 down to the same depth keeps layer 3 separate, so a depth can belong to more
    // than one dynamic layer.
    Layer_SetDepth(&room, Layer_FindById(&room, third->layerId), 120, true);
    EXPECT_EQ(Layers(), "3d@120 1d@120") << "moved in front of the layers of its new depth, not merged";
}

TEST_F(LayerInstances, AddingABoundInstanceTwiceIsReportedAndChangesNothing) {
    const std::string log = (std::filesystem::temp_directory_path() / "vornak-layers-debug.log").string();
    // Clears away a log from an earlier run, so the first line read back below was written by this
    // test.
    std::filesystem::remove(log);
    Console_SetDebugOutputFile(log);
    CInstance* a = Place(0, 10);
    CLayer* other = Layer_Create(&room, 50, "other");
    a->instanceFlags &= ~kInstanceOnLayer; // as if the flag were lost: the element still holds it
    Layer_AddInstanceToLayer(&room, other, a);
    Console_SetDebugOutputFile("");
    std::ifstream in(log);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "Attempting to add instance " + std::to_string(a->id) + " multiple times to a layer");
    EXPECT_EQ(other->elements.count, 0);
    EXPECT_EQ(Layer_FindById(&room, a->layerId)->depth, 10);
    std::filesystem::remove(log);
}

TEST_F(LayerInstances, DestroyingALayerRunsTheDestroyEventOfEachOfItsInstances) {
    CLayer* layer = Layer_Create(&room, 0, "doomed");
    for (int k = 0; k < 3; ++k)
        Layer_AddInstanceToLayer(&room, layer, Make(1));
    // An element that is not an instance shares the layer, so destruction has to cope with mixed
    // kinds and clear both room indexes.
    Layer_AddElement(&room, layer, LayerPool_Take<CLayerSpriteElement>(), true);
    const std::int32_t id = layer->id;
    Layer_Destroy(&room, id);
    // The events run in reverse order of adding: instance 3 first, instance 1 last.
    EXPECT_EQ(Trace(), "3:1.0 2:1.0 1:1.0");
    EXPECT_EQ(Layer_FindById(&room, id), nullptr);
    EXPECT_EQ(room.layers.elementByInstanceId.Count(), 0);
    EXPECT_EQ(room.layers.elementById.Count(), 0);
    for (int k = 1; k <= 3; ++k) {
        const CInstance* instance = Instance_FindById(100000 + k);
        EXPECT_EQ(instance->instanceFlags & kInstanceOnLayer, 0u);
        EXPECT_EQ(instance->layerId, -1);
        EXPECT_NE(instance->instanceFlags & kInstanceMarkedForDestroy, 0u);
    }
}

TEST_F(LayerInstances, ADestroyEventThatDestroysItsOwnLayerAgainDoesNothingMore) {
    CLayer* layer = Layer_Create(&room, 0, "doomed");
    const std::int32_t id = layer->id;
    // Calls Layer_Destroy for the same id while the outer call is still busy with the layer. The
    // trace must still show one Destroy event for each instance.
    onDestroy3 = [&](CInstance*) { Layer_Destroy(&room, id); };
    Layer_AddInstanceToLayer(&room, layer, Make(3));
    Layer_AddInstanceToLayer(&room, layer, Make(3));
    Layer_Destroy(&room, id);
    EXPECT_EQ(Trace(), "2:1.0 1:1.0");
    EXPECT_EQ(room.layers.count, 0);
}

TEST_F(LayerInstances, RemovingTheLastInstanceOfADynamicLayerDropsIt) {
    CInstance* a = Place(0, 30);
    Layer_RemoveInstance(&room, a);
    EXPECT_EQ(room.layers.count, 0);
    EXPECT_EQ(a->layerId, -1);
    EXPECT_EQ(a->instanceFlags & kInstanceOnLayer, 0u);
}

TEST_F(LayerInstances, BindingAnElementTakesTheInstanceOffItsEarlierLayer) {
    CInstance* a = Place(0, 30);
    CLayer* dynamic = Layer_FindById(&room, a->layerId);
    CLayer* named = Layer_Create(&room, 0, "named");
    // Prepares an element that knows its instance only by id. Layer_CompleteElement then does the
    // binding, which moves the instance here from its dynamic layer.
    auto* waiting = LayerPool_Take<CLayerInstanceElement>();
    waiting->instanceId = a->id;
    // Drawn from the shared counter so that the hand-made element does not reuse an id.
    waiting->id = Layer_System().nextElementId++;
    Layer_InsertElement(&room, named, waiting, false);
    Layer_CompleteElement(&room, named, waiting);
    EXPECT_EQ(a->layerId, named->id);
    EXPECT_EQ(dynamic->elements.count, 0);
    // The index must now lead to the new element, not to the one the instance had on the dynamic
    // layer.
    EXPECT_EQ(room.layers.elementByInstanceId.Find(a->id), waiting);
    EXPECT_TRUE(waiting->ready);
}

TEST_F(LayerInstances, MovingAnElementMovesItsInstanceToTheTarget) {
    CInstance* a = Place(0, 30);
    CLayer* target = Layer_Create(&room, 0, "target");
    CLayer* source = Layer_FindById(&room, a->layerId);
    // Unlike Layer_RemoveInstance, moving the last element away does not drop the emptied dynamic
    // layer, so `source` can still be read afterwards.
    Layer_MoveElement(&room, room.layers.elementByInstanceId.Find(a->id), target);
    EXPECT_EQ(a->layerId, target->id);
    EXPECT_EQ(Elements(target), "i" + std::to_string(a->id - 100000));
    EXPECT_EQ(source->elements.count, 0);
    EXPECT_NE(Layer_FindById(&room, source->id), nullptr) << "the source layer stays";
}

} // namespace
} // namespace vornak::test
