/*
 * Gathers ten asset tables behind one shape: a count, an existence test and a name lookup per
 * family. Small adapters cover the tables whose own functions do not fit that shape. Several name
 * lookups dereference their entry unchecked, so a caller must ask the existence test first.
 */
#include "engine/app/startup/resource_families.h"

#include <array>
#include <string>

#include "engine/audio/sound_queries.h"
#include "engine/audio/sound_table.h"
#include "engine/core/code/script_table.h"
#include "engine/gfx/shaders/shader_table.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/gfx/text/font_table.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/layers/background_table.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/objects/timeline.h"
#include "engine/world/paths/path.h"
#include "engine/world/rooms/room_table.h"

namespace vornak {
namespace {

// The accessor is a template argument, so each use yields a plain function that fits the table
// without captured state. Where the accessor returns a C string it must not be null, since
// std::string cannot be built from null.
template <auto Name> std::string NameOf(std::int32_t index) {
    return std::string(Name(index));
}

bool FontExists(std::int32_t index) {
    return Font_Get(index) != nullptr;
}
// Needs an index for which FontExists holds; a missing font would be dereferenced as null.
std::string FontName(std::int32_t index) {
    return Font_Get(index)->name;
}

bool ShaderExists(std::int32_t index) {
    return ShaderTable_Get(index) != nullptr;
}
// The shader must exist, but its name may be null, which becomes an empty string.
std::string ShaderName(std::int32_t index) {
    const char* name = ShaderTable_Get(index)->name;
    return name != nullptr ? name : "";
}

/// Read from the sound list's names, so the sounds are named with audio off too, when the audio
/// queries answer that no sound exists.
bool SoundListed(std::int32_t index) {
    // A sound with an empty name counts as missing.
    return !Audio_GetSoundName(index).empty();
}

std::string BackgroundName(std::int32_t index) {
    return Background_GetOrNull(index)->name;
}

// The position of an entry is part of the contract, because the script runtime enters the families
// in this order.
constexpr std::array<JSResourceFamily, 10> kResourceFamilies = {{
    {Object_Count, Object_Exists, NameOf<Object_GetName>},
    {Sprite_Count, Sprite_Exists, NameOf<Sprite_GetName>},
    {Audio_GetSoundCount, SoundListed, Audio_GetSoundName},
    {Background_Count, Background_Exists, BackgroundName},
    {Path_Count, Path_Exists, NameOf<Path_GetName>},
    {Font_Count, FontExists, FontName},
    {TimeLine_Count, TimeLine_Exists, NameOf<TimeLine_GetName>},
    {Script_Count, Script_Exists, NameOf<Script_GetName>},
    {Room_Count, Room_Exists, NameOf<Room_GetName>},
    {ShaderTable_Count, ShaderExists, ShaderName},
}};

} // namespace

// The span views a constant with static lifetime, so it may be kept.
std::span<const JSResourceFamily> ResourceFamilies() {
    return kResourceFamilies;
}

} // namespace vornak
