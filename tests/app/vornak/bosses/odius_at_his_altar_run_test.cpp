/*
 * Checks a boss whose fight opens with spoken lines, so the key script has to read them through as
 * well as walk. The first test follows the flags from the intro to the fight: the intro and its
 * dialogue must both start and finish, the act must reach 1, and the music and bar must appear.
 * The second test stores his defeat in the profile and plays the same keys, now expecting a body
 * and no active boss. Both take their evidence from the printed watches after the program has
 * ended.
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

/// The vornak program itself below Odius's altar, the player walking up from the loading screen
/// and reading his intro lines: his cut-scene, his first phase's music and his bar; and, with his
/// defeat in the profile, only his corpse.
class OdiusAtHisAltarRunTest : public VornakRunTest {
  protected:
    // Left without its closing brace, so that the defeat keys can be added inside the same object.
    static constexpr const char* kBelowTheAltar =
        R"({"intro|player":1.0,"level|current":"Cathedral","level|spawn_x":1024.0,"level|spawn_y":800.0)";

    // Script and length are fixed together: the 1251 frames must hold the walk, the lines being
    // read and the fight's start, so a longer dialogue would need both changed.
    RunResult Play(const char* watches) const { return EnterLevel(1251, "odius_at_his_altar.txt", watches); }
};

TEST_F(OdiusAtHisAltarRunTest, HeTakesTheSceneSpeaksAndFights) {
    WriteSaveFile("profile0.vsav", std::string(kBelowTheAltar) + "}");
    const RunResult run = Play(" --watch obj_boss_odius.active --watch obj_boss_odius.intro"
                               " --watch obj_boss_odius.dialog_started --watch obj_boss_odius.current_act"
                               " --watch obj_audio_handler.audio_playlist_track --watch global.in_cutscene"
                               " --watch obj_boss_odius.health_alpha");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(WatchedHolds(Watched(run.output, "obj_boss_odius.active"), "1")) << run.output;
    // The flag must be seen at 1 and then at 0. An intro that never ended would show the 1 alone
    // and fail.
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_boss_odius.intro"), "1", "0")) << run.output;
    // The return to 0 matters most here, as it shows that the script's keys got the player through
    // the lines.
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_boss_odius.dialog_started"), "1", "0"))
        << "his intro lines opened and closed\n"
        << run.output;
    EXPECT_TRUE(WatchedHolds(Watched(run.output, "obj_boss_odius.current_act"), "1")) << run.output;
    EXPECT_TRUE(WatchedHolds(Watched(run.output, "obj_audio_handler.audio_playlist_track"), "1"))
        << "his fight's track\n"
        << run.output;
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "global.in_cutscene"), "1", "0")) << run.output;
    // Wants the exact text "1"; a bar caught only part of the way, such as "0.25", does not pass.
    EXPECT_TRUE(WatchedHolds(Watched(run.output, "obj_boss_odius.health_alpha"), "1")) << "his bar\n"
                                                                                       << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Loaded link wasn't found")));
}

TEST_F(OdiusAtHisAltarRunTest, AfterHisDefeatOnlyHisCorpseLies) {
    // The corpse's stored x is the spawn's own 1024 and its y of 576 is 224 above the spawn at
    // 800, so the walk up leads towards it.
    WriteSaveFile("profile0.vsav", std::string(kBelowTheAltar) +
                                       R"(,"enemy|obj_boss_odiusx":1024.0,"enemy|obj_boss_odiusy":576.0,)"
                                       R"("enemy|obj_boss_odiusxscale":1.0})");
    const RunResult run = Play(" --watch obj_boss_odius.active --watch obj_enemy_body.sprite_index");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The same 1251 frames that bring him to life in the first test must pass here without an
    // active value of "1".
    EXPECT_FALSE(WatchedHolds(Watched(run.output, "obj_boss_odius.active"), "1")) << run.output;
    // Sprite 1610 tells his corpse from the other bosses', which are watched through this same
    // object.
    EXPECT_TRUE(WatchedHolds(Watched(run.output, "obj_enemy_body.sprite_index"), "1610")) << "his corpse\n"
                                                                                          << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
