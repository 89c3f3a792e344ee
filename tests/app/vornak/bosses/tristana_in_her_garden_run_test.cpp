/*
 * Follows the boss from her lullaby to her fight in one run and checks in another that a stored
 * defeat leaves just a body. Both runs share the spawn point, the key script and the length, so
 * the profile's extra keys are the only difference in how they are played. The checks read the
 * watched values in three ways: the last value shown, two values in a given order, or at least one
 * value that meets a condition. Which one is used decides how strict a check is, so swapping them
 * changes what a test proves.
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

/// The vornak program itself inside Tristana's garden, the player walking right at her from the
/// loading screen on: the lullaby, her waking cut-scene, her scream's spikes, her fight's music
/// and her bar; and, with her defeat in the profile, only her corpse.
class TristanaInHerGardenRunTest : public VornakRunTest {
  protected:
    // The object stays open at its end; a test closes it with "}" or first adds the defeat keys.
    static constexpr const char* kInHerGarden =
        R"({"intro|player":1.0,"level|current":"TristanasGarden","level|spawn_x":2240.0,"level|spawn_y":2048.0)";

    RunResult Play(const char* watches) const {
        // The defeat run also lasts the full 1260 frames, so she has as long to wake there as in
        // the first test.
        return EnterLevel(1260, "tristana_in_her_garden.txt", watches);
    }
};

TEST_F(TristanaInHerGardenRunTest, SheLullsWakesScreamsAndFights) {
    WriteSaveFile("profile0.vsav", std::string(kInHerGarden) + "}");
    const RunResult run = Play(" --watch obj_boss_tristana.lullaby --watch obj_boss_tristana.active"
                               " --watch obj_boss_tristana.intro_scene --watch obj_boss_tristana.current_act"
                               " --watch global.in_cutscene --watch obj_boss_tristana_spikes.image_index"
                               " --watch obj_audio_handler.audio_playlist_track"
                               " --watch obj_boss_tristana.health_alpha");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Looks at the last value and not at any value, so a lullaby flag that had gone back to 0 by
    // the end would fail.
    EXPECT_EQ(WatchedLast(run.output, "obj_boss_tristana.lullaby"), "1") << run.output;
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_boss_tristana.active"), "0", "1")) << run.output;
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_boss_tristana.intro_scene"), "1", "2")) << run.output;
    // Only acts 1 and 3 are named, in that order; the test says nothing of an act 2.
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_boss_tristana.current_act"), "1", "3")) << run.output;
    // The 0 has to follow a 1, since a 0 by itself could have been printed before the scene began.
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "global.in_cutscene"), "1", "0")) << "the cut-scene\n"
                                                                                     << run.output;
    const std::vector<std::string> spikes = Watched(run.output, "obj_boss_tristana_spikes.image_index");
    // The test for "noone" must stand first: std::stod throws on it, and && keeps the conversion
    // from being reached. Of the values "noone", "3" and "7", the first is skipped, the second is
    // too low and the third passes.
    EXPECT_TRUE(std::any_of(spikes.begin(), spikes.end(),
                            [](const std::string& v) { return v != "noone" && std::stod(v) >= 7; }))
        << "her scream's spikes rise to their full height\n"
        << run.output;
    // Track 2 is accepted only after track 1, so the change of music is checked and not just its
    // outcome.
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_audio_handler.audio_playlist_track"), "1", "2"))
        << "the lullaby, then her fight's track\n"
        << run.output;
    const std::vector<std::string> bar = Watched(run.output, "obj_boss_tristana.health_alpha");
    // The bar counts once its value is exactly "1", at any point of the run; it need not stay
    // there.
    EXPECT_NE(std::find(bar.begin(), bar.end(), "1"), bar.end()) << "her bar\n" << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Loaded link wasn't found")));
}

TEST_F(TristanaInHerGardenRunTest, AfterHerDefeatOnlyHerCorpseLies) {
    // The stored corpse has the spawn's y of 2048 and an x of 2816, which is 576 to the right of
    // the spawn at 2240, so it lies along the scripted walk.
    WriteSaveFile("profile0.vsav",
                  std::string(kInHerGarden) +
                      R"(,"enemy|obj_boss_tristanax":2816.0,"enemy|obj_boss_tristanay":2048.0,)"
                      R"("enemy|obj_boss_tristanaxscale":1.0})");
    const RunResult run = Play(" --watch obj_boss_tristana.active --watch obj_enemy_body.sprite_index");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> active = Watched(run.output, "obj_boss_tristana.active");
    // Also true when the watch printed nothing, so the body check below is needed to show that the
    // level was really reached.
    EXPECT_EQ(std::find(active.begin(), active.end(), "1"), active.end()) << run.output;
    const std::vector<std::string> bodies = Watched(run.output, "obj_enemy_body.sprite_index");
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), "1531"), bodies.end()) << "her corpse\n" << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
