/*
 * Tests how variable names become ids and how ids become names again, across built-in, global,
 * instance and script-local variables. A built-in's id is its index in the registry, while the
 * other ids are 100000 plus a slot, so a global and an instance variable can share an id and the
 * caller has to say which is meant. The tables are global state: the fixture fills them before
 * each test and clears them afterwards. The last test follows a compiled game's references through
 * the two linking steps, which must run in order.
 */
#include "engine/core/code/code_variables.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/code/compiled_game_variables.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/objects/object_runtime_link.h"

namespace vornak {
namespace {

// Serves as getter and as setter. No test calls it for a value. What counts is whether a setter is
// given, since a null one leaves canSet false.
bool NoGetter(CInstance*, std::int32_t, RValue*) {
    return true;
}

std::string g_message;

void RecordMessage(const char* text) {
    g_message = text;
}

class VariableNames : public ::testing::Test {
  protected:
    VariableNames() {
        // The order fixes the indexes used throughout: "x" is 0 and "room" is 1.
        Variable_BuiltIn_Init();
        Variable_BuiltIn_Add("x", NoGetter, NoGetter);
        Variable_BuiltIn_Add("room", NoGetter, nullptr);
        CodeVariable_Reset(4, 4);
    }
    ~VariableNames() override {
        Variable_FreeGlobalObject();
        CodeMain_FreeTables();
        // One test switches this on, and it would otherwise stay on for the tests that follow.
        CodeVariable_SetExtendedCodeEntries(false);
    }
};

TEST_F(VariableNames, TheRegistryRefusesThe501stVariable) {
    // Starts the registry again without the fixture's two built-ins, so that v0 gets index 0 and
    // all 500 places are free.
    Variable_BuiltIn_Init();
    const MessageBoxFn previous = Variable_BuiltIn_SetMessageBox(RecordMessage);
    // A deque does not move its elements on push_back, so the c_str() pointers passed to the
    // registry stay valid. A growing vector could move short strings and their characters.
    std::deque<std::string> names;
    for (int i = 0; i < kBuiltinVariableCapacity; ++i) {
        names.push_back("v" + std::to_string(i));
        Variable_BuiltIn_Add(names.back().c_str(), NoGetter, nullptr);
    }
    EXPECT_TRUE(g_message.empty());
    Variable_BuiltIn_Add("one_too_many", NoGetter, nullptr);
    EXPECT_EQ(g_message, "INTERNAL ERROR: Adding too many variables");
    EXPECT_EQ(Variable_BuiltIn_Count(), kBuiltinVariableCapacity);
    EXPECT_EQ(Variable_BuiltIn_Find("one_too_many"), -1);
    EXPECT_EQ(Variable_BuiltIn_Find("v499"), 499);
    EXPECT_FALSE(g_builtinVariables[3].canSet);
    Variable_BuiltIn_SetMessageBox(previous);
}

TEST_F(VariableNames, BuiltinNamesAndUnknownIndexes) {
    EXPECT_EQ(Variable_BuiltIn_Find("room"), 1);
    EXPECT_STREQ(Variable_BuiltIn_Name(1), "room");
    EXPECT_STREQ(Variable_BuiltIn_Name(2), "<unknown built-in variable>");
    EXPECT_STREQ(Variable_BuiltIn_Name(-1), "<unknown built-in variable>");
    EXPECT_TRUE(g_builtinVariables[0].canSet);
}

TEST_F(VariableNames, ResolveGivesIdsAndLooksUpInOrder) {
    // Slot 2 gives 100000 + 2. The look-ups below find the same ids without being told the kind,
    // and a built-in answers with its plain index.
    EXPECT_EQ(CodeVariable_Resolve("score_total", kVariableKindGlobal, 2), 100002);
    EXPECT_EQ(CodeVariable_Resolve("hp", kVariableKindInstance, 0), 100000);
    EXPECT_EQ(CodeVariable_Resolve("score_total", kVariableKindLookup, 0), 100002);
    EXPECT_EQ(CodeVariable_Resolve("hp", kVariableKindLookup, 0), 100000);
    EXPECT_EQ(CodeVariable_Resolve("room", kVariableKindLookup, 0), 1);
    EXPECT_EQ(CodeVariable_Resolve("nothing", kVariableKindLookup, 0), -1);
    EXPECT_EQ(GlobalNames_Find("score_total"), 2);
    EXPECT_EQ(CodeVariable_Lookup("hp"), 0);
    // Naming slot 2 makes the list three long, although slots 0 and 1 have no name of their own.
    EXPECT_EQ(CodeVariable_GlobalNameCount(), 3);
}

TEST_F(VariableNames, FindOrAddUsesTheGlobalListOnlyForTheGlobalObject) {
    Variable_CreateGlobalObject(2);
    WZObjectBase* global = Variable_GlobalObject();
    EXPECT_EQ(CodeVariable_FindOrAdd(global, "lang"), 0);
    EXPECT_EQ(CodeVariable_FindOrAdd(global, "lang"), 0);
    // Any object other than the global one, null included, uses the instance list, which also
    // starts at 0.
    EXPECT_EQ(CodeVariable_FindOrAdd(nullptr, "lang"), 0) << "instances have their own numbering";
    EXPECT_EQ(CodeVariable_FindOrAdd(nullptr, "speed2"), 1);
    EXPECT_EQ(CodeVariable_Find(nullptr, "speed2"), 1);
    EXPECT_EQ(CodeVariable_Find(global, "speed2"), -1);
    EXPECT_EQ(g_objectRuntimeLink.findSlot(nullptr, "speed2"), 1) << "script objects find named slots here";
}

TEST_F(VariableNames, CodeVariablesAndNamesForMessages) {
    // A built-in name is found before the code list is tried, so no new slot is made. New names
    // then count up from 100000, and a repeated one keeps its id.
    EXPECT_EQ(CodeVariable_FindOrAddName("x"), 0);
    EXPECT_EQ(CodeVariable_FindOrAddName("alpha"), 100000);
    EXPECT_EQ(CodeVariable_FindOrAddName("beta"), 100001);
    EXPECT_EQ(CodeVariable_FindOrAddName("alpha"), 100000);
    EXPECT_STREQ(Variable_GetName(nullptr, -1, 100001), "beta") << "plain code entries name by code list";
    EXPECT_STREQ(Variable_GetName(nullptr, -1, 100009), "<unknown variable>");
    EXPECT_STREQ(Variable_GetName(nullptr, -1, 1), "room");

    CodeVariable_SetExtendedCodeEntries(true);
    CodeVariable_Resolve("g0", kVariableKindGlobal, 0);
    CodeVariable_Resolve("i0", kVariableKindInstance, 0);
    // The locals are stored under the prefixed script name, yet the look-up below finds them by
    // the bare "scr_walk". Id 100001 is slot 1, hence "dy".
    CodeVariable_AddLocalNames("wzl_Script_scr_walk", {"dx", "dy"});
    // With extended entries the kind picks the list: the same id 100000 is "g0" here and "i0" on
    // the next line.
    EXPECT_STREQ(Variable_GetName(nullptr, kVariableKindGlobal, 100000), "g0");
    EXPECT_STREQ(Variable_GetName(nullptr, -1, 100000), "i0");
    EXPECT_STREQ(Variable_GetName("scr_walk", -7, 100001), "dy");
    EXPECT_STREQ(Variable_GetName(nullptr, -3, 100000), "<unknown variable>");
    EXPECT_EQ(CodeVariable_ResolveForDebugger("dx", 2, "wzl_Script_scr_walk"), 100000);
    EXPECT_EQ(CodeVariable_ResolveForDebugger("g0", 1, nullptr), -1);
    EXPECT_EQ(CodeVariable_ResolveForDebugger("g0", 3, nullptr), 100000);
}

TEST_F(VariableNames, TheLinkNamesTheSlotsAndResolvesBuiltinReferencesInTwoSteps) {
    NameIdRecord hp{"hp", 0};
    NameIdRecord mana{"mana", 1};
    NameIdRecord x{"x", -1};
    NameIdRecord missing{"not_a_builtin", -1};
    // The list ends with a null pointer. The game's own variables come first, because the counts
    // below take names from the front.
    NameIdRecord* const references[] = {&hp, &mana, &x, &missing, nullptr};
    CompiledGameLink link{};
    link.globalVariableCount = 1;
    link.instanceVariableCount = 2;
    link.variableReferences = references;

    LinkReport report;
    EXPECT_EQ(CompiledGame_NameVariables(link, report), 2) << "the larger of the two counts";
    EXPECT_EQ(CodeVariable_Lookup("hp"), 0);
    EXPECT_EQ(CodeVariable_Lookup("mana"), 1);
    EXPECT_EQ(CodeVariable_Lookup("x"), -1) << "only the first instance-count references name slots";
    EXPECT_EQ(GlobalNames_Find("hp"), 0);
    EXPECT_EQ(GlobalNames_Find("mana"), -1) << "only the first global-count references name globals";
    EXPECT_EQ(x.id, Variable_BuiltIn_Find("x"));
    EXPECT_EQ(hp.id, 0) << "the game's own variables keep their fixed ids";
    EXPECT_EQ(missing.id, -1);
    EXPECT_EQ(report.Missing(), 1);

    // The first step left slot numbers in hp and mana and a registry index in x. This one turns
    // slots into full ids, so 1 becomes the base plus 1, and gives the name still at -1 the next
    // free slot, 2.
    CompiledGame_ResolveVariableReferences(link);
    EXPECT_EQ(hp.id, kScriptVariableIdBase);
    EXPECT_EQ(mana.id, kScriptVariableIdBase + 1);
    EXPECT_EQ(x.id, Variable_BuiltIn_Find("x")) << "a built-in keeps its index";
    EXPECT_EQ(missing.id, kScriptVariableIdBase + 2);
}

} // namespace
} // namespace vornak
