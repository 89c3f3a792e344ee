#pragma once

#include "engine/data/texture_chunks.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vornak::pack {

struct PackerSettings {
    uint32_t pageSize = 2048; ///< the largest page side
    uint32_t border = 2;      ///< transparent pixels kept around every image on a page
    TextureEncoding encoding = TextureEncoding::Png;
    /// The largest side of a page that holds several images (0: `pageSize`). A page is loaded
    /// whole when any of its images is first drawn, so smaller shared pages bring in fewer
    /// images no one draws; an image too large for one gets a page of its own.
    uint32_t sharedPageSize = 0;
};

/// Pages and one entry per image, in the order the images were given.
struct PackedTextures {
    std::vector<TexturePage> pages;
    std::vector<TexturePageEntry> entries;
};

/// Trims each image to its non-transparent pixels (except those whose `keepWhole` flag is set,
/// such as glyph sheets, whose records give places in the whole image) and packs them into as
/// few pages as a shelf packer manages, tallest first. Images with the same number in `sets`
/// (a sprite's frames; an image past its end is a set of its own) go onto one page wherever a
/// page holds them all, so drawing them in turn keeps to one texture. Entries name pages from
/// `firstPage` on. Throws PackError for an image that cannot fit on a page.
PackedTextures PackTextures(std::span<const RgbaImage> images, const PackerSettings& settings,
                            uint32_t firstPage, std::span<const uint8_t> keepWhole = {},
                            std::span<const uint32_t> sets = {});

} // namespace vornak::pack
