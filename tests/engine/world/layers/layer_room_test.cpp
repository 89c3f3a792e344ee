/*
 * Checks layers across a room's life: loaded from packed data into a stored room, copied into the
 * live room on entry, bound to instances, and left or parked on a switch. The fixture has already
 * entered room 0 when a test starts, so the tests read the result or switch rooms and look again.
 * Stored rooms are reached by index and the live one through the current room; both hold layers
 * with the same ids but separate objects. The later tests create instances during play, by depth,
 * layer id or layer name.
 */
#include "tests/engine/world/layers/layer_room_fixture.h"

#include "engine/world/instances/instance_create.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/objects/object_table.h"

namespace vornak::test {
namespace {

using LayerRooms = LayerRoomTest;

TEST_F(LayerRooms, TheStoredRoomHoldsTheDataLayersAndTheLiveRoomACopyInDataOrder) {
    CRoom* stored = Room_Get(0);
    CLayer* storedAssets = Layer_FindById(stored, 12);
    CLayer* liveAssets = Layer_FindById(Live(), 12);
    ASSERT_NE(storedAssets, nullptr);
    ASSERT_NE(liveAssets, nullptr);
    ASSERT_NE(storedAssets, liveAssets);
    std::vector<std::int32_t> dataOrder = ElementIds(storedAssets);
    // The stored list holds the elements in reverse of the data, so turning it round gives the
    // order expected of the live copy.
    std::reverse(dataOrder.begin(), dataOrder.end());
    EXPECT_EQ(ElementIds(liveAssets), dataOrder) << "tile A, tile B, sprite C, with the stored ids";
    ASSERT_EQ(liveAssets->elements.count, 3);
    EXPECT_EQ(liveAssets->elements.head->kind, LayerElementKind::Tile);
    EXPECT_EQ(liveAssets->elements.tail->kind, LayerElementKind::Sprite);
    EXPECT_EQ(liveAssets->elements.tail->name, "spr_c");
    EXPECT_EQ(liveAssets->x, 4.0f);
    EXPECT_FALSE(liveAssets->visible);
    const auto* tileB = LayerElement_As<CLayerTileElement>(liveAssets->elements.head->next);
    ASSERT_NE(tileB, nullptr);
    EXPECT_EQ(tileB->regionLeft, 16);
    // The record's colour 0x7F0000FF is split: the low 24 bits become the blend 0x0000FF and the
    // top byte 0x7F, or 127, becomes the alpha, about 0.498.
    EXPECT_EQ(tileB->blend, 0x0000FFu);
    EXPECT_FLOAT_EQ(tileB->alpha, 127.0f / 255.0f);
    EXPECT_TRUE(tileB->visible);
    EXPECT_TRUE(tileB->ready) << "completed at room entry";

    // Layers by depth, the unplaced instance on a dynamic layer at its depth.
    std::vector<std::int32_t> depths;
    for (CLayer* l = Live()->layers.head; l != nullptr; l = l->next)
        depths.push_back(l->depth);
    // The two zeros are the data layer "Instances" and the dynamic layer made for instance 100003,
    // which no layer element names.
    EXPECT_EQ(depths, (std::vector<std::int32_t>{-100, 0, 0, 500, 1000}));
    // Layer 20 belongs to room 1, which has not been entered. The highest id therefore comes from
    // loading the rooms, and ids made at run time cannot meet those of a room visited later.
    EXPECT_EQ(Layer_System().highestDataLayerId, 20);
}

TEST_F(LayerRooms, BackgroundAndTilemapElementsTakeTheirRecordFields) {
    // The data spells the name "Background", so this lookup also depends on case being ignored.
    CLayer* background = Layer_FindByName(Live(), "background");
    ASSERT_NE(background, nullptr);
    const auto* element = LayerElement_As<CLayerBackgroundElement>(background->elements.head);
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(element->data.has_value());
    // The background's record carries no name of its own; the element takes that of its layer, as
    // the tilemap does below.
    EXPECT_EQ(element->name, "Background");
    EXPECT_EQ(element->data->sprite, 7);
    EXPECT_TRUE(element->data->htiled);
    EXPECT_EQ(element->data->blend, 0x336699u);
    // The colour 0x80336699 has the top byte 0x80, so the alpha is 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(element->data->alpha, 128.0f / 255.0f);
    EXPECT_EQ(element->data->imageIndex, 2.0f);
    EXPECT_EQ(element->data->imageSpeed, 15.0f);
    EXPECT_EQ(element->data->speedType, 1);
    EXPECT_EQ(background->hspeed, 1.0f);

    const auto* map = LayerElement_As<CLayerTilemapElement>(Layer_FindById(Live(), 13)->elements.head);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name, "Tiles");
    EXPECT_EQ(map->width, 3);
    EXPECT_EQ(map->height, 2);
    // The file holds these as bytes, lowest first. Cells with the top bit set must arrive whole,
    // with no bits masked off and no sign trouble.
    EXPECT_EQ(map->cells, (std::vector<std::uint32_t>{1, 2, 0x80000003u, 0, 5, 0xFFFFFFFFu}));
}

TEST_F(LayerRooms, EnteringBindsTheRoomsInstancesToTheirLayers) {
    CInstance* a = Instance_FindById(100001);
    CInstance* b = Instance_FindById(100002);
    CInstance* c = Instance_FindById(100003);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->layerId, 11);
    EXPECT_EQ(b->layerId, 11);
    EXPECT_NE(a->instanceFlags & kInstanceOnLayer, 0u);
    // Instance 100003 is in the room's instance list but in no layer's, so entry has to give it a
    // dynamic layer.
    const CLayer* dynamic = Layer_FindById(Live(), c->layerId);
    ASSERT_NE(dynamic, nullptr);
    EXPECT_TRUE(dynamic->dynamic);
    for (const CLayerElement* e = Layer_FindById(Live(), 11)->elements.head; e != nullptr; e = e->next) {
        EXPECT_TRUE(e->ready);
        // The cast is unchecked and holds because layer 11 contains nothing but instance elements.
        EXPECT_NE(static_cast<const CLayerInstanceElement*>(e)->instance, nullptr);
    }
    EXPECT_EQ(Layer_GetInstanceLayerId(Live(), 100002), 11);
    // The lookup goes by the instance id kept in the element, so it answers even where no instance
    // is bound. Entry binds the live copy and must leave the stored room ready to be copied again.
    EXPECT_EQ(Layer_GetInstanceLayerId(Room_Get(0), 100002), 11) << "the stored room's elements stay unbound";
    EXPECT_EQ(
        static_cast<CLayerInstanceElement*>(Room_Get(0)->layers.elementByInstanceId.Find(100002))->instance,
        nullptr);
}

