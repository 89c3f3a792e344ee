/*
 * Assembles a short program that covers the operand types, dumps it with Disasm_DumpCode into a
 * console that keeps its text, and compares the result line by line. Each expected line holds the
 * instruction's offset, its bytes in memory order in a column 24 digits wide, and the mnemonic
 * with its operand. The address in front is cut off before comparing, because it depends on where
 * the buffer lies in memory.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/report/console.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/debug/vm_listing.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak::test {
namespace {

/// A console that keeps what it is given.
class TextConsole : public tagIConsole {
  public:
    void OutputV(const char* format, va_list args) override {
        // One call's output is cut at 4095 characters. Calls are joined, so a line may arrive in
        // several pieces.
        char text[4096];
        std::vsnprintf(text, sizeof text, format, args);
        m_text += text;
    }
    std::string m_text;
};

/// The listing lines without their first 11 characters (the instruction's address).
std::vector<std::string> ListingOf(const VMBuffer& buffer) {
    TextConsole console;
    Disasm_DumpCode("gml_Script_test", buffer, console);
    std::vector<std::string> lines;
    // Every line must hold at least 11 characters and end in a newline, the last one included.
    for (size_t start = 0; start < console.m_text.size();) {
        const size_t end = console.m_text.find('\n', start);
        lines.push_back(console.m_text.substr(start + 11, end - start - 11));
        start = end + 1;
    }
    return lines;
}

TEST_F(VMTest, ListingPrintsEveryOperandType) {
    Function_Add(
        "vm_listed", [](RValue&, CInstance*, CInstance*, int32_t, RValue*) {}, 0, false);
    AddScript("scr", {"exit.i"});
    const std::unique_ptr<VMBuffer> buffer = Assemble({
        "push.d 1.5",
        "push.f 2",
        "push.i 7",
        "push.l 9",
        "push.b true",
        "push.b false",
        "push.s \"%d\"",
        "push.e -3",
        "push.i.e 4",
        "call.i vm_listed(0)",
        "call.i scr(1)",
        "conv.i.v",
        "top:",
        "b top",
        "add.v.v",
    });
    // Operands are little-endian: 2.0f is 0x40000000 and shows as 00000040. push.e keeps -3 in the
    // low half of its instruction word (fdff) and so takes 4 bytes. The label takes none, so the
    // branch at 0x5c names its own offset.
    const std::vector<std::string> expected = {
        "00000000 : 000000c0000000000000f83f push.d    1.500000",
        "0000000c : 000001c000000040         push.f    2.000000",
        "00000014 : 000002c007000000         push.i    7",
        "0000001c : 000003c00900000000000000 push.l    9",
        "00000028 : 000004c001000000         push.b    true",
        "00000030 : 000004c000000000         push.b    false",
        "00000038 : 000006c000000000         push.s    \"%d\"",
        "00000040 : fdff0fc0                 push.e    -3",
        "00000044 : 04000f84                 push.i.e  ",
        "00000048 : 000002d900000000         call.i    vm_listed",
        "00000050 : 010002d9a0860100         call.i    100000",
        "00000058 : 00005207                 conv.i.v  ",
        "0000005c : 000000b6                 b         0x0000005c",
        "00000060 : 0000550c                 add.v.v   ",
    };
    EXPECT_EQ(ListingOf(*buffer), expected);
}

} // namespace
} // namespace vornak::test
