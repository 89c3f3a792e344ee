#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/vm/bytecode/vm_source_lines.h"

/// Prepared bytecode of one code record. Main thread only.
namespace vornak {

struct VMFrame;

/// Every handler takes the instruction word, the top of the interpreter stack, the word behind
/// the instruction word (its extra operand) and the frame, and answers the new top of stack.
using VMHandler = uint8_t* (*)(uint32_t word, uint8_t* sp, const uint8_t* operand, VMFrame* frame);

struct VMRunStep;
/// What a step answers: the new top of the stack and the step to run next (null: the run ends).
/// Two pointers, so both come back in registers.
struct VMNext {
    uint8_t* sp;
    const VMRunStep* step;
};
/// A step of the plain run loop. It finds its instruction in `step` and keeps the frame's pc
/// and current offset untouched on its fast path: only steps that leave that path (vm_steps.h)
/// write them, so that errors, calls into native code and the debugger see where the code stands.
using VMStepHandler = VMNext (*)(uint8_t* sp, const VMRunStep* step, VMFrame* frame);

/// What the plain run loop does at an instruction start. Steps lie one per 4-byte word of the
/// code (the words inside an instruction hold none), so the step of the instruction `n` bytes
/// further on is `step + n / 4`.
struct VMRunStep {
    /// The step of the short run starting here (vm_runs.h), a fast form of the instruction, or
    /// the general step that runs `handler`.
    VMStepHandler run = nullptr;
    union {
        /// The instruction's own handler.
        VMHandler handler = nullptr;
        /// In the step of a push.i's operand word, where no instruction starts: the reciprocal
        /// of the constant that the runs of mod divide with (vm_number::ModReciprocal), 0 for
        /// none.
        uint64_t modReciprocal;
        /// In the step of the operand word of a local's push or pop (push.l.v, pop.v.v): the
        /// local's index in the slot array (VM_LocalIndex), which the runs read in place of the
        /// operand.
        uint32_t localIndex;
    };
    /// The instruction word; its extra operand follows.
    const uint8_t* at = nullptr;
    int32_t offset = 0;
    /// Where the code goes on unless the instruction sets another place.
    int32_t next = 0;
};

/// A try block the code enters: the offset of the hook call that enters it and the handler
/// offsets it passes (-1: none), proven by preparation to be instruction starts that run with
/// the stack the block starts with plus the thrown value.
struct VMTryBlock {
    int32_t hookOffset;
    int32_t catchOffset;
    int32_t finallyOffset;
};

struct VMBuffer {
    /// A buffer over `code`, which stays owned by the caller (normally the loaded game data).
    VMBuffer(std::span<const uint8_t> code, uint16_t localsCount, uint16_t argumentsWord);
    /// A buffer that owns a copy of `code` (a debugger's watch expression).
    static std::unique_ptr<VMBuffer> MakeOwned(std::span<const uint8_t> code, uint16_t localsCount,
                                               uint16_t argumentsWord);
    virtual ~VMBuffer();
    VMBuffer(const VMBuffer&) = delete;
    VMBuffer& operator=(const VMBuffer&) = delete;

    int32_t size = 0;
    uint16_t localsCount = 0;
    uint16_t argumentsWord = 0;
    const uint8_t* code = nullptr;
    /// One handler per instruction plus one; null until prepared.
    std::unique_ptr<VMHandler[]> handlers;
    /// The instruction number of each 4-byte word of the code, plus one entry for the end.
    std::unique_ptr<int32_t[]> index;
    /// The plain run loop's steps, one per 4-byte word, plus the step at the end.
    std::unique_ptr<VMRunStep[]> runSteps;
    /// The most bytes the code keeps on the stack above its entry, proven by preparation.
    int32_t stackBytes = 0;
    /// The code's position table and source text from the game's debug companion; empty and
    /// null without one.
    CodePositionTable lines;
    const char* source = nullptr;
    /// The try blocks the code enters.
    std::vector<VMTryBlock> tryBlocks;
    /// Why preparation refused the code; empty while it is unprepared or sound.
    std::string fault;

  private:
    std::unique_ptr<uint8_t[]> m_owned;
};

/// Builds the handler and index tables unless they exist. The code is checked first: each
/// instruction must fit the size with its operand, have a known opcode and operand types,
/// branch and with targets must be instruction starts inside the code (or its end), and string
/// operands must index the string table. Then the stack check (vm_verify.h) proves that every
/// reachable instruction finds the slots it pops. Refused code gets no tables and its fault
/// ("offset N: ..."); answers whether the buffer is runnable. Preparing a refused buffer again
/// only answers false.
bool VMBuffer_Prepare(VMBuffer* buffer);

/// The try block that the hook call at `hookOffset` of prepared code enters, or null.
const VMTryBlock* VMBuffer_FindTryBlock(const VMBuffer& buffer, int32_t hookOffset);

} // namespace vornak
