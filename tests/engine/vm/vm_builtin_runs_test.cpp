#include <gtest/gtest.h>

#include <string>

#include "engine/core/builtins/function_table.h"
#include "engine/core/report/runtime_error.h"
#include "engine/vm/steps/vm_builtin_runs.h"
#include "tests/engine/vm/vm_runs_fixture.h"

namespace vornak::test {
namespace {

/// The count of the last text key a look-up saw, while it ran.
int32_t g_keyCount = 0;
/// How many times LookUp itself ran.
int32_t g_lookUpCalls = 0;

/// A look-up of a text key in table number argument 0: the key's length plus 100 times the
/// table; a number key gives itself, any other key -1; a negative table is an error.
VORNAK_BUILTIN(LookUp) {
    ++g_lookUpCalls;
    if (argv[0].real < 0) Code_RuntimeError("look-up: table %g does not exist", argv[0].real);
    g_keyCount = 0;
    if (RValue_Kind(&argv[1]) == KIND_STRING) {
        g_keyCount = argv[1].str->refcount.load();
        result = RValue_MakeReal(100 * argv[0].real + argv[1].str->length);
    } else {
        result = RValue_MakeReal(RValue_Kind(&argv[1]) == KIND_NUMBER ? argv[1].real : -1);
    }
}

/// LookUp's direct form for a text or number key in a table that exists.
bool LookUpDirect(int32_t argc, const RValue* argv, RValue* result) {
    const uint32_t key = RValue_Kind(&argv[1]);
    if (argc != 2 || argv[0].real < 0 || (key != KIND_STRING && key != KIND_NUMBER)) return false;
    *result = RValue_MakeReal(key == KIND_STRING ? 100 * argv[0].real + argv[1].str->length : argv[1].real);
    return true;
}

/// A direct form that always leaves the look-up to the built-in.
bool Declines(int32_t, const RValue*, RValue*) {
    return false;
}

const BuiltinEntry kLookUps[] = {
    {"vm_test_look_up", LookUp, 2, true},
    {"vm_test_look_up_counted", LookUp, 2},
    {"vm_test_look_up_direct", LookUp, 2, true, LookUpDirect},
    {"vm_test_look_up_declined", LookUp, 2, true, Declines},
    {"vm_test_look_up_declined_counted", LookUp, 2, false, Declines},
};

class VMBuiltinRunsTest : public VMRunsTest {
  protected:
    VMBuiltinRunsTest() { Builtins_AddAll(kLookUps); }

