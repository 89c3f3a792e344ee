#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"
#include "tests/support/logged_faults.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself in Putrus's pit, the player walking east at him from the loading
/// screen on: the encounter start, his intro ending in a tongue lash, his fight's music and his
/// bar; and, with his defeat in the profile, only his corpse.
class PutrusInHisPitRunTest : public VornakRunTest {
  protected:
    static constexpr const char* kInHisPit =
        R"({"intro|player":1.0,"level|current":"Felfields","level|spawn_x":4500.0,"level|spawn_y":1024.0)";

    /// The program run for `frames` frames with the key script and `watches`.
    RunResult Play(int frames, const std::string& watches) const {
        return EnterLevel(frames, "putrus_in_his_pit.txt", watches);
    }
    /// Whether the watch showed `first` and, at that point or later, `then`.
    static bool Shows(const std::string& output, const std::string& watch, const std::string& first,
                      const std::string& then) {
        const std::vector<std::string> values = Watched(output, watch);
        const auto at = std::find(values.begin(), values.end(), first);
        return at != values.end() && std::find(at, values.end(), then) != values.end();
    }
};

TEST_F(PutrusInHisPitRunTest, HeStartsHisFightWhenInViewAndHisIntroEndsInATongueLash) {
    WriteSaveFile("profile0.vsav", std::string(kInHisPit) + "}");
    const RunResult run = Play(
        1257, " --watch obj_boss_putrus.active --watch obj_boss_putrus.current_act"
              " --watch obj_boss_putrus_tongue.image_index --watch obj_audio_handler.audio_playlist_track"
              " --watch global.in_cutscene --watch obj_boss_putrus.health_alpha");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Shows(run.output, "obj_boss_putrus.active", "0", "1")) << run.output;
    EXPECT_TRUE(Shows(run.output, "obj_boss_putrus.current_act", "0", "1")) << "the intro's end\n"
                                                                            << run.output;
    const std::vector<std::string> tongue = Watched(run.output, "obj_boss_putrus_tongue.image_index");
    EXPECT_TRUE(std::any_of(tongue.begin(), tongue.end(), [](const std::string& v) { return v != "noone"; }))
        << "his first tongue\n"
        << run.output;
    EXPECT_TRUE(Shows(run.output, "obj_audio_handler.audio_playlist_track", "0", "1")) << "his track\n"
                                                                                       << run.output;
    EXPECT_TRUE(Shows(run.output, "global.in_cutscene", "1", "0")) << "the intro\n" << run.output;
    EXPECT_TRUE(Shows(run.output, "obj_boss_putrus.health_alpha", "0", "1")) << "his bar\n" << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Loaded link wasn't found")));
}

TEST_F(PutrusInHisPitRunTest, AfterHisDefeatOnlyHisCorpseLies) {
    WriteSaveFile("profile0.vsav", std::string(kInHisPit) +
                                       R"(,"enemy|obj_boss_putrusx":5120.0,"enemy|obj_boss_putrusy":1024.0,)"
                                       R"("enemy|obj_boss_putrusxscale":1.0})");
    // The corpse lies from the level's first frame on.
    const RunResult run = Play(657, " --watch obj_boss_putrus.active --watch obj_enemy_body.sprite_index");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> active = Watched(run.output, "obj_boss_putrus.active");
    EXPECT_EQ(std::find(active.begin(), active.end(), "1"), active.end()) << run.output;
    const std::vector<std::string> bodies = Watched(run.output, "obj_enemy_body.sprite_index");
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), "1566"), bodies.end()) << "his corpse\n" << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

// An edited profile that has come through the pit's east door from the Theatre with him alive: he
// is in view of the arrival on his first step awake. His intro holds the player and lets him go,
// and he walks; Putrus stays for his fight.
TEST_F(PutrusInHisPitRunTest, ArrivingFromTheTheatreWithHimAliveHisIntroPlaysAndThePlayerWalksOn) {
    constexpr double kArrivalX = 5856;
    /// How far the player must come from the arrival to have walked.
    constexpr double kWalked = 32;
    WriteSaveFile("profile0.vsav",
                  R"({"intro|player":1.0,"level|current":"Felfields","level|previous":"Theatre"})");
    const RunResult run = EnterLevel(600, "walk_on_after_the_scene.txt",
                                     "--watch obj_player.x --watch global.in_cutscene"
                                     " --watch obj_boss_putrus.current_act");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> scene = Watched(run.output, "global.in_cutscene");
    ASSERT_GE(scene.size(), 2u) << run.output;
    EXPECT_EQ(scene[scene.size() - 2], "1") << "his intro holds the player\n" << run.output;
    EXPECT_EQ(scene.back(), "0") << "and lets him go\n" << run.output;
    EXPECT_TRUE(Shows(run.output, "obj_boss_putrus.current_act", "0", "1")) << "his intro's end\n"
                                                                            << run.output;
    EXPECT_EQ(WatchedLast(run.output, "obj_boss_putrus.current_act"), "1") << "he stays\n" << run.output;
    const std::vector<double> xs = WatchedNumbers(run.output, "obj_player.x");
    ASSERT_FALSE(xs.empty()) << run.output;
    EXPECT_EQ(xs.front(), kArrivalX) << run.output;
    EXPECT_LE(*std::min_element(xs.begin(), xs.end()), kArrivalX - kWalked) << "he walks\n" << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
