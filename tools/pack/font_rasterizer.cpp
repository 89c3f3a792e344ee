/*
 * Turns a range of characters from a font held in memory into one RGBA sheet plus a glyph record
 * for each character found. The work runs in passes over one list: FreeType renders each glyph
 * into its own coverage buffer, kerning pairs are collected, cells are placed in rows, and the
 * coverage is copied into the sheet. The sheet can be allocated only after placement, because its
 * height follows from the last row.
 */
#include "tools/pack/font_rasterizer.h"

#include "tools/pack/chunk_builder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <string>

namespace vornak::pack {

namespace {

constexpr uint32_t kSheetWidth = 256;
// Empty pixels kept between neighbouring cells, between rows and along the sheet's edges.
constexpr uint32_t kSpacing = 1;

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

/// One rendered glyph before it is placed on the sheet.
struct Rendered {
    FontGlyph glyph;
    uint32_t width = 0, height = 0;
    long top = 0; ///< rows from the baseline up to the bitmap's top
    std::vector<uint8_t> coverage;
};

// Clamps instead of wrapping, so 40000 becomes 32767 and not a negative number.
int16_t Short(long v) {
    return static_cast<int16_t>(std::clamp<long>(v, INT16_MIN, INT16_MAX));
}

} // namespace

RasterizedFont RasterizeFont(std::span<const uint8_t> fontFile, uint32_t size, uint16_t first,
                             uint16_t last) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) throw PackError("FreeType does not start");
    const std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Memory_Face(rawLibrary, fontFile.data(), static_cast<FT_Long>(fontFile.size()), 0, &rawFace) !=
        0)
        throw PackError("the font file does not load");
    // Declared after the library so that it is destroyed first: FT_Done_FreeType frees the faces
    // that remain, and FT_Done_Face must not run on a freed face.
    const std::unique_ptr<FT_FaceRec_, FaceDeleter> face(rawFace);
    if (size == 0 || FT_Set_Pixel_Sizes(rawFace, 0, size) != 0)
        throw PackError("the font cannot be set to " + std::to_string(size) + " pixels");
    // FreeType gives these metrics in 26.6 fixed point, so shifting by 6 yields whole pixels: 640
    // becomes 10.
    const long ascender = rawFace->size->metrics.ascender >> 6;
    const uint32_t lineHeight = static_cast<uint32_t>(std::max<long>(1, rawFace->size->metrics.height >> 6));

    std::vector<Rendered> rendered;
    // The counter is wider than the parameters, since a 16-bit one would wrap to 0 after 65535 and
    // never end the loop.
    for (uint32_t c = first; c <= last && c <= 0xFFFF; ++c) {
        const FT_UInt index = FT_Get_Char_Index(rawFace, c);
        if (index == 0 || FT_Load_Glyph(rawFace, index, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = rawFace->glyph;
        Rendered r;
        r.width = slot->bitmap.width;
        r.height = slot->bitmap.rows;
        r.top = slot->bitmap_top;
        r.coverage.resize(size_t{r.width} * r.height);
        // The slot's bitmap is overwritten by the next FT_Load_Glyph, so the coverage is copied
        // out. Source rows are pitch bytes apart, which can exceed the width; the copy is tightly
        // packed.
        for (uint32_t y = 0; y < r.height; ++y)
            for (uint32_t x = 0; x < r.width; ++x)
                r.coverage[size_t{y} * r.width + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
        r.glyph.character = static_cast<uint16_t>(c);
        r.glyph.shift = Short(slot->advance.x >> 6);
        r.glyph.offset = Short(slot->bitmap_left);
        rendered.push_back(std::move(r));
    }
    if (FT_HAS_KERNING(rawFace))
        for (Rendered& r : rendered)
            for (const Rendered& before : rendered) {
                FT_Vector k{};
                FT_Get_Kerning(rawFace, FT_Get_Char_Index(rawFace, before.glyph.character),
                               FT_Get_Char_Index(rawFace, r.glyph.character), FT_KERNING_DEFAULT, &k);
                // A pair is stored on its right-hand glyph, under the character that comes before
                // it. Adjustments that shift to zero are dropped.
                if (k.x >> 6) r.glyph.kerning.push_back({before.glyph.character, Short(k.x >> 6)});
            }

    // Each glyph's cell is one line high, so that glyphs drawn from the top of their cell line up.
    RasterizedFont out;
    uint32_t x = kSpacing, y = kSpacing;
    for (Rendered& r : rendered) {
        const uint32_t cellWidth = std::max<uint32_t>(r.width, 1);
        // With x at 240, a cell 15 wide still fits, as 240 + 15 + 1 is 256; one 16 wide starts a
        // new row.
        if (x + cellWidth + kSpacing > kSheetWidth) {
            x = kSpacing;
            y += lineHeight + kSpacing;
        }
        r.glyph.x = Short(x);
        r.glyph.y = Short(y);
        r.glyph.width = Short(cellWidth);
        r.glyph.height = Short(lineHeight);
        x += cellWidth + kSpacing;
    }
    out.sheet.width = kSheetWidth;
    out.sheet.height = y + lineHeight + kSpacing;
    out.sheet.pixels.assign(size_t{out.sheet.width} * out.sheet.height * 4, 0);
    for (Rendered& r : rendered) {
        // The baseline lies one ascender below the top of the cell.
        const auto drop = static_cast<uint32_t>(std::max<long>(0, ascender - r.top));
        // Rows that would fall below the cell are cut off, so a deep glyph cannot draw into the
        // row beneath.
        for (uint32_t gy = 0; gy < r.height && drop + gy < lineHeight; ++gy)
            for (uint32_t gx = 0; gx < r.width; ++gx) {
                uint8_t* p =
                    &out.sheet
                         .pixels[((size_t(r.glyph.y) + drop + gy) * out.sheet.width + r.glyph.x + gx) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = r.coverage[size_t{gy} * r.width + gx];
            }
        out.glyphs.push_back(std::move(r.glyph));
    }
    return out;
}

} // namespace vornak::pack
