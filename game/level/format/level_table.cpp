#include "game/level/format/level_table.h"

#include <array>
#include <utility>

namespace vornak::game {
namespace {

constexpr std::array<std::pair<std::string_view, LevelSize>, 12> kLevels{{
    {"Theatre", {0, 0}},
    {"Felfields", {2, 0}},
    {"Cathedral", {0, 0}},
    {"Necropolis", {0, 2}},
    {"Dazaziv", {1, 2}},
    {"LornArena", {0, 1}},
    {"Shore", {1, 0}},
    {"Reformatory", {0, 0}},
    {"DeprivedVillage", {0, 1}},
    {"TristanasGarden", {1, 1}},
    {"SuicideForest", {2, 2}},
    {"FishingVillage", {1, 1}},
}};

} // namespace

std::optional<LevelSize> LevelTable_Find(std::string_view name) {
    for (const auto& [levelName, size] : kLevels) {
        if (levelName == name) return size;
    }
    return std::nullopt;
}

} // namespace vornak::game
