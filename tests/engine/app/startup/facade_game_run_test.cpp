/*
 * Runs the demo game headless through a program pass and checks the engine state that its facade
 * code reads and changes: variable slots, built-in variables, saved games, shutdown and error
 * reports. SetUp installs the exit handler, world, link filler and variable access before the pass
 * loads the game, and each test then drives steps or frames itself. Instances are looked up by
 * their fixed room ids, and much of the state is process-wide, so TearDown ends the pass and
 * restores the exit handler.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/frame/frame_loop.h"
#include "engine/app/frame/room_pass_world.h"
#include "engine/app/frame/step.h"
#include "engine/app/run/run_state.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/startup/runner.h"
#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/report/error_context.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/exit_code.h"
#include "engine/core/report/process_exit.h"
#include "engine/data/game_data.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_tables.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/objects/timeline.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/saved/saved_game.h"
#include "engine/world/variables/variable_access.h"
#include "game/facade/engine_variable_access.h"
#include "game/registry/game_registry.h"
#include "game/registry/game_variables.h"
#include "tests/engine/app/packed_fixture.h"
#include "tests/engine/app/program_pass.h"

namespace vornak {
namespace {

/// The demo's walkers and counter, whose code is written through the game-code facade only,
/// run as the program runs them.
class FacadeGameRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_previousExit = Process_SetExitHandler(ThrowOnExit);
        Runner_SetWorld(&m_world);
        Runner_SetLinkFiller(game::Registry_FillLink);
        game::Game_InstallEngineVariableAccess();
        Runner_Settings() = RunnerSettings{};
        Runner_SetExitCode(0);
        ASSERT_EQ(RunProgramPass({"vornak", "-headless", "-game", m_files.Write("facade", true)}), 0);
    }
    void TearDown() override {
        EndProgramPass(m_world);
        Process_SetExitHandler(m_previousExit);
    }

    // A failed lookup is reported but does not stop the test, so the value starts as undefined
    // rather than uninitialised.
    static double Read(int32_t instanceId, int32_t variableId) {
        RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
        EXPECT_TRUE(Variable_GetOnInstance(Instance_FindById(instanceId), variableId, kNoArrayIndex, &value));
        return value.real;
    }
    // The game's own variables are addressed by slot number plus kScriptVariableIdBase, while
    // built-in ones such as x carry their id themselves.
    static double Steps() { return Read(kCounter, kScriptVariableIdBase + game::var::steps); }
    static double WalkerX() { return Read(kFirstWalker, game::var::x.id); }

    static constexpr int32_t kFirstWalker = 100001;
    static constexpr int32_t kCounter = 100004;
    PackedFixture m_files;
    RoomPassWorld m_world;
    ExitHandler m_previousExit = nullptr;
};

TEST_F(FacadeGameRunTest, InstancesHaveTheGameVariablesSlotsAndBuiltinVariablesResolveAtLoad) {
    const CInstance* counter = Instance_FindById(kCounter);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->slotCount, game::var::kCount);
    EXPECT_EQ(game::var::x.id, Variable_BuiltIn_Find("x"));
    EXPECT_EQ(game::var::image_xscale.id, Variable_BuiltIn_Find("image_xscale"));

    DoAStep();
    DoAStep();
    EXPECT_EQ(Steps(), 2) << "the counter's step event counts in its slot";
    // The first walker, at y = 60 and facing right, moves image_xscale * y / 60 = 1 a step.
    EXPECT_EQ(WalkerX(), 10);
}

// The save is taken at 1 step with the walker at 9. Two more steps make 3 and 11, and the load
// followed by one step gives 2 and 10; had the load done nothing, that step would have given 4 and
// 12.
TEST_F(FacadeGameRunTest, GameAndBuiltinVariablesRoundTripThroughASavedGame) {
    DoAStep();
    const int32_t buffer = Buffer_Create(1024, 1 /* buffer_grow */, 1);
    ASSERT_TRUE(Game_SaveBuffer(buffer));
    DoAStep();
    DoAStep();
    ASSERT_EQ(Steps(), 3);
    ASSERT_TRUE(Game_LoadBuffer(buffer));
    DoAStep(); // the load takes effect at the start of the step, which then counts once
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(WalkerX(), 10);
    Buffer_Free(buffer);
}

