/*
 * Loads a skeleton sprite, owns its page textures and hands drawing and slot lookup to the
 * skeleton renderer. A record's page images are first split out of its data; the atlas text is
 * then read, creating a texture for its pages, and the skeleton text last, because it is resolved
 * against that atlas. Only a complete load leaves m_data set, which is what marks the sprite as
 * loaded. A failed read leaves its reason in m_error.
 */
#include "engine/physics/skeleton/skeleton_sprite.h"

#include <array>
#include <cstring>

#include "engine/core/report/console.h"
#include "engine/data/skeleton_scramble.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/images/image_loader.h"
#include "engine/physics/skeleton/skeleton_render.h"

namespace vornak {

namespace {

// `at` must not exceed the data's size, or the subtraction wraps around. It moves on only after a
// successful read, and memcpy allows the number to start at an unaligned address.
bool ReadInt(std::span<const uint8_t> data, size_t& at, int32_t& out) {
    if (data.size() - at < 4) return false;
    std::memcpy(&out, data.data() + at, 4);
    at += 4;
    return true;
}

std::string Unscrambled(std::span<const uint8_t> scrambled) {
    // Unscrambling works in place, so it is given a copy and the caller's bytes stay scrambled for
    // another load.
    std::vector<uint8_t> bytes(scrambled.begin(), scrambled.end());
    SkeletonText_Unscramble(bytes);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

void MakePageTexture(SkeletonAtlasPage& page, const SkeletonPageImage* image) {
    if (image == nullptr) return;
    RgbaImage decoded;
    // The decoder answers with an error text, empty on success; on failure the page keeps the size
    // and texture it had.
    if (!Image_Decode(image->data, decoded).empty()) return;
    // A stored size overrides the page's size but not the texture's: a stored width of 1024 over a
    // 512 pixel image gives a page width of 1024 and a texture 512 wide.
    page.width = image->width > 0 ? image->width : static_cast<int32_t>(decoded.width);
    page.height = image->height > 0 ? image->height : static_cast<int32_t>(decoded.height);
    page.texture = Texture_Create(static_cast<int32_t>(decoded.width), static_cast<int32_t>(decoded.height),
                                  decoded.pixels.data());
}

bool SkeletonPayload_ReadPages(const SpriteRecord& record, std::vector<SkeletonPageImage>& pages,
                               std::string& error) {
    pages.clear();
    const std::span<const uint8_t> data = record.kindData;
    if (record.kindVersion < 2) {
        pages.push_back({record.skeletonImageWidth, record.skeletonImageHeight, data});
        return true;
    }
    const int32_t pageCount = record.skeletonPageCount;
    if (pageCount < 0) {
        error = "skeleton page count " + std::to_string(pageCount) + " is negative";
        return false;
    }
    size_t at = 0;
    for (int32_t p = 0; p < pageCount; ++p) {
        SkeletonPageImage page;
        int32_t length = 0;
        // The sign is tested before the cast, since a negative length would turn into a huge one.
        // After the 12 bytes of numbers, 8 remaining bytes accept a length of 8 and refuse 9.
        if (!ReadInt(data, at, page.width) || !ReadInt(data, at, page.height) || !ReadInt(data, at, length) ||
            length < 0 || static_cast<size_t>(length) > data.size() - at) {
            // The number of pages read so far is also the index of the failing one; those pages
            // stay in the list.
            error = "skeleton page " + std::to_string(pages.size()) + " runs past the sprite's data";
            return false;
        }
        page.data = data.subspan(at, static_cast<size_t>(length));
        at += static_cast<size_t>(length);
        pages.push_back(page);
    }
    return true;
}

CSkeletonSprite::~CSkeletonSprite() {
    FreeTextures();
}

void CSkeletonSprite::FreeTextures() {
    if (m_atlas == nullptr) return;
    for (SkeletonAtlasPage& page : m_atlas->pages) {
        Texture_Free(page.texture);
        // Forgetting the texture keeps a second call from freeing an id that may by then belong to
        // something else.
        page.texture = -1;
    }
}

bool CSkeletonSprite::LoadFromMemory(std::span<const uint8_t> scrambledJson,
                                     std::span<const uint8_t> scrambledAtlas,
                                     std::vector<SkeletonPageImage> pages) {
    SkeletonPageImages images(std::move(pages));
    // The skeleton is read only when the atlas succeeded, as ReadSkeleton dereferences m_atlas.
    return ReadAtlas(Unscrambled(scrambledAtlas),
                     [&](SkeletonAtlasPage& page) { MakePageTexture(page, images.Next()); }) &&
           ReadSkeleton(Unscrambled(scrambledJson));
}

bool CSkeletonSprite::ReadAtlas(std::string_view atlas, const SkeletonPageLoader& pageLoader) {
    // Has to come before m_atlas is replaced, because the old atlas holds the only list of
    // textures to free.
    FreeTextures();
    m_data.reset();
    m_error.clear();
    m_atlas = std::make_unique<SkeletonAtlas>();
    return SkeletonAtlas_Read(atlas, pageLoader, *m_atlas, m_error);
}

bool CSkeletonSprite::ReadSkeleton(std::string_view json) {
    SkeletonReadResult read = SkeletonData_ReadJson(json, *m_atlas);
    m_constraintsIgnored = read.constraintsIgnored;
    if (m_constraintsIgnored)
        DebugConsole().Output(
            "Skeleton: IK, transform and path constraints are not supported and are ignored\n");
    if (!read.data) {
        m_error = read.error;
        return false;
    }
    m_data = std::move(read.data);
    return true;
}

int32_t CSkeletonSprite::GetAtlasPageCount() const {
    return m_atlas != nullptr ? static_cast<int32_t>(m_atlas->pages.size()) : 0;
}

int32_t CSkeletonSprite::GetAtlasPageTexture(int32_t n) const {
    if (GetAtlasPageCount() == 0) return -1;
    // With two pages, both -1 and 5 select page 0.
    const size_t page = n >= 0 && n < GetAtlasPageCount() ? static_cast<size_t>(n) : 0;
    return m_atlas->pages[page].texture;
}

// Needs an atlas from an earlier load, since m_atlas is dereferenced unchecked.
void CSkeletonSprite::Render(const SkeletonPose& pose, uint32_t colour, float alpha) const {
    SkeletonRender_Draw(pose, *m_atlas, colour, alpha, premultipliedAlpha);
}

std::vector<int32_t> CSkeletonSprite::FindSlotsAt(const SkeletonPose& pose, float x, float y) const {
    return SkeletonRender_SlotsAt(pose, x, y);
}

} // namespace vornak
