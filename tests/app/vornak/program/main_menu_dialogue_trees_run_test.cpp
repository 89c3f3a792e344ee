/*
 * Runs the program for 600 frames and checks in its output that the watched global is reported
 * undefined first, then again right after the splash's handler line.
 */
#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"
#include "tests/support/logged_faults.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, started to its main menu without a key pressed.
class MainMenuDialogueTreesRunTest : public VornakRunTest {};

TEST_F(MainMenuDialogueTreesRunTest, TheSplashBuildsTheScriptedDialogueTreesWithoutAnError) {
    const RunResult run = Run("--frames 600 --watch global.dialog_trees");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The text spans a line break, so output between the two lines fails the search; the value
    // reported is left open.
    const size_t made = run.output.find(" ->Splash: Dialog Handler\nwatch global.dialog_trees = ");
    ASSERT_NE(made, std::string::npos) << "the map right after the handler's line\n" << run.output;
    // Had undefined never been reported, find would give npos, the largest size_t, and this would
    // fail too.
    EXPECT_LT(run.output.find("watch global.dialog_trees = undefined\n"), made) << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
