#pragma once

#include "tools/pack/game_description.h"

#include <string_view>

namespace vornak::pack {

/// Reads a game description in the JSON form of docs/pack-description.md. Unknown keys, values
/// of the wrong type or out of range are refused: throws PackError naming the path of the
/// faulty value (for example "code[3].locals"). Files the description names (images, fonts,
/// sounds, shaders) are read relative to `baseDir`.
GameDescription ReadJsonDescription(std::string_view json, std::string_view baseDir = ".");

} // namespace vornak::pack
