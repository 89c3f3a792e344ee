#include <gtest/gtest.h>

#include <span>

#include "engine/core/builtins/builtin_function.h"
#include "engine/vm/stack/vm_stack_pool.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak::test {
namespace {

/// One counted string; `vm_test_hold` hands out references to it.
SharedString* g_held = nullptr;

VORNAK_BUILTIN(HoldString) {
    SharedString_AddRef(g_held);
    result = RValue_MakeEmpty(KIND_STRING);
    result.str = g_held;
}

/// Code that runs (in soft-error mode) with the scripts it calls.
struct ReleaseCase {
    const char* what;
    std::vector<std::string> code;
    std::vector<std::pair<std::string, std::vector<std::string>>> scripts;
};

/// Runs code that holds references to one counted string and checks that, once the run is
/// over, only the test's own reference is left: every value the run left behind was released
/// exactly once.
class VMReleaseTest : public VMTest {
  protected:
    VMReleaseTest() {
        g_held = SharedString_CreateFromText("held");
        Function_Add("vm_test_hold", HoldString, 0, false);
    }
    ~VMReleaseTest() override { SharedString_Release(g_held); }

    static int32_t Count() { return g_held->refcount.load(); }

    /// Runs each case in turn; after each, only the test's reference is left and every stack
    /// block is back in the pool.
    void ExpectEachReleasesOnce(std::span<const ReleaseCase> cases) {
        for (const ReleaseCase& row : cases) {
            SCOPED_TRACE(row.what);
            for (const auto& [name, body] : row.scripts)
                AddScript(name, body);
            SoftErrorScope soft;
            RValue result = Run(row.code);
            RValue_Free(&result);
            EXPECT_EQ(Count(), 1);
            EXPECT_EQ(VMStackPool_UsedCount(), 0);
        }
    }
};

const std::vector<std::string> kDivideByZero = {"push.i 1", "push.i 0", "div.i.i", "popz.i"};

TEST_F(VMReleaseTest, WhatARunLeavesOnItsStackIsReleasedOnce) {
    const std::vector<std::string> holdTwo = {"call.i vm_test_hold(0)", "dup.v 0", "push.i 3",
                                              "call.i vm_test_hold(0)", "conv.v.s"};
    const ReleaseCase cases[] = {
        {"an error at the entry level", Then(holdTwo, kDivideByZero), {}},
        // A global's value carries property flags: a value record read where the unwritten
        // result would lie takes them as the top half of its pointer.
        {"a division of an int32 by a zero int64 value",
         Then(holdTwo,
              {"push.l 0", "conv.l.v", "pop.v.v global.zero", "push.i 2", "push.g.v zero", "div.v.i"}),
         {}},
        {"an error inside a conversion of a held value",
         {"call.i vm_test_hold(0)", "call.i vm_test_hold(0)", "conv.v.i", "popz.i"},
         {}},
        {"an error two calls deep",
         Then(holdTwo, {"call.i outer(0)", "ret.v"}),
         {{"inner", Then(holdTwo, kDivideByZero)},
          {"outer", Then(holdTwo, {"call.i vm_test_hold(0)", "call.i inner(1)", "ret.v"})}}},
        {"a return from inside an expression of a called script",
         {"call.i vm_test_hold(0)", "call.i early(0)", "popz.v", "ret.v"},
         {{"early", Then(holdTwo, {"push.i 1", "conv.i.v", "ret.v"})}}},
        {"an exit from a called script",
         {"call.i vm_test_hold(0)", "call.i leave(0)", "popz.v", "ret.v"},
         {{"leave", Then(holdTwo, {"exit.i"})}}},
        {"code that ends with values left",
         {"call.i vm_test_hold(0)", "call.i vm_test_hold(0)", "conv.v.s", "push.i 1"},
         {}},
        {"a return at the entry level", Then(holdTwo, {"call.i vm_test_hold(0)", "ret.v"}), {}},
        // The last instruction leaves as many bytes as it found, in other slots.
        {"code that ends moving a string below a double",
         {"push.d 0", "call.i vm_test_hold(0)", "conv.v.s", "pop.e.s 2"},
         {}},
        {"code that ends parsing a string into a double",
         {"call.i vm_test_hold(0)", "conv.v.s", "push.s \"3.5\"", "not.s.s"},
         {}},
        {"a called script that ends moving a string below a double",
         {"call.i ends(0)", "popz.v", "exit.i"},
         {{"ends", {"push.d 0", "call.i vm_test_hold(0)", "conv.v.s", "pop.e.s 2"}}}},
    };
    ExpectEachReleasesOnce(cases);
}

// A string of the second table takes a string slot like any other: each instruction that takes
// one off the stack, whatever it makes of it, releases it.
TEST_F(VMReleaseTest, AStringTakenAsASecondTableStringIsReleasedOnce) {
    const std::vector<std::string> held = {"call.i vm_test_hold(0)", "conv.v.s"};
    const ReleaseCase cases[] = {
        {"a comparison", Then(held, {"push.s \"x\"", "set.s.ds eq", "popz.b"}), {}},
        {"a script-object comparison", Then(held, {"push.s \"x\"", "set.s.ds 8", "popz.i"}), {}},
        {"an addition that refuses it", Then(held, {"push.s \"x\"", "add.s.ds", "popz.v"}), {}},
        {"a script-object addition", Then(held, {"push.s \"x\"", "add.s.ds 3", "popz.v"}), {}},
        {"a script-object negation", Then(held, {"neg.ds.ds 1", "popz.v"}), {}},
        {"a script-object conversion", Then(held, {"conv.ds.v 2", "popz.v"}), {}},
        {"a return from the entry level", Then(held, {"ret.ds"}), {}},
        {"a return from a called script",
         {"call.i gives(0)", "popz.v", "exit.i"},
         {{"gives", Then(held, {"ret.ds"})}}},
    };
    ExpectEachReleasesOnce(cases);
}

TEST_F(VMReleaseTest, ASecondTableStringReturnsAsItsString) {
    RValue result = Run({"call.i vm_test_hold(0)", "conv.v.s", "ret.ds"});
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Text(result), "held");
    EXPECT_EQ(Count(), 1);
}

TEST_F(VMReleaseTest, AValueReturnedFromTheEntryLevelKeepsItsReference) {
    RValue result = Run({"push.i 7", "call.i vm_test_hold(0)", "ret.v"});
    EXPECT_EQ(Count(), 2);
    RValue_Free(&result);
    EXPECT_EQ(Count(), 1);
}

} // namespace
} // namespace vornak::test
