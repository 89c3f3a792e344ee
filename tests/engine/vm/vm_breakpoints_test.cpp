/*
 * Overfills the one shared breakpoint table by a single entry, then follows the code words as
 * breakpoints are armed, lifted, resumed and cleared, each step building on the last.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/vm/bytecode/vm_breakpoints.h"
#include "engine/vm/bytecode/vm_instruction.h"

namespace vornak::test {
namespace {

TEST(VMBreakpoints, HoldAtMost255AndArmAndLift) {
    VM_ClearBreakpoints();
    // Equal bytes make every word read 0x9E9E9E9E in either byte order.
    std::vector<uint8_t> code(4 * 256, 0x9E);
    // Entries 0 to 254 fill the table; the 256th, at byte 1020, is dropped.
    for (int32_t i = 0; i < 256; ++i)
        VM_SetBreakpoint(code.data() + 4 * i, 0, nullptr);
    EXPECT_NE(VM_FindBreakpoint(code.data() + 4 * 254), nullptr);
    EXPECT_EQ(VM_FindBreakpoint(code.data() + 4 * 255), nullptr);
    VM_ArmBreakpoints();
    EXPECT_EQ(VM_ReadWord(code.data()), kVMArmedBreakWord);
    EXPECT_EQ(VM_ReadWord(code.data() + 4 * 255), 0x9E9E9E9Eu);
    VM_LiftBreakpoints();
    EXPECT_EQ(VM_ReadWord(code.data()), 0x9E9E9E9Eu);
    VM_ArmBreakpoints(); // lifted: stays lifted until resumed
    EXPECT_EQ(VM_ReadWord(code.data()), 0x9E9E9E9Eu);
    VM_ResumeBreakpoints();
    EXPECT_EQ(VM_ReadWord(code.data() + 4), kVMArmedBreakWord);
    VM_ClearBreakpoint(code.data() + 4);
    EXPECT_EQ(VM_ReadWord(code.data() + 4), 0x9E9E9E9Eu);
    EXPECT_EQ(VM_FindBreakpoint(code.data() + 4), nullptr);
    // The other breakpoints are still armed here, so clearing must also restore their words.
    VM_ClearBreakpoints();
    EXPECT_EQ(VM_ReadWord(code.data()), 0x9E9E9E9Eu);
}

} // namespace
} // namespace vornak::test
