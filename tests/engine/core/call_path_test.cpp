/*
 * Tests the route by which game code calls a built-in through its table index. The registered
 * callees note what they receive in globals, and each test then compares those notes with what the
 * caller passed. Covered are the private argument copies, the padding up to the declared count,
 * the release of an old result, the refusal of bad counts and indexes, and the state put back
 * after a call: the running built-in and the scratch area for texts. Indexes follow the order of
 * Function_Add on the empty table each test starts with.
 */
#include "engine/core/builtins/call_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/builtins/arg_accessors.h"
#include "engine/core/values/value.h"
#include "tests/engine/core/call_path_fixture.h"
#include "tests/engine/core/exit_trap.h"

namespace vornak {
namespace {

// Tests that expect a refused call assign a fresh Seen first; argc still being -1 afterwards
// proves that Recorder did not run, since a real call has a count of 0 or more.
struct Seen {
    bool resultWasUndefined = false;
    std::string builtin;
    int32_t argc = -1;
    std::vector<double> numbers;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
};
Seen g_seen;

// Records what the callee sees and overwrites its argument copies, which must not reach the
// caller's values.
void Recorder(RValue& result, CInstance* self, CInstance* other, int32_t argc, RValue* args) {
    g_seen.resultWasUndefined = RValue_Kind(&result) == KIND_UNDEFINED;
    g_seen.builtin = Code_CurrentBuiltin() != nullptr ? Code_CurrentBuiltin()->name : "";
    g_seen.argc = argc;
    g_seen.self = self;
    g_seen.other = other;
    g_seen.numbers.clear();
    for (int32_t i = 0; i < argc; ++i) {
        g_seen.numbers.push_back(Arg_GetReal(args, i));
        args[i] = RValue_MakeReal(-1);
    }
    result = RValue_MakeReal(argc);
}

using CallByIndex = test::CallPathTest;

TEST_F(CallByIndex, CallsTheRecordWithPrivateCopiesAndAFreshResult) {
    Function_Add("other_one", Recorder, 0, false);
    Function_Add("recorder", Recorder, -1, false);
    // Recorder is at index 1 and declared with -1, so one record takes all these counts.
    for (int32_t count : {0, 1, 3, 16, 17, 40}) {
        std::vector<Value> values;
        std::vector<RValue*> pointers;
        for (int32_t i = 0; i < count; ++i) {
            values.emplace_back(i * 1.5);
        }
        // Pointers are taken only after the vector has its final size; growing it could move the
        // values and leave earlier pointers dangling.
        for (Value& value : values) {
            pointers.push_back(value.raw());
        }
        Value result("held before the call");
        // Made-up addresses, good only for comparing: Recorder stores the pointers and does not
        // dereference them.
        auto* self = reinterpret_cast<CInstance*>(0x10);
        auto* other = reinterpret_cast<CInstance*>(0x20);
        RValue& returned = Function_CallByIndex(self, other, *result.raw(), count, 1, pointers.data());
        EXPECT_EQ(&returned, result.raw());
        EXPECT_TRUE(g_seen.resultWasUndefined);
        EXPECT_EQ(g_seen.builtin, "recorder");
        EXPECT_EQ(g_seen.argc, count);
        EXPECT_EQ(g_seen.self, self);
        EXPECT_EQ(g_seen.other, other);
        ASSERT_EQ(g_seen.numbers.size(), static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            EXPECT_EQ(g_seen.numbers[i], i * 1.5);
            EXPECT_EQ(values[i].raw()->real, i * 1.5) << "the callee changed the caller's argument";
        }
        EXPECT_EQ(result.raw()->real, count);
        EXPECT_EQ(Code_CurrentBuiltin(), nullptr);
    }
}

// Reads the slots the built-in declares, passed or not.
std::vector<RValueKind> g_declaredSlotKinds;
// Reads three slots whatever the count passed, so it must be registered with a declared count of
// at least 3; otherwise the later slots need not exist.
void ReadsThreeDeclared(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    g_declaredSlotKinds.clear();
    for (int32_t i = 0; i < 3; ++i)
        g_declaredSlotKinds.push_back(static_cast<RValueKind>(RValue_Kind(&args[i])));
}

TEST_F(CallByIndex, ArgumentsMissingFromTheDeclaredCountAreUndefinedNeverUnwritten) {
    Function_Add("reads_three", ReadsThreeDeclared, 3, false);
    Value first(1.0);
    RValue* args[] = {first.raw()};
    Value result;
    // The array holds a pointer even when the count is 0, so an undefined first slot shows that
    // the count decides what is copied.
    for (int32_t count : {0, 1}) {
        Function_CallByIndex(nullptr, nullptr, *result.raw(), count, 0, args);
        const std::vector<RValueKind> expected{count > 0 ? KIND_NUMBER : KIND_UNDEFINED, KIND_UNDEFINED,
                                               KIND_UNDEFINED};
        EXPECT_EQ(g_declaredSlotKinds, expected) << count << " passed";
    }
}

TEST_F(CallByIndex, TheCheckedCallRefusesACountOtherThanTheDeclaredOne) {
    Function_Add("recorder", Recorder, 2, false);
    Function_Add("variadic", Recorder, -1, false);
    Value a(1.0), b(2.0), c(3.0);
    RValue* args[] = {a.raw(), b.raw(), c.raw()};
    Value result;
    for (int32_t count : {1, 3}) {
        Error_ResetState(); // each refused call makes its own report
        g_seen = Seen{};
        EXPECT_THROW(Function_CallByIndexChecked(nullptr, nullptr, *result.raw(), count, 0, args, "recorder"),
                     test::ProcessExited);
        EXPECT_EQ(LastErrorMessage(),
                  "recorder: Illegal argument count (" + std::to_string(count) + " given, 2 expected)");
        EXPECT_EQ(g_seen.argc, -1) << "the built-in is not called";
    }
    // The array still holds three pointers, but only the first two are passed, which matches the
    // declared count.
    Function_CallByIndexChecked(nullptr, nullptr, *result.raw(), 2, 0, args, "recorder");
    EXPECT_EQ(g_seen.numbers, (std::vector<double>{1, 2}));
    Function_CallByIndexChecked(nullptr, nullptr, *result.raw(), 3, 1, args, "variadic");
    EXPECT_EQ(g_seen.numbers, (std::vector<double>{1, 2, 3})) << "a variable count takes any number";
}

TEST_F(CallByIndex, AStringResultHeldBeforeTheCallIsReleased) {
    Function_Add("recorder", Recorder, -1, false);
    SharedString* record = SharedString_CreateFromText("old result");
    // The text now has two references, one for this test and one for the result below. The call
    // drops the result's reference when it clears the old value, so a count of 1 remains, and the
    // last line releases that one.
    SharedString_AddRef(record);
    RValue result = RValue_MakeEmpty(KIND_STRING);
    result.str = record;
    Function_CallByIndex(nullptr, nullptr, result, 0, 0, nullptr);
    EXPECT_EQ(record->refcount.load(), 1);
    SharedString_Release(record);
}

TEST_F(CallByIndex, AnIndexOutsideTheTableIsReportedNeverCalled) {
    Function_Add("recorder", Recorder, -1, false);
    // With a name the message quotes it; without one it gives the id and the table size. The table
    // holds one function, so 1 is the first index past its end.
    const struct {
        int32_t index;
        const char* name;
        const char* message;
    } cases[] = {
        {-1, "draw_sprite_fancy",
         "Unknown built-in function \"draw_sprite_fancy\" (id -1): the engine does not provide it"},
        {-1, nullptr, "Built-in function id -1 is not in the table of 1 functions"},
        {1, nullptr, "Built-in function id 1 is not in the table of 1 functions"},
        {100000, nullptr, "Built-in function id 100000 is not in the table of 1 functions"},
    };
    for (const auto& c : cases) {
        // Also leaves the soft mode that the previous case switched on, without which the first
        // call below would return instead of ending the process. It empties the table too, so the
        // recorder is added again.
        ResetRuntime();
        Function_Add("recorder", Recorder, -1, false);
        g_seen = Seen{};
        RValue result = RValue_MakeReal(9);
        try {
            Function_CallByIndexNamed(nullptr, nullptr, result, 0, c.index, nullptr, c.name);
            ADD_FAILURE() << "a runtime error ends the process";
        } catch (const test::ProcessExited& exited) {
            EXPECT_EQ(exited.code, 1);
        }
        EXPECT_THAT(LastError(), ::testing::HasSubstr(c.message));
        EXPECT_EQ(g_seen.argc, -1) << "nothing was called";

        // The same call in soft mode comes back: the result turns from 9 to undefined and the
        // error flag is raised, so the caller can tell that it failed.
        Code_SetSoftErrorMode(true);
        result = RValue_MakeReal(9);
        Function_CallByIndexNamed(nullptr, nullptr, result, 0, c.index, nullptr, c.name);
        EXPECT_EQ(RValue_Kind(&result), KIND_UNDEFINED);
        EXPECT_TRUE(Code_ErrorFlag());
    }
}

void Throwing(RValue&, CInstance*, CInstance*, int32_t, RValue*) {
    throw std::runtime_error("from a built-in");
}

TEST_F(CallByIndex, TheRunningBuiltinIsRestoredWhenTheCalleeThrows) {
    Function_Add("thrower", Throwing, 0, false);
    // Stands for a built-in that is already running. The call makes thrower the current one, and
    // unwinding must bring back outer rather than null.
    BuiltinFunction outer{"outer", nullptr, 0, -1};
    const CurrentBuiltinScope running(&outer);
    RValue result = RValue_MakeReal(0);
    EXPECT_THROW(Function_CallByIndex(nullptr, nullptr, result, 0, 0, nullptr), std::runtime_error);
    EXPECT_EQ(Code_CurrentBuiltin(), &outer);
}

// A built-in that reads a text, calls another built-in that fills the scratch area, and then
// reads its own text again.
std::string g_outerTextAfterInnerCall;

// Its argument is a number, so each of the 200 reads has to produce a text, using up scratch space
// while the caller's text is still needed.
void ScratchFiller(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    for (int i = 0; i < 200; ++i) {
        Arg_GetString(args, argc - 1);
    }
    result = RValue_MakeReal(0);
}

// The pointer in mine must stay valid across the inner call, which is why the text is copied to
// the global only after that call. The copy is needed because the scratch area is emptied once the
// outermost call returns.
void NestedCaller(RValue& result, CInstance* self, CInstance* other, int32_t, RValue* args) {
    const char* mine = Arg_GetString(args, 0);
    Value number(123456.25);
    RValue* inner[] = {number.raw()};
    Value innerResult;
    Function_CallByIndex(self, other, *innerResult.raw(), 1, 0, inner);
    g_outerTextAfterInnerCall = mine;
    result = RValue_MakeReal(1);
}

TEST_F(CallByIndex, ANestedBuiltinCallKeepsTheCallersTexts) {
    Function_Add("filler", ScratchFiller, 1, false);
    Function_Add("nested", NestedCaller, 1, false);
    Value argument(42.5);
    RValue* args[] = {argument.raw()};
    Value result;
    // Index 1 is nested, which itself calls filler at index 0. A number read as text gets two
    // decimals here, so 42.5 becomes 42.50.
    Function_CallByIndex(nullptr, nullptr, *result.raw(), 1, 1, args);
    EXPECT_EQ(g_outerTextAfterInnerCall, "42.50");
    EXPECT_EQ(ArgScratch_Used(), 0u) << "the outermost call empties the area";
}

} // namespace
} // namespace vornak
