#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The program from its start to the main menu with the splash skipped: the boot's phases in
/// their order, one at a time, then the splash room and the menu room.
class BootToMenuRunTest : public VornakRunTest {};

TEST_F(BootToMenuRunTest, TheBootRunsItsPhasesInOrderThenTheSplashThenTheMenu) {
    WriteProfileAfterTheIntro();
    // The menu's room is entered after the 79th step.
    const RunResult run = Run("--frames 100 --input-script '" + ScriptPath("boot_to_menu.txt") +
                              "' --watch obj_init.init_phase --watch global.room");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> phases = Watched(run.output, "obj_init.init_phase");
    std::vector<std::string> expected;
    for (int phase = 1; phase <= 14; ++phase)
        expected.push_back(std::to_string(phase));
    expected.push_back("noone");
    EXPECT_EQ(
        std::vector<std::string>(phases.begin(), phases.begin() + std::min(phases.size(), expected.size())),
        expected)
        << run.output;
    EXPECT_TRUE(InOrder(
        run.output,
        {"-> Init Phase: File handler\n", "-> Init Phase: Audio handler\n", "-> Init Phase: Trophy handler\n",
         "-> Init Phase: Game handler\n", "-> Init Phase: Steam Cloud\n", "-> Init Phase: Material handler\n",
         "-> Init Phase: Path handler\n", "-> Init Phase: Load settings\n", "Resolution Changed (640x360)\n",
         "-> Init Phase: Localization handler\n", "-> Localisation file load start\n",
         "-> Init Phase: Localization handler created\n", "-> Init Phase: Bestiary data\n",
         "-> Init Phase: Attack handler\n", " ->Splash: Menu buttons\n", "watch global.room = 2\n"}))
        << run.output;
    const std::vector<std::string> rooms = Watched(run.output, "global.room");
    EXPECT_TRUE(WatchedInOrder(rooms, "0", "1") && WatchedInOrder(rooms, "1", "2")) << run.output;
}

} // namespace
} // namespace vornak::game::testing
