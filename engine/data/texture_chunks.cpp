/*
 * Reads texture-page entries, texture pages, texture groups and embedded images from their chunks,
 * and decodes page images on demand. ReadTexturePageEntries comes first, because its map from file
 * offset to index resolves the references that other readers pass to IndexFrom. ReadTexturePages
 * reads only image headers and keeps spans into the file, so the file must stay loaded while pages
 * can still be decoded. TexturePage_Decode later produces the pixels through DecodeTextureImage.
 * Bad offsets end the read through chunk.Fail, whereas an unreadable image only marks its own page
 * with an error text.
 */
#include "engine/data/texture_chunks.h"

#include "engine/core/report/console.h"
#include "engine/data/chunk_reader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vornak {

namespace {

// Uses memcpy because a header inside the file need not be 4-byte aligned. The word is taken in
// the host's byte order.
uint32_t Le32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

/// The raw block's size and pixel width from its header, checked against the bytes it holds.
std::string ReadRawSize(std::span<const uint8_t> data, TextureEncoding& encoding, uint32_t& w, uint32_t& h) {
    using namespace texture_layout;
    // Also keeps the later `data.size() - kRawPixels` from wrapping below zero.
    if (data.size() < kRawPixels)
        return "raw image block of " + std::to_string(data.size()) + " bytes has no header";
    w = Le32(data.data() + kRawWidth);
    h = Le32(data.data() + kRawHeight);
    const bool small = Le32(data.data() + kRawFormat) == kRawFormat16;
    encoding = small ? TextureEncoding::Raw16 : TextureEncoding::Raw32;
    const uint64_t pixelCount = uint64_t{w} * h;
    const uint64_t stored = pixelCount * (small ? 2 : 4);
    // Surplus bytes are accepted, because a page's span runs on to the next image. A 64 x 64 image
    // of 16-bit pixels needs 64 * 64 * 2 = 8192 bytes after the header.
    if (pixelCount == 0 || stored > data.size() - kRawPixels)
        return "raw image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels needs " +
               std::to_string(stored) + " bytes, " + std::to_string(data.size() - kRawPixels) + " remain";
    return {};
}

// Assigns `image` only at the very end, so every error return leaves it as the caller passed it.
std::string DecodeRaw(std::span<const uint8_t> data, TextureEncoding& encoding, RgbaImage& image) {
    using namespace texture_layout;
    uint32_t w = 0, h = 0;
    if (std::string error = ReadRawSize(data, encoding, w, h); !error.empty()) return error;
    const bool small = encoding == TextureEncoding::Raw16;
    const uint64_t pixelCount = uint64_t{w} * h;
    std::vector<uint8_t> pixels;
    try {
        pixels.resize(pixelCount * 4);
    } catch (const std::bad_alloc&) {
        // A failed allocation becomes an error text like a bad header does, so TexturePage_Decode
        // can report the page and leave it empty.
        return "not enough memory for a raw image of " + std::to_string(w) + " x " + std::to_string(h) +
               " pixels";
    }
    const uint8_t* in = data.data() + kRawPixels;
    if (small) {
        // 16-bit words, little-endian: red in bits 12-15, green 8-11, blue 4-7, alpha 0-3.
        for (uint64_t i = 0; i < pixelCount; ++i) {
            const unsigned word = in[2 * i] | in[2 * i + 1] << 8;
            // Multiplying by 17 spreads 0-15 evenly over 0-255, with 15 giving exactly 255. The
            // word 0xF80A becomes red 255, green 136, blue 0 and alpha 170.
            for (int c = 0; c < 4; ++c)
                pixels[4 * i + c] = static_cast<uint8_t>(((word >> (12 - 4 * c)) & 0xF) * 17);
        }
    } else {
        // 32-bit pixels are copied in their stored channel order, without any conversion.
        std::memcpy(pixels.data(), in, pixels.size());
    }
    image = {w, h, std::move(pixels)};
    return {};
}

constexpr const char* kNeitherImage = "image data is neither a PNG image nor a raw block";

void ReportEmptyPage(const TexturePage& page) {
    ReleaseConsole().Output("Texture %u (image data at %u) left empty: %s\n", page.index, page.dataOffset,
                            page.error.c_str());
}

} // namespace

int32_t TexturePageEntries::IndexFrom(const ChunkReader& chunk, size_t field, std::string_view what,
                                      bool optional) const {
    const uint32_t at = chunk.U32(field, what);
    // A 0 that is not optional falls through to the lookup and fails there, since
    // ReadTexturePageEntries admits no entry at offset 0.
    if (at == 0 && optional) return -1;
    const auto found = indexAt.find(at);
    if (found == indexAt.end())
        chunk.Fail(field, std::string(what) + " points at " + std::to_string(at) +
                              ", not at a texture-page entry of TPAG");
    return static_cast<int32_t>(found->second);
}

