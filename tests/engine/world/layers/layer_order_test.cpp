/*
 * Checks the list rules behind layers and their elements: where a new or moved entry lands, which
 * ids it gets, and how the id indexes and the record pool follow. The tests drive a bare room from
 * the fixture through the layer functions, then compare the printed list text with hand-written
 * text or with a model. Two tests run long random sequences from fixed seeds and check after each
 * step, so a failure names its step and repeats. The last tests turn to the lookup cache and to
 * records that pass through the pool.
 */
#include "tests/engine/world/layers/layer_fixture.h"

#include <algorithm>
#include <random>

#include "engine/world/layers/layer_pool.h"

namespace vornak::test {
namespace {

using LayerOrder = LayerTest;

// The list runs from the smallest depth to the greatest, and the drawing walk takes it from the
// other end. Here the list is 3, 1, 2, so the walk gives 2, 1, 3 and the later of two equal layers
// comes first.
TEST_F(LayerOrder, LayersOfEqualDepthKeepCreationOrderAndTheLaterOneIsDrawnFirst) {
    CLayer* first = Layer_Create(&room, 100, "first");
    CLayer* second = Layer_Create(&room, 100, "second");
    Layer_Create(&room, 50, "near");
    EXPECT_EQ(Layers(), "3@50 1@100 2@100");
    std::vector<CLayer*> drawn;
    Layer_ForEachDeepestFirst(&room, [&](CLayer* layer) { drawn.push_back(layer); });
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0], second);
    EXPECT_EQ(drawn[1], first);
}

TEST_F(LayerOrder, RunTimeLayerIdsFollowTheHighestDataIdAndOnlyIncrease) {
    // Stands in for loaded room data whose highest layer id is 40, so the next id handed out is
    // 41.
    Layer_System().highestDataLayerId = 40;
    EXPECT_EQ(Layer_Create(&room, 0, "a")->id, 41);
    EXPECT_EQ(Layer_CreateDynamic(&room, 0)->id, 42);
    CRoom other;
    EXPECT_EQ(Layer_Create(&other, 0, "b")->id, 43) << "ids are program-wide, whatever the room";
    // This room is local to the test, so its layers are cleared here before it goes out of scope.
    Layer_ClearRoom(&other);
}

/// The list order the rules give, kept beside the room as a plain vector of (id, depth).
struct OrderModel {
    std::vector<std::pair<std::int32_t, std::int32_t>> layers;

    void Insert(std::int32_t id, std::int32_t depth) {
        // Strictly greater, so a new layer goes behind those of equal depth. Inserting depth 10
        // into 0, 10, 20 stops at the 20 and lands at index 2.
        auto at = std::find_if(layers.begin(), layers.end(), [&](const auto& l) { return l.second > depth; });
        layers.insert(at, {id, depth});
    }
    // A moved layer passes over its equals in the direction it travels, unlike a new one, which
    // goes behind them. With depths 0, 10, 10, 20, lowering the 20 to 10 puts it before both tens,
    // while raising the 0 to 10 puts it after both. The id must be in the list, since the search
    // result is used unchecked.
    void SetDepth(std::int32_t id, std::int32_t depth) {
        auto it = std::find_if(layers.begin(), layers.end(), [&](const auto& l) { return l.first == id; });
        const std::int32_t old = it->second;
        // Setting the same depth must leave the layer where it is, even among equals.
        if (old == depth) return;
        // Kept as a number because the erase invalidates the iterator. Afterwards the index points
        // at the layer that followed the removed one, which is where both searches start.
        const auto index = it - layers.begin();
        layers.erase(it);
        if (depth < old) {
            // After the last earlier layer of smaller depth.
            auto at = layers.begin() + index;
            while (at != layers.begin() && (at - 1)->second >= depth)
                --at;
            layers.insert(at, {id, depth});
        } else {
            // In front of the first later layer of greater depth.
            auto at = layers.begin() + index;
            while (at != layers.end() && at->second <= depth)
                ++at;
            layers.insert(at, {id, depth});
        }
    }
    void Remove(std::int32_t id) {
        std::erase_if(layers, [&](const auto& l) { return l.first == id; });
    }
    std::string Text() const {
        std::string out;
        for (const auto& [id, depth] : layers)
            out += (out.empty() ? "" : " ") + std::to_string(id) + "@" + std::to_string(depth);
        return out;
    }
};

