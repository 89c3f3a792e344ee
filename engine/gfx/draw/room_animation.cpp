/*
 * Moves a room's scenery by one step: background slots and layers by their speeds, and the
 * animation positions of layer elements by their sprite's or tile set's timing. Image indices and
 * tilemap positions are advanced separately because they wrap differently, the first by a single
 * subtraction or addition and the second by a remainder.
 */
#include "engine/gfx/draw/room_animation.h"

#include "engine/gfx/sprites/sprite_table.h"
#include "engine/world/layers/background_table.h"
#include "engine/world/layers/layer_walk.h"
#include "engine/world/rooms/room.h"

#include <cmath>

namespace vornak {

namespace {

constexpr int32_t kSpeedPerStep = 1;

/// The image index after one step at `speed`, wrapped once into the sprite's frames.
float AdvanceImage(float index, float speed, int32_t speedType, int32_t sprite, double gameSpeed) {
    // Speed type 1 adds the speed as it is; otherwise a speed of 15 at a game speed of 60 adds
    // 0.25 a step.
    if (speedType == kSpeedPerStep) {
        index += speed;
    } else if (gameSpeed != 0) {
        index += static_cast<float>(speed / gameSpeed);
    }
    const CSprite* data = Sprite_Data(sprite);
    const auto frames = static_cast<float>(data != nullptr ? data->frameCount : 0);
    // One wrap only: with 3 frames an index of 7.5 becomes 4.5, not 1.5. With a missing sprite the
    // frame count is 0, so the index is left unwrapped.
    if (index >= frames) {
        index -= frames;
    } else if (index < 0) {
        index += frames;
    }
    return index;
}

void AdvanceTilemap(CLayerTilemapElement& map, double gameSpeed) {
    const CBackground* tileSet = Background_GetOrNull(map.tileSet);
    // A tile set without a frame time or frames does not animate (the advance has no finite value).
    if (tileSet == nullptr || tileSet->frameTimeMicroseconds <= 0 || tileSet->framesPerTile <= 0 ||
        gameSpeed == 0)
        return;
    // A frame time of 100000 microseconds is 10 frames a second, so at a game speed of 60 each
    // step adds about 0.167. With 4 frames per tile, a position of 4.1 then wraps to 0.1.
    const double position =
        map.animationPosition + 1000000.0 / static_cast<double>(tileSet->frameTimeMicroseconds) / gameSpeed;
    map.animationPosition =
        static_cast<float>(std::fmod(position, static_cast<double>(tileSet->framesPerTile)));
}

// The element's kind is found by trying each cast in turn; kinds other than these three are left
// unchanged.
void AnimateElement(CLayerElement* element, double gameSpeed) {
    if (auto* background = LayerElement_As<CLayerBackgroundElement>(element)) {
        if (CBackgroundData* data = background->data ? &*background->data : nullptr)
            data->imageIndex =
                AdvanceImage(data->imageIndex, data->imageSpeed, data->speedType, data->sprite, gameSpeed);
    } else if (auto* sprite = LayerElement_As<CLayerSpriteElement>(element)) {
        sprite->imageIndex = AdvanceImage(sprite->imageIndex, sprite->imageSpeed, sprite->speedType,
                                          sprite->sprite, gameSpeed);
    } else if (auto* map = LayerElement_As<CLayerTilemapElement>(element)) {
        AdvanceTilemap(*map, gameSpeed);
    }
}

} // namespace

void Room_ScrollBackgrounds(CRoom& room) {
    for (RoomBackgroundSlot& slot : room.backgrounds) {
        slot.x += slot.hspeed;
        slot.y += slot.vspeed;
    }
}

void Room_AnimateLayers(CRoom& room, double gameSpeed) {
    for (CLayer* layer = room.layers.head; layer != nullptr; layer = layer->next) {
        layer->x += layer->hspeed;
        layer->y += layer->vspeed;
        Layer_ForEachLiveElement(layer, [&](CLayerElement* element) { AnimateElement(element, gameSpeed); });
    }
}

} // namespace vornak
