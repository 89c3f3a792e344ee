#pragma once

#include "engine/data/graphic_chunks.h"
#include "engine/data/png_codec.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// Font files rendered into glyph sheets through FreeType, for the engine's run-time fonts and
/// for the fonts the pack tool writes into game-data files. The file is outside data: every
/// failure comes back as a message, sizes are capped and the sheet is bounded. Any thread (each
/// call has its own FreeType library).
namespace vornak {

/// Largest size a font file is rendered at, in pixels to the em.
constexpr float kMaxFontPixels = 512.0f;
/// Largest glyph sheet side in pixels; characters that do not fit are left out.
constexpr uint32_t kMaxGlyphSheetSide = 4096;
/// Narrowest glyph sheet.
constexpr uint32_t kMinGlyphSheetWidth = 64;

/// The size, the characters and the sheet width of a rendering.
struct GlyphSheetRequest {
    float points = 0; ///< the size, at `dotsPerInch` (at 72 dots per inch a point is a pixel)
    uint32_t dotsPerInch = 72;
    /// The characters rendered, of those the font maps below U+10000.
    uint32_t first = 0, last = 0xFFFF;
    /// 0: a power of two near the square root of the glyphs' area; else kMinGlyphSheetWidth to
    /// kMaxGlyphSheetSide.
    uint32_t sheetWidth = 0;
    /// Kerning pairs are kept between characters below this one (each pair costs a look-up, so
    /// a whole map keeps few).
    uint32_t kerningBelow = 0x100;
    /// Threads that render the glyphs, each over its own run of characters (0: as many as the
    /// machine has, at most kMaxRenderThreads); the sheet is the same whatever the count.
    uint32_t threads = 0;
    /// Pixels of a dark edge around each glyph (0: none, at most kMaxGlyphOutline): the glyph's
    /// own pixels stay white and the edge is black, so a text tinted any colour keeps a dark
    /// rim over whatever it is drawn on. The advances stay the glyphs' own.
    uint32_t outline = 0;
};

/// Widest dark edge a rendering puts around its glyphs.
constexpr uint32_t kMaxGlyphOutline = 8;

/// Most threads one rendering uses.
constexpr uint32_t kMaxRenderThreads = 4;

struct GlyphSheet {
    /// Grey pixels: white over each glyph's bitmap with its coverage as alpha (and black over
    /// its outline), transparent black around them.
    RgbaImage sheet;
    std::vector<FontGlyph> glyphs;
    uint32_t droppedCharacters = 0; ///< characters of the file left out for want of room
    std::string error;              ///< non-empty: the file was not rendered (nothing else is set)
};

/// Renders the requested characters the font maps, in character order. Each glyph's rectangle
/// is one line high with the baseline one ascender below its top, as in the game data's glyph
/// sheets.
GlyphSheet Font_RasterizeFile(std::span<const uint8_t> file, const GlyphSheetRequest& request);
/// Why Font_RasterizeFile would give no sheet for the file at the request's size, found without
/// rendering a glyph; empty when it would render.
std::string Font_FileError(std::span<const uint8_t> file, const GlyphSheetRequest& request);

} // namespace vornak