TEST_F(LayerOrder, RandomCreationsDepthChangesAndDestructionsKeepTheOrderAndTheIndex) {
    std::mt19937 random(140);
    OrderModel model;
    std::vector<std::int32_t> ids;
    for (int step = 0; step < 3000; ++step) {
        const int op = static_cast<int>(random() % 10);
        // One of nine depths from -40 to 40 in steps of ten. So few values make ties frequent, and
        // ties are where the order rules differ.
        const std::int32_t depth = static_cast<std::int32_t>(random() % 9) * 10 - 40;
        // Four draws in ten create, four change a depth and two destroy. With no layer left a step
        // creates, which also keeps the modulo by the size below from dividing by zero.
        if (op < 4 || ids.empty()) {
            CLayer* layer = Layer_Create(&room, depth, "x");
            model.Insert(layer->id, depth);
            ids.push_back(layer->id);
        } else if (op < 8) {
            const std::int32_t id = ids[random() % ids.size()];
            Layer_SetDepth(&room, Layer_FindById(&room, id), depth, false);
            model.SetDepth(id, depth);
        } else {
            const auto at = ids.begin() + static_cast<std::ptrdiff_t>(random() % ids.size());
            Layer_Destroy(&room, *at);
            // The id is still read through the iterator here, so the erase from the id list has to
            // come last.
            model.Remove(*at);
            ids.erase(at);
        }
        ASSERT_EQ(Layers(), model.Text()) << "step " << step;
    }
    ASSERT_EQ(room.layers.count, static_cast<std::int32_t>(ids.size()));
    // The list and the id index are separate structures. Equal counts show that destroyed layers
    // left no entry behind, and the loop below shows that the remaining ids still resolve.
    EXPECT_EQ(room.layers.layerById.Count(), room.layers.count);
    for (std::int32_t id : ids)
        EXPECT_EQ(Layer_FindById(&room, id)->id, id);
}

TEST_F(LayerOrder, NewElementsGoAfterTheLeadingActiveInstances) {
    CLayer* layer = Layer_Create(&room, 0, "l");
    auto* background = LayerPool_Take<CLayerBackgroundElement>();
    // Added first and yet last in the end: both instances and the sprite are placed in front of
    // it. The list grows as background; a, background; b, a, background; b, a, sprite, background.
    const std::int32_t backgroundId = Layer_AddElement(&room, layer, background, true);
    CInstance* a = Make(0);
    CInstance* b = Make(0);
    Layer_AddInstanceToLayer(&room, layer, a);
    Layer_AddInstanceToLayer(&room, layer, b);
    const std::int32_t spriteId = Layer_AddElement(&room, layer, LayerPool_Take<CLayerSpriteElement>(), true);
    // The list text shows instance ids less 100000. The first string belongs to b, since the
    // instance added later stands in front.
    const std::string i = std::to_string(b->id - 100000), j = std::to_string(a->id - 100000);
    EXPECT_EQ(Elements(layer),
              "i" + i + " i" + j + " 4:" + std::to_string(spriteId) + " 1:" + std::to_string(backgroundId));
}

TEST_F(LayerOrder, ADeactivatedInstanceGoesLastAndEndsTheWalkUntilItIsActivatedAgain) {
    CLayer* layer = Layer_Create(&room, 0, "l");
    CInstance* a = Make(0);
    CInstance* b = Make(0);
    Layer_AddInstanceToLayer(&room, layer, a);
    Layer_AddInstanceToLayer(&room, layer, b);
    const std::int32_t tileId = Layer_AddElement(&room, layer, LayerPool_Take<CLayerTileElement>(), true);

    b->instanceFlags |= kInstanceDeactivated;
    // Changing the flag does not move the element by itself, so this call must follow each change.
    // The list goes from b, a, tile to a, tile, b.
    Layer_ReorderInstanceElement(&room, b);
    const std::string ia = "i" + std::to_string(a->id - 100000), ib = "i" + std::to_string(b->id - 100000);
    EXPECT_EQ(Elements(layer), ia + " 7:" + std::to_string(tileId) + " " + ib);
    std::vector<CLayerElement*> live;
    Layer_ForEachLiveElement(layer, [&](CLayerElement* e) { live.push_back(e); });
    // The live walk sees a and the tile, and stops at the deactivated b.
    EXPECT_EQ(live.size(), 2u);

    // A new element still goes after the active instances only.
    const std::int32_t spriteId = Layer_AddElement(&room, layer, LayerPool_Take<CLayerSpriteElement>(), true);
    EXPECT_EQ(Elements(layer),
              ia + " 4:" + std::to_string(spriteId) + " 7:" + std::to_string(tileId) + " " + ib);

    b->instanceFlags &= ~kInstanceDeactivated;
    Layer_ReorderInstanceElement(&room, b);
    // Just the front of the text is compared: b is back at the head, ahead of a, which stayed
    // active throughout.
    EXPECT_EQ(Elements(layer).substr(0, ib.size()), ib);
}

