#include "engine/gfx/sprites/sprite_bbox.h"

#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_loading.h"
#include "engine/gfx/sprites/sprite_table.h"

#include <algorithm>

namespace vornak {
namespace {

/// Widens `box` by the solid pixels of `mask`; answers whether it had one.
bool AddMask(const SpriteMask& mask, BoundingBox* box) {
    bool any = false;
    for (int32_t y = 0; y < mask.height; ++y) {
        for (int32_t x = 0; x < mask.width; ++x) {
            if (!mask.Solid(x, y)) continue;
            *box = {std::min(box->left, x), std::min(box->top, y), std::max(box->right, x),
                    std::max(box->bottom, y)};
            any = true;
        }
    }
    return any;
}

BoundingBox FullImage(const CSprite& sprite) {
    return {0, 0, sprite.width - 1, sprite.height - 1};
}

} // namespace

BoundingBox Sprite_MaskBounds(const CSprite& sprite) {
    BoundingBox box{sprite.width - 1, sprite.height - 1, 0, 0};
    bool any = false;
    for (const SpriteMask& mask : sprite.masks)
        any = AddMask(mask, &box) || any;
    return any ? box : FullImage(sprite);
}

void Sprite_SetBboxMode(int32_t index, int32_t mode) {
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr || mode < 0 || mode > 2 || mode == sprite->bboxMode) return;
    sprite->bboxMode = mode;
    sprite->ShapeChanged();
    if (mode == 1) {
        sprite->bbox = FullImage(*sprite);
    } else if (mode == 0) {
        // Frames kept as bitmaps give the box themselves; frames only on texture pages leave the
        // masks as the one record of their pixels.
        if (sprite->bitmaps.empty())
            sprite->bbox = Sprite_MaskBounds(*sprite);
        else
            sprite->ComputeBounds();
    }
    Sprite_RefreshInstances(index);
}

void Sprite_SetBbox(int32_t index, BoundingBox box) {
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return;
    sprite->bbox = box;
    sprite->ShapeChanged();
    Sprite_RefreshInstances(index);
}

} // namespace vornak
