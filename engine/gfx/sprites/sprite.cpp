/*
 * Builds sprites from frames held in memory and derives their textures, page entries, bounds and
 * collision masks. Strips, added frames, merges and copies of bitmaps all end in
 * RebuildFromBitmaps, which remakes the textures and entries first, then the bounds, then the
 * masks that use those bounds. A sprite whose frames lie on the game's texture pages has entries
 * but no bitmaps, so the mask builders make nothing for it. FrameIndex and MaskForImage turn a
 * fractional, possibly negative image number into a frame and its mask.
 */
#include "engine/gfx/sprites/sprite.h"

#include "engine/gfx/device/texture_table.h"

#include <algorithm>
#include <cmath>

namespace vornak {

namespace {

// Rounded up so that the circle never falls short of the corner: (3, 4) gives 5, (1, 1) gives 2.
// The 64-bit arguments keep the squares from overflowing.
int32_t CornerDistance(int64_t dx, int64_t dy) {
    return static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
}

// For a size of 0 the caller passes high as -1; raising it to 0 keeps the limits in the order
// std::clamp requires.
int32_t Clamp(int32_t value, int32_t high) {
    return std::clamp(value, 0, std::max(high, 0));
}

uint32_t g_latestShapeVersion = 0;

} // namespace

// One counter serves all sprites, so two sprites do not share a version. The first one given is 1;
// 0 means none was given yet.
uint32_t Sprite_NewShapeVersion() {
    return ++g_latestShapeVersion;
}

uint32_t Sprite_LatestShapeVersion() {
    return g_latestShapeVersion;
}

// Nearest-pixel scaling without blending: going from 4 columns to 2 takes columns 0 and 2, from 2
// to 4 takes 0, 0, 1, 1. An empty source gives an image of zero bytes in the requested size.
RgbaImage Bitmap_Resize(const RgbaImage& source, uint32_t width, uint32_t height) {
    if (source.width == width && source.height == height) return source;
    RgbaImage out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    if (source.Empty()) return out;
    for (uint32_t y = 0; y < height; ++y) {
        const uint32_t sy = static_cast<uint32_t>(static_cast<uint64_t>(y) * source.height / height);
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t sx = static_cast<uint32_t>(static_cast<uint64_t>(x) * source.width / width);
            std::copy_n(&source.pixels[(static_cast<size_t>(sy) * source.width + sx) * 4], 4,
                        &out.pixels[(static_cast<size_t>(y) * width + x) * 4]);
        }
    }
    return out;
}

CSprite::~CSprite() {
    FreeTextures();
}

// Entries still name the freed texture ids afterwards, so a caller that keeps the sprite alive
// must clear or rebuild them too.
void CSprite::FreeTextures() {
    for (int32_t& id : textures) {
        Texture_Free(id);
        id = -1;
    }
    textures.clear();
}

void CSprite::Clear() {
    ShapeChanged();
    FreeTextures();
    bitmaps.clear();
    entries.clear();
    masks.clear();
    vector.reset();
    skeleton.reset();
    kind = kSpriteKindBitmap;
    originX = originY = frameCount = bboxMode = boundingRadius = 0;
    width = height = 1;
    bbox = {0, 0, 0, 0};
    precise = transparent = preload = true;
    smooth = masksBuilt = ownsEntries = false;
}

// Mode 2 keeps the box as it was set, mode 1 takes the full frame and mode 0 fits the box to the
// opaque pixels of all bitmaps. The radius is updated in every mode: a 32 by 16 sprite with its
// origin at (0, 0) gets 36, from the corner at (32, 16).
void CSprite::ComputeBounds() {
    ShapeChanged();
    const int64_t w = width, h = height, ox = originX, oy = originY;
    boundingRadius = std::max({CornerDistance(ox, oy), CornerDistance(w - ox, oy), CornerDistance(ox, h - oy),
                               CornerDistance(w - ox, h - oy)});
    if (bboxMode == 2) return;
    if (!transparent || bboxMode == 1) bbox = {0, 0, width - 1, height - 1};
    if (frameCount == 0) bbox = {0, 0, 0, 0};
    if (bboxMode != 0 || bitmaps.empty()) return;
    // Starts inside out so that the first opaque rectangle replaces it: in a 32 by 32 sprite, left
    // is min(31, 4) = 4 and right is max(0, 20) = 20.
    BoundingBox total{width - 1, height - 1, 0, 0};
    for (const RgbaImage& bitmap : bitmaps) {
        BoundingBox box;
        if (!Bitmap_OpaqueRect(bitmap, 0, &box)) continue;
        total = {std::min(total.left, box.left), std::min(total.top, box.top),
                 std::max(total.right, box.right), std::max(total.bottom, box.bottom)};
    }
    bbox = total;
}

// Old masks go first, so every early return leaves the sprite with none and MaskForImage answers
// null.
void CSprite::BuildPreciseMasks() {
    masks.clear();
    masksBuilt = false;
    if (!precise || !transparent || frameCount == 0 || kind != kSpriteKindBitmap) return;
    if ((!entries.empty() && !ownsEntries) || bitmaps.empty()) return;
    masks.resize(bitmaps.size());
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        SpriteMask_Build(&masks[i], bitmaps[i], MaskKind::Precise, 0, bbox, nullptr);
    }
    masksBuilt = true;
}