/// 0: an active bound instance element; 2: a deactivated one; 1: anything else.
int ElementGroup(CLayerElement* element) {
    const auto* instance = LayerElement_As<CLayerInstanceElement>(element);
    // An instance element with no instance bound has no flags to read, so it counts with the
    // ordinary elements.
    if (instance == nullptr || instance->instance == nullptr) return 1;
    return (instance->instance->instanceFlags & kInstanceDeactivated) != 0 ? 2 : 0;
}

TEST_F(LayerOrder, RandomElementChangesKeepActiveInstancesFirstAndDeactivatedOnesLast) {
    std::mt19937 random(141);
    CLayer* layer = Layer_Create(&room, 0, "l");
    std::vector<CInstance*> placed;
    std::vector<std::int32_t> others;
    for (int step = 0; step < 2000; ++step) {
        // Toggling activation has two of the six cases because it is the change that moves
        // existing elements. A toggle or removal that finds nothing to work on leaves the list as
        // it was, and the checks below still run.
        switch (random() % 6) {
        case 0: {
            CInstance* instance = Make(0);
            Layer_AddInstanceToLayer(&room, layer, instance);
            placed.push_back(instance);
            break;
        }
        case 1:
            others.push_back(Layer_AddElement(&room, layer, LayerPool_Take<CLayerSpriteElement>(), true));
            break;
        case 2:
        case 3:
            if (!placed.empty()) {
                CInstance* instance = placed[random() % placed.size()];
                instance->instanceFlags ^= kInstanceDeactivated;
                Layer_ReorderInstanceElement(&room, instance);
            }
            break;
        case 4:
            if (!placed.empty()) {
                const auto at = placed.begin() + static_cast<std::ptrdiff_t>(random() % placed.size());
                Layer_RemoveInstance(&room, *at);
                placed.erase(at);
            }
            break;
        default:
            if (!others.empty()) {
                const auto at = others.begin() + static_cast<std::ptrdiff_t>(random() % others.size());
                Layer_DeleteElement(&room, *at, false, false);
                others.erase(at);
            }
            break;
        }
        // Groups may stay equal or rise along the list but not fall, so 0 0 1 2 passes and 0 1 0
        // fails at the third element.
        int group = 0;
        for (CLayerElement* e = layer->elements.head; e != nullptr; e = e->next) {
            const int g = ElementGroup(e);
            ASSERT_GE(g, group) << "step " << step << ": " << Elements(layer);
            group = g;
            ASSERT_EQ(Layer_FindElement(&room, e->id), e);
        }
        // Deactivated instances stay in the placed list and still count as elements of the layer.
        ASSERT_EQ(layer->elements.count, static_cast<std::int32_t>(placed.size() + others.size()));
    }
    // The index covers the whole room. It can be compared with one layer's count because this room
    // has no other layer.
    EXPECT_EQ(room.layers.elementById.Count(), layer->elements.count);
    EXPECT_EQ(room.layers.elementByInstanceId.Count(), static_cast<std::int32_t>(placed.size()));
}

