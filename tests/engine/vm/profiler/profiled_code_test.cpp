/*
 * Checks which sections the interpreter and the native call path leave in the profile. The first
 * test switches profiling on itself, while the fixture's tests start with a frame already open.
 * Those tests run assembled code or call built-ins directly, then compare the whole call tree as
 * text, so a missing, extra or misplaced section fails. The profiler and the function table are
 * global state, which is why setup and cleanup order matter.
 */
#include <gtest/gtest.h>

#include "engine/core/builtins/call_path.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/runtime_error.h"
#include "engine/vm/profiler/profiler.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak::test {
namespace {

TEST_F(VMTest, InterpretedCodeIsTimedUnderItsCodeIndexOnlyWhileProfiling) {
    std::unique_ptr<VMBuffer> buffer = Assemble({"push.i 3", "ret.i"});
    CCode code(12, 0);
    code.SetBytecode(buffer.get(), "gml_Object_obj_profiled_Create_0");
    const uint32_t key = (uint32_t{kProfileCode} << 28) | 12;
    // A key with no node yields 0, so a record that was never timed and one with no calls look the
    // same here.
    const auto timedRuns = [&] {
        for (const ProfileNode& node : Profiler_Nodes())
            if (node.key == key) return node.calls;
        return 0u;
    };

    Profiler_Init(nullptr, 0, "game.win");
    VM_Execute(&code, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(timedRuns(), 0u) << "profiling is off";

    // Enabling comes before the frame opens, so both runs below fall inside a profiled frame and
    // the run above stays uncounted.
    Profiler_SetEnabled(true);
    Profiler_FrameBegin();
    VM_Execute(&code, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    VM_Execute(&code, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    Profiler_FrameEnd();
    EXPECT_EQ(timedRuns(), 2u);
    Profiler_Free();
}

/// Profiling on, with one frame open around each test's runs.
class ProfiledCodeTest : public VMTest {
  protected:
    ProfiledCodeTest() {
        // The built-in does nothing and takes no arguments, so whatever the tree shows comes from
        // the call itself. The expected trees count on it having function index 0.
        Function_Add(
            "profiled_builtin", [](RValue&, CInstance*, CInstance*, int32_t, RValue*) {}, 0, false);
        Profiler_Init(nullptr, 0, "game.win");
        Profiler_SetEnabled(true);
        // The frame is left open on purpose: test bodies read the tree in the middle of it, and
        // the destructor discards the profile without ending it.
        Profiler_FrameBegin();
    }
    ~ProfiledCodeTest() override { Profiler_Free(); }

    /// Runs `lines` as code record 12.
    void RunCode(const std::vector<std::string>& lines) {
        // The buffer is handed over as a raw pointer, so it has to outlive the run; both live
        // until the end of this function.
        std::unique_ptr<VMBuffer> buffer = Assemble(lines);
        CCode code(12, 0);
        code.SetBytecode(buffer.get(), "gml_Object_obj_profiled_Create_0");
        VM_Execute(&code, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    }

    /// The tree below `node` as "key(calls)[children]", keys as kind:id.
    static std::string Tree(int32_t node = 0) {
        // Walks depth first by index: firstChild goes down, nextSibling goes across, and a
        // negative index ends a list. Node 0 is the root and is itself not printed, so an empty
        // profile gives an empty string.
        const std::vector<ProfileNode>& nodes = Profiler_Nodes();
        std::string text;
        for (int32_t child = nodes[static_cast<size_t>(node)].firstChild; child >= 0;
             child = nodes[static_cast<size_t>(child)].nextSibling) {
            const ProfileNode& at = nodes[static_cast<size_t>(child)];
            // Key 0x1000000C with one call and no children prints as "1:12(1)[]".
            text += std::to_string(at.key >> 28) + ":" + std::to_string(at.key & 0x0FFFFFFF) + "(" +
                    std::to_string(at.calls) + ")" + "[" + Tree(child) + "]";
        }
        return text;
    }
};

TEST_F(ProfiledCodeTest, ScriptAndBuiltinCallsAreSectionsOfTheCallingCode) {
    AddScript("callee", {"call.i profiled_builtin(0)", "popz.v", "push.i 1", "ret.i"});
    // Both calls to the script share one node with 2 calls, and its built-in is counted twice
    // below it. The direct built-in call gets its own node, since it has a different parent.
    RunCode({"call.i callee(0)", "popz.v", "call.i profiled_builtin(0)", "popz.v", "call.i callee(0)",
             "popz.v", "push.i 3", "ret.i"});
    // The script's code record has index -1, kept as the 28-bit id 0x0FFFFFFF.
    EXPECT_EQ(Tree(), "1:12(1)[1:268435455(2)[0:0(2)[]]0:0(1)[]]");
    // Zero with the frame still open means each section opened during the run was closed again.
    EXPECT_EQ(Profiler_Depth(), 0);
}

TEST_F(ProfiledCodeTest, BuiltinCallsThroughTheCallPathAreSectionsWhileProfiling) {
    int32_t index = -1;
    ASSERT_TRUE(Function_Find("profiled_builtin", &index));
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    // The three entry points are called with the same index and no enclosing code, so they must
    // add up to one top-level node with 3 calls.
    Function_CallByIndex(nullptr, nullptr, result, 0, index, nullptr);
    Function_CallByIndexChecked(nullptr, nullptr, result, 0, index, nullptr, "profiled_builtin");
    Function_CallByIndexInPlace(nullptr, nullptr, result, 0, index, nullptr, "profiled_builtin");
    const std::string timed = "0:" + std::to_string(index) + "(3)[]";
    EXPECT_EQ(Tree(), timed);
    EXPECT_EQ(Profiler_Depth(), 0);

    // Pausing takes effect in the middle of the frame: the next call still runs, but the count has
    // to stay at 3.
    Profiler_SetPaused(true);
    Function_CallByIndex(nullptr, nullptr, result, 0, index, nullptr);
    EXPECT_EQ(Tree(), timed) << "not timed while paused";
}

TEST_F(ProfiledCodeTest, ABuiltinWithADirectFormIsStillASectionOfTheCode) {
    // The entry carries two implementations, the ordinary one and a direct one that writes its
    // result and returns true. Whichever serves a call, the profile must count it.
    const BuiltinEntry lookUp[] = {{"profiled_look_up",
                                    [](RValue&, CInstance*, CInstance*, int32_t, RValue*) {}, 2, kRunsNoCode,
                                    [](int32_t, const RValue*, RValue* result) {
                                        *result = RValue_MakeReal(1);
                                        return true;
                                    }}};
    Builtins_AddAll(lookUp);
    int32_t index = -1;
    ASSERT_TRUE(Function_Find("profiled_look_up", &index));
    // A key taken from a local array (the look-up's run), then a plain call.
    RunCode({"push.i 5", "conv.i.v", "push.i 0", "pop.v.v local.keys[]", "push.i 2", "conv.i.v",
             "pop.v.v local.table", "push.i 0", "push.v local.keys[]", "push.l.v table",
             "call.i profiled_look_up(2)", "popz.v", "push.i 1", "conv.i.v", "push.l.v table",
             "call.i profiled_look_up(2)", "popz.v", "push.i 3", "ret.i"});
    // Both look-ups appear as one node with 2 calls below the code, so neither call shape skips
    // the profiler.
    EXPECT_EQ(Tree(), "1:12(1)[0:" + std::to_string(index) + "(2)[]]");
}

TEST_F(ProfiledCodeTest, ARunStoppedInsideAScriptClosesTheScriptsSection) {
    AddScript("fails", {"call.i profiled_builtin(0)", "popz.v", "push.i 1", "ret.i"});
    Function_FreeTable(); // the script's built-in call now stops the run
    // Keeps the error from ending the test, so the tree can be read after the stopped run.
    const SoftErrorScope soft;
    RunCode({"call.i fails(0)", "popz.v", "push.i 3", "ret.i"});
    Code_ClearErrorFlag();
    // The script never reaches its ret.i, yet its section is closed and counted. The failed
    // built-in leaves no node below it.
    EXPECT_EQ(Tree(), "1:12(1)[1:268435455(1)[]]");
    EXPECT_EQ(Profiler_Depth(), 0);
}

} // namespace
} // namespace vornak::test
