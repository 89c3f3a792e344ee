/*
 * Checks how one game step animates a room: layers move by their speed, and the sprite, background
 * and tilemap elements on them advance their frame position. The fixture's tests put elements on
 * its single layer, call Room_AnimateLayers with the game speed in steps a second, and read the
 * fields back. Elements are walked in the order they were added, which the deactivated-instance
 * test depends on. A room's background slots are scrolled by a separate call, tested without the
 * graphics fixture.
 */
#include "engine/gfx/draw/room_animation.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/world/instances/instance.h"
#include "engine/world/layers/background_table.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"
#include "engine/world/rooms/room.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <memory>

namespace vornak::test {
namespace {

/// A room with one layer moving at (2, -1); a 4-frame sprite and a tile set of 3 frames per tile
/// at 50 000 microseconds a frame.
class RoomAnimationTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        // The tables are global. Emptying them leaves the sprite added below as the only one, so
        // fourFrames + 1 names no sprite.
        Sprite_FreeAll();
        Background_FreeAll();
        auto sprite = std::make_unique<CSprite>();
        RgbaImage strip{16, 4, std::vector<uint8_t>(16 * 4 * 4, 255)};
        ASSERT_TRUE(sprite->SetFromStrip(strip, 4, false, true, false, false, 0, 0));
        fourFrames = Sprite_Add(std::move(sprite));
        auto tiles = std::make_unique<CBackground>();
        tiles->tileWidth = tiles->tileHeight = 4;
        tiles->framesPerTile = 3;
        tiles->frameTimeMicroseconds = 50000;
        tileSet = Background_Add(std::move(tiles));
        layer = Layer_Create(&room, 0, "Scenery");
        layer->hspeed = 2;
        layer->vspeed = -1;
    }
    void TearDown() override {
        Layer_ClearRoom(&room);
        Sprite_FreeAll();
        Background_FreeAll();
        GfxTest::TearDown();
    }

    template <typename T> T* Add() {
        T* element = LayerPool_Take<T>();
        Layer_InsertElement(&room, layer, element, true);
        return element;
    }

    CRoom room;
    CLayer* layer = nullptr;
    int32_t fourFrames = -1, tileSet = -1;
};

TEST_F(RoomAnimationTest, SpritesAndBackgroundsAdvanceByTheirSpeedTypeAndWrapIntoTheirFrames) {
    // Speed type 1 adds the speed as it is, type 0 divides it by the game speed first: 10 / 20 =
    // 0.5. The frame count is then added or subtracted at most once: 3.5 + 1 - 4 = 0.5, but 2 + 9
    // - 4 = 7 stays past the end.
    struct Case {
        const char* what;
        bool own; // the 4-frame sprite, else one that does not exist
        float index, speed;
        int32_t speedType;
        float after;
    } cases[] = {
        {"per step", true, 1, 0.5f, 1, 1.5f},
        {"per second at 20 steps a second", true, 1, 10, 0, 1.5f},
        {"past the last frame wraps once", true, 3.5f, 1, 1, 0.5f},
        {"below the first frame wraps once", true, 0.25f, -1, 1, 3.25f},
        {"far past the end wraps only once", true, 2, 9, 1, 7},
        {"a missing sprite has no frames", false, 0, 2, 1, 2},
    };
    for (const Case& c : cases) {
        auto* sprite = Add<CLayerSpriteElement>();
        auto* background = Add<CLayerBackgroundElement>();
        background->data.emplace();
        // std::tie yields tuples of references, so assigning to the bound names writes into the
        // two elements, and one case sets up both kinds alike.
        for (auto [index, speed, type, which] :
             {std::tie(sprite->imageIndex, sprite->imageSpeed, sprite->speedType, sprite->sprite),
              std::tie(background->data->imageIndex, background->data->imageSpeed,
                       background->data->speedType, background->data->sprite)}) {
            index = c.index, speed = c.speed, type = c.speedType, which = c.own ? fourFrames : fourFrames + 1;
        }
        Room_AnimateLayers(room, 20);
        EXPECT_FLOAT_EQ(sprite->imageIndex, c.after) << "sprite element: " << c.what;
        EXPECT_FLOAT_EQ(background->data->imageIndex, c.after) << "background element: " << c.what;
        // Removed so that the next case animates only its own pair.
        Layer_RemoveElement(&room, layer, sprite, false);
        Layer_RemoveElement(&room, layer, background, false);
    }
}

TEST_F(RoomAnimationTest, LayersMoveByTheirSpeedAndTilemapsStepThroughTheirTileSetFrames) {
    auto* map = Add<CLayerTilemapElement>();
    map->tileSet = tileSet;
    // 20 frames a second over 50 steps a second: 0.4 frames a step, kept below 3 frames.
    for (int step = 0; step < 8; ++step)
        Room_AnimateLayers(room, 50);
    EXPECT_FLOAT_EQ(layer->x, 16);
    EXPECT_FLOAT_EQ(layer->y, -8);
    // Eight steps make 8 * 0.4 = 3.2, and less 3 frames that is 0.2; the tolerance covers the
    // rounding of repeated additions.
    EXPECT_NEAR(map->animationPosition, 0.2f, 1e-4f);
    Room_AnimateLayers(room, 0);
    EXPECT_NEAR(map->animationPosition, 0.2f, 1e-4f) << "no game speed: the map keeps its frame";
}

TEST_F(RoomAnimationTest, ElementsAfterADeactivatedInstanceWaitForTheNextStep) {
    CInstance hidden(0, 0, 1, -1, false);
    hidden.instanceFlags |= kInstanceDeactivated;
    auto* before = Add<CLayerSpriteElement>();
    auto* instance = Add<CLayerInstanceElement>();
    instance->instance = &hidden;
    auto* after = Add<CLayerSpriteElement>();
    for (CLayerSpriteElement* sprite : {before, after})
        sprite->sprite = fourFrames, sprite->speedType = 1;
    Room_AnimateLayers(room, 30);
    // Neither sprite's speed was set, so a position of 1 also relies on the default of one frame a
    // step.
    EXPECT_FLOAT_EQ(before->imageIndex, 1);
    EXPECT_FLOAT_EQ(after->imageIndex, 0);
    // The local instance is destroyed when the test returns, before TearDown clears the layer, so
    // the element has to drop its pointer first.
    instance->instance = nullptr;
}

TEST(RoomScrollTest, BackgroundSlotsMoveByTheirSpeed) {
    CRoom room;
    room.backgrounds[3].hspeed = 1.5f;
    room.backgrounds[3].vspeed = -2;
    room.backgrounds[7].x = 10;
    Room_ScrollBackgrounds(room);
    Room_ScrollBackgrounds(room);
    EXPECT_FLOAT_EQ(room.backgrounds[3].x, 3);
    EXPECT_FLOAT_EQ(room.backgrounds[3].y, -4);
    EXPECT_FLOAT_EQ(room.backgrounds[7].x, 10);
}

} // namespace
} // namespace vornak::test
