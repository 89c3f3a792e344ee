#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, started on the packed game with a fresh save area (the harness's)
/// and driven by a script of keys, as CI plays a level without a display.
class PlayFromMenuRunTest : public VornakRunTest {};

TEST_F(PlayFromMenuRunTest, ScriptedEnterPlaysFromTheMainMenuIntoShore) {
    const std::string png = (SaveRoot() / "shore.png").string();
    const RunResult run = EnterLevel(
        554, "", "--watch obj_level_loader.current_load_phase --screenshot '" + png + "'", Draws::Pixels);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(
        run.output,
        {"watch obj_level_loader.current_load_phase = noone\n", "Game state empty (profile0)\n",
         "watch obj_level_loader.current_load_phase = 0\n",
         "=====Setting room stats, and resetting shadows..=====\n", "=====Opening the level file..=====\n",
         "Total different assets: 14\n", "=====Creating assets..=====\n", "/// New level\n",
         "=====Opening the edit-file..=====\n", "=====Wait for user input..=====\n",
         "watch obj_level_loader.current_load_phase = 16\n", "///////////// SAVE REQUESTED: profile0.vsav",
         "watch obj_level_loader.current_load_phase = 17\n", "=====Finished!=====\n",
         "=====Black frame...=====\n", "Game state saved (profile0)\n",
         "watch obj_level_loader.current_load_phase = noone\n"}))
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(png));
    EXPECT_TRUE(ResetPictureSaved()) << "the level's load resets the shadow atlas and keeps its page";
}

} // namespace
} // namespace vornak::game::testing
