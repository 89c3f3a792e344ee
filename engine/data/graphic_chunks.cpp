/*
 * Decodes backgrounds with their tile sets, fonts with their glyphs, and shaders into plain
 * records. Each public reader hands ReadBoundedOffsetList the size of a record's fixed part and a
 * callback that decodes one record at a given offset. Parts whose length depends on the data, such
 * as tile ids, kerning pairs and vertex attributes, lie beyond that size and are checked by the
 * callback once their count is known. Backgrounds and fonts also resolve their image through
 * TexturePageEntries, so those entries must be read first.
 */
#include "engine/data/graphic_chunks.h"

#include "engine/data/chunk_reader.h"
#include "engine/data/record_reading.h"
#include "engine/data/texture_chunks.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vornak {

namespace {

BackgroundRecord ReadBackground(const ChunkReader& chunk, uint32_t at, bool version2,
                                const TexturePageEntries& entries) {
    using namespace graphic_layout;
    BackgroundRecord bg;
    bg.name = chunk.StringIn(at + kBgName, "background name");
    bg.transparent = chunk.Word(at + kBgTransparent) != 0;
    bg.smooth = chunk.Word(at + kBgSmooth) != 0;
    bg.preload = chunk.Word(at + kBgPreload) != 0;
    bg.entry = entries.IndexFrom(chunk, at + kBgEntry, "background entry", true);
    bg.tilesetVersion = static_cast<int32_t>(chunk.Word(at + kBgTilesetVersion));
    if (!HasTileset(version2, bg.tilesetVersion)) return bg;
    // ReadBackgrounds passes only the plain record's size, so the tile set fields need a check of
    // their own before they are read.
    chunk.Require(at, kBgTileIds, "tile set fields");
    const auto i32 = [&](uint32_t field) { return static_cast<int32_t>(chunk.Word(at + field)); };
    bg.tileWidth = i32(kBgTileWidth);
    bg.tileHeight = i32(kBgTileHeight);
    bg.borderX = i32(kBgBorderX);
    bg.borderY = i32(kBgBorderY);
    bg.columns = i32(kBgColumns);
    bg.framesPerTile = i32(kBgFramesPerTile);
    bg.tileCount = i32(kBgTileCount);
    // Low word first. Both halves are widened as unsigned, so a low word with its top bit set does
    // not spill into the upper half.
    bg.frameTimeMicroseconds = static_cast<int64_t>(uint64_t{chunk.Word(at + kBgFrameTime)} |
                                                    uint64_t{chunk.Word(at + kBgFrameTime + 4)} << 32);
    // This must come before the multiplication: converted to uint64_t, a negative count would
    // become huge and the product could wrap.
    if (bg.tileCount < 0 || bg.framesPerTile < 0)
        chunk.Fail(at + kBgTileCount, "tile count and frames per tile must not be negative");
    const uint64_t ids = uint64_t(bg.tileCount) * uint64_t(bg.framesPerTile);
    // Two non-negative 32-bit counts multiply to less than 2^62, so the byte size cannot overflow
    // either. The subtraction cannot go below zero because Require covered the record up to
    // kBgTileIds. 100 tiles of 2 frames need 200 ids, or 800 bytes.
    if (ids * 4 > chunk.End() - (at + kBgTileIds))
        chunk.Fail(at + kBgTileCount, "tile id table of " + std::to_string(bg.tileCount) + " tiles x " +
                                          std::to_string(bg.framesPerTile) +
                                          " frames does not fit in the chunk");
    bg.tileIds.resize(ids);
    for (uint64_t i = 0; i < ids; ++i)
        bg.tileIds[i] = static_cast<int32_t>(chunk.Word(at + kBgTileIds + 4 * i));
    return bg;
}

FontGlyph ReadGlyph(const ChunkReader& chunk, uint32_t at) {
    using namespace graphic_layout;
    // The pair count lies in the fixed part, so that part is checked first and the pairs after it
    // once their number is known.
    chunk.Require(at, kGlyphKerning, "glyph");
    const auto s16 = [&](uint32_t field) { return static_cast<int16_t>(chunk.Half(at + field)); };
    FontGlyph g{chunk.Half(at + kGlyphCharacter),
                s16(kGlyphX),
                s16(kGlyphY),
                s16(kGlyphWidth),
                s16(kGlyphHeight),
                s16(kGlyphShift),
                s16(kGlyphOffset),
                {}};
    const uint16_t pairs = chunk.Half(at + kGlyphKerningCount);
    chunk.Require(at + kGlyphKerning, uint64_t{pairs} * kKerningSize, "glyph kerning pairs");
    g.kerning.resize(pairs);
    for (uint16_t k = 0; k < pairs; ++k) {
        const size_t p = at + kGlyphKerning + size_t{kKerningSize} * k;
        // The first half is kept unsigned and the second is signed, so a pair can hold a negative
        // value.
        g.kerning[k] = {chunk.Half(p), static_cast<int16_t>(chunk.Half(p + 2))};
    }
    return g;
}

FontRecord ReadFont(const ChunkReader& chunk, uint32_t at, uint8_t dataVersion,
                    const TexturePageEntries& entries) {
    using namespace graphic_layout;
    FontRecord f;
    f.name = chunk.StringIn(at + kFontName, "font name");
    f.displayName = chunk.StringIn(at + kFontDisplayName, "font display name");
    const uint32_t size = chunk.Word(at + kFontSize);
    // Where float sizes exist, a set top bit marks the word as a float stored negated: 0xC1400000
    // is -12.0 and gives 12. Any other word is a plain integer, so 12 also gives 12. In data
    // versions without float sizes a negative integer stays negative.
    if (HasFloatFontSize(dataVersion) && static_cast<int32_t>(size) < 0) {
        std::memcpy(&f.size, &size, 4);
        f.size = -f.size;
    } else {
        f.size = static_cast<float>(static_cast<int32_t>(size));
    }
    f.bold = chunk.Word(at + kFontBold) != 0;
    f.italic = chunk.Word(at + kFontItalic) != 0;
    // One word packs three fields: 0x02010020 gives first character 32, charset 1 and
    // antiAliasPlusOne 2. The last character has a full word of its own.
    const uint32_t range = chunk.Word(at + kFontRange);
    f.firstCharacter = static_cast<uint16_t>(range);
    f.charset = static_cast<uint8_t>(range >> 16);
    f.antiAliasPlusOne = static_cast<uint8_t>(range >> 24);
    f.lastCharacter = static_cast<int32_t>(chunk.Word(at + kFontLast));
    f.entry = entries.IndexFrom(chunk, at + kFontEntry, "glyph sheet entry", true);
    f.scaleX = chunk.F32(at + kFontScaleX, "font x scale");
    f.scaleY = chunk.F32(at + kFontScaleY, "font y scale");
    if (HasFloatFontSize(dataVersion)) f.extra = chunk.U32(at + kFontExtra, "font extra word");
    const size_t countAt = at + FontGlyphCount(dataVersion);
    const uint32_t count = chunk.Count(countAt, 4, "glyph count");
    f.glyphs.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t glyph = chunk.RecordOffset(countAt + 4 + 4 * size_t{i}, kGlyphKerning, "glyph offset");
        // Glyphs are stored without empty slots, so a zero offset is refused here and the vector
        // ends up with exactly count glyphs.
        if (glyph == 0) chunk.Fail(countAt + 4 + 4 * size_t{i}, "glyph offset is 0");
        f.glyphs.push_back(ReadGlyph(chunk, glyph));
    }
    return f;
}

