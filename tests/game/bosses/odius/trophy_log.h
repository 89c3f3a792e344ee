#pragma once

#include <string>
#include <vector>

/// How often the game's log reports trophy row `row` unlocked or advanced.
namespace vornak::game::testing {

inline int TrophyReports(const std::vector<std::string>& log, int row) {
    const std::string mark = " (" + std::to_string(row) + ") progression";
    int reports = 0;
    for (const std::string& line : log)
        if (line.rfind("->Trophy ", 0) == 0 && line.find(mark) != std::string::npos) ++reports;
    return reports;
}

} // namespace vornak::game::testing
