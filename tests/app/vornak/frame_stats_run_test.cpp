/*
 * Runs the game once from the menu into Shore, then reads its console text line by line. The
 * loader's watch lines drive a small state that tells loading from playing, and each statistics
 * line is parsed, kept, and also filed under play when the level is already running. The kept
 * lines are then checked for plausible figures and a complete frame count, and the last one from
 * play for real drawing.
 */
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// One "frame-stats:" line, read field by field.
struct FrameStatsLine {
    int frames = 0;
    double fill = 0, clears = 0, switches = 0, draws = 0, made = 0, freed = 0, workMs = 0;
    int rssMb = 0;
};

// The nine conversions must all succeed, and %n, which sscanf leaves out of its count, must show
// that they used up the whole line. A tail such as "rss-mb 80x" still reads nine values but stops
// one character short of the line's size, so it is refused.
bool Parse(const std::string& line, FrameStatsLine& out) {
    int end = 0;
    const int read = std::sscanf(line.c_str(),
                                 "frame-stats: frames %d fill %lf clears %lf switches %lf draws %lf "
                                 "surfaces-made %lf surfaces-freed %lf work-ms %lf rss-mb %d%n",
                                 &out.frames, &out.fill, &out.clears, &out.switches, &out.draws, &out.made,
                                 &out.freed, &out.workMs, &out.rssMb, &end);
    return read == 9 && static_cast<size_t>(end) == line.size();
}

constexpr const char* kLoaderGone = "watch obj_level_loader.current_load_phase = noone";

/// The vornak program itself entering Shore with --frame-stats: its lines, once a second and at
/// the end, are read by scripts, so they must parse and add up.
class FrameStatsRunTest : public VornakRunTest {};

TEST_F(FrameStatsRunTest, TheLinesParseCoverEveryFrameAndShowShoreBeingDrawn) {
    WriteProfileAfterTheIntro();
    constexpr int kFrames = 600;
    const std::filesystem::path game(VORNAK_GAME_DATA);
    const RunResult run = RunVornak("-game data.win --frames " + std::to_string(kFrames) +
                                        " --frame-stats --input-script '" VORNAK_ENTER_SHORE_SCRIPT
                                        "' --watch obj_level_loader.current_load_phase",
                                    game.parent_path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<FrameStatsLine> all, play;
    bool sawLoader = false, playing = false;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // The loader is there during the load ("noone" before and after it).
        if (line.starts_with("watch obj_level_loader.current_load_phase")) {
            // "noone" alone can't mean that play has begun, since it also holds before the load.
            // Only a loader seen earlier and now gone sets playing; a loader that comes back
            // clears it again.
            const bool loading = line != kLoaderGone;
            sawLoader = sawLoader || loading;
            playing = sawLoader && !loading;
        }
        if (!line.starts_with("frame-stats:")) continue;
        FrameStatsLine stats;
        ASSERT_TRUE(Parse(line, stats)) << line;
        all.push_back(stats);
        if (playing) play.push_back(stats);
    }
    int counted = 0;
    for (const FrameStatsLine& stats : all) {
        EXPECT_GT(stats.frames, 0);
        EXPECT_GT(stats.workMs, 0);
        EXPECT_GT(stats.rssMb, 0);
        // These six may be zero in a quiet interval, unlike the frame count, work time and memory
        // above.
        for (double figure : {stats.fill, stats.clears, stats.switches, stats.draws, stats.made, stats.freed})
            EXPECT_GE(figure, 0);
        counted += stats.frames;
    }
    // With 600 frames asked for, the lines must add up to 599, so a lost last interval or a frame
    // counted twice shows here.
    EXPECT_EQ(counted, kFrames - 1) << "every frame after the first, which starts the count\n" << run.output;
    ASSERT_FALSE(play.empty()) << "Shore plays before the end\n" << run.output;
    // The latest line is the furthest from the load; the first one after it may still count frames
    // spent loading.
    const FrameStatsLine& shore = play.back();
    EXPECT_GE(shore.fill, 1) << "the level covers the screen at least once a frame";
    EXPECT_GE(shore.clears, 1);
    EXPECT_GE(shore.draws, 10) << "ground, objects, shadows and the HUD";
    EXPECT_GE(shore.switches, 1) << "the scene is drawn into surfaces";
}

} // namespace
} // namespace vornak::game::testing
