#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tests/engine/app/run_vornak.h"
#include "tests/support/logged_faults.h"

namespace vornak {
namespace {

/// The packed game itself, from its boot through the main menu into the first profile's level and
/// on for a while there, drawing on the null device: the whole program's run that the sanitizer
/// build makes, where any report ends the program with a failing status.
class GameFromMenuRunTest : public ::testing::Test {
  protected:
    GameFromMenuRunTest() {
        std::filesystem::remove_all(m_root);
        const std::filesystem::path saves = m_root / "Vornak" / "savegame";
        std::filesystem::create_directories(saves);
        std::filesystem::create_directories(m_root / "tmp");
        std::ofstream(saves / "settings.vsav")
            << R"({"settings|resolution_w": 640.0, "settings|resolution_h": 360.0,
                                                      "settings|fullscreen": 0.0})";
        std::ofstream(saves / "profile0.vsav") << R"({"intro|player": 1.0})";
    }
    ~GameFromMenuRunTest() override { std::filesystem::remove_all(m_root); }

    const std::filesystem::path m_root =
        std::filesystem::temp_directory_path() / ("vornak_menu_run_" + std::to_string(::getpid()));
};

TEST_F(GameFromMenuRunTest, TheGameGoesFromItsMenuIntoShoreAndEndsCleanly) {
    const RunResult run = RunVornak(
        "--unpaced --null-gpu -game data.win --frames 500 --input-script '" VORNAK_ENTER_LEVEL_SCRIPT
        "' --watch obj_game_handler.current_level",
        VORNAK_GAME_FOLDER, {"XDG_DATA_HOME=" + m_root.string(), "TMPDIR=" + (m_root / "tmp").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(run.output, {"watch obj_game_handler.current_level = Shore\n",
                                     "Game state loaded (profile0)\n", "=====Opening the level file..=====\n",
                                     "=====Wait for user input..=====\n", "=====Finished!=====\n"}))
        << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak
