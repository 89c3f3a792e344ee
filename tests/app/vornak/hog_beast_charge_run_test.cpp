/*
 * Plays 800 frames in SuicideForest from a prepared profile and searches the logged changes of two
 * watched values of the hog beast. One value shows that the level's experience reward reached it,
 * the other that it went through its roar and its charge.
 */
#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, entering SuicideForest from the main menu with a profile that
/// stands 50 pixels right of the hog beast.
class HogBeastChargeRunTest : public VornakRunTest {};

TEST_F(HogBeastChargeRunTest, TheHogBeastBesideThePlayerRoarsIntoACharge) {
    // The profile has to be on disk before the run starts, because the program picks its level and
    // spawn point from it.
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"SuicideForest",)"
                                   R"("level|spawn_x":1250.0,"level|spawn_y":2400.0})");
    const std::filesystem::path game(VORNAK_GAME_DATA);
    const RunResult run = RunVornak("-game data.win --frames 800 --input-script '" VORNAK_HOG_BEAST_SCRIPT
                                    "' --watch obj_enemy_hogbeast.current_act"
                                    " --watch obj_enemy_hogbeast.give_xp",
                                    game.parent_path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("watch obj_enemy_hogbeast.give_xp = 540\n"), std::string::npos)
        << "the level's tuning\n"
        << run.output;
    // The closing newline makes the number match whole, so 6 is not found in 60. Each search
    // starts at the beginning of the output: both acts must occur, but their order is not
    // compared.
    EXPECT_NE(run.output.find("watch obj_enemy_hogbeast.current_act = 6\n"), std::string::npos)
        << "the roar\n"
        << run.output;
    EXPECT_NE(run.output.find("watch obj_enemy_hogbeast.current_act = 3\n"), std::string::npos)
        << "the charge\n"
        << run.output;
}

} // namespace
} // namespace vornak::game::testing
