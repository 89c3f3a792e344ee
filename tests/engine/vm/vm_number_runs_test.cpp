#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/values/value_compare.h"
#include "engine/vm/handlers/vm_number_ops.h"
#include "tests/engine/vm/vm_runs_fixture.h"

namespace vornak::test {
namespace {

/// Results told apart to the last bit: a number's kind and exact value, any other value's text.
class VMNumberRunsTest : public VMRunsTest {
  protected:
    std::string Describe(RValue value) override {
        if (RValue_Kind(&value) != KIND_NUMBER) return Text(value);
        char exact[64];
        std::snprintf(exact, sizeof exact, "number %a", value.real);
        return exact;
    }
};

/// What the local `a` (the left operand) holds: numbers at the edges of the operations, and
/// kinds that the fast paths leave to the general handlers.
const std::vector<std::vector<std::string>> kLefts = {
    {"push.d 7.5", "pop.v.d local.a"},
    {"push.i -7", "pop.v.i local.a"},
    {"push.d -0.0", "pop.v.d local.a"},
    {"push.d 2147483647", "pop.v.d local.a"},
    {"push.d 9.3e18", "pop.v.d local.a"},
    {"push.d -1e300", "pop.v.d local.a"},
    {"push.d nan", "pop.v.d local.a"},
    {"push.d inf", "pop.v.d local.a"},
    {"push.s \"12\"", "pop.v.s local.a"},
    {"push.b true", "pop.v.b local.a"},
    {"push.i 5", "conv.i.v", "push.i 0", "pop.v.v local.a[]"},
    {},
};

/// Pushes of the right operand, by instruction type: a local of each kind above, and constants.
const std::vector<std::pair<std::vector<std::string>, const char*>> kRights = {
    {{"push.l.v b"}, "v"},
    {{"push.i 3"}, "i"},
    {{"push.i 0"}, "i"},
    {{"push.i -1"}, "i"},
    {{"push.i 63"}, "i"},
    {{"push.i 64"}, "i"},
    {{"push.i 2147483647"}, "i"},
    {{"push.i.e -2"}, "i"},
    {{"push.d 0.5"}, "d"},
    {{"push.d 0"}, "d"},
    {{"push.d 1e-11"}, "d"},
    {{"push.d -2.5"}, "d"},
    {{"push.d nan"}, "d"},
    {{"push.d -inf"}, "d"},
    {{"push.l 5"}, "l"},
    {{"push.l -1099511627776"}, "l"},
    {{"push.l 9007199254740993"}, "l"},
};

const char* const kOperations[] = {"add", "sub", "mul", "div", "mod", "and", "or", "xor", "shl", "shr"};
const char* const kComparisons[] = {"lt", "le", "eq", "ne", "ge", "gt"};

/// The places an instruction of the fused forms can run from: the run of both pushes, the run of
/// the right push with a value already on the stack, and the instruction's own step.
std::vector<std::vector<std::string>> Shapes(const std::vector<std::string>& right,
                                             const std::vector<std::string>& then) {
    std::vector<std::string> both = Then(Then({"push.l.v a"}, right), then);
    std::vector<std::string> operand = Then(Then({"push.l.v a", "b x", "x:"}, right), then);
    std::vector<std::string> alone = Then(Then({"push.l.v a"}, right), Then({"b x", "x:"}, then));
    return {both, operand, alone};
}

TEST_F(VMNumberRunsTest, NumberOperationsMatchTheGeneralHandlers) {
    const std::vector<std::string> b = {"push.d -3.25", "pop.v.d local.b"};
    for (const std::vector<std::string>& left : kLefts) {
        for (const auto& [right, type] : kRights) {
            for (const char* operation : kOperations) {
                const std::string instruction = std::string(operation) + "." + type + ".v";
                // The result left, stored in a local, returned at once or truncated to an int32.
                const std::vector<std::vector<std::string>> ends = {
                    {instruction, "pop.v.v local.c", "push.l.v c", "ret.v"},
                    {instruction, "ret.v"},
                    {instruction, "conv.v.i", "conv.i.v", "ret.v"}};
                for (const std::vector<std::string>& end : ends)
                    for (const std::vector<std::string>& shape : Shapes(right, end)) {
                        const std::string what = (left.empty() ? "unset" : left.front()) + ", " +
                                                 right.front() + ", " + instruction + ", " + shape[1];
                        ExpectSameBothWays(Then(Then(left, b), shape), what);
                    }
            }
        }
    }
}

TEST_F(VMNumberRunsTest, APushBeforeANumberOperationMatchesTheGeneralHandlers) {
    const std::vector<std::string> b = {"push.d -3.25", "pop.v.d local.b"};
    // The value pushed first and the left operand: each of the left values under a number, and
    // a number under each; the second from an argument too.
    const std::vector<std::vector<std::string>> pushes = {
        {"push.l.v a", "push.l.v b"}, {"push.l.v b", "push.l.v a"}, {"push.v arg.0", "push.l.v a"}};
    for (const std::vector<std::string>& left : kLefts) {
        for (const auto& [right, type] : kRights) {
            for (const char* operation : kOperations) {
                const std::string instruction = std::string(operation) + "." + type + ".v";
                // The result left above the first value or truncated to an int32, then added to it.
                const std::vector<std::vector<std::string>> ends = {
                    {instruction, "add.v.v", "ret.v"},
                    {instruction, "conv.v.i", "conv.i.v", "add.v.v", "ret.v"}};
                for (const std::vector<std::string>& end : ends)
                    for (const std::vector<std::string>& push : pushes) {
                        const std::string what = (left.empty() ? "unset" : left.front()) + ", " + push[0] +
                                                 ", " + push[1] + ", " + right.front() + ", " + end[0] +
                                                 ", " + end[1];
                        ExpectSameBothWays(Then(Then(left, b), Then(Then(push, right), end)), what);
                    }
            }
        }
    }
}

TEST_F(VMNumberRunsTest, ModByAnIntegerConstantMatchesTheGeneralHandler) {
    // Dividends about the edges of the 32-bit range the reciprocal takes, and beyond it.
    const char* const dividends[] = {"0",          "-0.0",         "1",          "999",        "1000",
                                     "1001",       "123456789",    "2147483648", "4294967294", "4294967295",
                                     "4294967296", "1e15",         "-1",         "-1000",      "-2147483648",
                                     "2.5",        "4294967295.5", "nan",        "inf",        "-inf"};
    const char* const divisors[] = {"1", "2", "3", "7", "1000", "65537", "2147483647", "-1000", "0"};
    for (const char* dividend : dividends) {
        for (const char* divisor : divisors) {
            const std::vector<std::string> left = {std::string("push.d ") + dividend, "pop.v.d local.a"};
            // The remainder returned, or truncated to the int32 an index takes.
            for (const std::vector<std::string>& end :
                 {std::vector<std::string>{"mod.i.v", "ret.v"}, {"mod.i.v", "conv.v.i", "conv.i.v", "ret.v"}})
                for (const std::vector<std::string>& shape :
                     Shapes({std::string("push.i ") + divisor}, end)) {
                    const std::string what =
                        std::string(dividend) + " mod " + divisor + ", " + shape[1] + ", " + end[1];
                    ExpectSameBothWays(Then(left, shape), what);
                }
        }
    }
}

TEST(ModByConstant, GivesTheRemainderOfEveryThirtyTwoBitDividend) {
    const int32_t divisors[] = {2, 3, 7, 10, 1000, 65535, 65537, 1 << 30, 2147483647};
    std::uint32_t dividend = 0x9E3779B9u;
    for (const int32_t divisor : divisors) {
        const std::uint64_t reciprocal = vm_number::ModReciprocal(divisor);
        ASSERT_NE(reciprocal, 0u) << divisor;
        // Every dividend near 0, near the divisor's multiples at the top of the range, and a
        // scatter between.
        std::vector<std::uint32_t> dividends = {0xFFFFFFFFu, 0xFFFFFFFEu, 0x80000000u, 0x7FFFFFFFu};
        for (std::uint32_t i = 0; i < 3000; ++i) {
            dividends.push_back(i);
            dividends.push_back(0xFFFFFFFFu / static_cast<std::uint32_t>(divisor) *
                                    static_cast<std::uint32_t>(divisor) -
                                1500 + i);
            dividend = dividend * 1664525u + 1013904223u;
            dividends.push_back(dividend);
        }
        for (const std::uint32_t whole : dividends) {
            const double a = whole;
            ASSERT_EQ(vm_number::ModByConstant(a, divisor, reciprocal), static_cast<double>(whole % divisor))
                << whole << " mod " << divisor;
        }
    }
    EXPECT_EQ(vm_number::ModReciprocal(1), 0u);
    EXPECT_EQ(vm_number::ModReciprocal(0), 0u);
    EXPECT_EQ(vm_number::ModReciprocal(-7), 0u);
}

TEST_F(VMNumberRunsTest, ComparisonsWithABranchMatchTheGeneralHandlers) {
    const std::vector<std::string> b = {"push.d 7.500001", "pop.v.d local.b"};
    for (const std::vector<std::string>& left : kLefts) {
        for (const auto& [right, type] : kRights) {
            for (const char* comparison : kComparisons) {
                for (const char* branch : {"bt", "bf"}) {
                    const std::vector<std::string> end = {std::string("set.") + type + ".v " + comparison,
                                                          std::string(branch) + " yes",
                                                          "push.i 0",
                                                          "conv.i.v",
                                                          "ret.v",
                                                          "yes:",
                                                          "push.i 1",
                                                          "conv.i.v",
                                                          "ret.v"};
                    for (const std::vector<std::string>& shape : Shapes(right, end)) {
                        const std::string what = (left.empty() ? "unset" : left.front()) + ", " +
                                                 right.front() + ", " + end.front() + ", " + branch;
                        ExpectSameBothWays(Then(Then(left, b), shape), what);
                    }
                    // The arguments (a number and a string) as the left operand need only one left.
                    if (left != kLefts.front()) continue;
                    for (const char* argument : {"push.v arg.0", "push.v arg.1"})
                        ExpectSameBothWays(Then(Then(Then(b, {argument}), right), end),
                                           std::string(argument) + ", " + right.front() + ", " + end.front() +
                                               ", " + branch);
                }
            }
        }
    }
}

TEST_F(VMNumberRunsTest, BitTestsWithABranchMatchTheGeneralHandlers) {
    const std::vector<std::string> masks[] = {{"push.i 15"}, {"push.i 0"}, {"push.i -16"}, {"push.i.e 7"}};
    const std::vector<std::string> constants[] = {{"push.i 0"}, {"push.i.e 3"}, {"push.i -1"}};
    // The epsilon of set: the default, none, and one wide enough to take in neighbouring integers.
    const double epsilons[] = {MathEpsilon, 0.0, 1.5};
    const double before = MathEpsilon;
    for (const double epsilon : epsilons) {
        MathEpsilon = epsilon;
        for (const std::vector<std::string>& left : kLefts) {
            // The arguments (a number and a string) need only one left.
            const std::vector<const char*> firsts = {"push.l.v a", "push.v arg.0", "push.v arg.1"};
            for (const char* first : left == kLefts.front() ? firsts : std::vector<const char*>{firsts[0]}) {
                for (const std::vector<std::string>& mask : masks) {
                    for (const std::vector<std::string>& constant : constants) {
                        for (const char* comparison : kComparisons) {
                            for (const char* branch : {"bt", "bf"}) {
                                const std::vector<std::string> test =
                                    Then(Then(Then({first}, mask), Then({"and.i.v"}, constant)),
                                         {std::string("set.i.v ") + comparison, std::string(branch) + " yes",
                                          "push.i 0", "conv.i.v", "ret.v", "yes:", "push.i 1", "conv.i.v",
                                          "ret.v"});
                                const std::string what = (left.empty() ? "unset" : left.front()) + ", " +
                                                         first + " & " + mask.front() + " " + comparison +
                                                         " " + constant.front() + " " + branch +
                                                         ", epsilon " + std::to_string(epsilon);
                                ExpectSameBothWays(Then(left, test), what);
                            }
                        }
                    }
                }
            }
        }
    }
    MathEpsilon = before;
}

TEST_F(VMNumberRunsTest, ANumberStepThenAPopMatchesTheGeneralHandlers) {
    // What the local written holds first: nothing, a number, a string (released by the pop), an
    // array (written into), an array holding a string.
    const std::vector<std::vector<std::string>> targets = {
        {},
        {"push.d 1", "pop.v.d local.c"},
        {"push.s \"s\"", "pop.v.s local.c"},
        {"push.i 5", "conv.i.v", "push.i 0", "pop.v.v local.c[]"},
        {"push.s \"e\"", "conv.s.v", "push.i 0", "pop.v.v local.c[]"}};
    const std::vector<std::string> b = {"push.d -3.25", "pop.v.d local.b"};
    // The top operand of each type, the last one the fast forms refuse.
    const std::pair<const char*, const char*> tops[] = {
        {"push.l.v b", "v"}, {"push.i 3", "i"}, {"push.d 0.5", "d"}, {"push.l 5", "l"}};
    // What follows the pop: no run, or a run that the step runs on into (which takes its general
    // path when `a` holds no number), its result added to the number below the statement.
    const std::vector<std::string> tails[] = {{"push.l.v c", "ret.v"},
                                              {"push.l.v c", "push.l.v a", "sub.v.v", "add.v.v", "ret.v"}};
    for (const std::vector<std::string>& target : targets) {
        for (const std::vector<std::string>& left : kLefts) {
            for (const auto& [top, type] : tops) {
                for (const char* operation : {"add", "mod", "shr"}) {
                    for (const std::vector<std::string>& tail : tails) {
                        // The jump makes the instruction start a step of its own, with both values
                        // on the stack.
                        const std::vector<std::string> code = {"push.d 0.25",
                                                               "conv.d.v",
                                                               "push.l.v a",
                                                               top,
                                                               "b x",
                                                               "x:",
                                                               std::string(operation) + "." + type + ".v",
                                                               "pop.v.v local.c"};
                        const std::string what = (target.empty() ? "unset" : target.front()) + " written, " +
                                                 (left.empty() ? "unset" : left.front()) + ", " + top + ", " +
                                                 operation + ", then " + tail[1];
                        ExpectSameBothWays(Then(Then(Then(Then(target, left), b), code), tail), what);
                    }
                }
            }
        }
    }
}

TEST_F(VMNumberRunsTest, ConversionsAndLocalElementsMatchTheGeneralHandlers) {
    const std::vector<std::string> array = {"push.i 0", "conv.i.v", "push.i 3", "pop.v.v local.t[]"};
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"an element written in place",
         {"push.d 2.5", "conv.d.v", "push.i 1", "pop.v.v local.t[]", "push.i 1", "push.v local.t[]",
          "ret.v"}},
        {"an element past the end grows the array",
         {"push.d 2.5", "conv.d.v", "push.i 9", "pop.v.v local.t[]", "push.i 9", "push.v local.t[]",
          "ret.v"}},
        {"a negative index",
         {"push.d 2.5", "conv.d.v", "push.i -1", "pop.v.v local.t[]", "push.i 0", "push.v local.t[]",
          "ret.v"}},
        {"a string element replaced",
         {"push.s \"s\"", "conv.s.v", "push.i 2", "pop.v.v local.t[]", "push.d 1", "conv.d.v", "push.i 2",
          "pop.v.v local.t[]", "push.i 2", "push.v local.t[]", "ret.v"}},
        {"a string written",
         {"push.s \"s\"", "conv.s.v", "push.i 2", "pop.v.v local.t[]", "push.i 2", "push.v local.t[]",
          "ret.v"}},
        {"a shared array is copied first",
         {"push.l.v t", "pop.v.v local.u", "push.d 4", "conv.d.v", "push.i 0", "pop.v.v local.t[]",
          "push.i 0", "push.v local.u[]", "ret.v"}},
        {"into a local that is no array",
         {"push.d 1", "pop.v.d local.n", "push.d 4", "conv.d.v", "push.i 0", "pop.v.v local.n[]", "push.i 0",
          "push.v local.n[]", "ret.v"}},
        {"a local replaced by a number",
         {"push.s \"s\"", "pop.v.s local.n", "push.d 3", "conv.d.v", "pop.v.v local.n", "push.l.v n",
          "ret.v"}},
        {"a string into a local", {"push.s \"s\"", "conv.s.v", "pop.v.v local.n", "push.l.v n", "ret.v"}},
    };
    for (const auto& [what, code] : cases)
        ExpectSameBothWays(Then(array, code), what);
    // Indexes that reach the write through conv.v.i, written and read back the same way.
    const std::vector<std::string> indexes[] = {
        {"push.d 2.9", "conv.d.v"}, {"push.d 1e20", "conv.d.v"}, {"push.s \"1\"", "conv.s.v"}};
    for (const std::vector<std::string>& index : indexes) {
        const std::vector<std::string> write =
            Then(Then({"push.d 6", "conv.d.v"}, index), {"conv.v.i", "pop.v.v local.t[]"});
        const std::vector<std::string> read = Then(index, {"conv.v.i", "push.v local.t[]", "ret.v"});
        ExpectSameBothWays(Then(Then(array, write), read), "index " + index.front());
    }
}

TEST_F(VMNumberRunsTest, AScriptResultAssignedToALocalMatchesTheGeneralReturn) {
    AddScript("plus", {"push.v arg.0", "push.v arg.1", "add.v.v", "ret.v"});
    AddScript("text", {"push.s \"t\"", "conv.s.v", "ret.v"});
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a number into a local",
         {"push.d 1", "conv.d.v", "push.d 2", "conv.d.v", "call.i plus(2)", "pop.v.v local.n", "push.l.v n",
          "ret.v"}},
        {"a number over a string",
         {"push.s \"s\"", "pop.v.s local.n", "push.d 1", "conv.d.v", "push.d 2", "conv.d.v", "call.i plus(2)",
          "pop.v.v local.n", "push.l.v n", "ret.v"}},
        {"a string into a local", {"call.i text(0)", "pop.v.v local.n", "push.l.v n", "ret.v"}},
    };
    for (const auto& [what, code] : cases)
        ExpectSameBothWays(code, what);
}

} // namespace
} // namespace vornak::test
