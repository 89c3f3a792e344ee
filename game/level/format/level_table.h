#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

/// The levels the loader knows and their size in 2048-pixel pieces. The level writer refuses a
/// name outside it, so every written level is one the loader can size.
namespace vornak::game {

struct LevelSize {
    int32_t lastColumn; ///< the highest piece column (the level has lastColumn + 1 columns)
    int32_t lastRow;    ///< the highest piece row
};

struct LevelEntry {
    std::string_view name;
    LevelSize size;
};

/// Every level, in the order of the world: each level's exits lead to the one before and the one
/// after it. The one list of level names; the other per-level tables check their rows against it
/// as they are compiled (LevelTable_Knows).
inline constexpr std::array<LevelEntry, 12> kWorldLevels{{
    {"Shore", {1, 0}},
    {"FishingVillage", {1, 1}},
    {"LornArena", {0, 1}},
    {"DeprivedVillage", {0, 1}},
    {"TristanasGarden", {1, 1}},
    {"SuicideForest", {2, 2}},
    {"Reformatory", {0, 0}},
    {"Dazaziv", {1, 2}},
    {"Felfields", {2, 0}},
    {"Theatre", {0, 0}},
    {"Necropolis", {0, 2}},
    {"Cathedral", {0, 0}},
}};

/// Whether `name` is a level of the list.
constexpr bool LevelTable_Knows(std::string_view name) {
    for (const LevelEntry& level : kWorldLevels)
        if (level.name == name) return true;
    return false;
}

/// The size of `name` (compared exactly), or nothing for a level outside the table.
std::optional<LevelSize> LevelTable_Find(std::string_view name);

} // namespace vornak::game