// Mode 2 uses the requested box cut to the frame, mode 0 the union of the opaque rectangles under
// the tolerance, and other modes the full frame.
void CSprite::BuildCollisionMask(bool separate, int32_t mode, BoundingBox requested, MaskKind maskKind,
                                 uint8_t tolerance) {
    if (kind == kSpriteKindVector) return;
    ShapeChanged();
    masks.clear();
    masksBuilt = false;
    if ((!entries.empty() && !ownsEntries) || bitmaps.empty()) return;
    BoundingBox box{0, 0, width - 1, height - 1};
    if (mode == 2) {
        box = {Clamp(requested.left, width - 1), Clamp(requested.top, height - 1),
               Clamp(requested.right, width - 1), Clamp(requested.bottom, height - 1)};
    } else if (mode == 0) {
        bool any = false;
        for (const RgbaImage& bitmap : bitmaps) {
            BoundingBox frameBox;
            if (!Bitmap_OpaqueRect(bitmap, tolerance, &frameBox)) continue;
            // The first rectangle replaces the box instead of joining it, because a union with the
            // initial full frame could never get smaller.
            box =
                any ? BoundingBox{std::min(box.left, frameBox.left), std::min(box.top, frameBox.top),
                                  std::max(box.right, frameBox.right), std::max(box.bottom, frameBox.bottom)}
                    : frameBox;
            any = true;
        }
        if (!any) box = {0, 0, 0, 0};
    }
    // Trims the drawn area of owned frames. Each texture holds its whole frame unscaled, so page
    // and crop positions agree: opaque columns 4 to 20 give x and cropX 4 and a width of 17.
    // Tolerance 0 is used here, so the collision tolerance does not change what is drawn.
    if (mode == 0 && ownsEntries) {
        for (size_t i = 0; i < bitmaps.size() && i < entries.size(); ++i) {
            TexturePageEntry& e = entries[i];
            BoundingBox used;
            if (!Bitmap_OpaqueRect(bitmaps[i], 0, &used)) {
                e.cropX = e.cropY = 0;
                e.cropWidth = e.cropHeight = 1;
                continue;
            }
            e.x = static_cast<int16_t>(used.left);
            e.y = static_cast<int16_t>(used.top);
            e.cropX = static_cast<int16_t>(used.left);
            e.cropY = static_cast<int16_t>(used.top);
            e.width = e.cropWidth = static_cast<int16_t>(used.right - used.left + 1);
            e.height = e.cropHeight = static_cast<int16_t>(used.bottom - used.top + 1);
        }
    }
    masks.resize(bitmaps.size());
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        // Unless separate masks are wanted, later frames are given the first mask as their base.
        // It must be built before them, and the resize comes before the loop so that its address
        // stays valid.
        const SpriteMask* base = (separate || i == 0) ? nullptr : &masks[0];
        SpriteMask_Build(&masks[i], bitmaps[i], maskKind, tolerance, box, base);
    }
    masksBuilt = true;
}

void CSprite::RebuildFromBitmaps() {
    FreeTextures();
    entries.clear();
    for (const RgbaImage& bitmap : bitmaps) {
        const int32_t id = Texture_Create(static_cast<int32_t>(bitmap.width),
                                          static_cast<int32_t>(bitmap.height), bitmap.pixels.data());
        textures.push_back(id);
        const auto w = static_cast<int16_t>(bitmap.width), h = static_cast<int16_t>(bitmap.height);
        // Each frame has a texture to itself, so the entry starts at 0, 0 with no trimming. The
        // fields are 16 bits wide: sizes and texture ids must not exceed 32767.
        entries.push_back({0, 0, w, h, 0, 0, w, h, w, h, static_cast<int16_t>(id)});
    }
    // Set before the masks are built, since BuildPreciseMasks gives up on entries the sprite does
    // not own; the count is needed by both calls below.
    ownsEntries = true;
    frameCount = static_cast<int32_t>(bitmaps.size());
    ComputeBounds();
    BuildPreciseMasks();
}

// The first bitmap fixes the sprite's size and later ones are stretched to it. Every call
// recreates all textures, not just the new one.
void CSprite::AddFrame(RgbaImage frame) {
    if (frameCount == 0 || bitmaps.empty()) {
        width = static_cast<int32_t>(frame.width);
        height = static_cast<int32_t>(frame.height);
    }
    bitmaps.push_back(Bitmap_Resize(frame, static_cast<uint32_t>(width), static_cast<uint32_t>(height)));
    RebuildFromBitmaps();
}

