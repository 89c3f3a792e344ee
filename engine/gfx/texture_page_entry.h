#pragma once

#include <cstdint>

namespace vornak {

/// Where one image lies on a texture page, as the game data stores it: the rectangle on the
/// page, the cropped image's offset and size inside the full frame, the full frame size and the
/// texture id of the page.
struct TexturePageEntry {
    int16_t x;
    int16_t y;
    int16_t width;
    int16_t height;
    int16_t x_offset;
    int16_t y_offset;
    int16_t crop_width;
    int16_t crop_height;
    int16_t frame_width;
    int16_t frame_height;
    int16_t texture_id;
};

} // namespace vornak
