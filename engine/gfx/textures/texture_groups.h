#pragma once

#include "engine/data/texture_chunks.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The texture groups of the game data: which texture pages, sprites, fonts and tile sets are
/// loaded and flushed together. Main thread only.
namespace vornak {

struct CTextureGroup {
    std::string name;
    /// Engine texture ids of the group's pages (-1 for a page that has none).
    std::vector<int32_t> textures;
    std::vector<uint32_t> sprites, skeletonSprites, fonts, tileSets;
};

/// Replaces the table with the game data's groups; each page index becomes the engine texture
/// id `pageTextures` gives it (-1 outside it).
void TextureGroup_Load(std::span<const TextureGroup> groups, std::span<const int32_t> pageTextures);
void TextureGroup_FreeAll();
int32_t TextureGroup_Count();
/// The group of exactly this name, or null.
const CTextureGroup* TextureGroup_FindByName(std::string_view name);
/// The first group holding the texture id, or null.
const CTextureGroup* TextureGroup_FindByTexture(int32_t texture);

} // namespace vornak
