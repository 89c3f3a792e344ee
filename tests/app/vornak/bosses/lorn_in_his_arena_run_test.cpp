/*
 * Lets the boss walk his way points and begin his fight in one run, and in a second run finds him
 * already dead. Both go through the same key script from the same spawn point, and only the
 * profile's extra keys and the number of frames set them apart. The watches named for a run are
 * the sole source of its checks, so a variable read back below must also be named in that run's
 * watch list.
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

/// The vornak program itself inside Lorn's arena, the player walking north to the arena's centre
/// from the loading screen on: his cut-scene, his walk along his way points, the fight's start
/// with its music and his bar; and, with his defeat in the profile, only his corpse.
class LornInHisArenaRunTest : public VornakRunTest {
  protected:
    // An unfinished JSON object: each test has to add the closing brace, with or without further
    // keys before it.
    static constexpr const char* kInHisArena =
        R"({"intro|player":1.0,"level|current":"LornArena","level|spawn_x":500.0,"level|spawn_y":1500.0)";

    RunResult Play(int frames, const char* watches) const {
        // The script is shared, so a change to its keys moves both tests. The first run lasts 2054
        // frames and the second 654, ending 1400 frames earlier in the same walk.
        return EnterLevel(frames, "lorn_in_his_arena.txt", watches);
    }
};

TEST_F(LornInHisArenaRunTest, HeWalksHisWayPointsAndTheFightStarts) {
    WriteSaveFile("profile0.vsav", std::string(kInHisArena) + "}");
    // The frame count has to cover the whole walk and the fight's start after it; cut shorter, the
    // run could end before the later values are printed.
    const RunResult run = Play(2054, " --watch obj_boss_lorn.active --watch obj_boss_lorn.intro_phase"
                                     " --watch obj_boss_lorn.current_behaviour --watch global.in_cutscene"
                                     " --watch obj_audio_handler.audio_playlist_track"
                                     " --watch obj_boss_lorn.health_alpha");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_boss_lorn.active"), "0", "1")) << run.output;
    // Phase 2 has to come after phase 1, which shows the intro moving on and not merely having
    // begun.
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_boss_lorn.intro_phase"), "1", "2")) << run.output;
    EXPECT_TRUE(WatchedHolds(Watched(run.output, "obj_boss_lorn.current_behaviour"), "2")) << run.output;
    // A 0 alone could come from before the scene; after a 1 it shows that the scene ended.
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "global.in_cutscene"), "1", "0")) << "the cut-scene\n"
                                                                                     << run.output;
    // Just one track is asked for here, without an order, as the only music checked is that of the
    // fight.
    EXPECT_TRUE(WatchedHolds(Watched(run.output, "obj_audio_handler.audio_playlist_track"), "1"))
        << "his fight's track\n"
        << run.output;
    EXPECT_TRUE(WatchedHolds(Watched(run.output, "obj_boss_lorn.health_alpha"), "1")) << "his bar\n"
                                                                                      << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Loaded link wasn't found")));
}

TEST_F(LornInHisArenaRunTest, AfterHisDefeatOnlyHisCorpseLies) {
    // The added text starts with a comma because the constant ends on a value, and its last piece
    // brings the brace. The corpse is stored at 900, 1200, which is 400 right of the spawn and 300
    // above it.
    WriteSaveFile("profile0.vsav", std::string(kInHisArena) +
                                       R"(,"enemy|obj_boss_lornx":900.0,"enemy|obj_boss_lorny":1200.0,)"
                                       R"("enemy|obj_boss_lornxscale":1.0})");
    const RunResult run = Play(654, " --watch obj_boss_lorn.active --watch obj_enemy_body.sprite_index");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(WatchedHolds(Watched(run.output, "obj_boss_lorn.active"), "1")) << run.output;
    // This is the positive half of the test: it needs a body shown with sprite 1533, where the
    // check before it only rules out an active boss.
    EXPECT_TRUE(WatchedHolds(Watched(run.output, "obj_enemy_body.sprite_index"), "1533")) << "his corpse\n"
                                                                                          << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
