/*
 * Rebuilds sprite frames from loaded game data for tests: Frame follows a sprite's frame number to
 * its texture-page entry, and Page supplies the decoded page from a cache.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "engine/data/game_data.h"
#include "engine/data/png_codec.h"
#include "engine/data/texture_chunks.h"

namespace vornak {

/// The frames of a game-data file's sprites as the file stores them, each put back into its full
/// frame (what the packer cropped away is transparent). Each texture page is decoded once.
class PackedFrames {
  public:
    // Only a reference is kept, so the game data must outlive this object.
    explicit PackedFrames(const GameData& data) : m_data(data) {}

    // The sprite's slot must be filled; an index outside a table throws from at(). Pixels are
    // copied one to one, without scaling. With cropX 3, cropY 2 and a frame 12 wide, the first
    // pixel lands at byte (2 * 12 + 3) * 4 = 108.
    RgbaImage Frame(int32_t sprite, int32_t frame) {
        const SpriteRecord& record = *m_data.resources.sprites.at(static_cast<size_t>(sprite));
        const TexturePageEntry& entry = m_data.resources.pageEntries.entries.at(
            static_cast<size_t>(record.frames.at(static_cast<size_t>(frame))));
        const RgbaImage& page = Page(entry.texture);
        RgbaImage out{static_cast<uint32_t>(entry.frameWidth), static_cast<uint32_t>(entry.frameHeight),
                      std::vector<uint8_t>(static_cast<size_t>(entry.frameWidth) * entry.frameHeight * 4)};
        for (int32_t y = 0; y < entry.height; ++y)
            for (int32_t x = 0; x < entry.width; ++x)
                for (int32_t c = 0; c < 4; ++c)
                    out.pixels[((static_cast<size_t>(entry.cropY + y)) * out.width + entry.cropX + x) * 4 +
                               c] =
                        page.pixels[((static_cast<size_t>(entry.y + y)) * page.width + entry.x + x) * 4 + c];
        return out;
    }

  private:
    const RgbaImage& Page(int32_t texture) {
        // The insertion doubles as the test for a first use. References into a std::map survive
        // later insertions, so a page handed out stays valid.
        auto [page, added] = m_pages.try_emplace(texture);
        if (added) {
            EXPECT_TRUE(TexturePage_Decode(m_data.resources.texturePages.at(static_cast<size_t>(texture)),
                                           page->second));
        }
        return page->second;
    }

    const GameData& m_data;
    std::map<int32_t, RgbaImage> m_pages;
};

} // namespace vornak
