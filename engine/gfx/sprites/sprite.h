#pragma once

#include "engine/data/png_codec.h"
#include "engine/gfx/device/texture_page_entry.h"
#include "engine/gfx/sprites/skeleton_sprite_hooks.h"
#include "engine/gfx/sprites/sprite_mask.h"
#include "engine/gfx/sprites/vector_sprite.h"
#include "engine/world/collision/bounding_box.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vornak {

/// A shape version no sprite has had yet (counting up from 1; 0 stands for "no sprite").
uint32_t Sprite_NewShapeVersion();
/// The newest shape version handed out: it moves whenever any sprite's shape changes.
uint32_t Sprite_LatestShapeVersion();

constexpr int32_t kSpriteKindBitmap = 0;
constexpr int32_t kSpriteKindVector = 1;

/// An animated image: frames of one size with an origin, a bounding box, optional collision masks
/// and a playback speed. Frames of game-data sprites live on texture pages (entries that point at
/// them); frames made at run time are RGBA bitmaps with textures and entries of the sprite's own.
/// Main thread only.
class CSprite {
  public:
    std::string name;
    int32_t kind = kSpriteKindBitmap;
    int32_t width = 1, height = 1;
    int32_t originX = 0, originY = 0;
    int32_t frameCount = 0;
    int32_t bboxMode = 0; ///< 0 automatic, 1 full image, 2 manual
    BoundingBox bbox{0, 0, 0, 0};
    int32_t boundingRadius = 0;
    int32_t tableIndex = -1;
    float playbackSpeed = 30.0f;
    int32_t playbackSpeedType = 0;
    bool precise = true;
    bool rotatedRectangle = false;
    bool transparent = true;
    bool smooth = false;
    bool preload = true;
    bool masksBuilt = false;
    /// True when the entries were made for the sprite's own textures (freed with it).
    bool ownsEntries = false;
    /// Changes with every change of the box, origin, collision kind or masks, and differs between
    /// sprites, so that an instance's box can tell it was made from the sprite as it is now.
    uint32_t shapeVersion = Sprite_NewShapeVersion();

    std::vector<RgbaImage> bitmaps;        ///< CPU copies of the frames; empty for page-only frames
    std::vector<int32_t> textures;         ///< one texture per bitmap, -1 in a freed slot
    std::vector<TexturePageEntry> entries; ///< one per frame
    /// Per-frame masks, or one mask shared by every frame.
    std::vector<SpriteMask> masks;
    /// The shapes and frames of a vector sprite; null for other kinds.
    std::unique_ptr<VectorData> vector;
    /// The skeleton of a skeleton sprite; null for other kinds and for one that failed to load.
    std::unique_ptr<SkeletonSpriteData> skeleton;

    CSprite() = default;
    ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    /// Frees everything and resets to an empty bitmap sprite: size 1 x 1, precise, transparent
    /// and preloaded. Playback speed and its type and the rotated-rectangle flag are kept.
    void Clear();
    /// Gives the sprite a new shape version; every change of what collisions read of it calls this.
    void ShapeChanged() { shapeVersion = Sprite_NewShapeVersion(); }
    /// Recomputes the bounding radius and, by the bbox mode, the bounding box.
    void ComputeBounds();
    /// One mask per frame from the bitmaps (alpha above 0 is solid) when precise and transparent.
    void BuildPreciseMasks();
    /// The body of sprite_collision_mask; `tolerance` is the alpha byte a precise pixel must exceed.
    void BuildCollisionMask(bool separate, int32_t mode, BoundingBox requested, MaskKind maskKind,
                            uint8_t tolerance);
    /// Appends a frame. The first frame sets the size; later ones are resized (nearest neighbour).
    void AddFrame(RgbaImage frame);
    /// Replaces the sprite by the frames of `strip` cut into `frames` equal columns.
    /// False (sprite left empty) when the strip is empty or narrower than the frame count.
    bool SetFromStrip(const RgbaImage& strip, int32_t frames, bool makePrecise, bool makeTransparent,
                      bool makeSmooth, bool makePreload, int32_t ox, int32_t oy);
    /// A deep copy of a bitmap sprite (frames on texture pages are shared); false, and nothing
    /// changed, for a vector or skeleton sprite.
    bool CopyFrom(const CSprite& source);
    /// Gives a sprite whose frames live on texture pages the bitmaps read back from them: it gets
    /// textures and entries of its own, and keeps its box and masks.
    void AdoptBitmaps(std::vector<RgbaImage> frames);
    /// Appends the source's frames (bitmaps); false when the source has none.
    bool Merge(const CSprite& source);
    /// Makes this a vector sprite from a vector data block: its size, box, origin (from the given
    /// one unless a game-data sprite keeps its record's), frame count, radius and stored masks.
    /// Answers an empty text, or the reason the block was refused (the sprite is then left with
    /// no vector data and no frames).
    std::string LoadVectorData(std::span<const uint8_t> block, int32_t ox, int32_t oy, bool fromGameData);
    /// The mask for an image index, or null when the sprite has none.
    const SpriteMask* MaskForImage(float imageIndex) const;
    /// floor(subimage) taken into 0..frameCount-1 (frameCount must be above 0).
    int32_t FrameIndex(float subimage) const;

  private:
    void FreeTextures();
    /// New textures and own entries, one per bitmap, then bounds and precise masks.
    void RebuildFromBitmaps();
};

/// Nearest-neighbour resize.
RgbaImage Bitmap_Resize(const RgbaImage& source, uint32_t width, uint32_t height);

} // namespace vornak