ShaderRecord ReadShader(const ChunkReader& chunk, uint32_t at) {
    using namespace graphic_layout;
    ShaderRecord s;
    s.name = chunk.StringIn(at + kShaderName, "shader name");
    const uint32_t type = chunk.Word(at + kShaderType);
    // The type word carries a flag as well as the type; the flag is masked out of the type and
    // decides whether the fields after the attributes are read.
    s.extended = (type & kShaderExtendedBit) != 0;
    s.type = type & ~kShaderExtendedBit;
    for (size_t t = 0; t < ShaderRecord::kTextCount; ++t)
        s.texts[t] = chunk.StringIn(at + kShaderTexts + 4 * t, "shader source text", true);
    s.vertexBlob = chunk.RecordOffset(at + kShaderVertexBlob, 0, "vertex shader blob");
    s.pixelBlob = chunk.RecordOffset(at + kShaderPixelBlob, 0, "pixel shader blob");
    const uint32_t attributes = chunk.Count(at + kShaderAttributeCount, 4, "vertex attribute count");
    for (uint32_t a = 0; a < attributes; ++a)
        s.attributes.push_back(
            chunk.StringIn(at + kShaderAttributes + 4 * size_t{a}, "vertex attribute name"));
    if (!s.extended) return s;
    // The attribute list has no fixed length, so from here on the fields are found by a running
    // position instead of offsets from the record's start.
    size_t pos = at + kShaderAttributes + 4 * size_t{attributes};
    s.version = chunk.I32(pos, "shader version");
    pos += 4;
    if (s.version >= 1) {
        // In the file each pair is an offset followed by a size. The size is read first because
        // RecordOffset takes it along with the offset. Even slots of blobPairs hold offsets and
        // odd slots sizes.
        for (size_t p = 0; p < s.blobPairs.size(); p += 2, pos += 8) {
            s.blobPairs[p + 1] = chunk.U32(pos + 4, "shader blob size");
            s.blobPairs[p] = chunk.RecordOffset(pos, s.blobPairs[p + 1], "shader blob");
        }
    }
    // These single offsets follow the pairs, so pos must already have moved past them; version 2
    // implies the branch above has run.
    if (s.version >= 2)
        for (size_t p = 0; p < s.moreBlobs.size(); ++p, pos += 4)
            s.moreBlobs[p] = chunk.RecordOffset(pos, 0, "shader blob");
    return s;
}

} // namespace

