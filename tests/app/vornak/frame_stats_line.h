#pragma once

#include <cstdio>
#include <string>

namespace vornak::game::testing {

/// One "frame-stats:" line of `vornak --frame-stats`, read field by field.
struct FrameStatsLine {
    int frames = 0;
    double fill = 0, clears = 0, switches = 0, draws = 0, made = 0, freed = 0, workMs = 0;
    int rssMB = 0;
};

/// Whether `line` is a whole frame-stats line, its figures then in `out`.
inline bool ParseFrameStatsLine(const std::string& line, FrameStatsLine& out) {
    int end = 0;
    const int read = std::sscanf(line.c_str(),
                                 "frame-stats: frames %d fill %lf clears %lf switches %lf draws %lf "
                                 "surfaces-made %lf surfaces-freed %lf work-ms %lf rss-MB %d%n",
                                 &out.frames, &out.fill, &out.clears, &out.switches, &out.draws, &out.made,
                                 &out.freed, &out.workMs, &out.rssMB, &end);
    return read == 9 && static_cast<size_t>(end) == line.size();
}

} // namespace vornak::game::testing
