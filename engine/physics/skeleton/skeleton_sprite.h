#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/data/sprite_chunk.h"
#include "engine/gfx/sprites/skeleton_sprite_hooks.h"
#include "engine/physics/skeleton/skeleton_atlas.h"
#include "engine/physics/skeleton/skeleton_data.h"
#include "engine/physics/skeleton/skeleton_pose.h"

/// A skeleton sprite: its atlas with the page textures, its skeleton data shared by every
/// instance, and the drawing of a posed skeleton (colours, slot blend modes, clipping) and the
/// slot lookup under a point. Main thread only.
namespace vornak {

/// The page images a skeleton sprite's record stores after its two texts. Version 2: the page
/// count times a width, height, length and encoded image (what follows them is not the
/// sprite's); versions 0 and 1: one encoded image of the record's size. False, with the reason,
/// for data that does not hold together.
bool SkeletonPayload_ReadPages(const SpriteRecord& record, std::vector<SkeletonPageImage>& pages,
                               std::string& error);

/// Gives the page its texture from a stored image (null: none); the image's own size unless the
/// image gives one. A page whose image does not decode has no texture.
void MakePageTexture(SkeletonAtlasPage& page, const SkeletonPageImage* image);

class CSkeletonSprite final : public SkeletonSpriteData {
  public:
    CSkeletonSprite() = default;
    ~CSkeletonSprite() override;
    CSkeletonSprite(const CSkeletonSprite&) = delete;
    CSkeletonSprite& operator=(const CSkeletonSprite&) = delete;

    /// Loads from the two scrambled texts (each unscrambled once, here) and the page images,
    /// which the pages take in order (further pages the last). False, with the reason in
    /// Error(), when the atlas or the skeleton cannot be read.
    bool LoadFromMemory(std::span<const uint8_t> scrambledJson, std::span<const uint8_t> scrambledAtlas,
                        std::vector<SkeletonPageImage> pages);
    /// Loads the skeleton named by `path` with its extension dropped: "<name>.atlas" and
    /// "<name>.json", each from the save area when it is there, else from beside the game, the
    /// page images from the atlas's folder. Says on the debug output what it read. False when a
    /// file is missing (silently) or the skeleton cannot be read (with the reason).
    bool LoadFromFile(std::string_view path);
    bool IsLoaded() const { return m_data.has_value(); }
    const std::string& Error() const { return m_error; }
    /// Some IK, transform or path constraint was left out (the load says so on the debug output).
    bool ConstraintsIgnored() const { return m_constraintsIgnored; }

    const SkeletonData& Data() const { return *m_data; }
    /// The data to change in place: bone setup values that every instance shares.
    SkeletonData& EditData() { return *m_data; }
    const SkeletonAtlas& Atlas() const { return *m_atlas; }
    int32_t GetAtlasPageCount() const;
    /// Texture of page n (the first page's beyond the last); -1 without pages.
    int32_t GetAtlasPageTexture(int32_t n) const;

    /// Draws the pose into the vertex batch at the current drawing depth, tinted by `colour`
    /// (red in the low byte) and `alpha`; with the skeleton blend-modes switch on, each slot
    /// draws with its blend mode's factors and the previous factors are back afterwards.
    void Render(const SkeletonPose& pose, uint32_t colour, float alpha) const;
    /// The slots whose attachment holds the point, the last drawn first.
    std::vector<int32_t> FindSlotsAt(const SkeletonPose& pose, float x, float y) const;

    /// Selects the premultiplied blend table; nothing sets it yet.
    bool premultipliedAlpha = false;

  private:
    void FreeTextures();
    /// Clears the sprite and reads the atlas text, each page taking its texture from `pageLoader`.
    bool ReadAtlas(std::string_view atlas, const SkeletonPageLoader& pageLoader);
    /// Reads the skeleton text against the atlas read before.
    bool ReadSkeleton(std::string_view json);

    std::unique_ptr<SkeletonAtlas> m_atlas;
    std::optional<SkeletonData> m_data;
    std::string m_error;
    bool m_constraintsIgnored = false;
};

} // namespace vornak
