/*
 * Turns a block of vector data into a sprite's state: its size, masks, collision box, origin and
 * radius. The block is read into a fresh VectorData, textures are made only after it has read
 * without error, and the sprite takes ownership as the last step. After a failed read the sprite
 * holds no vector data and zero frames, and the error text goes to the caller.
 */
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/vector_textures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vornak {

namespace {

/// A float truncated to an integer; values no 32-bit integer holds give its nearest limit, NaN 0.
int32_t Truncate(float value) {
    // NaN would pass through std::clamp unchanged, and converting it to an integer is undefined.
    if (std::isnan(value)) return 0;
    // Done in double, where 2147483647 is exact; as a float it would round up to 2147483648 and no
    // longer fit.
    const double clamped = std::clamp(static_cast<double>(value), double{std::numeric_limits<int32_t>::min()},
                                      double{std::numeric_limits<int32_t>::max()});
    return static_cast<int32_t>(clamped);
}

} // namespace

std::string CSprite::LoadVectorData(std::span<const uint8_t> block, int32_t ox, int32_t oy,
                                    bool fromGameData) {
    ShapeChanged();
    auto data = std::make_unique<VectorData>();
    const std::string error = VectorData_Read(block, data.get());
    vector.reset();
    if (!error.empty()) {
        frameCount = 0;
        return error;
    }
    VectorData_MakeTextures(*data);
    kind = kSpriteKindVector;
    masks.clear();
    masksBuilt = false;
    if (!data->masks.empty()) {
        width = data->maskWidth;
        height = data->maskHeight;
        if (!fromGameData) precise = true;
        for (std::vector<uint8_t>& stored : data->masks)
            masks.push_back({width, height, std::move(stored)});
        data->masks.clear();
    } else {
        width = Truncate(data->bounds.right);
        height = Truncate(data->bounds.bottom);
        if (!fromGameData) precise = false;
    }
    // Game data without precise masks keeps the box and origin the sprite already has, and the
    // radius below is then measured from those.
    if (!fromGameData || precise) {
        bboxMode = 0;
        preload = true;
        bbox = {Truncate(data->bounds.left), Truncate(data->bounds.top), Truncate(data->bounds.right),
                Truncate(data->bounds.bottom)};
        originX = ox;
        originY = oy;
    }
    frameCount = static_cast<int32_t>(data->frames.size());
    transparent = true;
    // The radius reaches the corners of the box, in single precision as the block's bounds.
    float radius = 0;
    for (const int32_t x : {bbox.left, bbox.right}) {
        for (const int32_t y : {bbox.top, bbox.bottom}) {
            const float dx = static_cast<float>(x) - static_cast<float>(originX);
            const float dy = static_cast<float>(y) - static_cast<float>(originY);
            radius = std::max(radius, std::sqrt(dx * dx + dy * dy));
        }
    }
    boundingRadius = Truncate(radius);
    vector = std::move(data);
    return {};
}

} // namespace vornak
