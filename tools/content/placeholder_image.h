#pragma once

#include "engine/data/png_codec.h"

#include <cstdint>

namespace vornak::content {

/// A plain frame in a colour of the sprite's own, with a darker border, the sprite index on the
/// first line and the frame number on the second, so a player can tell sprites apart.
RgbaImage PlaceholderFrame(int32_t spriteIndex, int32_t frame, int32_t width, int32_t height);

} // namespace vornak::content
