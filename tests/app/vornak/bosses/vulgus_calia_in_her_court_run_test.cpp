/*
 * Runs the real program on a prepared save and judges it by the watch values it prints. Each test
 * writes profile0.vsav first, because the level, the spawn point and any recorded defeat come from
 * that profile, then plays a fixed number of frames through Play. The text in the run's output is
 * the sole evidence: Watched pulls out one variable's values, and the checks look for a value or
 * for two values in order.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"
#include "tests/support/logged_faults.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself inside Vulgus Calia's court, the player walking north at her from
/// the loading screen on: her fight's start, her intro's end, her first closing and her opening
/// that calls wave 0, her fight's music and her bar; and, with her defeat in the profile,
/// only her corpse and the court's second background track.
class VulgusCaliaInHerCourtRunTest : public VornakRunTest {
  protected:
    // Left without its closing brace so that a test can add keys before ending the object; used as
    // it stands, it is not valid JSON.
    static constexpr const char* kInHerCourt =
        R"({"intro|player":1.0,"level|current":"Dazaziv","level|spawn_x":2048.0,"level|spawn_y":3300.0)";

    RunResult Play(const char* watches, int frames) const {
        return EnterLevel(frames, "vulgus_calia_in_her_court.txt", watches);
    }
    // Compares whole strings, so "1" matches neither "10" nor "1.00". Order is ignored, and an
    // empty list gives false.
    static bool Shows(const std::vector<std::string>& values, const std::string& value) {
        return std::find(values.begin(), values.end(), value) != values.end();
    }
};

TEST_F(VulgusCaliaInHerCourtRunTest, SheOpensClosesAndCallsHerFirstWave) {
    WriteSaveFile("profile0.vsav", std::string(kInHerCourt) + "}");
    // Every value checked below has to turn up within these 1946 frames, so a change that delays
    // her intro or first wave may call for a longer run.
    const RunResult run =
        Play(" --watch obj_boss_vulgus_calia.active --watch obj_boss_vulgus_calia.current_act"
             " --watch obj_boss_vulgus_calia.current_wave_number"
             " --watch global.in_cutscene"
             " --watch obj_audio_handler.audio_playlist_track"
             " --watch obj_boss_vulgus_calia.health_alpha",
             1946);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The order matters: she has to be seen inactive before she is seen active.
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_boss_vulgus_calia.active"), "0", "1")) << run.output;
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_boss_vulgus_calia.current_act"), "1", "2"))
        << run.output;
    EXPECT_TRUE(Shows(Watched(run.output, "obj_boss_vulgus_calia.current_wave_number"), "1"))
        << "wave 0 called\n"
        << run.output;
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "global.in_cutscene"), "1", "0")) << "her intro\n"
                                                                                     << run.output;
    EXPECT_TRUE(Shows(Watched(run.output, "obj_audio_handler.audio_playlist_track"), "1"))
        << "her fight's track\n"
        << run.output;
    EXPECT_TRUE(Shows(Watched(run.output, "obj_boss_vulgus_calia.health_alpha"), "1")) << "her bar\n"
                                                                                       << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

TEST_F(VulgusCaliaInHerCourtRunTest, AfterHerDefeatOnlyHerCorpseLiesAndTheCourtsSecondTrackPlays) {
    // The leading comma continues the open object and the last line closes it. Each key is her
    // object name with x, y or xscale joined on.
    WriteSaveFile("profile0.vsav",
                  std::string(kInHerCourt) +
                      R"(,"enemy|obj_boss_vulgus_caliax":2048.0,"enemy|obj_boss_vulgus_caliay":2816.0,)"
                      R"("enemy|obj_boss_vulgus_caliaxscale":1.0})");
    const RunResult run = Play(" --watch obj_boss_vulgus_calia.active --watch obj_enemy_body.sprite_index"
                               " --watch obj_audio_handler.audio_playlist_track",
                               546);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Only a watched 1 fails this, so it holds whether she is absent or merely inactive; the
    // corpse and track checks below show that the court was really reached.
    EXPECT_FALSE(Shows(Watched(run.output, "obj_boss_vulgus_calia.active"), "1")) << run.output;
    EXPECT_TRUE(Shows(Watched(run.output, "obj_enemy_body.sprite_index"), "1592")) << "her corpse\n"
                                                                                   << run.output;
    EXPECT_TRUE(Shows(Watched(run.output, "obj_audio_handler.audio_playlist_track"), "2"))
        << "the court's second background\n"
        << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
