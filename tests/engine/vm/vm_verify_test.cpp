/*
 * Checks the verification that runs when a code buffer is prepared, before its first instruction
 * executes. Most cases assemble a short listing and expect VMBuffer_Prepare to refuse it, with a
 * fault that names the byte offset. Two further tests run code: one must pass verification and
 * compute a result, the other must fail only at run time. The expected offsets depend on
 * instruction sizes, so a change to a listing usually moves them.
 */
#include <gtest/gtest.h>

#include "engine/core/values/value_text.h"
#include "engine/vm/verify/vm_verify.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak::test {
namespace {

// The code is assembled afresh for each case. what only labels a failure, while fault is compared
// as a prefix, so the message may go on after it.
struct RefusedCase {
    const char* what;
    std::vector<std::string> code;
    const char* fault; ///< how the fault starts
};

TEST_F(VMTest, StackMisuseIsRefusedNamingTheOffset) {
    std::vector<std::string> growing;
    // The loop makes one push more than fits. Each push.e takes 4 bytes of code and puts 4 bytes
    // on the stack, so code offset and stack depth stay equal, and the push that passes the bound
    // sits at the offset equal to the bound.
    for (int i = 0; i <= kVMVerifiedStackBytes / 4; ++i)
        growing.push_back("push.e 1");
    // A nearly full stack whose last 256 int32 are copied: the copies pass the bound.
    std::vector<std::string> copied(growing.begin(), growing.begin() + (kVMVerifiedStackBytes - 512) / 4);
    // The pushes leave 512 bytes free and the operand 255 copies 256 int32, which is 1024 bytes.
    // The dup itself is refused, at offset bound minus 512.
    copied.push_back("dup.i 255");
    const std::string bound = "stack grows past " + std::to_string(kVMVerifiedStackBytes) + " bytes";
    const std::string pastBound = "offset " + std::to_string(kVMVerifiedStackBytes) + ": " + bound;
    const std::string copyPastBound = "offset " + std::to_string(kVMVerifiedStackBytes - 512) + ": " + bound;
    std::vector<std::string> manyArguments;
    for (int i = 0; i <= kVMMaxCallArguments; ++i)
        manyArguments.insert(manyArguments.end(), {"push.i 1", "conv.i.v"});
    // The size of the code without the call is the offset at which the call will stand, so it is
    // taken before the call is appended.
    const int32_t callAt = Assemble(manyArguments)->size;
    manyArguments.push_back("call.i vm_test_any(" + std::to_string(kVMMaxCallArguments + 1) + ")");
    const std::string tooManyArguments = "offset " + std::to_string(callAt) +
                                         ": call passes 1025 arguments, more than the 1024 a call may pass";
    Function_Add(
        "vm_test_any", [](RValue&, CInstance*, CInstance*, int32_t, RValue*) {}, -1, false);
    // An instruction is 4 bytes plus its operand: 4 more for push.i, push.s and a pop to a local,
    // 8 more for push.d. In the second case 8 + 4 + 8 puts add.s.s at offset 20. The last three
    // cases point into strings built above, which must outlive the loop.
    const RefusedCase cases[] = {
        {"a string conversion of an int32",
         {"push.e 1", "conv.s.d", "ret.d"},
         "offset 4: type mismatch: pops a string where an int32 lies"},
        {"a value read as a string",
         {"push.i 1", "conv.i.v", "push.s \"a\"", "add.s.s", "ret.s"},
         "offset 20: type mismatch: pops a string where a value lies"},
        {"a call's argument that is no value",
         {"push.e 1", "call.v 0", "ret.v"},
         "offset 4: type mismatch: pops a value where an int32 lies"},
        {"a double read as two int32",
         {"push.d 1", "dup.i 1", "ret.d"},
         "offset 12: type mismatch: pops an int32 where a double lies"},
        {"a pop below the entry",
         {"popz.v"},
         "offset 0: stack underflow: pops a value below the frame's entry"},
        {"a pop below what was pushed",
         {"push.i 1", "conv.i.v", "pop.v.v local.a", "pop.v.v local.b"},
         "offset 20: stack underflow: pops a value below the frame's entry"},
        {"a swap of more values than there are",
         {"push.i 1", "conv.i.v", "dup.v 0x0111"},
         "offset 12: stack underflow: moves 16 bytes below the frame's entry"},
        {"paths that join with different stacks",
         {"push.e 1", "bt other", "push.e 2", "b end", "other:", "push.d 2", "end:", "exit.i"},
         "offset 12: join mismatch: the stack differs from the one at offset 28 where paths join"},
        {"a loop that grows the stack",
         {"top:", "push.e 1", "b top"},
         "offset 4: join mismatch: the stack differs from the one at offset 0 where paths join"},
        {"popenv without pushenv",
         {"push.i 1", "conv.i.v", "body:", "popenv body"},
         "offset 12: type mismatch: pops a with record where a value lies"},
        {"a with record popped as a value",
         {"push.e -1", "pushenv end", "body:", "popz.v", "end:", "popenv body"},
         "offset 8: type mismatch: pops a value where a with record lies"},
        {"a with body left without popenv",
         {"push.e -1", "pushenv end", "body:", "b out", "end:", "popenv body", "out:", "push.e 0", "ret.i"},
         "offset 8: join mismatch: the stack differs from the one at offset 16 where paths join"},
        {"a stack past its bound", growing, pastBound.c_str()},
        {"a copy past the bound", copied, copyPastBound.c_str()},
        {"a call with too many arguments", manyArguments, tooManyArguments.c_str()},
    };
    for (const RefusedCase& c : cases) {
        const std::unique_ptr<VMBuffer> buffer = Assemble(c.code);
        EXPECT_FALSE(VMBuffer_Prepare(buffer.get())) << c.what;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(buffer->fault.rfind(c.fault, 0), 0u) << c.what << ": " << buffer->fault;
        // A refused buffer must be left without handlers.
        EXPECT_EQ(buffer->handlers, nullptr) << c.what;
    }
}

TEST_F(VMTest, PushOfAConstantWithoutItsOperandIsRefused) {
    // pushv.d reads no operand word of its own: its handler would read the next instruction.
    const uint32_t words[] = {0x80000000, 0x9C000000};
    // The buffer is made from raw instruction words rather than a listing, and the fault is
    // compared whole, including the word it quotes in hex.
    const std::unique_ptr<VMBuffer> buffer =
        VMBuffer::MakeOwned(std::span(reinterpret_cast<const uint8_t*>(words), sizeof words), 0, 0);
    EXPECT_FALSE(VMBuffer_Prepare(buffer.get()));
    EXPECT_EQ(buffer->fault, "offset 0: push of a constant without its operand (0x80000000)");
}

TEST_F(VMTest, LoopsWithBlocksCallsAndShufflesVerifyAndRun) {
    AddScript("add3", {"push.v arg.0", "push.v arg.1", "add.v.v", "push.v arg.2", "add.v.v", "ret.v"});
    // The stack must look the same each time control reaches loop, so each pass stores its results
    // in locals and leaves nothing behind. The with body likewise pops the int32 it pushed before
    // popenv. In the sum, dup.v 0x0111 swaps the top two values: 2n, n becomes n, 2n, and sub.v.v
    // yields -n. The arguments of add3 are pushed last to first.
    const RValue result = Run({
        // acc = 0; for (n = 0; n < 3; n++) { with (self) {} acc += n - 2 * n; } return add3(acc, 10, 100);
        "push.i 0",        "conv.i.v",     "pop.v.v local.acc",
        "push.i 0",        "conv.i.v",     "pop.v.v local.n",
        "loop:",           "push.l.v n",   "push.i 3",
        "set.i.v lt",      "bf done",      "push.e -1",
        "pushenv wend",    "wbody:",       "push.e 1",
        "popz.i",          "wend:",        "popenv wbody",
        "push.l.v n",      "dup.v 0",      "add.v.v",
        "push.l.v n",      "dup.v 0x0111", "sub.v.v",
        "push.l.v acc",    "add.v.v",      "pop.v.v local.acc",
        "push.l.v n",      "push.i 1",     "add.i.v",
        "pop.v.v local.n", "b loop",       "done:",
        "push.i 100",      "conv.i.v",     "push.i 10",
        "conv.i.v",        "push.l.v acc", "call.i add3(3)",
        "ret.v",
    });
    // The passes add 0, -1 and -2, so acc ends at -3, and -3 + 10 + 100 is 107.
    EXPECT_EQ(RValue_ToStdString(&result), "107");
}

TEST_F(VMTest, AnInstanceCodeFromAVariableMayNotNameATargetValue) {
    // Preparation proves the values below -9 only when the code pushed it as a constant.
    EXPECT_EQ(ErrorOf({"push.i -9", "pop.v.i local.c", "push.i 1", "conv.i.v", "push.l.v c", "conv.v.i",
                       "push.v stack.x", "ret.v"}),
              "Variable instance code -9 must be in the instruction, not on the stack");
}

} // namespace
} // namespace vornak::test