TexturePageEntries ReadTexturePageEntries(const ChunkReader& chunk) {
    using namespace texture_layout;
    TexturePageEntries out;
    const size_t b = chunk.Begin();
    const uint32_t count = chunk.Count(b, 4, "texture-page entry count");
    out.entries.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at =
            chunk.RecordOffset(b + 4 + 4 * static_cast<size_t>(i), kEntrySize, "texture-page entry offset");
        if (at == 0) chunk.Fail(b + 4 + 4 * static_cast<size_t>(i), "texture-page entry offset is 0");
        int16_t fields[11];
        // Eleven 2-byte fields make up the 22 bytes of kEntrySize. The assignment below fills the
        // struct by position, so the member order of TexturePageEntry must match the file.
        for (int f = 0; f < 11; ++f)
            fields[f] = static_cast<int16_t>(chunk.Half(at + 2 * f));
        TexturePageEntry& e = out.entries[i];
        e = {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5],
             fields[6], fields[7], fields[8], fields[9], fields[10]};
        // emplace keeps the first index when two slots hold the same offset: if slots 3 and 7
        // agree, IndexFrom gives 3. Both entries stay in the list, so indices still match list
        // positions.
        out.indexAt.emplace(at, i);
    }
    return out;
}

// Both outputs are reset first, so data of neither kind leaves an empty image and the encoding
// Unknown. The encoding is set as soon as the kind is recognised, even if decoding then fails.
std::string DecodeTextureImage(std::span<const uint8_t> data, TextureEncoding& encoding, RgbaImage& image) {
    image = {};
    encoding = TextureEncoding::Unknown;
    if (Png_HasSignature(data)) {
        encoding = TextureEncoding::Png;
        return Png_Decode(data, image);
    }
    if (data.size() >= 4 && std::memcmp(data.data(), texture_layout::kRawMagic, 4) == 0)
        return DecodeRaw(data, encoding, image);
    return kNeitherImage;
}

// Recognises the kinds in the same order as DecodeTextureImage. The two must change together, or a
// page could load under one encoding and decode under another.
std::string ReadTextureSize(std::span<const uint8_t> data, TextureEncoding& encoding, uint32_t& width,
                            uint32_t& height) {
    encoding = TextureEncoding::Unknown;
    width = height = 0;
    if (Png_HasSignature(data)) {
        encoding = TextureEncoding::Png;
        return Png_ReadSize(data, width, height);
    }
    if (data.size() >= 4 && std::memcmp(data.data(), texture_layout::kRawMagic, 4) == 0)
        return ReadRawSize(data, encoding, width, height);
    return kNeitherImage;
}

// An error is final: once loading or an earlier call has set it, later calls return false without
// decoding or reporting again. `error` and `decodes` are mutable, so this bookkeeping works on a
// const page.
bool TexturePage_Decode(const TexturePage& page, RgbaImage& image) {
    image = {};
    if (!page.error.empty()) return false;
    ++page.decodes;
    // Decoding writes to a copy, so the page keeps the encoding found at load.
    TextureEncoding encoding = page.encoding;
    page.error = DecodeTextureImage(page.data, encoding, image);
    if (!page.error.empty()) ReportEmptyPage(page);
    return !image.Empty();
}

