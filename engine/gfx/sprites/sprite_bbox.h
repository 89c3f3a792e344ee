#pragma once

#include "engine/world/collision/bounding_box.h"

#include <cstdint>

/// Changing a sprite's bounding box at run time (sprite_set_bbox, sprite_set_bbox_mode). The box
/// belongs to the sprite resource, so every instance that shows it is refreshed. Main thread only.
namespace vornak {

class CSprite;

/// The extent of the solid pixels of every mask together; the full image when the sprite has no
/// mask with a solid pixel.
BoundingBox Sprite_MaskBounds(const CSprite& sprite);

/// Mode 0 (automatic), 1 (full image) or 2 (manual), when it differs from the current one: the
/// mode is stored and the box recomputed (automatic: from the masks, or from the frames for a
/// sprite that keeps them; manual keeps the box). Other modes and missing sprites are ignored.
void Sprite_SetBboxMode(int32_t index, int32_t mode);

/// Replaces the box (sprite pixels, edges included); a missing sprite is ignored.
void Sprite_SetBbox(int32_t index, BoundingBox box);

} // namespace vornak
