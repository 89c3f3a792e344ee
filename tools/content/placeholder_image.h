#pragma once

#include "engine/data/png_codec.h"
#include "tools/content/manifest.h"

#include <cstdint>

namespace vornak::content {

/// A frame of the sprite's placeholder art, drawn by its role from its index, frame number, box
/// and origin alone; `labelIndex` prints the index small in its top left corner, for debugging.
RgbaImage PlaceholderFrame(const Sprite& sprite, int32_t frame, bool labelIndex);

} // namespace vornak::content
