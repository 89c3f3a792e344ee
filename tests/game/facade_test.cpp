/*
 * Runs example scripts, events and hand-made GameCode frames against small built-ins and a map of
 * variables, and checks results, argument passing, reference counts, stack frames and error texts.
 * The fixture registers point_distance, resolves a reference list that also names a missing
 * built-in, and swaps the variable access for two functions over the map. Its destructor puts the
 * earlier access back. What the built-ins and scripts saw is kept in namespace globals that
 * outlive a test, so a test that reads one relies on it being cleared or overwritten first. An
 * engine error that would end the process arrives here as a thrown test::ProcessExited.
 */
#include "game/facade/game_code.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/builtins/arg_accessors.h"
#include "engine/core/code/compiled_game_link.h"
#include "tests/engine/core/call_path_fixture.h"
#include "tests/game/facade_examples.h"

namespace vornak::game {
namespace {

// Lets a test tell a call that was refused from one that ran. The fixture's constructor zeroes it.
int g_distanceCalls = 0;

// Takes the arguments as x1, y1, x2, y2 and does not look at the count, so it relies on being
// called with four. For 0, 0, 3, 4 the differences are 3 and 4 and the result is 5.
void PointDistance(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    ++g_distanceCalls;
    const double dx = Arg_GetReal(args, 2) - Arg_GetReal(args, 0);
    const double dy = Arg_GetReal(args, 3) - Arg_GetReal(args, 1);
    result = RValue_MakeReal(std::sqrt(dx * dx + dy * dy));
}

// The fixture registers no built-in of this name, so the id is still -1 when the error text is
// checked.
NameIdRecord g_missing{"draw_missing", -1};
// The list is handed over as a bare pointer with no length, so the null entry marks its end.
NameIdRecord* const kReferences[] = {&examples::point_distance, &g_missing, nullptr};

// The variables of one instance, kept by slot number (the game's own variables' ids less
// kGameVariableIdBase).
std::map<int32_t, double> g_variables;

// Answers false, with the value left untouched, for a target other than self and for a slot that
// was never written. The instances and the array index are ignored, which lets tests run with null
// instances.
bool ReadVariable(CInstance*, CInstance*, int32_t target, int32_t id, int32_t, RValue* value) {
    const auto found = g_variables.find(id - kGameVariableIdBase);
    if (target != kTargetSelf || found == g_variables.end()) {
        return false;
    }
    *value = RValue_MakeReal(found->second);
    return true;
}

// Takes the number field without looking at the kind, so this access suits numbers and would store
// meaningless bits for a text.
bool WriteVariable(CInstance*, CInstance*, int32_t target, int32_t id, int32_t, const RValue* value) {
    if (target != kTargetSelf) {
        return false;
    }
    // Indexing the map adds the slot when it is absent, so a first write makes the variable that a
    // later read finds.
    g_variables[id - kGameVariableIdBase] = value->real;
    return true;
}

class Facade : public test::CallPathTest {
  protected:
    Facade() {
        g_distanceCalls = 0;
        g_variables.clear();
        // Has to come before the references are resolved below, since resolving looks the name up
        // among the registered functions.
        Function_Add("point_distance", PointDistance, 4, false);
        CompiledGameLink link{};
        link.builtinReferences = kReferences;
        m_missing = CompiledGame_ResolveBuiltinReferences(link);
        // The access is shared by the whole process, so the one it replaces is kept for the
        // destructor to put back.
        m_previousAccess = Game_SetVariableAccess({ReadVariable, WriteVariable});
    }
    ~Facade() override { Game_SetVariableAccess(m_previousAccess); }

    // Runs the script without self or other. The two values are parameters by value, so the
    // records that args points to live until the script has returned.
    static Value CallScript(ScriptFn script, Value a, Value b) {
        RValue* args[] = {a.raw(), b.raw()};
        Value result(0.0);
        script(nullptr, nullptr, *result.raw(), 2, args);
        return result;
    }

