#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/builtins/builtin_function.h"
#include "engine/vm/bytecode/vm_buffer.h"
#include "engine/vm/verify/vm_verify_shape.h"

/// The stack check of preparation: handlers trust the types of their stack slots (a number read
/// as a string reference crashes), so preparation proves, over every path through the code,
/// that each instruction finds on the stack the slots its type suffixes say it pops.
namespace vornak {

/// The most bytes code may keep on the stack above its entry. Each run and script call makes
/// room for what its code was proven to use (VMBuffer::stackBytes).
inline constexpr int32_t kVMVerifiedStackBytes = 32768;
/// The most arguments one call passes, from bytecode or from native code into the interpreter.
inline constexpr int32_t kVMMaxCallArguments = 1024;

/// "offset N: <what> (0x<value>)", the form of every preparation fault.
std::string VM_CodeFault(int32_t offset, const char* what, uint32_t value);

/// What the stack check proves besides the stack use of each instruction.
struct VMVerified {
    /// One entry per code word: the instructions that pop an instance code proven to name a
    /// target value (VMStepCheck::PopsTargetCode).
    std::vector<bool> targetCodes;
    /// The most bytes any instruction finds or leaves on the stack.
    int32_t stackBytes = 0;
    /// The try blocks the code enters, with their handlers checked as paths of their own.
    std::vector<VMTryBlock> tryBlocks;
};

/// The fault of the first instruction whose stack use is not proven, or empty. The code's
/// framing, opcodes, types and branch targets must be checked already.
std::string VM_VerifyStack(const VMBuffer& buffer, VMVerified* verified);

/// The built-in that enters a try block (arguments: the catch and the finally offset). Calls of
/// it must pass constant offsets, and the handlers there are checked as paths of their own.
void VM_SetTryHookFunction(BuiltinFn function);
/// Whether the built-in with `index` is that hook.
bool VM_IsTryHook(uint32_t index);

/// The stack slots (top first) of one instruction of prepared code: where it starts, and where
/// it leaves the stack once it has run.
struct VMStackShapeAt {
    std::vector<VMSlot> before;
    std::vector<VMSlot> after;
};
/// Runs the stack check again for the instruction at `offset`; false when the code never
/// reaches it. Slow: for the rare paths that must know what a stopped run left on the stack.
bool VM_StackShapeAt(const VMBuffer& buffer, int32_t offset, VMStackShapeAt* shape);

} // namespace vornak
