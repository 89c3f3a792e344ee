#pragma once

#include <cstdint>
#include <span>

/// The resource tables start-up fills from the game data besides sprites, fonts and rooms: the
/// paths, the texture groups, the shaders (built for the device, which must exist) and the sound
/// names asset_get_index finds. Main thread only.
namespace vornak {

struct GameData;

/// `pageTextures` gives the engine texture id of each texture page (TexturePages_Upload).
void GameResources_Load(const GameData& data, std::span<const int32_t> pageTextures);
/// Empties those tables (shutdown).
void GameResources_Free();

} // namespace vornak
