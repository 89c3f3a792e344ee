#pragma once

#include "tools/pack/game_description.h"

#include <string>

namespace vornak::test {

/// Appends `sprites` sprites and `backgrounds` backgrounds without images ("spr_<i>", "bg_<i>"):
/// the load refuses a record naming a sprite or background the file lacks, and fixtures that
/// only need the indices to exist take these.
inline void AddPlaceholderImages(pack::GameDescription& game, int sprites, int backgrounds) {
    for (int i = 0; i < sprites; ++i)
        game.resources.sprites.emplace_back().emplace().name = game.Keep("spr_" + std::to_string(i));
    for (int i = 0; i < backgrounds; ++i)
        game.resources.backgrounds.emplace_back().emplace().name = game.Keep("bg_" + std::to_string(i));
}

} // namespace vornak::test