TEST_F(LayerRooms, APersistentInstanceLandsOnTheLayerOfTheSameNameInTheNextRoom) {
    Room_Switch(1);
    CInstance* kept = Instance_FindById(100002);
    // The instance takes the depth of the layer it lands on: 0 in room 0, 7 here.
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->layerId, 20) << "found by name without regard to case";
    EXPECT_EQ(kept->GetDepth(), 7.0f);
    EXPECT_EQ(Layer_GetInstanceLayerId(Live(), 100002), 20);
    // Room 0 was not marked persistent, so its live room is gone after the switch and a return
    // builds it anew.
    EXPECT_EQ(Room_LiveTable()[0], nullptr);

    // Back to room 0, whose "Instances" layer exists again; then to a room without it.
    Room_Switch(0);
    EXPECT_EQ(Instance_FindById(100002)->layerId, 11);
}

TEST_F(LayerRooms, APersistentRoomKeepsItsLayersAndItsInstancesReturnToThem) {
    // The mark goes on the live room and must be set before the switch, which then parks the room
    // instead of freeing it.
    Live()->persistent = true;
    Room_Switch(1);
    CRoom* parked = Room_LiveTable()[0].get();
    ASSERT_NE(parked, nullptr);
    EXPECT_EQ(parked->layers.count, 4) << "the dynamic layer went with its last instance";
    EXPECT_EQ(Layer_FindById(parked, 11)->elements.count, 0) << "parked instances are off their layers";
    for (const CLayerElement* e = Layer_FindById(parked, 12)->elements.head; e != nullptr; e = e->next) {
        // Elements are made ready on entry and lose that state when the room is parked, so the
        // next entry has to complete them again.
        EXPECT_FALSE(e->ready);
    }
    Room_Switch(0);
    CInstance* a = Instance_FindById(100001);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->layerId, 11);
    EXPECT_NE(a->instanceFlags & kInstanceOnLayer, 0u);
    // The earlier dynamic layer was removed with the parking, so the instance needs a new one,
    // again at depth 0.
    const CLayer* dynamic = Layer_FindById(Live(), Instance_FindById(100003)->layerId);
    ASSERT_NE(dynamic, nullptr);
    EXPECT_TRUE(dynamic->dynamic);
    EXPECT_EQ(dynamic->depth, 0);
}