TEST_F(LayerOrder, ElementsAddedBeforeBindingAreListedInReverseAndACopyRestoresTheirOrder) {
    CRoom stored;
    CLayer* layer = Layer_Create(&stored, 0, "assets");
    std::vector<std::int32_t> ids;
    // These are added with the last argument false, and each goes in front of the one before, so
    // the stored list ends up as the third, second and first id.
    for (int k = 0; k < 3; ++k)
        ids.push_back(Layer_AddElement(&stored, layer, LayerPool_Take<CLayerTileElement>(), false));
    const auto text = [](std::vector<std::int32_t> order) {
        std::string out;
        for (std::int32_t id : order)
            out += (out.empty() ? "7:" : " 7:") + std::to_string(id);
        return out;
    };
    EXPECT_EQ(Elements(layer), text({ids[2], ids[1], ids[0]}));
    // The copy turns the order round once more, so the live list reads first, second, third with
    // unchanged ids.
    Layer_CopyRoomLayers(&room, &stored);
    ASSERT_NE(room.layers.head, nullptr);
    EXPECT_EQ(Elements(room.layers.head), text(ids)) << "the live room keeps the stored ids, in data order";
    EXPECT_NE(room.layers.head, layer);
    Layer_ClearRoom(&stored);
}

TEST_F(LayerOrder, RemovingTheCachedElementMakesItsIdUnknown) {
    CLayer* layer = Layer_Create(&room, 0, "l");
    const std::int32_t id = Layer_AddElement(&room, layer, LayerPool_Take<CLayerSpriteElement>(), true);
    CLayer* found = nullptr;
    ASSERT_NE(Layer_FindElement(&room, id, &found), nullptr);
    EXPECT_EQ(found, layer);
    // The successful lookup left its element in the room's cache. That is the state this test
    // needs, because a deletion that cleared the index alone would still let the cache answer.
    EXPECT_EQ(room.layers.lastElementFound->id, id);
    Layer_DeleteElement(&room, id, false, false);
    EXPECT_EQ(Layer_FindElement(&room, id, &found), nullptr);
    // It held the layer from the first lookup, so null here shows that a failed lookup overwrites
    // the output.
    EXPECT_EQ(found, nullptr);
}

TEST_F(LayerOrder, ElementRecordsAreReusedOnceThePoolHasGrown) {
    CLayer* layer = Layer_Create(&room, 0, "l");
    const auto cycle = [&] {
        std::vector<std::int32_t> ids;
        // The 3000 records are held at the same time before any goes back, which makes the pool
        // supply that many distinct ones.
        for (int k = 0; k < 3000; ++k) {
            ids.push_back(Layer_AddElement(&room, layer, LayerPool_Take<CLayerTileElement>(), true));
        }
        for (std::int32_t id : ids)
            Layer_DeleteElement(&room, id, false, false);
    };
    cycle();
    const std::int32_t freeAfterFirst =
        LayerPool_FreeCount(static_cast<std::int32_t>(LayerElementKind::Tile));
    cycle();
    // Had the second round allocated new records, their return would have raised the free count
    // above that of the first round.
    EXPECT_EQ(LayerPool_FreeCount(static_cast<std::int32_t>(LayerElementKind::Tile)), freeAfterFirst);
    EXPECT_EQ(layer->elements.count, 0);
}

TEST_F(LayerOrder, AReturnedRecordComesBackAtItsDefaults) {
    auto* tilemap = LayerPool_Take<CLayerTilemapElement>();
    // Gives the record contents that differ from its defaults, so that anything left over shows
    // when it is taken again.
    tilemap->cells.assign(16, 7);
    tilemap->tileMask = 3;
    CLayer* layer = Layer_Create(&room, 0, "l");
    const std::int32_t id = Layer_AddElement(&room, layer, tilemap, true);
    Layer_DeleteElement(&room, id, false, false);
    auto* again = LayerPool_Take<CLayerTilemapElement>();
    EXPECT_EQ(again, tilemap) << "the last record returned is the first taken";
    EXPECT_TRUE(again->cells.empty());
    EXPECT_EQ(again->tileMask, 0x7FFFFFFFu);
    EXPECT_EQ(again->id, -1);
    EXPECT_EQ(again->layer, nullptr);
    // This record was never added to a layer, so no layer deletion will hand it back and the test
    // does so itself.
    LayerPool_ReturnElement(again);
}

} // namespace
} // namespace vornak::test