bool CSprite::SetFromStrip(const RgbaImage& strip, int32_t frames, bool makePrecise, bool makeTransparent,
                           bool makeSmooth, bool makePreload, int32_t ox, int32_t oy) {
    Clear();
    frames = std::max(frames, 1);
    if (strip.Empty() || strip.width < static_cast<uint32_t>(frames)) return false;
    // Leftover columns are dropped: a strip 100 wide with 3 frames gives 33 each and ignores the
    // last column. The check above guarantees a width of at least 1.
    const uint32_t frameWidth = strip.width / static_cast<uint32_t>(frames);
    for (int32_t f = 0; f < frames; ++f) {
        RgbaImage frame{frameWidth, strip.height,
                        std::vector<uint8_t>(static_cast<size_t>(frameWidth) * strip.height * 4)};
        for (uint32_t y = 0; y < strip.height; ++y) {
            const size_t from =
                (static_cast<size_t>(y) * strip.width + static_cast<size_t>(f) * frameWidth) * 4;
            std::copy_n(&strip.pixels[from], static_cast<size_t>(frameWidth) * 4,
                        &frame.pixels[static_cast<size_t>(y) * frameWidth * 4]);
        }
        bitmaps.push_back(std::move(frame));
    }
    width = static_cast<int32_t>(frameWidth);
    height = static_cast<int32_t>(strip.height);
    originX = ox;
    originY = oy;
    precise = makePrecise;
    transparent = makeTransparent;
    smooth = makeSmooth;
    preload = makePreload;
    // Comes last because the rebuild reads the size, origin and flags set above.
    RebuildFromBitmaps();
    return true;
}

bool CSprite::CopyFrom(const CSprite& source) {
    if (source.kind != kSpriteKindBitmap) return false;
    Clear();
    width = source.width;
    height = source.height;
    originX = source.originX;
    originY = source.originY;
    bboxMode = source.bboxMode;
    bbox = source.bbox;
    precise = source.precise;
    rotatedRectangle = source.rotatedRectangle;
    transparent = source.transparent;
    smooth = source.smooth;
    preload = source.preload;
    playbackSpeed = source.playbackSpeed;
    playbackSpeedType = source.playbackSpeedType;
    masks = source.masks;
    masksBuilt = source.masksBuilt;
    if (source.bitmaps.empty()) {
        // Frames on the game's texture pages are shared, not owned.
        entries = source.entries;
        // The count and radius are copied because no rebuild runs on this path. ownsEntries stays
        // false from Clear, and no texture is listed for freeing.
        frameCount = source.frameCount;
        boundingRadius = source.boundingRadius;
        return true;
    }
    AdoptBitmaps(source.bitmaps);
    return true;
}

// The rebuild works out a new box and new masks, so the present ones are set aside and put back.
// Without earlier masks, the newly built ones stay. The size and origin must already be set.
void CSprite::AdoptBitmaps(std::vector<RgbaImage> frames) {
    const BoundingBox keptBox = bbox;
    std::vector<SpriteMask> keptMasks = std::move(masks);
    const bool keptBuilt = masksBuilt;
    bitmaps = std::move(frames);
    RebuildFromBitmaps();
    bbox = keptBox;
    if (!keptMasks.empty()) {
        masks = std::move(keptMasks);
        masksBuilt = keptBuilt;
    }
}

bool CSprite::Merge(const CSprite& source) {
    // A sprite that has frames but no bitmaps is refused, as there are no pixels to rebuild its
    // own frames from.
    if (source.bitmaps.empty() || (frameCount > 0 && bitmaps.empty())) return false;
    if (bitmaps.empty()) {
        width = source.width;
        height = source.height;
    }
    // By index and up to the count taken first: the source may be this sprite, whose bitmaps grow
    // here (iterators would be invalidated), and merging a sprite into itself doubles its frames.
    const size_t added = source.bitmaps.size();
    bitmaps.reserve(bitmaps.size() + added);
    for (size_t i = 0; i < added; ++i) {
        bitmaps.push_back(
            Bitmap_Resize(source.bitmaps[i], static_cast<uint32_t>(width), static_cast<uint32_t>(height)));
    }
    RebuildFromBitmaps();
    return true;
}

// Wraps both ways: with 5 frames, 7.9 gives 2 and -0.5 floors to -1, which becomes 4. Callers must
// rule out a frameCount of 0, because the remainder divides by it.
int32_t CSprite::FrameIndex(float subimage) const {
    const auto n = static_cast<int64_t>(frameCount);
    // The usual case, a subimage inside the strip, needs no floor and no division.
    if (subimage >= 0 && subimage < static_cast<float>(frameCount)) return static_cast<int32_t>(subimage);
    if (!std::isfinite(subimage)) return 0;
    // Keeps the conversion to a 64-bit integer within range for huge values.
    const double clamped = std::clamp(static_cast<double>(subimage), -1e15, 1e15);
    int64_t index = static_cast<int64_t>(std::floor(clamped)) % n;
    if (index < 0) index += n;
    return static_cast<int32_t>(index);
}

const SpriteMask* CSprite::MaskForImage(float imageIndex) const {
    if (masks.empty() || frameCount <= 0) return nullptr;
    // A single mask serves every frame, so the image number does not matter.
    if (masks.size() == 1) return &masks[0];
    const auto frame = static_cast<size_t>(FrameIndex(imageIndex));
    return frame < masks.size() ? &masks[frame] : nullptr;
}

} // namespace vornak
