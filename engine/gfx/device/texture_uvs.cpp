/*
 * Turns an entry's pixel rectangle into fractions of its page's size, which comes from the texture
 * table.
 */
#include "engine/gfx/device/texture_uvs.h"

#include "engine/gfx/device/texture_table.h"

namespace vornak {

bool Entry_PageUVs(const TexturePageEntry& entry, bool cropped, std::array<float, 4>& uvs) {
    uvs = {0.0f, 0.0f, 1.0f, 1.0f};
    const TextureRecord* page = Texture_Get(entry.texture);
    if (page == nullptr || page->width <= 0 || page->height <= 0) return false;
    const auto w = static_cast<float>(page->width), h = static_cast<float>(page->height);
    const float width = cropped ? entry.cropWidth : entry.width,
                height = cropped ? entry.cropHeight : entry.height;
    // An entry at x 64 and 32 wide, on a page 256 wide, gets u from 0.25 to 96 / 256 = 0.375.
    uvs = {entry.x / w, entry.y / h, (entry.x + width) / w, (entry.y + height) / h};
    return true;
}

} // namespace vornak
