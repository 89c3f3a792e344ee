#pragma once

#include "engine/data/graphic_chunks.h"
#include "engine/data/png_codec.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vornak::pack {

/// A font's glyph sheet: white pixels whose alpha is the glyph coverage, and one glyph record
/// per character (rectangles on the sheet, advances, kerning).
struct RasterizedFont {
    RgbaImage sheet;
    std::vector<FontGlyph> glyphs;
};

/// Renders the characters `first` to `last` of a TrueType/OpenType font at `size` pixels
/// through FreeType. Characters the font lacks are left out. Throws PackError when the font
/// does not load.
RasterizedFont RasterizeFont(std::span<const uint8_t> fontFile, uint32_t size, uint16_t first, uint16_t last);

} // namespace vornak::pack
