#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/builtins/arg_scratch.h"
#include "engine/core/code/script_table.h"
#include "engine/core/objects/object_base.h"
#include "engine/core/values/value_object_hooks.h"
#include "tests/engine/vm/vm_runs_fixture.h"

namespace vornak::test {
namespace {

/// Values the locals `a` and `b` start with, as assembly that writes the local "@".
struct Start {
    const char* what;
    std::vector<std::string> lines;

    std::vector<std::string> For(const std::string& name) const {
        std::vector<std::string> named = lines;
        for (std::string& line : named)
            if (const size_t at = line.find('@'); at != std::string::npos) line.replace(at, 1, name);
        return named;
    }
};

const Start kStarts[] = {
    {"a number", {"push.d 2.5", "pop.v.d local.@"}},
    {"a number within epsilon of 2.5", {"push.d 2.500001", "pop.v.d local.@"}},
    {"an integral number", {"push.i -3", "pop.v.i local.@"}},
    {"NaN", {"push.d nan", "pop.v.d local.@"}},
    {"a string", {"push.s \"7\"", "pop.v.s local.@"}},
    {"a bool", {"push.b true", "pop.v.b local.@"}},
    {"an array", {"push.i 5", "conv.i.v", "push.i 0", "pop.v.v local.@[]"}},
    {"nothing", {}},
};

/// Code that runs a run form over the locals a and b (and writes c), then returns a value that
/// shows what it did.
const std::vector<std::vector<std::string>> kForms = {
    {"push.l.v a", "push.l.v b", "add.v.v", "pop.v.v local.c", "push.l.v c", "ret.v"},
    {"push.l.v a", "push.v arg.0", "sub.v.v", "pop.v.v local.c", "push.l.v c", "ret.v"},
    {"push.l.v a", "push.i 3", "mul.i.v", "pop.v.v local.a", "push.l.v a", "ret.v"},
    {"push.l.v b", "push.i.e 2", "add.i.v", "pop.v.v local.b", "push.l.v b", "ret.v"},
    // The local written holds an array, which a pop writes into instead of replacing.
    {"push.l.v a", "push.l.v b", "add.v.v", "pop.v.v local.arr", "push.l.v arr", "ret.v"},
    {"push.v arg.0", "push.l.v b", "mul.v.v", "ret.v"},
    {"push.v arg.1", "push.l.v a", "add.v.v", "ret.v"},
    {"push.v arg.5", "push.l.v a", "add.v.v", "ret.v"},
    {"push.d 1.5", "conv.d.v", "push.l.v a", "sub.v.v", "ret.v"},
    {"push.i 4", "conv.i.v", "push.v arg.0", "mul.v.v", "ret.v"},
    {"push.l.v a", "push.l.v b", "set.v.v lt", "bf no", "push.s \"yes\"", "ret.s", "no:", "push.s \"no\"",
     "ret.s"},
    {"push.l.v a", "push.l.v b", "set.v.v le", "bt no", "push.s \"yes\"", "ret.s", "no:", "push.s \"no\"",
     "ret.s"},
    {"push.l.v a", "push.l.v b", "set.v.v eq", "bf no", "push.s \"yes\"", "ret.s", "no:", "push.s \"no\"",
     "ret.s"},
    {"push.l.v a", "push.v arg.0", "set.v.v ne", "bf no", "push.s \"yes\"", "ret.s", "no:", "push.s \"no\"",
     "ret.s"},
    {"push.v arg.0", "push.i 4", "set.i.v ge", "bf no", "push.s \"yes\"", "ret.s", "no:", "push.s \"no\"",
     "ret.s"},
    {"push.l.v a", "push.i.e 2", "set.i.v gt", "bt no", "push.s \"yes\"", "ret.s", "no:", "push.s \"no\"",
     "ret.s"},
    // A number computed and compared with a constant, which the branch takes off again.
    {"push.l.v a", "push.i 15", "and.i.v", "push.i 0", "set.i.v eq", "bf no", "push.s \"yes\"", "ret.s",
     "no:", "push.s \"no\"", "ret.s"},
    {"push.l.v a", "push.l.v b", "add.v.v", "push.d 4.5", "set.d.v ge", "bt no", "push.s \"yes\"", "ret.s",
     "no:", "push.s \"no\"", "ret.s"},
    {"push.v arg.0", "push.l.v b", "div.v.v", "push.i.e 2", "set.i.v lt", "bf no", "push.s \"yes\"", "ret.s",
     "no:", "push.s \"no\"", "ret.s"},
    {"push.l.v a", "push.v arg.0", "popz.v", "ret.v"},
    {"push.v arg.1", "push.l.v b", "popz.v", "ret.v"},
    {"push.l.v a", "push.l.v b", "popz.v", "ret.v"},
    // The second of a pair returned: pushed by the pair's run, whatever kind it holds.
    {"push.l.v a", "push.l.v b", "ret.v"},
    // A number truncated to an index as it is pushed, alone or as the second of a pair (a sum
    // below the index of the element it adds), which the index reads: arr[1] holds 9.
    {"push.l.v b", "conv.v.i", "push.v local.arr[]", "ret.v"},
    {"push.v arg.0", "conv.v.i", "push.i 3", "sub.i.i", "push.v local.arr[]", "ret.v"},
    {"push.l.v a", "push.l.v b", "conv.v.i", "push.v local.arr[]", "add.v.v", "ret.v"},
    {"push.l.v a", "push.v arg.0", "conv.v.i", "conv.i.v", "sub.v.v", "ret.v"},
    {"push.v arg.1", "push.l.v a", "conv.v.i", "conv.i.v", "ret.v"},
    // A loop whose last statement jumps back to its head, a compare run, past the count at
    // which a jump lets the window handle its messages.
    {"push.i 0", "pop.v.i local.n", "loop:", "push.l.v n", "push.i 5000", "set.i.v lt", "bf done",
     "push.l.v a", "push.l.v b", "add.v.v", "pop.v.v local.a", "push.l.v n", "push.i.e 1", "add.i.v",
     "pop.v.v local.n", "b loop", "done:", "push.l.v a", "ret.v"},
    // A loop whose jumps back pass through a second jump.
    {"push.i 0",   "pop.v.i local.n", "loop:",           "push.l.v n",
     "push.i 3",   "set.i.v lt",      "bf done",         "push.l.v a",
     "push.l.v b", "add.v.v",         "pop.v.v local.a", "push.l.v n",
     "push.i.e 1", "add.i.v",         "pop.v.v local.n", "b hop",
     "hop:",       "b loop",          "done:",           "push.l.v a",
     "ret.v"},
    // Five assignments in a row, each reading the one before, which runs go on through in
    // chains: one that takes its general path stops a chain partway.
    {"push.l.v a", "push.i 1",     "add.i.v", "pop.v.v local.c",
     "push.l.v c", "push.l.v b",   "mul.v.v", "pop.v.v local.d",
     "push.l.v d", "push.d 0.5",   "sub.d.v", "pop.v.v local.c",
     "push.l.v c", "push.l.v a",   "add.v.v", "pop.v.v local.d",
     "push.l.v d", "push.v arg.0", "sub.v.v", "pop.v.v local.c",
     "push.l.v c", "ret.v"},
    // A counting loop, past the jump count that handles messages, whose head falls through
    // assignments into a bit test that skips to the closing jump.
    {"push.i 0",        "pop.v.i local.n", "loop:",           "push.l.v n", "push.i 5000",     "set.i.v lt",
     "bf done",         "push.l.v n",      "push.i.e 1",      "add.i.v",    "pop.v.v local.n", "push.l.v a",
     "push.l.v b",      "add.v.v",         "pop.v.v local.a", "push.l.v n", "push.i 15",       "and.i.v",
     "push.i 0",        "set.i.v eq",      "bf next",         "push.l.v a", "push.i 1",        "sub.i.v",
     "pop.v.v local.a", "next:",           "b loop",          "done:",      "push.l.v a",      "ret.v"},
};

/// Whether a and b are both arrays and the form orders them (lt or le): arrays are ordered by
/// their addresses, which each run's allocations decide.
bool OrdersTwoArrays(const Start& a, const Start& b, const std::vector<std::string>& form) {
    const std::string array = "an array";
    return a.what == array && b.what == array && (form[2] == "set.v.v lt" || form[2] == "set.v.v le");
}

TEST_F(VMRunsTest, JumpsOntoJumpsGoWhereTheLastOneLeads) {
    // A loop of 40 whose tests jump forward onto its closing jump, or onto a chain of jumps,
    // and count what they skip: every way of taking a jump that a run or step has.
    const std::vector<std::string> head = {"push.i 0",        "pop.v.i local.i", "push.i 0",
                                           "pop.v.i local.n", "loop:",           "push.l.v i",
                                           "push.i 40",       "set.i.v lt",      "bf done",
                                           "push.l.v i",      "push.i 1",        "add.i.v",
                                           "pop.v.v local.i"};
    const std::vector<std::string> tail = {"push.l.v n", "push.i 1",   "add.i.v", "pop.v.v local.n",
                                           "next:",      "b loop",     "done:",   "push.l.v n",
                                           "push.l.v i", "push.i 100", "mul.i.v", "add.v.v",
                                           "ret.v"};
    const std::vector<std::vector<std::string>> tests = {
        {"push.l.v i", "push.i 3", "and.i.v", "push.i 0", "set.i.v eq", "bf next"},
        {"push.l.v i", "push.i 7", "set.i.v gt", "bt next"},
        {"push.l.v i", "push.i 5", "mod.i.v", "push.i 0", "set.i.v ne", "bt next"},
        {"push.l.v i", "push.i 2", "set.i.v le", "b skip", "skip:", "bt next"},
        {"push.l.v i", "push.i 9", "set.i.v lt", "bt hop", "b over", "hop:", "b next", "over:"},
    };
    for (const std::vector<std::string>& test : tests) {
        const std::string what = test[1] + " " + test[2] + " " + test.back();
        EXPECT_TRUE(ExpectSameBothWays(Then(Then(head, test), tail), what)) << what;
    }
}

TEST_F(VMRunsTest, RunFormsGiveTheResultsAndErrorsOfTheirInstructions) {
    const std::vector<std::string> array = {"push.i 9", "conv.i.v", "push.i 1", "pop.v.v local.arr[]"};
    for (const Start& a : kStarts) {
        for (const Start& b : kStarts) {
            for (const std::vector<std::string>& form : kForms) {
                if (OrdersTwoArrays(a, b, form)) continue;
                const std::vector<std::string> lines = Then(Then(Then(a.For("a"), b.For("b")), array), form);
                const std::string what =
                    std::string("a: ") + a.what + ", b: " + b.what + ", " + form.front() + " ... " + form[2];
                EXPECT_TRUE(ExpectSameBothWays(lines, what)) << what;
            }
        }
    }
}

TEST_F(VMRunsTest, RunsThatReturnGiveTheirCallerTheValueAndItsStack) {
    AddScript("sum2", {"push.v arg.0", "push.v arg.1", "add.v.v", "ret.v"});
    AddScript("less_one", {"push.v arg.0", "push.i.e 1", "sub.i.v", "ret.v"});
    AddScript("twice_plus", {"push.v arg.0", "push.v arg.0", "add.v.v", "push.v arg.1", "add.v.v", "ret.v"});
    // Counts down to 0 through calls that each add 1 to what the deeper one returns.
    AddScript("depth", {"push.v arg.0", "push.i 0", "set.i.v le", "bf more", "push.i 0", "conv.i.v", "ret.v",
                        "more:", "push.v arg.0", "push.i 1", "sub.i.v", "call.i depth(1)", "push.i 1",
                        "add.i.v", "ret.v"});
    const std::vector<std::string> marker = {"push.i 100", "conv.i.v"};
    const std::vector<std::string> addMarker = {"add.v.v", "ret.v"};
    const struct {
        const char* what;
        std::vector<std::string> caller;
        const char* expected;
    } cases[] = {
        {"two numbers", Then(marker, {"push.i 2", "conv.i.v", "push.i 3", "conv.i.v", "call.i sum2(2)"}),
         "105"},
        {"a number less one", Then(marker, {"push.d 0.5", "conv.d.v", "call.i less_one(1)"}), "99.50"},
        {"a value then a number",
         Then(marker, {"push.i 1", "conv.i.v", "push.i 4", "conv.i.v", "call.i twice_plus(2)"}), "109"},
        {"a call chain", Then(marker, {"push.i 6", "conv.i.v", "call.i depth(1)"}), "106"},
        {"strings, the general way",
         {"push.s \"<\"", "conv.s.v", "push.s \"b\"", "conv.s.v", "push.s \"a\"", "conv.s.v",
          "call.i sum2(2)"},
         "<ab"},
        {"a string, the general way", Then(marker, {"push.s \"a\"", "conv.s.v", "call.i less_one(1)"}),
         "error"},
        {"the result dropped",
         Then(marker, {"push.i 2", "conv.i.v", "push.i 3", "conv.i.v", "call.i sum2(2)", "popz.v",
                       "push.i.e 1", "conv.i.v"}),
         "101"},
    };
    for (const auto& [what, caller, expected] : cases) {
        const std::vector<std::string> lines = Then(caller, addMarker);
        const std::string outcome = Outcome(Assemble(lines).get());
        EXPECT_EQ(outcome.substr(0, std::string(expected).size()), expected) << what << ": " << outcome;
        ExpectSameBothWays(lines, what);
    }
}

/// Code that runs single instructions of the plain loop's fast steps over the locals a and b
/// and the arguments (4 and "x"), then returns a value that shows what they did.
const std::vector<std::vector<std::string>> kStepForms = {
    {"push.l.v a", "ret.v"},
    {"push.v arg.1", "ret.v"},
    {"push.v arg.6", "ret.v"},
    {"push.i 7", "push.l.v a", "popz.v", "conv.i.v", "ret.v"},
    {"push.i.e -3", "conv.i.v", "push.l.v b", "popz.v", "ret.v"},
    {"push.i 1", "bt yes", "push.l.v a", "ret.v", "yes:", "push.l.v b", "ret.v"},
    {"push.i 0", "bt yes", "push.l.v a", "ret.v", "yes:", "push.l.v b", "ret.v"},
    {"push.i 0", "bf yes", "push.l.v a", "ret.v", "yes:", "push.l.v b", "ret.v"},
    {"b over", "back:", "push.l.v a", "ret.v", "over:", "b back"},
    // What code that ends without ret leaves on its stack.
    {"push.l.v a", "push.v arg.1"},
    {"push.i 1", "bt end", "push.l.v b", "end:"},
};

TEST_F(VMRunsTest, StepFormsGiveTheResultsAndErrorsOfTheirInstructions) {
    for (const Start& a : kStarts) {
        for (const Start& b : kStarts) {
            for (const std::vector<std::string>& form : kStepForms) {
                const std::string what = std::string("a: ") + a.what + ", b: " + b.what + ", " +
                                         form.front() + " ... " + form.back();
                EXPECT_TRUE(ExpectSameBothWays(Then(Then(a.For("a"), b.For("b")), form), what)) << what;
            }
        }
    }
}

TEST_F(VMRunsTest, ScriptCallsAndReturnsOfEveryKindMatchTheGeneralPath) {
    // Code without locals gets no locals object, which the call and return skip.
    const struct {
        const char* name;
        std::vector<std::string> body;
        uint16_t locals;
        const char* result; ///< of the number argument 3
    } callees[] = {
        {"first", {"push.v arg.0", "ret.v"}, 0, "3"},
        {"first_in_locals", {"push.v arg.0", "ret.v"}, 8, "3"},
        {"with_local", {"push.v arg.0", "pop.v.v local.t", "push.l.v t", "ret.v"}, 8, "3"},
        {"no_ret", {"push.v arg.0", "popz.v"}, 0, "0"},
        {"leaves", {"push.i 5", "push.v arg.0", "ret.v"}, 0, "3"},
        {"exits", {"push.v arg.0", "popz.v", "exit.i"}, 0, "0"},
        {"nested", {"push.v arg.0", "call.i first(1)", "ret.v"}, 0, "3"},
    };
    for (const auto& callee : callees)
        AddScript(callee.name, callee.body, callee.locals);
    // The argument's kind decides whether the return releases it; a dropped result, one
    // returned in turn and a call that ends the code each leave the call differently.
    const std::vector<std::string> arguments[] = {{"push.i 3", "conv.i.v"}, {"push.s \"s\"", "conv.s.v"}};
    const struct {
        std::vector<std::string> lines;
        const char* outcome; ///< for the number argument; "=" the callee's result, "+" one more
    } uses[] = {
        {{"popz.v", "push.i 1", "conv.i.v", "ret.v"}, "1"},
        {{"popz.v", "push.v arg.1", "ret.v"}, "x"},
        {{"ret.v"}, "="},
        {{"push.i 1", "conv.i.v", "add.v.v", "ret.v"}, "+"},
        {{}, "undefined"},
    };
    for (const auto& callee : callees) {
        for (const std::vector<std::string>& argument : arguments) {
            for (const auto& use : uses) {
                const std::vector<std::string> lines =
                    Then(Then(argument, {std::string("call.i ") + callee.name + "(1)"}), use.lines);
                const std::string what = std::string(callee.name) + " of " + argument.front() +
                                         (use.lines.empty() ? ", last" : ", then " + use.lines.front());
                EXPECT_TRUE(ExpectSameBothWays(lines, what)) << what;
                if (argument == arguments[1]) continue;
                std::string expected = use.outcome;
                if (expected == "=") expected = callee.result;
                if (expected == "+") expected = std::to_string(std::stoi(callee.result) + 1);
                EXPECT_EQ(Outcome(Assemble(lines).get()), expected) << what;
            }
        }
    }
    // A name the symbols know but the script table lacks.
    m_symbols.AddScriptName("missing");
    const std::vector<std::string> missing = {"push.i 3", "conv.i.v", "call.i missing(1)", "ret.v"};
    EXPECT_EQ(Outcome(Assemble(missing).get()), "error: call to non-existent script\n");
    ExpectSameBothWays(missing, "a script the table lacks");
}

TEST_F(VMRunsTest, IndexedLocalReadsMatchTheGeneralPath) {
    const std::vector<std::string> setUp = {"push.i 5",     "conv.i.v",
                                            "push.i 2",     "pop.v.v local.arr[]",
                                            "push.s \"s\"", "conv.s.v",
                                            "push.i 0",     "pop.v.v local.arr[]",
                                            "push.d 1.5",   "pop.v.d local.number"};
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a number element", {"push.i 2", "push.v local.arr[]", "ret.v"}},
        {"a string element", {"push.i 0", "push.v local.arr[]", "ret.v"}},
        {"an element never written", {"push.i 1", "push.v local.arr[]", "ret.v"}},
        {"past the end", {"push.i 3", "push.v local.arr[]", "ret.v"}},
        {"a negative index", {"push.i -1", "push.v local.arr[]", "ret.v"}},
        {"in a later row", {"push.i 32000", "push.v local.arr[]", "ret.v"}},
        {"a local that is no array", {"push.i 0", "push.v local.number[]", "ret.v"}},
        {"a local never set", {"push.i 0", "push.v local.never[]", "ret.v"}},
    };
    for (const auto& [what, code] : cases)
        EXPECT_TRUE(ExpectSameBothWays(Then(setUp, code), what)) << what;
}

TEST_F(VMRunsTest, APairPushOfANumberAndAnObjectCopiesItAsTheGeneralPushDoes) {
    // Each copy of the object tells the collector's barrier, which counts them here.
    static int32_t s_barriers = 0;
    ValueObjectHooks counting{};
    counting.writeBarrier = [](WZObjectBase*) { ++s_barriers; };
    RValue object = RValue_MakeEmpty(KIND_UNDEFINED);
    object.kind = KIND_OBJECT;
    object.obj = WZObjectBase_AllocFromPool(0, KIND_UNSET, false);
    const std::vector<std::string> setUp = {"push.v arg.0", "pop.v.v local.o", "push.d 1.5",
                                            "pop.v.d local.n"};
    // The result of a run, and the barriers it ran.
    const auto outcome = [&](const std::vector<std::string>& code, bool general) {
        const std::unique_ptr<VMBuffer> buffer = Assemble(Then(setUp, code));
        if (general) {
            EXPECT_TRUE(Generalise(buffer.get()));
        }
        const ValueObjectHooks previous = Value_SetObjectHooks(counting);
        s_barriers = 0;
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        VM_ExecuteBuffer(buffer.get(), "gml_Script_test", nullptr, nullptr, &result, nullptr, 1, &object);
        Value_SetObjectHooks(previous);
        return std::make_pair(Text(result), s_barriers);
    };
    const std::vector<std::string> pair = {"push.l.v n", "push.l.v o", "popz.v", "ret.v"};
    const std::vector<std::string> alone = {"push.l.v n", "ret.v"};
    for (const bool general : {false, true}) {
        const auto [value, barriers] = outcome(pair, general);
        EXPECT_EQ(value, "1.50") << general;
        // The object's push, and what it takes to drop it, run one barrier more than no push.
        EXPECT_EQ(barriers - outcome(alone, general).second, 1) << general;
    }
    WZObjectBase_Dispose(object.obj, false);
}

TEST_F(VMRunsTest, ABuiltinWithManyArgumentsKeepsThemAcrossARunItStarts) {
    static VMBuffer* s_inner = nullptr;
    Function_Add(
        "vm_test_sum_after_run",
        [](RValue& result, CInstance*, CInstance*, int32_t argc, RValue* argv) {
            RValue ignored = RValue_MakeEmpty(KIND_UNDEFINED);
            VM_ExecuteBuffer(s_inner, "gml_Script_inner", nullptr, nullptr, &ignored, nullptr, 0, nullptr);
            // Texts the built-in makes after the run come from the same scratch area.
            std::memset(ArgScratch_Alloc(256), 0xAB, 256);
            double sum = 0;
            for (int32_t i = 0; i < argc; ++i)
                sum += argv[i].real;
            result = RValue_MakeReal(sum);
        },
        -1, false);
    const std::unique_ptr<VMBuffer> inner = Assemble({"push.i 1", "conv.i.v", "ret.v"});
    s_inner = inner.get();
    std::vector<std::string> lines;
    for (int32_t i = 1; i <= 20; ++i)
        lines.insert(lines.end(), {"push.i " + std::to_string(i), "conv.i.v"});
    lines.insert(lines.end(), {"call.i vm_test_sum_after_run(20)", "ret.v"});
    EXPECT_EQ(Text(Run(lines)), "210");
    EXPECT_EQ(ArgScratch_Used(), 0u);
}

} // namespace
} // namespace vornak::test
