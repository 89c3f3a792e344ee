#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vornak {

struct GameData;

/// Uploads every decoded texture page of the game data; answers the engine texture id of each
/// page in list order (-1 for a page that has no image or could not be uploaded).
std::vector<int32_t> TexturePages_Upload(const GameData& data);

/// Fills the sprite table from the game data's sprite records (slot i = record i, empty records
/// leave empty slots), with frame entries whose `texture` is the page's id in `pageTextures`,
/// the stored collision masks, and installs the sprite services for the instances. Call once the
/// game data is loaded and the graphics device exists (start-up, after the texture pages).
void Sprites_LoadFromGameData(const GameData& data, std::span<const int32_t> pageTextures);

/// The file's bytes from the save area when it is there, else from beside the game; nothing when
/// it is in neither.
std::optional<std::vector<uint8_t>> Sprite_ReadFile(std::string_view name);

/// Sprite_Add's file branch: the file from the save area, else beside the game, cut into
/// `frames` frames; a ".wzs" file (any case) is vector sprite data, placed at the origin; a
/// ".json" or ".atlas" file (any case) names a skeleton by its two files. Answers the new index,
/// or -1 (the table unchanged) when it is found nowhere or does not decode.
int32_t Sprite_AddFromFile(std::string_view name, int32_t frames, bool precise, bool transparent, bool smooth,
                           bool preload, int32_t originX, int32_t originY);
/// Sprite_Replace's file branch; false when the index is out of range, the file is found nowhere or
/// it does not decode. An empty slot gets a new sprite; the instances showing it are refreshed.
bool Sprite_ReplaceFromFile(int32_t index, std::string_view name, int32_t frames, bool precise,
                            bool transparent, bool smooth, bool preload, int32_t originX, int32_t originY);

/// Every instance of the current room that shows the sprite gets its box recomputed.
void Sprite_RefreshInstances(int32_t index);

} // namespace vornak
