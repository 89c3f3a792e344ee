#pragma once

#include <string>

#include "tools/level/level_description.h"

/// The two text files of a level, in the forms the game reads: both are JSON objects written by
/// the engine's JSON encoder of a map, so they read back through the game's data store.
namespace vornak::level {

/// `<level>.VLevel`: "Assets" (the list text of the asset names in order of first use, a
/// mirrored asset as its name and "-") and one placement key per prop, valued with its index.
std::string LevelFiles_MapText(const LevelDescription& level);

/// `<level>.VEdit`: the editor records as "section|key" members, made by the routine the
/// game's editor save uses.
std::string LevelFiles_EditorText(const LevelDescription& level);

} // namespace vornak::level
