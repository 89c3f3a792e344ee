/*
 * Drives whole program passes on packed games and checks what start-up leaves behind: the order of
 * its log, the services it connects, the sprites it loads, and what remains after a shutdown. A
 * recording world stands in for the real one, so entering the first room is a line in a trace and
 * a hook where a test can look around or create things. Several tests shut the runner down
 * themselves and then query the global tables. The last test works on the command line and shell
 * state without a pass.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/app/frame/shell.h"
#include "engine/app/run/command_line.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/startup/program.h"
#include "engine/app/startup/runner.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/code_record.h"
#include "engine/core/gc/gc_collector.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/report/console.h"
#include "engine/core/report/exit_code.h"
#include "engine/core/report/process_exit.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_tables.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/gfx/vertices/vertex_buffer.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/net/async/async_posted_event.h"
#include "engine/net/async/async_request.h"
#include "engine/world/motion/motion_grid.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/objects/timeline.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/variables/variable_services.h"
#include "game/facade/engine_variable_access.h"
#include "game/registry/game_registry.h"
#include "tests/engine/app/packed_fixture.h"
#include "tests/engine/app/program_pass.h"
#include "tests/engine/app/trace_world.h"

namespace vornak {
namespace {

// Reads a text file into lines without their line ends. A file that cannot be opened gives an
// empty list, which then fails in InOrder.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// True when `expected` appear in `lines` in this order (other lines may come between).
::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                   const std::vector<std::string>& expected) {
    // The position moves forward and does not go back, so one line cannot match twice. With lines
    // a, b, c the list a, c passes, while c, a fails on a. An empty list of expected lines passes.
    size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at] != want)
            ++at;
        if (at == lines.size())
            return ::testing::AssertionFailure() << "missing or out of order: \"" << want << "\"";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// Gives each test a fresh trace world, default settings and exit code 0, with the game's functions
// linked in before a pass can load code that refers to them.
class StartUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousExit = Process_SetExitHandler(ThrowOnExit);
        Runner_SetWorld(&world);
        // The packed demo's code is bound to the game's compiled functions, as the program binds it.
        Runner_SetLinkFiller(game::Registry_FillLink);
        game::Game_InstallEngineVariableAccess();
        Runner_Settings() = RunnerSettings{};
        Runner_SetExitCode(0);
    }
    // The shutdown runs before the world and the link filler are taken away. Tests that already
    // shut down come through here a second time, so Runner_Shutdown has to stand being called
    // twice.
    void TearDown() override {
        Runner_Shutdown();
        Run_FreeGameState();
        Console_SetDebugOutputFile("");
        Runner_SetWorld(nullptr);
        Runner_SetLinkFiller(nullptr);
        Runner_Settings() = RunnerSettings{};
        Process_SetExitHandler(previousExit);
    }

    int RunPass(std::vector<std::string> arguments) { return RunProgramPass(std::move(arguments)); }

    PackedFixture files;
    TraceWorld world;
    ExitHandler previousExit = nullptr;
};

TEST_F(StartUpTest, HeadlessStartLogsEachStepInOrderAndEndsAfterTheFirstRoom) {
    const std::string game = files.Write("startup", true);
    const std::string log = files.Path("debug.log");
    EXPECT_EQ(RunPass({"vornak", "-headless", "-game", game, "-debugoutput", log}), 0);
    // The whole trace is compared, so a good headless pass stops after entering the room and makes
    // no further calls on the world. The rooms are not freed by the pass.
    EXPECT_EQ(world.trace, (std::vector<std::string>{"StartFirstRoom"}));
    const std::vector<std::string> lines = Lines(log);
    // Pins the order of the steps and leaves room for other log lines between them.
    EXPECT_TRUE(InOrder(
        lines,
        {"Create Error Form",
         "",
         "***************************************",
         "*     Wuzo Games Runner v1.0(999)[r32908]    *",
         "***************************************\t ",
         "Get Resolution",
         "InitWZLFunctions",
         "HighScore..Game..Math..Graphic..Action..File..Resource..Interaction..3D..Particle.."
         "Misc..DS..Sound..Physics..Gamepad..Buffers..Networking..Shaders..InitPushFunctions...Wuzo..Fini",
         "Create Window",
         "Init Graphics",
         "IO Init",
         "Process Messages",
         "Splash!",
         "Start Frame",
         "Part Create Textures",
         "Debug Init Remote Interface",
         "VM Init",
         "Create Load Form",
         "Do The Work",
         "PrepareGame()",
         "Run_Start"}));
    EXPECT_EQ(Shell_State().gameFile, game) << "an absolute path";
}

TEST_F(StartUpTest, StartUpWiresTheFamiliesTheCollectorAndTheAsynchronousMap) {
    const std::string game = files.Write("wiring", true);
    ASSERT_EQ(RunPass({"vornak", "-headless", "-game", game}), 0);
    // Names from several function families. A family that start-up does not register shows up here
    // as a name that cannot be found.
    for (const char* name :
         {"file_exists", "ini_open", "json_encode", "json_decode", "load_csv", "http_get"}) {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
    }
    ASSERT_NE(Variable_GlobalObject(), nullptr);
    EXPECT_EQ(GC_GlobalObject(), Variable_GlobalObject()) << "one global object";

    // Static, so that the dispatcher below can use it without a capture. The start value -2
    // differs from -1, the answer for no map, so a dispatcher that was not run can be told from
    // one that saw no map.
    static int32_t seenByAsyncLoad = -2;
    const AsyncEventDispatcher previous =
        Async_SetEventDispatcher([](int32_t, int32_t) { seenByAsyncLoad = ShellVariables().AsyncLoadMap(); });
    const DsMapPair pair{"status", 1, nullptr};
    const int32_t map = DS_CreateMapFromPairs(&pair, 1);
    // Posting puts the event in the queue, and the dispatcher runs when the queue is processed.
    // The map id can be read during that call and is back to -1 afterwards.
    Async_PostEvent(map, ev_async);
    Async_ProcessQueue();
    // Put back before the checks, so a failing one cannot leave the test's dispatcher installed.
    Async_SetEventDispatcher(previous);
    EXPECT_EQ(seenByAsyncLoad, map) << "async_load reads the event's map";
    EXPECT_EQ(ShellVariables().AsyncLoadMap(), -1);

    Runner_Shutdown();
    EXPECT_EQ(Variable_GlobalObject(), nullptr);
    EXPECT_EQ(GC_GlobalObject(), nullptr);
}

// Looks at the sprite table from inside the first room's start, which proves that loading was
// finished by then, and once more after the shutdown.
TEST_F(StartUpTest, GameSpritesLoadOntoTheirUploadedPagesBeforeTheFirstRoomAndGoAtShutdown) {
    ASSERT_TRUE(files.WriteBoxPng("box.png"));
    const std::string game = files.Write("sprites", false, R"(, "sprites": [
        {"name": "spr_box", "frames": ["box.png"], "origin": [2, 1], "precise": true},
        {"name": "spr_pair", "frames": ["box.png", "box.png"]}], "rooms": [{"name": "room_empty"}])");
    ASSERT_FALSE(game.empty());

    // The starting values match none of the expected ones, so a hook that did not run fails the
    // checks below.
    struct Seen {
        int32_t count = -1, pair = -1, frames = -1;
        BoundingBox box{};
        size_t masks = 0;
        bool texturesLive = false;
    } seen;
    world.onStartFirstRoom = [&seen] {
        seen.count = Sprite_Count();
        seen.pair = Sprite_FindByName("spr_pair");
        const CSprite* box = Sprite_Data(Sprite_FindByName("spr_box"));
        // A missing sprite leaves the rest at its starting values, and the test fails on those
        // without following a null pointer.
        if (box == nullptr) return;
        seen.box = box->bbox;
        seen.masks = box->masks.size();
        const CSprite* pair = Sprite_Data(seen.pair);
        seen.frames = pair != nullptr ? pair->frameCount : -1;
        // An empty list of entries has to count as a failure here, since the loop below would pass
        // over it and leave the flag true.
        seen.texturesLive = pair != nullptr && !pair->entries.empty();
        for (const TexturePageEntry& entry : pair != nullptr ? pair->entries : box->entries)
            seen.texturesLive = seen.texturesLive && Texture_Exists(entry.texture);
    };
    ASSERT_EQ(RunPass({"vornak", "-headless", "-game", game}), 0);
    EXPECT_EQ(seen.count, 2);
    // Sprites are numbered from 0 in the order of the description, so the second one has index 1.
    EXPECT_EQ(seen.pair, 1);
    EXPECT_EQ(seen.frames, 2);
    EXPECT_EQ(seen.box, (BoundingBox{2, 1, 4, 2}));
    EXPECT_EQ(seen.masks, 1u) << "the stored precise mask";
    EXPECT_TRUE(seen.texturesLive) << "frames name textures uploaded from their pages";

    Runner_Shutdown();
    EXPECT_EQ(Sprite_Count(), 0);
    EXPECT_EQ(Sprite_FindByName("spr_box"), -1);
}

TEST_F(StartUpTest, HeadlessStartWithoutGameDataEndsThePassWithExitCodeOne) {
    const std::string log = files.Path("missing.log");
    // The pass itself returns -1. The code for the process is kept apart from it and read with
    // Runner_ExitCode.
    EXPECT_EQ(RunPass({"vornak", "-headless", "-game", files.Path("nothing.win"), "-debugoutput", log}), -1);
    EXPECT_EQ(Runner_ExitCode(), 1);
    EXPECT_EQ(world.trace, (std::vector<std::string>{"LeaveRoomForGameEnd", "FreeRooms"}))
        << "no room entered; the pass still ends the game";
    const std::vector<std::string> lines = Lines(log);
    EXPECT_TRUE(InOrder(lines, {"Get Resolution"}));
    // With a single expected line InOrder fails when that line is absent, so the false result
    // means it was not logged.
    EXPECT_FALSE(InOrder(lines, {"Create Window"})) << "the pass ends before any window is made";
    EXPECT_FALSE(InOrder(lines, {"PrepareGame()"}));
}

// Creates one resource of many kinds during the game, then checks that the shutdown emptied their
// tables. Whatever survived would be visible to the next game launched in the same process.
TEST_F(StartUpTest, ShutdownLeavesARelaunchedGameNothingOfTheFirst) {
    const std::string game = files.Write("relaunch", false, R"(, "rooms": [{"name": "room_empty"}])");
    ASSERT_FALSE(game.empty());
    struct Made {
        int32_t map = -1, buffer = -1, room = -1, object = -1, timeline = -1, grid = -1, format = -1,
                vertices = -1;
    } made;
    // Runs inside the pass, when start-up has set up the tables. The format is built between Begin
    // and End, and End writes its id.
    world.onStartFirstRoom = [&made] {
        const DsMapPair pair{"left", 1, nullptr};
        made.map = DS_CreateMapFromPairs(&pair, 1);
        made.buffer = Buffer_Create(16, 1, 1);
        made.room = Room_Add();
        made.object = Object_NewRuntime();
        made.timeline = TimeLine_Add();
        made.grid = MpGrid_Create(0, 0, 4, 4, 8, 8);
        VertexFormat_Begin();
        VertexFormat_Add(VertexElementType::Float2, VertexUsage::Position);
        VertexFormat_End(&made.format);
        made.vertices = VertexBuffer_Create(0);
    };
    ASSERT_EQ(RunPass({"vornak", "-headless", "-game", game}), 0);
    // The vertex buffer is made last in the hook, so a valid id shows that the hook ran to its
    // end. Without this check the lookups after the shutdown would pass on ids that were not made.
    ASSERT_GE(made.vertices, 0) << "the first room was entered";
    ASSERT_GE(made.grid, 0);

    Runner_Shutdown();
    EXPECT_FALSE(DS_Exists(made.map, DS_KIND_MAP));
    EXPECT_EQ(Buffer_CountLive(), 0);
    EXPECT_EQ(Room_Count(), 0);
    EXPECT_EQ(Object_Count(), 0);
    EXPECT_EQ(TimeLine_Count(), 0);
    EXPECT_EQ(Grid_CountAll(), 0);
    EXPECT_EQ(VertexFormat_Lookup(made.format), nullptr);
    EXPECT_EQ(VertexBuffer_Get(made.vertices), nullptr);
}

// Loads the same game three times in one process. Records left over from a pass would make the
// next count larger.
TEST_F(StartUpTest, EachRelaunchLoadsTheGamesCodeRecordsAfresh) {
    const std::string game = files.Write("code_records", true);
    std::vector<int32_t> counts;
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_EQ(RunPass({"vornak", "-headless", "-game", game}), 0);
        counts.push_back(CCode_Count());
        Runner_Shutdown();
        // Two counts are checked, the table of records and the list the records are linked in,
        // because one could be emptied without the other.
        EXPECT_EQ(CCode_Count(), 0) << "pass " << pass;
        EXPECT_EQ(CCode::ListCount(), 0) << "pass " << pass;
        Run_FreeGameState();
    }
    // Without this check three counts of zero would pass the comparison that follows.
    EXPECT_GT(counts[0], 0) << "the demo's events and scripts have code records";
    EXPECT_EQ(counts, (std::vector<int32_t>{counts[0], counts[0], counts[0]}));
}

TEST_F(StartUpTest, ExitFileRelaunchesWithOnlyTheGameSwitch) {
    Runner_ParseCommandLine({"vornak", "-game", "a.win", "-exit", "b.win"}, Runner_Settings(), false);
    // Cleared first, so that a true value afterwards can come from Runner_PrepareRelaunch alone.
    Shell_State().restart = false;
    Runner_PrepareRelaunch();
    EXPECT_TRUE(Shell_State().restart);
    // The -exit switch is not carried over. With it, b.win would ask for a relaunch in its turn.
    EXPECT_EQ(Shell_State().commandLine, (std::vector<std::string>{"-game", "b.win"}));
    Shell_State().restart = false;
    Runner_PrepareRelaunch();
    EXPECT_FALSE(Shell_State().restart) << "the exit file is used once";
}

} // namespace
} // namespace vornak
