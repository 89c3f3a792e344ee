#pragma once

#include "tools/pack/game_description.h"
#include "tools/pack/json_node.h"

#include <string>
#include <string_view>

namespace vornak::pack {

/// Reads the resource sections of the description `top`: sprites and backgrounds from PNG
/// files packed into texture pages, fonts rendered from TrueType files, shaders from GLSL
/// files, sounds from Ogg Vorbis or WAVE files. File names are relative to `baseDir`.
void ReadJsonResources(const Node& top, GameDescription& d, const std::string& baseDir);

} // namespace vornak::pack
