/*
 * Checks that running a code record adds to the profile only once profiling is enabled inside a
 * frame, by counting the runs stored under the record's key before and after the switch.
 */
#include <gtest/gtest.h>

#include "engine/vm/profiler.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak::test {
namespace {

TEST_F(VMTest, InterpretedCodeIsTimedUnderItsCodeIndexOnlyWhileProfiling) {
    std::unique_ptr<VMBuffer> buffer = Assemble({"push.i 3", "ret.i"});
    CCode code(12, 0);
    code.SetBytecode(buffer.get(), "gml_Object_obj_profiled_Create_0");
    // The kind fills the top four bits and the code index the low 28, so every run of record 12
    // shares one key.
    const uint32_t key = (uint32_t{kProfileCode} << 28) | 12;
    const auto timedRuns = [&] {
        for (const ProfileNode& node : Profiler_Nodes())
            if (node.key == key) return node.calls;
        return 0u;
    };

    Profiler_Init(nullptr, 0, "game.win");
    VM_Execute(&code, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(timedRuns(), 0u) << "profiling is off";

    Profiler_SetEnabled(true);
    Profiler_FrameBegin();
    VM_Execute(&code, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    VM_Execute(&code, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    Profiler_FrameEnd();
    EXPECT_EQ(timedRuns(), 2u);
    Profiler_Free();
}

} // namespace
} // namespace vornak::test
