#include "game/level/format/level_table.h"

#include <array>

namespace vornak::game {
namespace {

// In the order of the world: each level's exits lead to the one before and the one after it.
constexpr std::array<LevelEntry, 12> kLevels{{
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

} // namespace

std::span<const LevelEntry> LevelTable_Levels() {
    return kLevels;
}

std::optional<LevelSize> LevelTable_Find(std::string_view name) {
    for (const LevelEntry& level : kLevels) {
        if (level.name == name) return level.size;
    }
    return std::nullopt;
}

} // namespace vornak::game
