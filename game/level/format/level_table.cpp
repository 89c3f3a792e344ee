/*
 * Looks names up in kWorldLevels by exact, case-sensitive match; an unknown name yields nullopt.
 */
#include "game/level/format/level_table.h"

namespace vornak::game {

std::optional<LevelSize> LevelTable_Find(std::string_view name) {
    for (const LevelEntry& level : kWorldLevels) {
        if (level.name == name) return level.size;
    }
    return std::nullopt;
}

} // namespace vornak::game
