#include "engine/io/files/highscore.h"

#include <algorithm>

#include "engine/core/strings/engine_globals.h"

namespace vornak {

HighScoreTable& HighScore_Table() {
    static HighScoreTable table;
    return table;
}

void HighScore_Clear() {
    const SharedString* fallback = EngineGlobals_HighScoreDefaultName();
    const char* text = fallback ? SharedString_Text(fallback) : nullptr;
    for (HighScoreEntry& entry : HighScore_Table().entries) {
        entry.name = text ? text : "";
        entry.score = 0;
    }
}

bool HighScore_Insert(const char* name, int32_t score) {
    HighScoreTable& table = HighScore_Table();
    auto& entries = table.entries;
    const auto place = std::find_if(entries.begin(), entries.end(),
                                    [score](const HighScoreEntry& entry) { return entry.score < score; });
    if (place == entries.end()) return false;
    std::move_backward(place, entries.end() - 1, entries.end());
    place->name = name ? name : "";
    place->score = score;
    table.lastInserted = static_cast<int32_t>(place - entries.begin());
    table.modified = true;
    return true;
}

const HighScoreEntry* HighScore_At(int32_t place) {
    if (place < 1 || place > kHighScoreCount) return nullptr;
    return &HighScore_Table().entries[place - 1];
}

} // namespace vornak
