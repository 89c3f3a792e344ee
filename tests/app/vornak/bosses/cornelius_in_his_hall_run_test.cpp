/*
 * Plays one fixed key script against two profiles and checks what the watched variables printed.
 * With a plain profile the boss has to wake, go through his acts and throw his hooks; with his
 * defeat stored he must stay inactive while a body with his sprite is shown. Text values are
 * looked up as they were printed, while debris height and hook speed are turned into numbers and
 * held against a limit. A failed exit code ends a test at once, because the later checks would
 * then read the output of a broken run.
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

/// The vornak program itself inside Cornelius's hall, the player walking up at him from the
/// loading screen on: his waking cut-scene, the music, his break-free's debris, his hooks in
/// flight and his bar; and, with his defeat in the profile, only his corpse.
class CorneliusInHisHallRunTest : public VornakRunTest {
  protected:
    // The closing brace is left off on purpose: a test appends either "}" or more keys and then
    // the brace. Used as it stands, the text is not valid JSON.
    static constexpr const char* kInHisHall =
        R"({"intro|player":1.0,"level|current":"Reformatory","level|spawn_x":1024.0,"level|spawn_y":1150.0)";

    RunResult Play(const char* watches) const {
        // The length is the same for both tests, so the defeat run looks for a waking over the
        // same 1651 frames in which the other test requires one.
        return EnterLevel(1651, "cornelius_in_his_hall.txt", watches);
    }
    /// Whether the watch showed a number for which `holds` is true.
    template <typename Holds> static bool AnyNumber(const std::vector<std::string>& values, Holds holds) {
        // "noone" must be ruled out before the conversion, since std::stod throws on a text with
        // no number. With the limit s > 4, the values "noone", "0", "5" are skipped, refused and
        // accepted in turn, giving true; an empty list gives false.
        return std::any_of(values.begin(), values.end(),
                           [&](const std::string& v) { return v != "noone" && holds(std::stod(v)); });
    }
};

TEST_F(CorneliusInHisHallRunTest, HeWakesBreaksFreeAndThrowsHisHooks) {
    WriteSaveFile("profile0.vsav", std::string(kInHisHall) + "}");
    const RunResult run = Play(" --watch obj_boss_cornelius.active --watch obj_boss_cornelius.current_act"
                               " --watch obj_debris_particle.z --watch obj_boss_cornelius_hook.spd"
                               " --watch obj_audio_handler.audio_playlist_track --watch global.in_cutscene"
                               " --watch obj_boss_cornelius.health_alpha");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_boss_cornelius.active"), "0", "1")) << run.output;
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_boss_cornelius.current_act"), "2", "3"))
        << run.output;
    // One piece seen above height 0 is enough; pieces that only ever showed z as 0 would fail.
    EXPECT_TRUE(AnyNumber(Watched(run.output, "obj_debris_particle.z"), [](double z) { return z > 0; }))
        << "the pieces of his chains\n"
        << run.output;
    // The limit is strict: a hook shown at speed 4 does not count as in flight, one at 4.5 does.
    EXPECT_TRUE(AnyNumber(Watched(run.output, "obj_boss_cornelius_hook.spd"), [](double s) { return s > 4; }))
        << "his hooks in flight\n"
        << run.output;
    // Both tracks are asked for in order, so the fight's track without the intro's before it is
    // not enough.
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_audio_handler.audio_playlist_track"), "1", "2"))
        << "the intro's track, then his fight's\n"
        << run.output;
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "global.in_cutscene"), "1", "0")) << run.output;
    const std::vector<std::string> bar = Watched(run.output, "obj_boss_cornelius.health_alpha");
    // Only the exact text "1" counts, so a bar still at a fraction such as "0.5" has not yet come
    // up.
    EXPECT_NE(std::find(bar.begin(), bar.end(), "1"), bar.end()) << "his bar\n" << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Loaded link wasn't found")));
}

TEST_F(CorneliusInHisHallRunTest, AfterHisDefeatOnlyHisCorpseLies) {
    // The stored corpse shares the spawn's x of 1024 and lies at y 624, which is 526 above the
    // spawn at 1150.
    WriteSaveFile("profile0.vsav",
                  std::string(kInHisHall) +
                      R"(,"enemy|obj_boss_corneliusx":1024.0,"enemy|obj_boss_corneliusy":624.0,)"
                      R"("enemy|obj_boss_corneliusxscale":1.0})");
    const RunResult run = Play(" --watch obj_boss_cornelius.active --watch obj_enemy_body.sprite_index");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> active = Watched(run.output, "obj_boss_cornelius.active");
    EXPECT_EQ(std::find(active.begin(), active.end(), "1"), active.end()) << run.output;
    const std::vector<std::string> bodies = Watched(run.output, "obj_enemy_body.sprite_index");
    // The same body object is watched for the other bosses' corpses too; the sprite number 1549 is
    // what makes this one his.
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), "1549"), bodies.end()) << "his corpse\n" << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
