#include "engine/core/builtins/function_table.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/code/code_mode.h"
#include "tests/engine/core/call_path_fixture.h"

namespace vornak {
namespace {

void First(RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
    result = RValue_MakeReal(1);
}

void Second(RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
    result = RValue_MakeReal(2);
}

using FunctionTable = test::CallPathTest;

TEST_F(FunctionTable, GrowsBy500AndKeepsEveryIndex) {
    for (int i = 0; i < 501; ++i) {
        Function_Add(("f" + std::to_string(i)).c_str(), i % 2 == 0 ? First : Second, i % 4 - 1, false);
        EXPECT_EQ(Function_Capacity(), i < 500 ? 500 : 1000) << i;
    }
    ASSERT_EQ(Function_Count(), 501);
    for (int i = 0; i < 501; ++i) {
        int32_t id = -2;
        ASSERT_TRUE(Function_Find(("f" + std::to_string(i)).c_str(), &id));
        EXPECT_EQ(id, i);
        BuiltinFunction* record = nullptr;
        BuiltinFn function = nullptr;
        int32_t count = -9;
        Function_GetByIndex(i, &record, &function, &count);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(function, i % 2 == 0 ? First : Second);
        EXPECT_EQ(count, i % 4 - 1);
        EXPECT_EQ(record->reserved, -1);
    }
}

TEST_F(FunctionTable, AddAllRegistersTheRowsInTableOrderAfterThoseAlreadyThere) {
    Function_Add("before", First, 0, false);
    // Out of alphabetical order, so a routine that sorted or looked names up would show.
    const BuiltinEntry rows[] = {{"c_third", Second, -1}, {"a_first", First, 2}, {"b_second", Second, 0}};
    Builtins_AddAll(rows);
    Builtins_AddAll({});
    ASSERT_EQ(Function_Count(), 4);
    for (int32_t i = 0; i < 3; ++i) {
        const BuiltinFunction* record = Function_Record(i + 1);
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->name, rows[i].name);
        EXPECT_EQ(record->function, rows[i].function);
        EXPECT_EQ(record->argc, rows[i].argc);
    }
    int32_t id = -2;
    ASSERT_TRUE(Function_Find("a_first", &id));
    EXPECT_EQ(id, 2);
}

TEST_F(FunctionTable, ANameAddedTwiceIsFoundAndReplacedAtItsFirstIndex) {
    Function_Add("twice", First, 0, false);
    Function_Add("other", First, 0, false);
    Function_Add("twice", Second, 1, false);
    int32_t id = -2;
    ASSERT_TRUE(Function_Find("twice", &id));
    EXPECT_EQ(id, 0);
    Function_Replace("twice", Second);
    EXPECT_EQ(Function_Record(0)->function, Second);
    EXPECT_EQ(Function_Record(2)->argc, 1) << "the later entry keeps its own record";
    EXPECT_FALSE(Function_Find("twic", &id)) << "only whole names match";
    EXPECT_EQ(id, -1);
}

TEST_F(FunctionTable, GetByIndexOutsideTheTableChangesNothing) {
    Function_Add("only", First, 0, false);
    for (int32_t index : {-1, 1, 100000}) {
        BuiltinFunction* record = nullptr;
        BuiltinFn function = Second;
        int32_t count = 77;
        Function_GetByIndex(index, &record, &function, &count);
        EXPECT_EQ(record, nullptr);
        EXPECT_EQ(function, Second);
        EXPECT_EQ(count, 77);
    }
}

TEST_F(FunctionTable, FreeTableEmptiesIt) {
    Function_Add("gone", First, 0, false);
    Function_FreeTable();
    EXPECT_EQ(Function_Count(), 0);
    EXPECT_EQ(Function_Capacity(), 0);
    int32_t id = 5;
    EXPECT_FALSE(Function_Find("gone", &id));
    EXPECT_EQ(id, -1);
}

TEST_F(FunctionTable, ReplaceChangesOnlyTheFirstRecordOfThatName) {
    Function_Add("twice", First, 1, false);
    Function_Add("twice", First, 2, false);
    Function_Replace("twice", Second);
    Function_Replace("absent", Second);
    EXPECT_EQ(Function_Record(0)->function, Second);
    EXPECT_EQ(Function_Record(1)->function, First);
    int32_t id = -2;
    ASSERT_TRUE(Function_Find("twice", &id));
    EXPECT_EQ(id, 0);
}

TEST_F(FunctionTable, AReplacedRecordIsMarkedUntilItHoldsItsOwnFunctionAgain) {
    Function_Add("drawn", First, 0, false);
    Function_Add("kept", First, 0, false);
    EXPECT_FALSE(Function_IsReplaced(0));
    Function_Replace("drawn", Second);
    EXPECT_TRUE(Function_IsReplaced(0));
    EXPECT_FALSE(Function_IsReplaced(1)) << "only the record replaced";
    Function_Replace("drawn", First);
    EXPECT_FALSE(Function_IsReplaced(0)) << "put back";

    // The engine's choice between its own variants is no replacement; a later one still is.
    Function_SelectOwn("kept", Second);
    EXPECT_EQ(Function_Record(1)->function, Second);
    EXPECT_FALSE(Function_IsReplaced(1));
    Function_Replace("kept", First);
    EXPECT_TRUE(Function_IsReplaced(1));
    for (const int32_t outside : {-1, 2})
        EXPECT_FALSE(Function_IsReplaced(outside)) << outside;
}

TEST_F(FunctionTable, OnlyARowMarkedAsRunningNoCodeAndNotReplacedSinceIsSoAnswered) {
    // A marked row after unmarked ones and before one more: a flag kept at the wrong index,
    // or an index read without its bounds, answers for the wrong row.
    const BuiltinEntry rows[] = {{"plain", First, 1},
                                 {"reads", First, 2, kRunsNoCode},
                                 {"also_reads", Second, 2, kRunsNoCode},
                                 {"last", Second, 0}};
    Builtins_AddAll(rows);
    Function_Replace("also_reads", First);
    const struct {
        int32_t index;
        bool runsNoCode;
    } cases[] = {{-1, false}, {0, false}, {1, true}, {2, false}, {3, false}, {4, false}, {1 << 30, false}};
    for (const auto& [index, runsNoCode] : cases)
        EXPECT_EQ(Function_RunsNoCode(index), runsNoCode) << index;
    Function_FreeTable();
    EXPECT_FALSE(Function_RunsNoCode(1)) << "a freed table keeps no marks";
}

float Sum(float a, float b, float c, float d) {
    return a + b + c + d;
}

TEST_F(FunctionTable, APlainFunctionOfFourFloatsIsAnsweredAtItsRowUntilTheRecordRunsAnotherFunction) {
    // The plain function stands for the engine's own: a replacement, or another of the engine's
    // variants selected, must drop it as the direct form is dropped.
    const BuiltinEntry rows[] = {{"plain", First, 4},
                                 {"summed", First, 4, kRunsNoCode, nullptr, Sum},
                                 {"replaced", First, 4, kRunsNoCode, nullptr, Sum},
                                 {"reselected", First, 4, kRunsNoCode, nullptr, Sum}};
    Builtins_AddAll(rows);
    Function_Replace("replaced", Second);
    Function_SelectOwn("reselected", Second);
    const struct {
        int32_t index;
        BuiltinFloatsOf4 form;
    } cases[] = {{-1, nullptr}, {0, nullptr}, {1, Sum}, {2, nullptr}, {3, nullptr}, {4, nullptr}};
    for (const auto& [index, form] : cases)
        EXPECT_EQ(Function_FloatsOf4(index), form) << index;
    Function_FreeTable();
    EXPECT_EQ(Function_FloatsOf4(1), nullptr) << "a freed table keeps no plain functions";
}

int32_t FindExtension(const char* name) {
    return std::string(name) == "shared_name" || std::string(name) == "ext_only" ? 7 : -1;
}

class ExtensionFinderScope {
  public:
    ExtensionFinderScope() : m_previous(Function_SetExtensionFinder(FindExtension)) {}
    ~ExtensionFinderScope() { Function_SetExtensionFinder(m_previous); }

