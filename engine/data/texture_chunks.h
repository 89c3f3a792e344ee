#pragma once

#include "engine/data/png_codec.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vornak {

class ChunkReader;

/// Where an image lies on its texture page and how it sits in its full frame (TPAG).
struct TexturePageEntry {
    int16_t x = 0, y = 0;                  ///< the rectangle on the page
    int16_t width = 0, height = 0;         ///< its size on the page
    int16_t cropX = 0, cropY = 0;          ///< the cropped image's place in the full frame
    int16_t cropWidth = 0, cropHeight = 0; ///< the cropped image's drawn size
    int16_t frameWidth = 0, frameHeight = 0;
    int16_t texture = 0; ///< index into the TXTR list
    bool operator==(const TexturePageEntry&) const = default;
};

/// How a texture record's image data is stored.
enum class TextureEncoding : uint8_t { Png, Raw16, Raw32, Unknown };

/// One texture page of TXTR. Loading reads only its image's header (size and encoding); the image
/// decodes each time its pixels are needed (TexturePage_Decode): once for its texture, which keeps
/// them, and again only when the texture was flushed or a frame is read back. A page whose image
/// does not decode says why in `error`; entries on it draw nothing. Main thread only.
struct TexturePage {
    uint32_t flags = 0; ///< bit 0 is handed to the texture creation
    uint32_t mip = 0;   ///< version-2 format only
    TextureEncoding encoding = TextureEncoding::Unknown;
    std::span<const uint8_t> data;  ///< the stored image, bounded by the next image or the chunk end
    uint32_t index = 0;             ///< its place in the TXTR list
    uint32_t dataOffset = 0;        ///< where its image data lies in the file
    uint32_t width = 0, height = 0; ///< from the image's header
    RgbaImage image;                ///< the image a writer packs; a read page keeps none (its texture has it)
    mutable std::string error;
    mutable uint32_t decodes = 0; ///< how often its image was decoded
};

/// A texture group of TGIN: lists of indices into the TXTR list, the sprite, font and
/// background tables.
struct TextureGroup {
    std::string_view name;
    std::vector<uint32_t> textures, sprites, skeletonSprites, fonts, tilesets;
    bool operator==(const TextureGroup&) const = default;
};

/// A named built-in image of EMBI.
struct EmbeddedImage {
    std::string_view name;
    uint32_t entry = 0; ///< index into the texture-page entries
    bool operator==(const EmbeddedImage&) const = default;
};

/// The texture-page entries of TPAG, in list order, and where each lies in the file:
/// sprites, backgrounds and fonts refer to entries by file offset.
struct TexturePageEntries {
    std::vector<TexturePageEntry> entries;
    std::unordered_map<uint32_t, uint32_t> indexAt; ///< file offset -> index

    /// The index of the entry whose offset the word at `field` of `chunk` holds. Differs from the
    /// script: throws unless it names an entry of the list (there any address is taken). 0 gives -1
    /// when `optional`.
    int32_t IndexFrom(const ChunkReader& chunk, size_t field, std::string_view what,
                      bool optional = false) const;
};

/// The TPAG, TXTR, TGIN and EMBI layouts, shared by reader and writer.
namespace texture_layout {
inline constexpr uint32_t kEntrySize = 22; // eleven signed 16-bit fields in TexturePageEntry order

inline constexpr uint32_t kRecordFlags = 0;
inline constexpr uint32_t kRecordMip = 4; // version-2 format only
constexpr uint32_t RecordDataOffset(bool version2) {
    return version2 ? 8 : 4;
}
constexpr uint32_t RecordSize(bool version2) {
    return version2 ? 12 : 8;
}

// A raw image block: the magic, width, height, format word, then the pixels.
inline constexpr char kRawMagic[5] = "RAW ";
inline constexpr uint32_t kRawWidth = 4;
inline constexpr uint32_t kRawHeight = 8;
inline constexpr uint32_t kRawFormat = 12;
inline constexpr uint32_t kRawPixels = 16;
inline constexpr uint32_t kRawFormat16 = 1; ///< any other format word: 32-bit pixels

inline constexpr uint32_t kGroupVersion = 0;
inline constexpr uint32_t kGroupCount = 4;
inline constexpr uint32_t kGroupOffsets = 8;
inline constexpr uint32_t kMaxGroupVersion = 1;
inline constexpr uint32_t kGroupName = 0;
inline constexpr uint32_t kGroupLists = 4; // five list offsets follow the name
inline constexpr uint32_t kGroupRecordSize = 24;

inline constexpr uint32_t kEmbeddedVersion = 0;
inline constexpr uint32_t kEmbeddedCount = 4;
inline constexpr uint32_t kEmbeddedPairs = 8;
inline constexpr uint32_t kSupportedEmbeddedVersion = 1;
} // namespace texture_layout

TexturePageEntries ReadTexturePageEntries(const ChunkReader& chunk);

/// Reads every page's header; a page whose header is unreadable is reported on the error console
/// and left empty. Entries whose texture index names no page are reported on the error console
/// ("what!!!!") and kept, as the engine does.
std::vector<TexturePage> ReadTexturePages(const ChunkReader& chunk, bool version2,
                                          const TexturePageEntries& entries);

/// Decodes one stored image: a PNG image or a raw block. Returns the reason on failure.
std::string DecodeTextureImage(std::span<const uint8_t> data, TextureEncoding& encoding, RgbaImage& image);
/// Reads only a stored image's header: its encoding and size, checked as decoding checks them.
std::string ReadTextureSize(std::span<const uint8_t> data, TextureEncoding& encoding, uint32_t& width,
                            uint32_t& height);
/// Decodes a loaded page's image into `image` (a failure is reported on the error console the
/// first time). True when it decoded. Main thread only.
bool TexturePage_Decode(const TexturePage& page, RgbaImage& image);

/// A version above 1 leaves the table empty.
std::vector<TextureGroup> ReadTextureGroups(const ChunkReader& chunk);

/// The image whose name is `name`, or with `partial` the first whose name contains it; null
/// when none.
const EmbeddedImage* EmbeddedImage_Find(std::span<const EmbeddedImage> images, std::string_view name,
                                        bool partial);

/// A version other than 1 leaves the table empty.
std::vector<EmbeddedImage> ReadEmbeddedImages(const ChunkReader& chunk, const TexturePageEntries& entries);

} // namespace vornak
