#include "engine/gfx/sprites/sprite_pages.h"

#include "engine/gfx/device/texture_table.h"

#include <algorithm>
#include <map>

namespace vornak {

namespace {

std::span<const TexturePage> g_pages;
std::vector<int32_t> g_pageTextures;

/// The images of the pages one read-back needs, each decoded from the game data once: the pages
/// keep no pixels of their own (their textures have them).
class PageImages {
  public:
    const RgbaImage* Of(int32_t texture) {
        if (texture < 0) return nullptr;
        const auto known = m_images.find(texture);
        if (known != m_images.end()) return known->second.Empty() ? nullptr : &known->second;
        RgbaImage& image = m_images[texture];
        const size_t count = std::min(g_pages.size(), g_pageTextures.size());
        for (size_t i = 0; i < count; ++i) {
            if (g_pageTextures[i] == texture) return TexturePage_Decode(g_pages[i], image) ? &image : nullptr;
        }
        return nullptr;
    }

  private:
    std::map<int32_t, RgbaImage> m_images;
};

/// The entry's full frame: its page rectangle, scaled (nearest) to the cropped size, placed at the
/// crop offset. False when a rectangle leaves the page or the frame.
bool ReadFrame(const TexturePageEntry& e, PageImages& pages, RgbaImage* frame) {
    const RgbaImage* page = pages.Of(e.texture);
    if (page == nullptr || e.frameWidth <= 0 || e.frameHeight <= 0 || e.width < 0 || e.height < 0)
        return false;
    if (e.x < 0 || e.y < 0 || e.x + e.width > static_cast<int32_t>(page->width) ||
        e.y + e.height > static_cast<int32_t>(page->height))
        return false;
    if (e.cropX < 0 || e.cropY < 0 || e.cropWidth < 0 || e.cropHeight < 0 ||
        e.cropX + e.cropWidth > e.frameWidth || e.cropY + e.cropHeight > e.frameHeight)
        return false;
    const auto fw = static_cast<uint32_t>(e.frameWidth), fh = static_cast<uint32_t>(e.frameHeight);
    *frame = RgbaImage{fw, fh, std::vector<uint8_t>(size_t{fw} * fh * 4, 0)};
    if (e.width == 0 || e.height == 0) return true;
    for (int32_t y = 0; y < e.cropHeight; ++y) {
        const size_t py = static_cast<size_t>(e.y) + static_cast<size_t>(y) * e.height / e.cropHeight;
        for (int32_t x = 0; x < e.cropWidth; ++x) {
            const size_t px = static_cast<size_t>(e.x) + static_cast<size_t>(x) * e.width / e.cropWidth;
            std::copy_n(&page->pixels[(py * page->width + px) * 4], 4,
                        &frame->pixels[((static_cast<size_t>(y) + e.cropY) * fw + x + e.cropX) * 4]);
        }
    }
    return true;
}

} // namespace

void SpritePages_Set(std::span<const TexturePage> pages, std::span<const int32_t> textures) {
    g_pages = pages;
    g_pageTextures.assign(textures.begin(), textures.end());
}

void SpritePages_Forget() {
    // A page's texture may still be waiting for its pixels from the page: it goes with it.
    for (const int32_t texture : g_pageTextures)
        Texture_Free(texture);
    g_pages = {};
    g_pageTextures.clear();
}

bool Sprite_ReadBackFrames(const CSprite& sprite, std::vector<RgbaImage>* out) {
    out->clear();
    if (sprite.kind != kSpriteKindBitmap) return false;
    if (!sprite.bitmaps.empty()) {
        *out = sprite.bitmaps;
        return true;
    }
    out->resize(sprite.entries.size());
    PageImages pages;
    for (size_t i = 0; i < sprite.entries.size(); ++i) {
        if (!ReadFrame(sprite.entries[i], pages, &(*out)[i])) {
            out->clear();
            return false;
        }
    }
    return !out->empty();
}

} // namespace vornak