TEST_F(LayerRooms, InstancesAreCreatedAtADepthOrOnALayer) {
    CInstance* byDepth = Instance_CreateDepth(0, 1, 2, 77);
    ASSERT_NE(byDepth, nullptr);
    // Pre-Create, event 14, runs before Create, event 0. The trace shows the instance id less
    // 100000.
    EXPECT_EQ(Trace(), std::to_string(byDepth->id - 100000) + ":14.0 " +
                           std::to_string(byDepth->id - 100000) + ":0.0");
    EXPECT_TRUE(Layer_FindById(Live(), byDepth->layerId)->dynamic);
    EXPECT_EQ(Layer_FindById(Live(), byDepth->layerId)->depth, 77);
    EXPECT_NE(byDepth->instanceFlags & kInstanceCreateDone, 0u);

    CInstance* byName = Instance_CreateLayerByName(0, 0, 0, "assets");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->layerId, 12);
    // The layer's depth is the one that counts, whatever the object's own depth is.
    EXPECT_EQ(byName->GetDepth(), -100.0f);
    EXPECT_GT(byName->id, byDepth->id);

    // Layer 13 came from the data as a tile layer and still accepts an instance.
    CInstance* byId = Instance_CreateLayer(0, 0, 0, 13);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->layerId, 13);

    // An unknown layer id gives null and a console message and the game goes on, whereas an
    // unknown name is a runtime error.
    EXPECT_EQ(Instance_CreateLayer(0, 0, 0, 999), nullptr);
    EXPECT_EQ(TakeConsole(), "Specified layer does not exist");
}

TEST_F(LayerRooms, AnEntryAddedToALayeredRoomLandsOnADynamicLayerAtItsObjectsDepth) {
    // Room 1's one data layer lies at depth 7, the object's too: a data layer at the depth is
    // not where an instance that no element names goes.
    Object_Get(0)->depth = 7;
    // The entry goes into the stored room, which is why it outlasts the live room and is used
    // again on a second visit.
    const std::int32_t added = Room_AddInstanceEntry(*Room_Get(1), 40, 50, 0);
    Room_Switch(1);
    CInstance* placed = Instance_FindById(added);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetX(), 40.0f);
    EXPECT_EQ(placed->GetY(), 50.0f);
    EXPECT_THAT(Trace(), ::testing::HasSubstr(std::to_string(added - 100000) + ":0.0")) << "its Create ran";
    const CLayer* layer = Layer_FindById(Live(), placed->layerId);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->dynamic);
    EXPECT_EQ(layer->depth, 7);
    EXPECT_NE(placed->instanceFlags & kInstanceOnLayer, 0u);
    EXPECT_EQ(Layer_GetInstanceLayerId(Live(), added), placed->layerId);
    EXPECT_EQ(Layer_FindById(Live(), 20)->elements.count, 1) << "only the kept instance, found by the name";
    // Room 1 lists 100004 but its layer data names no instance. It has the same object and so the
    // same depth, and the two share one dynamic layer.
    EXPECT_EQ(Instance_FindById(100004)->layerId, placed->layerId)
        << "beside the room's own instance that no element names";

    // Entered again, the entry makes its instance again on a dynamic layer.
    Room_Switch(0);
    Room_Switch(1);
    placed = Instance_FindById(added);
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(Layer_FindById(Live(), placed->layerId)->dynamic);
}

TEST_F(LayerRooms, AMissingLayerNameIsARuntimeErrorNamingIt) {
    // Clears earlier error state, so the message read below belongs to this call.
    Error_ResetState();
    EXPECT_THROW(Instance_CreateLayerByName(0, 0, 0, "important_instances"), ProcessExited);
    EXPECT_EQ(ReportMessage(SharedString_Text(Error_Last())),
              "instance_create_layer :: specified layer \"important_instances\" does not exist");
}

} // namespace
} // namespace vornak::test
