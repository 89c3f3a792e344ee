#pragma once

#include "engine/gfx/device/texture_page_entry.h"

#include <array>

namespace vornak {

/// Left u, top v, right u and bottom v of an entry's rectangle on its page, each in single
/// precision: the right and bottom edges at the size on the page, or with `cropped` at the
/// cropped size. False (and 0, 0, 1, 1) when the entry's page texture does not exist.
bool Entry_PageUVs(const TexturePageEntry& entry, bool cropped, std::array<float, 4>& uvs);

} // namespace vornak
