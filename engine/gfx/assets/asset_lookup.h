#pragma once

#include <cstdint>
#include <string_view>

/// Finding a game resource of any kind by its name, for asset_get_index and asset_get_type.
/// Main thread only.
namespace vornak {

/// The kinds asset_get_type answers.
enum class AssetKind : int32_t {
    None = -1,
    Object = 0,
    Sprite = 1,
    Sound = 2,
    Room = 3,
    TileSet = 4,
    Path = 5,
    Script = 6,
    Font = 7,
    TimeLine = 8,
    Shader = 10,
};

struct AssetRef {
    AssetKind kind = AssetKind::None;
    int32_t index = -1;
};

/// The sound table's look-up by name (index, or -1). The sound table is the audio area's; until
/// it installs its own the program hands over one over the game data's sound records.
using SoundNameLookup = int32_t (*)(std::string_view name);
void Asset_SetSoundLookup(SoundNameLookup lookup);

/// The resource with exactly this name (case-sensitive). The kinds are searched in a fixed order
/// (objects, sprites, sounds, rooms, tile sets, paths, scripts, fonts, timelines, shaders), so a
/// name two kinds share answers the earlier kind. {None, -1} when nothing has the name.
AssetRef Asset_FindByName(std::string_view name);

} // namespace vornak
