#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Texture atlases of skeleton sprites: the atlas text's pages (image name, size, format, filter,
/// repeat) and regions (place on the page, rotation, trimmed and original size, offset, index).
/// Main thread only.
namespace vornak {

struct SkeletonAtlasPage {
    std::string name;
    int32_t width = 0, height = 0;
    std::string format = "RGBA8888";
    std::string minFilter = "Nearest", magFilter = "Nearest";
    bool repeatX = false, repeatY = false;
    /// Engine texture of the page, -1 when none was made.
    int32_t texture = -1;
};

struct SkeletonAtlasRegion {
    std::string name;
    int32_t page = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    /// Stored a quarter turn clockwise on the page.
    bool rotate = false;
    int32_t originalWidth = 0, originalHeight = 0;
    int32_t offsetX = 0, offsetY = 0;
    int32_t index = -1;
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

/// Gives a page its texture and, when the text does not say it, its size.
using SkeletonPageLoader = std::function<void(SkeletonAtlasPage& page)>;

struct SkeletonAtlas {
    std::vector<SkeletonAtlasPage> pages;
    std::vector<SkeletonAtlasRegion> regions;

    const SkeletonAtlasRegion* FindRegion(std::string_view name) const;
};

/// One stored page image of a skeleton sprite's game data: its size and encoded image.
struct SkeletonPageImage {
    int32_t width = 0, height = 0;
    std::span<const uint8_t> data;
};

/// The page images a loader hands to the atlas pages in order: each page takes the next one, and
/// once the last is reached every further page takes it again.
class SkeletonPageImages {
  public:
    explicit SkeletonPageImages(std::vector<SkeletonPageImage> images) : m_images(std::move(images)) {}
    /// The image of the next page; null when there are none.
    const SkeletonPageImage* Next();

  private:
    std::vector<SkeletonPageImage> m_images;
    size_t m_position = 0;
};

/// Reads an atlas text; each page is handed to `loader` as soon as its header is read. False,
/// with the reason in `error`, for a text that is not an atlas (a value that is not a number
/// where one is needed, a region before any page).
bool SkeletonAtlas_Read(std::string_view text, const SkeletonPageLoader& loader, SkeletonAtlas& atlas,
                        std::string& error);

} // namespace vornak
