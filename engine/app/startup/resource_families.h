#pragma once

#include <span>

#include "engine/script/standard/js_resource_object.h"

/// The loaded game's asset tables in the order the script runtime's `resource` object enters
/// them: objects, sprites, sounds, backgrounds, paths, fonts, timelines, scripts, rooms, shaders.
namespace vornak {

std::span<const JSResourceFamily> ResourceFamilies();

} // namespace vornak
