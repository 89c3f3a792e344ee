/*
 * Holds the game data's texture groups in one table, which loading fills with engine texture ids
 * in place of page indices and the two searches scan from the front.
 */
#include "engine/gfx/textures/texture_groups.h"

#include <algorithm>

namespace vornak {
namespace {

// A static inside a function is built at the first call, so it does not depend on the start-up
// order of other files.
std::vector<CTextureGroup>& Groups() {
    static std::vector<CTextureGroup> groups;
    return groups;
}

} // namespace

void TextureGroup_Load(std::span<const TextureGroup> groups, std::span<const int32_t> pageTextures) {
    std::vector<CTextureGroup>& table = Groups();
    // Reloading or freeing ends the life of the groups that earlier searches returned.
    table.clear();
    table.reserve(groups.size());
    for (const TextureGroup& group : groups) {
        CTextureGroup& loaded = table.emplace_back();
        loaded.name = group.name;
        for (const uint32_t page : group.textures)
            loaded.textures.push_back(page < pageTextures.size() ? pageTextures[page] : -1);
        loaded.sprites = group.sprites;
        loaded.skeletonSprites = group.skeletonSprites;
        loaded.fonts = group.fonts;
        loaded.tileSets = group.tilesets;
    }
}

void TextureGroup_FreeAll() {
    Groups().clear();
}

int32_t TextureGroup_Count() {
    return static_cast<int32_t>(Groups().size());
}

const CTextureGroup* TextureGroup_FindByName(std::string_view name) {
    // With duplicate names the first group wins.
    for (const CTextureGroup& group : Groups())
        if (group.name == name) return &group;
    return nullptr;
}

const CTextureGroup* TextureGroup_FindByTexture(int32_t texture) {
    // Pages without a texture are stored as -1, so a search for -1 would otherwise find the first
    // such group.
    if (texture < 0) return nullptr;
    for (const CTextureGroup& group : Groups())
        if (std::find(group.textures.begin(), group.textures.end(), texture) != group.textures.end())
            return &group;
    return nullptr;
}

} // namespace vornak
