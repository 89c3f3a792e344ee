#pragma once

#include <array>
#include <cstdint>
#include <string>

/// The ten-entry high-score table behind the highscore_* built-ins: names with integer scores,
/// highest first. Main thread only.
namespace vornak {

constexpr int32_t kHighScoreCount = 10;

struct HighScoreEntry {
    std::string name;
    int32_t score = 0;
};

struct HighScoreTable {
    std::array<HighScoreEntry, kHighScoreCount> entries;
    int32_t lastInserted = -1; ///< index of the entry the last insertion made, -1 before any
    bool modified = false;     ///< changed since loaded; the shutdown saves it then
};

HighScoreTable& HighScore_Table();

/// Every entry gets the default name ("<nobody>" once the engine globals exist, else empty)
/// and score 0.
void HighScore_Clear();
/// Inserts before the first entry whose score is lower (equal scores stay ahead); the entries
/// from there move down and the tenth is dropped. Returns false, changing nothing, when no entry
/// is lower. A null name is the empty name.
bool HighScore_Insert(const char* name, int32_t score);
/// The entry at place 1..10; null outside.
const HighScoreEntry* HighScore_At(int32_t place);

} // namespace vornak
