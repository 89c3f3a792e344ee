#pragma once

#include <string>
#include <vector>

#include "engine/data/png_codec.h"
#include "tools/level/level_description.h"

/// The per-piece images of a level, named as the loader looks them up: the ground picture
/// "spr_<L><gx><gy>" (walls and fences painted in, so what the player sees is what blocks him),
/// the drawn-solid masks "spr_<L>_mask<gx><gy>" and "spr_<L>_mask_blue<gx><gy>" (2048 square,
/// set where walls or fences stand) and the material masks "spr_<L>_material<i>_<gx><gy>" (512
/// square, one texel per 4 pixels). A piece without walls, fences or a material has no such mask.
namespace vornak::level {

struct LevelImage {
    std::string name;
    RgbaImage image;
    bool collisionMask = false; ///< packed with a precise collision mask
};

std::vector<LevelImage> LevelImages_Render(const LevelDescription& level);

} // namespace vornak::level
