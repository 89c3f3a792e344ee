#pragma once

#include "engine/data/graphic_chunks.h"
#include "engine/data/png_codec.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// Font files rendered into glyph sheets through FreeType, for fonts made at run time. The file
/// is outside data: every failure comes back as a message, sizes are capped and the sheet is
/// bounded. Any thread (each call has its own FreeType library).
namespace vornak {

/// Largest size in points a font file is rendered at.
constexpr float kMaxFontPoints = 256.0f;
/// Largest glyph sheet side in pixels; characters that do not fit are left out.
constexpr uint32_t kMaxGlyphSheetSide = 4096;

struct GlyphSheet {
    RgbaImage sheet; ///< white pixels whose alpha is the glyph coverage
    std::vector<FontGlyph> glyphs;
    uint32_t droppedCharacters = 0; ///< characters of the file left out for want of room
    std::string error;              ///< non-empty: the file was not rendered (nothing else is set)
};

/// Renders every character of the file's Unicode map below U+10000 at `points` (at 96 dpi).
/// Each glyph's rectangle is one line high with the baseline one ascender below its top, as in
/// the game data's glyph sheets. Kerning pairs are kept between characters below U+0100.
GlyphSheet Font_RasterizeFile(std::span<const uint8_t> file, float points);

} // namespace vornak