    /// The built-in run chosen in the code of `lines`: the one run that starts at any of its
    /// instructions.
    VMStepHandler BuiltinRunOf(const std::vector<std::string>& lines) {
        const std::unique_ptr<VMBuffer> buffer = Assemble(lines);
        EXPECT_TRUE(VMBuffer_Prepare(buffer.get()));
        VMStepHandler chosen = nullptr;
        for (int32_t at = 0; at < buffer->size;
             at += static_cast<int32_t>(VM_InstructionLength(VM_ReadWord(buffer->code + at))))
            if (const VMStepHandler run = VM_ChooseBuiltinRun(*buffer, at)) {
                EXPECT_EQ(chosen, nullptr) << "a second run at " << at;
                chosen = run;
            }
        return chosen;
    }
};

/// The local keys holds "abc", 7, an array and nothing at 3; table holds 2.
const std::vector<std::string> kSetUp = {"push.s \"abc\"",
                                         "conv.s.v",
                                         "push.i 0",
                                         "pop.v.v local.keys[]",
                                         "push.i 7",
                                         "conv.i.v",
                                         "push.i 1",
                                         "pop.v.v local.keys[]",
                                         "push.i 5",
                                         "conv.i.v",
                                         "push.i 0",
                                         "pop.v.v local.inner[]",
                                         "push.l.v inner",
                                         "push.i 2",
                                         "pop.v.v local.keys[]",
                                         "push.i 2",
                                         "conv.i.v",
                                         "pop.v.v local.table",
                                         "push.s \"t\"",
                                         "conv.s.v",
                                         "pop.v.v local.text",
                                         "push.i -1",
                                         "conv.i.v",
                                         "pop.v.v local.bad"};

/// Reads keys[index] from `table` with `builtin`, plus 1000 (a run after the call), plus 0.5
/// pushed before the read: the read leaves the stack as the call does.
std::vector<std::string> LookUpOf(int32_t index, const std::string& table, const std::string& builtin) {
    return Then(kSetUp, {"push.d 0.5", "conv.d.v", "push.i " + std::to_string(index), "push.v local.keys[]",
                         "push.l.v " + table, "call.i " + builtin + "(2)", "push.i 1000", "add.i.v",
                         "add.v.v", "ret.v"});
}

/// s = 0.5 + (keys[index] read from `table` with `builtin`), then s + 1000: the call's result
/// goes straight into a sum that a pop into a local takes, as `s = s + f(map, keys[i])` does.
std::vector<std::string> SumOfLookUp(int32_t index, const std::string& table, const std::string& builtin) {
    return Then(kSetUp, {"push.d 0.5", "pop.v.d local.s", "push.l.v s", "push.i " + std::to_string(index),
                         "push.v local.keys[]", "push.l.v " + table, "call.i " + builtin + "(2)", "add.v.v",
                         "pop.v.v local.s", "push.l.v s", "push.i 1000", "add.i.v", "ret.v"});
}

TEST_F(VMBuiltinRunsTest, CallsWithAKeyFromALocalArrayMatchTheGeneralPath) {
    const struct {
        const char* what;
        int32_t index;
        const char* table;
    } cases[] = {
        {"a text key", 0, "table"},      {"a number key", 1, "table"},      {"an array key", 2, "table"},
        {"a key never set", 3, "table"}, {"past the end", 9, "table"},      {"a negative index", -1, "table"},
        {"a text table", 0, "text"},     {"a table never set", 0, "never"}, {"an error", 0, "bad"},
    };
    for (const char* builtin : {"vm_test_look_up", "vm_test_look_up_counted", "vm_test_look_up_direct",
                                "vm_test_look_up_declined", "vm_test_look_up_declined_counted"})
        for (const auto& [what, index, table] : cases) {
            EXPECT_TRUE(ExpectSameBothWays(LookUpOf(index, table, builtin), what))
                << what << " with " << builtin;
            EXPECT_TRUE(ExpectSameBothWays(SumOfLookUp(index, table, builtin), what))
                << what << " with " << builtin << ", summed";
        }
}

TEST_F(VMBuiltinRunsTest, ADirectAnswerThatASumTakesRunsOnIntoTheSum) {
    const std::string direct = "vm_test_look_up_direct";
    EXPECT_EQ(Text(Run(SumOfLookUp(0, "table", direct))), "1203.50");
    EXPECT_EQ(Text(Run(SumOfLookUp(1, "table", direct))), "1007.50");
    // The run before the sum is the one that runs on, the run before other code the one that does not.
    const VMStepHandler beforeSum = BuiltinRunOf(SumOfLookUp(0, "table", direct));
    EXPECT_NE(beforeSum, nullptr);
    EXPECT_NE(beforeSum, BuiltinRunOf(LookUpOf(0, "table", direct)));
}

TEST_F(VMBuiltinRunsTest, OnlyABuiltinThatRunsNoCodeGetsTheKeyUncounted) {
    EXPECT_EQ(Text(Run(LookUpOf(0, "table", "vm_test_look_up"))), "1203.50");
    const int32_t inPlace = g_keyCount;
    EXPECT_EQ(Text(Run(LookUpOf(0, "table", "vm_test_look_up_counted"))), "1203.50");
    EXPECT_EQ(g_keyCount, inPlace + 1);
    // Where a direct form declines, the built-in is called as it would be without one.
    EXPECT_EQ(Text(Run(LookUpOf(0, "table", "vm_test_look_up_declined"))), "1203.50");
    EXPECT_EQ(g_keyCount, inPlace);
    EXPECT_EQ(Text(Run(LookUpOf(0, "table", "vm_test_look_up_declined_counted"))), "1203.50");
    EXPECT_EQ(g_keyCount, inPlace + 1);
    // A replaced built-in may run code: its calls count their keys again.
    Function_Replace("vm_test_look_up", LookUp);
    EXPECT_EQ(Text(Run(LookUpOf(0, "table", "vm_test_look_up"))), "1203.50");
    EXPECT_EQ(g_keyCount, inPlace + 1);
}

/// Reads the local `key` from `table` with `builtin` by a plain call, plus 1000 and 0.5, as
/// LookUpOf does.
std::vector<std::string> CallWithLocal(const std::string& key, const std::string& table,
                                       const std::string& builtin) {
    return Then(kSetUp, {"push.d 0.5", "conv.d.v", "push.l.v " + key, "push.l.v " + table,
                         "call.i " + builtin + "(2)", "push.i 1000", "add.i.v", "add.v.v", "ret.v"});
}

TEST_F(VMBuiltinRunsTest, ADirectFormAnswersInsteadOfTheCallUnlessItDeclinesOrIsReplaced) {
    const std::string direct = "vm_test_look_up_direct";
    const struct {
        const char* what;
        std::vector<std::string> lines;
        const char* outcome;
        int32_t calls; ///< of the built-in itself
    } cases[] = {
        {"a text key from an array", LookUpOf(0, "table", direct), "1203.50", 0},
        {"a number key from an array", LookUpOf(1, "table", direct), "1007.50", 0},
        {"an array key from an array, which it declines", LookUpOf(2, "table", direct), "999.50", 1},
        {"a text key by a plain call", CallWithLocal("text", "table", direct), "1201.50", 0},
        {"an array key by a plain call, which it declines", CallWithLocal("inner", "table", direct), "999.50",
         1},
    };
    for (const auto& [what, lines, outcome, calls] : cases) {
        g_lookUpCalls = 0;
        EXPECT_EQ(Text(Run(lines)), outcome) << what;
        EXPECT_EQ(g_lookUpCalls, calls) << what;
    }
    Function_Replace(direct.c_str(), LookUp);
    for (const auto& [what, lines, outcome, calls] : cases) {
        g_lookUpCalls = 0;
        EXPECT_EQ(Text(Run(lines)), outcome) << what;
        EXPECT_EQ(g_lookUpCalls, 1) << what << ": a replaced built-in is called";
    }
}

} // namespace
} // namespace vornak::test
