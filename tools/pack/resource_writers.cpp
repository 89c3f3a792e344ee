/*
 * Turns in-memory resource tables into chunk bodies and appends these to an output list. Most
 * writers reserve a zeroed record, patch its fields by position and then append variable-length
 * data behind it, so the order of the appends is the layout. Sprites, backgrounds, fonts and
 * embedded images name texture-page entries by index; the index becomes an offset computed from
 * the entry count alone, which lets these chunks be written before the entry chunk exists. Input
 * that fails a layout check raises PackError and abandons the chunk being built.
 */
#include "tools/pack/resource_writers.h"

#include "engine/data/chunk_tags.h"
#include "engine/data/game_header.h"
#include "tools/pack/record_writing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace vornak::pack {

namespace {

/// The TPAG offset of entry `index` (-1 writes 0 where `optional`).
void EntryOffsetAt(ChunkBuilder& c, size_t pos, int32_t index, size_t entryCount, bool optional = false) {
    // A blank entry passes only where the caller opts in, as backgrounds and fonts do; sprite
    // frames and embedded images throw on -1.
    if (index == -1 && optional) {
        c.U32At(pos, 0);
        return;
    }
    // Valid indexes run from 0 to entryCount - 1. An offset computed for a larger one would point
    // past the last entry, at unrelated bytes.
    if (index < 0 || static_cast<size_t>(index) >= entryCount)
        throw PackError(ChunkTagText(c.Tag()) + ": texture-page entry " + std::to_string(index) + " of " +
                        std::to_string(entryCount) + " does not exist");
    c.OffsetAt(pos, chunk::kTpag, TexturePageEntryPosition(entryCount, static_cast<size_t>(index)));
}

// Appends one 4-byte offset per frame. The slot is reserved first and then filled, since
// EntryOffsetAt patches a position and does not append.
void EntryList(ChunkBuilder& c, std::span<const int32_t> frames, size_t entryCount) {
    for (int32_t frame : frames)
        EntryOffsetAt(c, NewRecord(c, 4), frame, entryCount);
}

void Bytes(ChunkBuilder& c, std::span<const uint8_t> bytes) {
    c.Append(bytes);
}

/// An offset list whose items are all present.
template <class Item, class WriteRecord>
void DenseList(ChunkBuilder& c, std::span<const Item> items, WriteRecord write) {
    OffsetList(c, items, [&](const Item& item) {
        write(item);
        return true;
    });
}

// Appends what follows a sprite's fixed record, so WriteSprites has to call it before anything
// else is appended. The layout depends on the kind and, for vector and skeleton data, on
// kindVersion too.
void WriteSpriteKindData(ChunkBuilder& c, const SpriteRecord& s, bool version2, size_t entryCount) {
    using namespace sprite_layout;
    switch (s.kind) {
    case SpriteKind::Bitmap: {
        if (s.extended && !version2)
            throw PackError("sprite " + std::string(s.name) +
                            ": an extended bitmap sprite needs the version-2 format");
        // A plain sprite has its frame count in the fixed record. An extended one has all ones
        // there, so its count is written here instead.
        if (s.extended) c.U32(static_cast<uint32_t>(s.frames.size()));
        EntryList(c, s.frames, entryCount);
        c.U32(static_cast<uint32_t>(s.masks.size()));
        // Negative dimensions count as 0, and the product is taken in 64 bits so that it cannot
        // wrap. A 16 by 8 sprite needs masks of 128 bytes. Masks are stored without a length of
        // their own, so a wrong size would shift everything read after it.
        const uint64_t maskSize = uint64_t(std::max(s.width, 0)) * uint64_t(std::max(s.height, 0));
        for (const auto& mask : s.masks) {
            if (mask.size() != maskSize)
                throw PackError("sprite " + std::string(s.name) + ": a mask is not width x height bytes");
            Bytes(c, mask);
        }
        return;
    }
    case SpriteKind::Vector:
        c.I32(s.kindVersion);
        // From version 8 on, a counted frame list precedes the vector data. Version 7 and below
        // has no place for it, so frames are refused rather than dropped.
        if (s.kindVersion > 7) {
            c.U32(static_cast<uint32_t>(s.frames.size()));
            EntryList(c, s.frames, entryCount);
        } else if (!s.frames.empty()) {
            throw PackError("sprite " + std::string(s.name) +
                            ": vector data of version 7 or less has no textures");
        }
        Bytes(c, s.kindData);
        return;
    case SpriteKind::Skeleton: {
        // The header size depends on the version. The header gets lengths but no positions for the
        // parts behind it, so these must be appended in the fixed order skeleton text, atlas text,
        // data.
        const size_t at = NewRecord(c, SkeletonDataOffset(s.kindVersion));
        c.U32At(at + kSkeletonVersion, static_cast<uint32_t>(s.kindVersion));
        c.U32At(at + kSkeletonTextLength, static_cast<uint32_t>(s.skeletonText.size()));
        c.U32At(at + kAtlasTextLength, static_cast<uint32_t>(s.atlasText.size()));
        if (s.kindVersion == 2) {
            c.U32At(at + kSkeletonPageCount, static_cast<uint32_t>(s.skeletonPageCount));
        } else {
            c.U32At(at + kSkeletonImageLength, static_cast<uint32_t>(s.kindData.size()));
            c.U32At(at + kSkeletonImageWidth, static_cast<uint32_t>(s.skeletonImageWidth));
            c.U32At(at + kSkeletonImageHeight, static_cast<uint32_t>(s.skeletonImageHeight));
        }
        Bytes(c, s.skeletonText);
        Bytes(c, s.atlasText);
        Bytes(c, s.kindData);
        return;
    }
    }
}

} // namespace

