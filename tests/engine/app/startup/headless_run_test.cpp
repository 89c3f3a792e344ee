/*
 * Each test packs a small game through the shared fixture, runs the whole program on it with a
 * command line, and judges the run by its exit code and console output. The tests read that output
 * as a trace: InOrder checks that the stages of a run follow one another, Count how often one
 * occurred, and a missing marker how far a failing run got. Lines starting with "demo:" come from
 * the packed demo's own code, so they show that game code really ran. Failures to load must end
 * with status 1, and runs that reach the main loop are bounded by --frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/app/packed_fixture.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak {
namespace {

class HeadlessRunTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so no test uses another's
    // PackedFixture.
    PackedFixture files;
};

TEST_F(HeadlessRunTest, HeadlessRunLoadsEntersTheFirstRoomAndEnds) {
    const RunResult run = RunVornak("-headless -game '" + files.Write("e2e", true) + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The last marker is the demo's own, so the list proves the whole path from the first boot
    // stage to code running in the room.
    EXPECT_TRUE(
        InOrder(run.output, {"Create Error Form", "Wuzo Games Runner v1.0(999)[r32908]", "Get Resolution",
                             "Create Window", "Init Graphics", "Splash!\nStart Frame", "VM Init",
                             "Do The Work", "PrepareGame()", "Run_Start", "demo: room entered"}))
        << run.output;
    EXPECT_EQ(Count(run.output, "Entering main loop"), 0u) << "headless ends once the room is entered";
}

TEST_F(HeadlessRunTest, RelativeGamePathIsTakenFromTheWorkingDirectory) {
    files.Write("relative", true);
    // The second argument is the working directory. The command line names the bare file, which
    // can be found only if the program resolves it against that directory, so the path returned by
    // Write is not used.
    const RunResult run = RunVornak("-headless -game relative.win", files.Path(""));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("demo: room entered"));
}

TEST_F(HeadlessRunTest, HeadlessRunWithoutGameDataExitsWithOne) {
    const RunResult run = RunVornak("-headless -game '" + files.Path("absent.win") + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // On the console alone: a headless run shows no box that would wait for an answer.
    EXPECT_THAT(run.output,
                ::testing::HasSubstr("Unable to find game!!: " + files.Path("absent.win") + "\n"));
    EXPECT_THAT(run.output, ::testing::HasSubstr("Failed to load the game"));
}

TEST_F(HeadlessRunTest, AGameFileThatCannotBeReadEndsWithOneBeforeAnyWindow) {
    const std::string damaged = files.Path("damaged.win");
    std::FILE* file = std::fopen(damaged.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("FORM this is no game data", file);
    std::fclose(file);
    // One file exists but holds no game, the other does not exist. Both must fail at the same
    // early point, before the window stage that a good run prints. There is no -headless here, so
    // it is not that switch which keeps the window away.
    for (const std::string& game : {damaged, files.Path("absent.win")}) {
        SCOPED_TRACE(game);
        const RunResult run = RunVornak("--frames 2 -game '" + game + "'");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_THAT(run.output, ::testing::HasSubstr("Failed to load the game"));
        EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Create Window")));
        EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("gamecontrollerdb")));
    }
}

TEST_F(HeadlessRunTest, AGameWhoseRoomOrderNamesAMissingRoomEndsWithOneBeforeTheMainLoop) {
    // The order lists rooms 0 and 1 while the game has a single room, whose index is 0. Entry 0 is
    // therefore valid and entry 1 dangles, which the expected message reports with both numbers.
    const std::string game = files.Pack("dangling", R"({"header": {"bytecode_version": 17,
        "config_name": "Default", "project_name": "dangling", "room_order": [0, 1]},
        "rooms": [{"name": "room_only"}]})");
    ASSERT_FALSE(game.empty());
    // Headless, and in a window (offscreen here) with a frame limit it would otherwise run to.
    for (const char* mode : {"-headless", "--frames 2"}) {
        SCOPED_TRACE(mode);
        const RunResult run = RunVornak(std::string(mode) + " -game '" + game + "'");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(InOrder(run.output, {"Room order entry 1 names room 1, which does not exist\n",
                                         "Failed to load the game"}))
            << run.output;
        // Run_Start is printed by a headless run that succeeds, so its absence shows that the load
        // stopped before the game was started.
        EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Run_Start")));
        EXPECT_EQ(Count(run.output, "Entering main loop"), 0u) << run.output;
    }
}

TEST_F(HeadlessRunTest, FrameLimitRunsThatManyFramesOffscreenAndWritesTheScreenshot) {
    const std::string png = files.Path("shot.png");
    const RunResult run =
        RunVornak("-game '" + files.Write("frames", true) + "' --frames 60 --screenshot '" + png + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(
        InOrder(run.output, {"demo: room entered", "Entering main loop", "demo: step 60: walkers at x ="}))
        << run.output;
    // 60 steps of 1, 2 and -3 pixels, whatever order the walkers are visited in.
    const size_t at = run.output.find("walkers at x =");
    // The mark is 14 characters long, so the numbers begin at `at + 14` and the length excludes
    // both the mark and the newline. Should the line lack a newline, npos still gives a huge count
    // and substr takes the rest of the output.
    ASSERT_NE(at, std::string::npos) << run.output;
    std::istringstream line(run.output.substr(at + 14, run.output.find('\n', at) - at - 14));
    std::vector<int> positions{std::istream_iterator<int>(line), std::istream_iterator<int>()};
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, (std::vector<int>{28, 68, 228})) << run.output;
    // The array starts zeroed, so a file shorter than the eight signature bytes fails both the
    // count and the comparison.
    std::array<unsigned char, 8> signature{};
    FILE* file = std::fopen(png.c_str(), "rb");
    ASSERT_NE(file, nullptr) << run.output;
    EXPECT_EQ(std::fread(signature.data(), 1, signature.size(), file), signature.size());
    std::fclose(file);
    EXPECT_EQ(signature, (std::array<unsigned char, 8>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    // No temporary file may be left beside the finished screenshot.
    EXPECT_FALSE(std::filesystem::exists(png + ".tmp"));
}

TEST_F(HeadlessRunTest, ExitFileStartsASecondPassWithThatGame) {
    // The first game has one empty room and none of the demo's objects, so "demo: room entered"
    // can come only from the second pass.
    const std::string first = files.Write("first", false, R"(, "rooms": [{"name": "room_empty"}])");
    const std::string next = files.Write("next", true);
    const RunResult run = RunVornak("-game '" + first + "' -exit '" + next + "' --frames 2");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "Entering main loop"), 2u) << run.output;
    EXPECT_EQ(Count(run.output, "demo: room entered"), 1u) << "only the exit game has the demo's objects";
    // "Create Error Form" belongs to the boot stages. Finding it after a main loop was entered
    // shows that the second pass boots again before its room is entered.
    EXPECT_TRUE(InOrder(run.output, {"Entering main loop", "Create Error Form", "demo: room entered"}))
        << run.output;
}

TEST_F(HeadlessRunTest, GameWithAnObjectAndARoomOfItsInstancesLoadsAndRuns) {
    // The instances refer to their object by its index in the objects list, so "object": 0 is
    // obj_thing for both, while the ids tell the two apart.
    const std::string game = files.Write("rooms", false, R"(, "objects": [{"name": "obj_thing"}],
        "rooms": [{"name": "room_first", "instances": [{"x": 1, "y": 2, "object": 0, "id": 100001},
                                                        {"x": 3, "y": 4, "object": 0, "id": 100002}]}])");
    ASSERT_FALSE(game.empty());
    const RunResult run = RunVornak("-game '" + game + "' --frames 2");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Failed to load the game")));
    EXPECT_EQ(Count(run.output, "Entering main loop"), 1u) << run.output;
}

TEST_F(HeadlessRunTest, GameWithSpritesOnTexturePagesLoadsRunsAndEnds) {
    // The image has to exist before the game is packed, because both frames of spr_box name it.
    // The references then chain by index: the instance to object 0, and the object to sprite 0.
    ASSERT_TRUE(files.WriteBoxPng("box.png"));
    const std::string game = files.Write("sprites", false, R"(, "sprites": [
        {"name": "spr_box", "frames": ["box.png", "box.png"], "origin": [2, 1], "precise": true}],
        "objects": [{"name": "obj_box", "sprite": 0}],
        "rooms": [{"name": "room_first", "instances": [{"x": 10, "y": 12, "object": 0, "id": 100001}]}])");
    ASSERT_FALSE(game.empty());
    const RunResult run = RunVornak("-game '" + game + "' --frames 2");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Failed to load the game")));
    EXPECT_EQ(Count(run.output, "Entering main loop"), 1u) << run.output;
}

} // namespace
} // namespace vornak
