#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/vornak/frame_stats_line.h"
#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

constexpr const char* kLoaderGone = "watch obj_level_loader.current_load_phase = noone";

/// What a run into Shore with --frame-stats printed, line by line.
struct ShoreStats {
    RunResult run;
    std::vector<FrameStatsLine> all;
    /// The lines written once Shore plays: the loader has been and gone.
    std::vector<FrameStatsLine> play;
    /// Of those, the lines whose frames all came after the load.
    std::vector<FrameStatsLine> afterLoad;
};

/// The vornak program itself entering Shore with --frame-stats: its lines, once a second and at
/// the end, are read by scripts, so they must parse and add up.
class FrameStatsRunTest : public VornakRunTest {
  protected:
    ShoreStats RunIntoShore(int frames) {
        WriteProfileAfterTheIntro();
        ShoreStats stats{EnterLevel(frames, "", "--frame-stats --watch obj_level_loader.current_load_phase",
                                    Draws::Pixels),
                         {},
                         {},
                         {}};
        bool sawLoader = false, playing = false, playedAtLastLine = false;
        std::istringstream lines(stats.run.output);
        for (std::string line; std::getline(lines, line);) {
            // The loader is there during the load ("noone" before and after it).
            if (line.starts_with("watch obj_level_loader.current_load_phase")) {
                const bool loading = line != kLoaderGone;
                sawLoader = sawLoader || loading;
                playing = sawLoader && !loading;
                playedAtLastLine = playedAtLastLine && playing;
            }
            if (!line.starts_with("frame-stats:")) continue;
            FrameStatsLine figures;
            EXPECT_TRUE(ParseFrameStatsLine(line, figures)) << line;
            stats.all.push_back(figures);
            if (playing) stats.play.push_back(figures);
            if (playedAtLastLine) stats.afterLoad.push_back(figures);
            playedAtLastLine = playing;
        }
        return stats;
    }
};

TEST_F(FrameStatsRunTest, TheLinesParseCoverEveryFrameAndShowShoreBeingDrawn) {
    constexpr int kFrames = 554;
    const ShoreStats stats = RunIntoShore(kFrames);
    const RunResult& run = stats.run;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<FrameStatsLine>& all = stats.all;
    const std::vector<FrameStatsLine>& play = stats.play;
    int counted = 0;
    for (const FrameStatsLine& stats : all) {
        EXPECT_GT(stats.frames, 0);
        EXPECT_GT(stats.workMs, 0);
        EXPECT_GT(stats.rssMB, 0);
        for (double figure : {stats.fill, stats.clears, stats.switches, stats.draws, stats.made, stats.freed})
            EXPECT_GE(figure, 0);
        counted += stats.frames;
    }
    EXPECT_EQ(counted, kFrames - 1) << "every frame after the first, which starts the count\n" << run.output;
    ASSERT_FALSE(play.empty()) << "Shore plays before the end\n" << run.output;
    const FrameStatsLine& shore = play.back();
    EXPECT_GE(shore.fill, 1) << "the level covers the screen at least once a frame";
    EXPECT_GE(shore.clears, 1);
    EXPECT_GE(shore.draws, 10) << "ground, objects, shadows and the HUD";
    EXPECT_GE(shore.switches, 1) << "the scene is drawn into surfaces";
}

TEST_F(FrameStatsRunTest, NoSurfaceIsMadeOrFreedInThreeHundredFramesOfShoreAfterItsLoad) {
    const ShoreStats stats = RunIntoShore(854);
    ASSERT_EQ(stats.run.exitCode, 0) << stats.run.output;
    int frames = 0;
    for (const FrameStatsLine& line : stats.afterLoad) {
        EXPECT_EQ(line.made, 0) << "over " << line.frames << " frames";
        EXPECT_EQ(line.freed, 0) << "over " << line.frames << " frames";
        frames += line.frames;
    }
    EXPECT_GE(frames, 300) << stats.run.output;
}

} // namespace
} // namespace vornak::game::testing