// Mirrors the body that WriteTexturePageEntries produces: a 4-byte count, a 4-byte offset per
// entry, then the entries back to back. With 3 entries, entry 0 is at 4 + 12 = 16 and entry 1 at
// 16 + kEntrySize. Changing the layout in one of the two functions alone would misdirect the
// offsets that other chunks hold.
size_t TexturePageEntryPosition(size_t count, size_t index) {
    return 4 + 4 * count + texture_layout::kEntrySize * index;
}

ChunkBuilder WriteTexturePageEntries(std::span<const TexturePageEntry> entries) {
    ChunkBuilder c(chunk::kTpag);
    DenseList(c, entries, [&](const TexturePageEntry& e) {
        // Eleven 16-bit fields make 22 bytes per entry with nothing between entries; kEntrySize
        // has to equal that for TexturePageEntryPosition to hold. The cast keeps the bits of
        // negative values.
        for (int16_t field : {e.x, e.y, e.width, e.height, e.cropX, e.cropY, e.cropWidth, e.cropHeight,
                              e.frameWidth, e.frameHeight, e.texture})
            c.U16(static_cast<uint16_t>(field));
    });
    return c;
}

std::vector<uint8_t> EncodeRawImage(const RgbaImage& image, bool sixteenBit) {
    using namespace texture_layout;
    std::vector<uint8_t> out(kRawPixels, 0);
    std::memcpy(out.data(), kRawMagic, 4);
    // Stores a word low byte first whatever the host's byte order: 0x0102 becomes 02 01 00 00.
    const auto put = [&](size_t pos, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[pos + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put(kRawWidth, image.width);
    put(kRawHeight, image.height);
    put(kRawFormat, sixteenBit ? kRawFormat16 : 0);
    if (!sixteenBit) {
        out.resize(kRawPixels + image.pixels.size());
        std::copy(image.pixels.begin(), image.pixels.end(), out.begin() + kRawPixels);
        return out;
    }
    for (size_t i = 0; i + 4 <= image.pixels.size(); i += 4) {
        unsigned word = 0;
        // Keeps the top 4 bits of each channel, with the first channel highest. The bytes 12 34 56
        // 78 in hex give the word 0x1357, which is stored as 57 13.
        for (int ch = 0; ch < 4; ++ch)
            word |= (image.pixels[i + ch] >> 4) << (12 - 4 * ch);
        out.push_back(static_cast<uint8_t>(word));
        out.push_back(static_cast<uint8_t>(word >> 8));
    }
    return out;
}

ChunkBuilder WriteTexturePages(std::span<const TexturePage> pages, bool version2) {
    using namespace texture_layout;
    ChunkBuilder c(chunk::kTxtr);
    std::vector<size_t> dataFields;
    DenseList(c, pages, [&](const TexturePage& p) {
        const size_t at = NewRecord(c, RecordSize(version2));
        c.U32At(at + kRecordFlags, p.flags);
        if (version2) c.U32At(at + kRecordMip, p.mip);
        dataFields.push_back(at + RecordDataOffset(version2));
    });
    // Second pass: the image bytes go behind all the records, so a page's data position is known
    // only now. The field remembered in dataFields is patched just before the bytes are appended;
    // doing it afterwards would point past them.
    for (size_t i = 0; i < pages.size(); ++i) {
        const TexturePage& p = pages[i];
        c.OffsetAt(dataFields[i], c.Size());
        // Stored bytes win over the encoding, so a page with data needs neither an image nor a
        // valid encoding.
        if (!p.data.empty()) {
            Bytes(c, p.data);
            continue;
        }
        std::vector<uint8_t> bytes;
        if (p.encoding == TextureEncoding::Png) {
            const std::string error = Png_Encode(p.image, bytes);
            if (!error.empty()) throw PackError("texture page " + std::to_string(i) + ": " + error);
        } else if (p.encoding == TextureEncoding::Raw16 || p.encoding == TextureEncoding::Raw32) {
            bytes = EncodeRawImage(p.image, p.encoding == TextureEncoding::Raw16);
        } else {
            throw PackError("texture page " + std::to_string(i) + " has neither data nor an encoding");
        }
        Bytes(c, bytes);
    }
    return c;
}

ChunkBuilder WriteTextureGroups(std::span<const TextureGroup> groups) {
    using namespace texture_layout;
    ChunkBuilder c(chunk::kTgin);
    c.U32(kMaxGroupVersion);
    // The group count and offsets follow the version word, as an offset list does.
    DenseList(c, groups, [&](const TextureGroup& g) {
        const size_t at = NewRecord(c, kGroupRecordSize);
        c.StringAt(at + kGroupName, g.name);
        const std::vector<uint32_t>* lists[] = {&g.textures, &g.sprites, &g.skeletonSprites, &g.fonts,
                                                &g.tilesets};
        for (size_t l = 0; l < 5; ++l) {
            // The offset is taken just before the list's count is appended, so it points at the
            // count. An empty list still gets an offset and a count of 0. The order of the lists
            // array decides which offset slot each list takes.
            c.OffsetAt(at + kGroupLists + 4 * l, c.Size());
            c.U32(static_cast<uint32_t>(lists[l]->size()));
            for (uint32_t v : *lists[l])
                c.U32(v);
        }
    });
    return c;
}

// Items are written inline behind a version word and a count, without an offset table: a name,
// then the 4-byte offset of its texture-page entry.
ChunkBuilder WriteEmbeddedImages(std::span<const EmbeddedImage> images, size_t entryCount) {
    ChunkBuilder c(chunk::kEmbi);
    c.U32(texture_layout::kSupportedEmbeddedVersion);
    c.U32(static_cast<uint32_t>(images.size()));
    for (const EmbeddedImage& image : images) {
        c.String(image.name);
        EntryOffsetAt(c, NewRecord(c, 4), static_cast<int32_t>(image.entry), entryCount);
    }
    return c;
}

ChunkBuilder WriteSprites(std::span<const std::optional<SpriteRecord>> sprites, bool version2,
                          size_t entryCount) {
    using namespace sprite_layout;
    ChunkBuilder c(chunk::kSprt);
    OffsetList(c, sprites, [&](const std::optional<SpriteRecord>& s) {
        if (!s) return false;
        if (!s->extended && s->kind != SpriteKind::Bitmap)
            throw PackError("sprite " + std::string(s->name) +
                            ": only the extended form holds vector and skeleton data");
        // The fixed part has to end exactly where the kind data begins, so that data's offset
        // serves as the size. It differs between the plain and extended forms and, for the latter,
        // with the format version.
        const size_t at = NewRecord(c, s->extended ? ExtendedKindData(version2) : kPlainKindData);
        c.StringAt(at + kName, s->name);
        const std::pair<uint32_t, int32_t> words[] = {{kWidth, s->width},
                                                      {kHeight, s->height},
                                                      {kBboxLeft, s->bboxLeft},
                                                      {kBboxRight, s->bboxRight},
                                                      {kBboxBottom, s->bboxBottom},
                                                      {kBboxTop, s->bboxTop},
                                                      {kTransparent, s->transparent},
                                                      {kSmooth, s->smooth},
                                                      {kPreload, s->preload},
                                                      {kBboxMode, s->bboxMode},
                                                      {kCollisionKind, s->collisionKind},
                                                      {kOriginX, s->originX},
                                                      {kOriginY, s->originY}};
        // Signed values keep their two's complement bits: an origin of -1 becomes 0xFFFFFFFF.
        for (const auto& [field, value] : words)
            c.U32At(at + field, static_cast<uint32_t>(value));
        if (s->extended) {
            // All ones stand in the field where a plain sprite has its real frame count, which
            // sets the extended form apart.
            c.U32At(at + kFrameCount, 0xFFFFFFFFu);
            c.U32At(at + kVersion, static_cast<uint32_t>(s->version));
            c.U32At(at + kKind, static_cast<uint32_t>(s->kind));
            if (version2) {
                c.F32At(at + kPlaybackSpeed, s->playbackSpeed);
                c.U32At(at + kPlaybackSpeedKind, static_cast<uint32_t>(s->playbackSpeedKind));
            }
        } else {
            c.U32At(at + kFrameCount, static_cast<uint32_t>(s->frames.size()));
        }
        WriteSpriteKindData(c, *s, version2, entryCount);
        return true;
    });
    return c;
}

ChunkBuilder WriteBackgrounds(std::span<const std::optional<BackgroundRecord>> backgrounds, bool version2,
                              size_t entryCount) {
    using namespace graphic_layout;
    ChunkBuilder c(chunk::kBgnd);
    OffsetList(c, backgrounds, [&](const std::optional<BackgroundRecord>& bg) {
        if (!bg) return false;
        // Decides both the record size and whether the tile fields and the id table are written at
        // all.
        const bool tileset = HasTileset(version2, bg->tilesetVersion);
        const size_t at = NewRecord(c, tileset ? kBgTileIds : kBgPlainSize);
        c.StringAt(at + kBgName, bg->name);
        c.U32At(at + kBgTransparent, bg->transparent);
        c.U32At(at + kBgSmooth, bg->smooth);
        c.U32At(at + kBgPreload, bg->preload);
        EntryOffsetAt(c, at + kBgEntry, bg->entry, entryCount, true);
        c.U32At(at + kBgTilesetVersion, static_cast<uint32_t>(bg->tilesetVersion));
        if (!tileset) return true;
        // The ids are appended without a count of their own, so their number has to follow from
        // two fields of the record: 4 tiles of 2 frames need 8 ids. Negative counts are taken as
        // 0.
        if (bg->tileIds.size() !=
            uint64_t(std::max(bg->tileCount, 0)) * uint64_t(std::max(bg->framesPerTile, 0)))
            throw PackError("background " + std::string(bg->name) +
                            ": the tile id table is not tile count x frames");
        const std::pair<uint32_t, int32_t> words[] = {
            {kBgTileWidth, bg->tileWidth}, {kBgTileHeight, bg->tileHeight},
            {kBgBorderX, bg->borderX},     {kBgBorderY, bg->borderY},
            {kBgColumns, bg->columns},     {kBgFramesPerTile, bg->framesPerTile},
            {kBgTileCount, bg->tileCount}};
        for (const auto& [field, value] : words)
            c.U32At(at + field, static_cast<uint32_t>(value));
        // The 64-bit time is stored as two words, low word first: 5000000000 gives 0x2A05F200 and
        // then 1.
        c.U32At(at + kBgFrameTime, static_cast<uint32_t>(bg->frameTimeMicroseconds));
        c.U32At(at + kBgFrameTime + 4,
                static_cast<uint32_t>(static_cast<uint64_t>(bg->frameTimeMicroseconds) >> 32));
        for (int32_t id : bg->tileIds)
            c.I32(id);
        return true;
    });
    return c;
}

ChunkBuilder WriteFonts(std::span<const std::optional<FontRecord>> fonts, uint8_t dataVersion,
                        size_t entryCount) {
    using namespace graphic_layout;
    ChunkBuilder c(chunk::kFont);
    OffsetList(c, fonts, [&](const std::optional<FontRecord>& f) {
        if (!f) return false;
        const size_t countAt = FontGlyphCount(dataVersion);
        // The record takes in the glyph count and one 4-byte offset per glyph, so the glyph
        // records appended later start behind the complete table. The position of the count
        // depends on the version.
        const size_t at = NewRecord(c, countAt + 4 + 4 * f->glyphs.size());
        c.StringAt(at + kFontName, f->name);
        c.StringAt(at + kFontDisplayName, f->displayName);
        // Whole sizes go out as integers. A fractional size is written as a negated float where
        // the version allows it: 12.5 becomes the float -12.5, whose sign bit sets it apart from a
        // positive integer. In versions without float sizes the cast truncates, so 12.5 becomes
        // 12.
        if (f->size == std::floor(f->size) || !HasFloatFontSize(dataVersion))
            c.U32At(at + kFontSize, static_cast<uint32_t>(static_cast<int32_t>(f->size)));
        else
            c.F32At(at + kFontSize, -f->size);
        c.U32At(at + kFontBold, f->bold);
        c.U32At(at + kFontItalic, f->italic);
        // Three fields share one word: the first character from bit 0, the charset from bit 16,
        // the anti-alias value from bit 24. First character 32, charset 1 and anti-alias value 2
        // give 0x02010020.
        c.U32At(at + kFontRange, uint32_t{f->firstCharacter} | uint32_t{f->charset} << 16 |
                                     uint32_t{f->antiAliasPlusOne} << 24);
        c.U32At(at + kFontLast, static_cast<uint32_t>(f->lastCharacter));
        EntryOffsetAt(c, at + kFontEntry, f->entry, entryCount, true);
        c.F32At(at + kFontScaleX, f->scaleX);
        c.F32At(at + kFontScaleY, f->scaleY);
        if (HasFloatFontSize(dataVersion)) c.U32At(at + kFontExtra, f->extra);
        c.U32At(at + countAt, static_cast<uint32_t>(f->glyphs.size()));
        for (size_t g = 0; g < f->glyphs.size(); ++g) {
            const FontGlyph& glyph = f->glyphs[g];
            // kGlyphKerning is where the kerning pairs start, so it is also the size of the fixed
            // glyph part; the pairs appended below land there.
            const size_t r = NewRecord(c, kGlyphKerning);
            c.OffsetAt(at + countAt + 4 + 4 * g, r);
            c.U16At(r + kGlyphCharacter, glyph.character);
            const std::pair<uint32_t, int16_t> halves[] = {
                {kGlyphX, glyph.x},           {kGlyphY, glyph.y},         {kGlyphWidth, glyph.width},
                {kGlyphHeight, glyph.height}, {kGlyphShift, glyph.shift}, {kGlyphOffset, glyph.offset}};
            for (const auto& [field, value] : halves)
                c.U16At(r + field, static_cast<uint16_t>(value));
            // The count field has 16 bits: 65536 pairs would be stored as 0 while the pairs
            // themselves were still appended.
            if (glyph.kerning.size() > UINT16_MAX)
                throw PackError("a glyph has more than 65535 kerning pairs");
            c.U16At(r + kGlyphKerningCount, static_cast<uint16_t>(glyph.kerning.size()));
            for (const FontGlyph::Kerning& k : glyph.kerning) {
                c.U16(k.other);
                c.U16(static_cast<uint16_t>(k.amount));
            }
        }
        return true;
    });
    return c;
}

ChunkBuilder WriteShaders(std::span<const std::optional<ShaderRecord>> shaders) {
    using namespace graphic_layout;
    ChunkBuilder c(chunk::kShdr);
    OffsetList(c, shaders, [&](const std::optional<ShaderRecord>& s) {
        if (!s) return false;
        // Blobs for other renderers are file offsets that only the file they came from can hold.
        if (s->vertexBlob || s->pixelBlob || s->blobPairs != decltype(s->blobPairs){} ||
            s->moreBlobs != decltype(s->moreBlobs){})
            throw PackError("shader " + std::string(s->name) + ": blobs for other renderers are not written");
        const size_t at = NewRecord(c, kShaderAttributes);
        c.StringAt(at + kShaderName, s->name);
        c.U32At(at + kShaderType, s->type | (s->extended ? kShaderExtendedBit : 0));
        for (size_t t = 0; t < s->texts.size(); ++t)
            c.StringAt(at + kShaderTexts + 4 * t, s->texts[t]);
        c.U32At(at + kShaderAttributeCount, static_cast<uint32_t>(s->attributes.size()));
        for (std::string_view name : s->attributes)
            c.String(name);
        if (!s->extended) return true;
        c.I32(s->version);
        // The check above let through only default blob fields, so zeroed space stands for them.
        // The blocks add up with the version: none at 0, the pairs at 1, both from 2 on.
        if (s->version >= 1) NewRecord(c, 4 * s->blobPairs.size());
        if (s->version >= 2) NewRecord(c, 4 * s->moreBlobs.size());
        return true;
    });
    return c;
}

ChunkBuilder WriteSounds(std::span<const std::optional<SoundRecord>> sounds) {
    using namespace audio_layout;
    ChunkBuilder c(chunk::kSond);
    OffsetList(c, sounds, [&](const std::optional<SoundRecord>& s) {
        if (!s) return false;
        const size_t at = NewRecord(c, kRecordSize);
        c.StringAt(at + kName, s->name);
        c.U32At(at + kStorage, static_cast<uint32_t>(s->storage));
        c.StringAt(at + kFileName, s->fileName);
        c.F32At(at + kGain, s->gain);
        c.U32At(at + kGroup, static_cast<uint32_t>(s->group));
        c.U32At(at + kDataIndex, static_cast<uint32_t>(s->dataIndex));
        return true;
    });
    return c;
}

ChunkBuilder WriteAudioGroups(std::span<const std::string_view> names) {
    ChunkBuilder c(chunk::kAgrp);
    DenseList(c, names, [&](std::string_view name) { c.String(name); });
    return c;
}

ChunkBuilder WriteAudioData(std::span<const std::span<const uint8_t>> data) {
    ChunkBuilder c(chunk::kAudo);
    DenseList(c, data, [&](std::span<const uint8_t> bytes) {
        // The slot's offset points at this length word, not at the first data byte.
        c.U32(static_cast<uint32_t>(bytes.size()));
        Bytes(c, bytes);
    });
    return c;
}

// The layout has no offset table and has to be walked in order, so the counts and the sequence
// carry all the structure: entry names first, then each language with its texts in entry order.
ChunkBuilder WriteLanguages(const LanguageTable& t) {
    ChunkBuilder c(chunk::kLang);
    c.U32(t.unread);
    c.U32(static_cast<uint32_t>(t.languages.size()));
    c.U32(static_cast<uint32_t>(t.entryNames.size()));
    for (std::string_view name : t.entryNames)
        c.String(name);
    for (const LanguageTable::Language& lang : t.languages) {
        // A text belongs to its entry by position alone and no count is stored per language, so a
        // shorter list would shift everything after it. An untranslated entry is an empty
        // optional, not a missing element.
        if (lang.texts.size() != t.entryNames.size())
            throw PackError("language " + std::string(lang.name) + " has not one text per entry");
        c.String(lang.name);
        c.String(lang.region);
        for (const std::optional<std::string_view>& text : lang.texts) {
            if (text) {
                c.String(*text);
            } else {
                // Holds the place of the absent text so that later texts keep their positions.
                c.U32(0);
            }
        }
    }
    return c;
}

ChunkBuilder WriteExtensions(std::span<const std::optional<ExtensionPackage>> packages) {
    using namespace extension_layout;
    ChunkBuilder c(chunk::kExtn);
    OffsetList(c, packages, [&](const std::optional<ExtensionPackage>& p) {
        if (!p) return false;
        c.String(p->name);
        c.String(p->text1);
        c.String(p->text2);
        // The file list, and the function list within each file, are nested offset lists: their
        // tables and records are appended inside the package, behind its three strings.
        DenseList(c, std::span<const ExtensionFile>(p->files), [&](const ExtensionFile& f) {
            c.String(f.fileName);
            c.String(f.finalFunction);
            c.String(f.initFunction);
            c.I32(f.kind);
            DenseList(c, std::span<const ExtensionFunction>(f.functions), [&](const ExtensionFunction& fn) {
                c.String(fn.name);
                c.I32(fn.id);
                c.I32(fn.callingKind);
                c.I32(fn.returnType);
                c.String(fn.externalName);
                // The loop below would write no types for a negative count, leaving a stored count
                // that does not match the data.
                if (fn.argumentCount < 0)
                    throw PackError("extension function " + std::string(fn.name) +
                                    ": negative argument count");
                c.I32(fn.argumentCount);
                // The count decides, not the type list: a count of 3 with 2 types writes the third
                // as 0, and types beyond the count are left out.
                for (int32_t a = 0; a < fn.argumentCount; ++a)
                    c.I32(static_cast<size_t>(a) < fn.argumentTypes.size() ? fn.argumentTypes[a] : 0);
            });
        });
        return true;
    });
    return c;
}

} // namespace vornak::pack

namespace vornak::pack {

// The push order is the chunk order. A chunk is left out when its list is empty, though a list
// made up of empty slots is still written. Writers that refer to texture-page entries get only
// their number, so the entry list must not change until its own chunk has been built.
void AppendLeadingResourceChunks(const GameResources& r, const GameHeader& h,
                                 std::vector<ChunkBuilder>& out) {
    const bool version2 = h.Version2();
    const size_t entries = r.pageEntries.entries.size();
    if (!r.languages.entryNames.empty() || !r.languages.languages.empty())
        out.push_back(WriteLanguages(r.languages));
    if (!r.extensions.empty()) out.push_back(WriteExtensions(r.extensions));
    if (!r.sounds.empty()) out.push_back(WriteSounds(r.sounds));
    if (!r.audioGroups.empty()) out.push_back(WriteAudioGroups(r.audioGroups));
    if (!r.sprites.empty()) out.push_back(WriteSprites(r.sprites, version2, entries));
    if (!r.backgrounds.empty()) out.push_back(WriteBackgrounds(r.backgrounds, version2, entries));
    if (!r.shaders.empty()) out.push_back(WriteShaders(r.shaders));
    if (!r.fonts.empty()) out.push_back(WriteFonts(r.fonts, h.bytecodeVersion, entries));
    if (entries) out.push_back(WriteTexturePageEntries(r.pageEntries.entries));
    if (!r.textureGroups.empty()) out.push_back(WriteTextureGroups(r.textureGroups));
    if (!r.embeddedImages.empty()) out.push_back(WriteEmbeddedImages(r.embeddedImages, entries));
}

// The page record layout follows the same Version2 flag as the sprites and backgrounds, so this
// call needs the header that was given to AppendLeadingResourceChunks.
void AppendTrailingResourceChunks(const GameResources& r, const GameHeader& h,
                                  std::vector<ChunkBuilder>& out) {
    if (!r.texturePages.empty()) out.push_back(WriteTexturePages(r.texturePages, h.Version2()));
    if (!r.audioData.empty()) out.push_back(WriteAudioData(r.audioData));
}

} // namespace vornak::pack