// The maximum starts at 0, so a font without glyphs, or with only negative heights, has line
// height 0. Heights 9, 14 and 11 give 14.
int32_t FontRecord::LineHeight() const {
    int32_t tallest = 0;
    for (const FontGlyph& g : glyphs)
        tallest = std::max<int32_t>(tallest, g.height);
    return tallest;
}

std::vector<std::optional<BackgroundRecord>> ReadBackgrounds(const ChunkReader& chunk, bool version2,
                                                             const TexturePageEntries& entries) {
    using namespace graphic_layout;
    return ReadBoundedOffsetList<BackgroundRecord>(
        chunk, chunk.Begin(), kBgPlainSize, "background",
        [&](uint32_t at, size_t) { return ReadBackground(chunk, at, version2, entries); });
}

std::vector<std::optional<FontRecord>> ReadFonts(const ChunkReader& chunk, uint8_t dataVersion,
                                                 const TexturePageEntries& entries) {
    return ReadBoundedOffsetList<FontRecord>(
        chunk, chunk.Begin(), graphic_layout::FontGlyphCount(dataVersion) + 4, "font",
        [&](uint32_t at, size_t) { return ReadFont(chunk, at, dataVersion, entries); });
}

std::vector<std::optional<ShaderRecord>> ReadShaders(const ChunkReader& chunk) {
    using namespace graphic_layout;
    return ReadBoundedOffsetList<ShaderRecord>(chunk, chunk.Begin(), kShaderAttributes, "shader",
                                               [&](uint32_t at, size_t) { return ReadShader(chunk, at); });
}

} // namespace vornak