// Works in two passes, because the end of one image's data is known only after the data offsets of
// all the pages have been collected.
std::vector<TexturePage> ReadTexturePages(const ChunkReader& chunk, bool version2,
                                          const TexturePageEntries& entries) {
    using namespace texture_layout;
    const size_t b = chunk.Begin();
    const uint32_t count = chunk.Count(b, 4, "texture count");
    std::vector<TexturePage> pages(count);
    std::vector<uint32_t> dataAt(count, 0);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t slot = b + 4 + 4 * static_cast<size_t>(i);
        const uint32_t at = chunk.RecordOffset(slot, RecordSize(version2), "texture record offset");
        if (at == 0) chunk.Fail(slot, "texture record offset is 0");
        pages[i].flags = chunk.Word(at + kRecordFlags);
        if (version2) pages[i].mip = chunk.Word(at + kRecordMip);
        dataAt[i] = chunk.RecordOffset(at + RecordDataOffset(version2), 0, "image data offset");
        if (dataAt[i] == 0) chunk.Fail(at + RecordDataOffset(version2), "image data offset is 0");
    }
    // Differs from the script: an image's data ends where the next image's begins, or at the end
    // of the chunk, not at a size taken from the data address. Only the headers are read here:
    // each image decodes when it is first needed.
    std::vector<uint32_t> starts = dataAt;
    std::sort(starts.begin(), starts.end());
    for (uint32_t i = 0; i < count; ++i) {
        // upper_bound finds the first start strictly greater, so pages that share one image each
        // get its full span. With offsets 500, 900, 500 and a chunk end of 1200, pages 0 and 2 get
        // 500 to 900 and page 1 gets 900 to 1200.
        const auto next = std::upper_bound(starts.begin(), starts.end(), dataAt[i]);
        const size_t end = next == starts.end() ? chunk.End() : *next;
        TexturePage& page = pages[i];
        page.index = i;
        page.dataOffset = dataAt[i];
        page.data = {chunk.File() + dataAt[i], end - dataAt[i]};
        page.error = ReadTextureSize(page.data, page.encoding, page.width, page.height);
        if (!page.error.empty()) ReportEmptyPage(page);
    }
    // The entries were read before the number of pages was known, so their texture indices are
    // compared with it here, with one message for each entry out of range.
    for (const TexturePageEntry& e : entries.entries)
        if (e.texture < 0 || static_cast<uint32_t>(e.texture) >= count) ReleaseConsole().Output("what!!!!\n");
    return pages;
}

std::vector<TextureGroup> ReadTextureGroups(const ChunkReader& chunk) {
    using namespace texture_layout;
    const size_t b = chunk.Begin();
    if (chunk.U32(b + kGroupVersion, "texture group version") > kMaxGroupVersion) return {};
    const uint32_t count = chunk.Count(b + kGroupCount, 4, "texture group count");
    std::vector<TextureGroup> groups(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = chunk.RecordOffset(b + kGroupOffsets + 4 * static_cast<size_t>(i),
                                               kGroupRecordSize, "texture group offset");
        if (at == 0) chunk.Fail(b + kGroupOffsets + 4 * static_cast<size_t>(i), "texture group offset is 0");
        TextureGroup& g = groups[i];
        g.name = chunk.StringIn(at + kGroupName, "texture group name");
        // The order here is the order of the five offsets in the file, at 4, 8, 12, 16 and 20
        // within the 24-byte record. Reordering the array would put indices into the wrong lists.
        std::vector<uint32_t>* lists[] = {&g.textures, &g.sprites, &g.skeletonSprites, &g.fonts, &g.tilesets};
        for (size_t l = 0; l < 5; ++l) {
            const size_t field = at + kGroupLists + 4 * l;
            const uint32_t list = chunk.RecordOffset(field, 4, "texture group list offset");
            if (list == 0) chunk.Fail(field, "texture group list offset is 0");
            const uint32_t n = chunk.Count(list, 4, "texture group list count");
            lists[l]->resize(n);
            // Indices are kept as stored and are not compared with the tables they refer to.
            for (uint32_t k = 0; k < n; ++k)
                (*lists[l])[k] = chunk.Word(list + 4 + 4 * static_cast<size_t>(k));
        }
    }
    return groups;
}

// The result points into the caller's `images` and lasts only as long as they do. With `partial`,
// an empty `name` matches the first image, because every string contains the empty one.
const EmbeddedImage* EmbeddedImage_Find(std::span<const EmbeddedImage> images, std::string_view name,
                                        bool partial) {
    for (const EmbeddedImage& image : images)
        if (partial ? image.name.find(name) != std::string_view::npos : image.name == name) return &image;
    return nullptr;
}

std::vector<EmbeddedImage> ReadEmbeddedImages(const ChunkReader& chunk, const TexturePageEntries& entries) {
    using namespace texture_layout;
    const size_t b = chunk.Begin();
    if (chunk.U32(b + kEmbeddedVersion, "embedded image version") != kSupportedEmbeddedVersion) return {};
    const uint32_t count = chunk.Count(b + kEmbeddedCount, 8, "embedded image count");
    std::vector<EmbeddedImage> images(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = b + kEmbeddedPairs + 8 * static_cast<size_t>(i);
        images[i].name = chunk.StringIn(at, "embedded image name");
        // The reference is not optional, so an offset of 0 fails instead of giving -1, and the
        // cast to unsigned keeps its value.
        images[i].entry = static_cast<uint32_t>(entries.IndexFrom(chunk, at + 4, "embedded image entry"));
    }
    return images;
}

} // namespace vornak