    int32_t m_missing = 0;
    GameVariableAccess m_previousAccess{};
};

TEST_F(Facade, AScriptReturnsAValue) {
    const Value percent = CallScript(examples::scr_hp_percent, 30, 60);
    EXPECT_EQ(percent.raw()->real, 50.0);
    // The script's frame must be gone once it returns, or later error reports would list a script
    // that is no longer running.
    EXPECT_EQ(StackTrace_Head(), nullptr);
}

// One of the two references is missing, and point_distance, the first function registered, gets
// index 0. The distance from (0, 0) to (3, 4) is then 5, from exactly one call.
TEST_F(Facade, BuiltinsAreResolvedOnceAndCalledByIndex) {
    EXPECT_EQ(m_missing, 1);
    EXPECT_EQ(examples::point_distance.id, 0);
    Value a(0), b(0), c(3), d(4);
    RValue* args[] = {a.raw(), b.raw(), c.raw(), d.raw()};
    Value result;
    examples::scr_distance_to(nullptr, nullptr, *result.raw(), 4, args);
    EXPECT_EQ(result.raw()->real, 5.0);
    EXPECT_EQ(g_distanceCalls, 1);
}

TEST_F(Facade, ABuiltinTheEngineLacksIsReportedByName) {
    const GameCode code("wzl_Script_scr_draws", nullptr, nullptr);
    EXPECT_THROW(code.Call(g_missing, 1, "two"), test::ProcessExited);
    EXPECT_EQ(LastErrorMessage(),
              "Unknown built-in function \"draw_missing\" (id -1): the engine does not provide it");
    EXPECT_THAT(LastError(), ::testing::HasSubstr("called from - wzl_Script_scr_draws (line 0)"));
}

TEST_F(Facade, ABuiltinCalledWithTheWrongCountIsReportedByNameAndNotCalled) {
    const GameCode code("wzl_Script_scr_measures", nullptr, nullptr);
    EXPECT_THROW(code.Call(examples::point_distance, 0, 0, 3), test::ProcessExited);
    EXPECT_EQ(LastErrorMessage(), "point_distance: Illegal argument count (3 given, 4 expected)");
    // The count is checked before the function is entered, so the built-in may read its fixed
    // arguments without checking for itself.
    EXPECT_EQ(g_distanceCalls, 0);
}

// What each script run saw as its current arguments: argument_count and argument0.
std::vector<std::pair<int32_t, double>> g_argumentsSeen;

// Uses -1 as the first argument when there are none, because values[0] must not be read at a count
// of 0.
void RecordArguments() {
    const ScriptArguments& arguments = Script_CurrentArguments();
    g_argumentsSeen.emplace_back(arguments.count, arguments.count > 0 ? arguments.values[0]->real : -1);
}

RValue& scr_inner(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_inner", self, other, argc, args);
    RecordArguments();
    return code.Return(result, 0);
}

// Records on both sides of the nested call: the second record equals the first only if the call
// put the outer arguments back.
RValue& scr_outer(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_outer", self, other, argc, args);
    RecordArguments();
    code.Script(scr_inner, 7);
    RecordArguments();
    return code.Return(result, 0);
}

TEST_F(Facade, ScriptCallsSetTheArgumentsANestedCallSeesAndRestoreThemAfter) {
    // The fixture does not clear this list, so entries from an earlier run would otherwise come
    // first.
    g_argumentsSeen.clear();
    const GameCode caller("wzl_Object_obj_test_Step_0", nullptr, nullptr);
    caller.Script(scr_outer, 1, 2);
    using Seen = std::pair<int32_t, double>;
    // The outer script sees two arguments starting with 1, the inner one sees the single 7, and
    // the outer one then sees its own two again.
    EXPECT_EQ(g_argumentsSeen, (std::vector<Seen>{{2, 1}, {1, 7}, {2, 1}}));
    EXPECT_EQ(Script_CurrentArguments().count, 0) << "none outside scripts";
}

TEST_F(Facade, ReadingAnArgumentTheCallerDidNotPassIsARuntimeError) {
    Value passed(4.0);
    RValue* args[] = {passed.raw()};
    const GameCode code("wzl_Script_scr_reads_two", nullptr, nullptr, 1, args);
    EXPECT_EQ(code.ArgumentCount(), 1);
    EXPECT_EQ(code.Argument(0).raw()->real, 4.0);
    EXPECT_THROW(code.Argument(1), test::ProcessExited);
    EXPECT_EQ(LastErrorMessage(), "referencing argument index out of range 1");
    // Declared after the throwing check, because from here to the end of the test the same bad
    // index must yield undefined instead of ending the process.
    const SoftErrorScope soft;
    EXPECT_EQ(code.Argument(1).kind(), KIND_UNDEFINED) << "soft-error mode goes on with undefined";
    EXPECT_EQ(code.Argument(-1).kind(), KIND_UNDEFINED);
}

TEST_F(Facade, ARuntimeErrorReportsTheFramesAndEndsTheProcess) {
    const GameCode caller("wzl_Object_obj_test_Step_0", nullptr, nullptr);
    EXPECT_THROW(CallScript(examples::scr_checked_divide, 7, 0), test::ProcessExited);
    EXPECT_EQ(LastErrorMessage(), "scr_checked_divide: division of number by zero");
    const std::string report = LastError();
    const size_t inner = report.find("called from - wzl_Script_scr_checked_divide (line 5)\n");
    const size_t outer = report.find("called from - wzl_Object_obj_test_Step_0 (line 0)\n");
    // A failed search gives npos, which would make the order check below meaningless, so the test
    // stops here.
    ASSERT_NE(inner, std::string::npos) << report;
    ASSERT_NE(outer, std::string::npos) << report;
    EXPECT_LT(inner, outer) << "innermost frame first";
    EXPECT_EQ(StackTrace_Head(), &caller.Frame()) << "unwinding restored the caller's frame";
}

TEST_F(Facade, InSoftErrorModeTheScriptGoesOnWithItsDefault) {
    const SoftErrorScope soft;
    const Value quotient = CallScript(examples::scr_checked_divide, 7, 0);
    EXPECT_EQ(quotient.raw()->real, 0.0);
    EXPECT_TRUE(Code_ErrorFlag());
    EXPECT_EQ(StackTrace_Head(), nullptr);
    // The error raised just before does not spoil a later call: 9 divided by 3 still gives 3.
    EXPECT_EQ(CallScript(examples::scr_checked_divide, 9, 3).raw()->real, 3.0);
}

// Damage of 15 taken from 40 leaves 25 and is then reset to 0. The slot for z is never seeded and
// indexing would show 0 for it, so 50 proves that the event wrote it.
TEST_F(Facade, AnEventReadsAndWritesVariablesAndCallsScriptsDirectly) {
    g_variables[var::hp] = 40;
    g_variables[var::damage_received] = 15;
    examples::obj_test_Step_0(nullptr, nullptr);
    EXPECT_EQ(g_variables[var::hp], 25);
    EXPECT_EQ(g_variables[var::damage_received], 0);
    EXPECT_EQ(g_variables[var::z], 50);
}

// What the probe built-in saw of its arguments: a text and its reference count, a number, and
// an array's reference count.
struct ProbeSeen {
    std::string text;
    int32_t textReferences = 0;
    double number = 0;
    int32_t arrayReferences = 0;
};
ProbeSeen g_probeSeen;

// Reads the counts while the call is running, since references held for the call alone are gone
// afterwards. The union fields are read without a check of the kind, so the arguments must be a
// text, a number and an array, in that order.
void Probe(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    g_probeSeen = {SharedString_Text(args[0].str), args[0].str->refcount.load(), args[1].real,
                   args[2].arr->refcount.load()};
    result = RValue_MakeReal(1);
}

TEST_F(Facade, ABuiltinReadsTheCallersTextWhereItIsAndTheCallLeavesItAsItWas) {
    Function_Add("probe", Probe, 3, false);
    NameIdRecord probe{"probe", -1};
    // The fixture has already resolved its own list by now, so this record gets its id by a direct
    // look-up.
    ASSERT_TRUE(Function_Find("probe", &probe.id));
    g_variables[var::hp] = 40;
    const GameCode code("wzl_Script_scr_probes", nullptr, nullptr);
    const Value text("probe");
    Value array;
    array.set(0, Value(1));
    const Value made = code.Call(probe, text, code.Self(var::hp), array);
    EXPECT_EQ(made.raw()->real, 1.0);
    EXPECT_EQ(g_probeSeen.text, "probe");
    EXPECT_EQ(g_probeSeen.textReferences, 1) << "the caller's text is read without a reference";
    EXPECT_EQ(g_probeSeen.number, 40.0) << "a variable passes its value";
    EXPECT_EQ(g_probeSeen.arrayReferences, 2) << "an array is passed as a reference of its own";
    EXPECT_EQ(text.raw()->str->refcount.load(), 1);
    EXPECT_EQ(text.text(), "probe");
    EXPECT_EQ(array.raw()->arr->refcount.load(), 1);
    // A text made for the call alone is the call's own and freed after it.
    code.Call(probe, "made for the call", 2, array);
    EXPECT_EQ(g_probeSeen.text, "made for the call");
    EXPECT_EQ(g_probeSeen.textReferences, 1);
}

// The records a built-in was handed: each argument's kind, flags and bits.
std::vector<RValue> g_recordsSeen;

// Copies the records, because the argument array belongs to the call. Tests pass it numbers alone,
// which hold no references that could go stale.
void RecordRecords(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    g_recordsSeen.assign(args, args + argc);
    result = RValue_MakeReal(argc);
}

/// A record's kind, flags and bits, so that a zero's sign and a NaN count.
std::string ShowRecord(const RValue& record) {
    // Comparing the doubles would take -0.0 as equal to 0.0 and a NaN as unequal to itself;
    // comparing the bits avoids both.
    uint64_t bits;
    std::memcpy(&bits, &record.real, sizeof bits);
    return std::to_string(record.kind) + "/" + std::to_string(record.flags) + "/" + std::to_string(bits);
}

// A call of ints and doubles alone hands the built-in the records their number values make, side
// by side and in order, and gives back what it answers.
TEST_F(Facade, ABuiltinCalledWithNumbersGetsTheirNumberValues) {
    // Registered with a count of -1, which admits both the call with six arguments and the one
    // with a single argument below.
    Function_Add("records", RecordRecords, -1, false);
    NameIdRecord records{"records", -1};
    ASSERT_TRUE(Function_Find("records", &records.id));
    const GameCode code("wzl_Script_scr_numbers", nullptr, nullptr);
    const double nan = std::nan("");
    const Value answer = code.Call(records, 2, -7, -0.0, nan, 1e300, 0.5);
    EXPECT_EQ(answer.raw()->real, 6.0);
    const Value expected[] = {2, -7, -0.0, nan, 1e300, 0.5};
    // Guards the indexing in the loop: with fewer records it would read past the end.
    ASSERT_EQ(g_recordsSeen.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(ShowRecord(g_recordsSeen[i]), ShowRecord(*expected[i].raw())) << i;
    code.Call(records, 1.5);
    ASSERT_EQ(g_recordsSeen.size(), 1u);
    EXPECT_EQ(ShowRecord(g_recordsSeen[0]), ShowRecord(*Value(1.5).raw()));
}

} // namespace
} // namespace vornak::game
