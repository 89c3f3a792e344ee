/*
 * Runs the program on a prepared profile and judges it by its printed output alone. Each test
 * first writes the profile, then plays a key script for a set number of frames, and last reads
 * back the values that the named watches printed. One test follows the boss through his show; the
 * other starts with his defeat already stored and looks for a body in his place. The profile has
 * to be written before the run starts, since the run takes the level and the spawn point from it.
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

/// The vornak program itself in the Theatre, the player walking up at the stage from the loading
/// screen on: Bibe's overture, his wig, his minions coming up, his two performances, his fight's
/// music and his bar; and, with his defeat in the profile, only his corpse.
class BibeOnHisStageRunTest : public VornakRunTest {
  protected:
    /// The nearest he stands to the stage: his box's top on the row below its fence (y 768-783).
    static constexpr const char* kBelowTheStage =
        R"({"intro|player":1.0,"level|current":"Theatre","level|spawn_x":1024.0,"level|spawn_y":834.0)";

    RunResult Play(int frames, const char* watches) const {
        // Both tests play the same keys and differ only in length: 1751 frames for the show, 451
        // for the corpse, so the second run stops 1300 frames earlier in the same walk.
        return EnterLevel(frames, "bibe_on_his_stage.txt", watches);
    }
    // Compares whole texts, so "1" matches neither "1.0" nor "0.5", and an empty list gives false.
    // The position in the list does not count; checks that need an order go through
    // WatchedInOrder.
    static bool Shows(const std::vector<std::string>& values, const std::string& value) {
        return std::find(values.begin(), values.end(), value) != values.end();
    }
};

TEST_F(BibeOnHisStageRunTest, HeOpensHisShowHisMinionsComeUpAndHePerforms) {
    // The profile constant leaves its JSON object open so that a test can add keys; here the brace
    // closes it with none added.
    WriteSaveFile("profile0.vsav", std::string(kBelowTheStage) + "}");
    // The adjacent literals join into one argument, so each further piece needs its leading space
    // to keep two options apart.
    const RunResult run =
        Play(1751, " --watch obj_boss_bibe.active --watch obj_boss_bibe_wig.image_index"
                   " --watch obj_boss_bibe.current_act --watch obj_enemy_bibe_minion_melee.hp"
                   " --watch obj_enemy_bibe_minion_ranged.hp"
                   " --watch obj_audio_handler.audio_playlist_track --watch global.in_cutscene"
                   " --watch obj_boss_bibe.health_alpha");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Shows(Watched(run.output, "obj_boss_bibe.active"), "1")) << run.output;
    // Any value but "noone" will do, whichever frame of the wig it is; an empty list fails, as
    // any_of is false on it.
    const std::vector<std::string> wig = Watched(run.output, "obj_boss_bibe_wig.image_index");
    EXPECT_TRUE(std::any_of(wig.begin(), wig.end(), [](const std::string& v) { return v != "noone"; }))
        << "his wig\n"
        << run.output;
    // The acts are wanted as 2 and then 1, which is the order of the performances and not a slip
    // in the numbers.
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_boss_bibe.current_act"), "2", "1")) << run.output;
    EXPECT_TRUE(Shows(Watched(run.output, "obj_enemy_bibe_minion_melee.hp"), "3000")) << run.output;
    EXPECT_TRUE(Shows(Watched(run.output, "obj_enemy_bibe_minion_ranged.hp"), "1500")) << run.output;
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "obj_audio_handler.audio_playlist_track"), "1", "2"))
        << run.output;
    EXPECT_TRUE(WatchedInOrder(Watched(run.output, "global.in_cutscene"), "1", "0")) << run.output;
    EXPECT_TRUE(Shows(Watched(run.output, "obj_boss_bibe.health_alpha"), "1")) << "his bar\n" << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Loaded link wasn't found")));
}

TEST_F(BibeOnHisStageRunTest, AfterHisDefeatOnlyHisCorpseLies) {
    // The leading comma carries on the open object and the last piece closes it. Each key is the
    // boss's object name run together with x, y or xscale.
    WriteSaveFile("profile0.vsav", std::string(kBelowTheStage) +
                                       R"(,"enemy|obj_boss_bibex":966.0,"enemy|obj_boss_bibey":700.0,)"
                                       R"("enemy|obj_boss_bibexscale":1.0})");
    const RunResult run = Play(451, " --watch obj_boss_bibe.active --watch obj_enemy_body.sprite_index");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // An empty list passes this as well, so it is the corpse check after it that demands something
    // was seen in the level.
    EXPECT_FALSE(Shows(Watched(run.output, "obj_boss_bibe.active"), "1")) << run.output;
    EXPECT_TRUE(Shows(Watched(run.output, "obj_enemy_body.sprite_index"), "1599")) << "his corpse\n"
                                                                                   << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
