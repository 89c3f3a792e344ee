/*
 * Finds a resource by name by asking one finder per kind, in the order of a table, and stopping at
 * the first index that is not negative. The finders share one signature, so kinds whose tables
 * offer no such look-up get a small adapter here. Sounds go through a replaceable function
 * pointer.
 */
#include "engine/gfx/assets/asset_lookup.h"

#include "engine/core/code/script_table.h"
#include "engine/gfx/shaders/shader_table.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/gfx/text/font_table.h"
#include "engine/world/layers/background_table.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/objects/timeline.h"
#include "engine/world/paths/path.h"
#include "engine/world/rooms/room_table.h"

#include <string>

namespace vornak {
namespace {

SoundNameLookup g_soundLookup = nullptr;

int32_t FindSound(std::string_view name) {
    // Until a look-up is installed, a sound's name counts as not found and the search moves on to
    // rooms.
    return g_soundLookup != nullptr ? g_soundLookup(name) : -1;
}

int32_t FindTileSet(std::string_view name) {
    for (int32_t i = 0; i < Background_Count(); ++i) {
        const CBackground* background = Background_GetOrNull(i);
        if (background != nullptr && background->name == name) return i;
    }
    return -1;
}

int32_t FindPath(std::string_view name) {
    // The path table wants a zero-terminated name, which a string_view need not be; the temporary
    // copy lives until the call returns.
    return Path_FindByName(std::string(name).c_str());
}

int32_t FindScript(std::string_view name) {
    return Script_FindByName(std::string(name).c_str());
}

int32_t FindFont(std::string_view name) {
    for (int32_t i = 0; i < Font_Count(); ++i) {
        const CFontTX* font = Font_Get(i);
        if (font != nullptr && font->name == name) return i;
    }
    return -1;
}

int32_t FindShader(std::string_view name) {
    for (int32_t i = 0; i < ShaderTable_Count(); ++i) {
        const CShader* shader = ShaderTable_Get(i);
        // The null test must come first, as a string_view cannot be compared with a null char
        // pointer.
        if (shader != nullptr && shader->name != nullptr && name == shader->name) return i;
    }
    return -1;
}

struct KindSearch {
    AssetKind kind;
    int32_t (*find)(std::string_view name);
};

constexpr KindSearch kSearchOrder[] = {
    {AssetKind::Object, Object_FindByName},
    {AssetKind::Sprite, Sprite_FindByName},
    {AssetKind::Sound, FindSound},
    {AssetKind::Room, Room_FindByName},
    {AssetKind::TileSet, FindTileSet},
    {AssetKind::Path, FindPath},
    {AssetKind::Script, FindScript},
    {AssetKind::Font, FindFont},
    {AssetKind::TimeLine, TimeLine_FindByName},
    {AssetKind::Shader, FindShader},
};

} // namespace

void Asset_SetSoundLookup(SoundNameLookup lookup) {
    g_soundLookup = lookup;
}

AssetRef Asset_FindByName(std::string_view name) {
    for (const KindSearch& search : kSearchOrder) {
        const int32_t index = search.find(name);
        // Index 0 is a real resource; negative results alone mean not found.
        if (index >= 0) return {search.kind, index};
    }
    return {};
}

} // namespace vornak
