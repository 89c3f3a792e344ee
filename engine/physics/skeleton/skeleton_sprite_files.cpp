/*
 * Loads a skeleton sprite from an atlas and a JSON file that share one base name, whatever
 * extension the given path has. Both are read before any parsing; the atlas comes first and asks
 * for its page images through a callback, then the skeleton is read. A missing file returns false
 * silently, while a failed parse also logs m_error.
 */
#include "engine/physics/skeleton/skeleton_sprite.h"

#include <optional>
#include <string>

#include "engine/core/report/console.h"
#include "engine/gfx/sprites/sprite_loading.h"

namespace vornak {

namespace {

// The view borrows the bytes, so the vector must outlive its use.
std::string_view Text(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

bool CSkeletonSprite::LoadFromFile(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t folderLength = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = path.find_last_of('.');
    // A dot counts only after the last slash: "art/v1.2/hero" has folderLength 9 and its dot at 6,
    // so the whole path stays the base.
    const std::string base(
        path.substr(0, dot != std::string_view::npos && dot >= folderLength ? dot : path.size()));
    const std::string folder(path.substr(0, folderLength));
    const std::optional<std::vector<uint8_t>> atlas = Sprite_ReadFile(base + ".atlas");
    const std::optional<std::vector<uint8_t>> json = Sprite_ReadFile(base + ".json");
    if (!atlas || !json) return false;

    tagIConsole& log = DebugConsole();
    const bool atlasRead = ReadAtlas(Text(*atlas), [&](SkeletonAtlasPage& page) {
        // The pages' images lie beside the atlas.
        const std::optional<std::vector<uint8_t>> image = Sprite_ReadFile(folder + page.name);
        // An unreadable image skips only this page's texture; the callback reports no failure.
        if (!image) return;
        const SkeletonPageImage stored{0, 0, *image};
        MakePageTexture(page, &stored);
    });
    if (atlasRead && !m_atlas->regions.empty()) {
        const SkeletonAtlasRegion& region = m_atlas->regions.front();
        log.Output("First region name: %s, x: %d, y: %d\n", region.name.c_str(), region.x, region.y);
    }
    if (atlasRead && !m_atlas->pages.empty()) {
        const SkeletonAtlasPage& page = m_atlas->pages.front();
        log.Output("First page name: %s, size: %d, %d\n", page.name.c_str(), page.width, page.height);
    }
    if (!atlasRead || !ReadSkeleton(Text(*json))) {
        log.Output("Error: %s\n", m_error.c_str());
        return false;
    }
    // A negative index means there is no default skin to name.
    if (m_data->defaultSkin >= 0)
        log.Output("Default skin name: %s\n",
                   m_data->skins[static_cast<size_t>(m_data->defaultSkin)].name.c_str());
    return true;
}

} // namespace vornak
