/*
 * Covers the path from a game's code entries to their execution, in two forms: compiled functions
 * bound by name, and bytecode handed to an interpreter. The CompiledCode fixture fills a link
 * record with one script and one event and binds three code indexes to it; Scripts adds a script
 * table on top. BytecodeScripts replaces the bytecode lookup and the interpreter with fakes that
 * only note what would run. The modes, hooks and tables are shared by the whole process, so
 * fixtures and tests put them back. The last tests check console output without these fixtures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/code/code_mode.h"
#include "engine/core/code/code_record.h"
#include "engine/core/code/compiled_game_link.h"
#include "engine/core/code/script_call.h"
#include "engine/core/report/error_context.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/core/values/value.h"
#include "tests/engine/core/call_path_fixture.h"
#include "tests/engine/core/gc_fixture.h"

namespace vornak {
namespace {

int g_eventRuns = 0;
CInstance* g_eventSelf = nullptr;
std::vector<std::pair<CInstance*, int32_t>> g_scriptRuns; ///< self and argument count of each run

// Keeps the run count and the last self, which is enough to tell whether and for whom an event
// ran.
void CountingEvent(CInstance* self, CInstance*) {
    ++g_eventRuns;
    g_eventSelf = self;
}

// Doubles its first argument, or answers 7 without arguments.
RValue& DoubleScript(CInstance* self, CInstance*, RValue& result, int32_t argc, RValue** args) {
    g_scriptRuns.emplace_back(self, argc);
    result = RValue_MakeReal(argc > 0 ? args[0]->real * 2 : 7);
    return result;
}

void Nop(RValue&, CInstance*, CInstance*, int32_t, RValue*) {}

// An entry has its script function second and its event function third, with null for the one it
// lacks. The order here differs from the order of the names bound in the fixture, so a correct
// match has to come from the name.
const CompiledFunction kFunctions[] = {
    {"wzl_Script_double", DoubleScript, nullptr},
    {"wzl_Object_obj_a_Create_0", nullptr, CountingEvent},
};

// The ids are written when the references are resolved: the table index of the built-in, or -1 if
// there is none of that name.
NameIdRecord g_drawSelf{"draw_self", 0};
NameIdRecord g_fancy{"draw_fancy", 0};
NameIdRecord g_fancier{"draw_fancier", 0};
// The list carries no count; the closing null marks its end.
NameIdRecord* const kBuiltinReferences[] = {&g_drawSelf, &g_fancy, &g_fancier, nullptr};

// The count is given by hand and must match the number of entries in kFunctions.
void FillLink(CompiledGameLink* link) {
    link->compiledFunctionCount = 2;
    link->compiledFunctions = kFunctions;
    link->builtinReferences = kBuiltinReferences;
}

class CompiledCode : public test::CallPathTest {
  protected:
    // The order matters: the filler must be set before InitLink runs it, and binding then looks up
    // names in the functions that the filled link lists.
    CompiledCode() {
        g_eventRuns = 0;
        g_scriptRuns.clear();
        CompiledGame_SetLinkFiller(FillLink);
        CompiledGame_InitLink(&m_link);
        // Code index 0: the event; 1: a name the game does not have; 2: the script.
        m_missingCode = CompiledGame_BindCode(
            m_link, {"wzl_Object_obj_a_Create_0", "wzl_Object_gone", "wzl_Script_double"});
    }
    // Runs before the base destructor, so the code table and the binding are gone by the time the
    // script table is emptied.
    ~CompiledCode() override {
        CCode_FreeTable();
        CompiledGame_Unbind();
        CompiledGame_SetLinkFiller(nullptr);
    }

    CompiledGameLink m_link{};
    // How many of the bound names found no compiled function; here 1, for wzl_Object_gone.
    int32_t m_missingCode = 0;
};

TEST_F(CompiledCode, InitLinkFillsTheRecordAndTheStackTraceHead) {
    EXPECT_EQ(m_link.compiledFunctionCount, 2);
    EXPECT_EQ(m_link.stackTraceHead, StackTrace_HeadAddress());
}

// Index 0 leads to kFunctions[1] and index 2 to kFunctions[0]. An index that was bound to a
// missing name gives null, just like one outside the range.
TEST_F(CompiledCode, CodeEntriesBindByNameAndMissingNamesAreListedOnce) {
    EXPECT_EQ(m_missingCode, 1);
    EXPECT_EQ(CompiledGame_Function(0), &kFunctions[1]);
    EXPECT_EQ(CompiledGame_Function(1), nullptr);
    EXPECT_EQ(CompiledGame_Function(2), &kFunctions[0]);
    EXPECT_EQ(CompiledGame_Function(3), nullptr);
    EXPECT_EQ(CompiledGame_Function(-1), nullptr);
    EXPECT_EQ(LastError(),
              "The game's code names 1 code entries that have no compiled function:\n    wzl_Object_gone");
}

TEST_F(CompiledCode, EveryMissingBuiltinIsListedInOneReport) {
    // Only draw_self is registered, so it resolves to index 0, and the other two references count
    // as missing.
    Function_Add("draw_self", Nop, 0, false);
    EXPECT_EQ(CompiledGame_ResolveBuiltinReferences(m_link), 2);
    EXPECT_EQ(g_drawSelf.id, 0);
    EXPECT_EQ(g_fancy.id, -1);
    EXPECT_EQ(g_fancier.id, -1);
    EXPECT_EQ(LastError(), "The game's code names 2 built-in functions that the engine does not provide:\n"
                           "    draw_fancy\n    draw_fancier");
}

// A section without names adds neither a heading nor to the total, so Missing is 1 + 0 + 2 = 3.
TEST_F(CompiledCode, OneLinkReportListsEverySection) {
    LinkReport report;
    report.Add("built-in variables that the engine does not provide", {"alpha_x"});
    report.Add("nothing", {});
    report.Add("built-in functions that the engine does not provide", {"draw_fancy", "draw_fancier"});
    EXPECT_EQ(report.Missing(), 3);
    report.Show();
    EXPECT_EQ(LastError(), "The game's code names 1 built-in variables that the engine does not provide:\n"
                           "    alpha_x\n"
                           "The game's code names 2 built-in functions that the engine does not provide:\n"
                           "    draw_fancy\n    draw_fancier");
}

TEST_F(CompiledCode, CodeRecordsJoinTheListAndTheTable) {
    // The list is shared by the process and may already hold records, so the checks use the
    // difference from this count.
    const int32_t before = CCode::ListCount();
    EXPECT_EQ(CCode_Add(0, 0), 0);
    // Code index -1 still takes table slot 1, which keeps later slots aligned, but it puts no
    // record in the list. Three additions therefore raise the list count by 2.
    EXPECT_EQ(CCode_Add(-1, 0), 1);
    EXPECT_EQ(CCode_Add(2, 1), 2);
    EXPECT_EQ(CCode::ListCount(), before + 2);
    ASSERT_NE(CCode_Get(0), nullptr);
    EXPECT_EQ(CCode_Get(1), nullptr) << "index -1 makes no record";
    EXPECT_EQ(CCode_Get(3), nullptr);
    EXPECT_STREQ(CCode_Get(0)->Name(), "wzl_Object_obj_a_Create_0");
    EXPECT_EQ(CCode_Get(2)->Kind(), CODE_KIND_FLAGGED);
    EXPECT_EQ(CCode::ListHead(), CCode_Get(2));
    {
        // A record made outside the table joins the list as well and leaves it when destroyed. Its
        // code index was bound to a missing name, hence the null entry.
        CCode unbound(1, 0);
        EXPECT_EQ(unbound.CompiledEntry(), nullptr);
        EXPECT_EQ(CCode::ListCount(), before + 3);
    }
    EXPECT_EQ(CCode::ListCount(), before + 2);
    CCode_FreeTable();
    EXPECT_EQ(CCode::ListCount(), before);
}

TEST_F(CompiledCode, ExecuteRunsEventsScriptsAndConstants) {
    auto* self = reinterpret_cast<CInstance*>(0x40);
    CCode event(0, 0);
    Value result;
    EXPECT_TRUE(Code_Execute(self, nullptr, &event, result.raw(), nullptr));
    EXPECT_EQ(g_eventRuns, 1);
    EXPECT_EQ(g_eventSelf, self);

    CCode script(2, 0);
    // Holds a string beforehand to show that the script's answer replaces the old value. Without
    // arguments DoubleScript answers 7.
    result = Value("replaced");
    Code_Execute(nullptr, nullptr, &script, result.raw(), nullptr);
    EXPECT_EQ(result.raw()->real, 7);

    Value stored("shared text");
    // With code index -1 there is no function to run, and execution hands out the stored constant
    // instead.
    CCode constant(-1, 0);
    constant.SetConstantValue(*stored.raw());
    Code_Execute(nullptr, nullptr, &constant, result.raw(), nullptr);
    ASSERT_EQ(result.kind(), KIND_STRING);
    EXPECT_EQ(result.raw()->str, stored.raw()->str) << "the stored string is shared, not copied";
    // The three references belong to stored, to the constant's record and to result.
    EXPECT_EQ(stored.raw()->str->refcount.load(), 3);
}

TEST_F(CompiledCode, ExecuteClearsTheErrorFlagAndHonoursTheSwitch) {
    {
        // In soft mode the error raises the flag and returns, which leaves a stale flag for the
        // next execution to clear.
        const SoftErrorScope soft;
        Code_RuntimeError("earlier");
    }
    ASSERT_TRUE(Code_ErrorFlag());
    CCode event(0, 0);
    Code_Execute(nullptr, nullptr, &event, nullptr, nullptr);
    EXPECT_FALSE(Code_ErrorFlag());

    // The event ran once above, so the count staying at 1 shows that the disabled call did
    // nothing. The switch is global and is turned on again for the tests that follow.
    Code_SetExecutionEnabled(false);
    Code_Execute(nullptr, nullptr, &event, nullptr, nullptr);
    Code_SetExecutionEnabled(true);
    EXPECT_EQ(g_eventRuns, 1);
}

class Scripts : public CompiledCode {
  protected:
    Scripts() {
        // The slots differ on purpose: 0 and 2 share a name and a working script, 1 is empty, 3
        // uses the code index with no compiled function, 4 has no code at all, and 5 points at an
        // event. The numbers are code indexes, not script indexes.
        Script_Load({{true, "scr_double", 2},
                     {false, {}, -1},
                     {true, "scr_double", 2},
                     {true, "scr_gone", 1},
                     {true, "scr_no_code", -1},
                     {true, "scr_event_body", 0}});
    }
};

TEST_F(Scripts, NamesAndLookups) {
    EXPECT_EQ(Script_Count(), 6);
    // One below the range, the empty slot, and one past the last of the six slots.
    for (int32_t index : {-1, 1, 6}) {
        EXPECT_STREQ(Script_GetName(index), "<undefined>") << index;
        EXPECT_FALSE(Script_Exists(index)) << index;
    }
    EXPECT_STREQ(Script_GetName(0), "scr_double");
    EXPECT_EQ(Script_FindByName("scr_double"), 2) << "the higher index wins";
    EXPECT_EQ(Script_FindByName("scr_none"), -1);
}

// Preparation walks the slots upwards, so slot 0 already has its function when slot 3 stops it.
// Slot 4 is no obstacle, since code index -1 asks for no function.
TEST_F(Scripts, PrepareStopsAtAScriptWithoutCompiledFunction) {
    EXPECT_FALSE(Script_Prepare({}, nullptr));
    EXPECT_EQ(LastError(), "COMPILATION ERROR in Script: scr_gone\nno compiled script for code index 1");
    EXPECT_NE(Script_Get(0)->CompiledEntry(), nullptr);
    // Empties slot 3, so that preparation gets as far as slot 5. That one fails because code index
    // 0 has an event function but no script function.
    Script_Set(3, nullptr, nullptr);
    EXPECT_FALSE(Script_Prepare({}, nullptr)) << "code index 0 is an event, not a script";
    EXPECT_EQ(LastError(),
              "COMPILATION ERROR in Script: scr_event_body\nno compiled script for code index 0");
}

TEST_F(Scripts, PrepareRunsTheGlobalInitialisationCode) {
    // Removes the two slots that would make preparation fail.
    Script_Set(3, nullptr, nullptr);
    Script_Set(5, nullptr, nullptr);
    auto* globals = reinterpret_cast<CInstance*>(0x80);
    // The list holds code indexes and is run entry by entry: 0 appears twice, so the event runs
    // twice, with globals as self.
    EXPECT_TRUE(Script_Prepare({0, 0}, globals));
    EXPECT_EQ(g_eventRuns, 2);
    EXPECT_EQ(g_eventSelf, globals);
}

TEST_F(Scripts, PrepareRunsNoCompiledScriptEvenWithTheCollectorOn) {
    Script_Set(3, nullptr, nullptr);
    Script_Set(5, nullptr, nullptr);
    auto* globals = reinterpret_cast<CInstance*>(0x80);
    const test::GCScope collector;
    EXPECT_TRUE(Script_Prepare({}, globals));
    EXPECT_TRUE(g_scriptRuns.empty()) << "a compiled script runs only when game code calls it";
}

TEST_F(Scripts, CallByIndexPassesArgumentsAndStartsFromZero) {
    // Preparation stops at slot 3, as an earlier test shows, but slot 0 is ready by then, and that
    // is the script called below.
    Script_Prepare({}, nullptr);
    Value argument(21.0);
    RValue* args[] = {argument.raw()};
    Value result("old");
    EXPECT_EQ(Script_CallByIndex(nullptr, nullptr, *result.raw(), 1, 0, args).real, 42);
    EXPECT_EQ(argument.raw()->real, 21.0);
    Code_ClearErrorFlag();
    EXPECT_EQ(Script_CallByIndex(nullptr, nullptr, *result.raw(), 0, 4, nullptr).real, 0) << "no code";

    // An empty slot, a script whose code has no function, and an index past the end. In soft mode
    // all three raise the flag and leave the number 0, where a failed built-in call leaves
    // undefined.
    for (int32_t missing : {1, 3, 9}) {
        const SoftErrorScope soft;
        Code_ClearErrorFlag();
        Script_CallByIndex(nullptr, nullptr, *result.raw(), 0, missing, nullptr);
        EXPECT_EQ(result.kind(), KIND_NUMBER);
        EXPECT_EQ(result.raw()->real, 0);
        EXPECT_TRUE(Code_ErrorFlag()) << missing;
    }
    // The soft scope ended with the loop, so the same call now ends the process.
    EXPECT_THROW(Script_CallByIndex(nullptr, nullptr, *result.raw(), 0, 9, nullptr), test::ProcessExited);
    EXPECT_THAT(LastErrorMessage(), ::testing::HasSubstr("Script index 9 does not exist (6 scripts)"));
}

TEST_F(Scripts, ExecuteFreesItsArgumentsAndRejectsMissingScripts) {
    Script_Prepare({}, nullptr);
    Value arguments[] = {Value(5.0), Value("released")};
    Value result;
    // The arguments are passed as a pointer to the first record, so a Value must be laid out as
    // exactly one RValue for the second to be found. The script doubles 5 to 10, and both
    // arguments are left undefined, including the string it did not use.
    EXPECT_TRUE(Script_Execute(0, nullptr, nullptr, 2, result.raw(), arguments[0].raw()));
    EXPECT_EQ(result.raw()->real, 10);
    EXPECT_EQ(arguments[0].kind(), KIND_UNDEFINED);
    EXPECT_EQ(arguments[1].kind(), KIND_UNDEFINED);
    // Index 6 is one past the end and 1 is the empty slot. Both calls answer false without ending
    // the process, even in normal mode.
    EXPECT_FALSE(Script_Execute(6, nullptr, nullptr, 0, result.raw(), nullptr));
    EXPECT_FALSE(Script_Execute(1, nullptr, nullptr, 0, result.raw(), nullptr));
}

/// A bytecode game's code: 0 and 2 top-level script bodies, 1 a function nested in body 0 (it
/// runs from an offset of its parent's bytecode), 3 an index without bytecode. The interpreter
/// only notes what it was asked to run.
struct FakeCode {
    const char* name;
    uint32_t parentOffset;
    int body; ///< which prepared bytecode the code runs, -1 for none
};
const FakeCode kFakeCode[] = {{"wzl_Script_decl_a", 0, 0},
                              {"wzl_Script_decl_a_inner", 24, 0},
                              {"wzl_Script_decl_b", 0, 1},
                              {"wzl_Script_empty", 0, -1}};
int g_fakeBytecode[2] = {}; ///< their addresses stand for the two bodies' prepared bytecode
std::vector<std::pair<std::string, CInstance*>> g_interpreted;

// An index outside the four entries returns null and leaves the outputs unwritten. Index 3 also
// returns null, but only after its name and offset are filled in, so a name can exist without
// bytecode.
VMBuffer* FakeLookUp(int32_t index, const char** name, uint32_t* parentOffset) {
    if (index < 0 || index >= 4) return nullptr;
    *name = kFakeCode[index].name;
    *parentOffset = kFakeCode[index].parentOffset;
    const int body = kFakeCode[index].body;
    return body >= 0 ? reinterpret_cast<VMBuffer*>(&g_fakeBytecode[body]) : nullptr;
}

// Noting name and self in call order lets the tests compare both which bodies ran and in what
// sequence.
void FakeInterpreter(CCode* code, CInstance* self, CInstance*, RValue*, int32_t, RValue**) {
    g_interpreted.emplace_back(code->Name(), self);
}

class BytecodeScripts : public test::CallPathTest {
  protected:
    // The lookup and the interpreter are in place before the scripts are loaded, and compiled mode
    // is off so that code goes to them.
    BytecodeScripts() {
        g_interpreted.clear();
        Code_SetCompiledMode(false);
        CCode_SetGameDataHasBytecode(true);
        CCode_SetBytecodeLookup(FakeLookUp);
        Code_SetInterpreter(FakeInterpreter);
        // The empty slot shifts the numbering: decl_b is script 3 but code index 2. Tests that use
        // Script_Get need the script index.
        Script_Load({{true, "decl_a", 0}, {true, "decl_a_inner", 1}, {false, {}, -1}, {true, "decl_b", 2}});
    }
    // Undoes each switch and hook set above, since the other fixtures expect compiled mode.
    ~BytecodeScripts() override {
        CCode_FreeTable();
        Code_SetInterpreter(nullptr);
        CCode_SetBytecodeLookup(nullptr);
        CCode_SetGameDataHasBytecode(false);
        Code_SetCompiledMode(true);
    }
};

TEST_F(BytecodeScripts, WithTheCollectorOnPrepareRunsEachTopLevelScriptBodyOnceInIndexOrder) {
    auto* globals = reinterpret_cast<CInstance*>(0x80);
    {
        const test::GCScope collector;
        ASSERT_TRUE(Script_Prepare({}, globals));
    }
    using Run = std::pair<std::string, CInstance*>;
    EXPECT_EQ(g_interpreted,
              (std::vector<Run>{{"wzl_Script_decl_a", globals}, {"wzl_Script_decl_b", globals}}))
        << "the nested function runs only when called";
}

TEST_F(BytecodeScripts, WithTheCollectorOnTheDebuggerWaitComesBeforeTheScriptBodies) {
    // Writes into the same list as the fake interpreter, so one comparison shows that the wait
    // comes before both bodies.
    Script_SetStartWait([] { g_interpreted.emplace_back("debugger wait", nullptr); });
    auto* globals = reinterpret_cast<CInstance*>(0x80);
    {
        const test::GCScope collector;
        ASSERT_TRUE(Script_Prepare({}, globals));
    }
    using Run = std::pair<std::string, CInstance*>;
    EXPECT_EQ(g_interpreted, (std::vector<Run>{{"debugger wait", nullptr},
                                               {"wzl_Script_decl_a", globals},
                                               {"wzl_Script_decl_b", globals}}));
    g_interpreted.clear();
    // The collector's scope has closed, so this second preparation neither waits nor runs a body,
    // although the hook is still set.
    ASSERT_TRUE(Script_Prepare({}, globals));
    EXPECT_TRUE(g_interpreted.empty()) << "without the collector nothing waits";
    Script_SetStartWait(nullptr);
}

TEST_F(BytecodeScripts, WithTheCollectorOffPrepareRunsNoScript) {
    ASSERT_TRUE(Script_Prepare({}, nullptr));
    EXPECT_TRUE(g_interpreted.empty());
    // Both scripts run the same body; script 1 counts as nested because its code starts at offset
    // 24 of the parent, while script 0 starts at 0.
    EXPECT_TRUE(Script_Get(1)->Code()->IsNestedFunction());
    EXPECT_FALSE(Script_Get(0)->Code()->IsNestedFunction());
}

TEST_F(BytecodeScripts, TheOwnerOfAScriptIsTheLastTopLevelScriptRunningItsBytecode) {
    // Finding an owner takes the named script's bytecode and looks for a top-level script that
    // runs the same one. For decl_a_inner that is body 0, which leads to script 0.
    ASSERT_TRUE(Script_Prepare({}, nullptr));
    EXPECT_EQ(Script_FindOwnerByName("decl_a_inner"), Script_Get(0)) << "a nested function's owner";
    EXPECT_EQ(Script_FindOwnerByName("decl_a"), Script_Get(0)) << "a top-level script owns itself";
    EXPECT_EQ(Script_FindOwnerByName("decl_b"), Script_Get(3));
    EXPECT_EQ(Script_FindOwnerByName("decl_c"), nullptr) << "no script of that name";

    // A later top-level script on the same body is found first, searching from the last down.
    Script_Load({{true, "decl_a", 0}, {true, "decl_a_inner", 1}, {true, "decl_a_again", 0}});
    ASSERT_TRUE(Script_Prepare({}, nullptr));
    EXPECT_EQ(Script_FindOwnerByName("decl_a_inner"), Script_Get(2));

    // Only a nested function runs that body: it has no owner.
    Script_Load({{true, "decl_a_inner", 1}});
    ASSERT_TRUE(Script_Prepare({}, nullptr));
    EXPECT_EQ(Script_FindOwnerByName("decl_a_inner"), nullptr);
}

std::vector<std::pair<int32_t, int32_t>> g_openedSections; ///< kind and id of each
int32_t g_openSections = 0;

// Returns the depth before opening, so the first section gets 0 and one opened inside it gets 1.
// Closing receives that number and sets the depth back to it, which is why balanced calls end at
// 0.
int32_t RecordSectionOpen(int32_t kind, int32_t id) {
    g_openedSections.emplace_back(kind, id);
    return g_openSections++;
}

void RecordSectionClose(int32_t depth) {
    g_openSections = depth;
}

TEST_F(Scripts, CompiledEventsAndScriptsAreTimedUnderTheirCodeIndexOnlyWhileProfiling) {
    // Gives script 0 its compiled function, which the call by index in runAll needs.
    Script_Prepare({}, nullptr);
    g_openedSections.clear();
    Profiler_SetSectionEntries(RecordSectionOpen, RecordSectionClose);
    CCode event(0, 0), scriptBody(2, 0);
    Value result;
    const auto runAll = [&] {
        Code_Execute(nullptr, nullptr, &event, nullptr, nullptr);
        Code_Execute(nullptr, nullptr, &scriptBody, result.raw(), nullptr);
        Script_CallByIndex(nullptr, nullptr, *result.raw(), 0, 0, nullptr);
    };
    runAll();
    EXPECT_TRUE(g_openedSections.empty()) << "profiling is off";

    detail::g_profilingActive = true;
    runAll();
    detail::g_profilingActive = false;
    Profiler_SetSectionEntries(nullptr, nullptr);
    // The direct call of the script body and the call through script 0 both appear as 2, because
    // script 0 uses code index 2 and sections are filed by code index.
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {kProfileCode, 0}, {kProfileCode, 2}, {kProfileCode, 2}};
    EXPECT_EQ(g_openedSections, expected);
    EXPECT_EQ(g_openSections, 0) << "every section closed";
    // One run with profiling off and one with it on: timing changes what is recorded, not what is
    // executed.
    EXPECT_EQ(g_eventRuns, 2);
}

} // namespace
} // namespace vornak

namespace vornak {
namespace {

TEST(ScriptTableConsole, InitAndFreeReportOnTheDebugConsole) {
    // Resized before the capture starts, so the expected text holds only the lines of Init and
    // Free; the 2 in it is this size.
    Script_Resize(2);
    testing::internal::CaptureStdout();
    Script_Init();
    Script_Free();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Script_Init called with Script_Main_number 2\nScript_Free called\n");
    EXPECT_EQ(Script_Count(), 0);
}

TEST(ErrorShowConsole, SoftErrorModeLeavesTheConsoleLineOut) {
    test::ExitTrap trap;
    Error_ResetState();
    // A copy, because Error_Settings gives access to the shared settings, which are changed next
    // and put back at the end.
    const ErrorSettings settings = Error_Settings();
    Error_Settings().displayErrors = false;
    testing::internal::CaptureStdout();
    Error_Show("loud", false);
    {
        const SoftErrorScope soft;
        Error_Show("quiet", false);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR!!! :: loud\n");
    // The last report is the quiet one, so soft mode suppresses the console line but not the
    // record.
    EXPECT_STREQ(SharedString_Text(Error_Last()), "quiet") << "the report is still recorded";
    Error_Settings() = settings;
    Error_ResetState();
}

} // namespace
} // namespace vornak
