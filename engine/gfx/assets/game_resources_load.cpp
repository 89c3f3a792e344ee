/*
 * Fills the resource tables from the game data at start-up and empties them at shutdown. It also
 * keeps the sound names and lends a search over them to the asset look-up.
 */
#include "engine/gfx/assets/game_resources_load.h"

#include "engine/data/game_data.h"
#include "engine/gfx/assets/asset_lookup.h"
#include "engine/gfx/shaders/shader_programs.h"
#include "engine/gfx/textures/texture_groups.h"
#include "engine/world/paths/path.h"

#include <string>
#include <vector>

namespace vornak {
namespace {

/// The game data's sound names by index (empty for an empty slot).
std::vector<std::string>& SoundNames() {
    static std::vector<std::string> names;
    return names;
}

/// As the sound table answers: the last sound of that name.
int32_t FindSoundName(std::string_view name) {
    const std::vector<std::string>& names = SoundNames();
    // Runs backwards, testing before lowering, so the unsigned index ends at 0 without wrapping.
    // With names "a", empty, "a", searching for "a" gives 2.
    for (size_t i = names.size(); i-- > 0;)
        if (!names[i].empty() && names[i] == name) return static_cast<int32_t>(i);
    return -1;
}

} // namespace

void GameResources_Load(const GameData& data, std::span<const int32_t> pageTextures) {
    Path_LoadAll(data.paths);
    TextureGroup_Load(data.resources.textureGroups, pageTextures);
    Shader_CompileAll(data);
    std::vector<std::string>& names = SoundNames();
    names.clear();
    // A missing record still adds an empty name, which keeps each position equal to its sound's
    // index.
    for (const std::optional<SoundRecord>& sound : data.resources.sounds)
        names.emplace_back(sound ? sound->name : std::string_view{});
    Asset_SetSoundLookup(FindSoundName);
}

void GameResources_Free() {
    Path_FreeAll();
    TextureGroup_FreeAll();
    Shader_FreeAll();
    SoundNames().clear();
    Asset_SetSoundLookup(nullptr);
}

} // namespace vornak