/// A built-in variable of the shell as game code reads it.
RValue ShellVariable(const char* name) {
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    EXPECT_TRUE(
        Variable_GetOnInstance(Instance_FindById(100001), Variable_BuiltIn_Find(name), kNoArrayIndex, &value))
        << name;
    return value;
}

// The text is copied out before the value is freed, so the caller owns nothing of the engine's.
std::string ShellText(const char* name) {
    RValue value = ShellVariable(name);
    std::string text = RValue_GetStringOrEmpty(&value);
    RValue_Free(&value);
    return text;
}

TEST_F(FacadeGameRunTest, ShellVariablesAnswerTheRunningProgram) {
    EXPECT_EQ(ShellText("game_project_name"), "facade");
    EXPECT_EQ(ShellVariable("game_id").real, Runner_GameData()->header.gameId);
    ASSERT_EQ(Runner_GameData()->header.debuggerDisabled, 0);
    EXPECT_EQ(ShellVariable("debug_mode").real, 1) << "a game that leaves its debugger enabled";
    EXPECT_EQ(ShellText("working_directory"), m_files.Path("")) << "the game file's folder";
    // The running program is the test binary, so the expected folder comes from /proc/self/exe.
    // parent_path drops the closing slash, which is added again.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(ShellText("program_directory"), program);
    const std::string saves = ShellText("game_save_id");
    // Only the end is compared, since the part before the project's folder depends on the
    // environment.
    EXPECT_TRUE(saves.ends_with("/facade/")) << saves;
    EXPECT_FALSE(ShellText("temp_directory").empty());

    Run_Clocks().timingWait = false; // no pacing: the frame runs at once
    Run_Frame();
    // The second frame gives delta_time two steps to measure between.
    Run_Frame();
    EXPECT_GT(ShellVariable("delta_time").real, 0) << "microseconds between the last two steps";
    EXPECT_GT(ShellVariable("fps_real").real, 0);
}

// A map and a buffer are made, and objects and instances are confirmed present, so that finding
// none afterwards proves they were removed rather than never there.
TEST_F(FacadeGameRunTest, TheShutdownLeavesNothingOfTheGameForTheNextPass) {
    const int32_t map = DS_MapTable().Insert(std::make_unique<CDS_Map>());
    ASSERT_GE(Buffer_Create(16, 1, 1), 0);
    ASSERT_GT(Object_Count(), 0);
    ASSERT_NE(Instance_FindById(kFirstWalker), nullptr);
    // As the pass's game end leaves it, then its shutdown.
    m_world.FreeRooms();
    Runner_Shutdown();
    EXPECT_FALSE(DS_Exists(map, DS_KIND_MAP));
    EXPECT_EQ(Buffer_CountLive(), 0);
    EXPECT_EQ(Object_Count(), 0);
    EXPECT_EQ(Room_Count(), 0);
    EXPECT_EQ(TimeLine_Count(), 0);
    EXPECT_EQ(Instance_FindById(kFirstWalker), nullptr);
    EXPECT_EQ(Instance_FindById(kCounter), nullptr);
}

TEST_F(FacadeGameRunTest, AnErrorReportNamesTheObjectOfItsEvent) {
    // A reference to the shared context, so the assignments below are what the report reads; the
    // copy taken next keeps the earlier contents.
    ErrorEventContext& context = Error_EventContext();
    const ErrorEventContext saved = context;
    context.eventType = 3; // Step
    context.eventNumber = 0;
    // The object is found by name, so the test does not depend on its index in the demo.
    context.eventObject = Object_FindByName("obj_demo_counter");
    testing::internal::CaptureStdout();
    Error_ShowFatal("a step went wrong", false);
    const std::string report = testing::internal::GetCapturedStdout();
    // Restored before the check, so the made-up event does not stay behind whether or not the
    // check passes.
    context = saved;
    // The exit code is process-wide too, and goes back to the 0 that SetUp gave it.
    Runner_SetExitCode(0);
    EXPECT_THAT(report, ::testing::HasSubstr("for object obj_demo_counter"));
}

} // namespace
} // namespace vornak
