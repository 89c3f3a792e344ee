#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/data/sprite_chunk.h"
#include "tools/pack/game_description.h"

namespace vornak::pack {

/// One page image of a skeleton sprite: its PNG file's bytes.
using SkeletonPagePng = std::vector<uint8_t>;

/// A skeleton sprite record in the newest skeleton layout: the skeleton JSON and atlas texts,
/// each scrambled as the game data stores them, then per page its size, length and PNG bytes.
/// A page that is not a PNG is refused.
SpriteRecord MakeSkeletonSprite(GameDescription& description, std::string_view name, std::string_view json,
                                std::string_view atlas, const std::vector<SkeletonPagePng>& pages);

} // namespace vornak::pack
