#pragma once

#include <cstdint>
#include <optional>
#include <span>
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

/// Every level, in the order of the world (from "Shore" to "Cathedral"): the one list of level
/// names that the other per-level tables must keep to.
std::span<const LevelEntry> LevelTable_Levels();

/// The size of `name` (compared exactly), or nothing for a level outside the table.
std::optional<LevelSize> LevelTable_Find(std::string_view name);

} // namespace vornak::game
