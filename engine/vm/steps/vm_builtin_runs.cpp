#include "engine/vm/steps/vm_builtin_runs.h"

#include "engine/core/builtins/function_table.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_fast_forms.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/steps/vm_builtin_call.h"
#include "engine/vm/steps/vm_steps.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

/// The length of either push of a run (push.v, push.l.v): the instruction word and the variable's.
constexpr int32_t kVariablePushLength = 8;
constexpr int32_t kArgumentCount = 2;

/// A value whose copy is its bits alone, or a text whose count the run may leave alone.
bool PassesInPlace(const RValue* value) {
    return RValue_Kind(value) == KIND_STRING || value->kind == KIND_NUMBER;
}

/// The arguments of the run at `step` as they lie, the first (the number local, the last
/// pushed) first, and the element they take from its array; false when the run must take the
/// general step.
[[gnu::always_inline]] inline bool FindArguments(const uint8_t* sp, const VMRunStep* step, VMFrame* frame,
                                                 VMLocalElement* element,
                                                 RValue (&arguments)[kArgumentCount]) {
    if (!VM_FindLocalElement(sp, step->at + 4, frame, element)) [[unlikely]]
        return false;
    const VMRunStep* const local = step + kVariablePushLength / 4;
    const RValue* const number = VM_FrameLocalSlotAt(frame, local[1].localIndex);
    if (number == nullptr || number->kind != KIND_NUMBER || !PassesInPlace(element->element)) [[unlikely]]
        return false;
    arguments[0] = *number;
    arguments[1] = *element->element;
    return true;
}

/// The call of ElementArgumentCallRun's built-in when no direct form answers: a built-in that
/// may run code takes the element's push instead. Out of line, and finding the arguments again
/// (a direct form that declines changed nothing): its scopes, and values kept for it across the
/// direct form, would make every run save and restore more registers.
[[gnu::noinline]] VMNext CallWithArguments(uint8_t* sp, const VMRunStep* step, VMFrame* frame) {
    const VMRunStep* const call = step + 2 * kVariablePushLength / 4;
    const auto index = static_cast<int32_t>(VM_ReadWord(call->at + 4));
    VMLocalElement element;
    RValue arguments[kArgumentCount];
    if (!Function_RunsNoCode(index) || !FindArguments(sp, step, frame, &element, arguments))
        return VM_GeneralStep(sp, step, frame);
    // While the built-in runs, the frame stands at the element's push, whose stack (the index
    // alone) is what lies there: a fatal error releases the level from it. Afterwards it
    // stands where the call's general step leaves it, with the result on the stack.
    frame->currentOffset = step->offset;
    frame->pc = call->next;
    uint8_t* const after = VM_CallBuiltinWith(index, kArgumentCount, arguments, sp + 4, frame);
    frame->currentOffset = call->offset;
    return VM_Resume(frame, after);
}

/// push.v local.keys[]; push.l.v map; call.i f(2). `RunOn`: the step after the call is
/// VM_IsNumbersThenPopStep's (the sum of `s = s + f(map, keys[i])`), which a direct answer runs
/// at once, sparing a turn of the run loop.
template <bool RunOn> VORNAK_VM_STEP(ElementArgumentCallRun) {
    VMLocalElement element;
    RValue arguments[kArgumentCount];
    if (!FindArguments(sp, step, frame, &element, arguments)) [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    // The element's push has read it, whichever way the call goes on.
    element.MarkRead();
    const VMRunStep* const call = step + 2 * kVariablePushLength / 4;
    const auto index = static_cast<int32_t>(VM_ReadWord(call->at + 4));
    // A direct form runs nothing, and neither does a built-in that runs no code: either leaves
    // the element where it lies until it returns.
    uint8_t* const answered = VM_AnswerDirectly(index, kArgumentCount, arguments, sp + 4, frame);
    if (answered == nullptr) [[unlikely]]
        return CallWithArguments(sp, step, frame);
    return VM_GoOn<RunOn>(answered, call + kVariablePushLength / 4, frame);
}

} // namespace

VMStepHandler VM_ChooseBuiltinRun(const VMBuffer& buffer, int32_t offset) {
    const auto handler = [&](int32_t instruction) {
        return buffer.handlers[buffer.index[(offset + kVariablePushLength * instruction) / 4]];
    };
    for (int32_t i = 0; i < 3; ++i)
        if (offset + kVariablePushLength * i + kVariablePushLength > buffer.size ||
            VM_ContinuesAtEnd(buffer, offset + kVariablePushLength * i) ||
            VM_InstructionLength(VM_ReadWord(buffer.code + offset + kVariablePushLength * i)) !=
                kVariablePushLength)
            return nullptr;
    const uint32_t call = VM_ReadWord(buffer.code + offset + 2 * kVariablePushLength);
    if (handler(0) != VM_PushLocalElement || handler(1) != VM_PushLocal || handler(2) != VM_CallBuiltinFast ||
        (call & 0xFFFF) != kArgumentCount)
        return nullptr;
    return VM_NumbersThenPopAt(buffer, offset + 3 * kVariablePushLength) ? ElementArgumentCallRun<true>
                                                                         : ElementArgumentCallRun<false>;
}

} // namespace vornak
