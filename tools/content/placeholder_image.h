#pragma once

#include "engine/data/png_codec.h"
#include "tools/content/manifest.h"

#include <cstdint>

namespace vornak::content {

/// A frame of the sprite's placeholder art, drawn by its role from its index, frame number, box
/// and origin alone. A sprite without a role keeps a plain frame in a colour of its own with the
/// index and frame number printed large; an `other` sprite has its index small in a corner, and
/// `labelIndex` puts it there on every sprite, for debugging.
RgbaImage PlaceholderFrame(const Sprite& sprite, int32_t frame, bool labelIndex);

} // namespace vornak::content
