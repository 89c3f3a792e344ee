/*
 * Runs passes of the program inside the test process, with small C++ functions standing in as the
 * game's compiled code. MoverGame describes a game whose code entries carry the names in
 * kRoomRunFunctions, FillTestLink hands that table to the runner, and each function adds a line to
 * g_trace when the engine calls it. A headless pass loads the game and enters its room; the tests
 * then drive steps, saving and the game's end by hand and compare the trace. The world, link
 * filler and exit handler must be in place before the pass starts, which SetUp sees to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/frame/room_entry.h"
#include "engine/app/frame/room_pass_world.h"
#include "engine/app/frame/step.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/startup/runner.h"
#include "engine/core/code/compiled_game_link.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/exit_code.h"
#include "engine/core/report/process_exit.h"
#include "engine/core/strings/shared_string.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/world/instances/instance.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/saved/saved_game.h"
#include "tests/engine/app/packed_fixture.h"
#include "tests/engine/app/program_pass.h"

namespace vornak {
namespace {

std::vector<std::string> g_trace;

// Instance ids start at 100001, so taking off 100000 gives short labels: "create" for id 100002
// becomes "create 2". A null `self` leaves the text alone, for code that belongs to no instance.
void Record(const std::string& what, const CInstance* self) {
    g_trace.push_back(what + (self != nullptr ? " " + std::to_string(self->id - 100000) : std::string()));
}

void MoverPreCreate(CInstance* self, CInstance*) {
    Record("pre-create", self);
}
void MoverCreate(CInstance* self, CInstance*) {
    Record("create", self);
    // This speed makes the end step positions predictable: each step adds 2 to x.
    self->SetHSpeed(2);
}
void MoverRoomStart(CInstance* self, CInstance*) {
    Record("room start", self);
}
void MoverEndStep(CInstance* self, CInstance*) {
    Record("end step at " + std::to_string(static_cast<int>(self->GetX())), self);
}
void MoverGameEnd(CInstance* self, CInstance*) {
    Record("game end", self);
}
void RoomCreationCode(CInstance*, CInstance*) {
    Record("room creation code", nullptr);
}
void InstanceCreationCode(CInstance* self, CInstance*) {
    Record("creation code", self);
}
void GameEndCode(CInstance*, CInstance*) {
    Record("game-end code", nullptr);
}

// Named as the game data's code entries name them.
const CompiledFunction kRoomRunFunctions[] = {
    {"wzl_Object_obj_mover_Create_0", nullptr, MoverCreate},
    {"wzl_Object_obj_mover_PreCreate_0", nullptr, MoverPreCreate},
    {"wzl_Object_obj_mover_Other_4", nullptr, MoverRoomStart},
    {"wzl_Object_obj_mover_Step_2", nullptr, MoverEndStep},
    {"wzl_Object_obj_mover_Other_3", nullptr, MoverGameEnd},
    {"wzl_RoomCC_room_first_Create", nullptr, RoomCreationCode},
    {"wzl_RoomCC_room_first_100002_Create", nullptr, InstanceCreationCode},
    {"wzl_GameEnd_0", nullptr, GameEndCode},
};

// The link receives a pointer to the table rather than a copy, so the table has to outlive every
// pass that uses it.
void FillTestLink(CompiledGameLink* link) {
    link->compiledFunctionCount = static_cast<int32_t>(std::size(kRoomRunFunctions));
    link->compiledFunctions = kRoomRunFunctions;
}

/// The description of a game whose one room holds two movers; the code entries are in the
/// order of kRoomRunFunctions, so code id i is function i.
std::string MoverGame() {
    // Generated from the function table so that names and order cannot drift apart. The numbers
    // written by hand in `events` and in the text below are positions in that table, so reordering
    // it means changing them too.
    std::string code;
    for (const CompiledFunction& function : kRoomRunFunctions)
        code += std::string(code.empty() ? "" : ", ") + R"({"name": ")" + function.name + R"("})";
    // One array per event type, create (0) to pre-create (14).
    const std::string events =
        R"([[{"subtype": 0, "code": 0}], [], [], [{"subtype": 2, "code": 3}], [], [], [],
        [{"subtype": 4, "code": 2}, {"subtype": 3, "code": 4}], [], [], [], [], [], [], [{"subtype": 0, "code": 1}]])";
    // Code 7 is the game-end code, 5 the room's creation code and 6 that of the second instance
    // alone. In `events`, array 3 is the step type, whose subtype 2 runs code 3, and array 7 holds
    // room start (subtype 4, code 2) and game end (subtype 3, code 4).
    return R"(, "code": [)" + code + R"(], "game_end": [7],
        "objects": [{"name": "obj_mover", "events": )" +
           events + R"(}],
        "rooms": [{"name": "room_first", "creation_code": 5,
                   "instances": [{"x": 1, "y": 2, "object": 0, "id": 100001},
                                 {"x": 3, "y": 4, "object": 0, "id": 100002, "creation_code": 6}]}])";
}

class RoomRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_trace.clear();
        // A headless pass ends the process when it is done, which would end the test program too.
        // The handler throws instead, so control can come back to the test.
        m_previousExit = Process_SetExitHandler(ThrowOnExit);
        Runner_SetWorld(&m_world);
        Runner_SetLinkFiller(FillTestLink);
        Runner_Settings() = RunnerSettings{};
        Runner_SetExitCode(0);
    }
    void TearDown() override {
        // The world is ended while it still exists, and the exit handler is put back last, so an
        // exit raised during the ending still meets ThrowOnExit.
        EndProgramPass(m_world);
        Process_SetExitHandler(m_previousExit);
    }

    PackedFixture m_files;
    RoomPassWorld m_world;
    ExitHandler m_previousExit = nullptr;
};

TEST_F(RoomRunTest, APackedRoomCreatesItsInstancesWithTheirEventsThenStepsAndEnds) {
    const std::string game = m_files.Write("movers", false, MoverGame());
    ASSERT_FALSE(game.empty());
    // A headless pass ends the process once the first room is entered.
    ASSERT_EQ(RunProgramPass({"vornak", "-headless", "-game", game}), 0);
    // Each instance runs pre-create, create and its own creation code before the next one begins.
    // The room's creation code follows once all instances exist, and the room start events come
    // last.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"pre-create 1", "create 1", "pre-create 2", "create 2",
                                                 "creation code 2", "room creation code", "room start 1",
                                                 "room start 2"}));

    g_trace.clear();
    DoAStep();
    DoAStep();
    // The movers start at x = 1 and 3 and move 2 a step, giving 3 and 5, then 5 and 7. The last
    // number in each line is the instance, not a position.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"end step at 3 1", "end step at 5 2", "end step at 5 1",
                                                 "end step at 7 2"}))
        << "the motion pass moves by the speed set in Create";

    g_trace.clear();
    m_world.RunGameEndCode();
    // A second call on purpose: it must add nothing to the trace.
    m_world.RunGameEndCode();
    Run_EndGame();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"game-end code", "game end 1", "game end 2"}))
        << "the game-end code runs once, before the game-end events";
}

NameIdRecord g_unknownBuiltin{"no_such_builtin", -1};
NameIdRecord g_unknownVariable{"no_such_variable", -1};
// The reference lists carry no count; a null pointer marks their end.
NameIdRecord* const kUnknownBuiltins[] = {&g_unknownBuiltin, nullptr};
NameIdRecord* const kUnknownVariables[] = {&g_unknownVariable, nullptr};

void FillLinkWithUnknownNames(CompiledGameLink* link) {
    FillTestLink(link);
    link->builtinReferences = kUnknownBuiltins;
    link->variableReferences = kUnknownVariables;
}

TEST_F(RoomRunTest, ALinkNamingWhatTheEngineLacksIsOneReportAndAFailedLoad) {
    Runner_SetLinkFiller(FillLinkWithUnknownNames);
    // The records are mutable globals, so they are set back to unresolved in case the test runs
    // more than once in the process.
    g_unknownBuiltin.id = g_unknownVariable.id = -1;
    const std::string game = m_files.Write("unlinked", false, MoverGame());
    RunProgramPass({"vornak", "-headless", "-game", game});
    EXPECT_EQ(Runner_ExitCode(), 1);
    // Both kinds of missing name are gathered into one message, variables before functions,
    // instead of stopping at the first.
    EXPECT_EQ(std::string(SharedString_Text(Error_Last())),
              "The game's code names 1 built-in variables that the engine does not provide:\n"
              "    no_such_variable\n"
              "The game's code names 1 built-in functions that the engine does not provide:\n"
              "    no_such_builtin");
    EXPECT_TRUE(g_trace.empty()) << "no room is entered";
}

TEST_F(RoomRunTest, AGameSavedToABufferIsRestoredAtTheStartOfTheNextStep) {
    ASSERT_EQ(RunProgramPass({"vornak", "-headless", "-game", m_files.Write("saves", false, MoverGame())}),
              0);
    DoAStep();
    // 1024 bytes is only the starting size; a growing buffer can take a longer save.
    const std::int32_t buffer = Buffer_Create(1024, 1 /* buffer_grow */, 1);
    ASSERT_TRUE(Game_SaveBuffer(buffer));
    // The save holds x = 3 and 5. These two steps move the instances on to 7 and 9, so without a
    // restore the next step would report 9 and 11 instead of 5 and 7.
    DoAStep();
    DoAStep();
    ASSERT_TRUE(Game_LoadBuffer(buffer));
    // Cleared after the load call, so the trace holds just the step in which the restore takes
    // place.
    g_trace.clear();
    DoAStep();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"end step at 5 1", "end step at 7 2"}))
        << "back at x = 3 and 5, then one step's motion";
    Buffer_Free(buffer);
}

} // namespace
} // namespace vornak
