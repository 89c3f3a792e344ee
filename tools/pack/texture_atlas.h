#pragma once

#include "engine/data/resource_chunks.h"
#include "tools/pack/game_description.h"
#include "tools/pack/texture_packer.h"

#include <span>
#include <string_view>
#include <vector>

namespace vornak::pack {

/// Gathers the images of sprites, backgrounds and font sheets, hands out the index each
/// image's texture-page entry will have, and packs them all into pages at the end. Images of
/// different page groups never share a page, so loading one texture group's pages brings in
/// no other group's images.
class TextureAtlas {
  public:
    /// Entries and pages are appended to `resources`, after any it already has.
    TextureAtlas(GameResources& resources, PackerSettings settings);

    /// The entry index the image will have. Unless `trim` is false the image is trimmed to its
    /// non-transparent pixels on the page. It goes onto a page of `pageGroup`.
    int32_t Add(RgbaImage image, bool trim = true, uint32_t pageGroup = 0);
    /// Adds a trimmed image of the set that the image of entry `first` (one Add returned) began,
    /// on pages of its group: the set goes onto one page wherever a page holds it all.
    int32_t AddToSet(RgbaImage image, int32_t first);

    /// Packs every image added; appends the pages and entries. Throws PackError.
    void Finish();

  private:
    GameResources& m_resources;
    PackerSettings m_settings;
    size_t m_firstEntry;
    std::vector<RgbaImage> m_images;
    std::vector<uint8_t> m_keepWhole;
    std::vector<uint32_t> m_pageGroups;
    std::vector<uint32_t> m_sets; ///< per image: the index of its set's first image
};

/// A bitmap sprite (extended form) of the given frames, all of one size: its bounding box is
/// the union of the frames' non-transparent pixels; with `precise` it gets one collision mask
/// per frame (1 where alpha is not 0), kept by `description`. Throws PackError for frames of
/// different sizes. Its frames go onto pages of `pageGroup`, all onto one where it holds them.
SpriteRecord MakeSprite(GameDescription& description, std::string_view name,
                        std::span<const RgbaImage> frames, TextureAtlas& atlas, bool precise,
                        uint32_t pageGroup = 0);

} // namespace vornak::pack
