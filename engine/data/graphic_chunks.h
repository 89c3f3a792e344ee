#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vornak {

class ChunkReader;
struct TexturePageEntries;

/// One background or tile set of BGND.
struct BackgroundRecord {
    std::string_view name;
    bool transparent = false, smooth = false, preload = false;
    int32_t entry = -1; ///< texture-page entry index, -1 for none (the background is then 0 x 0)
    int32_t tilesetVersion = 0;
    /// The tile-set fields exist with the version-2 format and a tile-set version above 1.
    int32_t tileWidth = 0, tileHeight = 0, borderX = 0, borderY = 0, columns = 0;
    int32_t framesPerTile = 0, tileCount = 0;
    int64_t frameTimeMicroseconds = 0;
    /// Tile count x frames per tile tile ids, tile by tile, each tile's frames in order.
    std::vector<int32_t> tileIds;
    bool operator==(const BackgroundRecord&) const = default;
};

/// One glyph of a font's glyph sheet.
struct FontGlyph {
    uint16_t character = 0;
    int16_t x = 0, y = 0, width = 0, height = 0; ///< the glyph's rectangle on the sheet
    int16_t shift = 0;                           ///< the pen advance
    int16_t offset = 0;                          ///< x offset of the drawn rectangle from the pen
    /// Kerning: the amount added to the advance when this glyph follows `other`.
    struct Kerning {
        uint16_t other = 0;
        int16_t amount = 0;
        bool operator==(const Kerning&) const = default;
    };
    std::vector<Kerning> kerning;
    bool operator==(const FontGlyph&) const = default;
};

/// One font of FONT.
struct FontRecord {
    std::string_view name, displayName;
    float size = 0; ///< a float only from data version 17
    bool bold = false, italic = false;
    uint16_t firstCharacter = 0;
    uint8_t charset = 0;          ///< 0: not given
    uint8_t antiAliasPlusOne = 0; ///< the anti-aliasing level + 1; 0: not given
    int32_t lastCharacter = 0;
    int32_t entry = -1; ///< texture-page entry of the glyph sheet, -1 for none
    float scaleX = 1, scaleY = 1;
    uint32_t extra = 0; ///< data version 17 or more: the further word, kept as it is
    std::vector<FontGlyph> glyphs;

    /// The tallest glyph's height.
    int32_t LineHeight() const;
    bool operator==(const FontRecord&) const = default;
};

/// One shader of SHDR. Our OpenGL device compiles the GLSL vertex and fragment texts; the
/// other texts and blobs are kept as the file has them.
struct ShaderRecord {
    static constexpr size_t kTextCount = 6;
    std::string_view name;
    uint32_t type = 0; ///< with the extended-form bit cleared
    bool extended = false;
    std::array<std::string_view, kTextCount> texts; ///< [0] GLSL vertex, [1] GLSL fragment, others kept
    uint32_t vertexBlob = 0, pixelBlob = 0;         ///< offsets of the Direct3D 11 blobs (not used)
    std::vector<std::string_view> attributes;
    int32_t version = 0;                 ///< extended form only
    std::array<uint32_t, 8> blobPairs{}; ///< version 1 or more: four {offset, size} pairs
    std::array<uint32_t, 2> moreBlobs{}; ///< version 2 or more: two further blob offsets

    std::string_view VertexSource() const { return texts[0]; }
    std::string_view FragmentSource() const { return texts[1]; }
    bool operator==(const ShaderRecord&) const = default;
};

/// The BGND, FONT and SHDR layouts, shared by reader and writer.
namespace graphic_layout {
inline constexpr uint32_t kBgName = 0;
inline constexpr uint32_t kBgTransparent = 4;
inline constexpr uint32_t kBgSmooth = 8;
inline constexpr uint32_t kBgPreload = 12;
inline constexpr uint32_t kBgEntry = 16;
inline constexpr uint32_t kBgTilesetVersion = 20;
inline constexpr uint32_t kBgTileWidth = 24;
inline constexpr uint32_t kBgTileHeight = 28;
inline constexpr uint32_t kBgBorderX = 32;
inline constexpr uint32_t kBgBorderY = 36;
inline constexpr uint32_t kBgColumns = 40;
inline constexpr uint32_t kBgFramesPerTile = 44;
inline constexpr uint32_t kBgTileCount = 48;
inline constexpr uint32_t kBgFrameTime = 56;
inline constexpr uint32_t kBgTileIds = 64;
inline constexpr uint32_t kBgPlainSize = 24;
constexpr bool HasTileset(bool version2, int32_t tilesetVersion) {
    return version2 && tilesetVersion > 1;
}

inline constexpr uint32_t kFontName = 0;
inline constexpr uint32_t kFontDisplayName = 4;
inline constexpr uint32_t kFontSize = 8;
inline constexpr uint32_t kFontBold = 12;
inline constexpr uint32_t kFontItalic = 16;
inline constexpr uint32_t kFontRange = 20;
inline constexpr uint32_t kFontLast = 24;
inline constexpr uint32_t kFontEntry = 28;
inline constexpr uint32_t kFontScaleX = 32;
inline constexpr uint32_t kFontScaleY = 36;
inline constexpr uint32_t kFontExtra = 40; // data version 17 or more
constexpr bool HasFloatFontSize(uint8_t dataVersion) {
    return dataVersion >= 17;
}
constexpr uint32_t FontGlyphCount(uint8_t dataVersion) {
    return HasFloatFontSize(dataVersion) ? 44 : 40;
}

// A glyph record.
inline constexpr uint32_t kGlyphCharacter = 0;
inline constexpr uint32_t kGlyphX = 2;
inline constexpr uint32_t kGlyphY = 4;
inline constexpr uint32_t kGlyphWidth = 6;
inline constexpr uint32_t kGlyphHeight = 8;
inline constexpr uint32_t kGlyphShift = 10;
inline constexpr uint32_t kGlyphOffset = 12;
inline constexpr uint32_t kGlyphKerningCount = 14;
inline constexpr uint32_t kGlyphKerning = 16; // {u16 other, s16 amount} pairs
inline constexpr uint32_t kKerningSize = 4;

inline constexpr uint32_t kShaderName = 0;
inline constexpr uint32_t kShaderType = 4;
inline constexpr uint32_t kShaderTexts = 8;
inline constexpr uint32_t kShaderVertexBlob = 32;
inline constexpr uint32_t kShaderPixelBlob = 36;
inline constexpr uint32_t kShaderAttributeCount = 40;
inline constexpr uint32_t kShaderAttributes = 44;
inline constexpr uint32_t kShaderExtendedBit = 0x80000000u;
} // namespace graphic_layout

std::vector<std::optional<BackgroundRecord>> ReadBackgrounds(const ChunkReader& chunk, bool version2,
                                                             const TexturePageEntries& entries);
std::vector<std::optional<FontRecord>> ReadFonts(const ChunkReader& chunk, uint8_t dataVersion,
                                                 const TexturePageEntries& entries);
std::vector<std::optional<ShaderRecord>> ReadShaders(const ChunkReader& chunk);

} // namespace vornak
