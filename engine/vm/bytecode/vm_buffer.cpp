/*
 * Turns raw bytecode into the tables the interpreter runs from, after checking it.
 * VMBuffer_Prepare works in passes that rely on one another: MarkStarts finds the instruction
 * starts, CheckInstruction uses them to judge opcodes, types, branch targets and string operands,
 * and VM_VerifyStack checks the stack. Only then are the handlers, index and run steps built,
 * without bounds checks of their own. A failing pass leaves its text in the buffer's fault, which
 * stops the later passes and later calls. The string table has to be filled before code that
 * pushes strings is prepared.
 */
#include "engine/vm/bytecode/vm_buffer.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/bytecode/vm_strings.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/handlers/vm_number_ops.h"
#include "engine/vm/stack/vm_locals.h"
#include "engine/vm/steps/vm_runs.h"
#include "engine/vm/steps/vm_steps.h"
#include "engine/vm/verify/vm_verify.h"

namespace vornak {
namespace {

bool IsBranchTarget(uint32_t word) {
    switch (VMWord_Opcode(word)) {
    case vm_op::kBranch:
    case vm_op::kBranchTrue:
    case vm_op::kBranchFalse:
    case vm_op::kPushEnv:
        return true;
    case vm_op::kPopEnv:
        return ((word >> 16) & 0xFF) != 0xF0; // the early exit jumps nowhere
    default:
        return false;
    }
}

/// Instructions whose handler reads a 4-byte operand whatever their type says.
bool ReadsVariableOperand(uint8_t opcode) {
    return opcode == vm_op::kPushLocal || opcode == vm_op::kPushGlobal || opcode == vm_op::kPushBuiltin ||
           opcode == vm_op::kCall;
}

/// The fault of the instruction at `offset`, or empty; `starts` marks every instruction start.
std::string CheckInstruction(const VMBuffer& buffer, int32_t offset, const std::vector<bool>& starts) {
    const uint32_t word = VM_ReadWord(buffer.code + offset);
    const uint8_t opcode = VMWord_Opcode(word);
    if (!VM_IsKnownOpcode(opcode)) return VM_CodeFault(offset, "unknown opcode", word);
    const VMWordLayout layout = VM_Layout(opcode);
    if (layout != VMWordLayout::Branch && !VM_IsKnownType(VMWord_Type1(word)))
        return VM_CodeFault(offset, "unknown operand type", word);
    if (layout == VMWordLayout::TwoTypes && !VM_IsKnownType(VMWord_Type2(word)))
        return VM_CodeFault(offset, "unknown second operand type", word);
    // A type without an operand, such as 15, would make the instruction 4 bytes long, and its
    // handler would take the next instruction for the operand.
    if (ReadsVariableOperand(opcode) && VM_OperandSize(VMWord_Type1(word)) != 4)
        return VM_CodeFault(offset, "instruction needs a 4-byte operand", word);
    if (IsBranchTarget(word)) {
        const int64_t target = static_cast<int64_t>(offset) + VMWord_BranchDistance(word);
        // The end of the code is a valid target because the tables hold an entry for it. A branch
        // at offset 16 by -2 words goes to 8, so word 2 must be a start; landing on an operand
        // word is refused.
        if (target < 0 || target > buffer.size || (target < buffer.size && !starts[target / 4]))
            return VM_CodeFault(offset, "branch target is no instruction start", word);
    }
    if (opcode == vm_op::kPush && VMWord_HasOperand(word) && VMWord_Type1(word) == VM_TYPE_STRING) {
        const uint32_t index = VM_ReadWord(buffer.code + offset + 4);
        if (index >= VM_StringTable().size())
            return VM_CodeFault(offset, "string index outside the string table", index);
    }
    return {};
}

/// Marks instruction starts; the fault when an instruction runs past the size.
std::string MarkStarts(const VMBuffer& buffer, std::vector<bool>& starts, int32_t* count) {
    // Instruction lengths are 4, 8 or 12, so with a size that is a multiple of 4 there is a whole
    // word to read at every offset the loop reaches.
    if (buffer.size % 4 != 0)
        return VM_CodeFault(buffer.size, "code size is not a multiple of 4", buffer.size);
    for (int32_t offset = 0; offset < buffer.size;) {
        const uint32_t word = VM_ReadWord(buffer.code + offset);
        const uint32_t length = VM_InstructionLength(word);
        if (length > static_cast<uint32_t>(buffer.size - offset))
            return VM_CodeFault(offset, "instruction runs past the end of the code", word);
        starts[offset / 4] = true;
        ++*count;
        offset += static_cast<int32_t>(length);
    }
    return {};
}

/// What the runs read from the step of `step`'s operand word: a push.i's reciprocal, a local's
/// slot index.
void PrepareOperandStep(const VMRunStep& step, VMRunStep* operand) {
    // A local is recognised by its chosen handler, so the step's handler and address must be set
    // before this runs. The mask strips the flag bits: operand 0xA0000005 gives id 5.
    const uint32_t word = VM_ReadWord(step.at);
    if (VMWord_Opcode(word) == vm_op::kPush && VMWord_Type1(word) == VM_TYPE_INT32)
        operand->modReciprocal = vm_number::ModReciprocal(static_cast<int32_t>(VM_ReadWord(step.at + 4)));
    else if (step.handler == VM_PushLocal || step.handler == VM_PopLocalFast)
        operand->localIndex = VM_LocalIndex(static_cast<int32_t>(VM_ReadWord(step.at + 4) & vm_var::kIdMask));
}

} // namespace

VMBuffer::VMBuffer(std::span<const uint8_t> bytes, uint16_t locals, uint16_t arguments)
    : size(static_cast<int32_t>(bytes.size())), localsCount(locals), argumentsWord(arguments),
      code(bytes.data()) {}

std::unique_ptr<VMBuffer> VMBuffer::MakeOwned(std::span<const uint8_t> bytes, uint16_t locals,
                                              uint16_t arguments) {
    auto owned = std::make_unique<uint8_t[]>(bytes.size() + 1);
    if (!bytes.empty()) std::memcpy(owned.get(), bytes.data(), bytes.size());
    auto buffer =
        std::make_unique<VMBuffer>(std::span<const uint8_t>(owned.get(), bytes.size()), locals, arguments);
    // Moving the pointer leaves the array where it is, so the code pointer set just before stays
    // valid.
    buffer->m_owned = std::move(owned);
    return buffer;
}

VMBuffer::~VMBuffer() = default;

bool VMBuffer_Prepare(VMBuffer* buffer) {
    // The handlers double as the mark of prepared code, and a kept fault spares refused code a
    // second pass.
    if (buffer->handlers) return true;
    if (!buffer->fault.empty()) return false;
    std::vector<bool> starts(static_cast<size_t>(buffer->size / 4) + 1, false);
    int32_t count = 0;
    buffer->fault = MarkStarts(*buffer, starts, &count);
    for (int32_t offset = 0; buffer->fault.empty() && offset < buffer->size;) {
        buffer->fault = CheckInstruction(*buffer, offset, starts);
        offset += static_cast<int32_t>(VM_InstructionLength(VM_ReadWord(buffer->code + offset)));
    }
    VMVerified verified;
    if (buffer->fault.empty()) buffer->fault = VM_VerifyStack(*buffer, &verified);
    if (!buffer->fault.empty()) return false;
    const std::vector<bool>& targetCodes = verified.targetCodes;
    buffer->stackBytes = verified.stackBytes;
    buffer->tryBlocks = std::move(verified.tryBlocks);

    auto handlers = std::make_unique<VMHandler[]>(static_cast<size_t>(count) + 1);
    auto index = std::make_unique<int32_t[]>(static_cast<size_t>(buffer->size / 4) + 1);
    int32_t i = 0;
    for (int32_t offset = 0; offset < buffer->size; ++i) {
        const uint32_t word = VM_ReadWord(buffer->code + offset);
        // For an 8-byte push.i followed by a 4-byte add, the index reads 0, 0, 1, 2: the operand
        // word keeps its zero, and the last entry stands for the end, whose handler is null.
        index[offset / 4] = i;
        handlers[i] = VM_ChooseHandler(word, buffer->code + offset + 4, targetCodes[offset / 4]);
        offset += static_cast<int32_t>(VM_InstructionLength(word));
    }
    index[buffer->size / 4] = i;
    handlers[i] = nullptr;
    // Handed over before the step loop, which reads both tables back from the buffer.
    buffer->handlers = std::move(handlers);
    buffer->index = std::move(index);
    auto runSteps = std::make_unique<VMRunStep[]>(static_cast<size_t>(buffer->size / 4) + 1);
    for (int32_t offset = 0; offset < buffer->size;) {
        VMRunStep& step = runSteps[offset / 4];
        step.run = VM_ChooseStep(*buffer, offset);
        step.handler = buffer->handlers[buffer->index[offset / 4]];
        step.at = buffer->code + offset;
        step.offset = offset;
        step.next = offset + static_cast<int32_t>(VM_InstructionLength(VM_ReadWord(buffer->code + offset)));
        // Only an instruction with exactly one operand word gets this; that word's step is free
        // because no instruction starts there. A 12-byte push.d is left alone.
        if (step.next - offset == 8) PrepareOperandStep(step, &runSteps[offset / 4 + 1]);
        offset = step.next;
    }
    runSteps[buffer->size / 4] = {
        VM_EndStep, {nullptr}, buffer->code + buffer->size, buffer->size, buffer->size};
    // Comes last, when the step array is complete up to its end step.
    VM_ChainRuns(*buffer, runSteps.get());
    buffer->runSteps = std::move(runSteps);
    return true;
}

// The result points into the buffer's own list, so it lasts no longer than the buffer. Code not
// yet prepared has an empty list and gives null.
const VMTryBlock* VMBuffer_FindTryBlock(const VMBuffer& buffer, int32_t hookOffset) {
    for (const VMTryBlock& block : buffer.tryBlocks)
        if (block.hookOffset == hookOffset) return &block;
    return nullptr;
}

} // namespace vornak
