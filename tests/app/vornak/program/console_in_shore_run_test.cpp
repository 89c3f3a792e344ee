/*
 * Runs the whole program twice in Shore, each time from a fresh profile and an options.ini written
 * beforehand, and judges it only by its exit code and log. Key and mouse input comes from a
 * script, and the watched variables show how the console, the editor and the spawned object
 * changed state.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program with the console: the access code's digest in options.ini, the code
/// typed at the main menu, and commands typed into the console in Shore.
class ConsoleInShoreRunTest : public VornakRunTest {};

TEST_F(ConsoleInShoreRunTest, GodmodeKillallAndEditModeRunFromTheConsole) {
    WriteProfileAfterTheIntro();
    // The stream is a temporary, so the file is closed and flushed at the end of this statement,
    // before the program starts. It creates no folder: Vornak must already exist under SaveRoot().
    std::ofstream(SaveRoot() / "Vornak" / "options.ini")
        << "[Developer]\naccess_code_sha1=dfd4c6c57f7e6975f7dc4bdb028b14ba3ee6437b\n";
    const RunResult run = EnterLevel(514, "console_in_shore.txt",
                                     "--watch obj_debugger.visible --watch obj_debugger.godmode"
                                     " --watch obj_ingame_editor.activated");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The whole list is compared, so one more toggle of the console would fail too; "noone" stands
    // for the time before the object exists.
    EXPECT_EQ(Watched(run.output, "obj_debugger.visible"), (std::vector<std::string>{"noone", "0", "1", "0"}))
        << "made hidden, opened by the backquote, closed by edit mode\n"
        << run.output;
    EXPECT_EQ(Watched(run.output, "obj_debugger.godmode"), (std::vector<std::string>{"noone", "0", "1"}))
        << run.output;
    EXPECT_TRUE(InOrder(run.output, {"Godmode: 1\n", "Kill all enemies\n"})) << run.output;
    EXPECT_EQ(Watched(run.output, "obj_ingame_editor.activated"),
              (std::vector<std::string>{"noone", "0", "1"}))
        << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("ERROR")));
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Player 0 connected with")))
        << "no pad is there to connect, so none is logged";
}

TEST_F(ConsoleInShoreRunTest, SpawningTheGameEndAndAClickStartIt) {
    WriteProfileAfterTheIntro();
    std::ofstream(SaveRoot() / "Vornak" / "options.ini")
        << "[Developer]\naccess_code_sha1=dfd4c6c57f7e6975f7dc4bdb028b14ba3ee6437b\n";
    const RunResult run = EnterLevel(520, "spawn_game_end_from_console.txt",
                                     "--watch obj_game_end.current_phase --watch obj_debugger.spawn_object");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(InOrder(run.output, {"Spawning obj_game_end\n"})) << run.output;
    // No third value may follow 34: the click that spawns the object leaves the choice standing.
    EXPECT_EQ(Watched(run.output, "obj_debugger.spawn_object"),
              (std::vector<std::string>{"noone", "-1", "34"}))
        << run.output;
    EXPECT_EQ(Watched(run.output, "obj_game_end.current_phase"),
              (std::vector<std::string>{"noone", "0", "1"}))
        << "made by the click, it prays and goes on to the quiet\n"
        << run.output;
}

} // namespace
} // namespace vornak::game::testing
