/*
 * Turns the sprite chunk into SpriteRecords. ReadSprites walks the offset list and hands
 * ReadSprite the start and end of a record; after the fixed fields, the frame-count word decides
 * between the plain bitmap form and the extended form, whose kind word picks ReadBitmap,
 * ReadVector or ReadSkeleton. Frames become indices through TexturePageEntries, so the
 * texture-page entries must be read first. Masks, texts and kind data are spans into the file
 * behind the chunk, so that file must outlive the records. Counts and lengths that do not fit end
 * the read through chunk.Fail.
 */
#include "engine/data/sprite_chunk.h"

#include "engine/data/chunk_reader.h"
#include "engine/data/record_reading.h"
#include "engine/data/texture_chunks.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vornak {

namespace {

// Compares contents, because std::span has no operator== and equal records may view different
// buffers.
bool SameBytes(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    return std::ranges::equal(a, b);
}

/// The texture-page entries named by `count` offsets from `at`.
std::vector<int32_t> EntryList(const ChunkReader& chunk, size_t at, uint32_t count,
                               const TexturePageEntries& entries) {
    // The count is widened before the multiply: 0x40000000 * 4 would be 0 in 32 bits. The check
    // also comes before the vector is sized from the count.
    chunk.Require(at, uint64_t{count} * 4, "frame entry offsets");
    std::vector<int32_t> frames(count);
    for (uint32_t i = 0; i < count; ++i)
        frames[i] = entries.IndexFrom(chunk, at + 4 * size_t{i}, "frame entry");
    return frames;
}

/// A count word at `at`; throws when that many `elementSize`-byte elements cannot follow it.
uint32_t CountAt(const ChunkReader& chunk, size_t at, uint64_t elementSize, std::string_view field) {
    const uint32_t n = chunk.U32(at, field);
    // The 4 is the count word itself. With 20 bytes from `at` to the chunk end and 4-byte
    // elements, (20 - 4) / 4 = 4, so a count of 5 fails.
    if (elementSize != 0 && n > (chunk.End() - at - 4) / elementSize)
        chunk.Fail(at, std::string(field) + " of " + std::to_string(n) + " does not fit in the chunk");
    return n;
}

// Reads frame offsets, a mask count and then the masks, packed without gaps. With `countFirst` the
// frame count is a word at `at` and replaces the `frameCount` argument; the plain form has already
// read it from the fixed fields.
void ReadBitmap(const ChunkReader& chunk, size_t at, bool countFirst, uint32_t frameCount, SpriteRecord& s,
                const TexturePageEntries& entries) {
    if (countFirst) {
        frameCount = CountAt(chunk, at, 4, "frame count");
        at += 4;
    }
    s.frames = EntryList(chunk, at, frameCount, entries);
    at += 4 * size_t{frameCount};
    const int32_t maskCount = chunk.I32(at, "mask count");
    // Without masks the sprite's size is not checked, so a negative size is refused only when
    // masks depend on it.
    if (maskCount <= 0) return;
    // Must come before the casts below, which would turn a width of -1 into 2^64 - 1.
    if (s.width < 0 || s.height < 0) chunk.Fail(at, "a sprite with masks has a negative size");
    const uint64_t maskSize = uint64_t(s.width) * uint64_t(s.height);
    // The zero test also guards the division. For 16 x 16 masks of 256 bytes with 1000 bytes after
    // the count word, 1000 / 256 = 3 masks fit and a count of 4 fails.
    if (maskSize == 0 || static_cast<uint64_t>(maskCount) > (chunk.End() - at - 4) / maskSize)
        chunk.Fail(at, "mask count of " + std::to_string(maskCount) + " masks of " +
                           std::to_string(maskSize) + " bytes does not fit in the chunk");
    at += 4;
    for (int32_t m = 0; m < maskCount; ++m, at += maskSize)
        s.masks.emplace_back(chunk.File() + at, maskSize);
}

// The two texts lie back to back after a header whose length depends on the version, and what
// remains up to `end` becomes kindData. A version above 2 leaves the texts and kindData empty but
// still yields a record.
void ReadSkeleton(const ChunkReader& chunk, size_t at, size_t end, SpriteRecord& s) {
    using namespace sprite_layout;
    s.kindVersion = chunk.I32(at + kSkeletonVersion, "skeleton version");
    if (s.kindVersion > kMaxSkeletonVersion) return; // no skeleton is made from other versions
    const uint32_t textLength = chunk.U32(at + kSkeletonTextLength, "skeleton text length");
    const uint32_t atlasLength = chunk.U32(at + kAtlasTextLength, "atlas text length");
    if (s.kindVersion == 2) s.skeletonPageCount = chunk.I32(at + kSkeletonPageCount, "skeleton page count");
    const size_t data = at + SkeletonDataOffset(s.kindVersion);
    // `data > end` is tested first because `end - data` would wrap otherwise, and the lengths are
    // added in 64 bits. With 84 bytes left, texts of 50 and 40 bytes fail.
    if (data > end || uint64_t{textLength} + atlasLength > end - data)
        chunk.Fail(at + kSkeletonTextLength, "skeleton texts of " + std::to_string(textLength) + " and " +
                                                 std::to_string(atlasLength) +
                                                 " bytes run past the sprite record");
    s.skeletonText = {chunk.File() + data, textLength};
    s.atlasText = {chunk.File() + data + textLength, atlasLength};
    s.kindData = {chunk.File() + data + textLength + atlasLength, end - data - textLength - atlasLength};
    // Version 2 keeps the whole remainder, and the image words below exist only in the longer
    // header of the older versions.
    if (s.kindVersion == 2) return;
    // The older versions store one page image, its length and size given up front.
    const uint32_t imageLength = chunk.U32(at + kSkeletonImageLength, "skeleton image length");
    if (imageLength > s.kindData.size())
        chunk.Fail(at + kSkeletonImageLength,
                   "skeleton image of " + std::to_string(imageLength) + " bytes runs past the sprite record");
    // Cuts off whatever lies between the image and the next record, so that kindData is the image
    // alone.
    s.kindData = s.kindData.first(imageLength);
    s.skeletonImageWidth = chunk.I32(at + kSkeletonImageWidth, "skeleton image width");
    s.skeletonImageHeight = chunk.I32(at + kSkeletonImageHeight, "skeleton image height");
}

// From version 8 on, a counted list of texture entries stands between the version word and the
// vector data. Older versions leave `frames` empty, so FrameCount gives 0 for them.
void ReadVector(const ChunkReader& chunk, size_t at, size_t end, SpriteRecord& s,
                const TexturePageEntries& entries) {
    s.kindVersion = chunk.I32(at, "vector version");
    at += 4;
    if (s.kindVersion > 7) {
        const uint32_t count = CountAt(chunk, at, 4, "vector texture count");
        s.frames = EntryList(chunk, at + 4, count, entries);
        at += 4 + 4 * size_t{count};
    }
    // CountAt bounds the list by the chunk, not by this record, so a long list can pass `end`;
    // `end - at` would then wrap.
    if (at > end) chunk.Fail(at, "vector data starts past the sprite record");
    s.kindData = {chunk.File() + at, end - at};
}

// `end` bounds only vector and skeleton data, which have no overall length of their own; bitmap
// data is measured by its counts against the chunk.
SpriteRecord ReadSprite(const ChunkReader& chunk, uint32_t at, size_t end, bool version2,
                        const TexturePageEntries& entries) {
    using namespace sprite_layout;
    SpriteRecord s;
    s.name = chunk.StringIn(at + kName, "sprite name");
    const auto i32 = [&](uint32_t field) { return static_cast<int32_t>(chunk.Word(at + field)); };
    s.width = i32(kWidth);
    s.height = i32(kHeight);
    s.bboxLeft = i32(kBboxLeft);
    s.bboxRight = i32(kBboxRight);
    s.bboxBottom = i32(kBboxBottom);
    s.bboxTop = i32(kBboxTop);
    s.transparent = i32(kTransparent) != 0;
    s.smooth = i32(kSmooth) != 0;
    s.preload = i32(kPreload) != 0;
    s.bboxMode = i32(kBboxMode);
    s.collisionKind = i32(kCollisionKind);
    s.originX = i32(kOriginX);
    s.originY = i32(kOriginY);
    const int32_t frameCount = i32(kFrameCount);
    // -1 marks the extended form; any other value is the frame count itself, and the kind stays
    // Bitmap.
    if (frameCount != -1) {
        if (frameCount < 0)
            chunk.Fail(at + kFrameCount, "frame count " + std::to_string(frameCount) + " is negative");
        ReadBitmap(chunk, at + kPlainKindData, false, static_cast<uint32_t>(frameCount), s, entries);
        return s;
    }
    s.extended = true;
    s.version = chunk.I32(at + kVersion, "sprite version");
    const int32_t kind = chunk.I32(at + kKind, "sprite kind");
    if (version2) {
        s.playbackSpeed = chunk.F32(at + kPlaybackSpeed, "playback speed");
        s.playbackSpeedKind = chunk.I32(at + kPlaybackSpeedKind, "playback speed kind");
    }
    // The two playback words push the kind data from 68 to 76. Without them the record keeps its
    // default speed of 30.
    const size_t data = at + ExtendedKindData(version2);
    switch (kind) {
    case 0:
        // Differs from the script: refused without the version-2 format, the only one that holds
        // the extended form's frame count (otherwise undefined).
        if (!version2) chunk.Fail(at + kKind, "an extended bitmap sprite needs the version-2 format");
        ReadBitmap(chunk, data, true, 0, s, entries);
        break;
    case 1:
        s.kind = SpriteKind::Vector;
        ReadVector(chunk, data, end, s, entries);
        break;
    case 2:
        s.kind = SpriteKind::Skeleton;
        ReadSkeleton(chunk, data, end, s);
        break;
    default:
        chunk.Fail(at + kKind, "sprite kind " + std::to_string(kind) + " is not 0, 1 or 2");
    }
    return s;
}

} // namespace