  private:
    ExtensionFunctionFinder m_previous;
};

class CompiledModeScope {
  public:
    explicit CompiledModeScope(bool on) : m_previous(Code_CompiledMode()) { Code_SetCompiledMode(on); }
    ~CompiledModeScope() { Code_SetCompiledMode(m_previous); }

  private:
    bool m_previous;
};

TEST_F(FunctionTable, FindPrefersScriptsThenExtensionsThenBuiltins) {
    Function_Add("builtin_only", First, 0, false);
    Function_Add("shared_name", First, 0, false);
    Function_Add("script_execute", First, -1, false);
    Script_Resize(3);
    Script_Set(2, new CScript("shared_name"), "shared_name");
    Script_Set(1, new CScript("script_only"), "script_only");
    const ExtensionFinderScope extensions;

    const struct {
        const char* name;
        bool compiled;
        bool found;
        int32_t id;
    } cases[] = {
        {"shared_name", true, true, 100002}, {"script_only", true, true, 100001},
        {"ext_only", true, true, 500007},    {"builtin_only", true, true, 0},
        {"script_execute", true, true, 2},   {"script_execute", false, true, 499999},
        {"missing", true, false, -1},        {"", true, false, -1},
        {"Builtin_only", true, false, -1},
    };
    for (const auto& c : cases) {
        const CompiledModeScope mode(c.compiled);
        int32_t id = 12345;
        EXPECT_EQ(Function_Find(c.name, &id), c.found) << c.name;
        EXPECT_EQ(id, c.id) << c.name << " compiled " << c.compiled;
    }
    int32_t id = 3;
    EXPECT_FALSE(Function_Find(nullptr, &id));
    EXPECT_EQ(id, -1);
}

TEST_F(FunctionTable, ANameThatFillsTheRecordEndsTheProcess) {
    const std::string longest(BuiltinFunction::kNameSize - 1, 'n');
    Function_Add(longest.c_str(), First, 0, false);
    int32_t id = -2;
    EXPECT_TRUE(Function_Find(longest.c_str(), &id));
    EXPECT_THROW(Function_Add(std::string(BuiltinFunction::kNameSize, 'n').c_str(), First, 0, false),
                 test::ProcessExited);
    EXPECT_EQ(Function_Count(), 1);
}

} // namespace
} // namespace vornak
