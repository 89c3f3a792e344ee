#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vornak {

class ChunkReader;
struct TexturePageEntries;

enum class SpriteKind : int32_t { Bitmap = 0, Vector = 1, Skeleton = 2 };

/// A skeleton sprite's frame count: its frames are poses, never counted out.
inline constexpr int32_t kSkeletonFrameCount = 0x7FFFFFFF;

/// One sprite of SPRT. Frames are indices into the texture-page entries; masks and the
/// vector and skeleton data view the loaded file.
struct SpriteRecord {
    std::string_view name;
    int32_t width = 0, height = 0;
    int32_t bboxLeft = 0, bboxRight = 0, bboxBottom = 0, bboxTop = 0;
    bool transparent = false, smooth = false, preload = false;
    int32_t bboxMode = 0;
    int32_t collisionKind = 0; ///< 1 precise, 2 rotated rectangle
    int32_t originX = 0, originY = 0;
    bool extended = false; ///< the record has the extended form (frame-count word -1)
    int32_t version = 0;   ///< extended form: kept as written, not read
    SpriteKind kind = SpriteKind::Bitmap;
    float playbackSpeed = 30.0f;   ///< extended form with the version-2 format
    int32_t playbackSpeedKind = 0; ///< extended form with the version-2 format
    std::vector<int32_t> frames;   ///< bitmap frames, or the vector sprite's textures
    /// Bitmap: the stored collision masks, each width x height bytes (1 solid, 0 clear).
    std::vector<std::span<const uint8_t>> masks;
    int32_t kindVersion = 0; ///< vector and skeleton: the version word of the kind data
    /// Skeleton of version 2: the number of page images stored after the texts.
    int32_t skeletonPageCount = 0;
    /// Skeleton of versions 0 and 1: the size of its one page image, whose bytes are kindData.
    int32_t skeletonImageWidth = 0, skeletonImageHeight = 0;
    /// Skeleton: the skeleton and atlas texts.
    std::span<const uint8_t> skeletonText, atlasText;
    /// Vector: the vector data; skeleton: what follows the two texts. Both run to the next
    /// record or the end of the chunk.
    std::span<const uint8_t> kindData;

    bool OneMaskPerFrame() const { return !masks.empty() && masks.size() == frames.size(); }
    int32_t FrameCount() const {
        return kind == SpriteKind::Skeleton ? kSkeletonFrameCount : static_cast<int32_t>(frames.size());
    }
    /// The largest distance from the origin to a corner of the frame, truncated.
    int32_t BoundingRadius() const;
    bool operator==(const SpriteRecord& other) const;
};

/// The SPRT layout, shared by reader and writer.
namespace sprite_layout {
inline constexpr uint32_t kName = 0;
inline constexpr uint32_t kWidth = 4;
inline constexpr uint32_t kHeight = 8;
inline constexpr uint32_t kBboxLeft = 12;
inline constexpr uint32_t kBboxRight = 16;
inline constexpr uint32_t kBboxBottom = 20;
inline constexpr uint32_t kBboxTop = 24;
inline constexpr uint32_t kTransparent = 28;
inline constexpr uint32_t kSmooth = 32;
inline constexpr uint32_t kPreload = 36;
inline constexpr uint32_t kBboxMode = 40;
inline constexpr uint32_t kCollisionKind = 44;
inline constexpr uint32_t kOriginX = 48;
inline constexpr uint32_t kOriginY = 52;
inline constexpr uint32_t kFrameCount = 56; // -1 marks the extended form
inline constexpr uint32_t kPlainKindData = 60;
inline constexpr uint32_t kVersion = 60;
inline constexpr uint32_t kKind = 64;
inline constexpr uint32_t kPlaybackSpeed = 68;     // version-2 format only
inline constexpr uint32_t kPlaybackSpeedKind = 72; // version-2 format only
constexpr uint32_t ExtendedKindData(bool version2) {
    return version2 ? 76 : 68;
}
inline constexpr uint32_t kFixedSize = 60;

// Skeleton kind data: version, the two text lengths, then version-dependent words and the data.
inline constexpr uint32_t kSkeletonVersion = 0;
inline constexpr uint32_t kSkeletonTextLength = 4;
inline constexpr uint32_t kAtlasTextLength = 8;
inline constexpr uint32_t kSkeletonPageCount = 12;   ///< version 2 only
inline constexpr uint32_t kSkeletonImageLength = 12; ///< versions 0 and 1
inline constexpr uint32_t kSkeletonImageWidth = 16;  ///< versions 0 and 1
inline constexpr uint32_t kSkeletonImageHeight = 20; ///< versions 0 and 1
constexpr uint32_t SkeletonDataOffset(int32_t version) {
    return version < 2 ? 24 : 16;
}
inline constexpr int32_t kMaxSkeletonVersion = 2;
} // namespace sprite_layout

/// SPRT: an offset list of sprite records; an empty slot stays empty.
std::vector<std::optional<SpriteRecord>> ReadSprites(const ChunkReader& chunk, bool version2,
                                                     const TexturePageEntries& entries);

} // namespace vornak