// The point of a rectangle farthest from any origin is a corner, so four distances are enough. A
// 32 x 32 sprite with its origin at (16, 16) gives sqrt(512) = 22.6, returned as 22.
int32_t SpriteRecord::BoundingRadius() const {
    float largest = 0;
    for (int cx : {0, width})
        for (int cy : {0, height}) {
            const float dx = static_cast<float>(cx - originX), dy = static_cast<float>(cy - originY);
            largest = std::max(largest, std::sqrt(dx * dx + dy * dy));
        }
    return static_cast<int32_t>(largest);
}

bool SpriteRecord::operator==(const SpriteRecord& o) const {
    return name == o.name && width == o.width && height == o.height && bboxLeft == o.bboxLeft &&
           bboxRight == o.bboxRight && bboxBottom == o.bboxBottom && bboxTop == o.bboxTop &&
           transparent == o.transparent && smooth == o.smooth && preload == o.preload &&
           bboxMode == o.bboxMode && collisionKind == o.collisionKind && originX == o.originX &&
           originY == o.originY && extended == o.extended && version == o.version && kind == o.kind &&
           playbackSpeed == o.playbackSpeed && playbackSpeedKind == o.playbackSpeedKind &&
           frames == o.frames && std::ranges::equal(masks, o.masks, SameBytes) &&
           kindVersion == o.kindVersion && skeletonPageCount == o.skeletonPageCount &&
           skeletonImageWidth == o.skeletonImageWidth && skeletonImageHeight == o.skeletonImageHeight &&
           SameBytes(skeletonText, o.skeletonText) && SameBytes(atlasText, o.atlasText) &&
           SameBytes(kindData, o.kindData);
}

std::vector<std::optional<SpriteRecord>> ReadSprites(const ChunkReader& chunk, bool version2,
                                                     const TexturePageEntries& entries) {
    using namespace sprite_layout;
    return ReadBoundedOffsetList<SpriteRecord>(
        chunk, chunk.Begin(), kFixedSize, "sprite",
        [&](uint32_t at, size_t end) { return ReadSprite(chunk, at, end, version2, entries); });
}

} // namespace vornak
