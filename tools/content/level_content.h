#pragma once

#include <string>
#include <vector>

#include "tools/content/manifest.h"

/// The shipped levels: their piece images packed as sprites, their map and editor files
/// delivered beside the game. Both come from the level writer's library.
namespace vornak::content {

/// A piece image staged for packing.
struct LevelSprite {
    std::string name;
    std::string file;     ///< relative to the stage folder
    bool precise = false; ///< a drawn-solid mask: packed with its precise collision mask
};

/// Renders every level's piece images into `stageDir`/levels and answers them in order.
std::vector<LevelSprite> LevelContent_StageImages(const Manifest& manifest, const std::string& stageDir);

/// Writes every level's `<level>.VLevel` and `<level>.VEdit` into `gameDir`.
void LevelContent_WriteFiles(const Manifest& manifest, const std::string& gameDir);

} // namespace vornak::content
