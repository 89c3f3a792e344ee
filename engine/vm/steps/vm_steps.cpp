#include "engine/vm/steps/vm_steps.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <tuple>
#include <utility>

#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_fast_forms.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/handlers/vm_number_ops.h"
#include "engine/vm/handlers/vm_property_reads.h"
#include "engine/vm/steps/vm_builtin_runs.h"
#include "engine/vm/steps/vm_runs.h"

namespace vornak {

namespace {

/// An instruction of `kLength` bytes run by the fast form `Fast` of its handler.
template <VMHandler Fast, int32_t kLength> VORNAK_VM_STEP(FastStep) {
    if (uint8_t* const out = Fast(VM_ReadWord(step->at), sp, step->at + 4, frame)) [[likely]]
        return {out, step + kLength / 4};
    return VM_GeneralStep(sp, step, frame);
}

} // namespace

VORNAK_VM_STEP(VM_DropValueStep) {
    return FastStep<VM_FastPopValue, 4>(sp, step, frame);
}

VORNAK_VM_STEP(VM_PopLocalStep) {
    return FastStep<VM_FastPopLocal, 8>(sp, step, frame);
}

namespace {

const VMRunStep* BranchTarget(const VMRunStep* step) {
    return step + VMWord_BranchDistance(VM_ReadWord(step->at)) / 4;
}

} // namespace

VORNAK_VM_STEP(VM_BranchStep) {
    const VMRunStep* const target = BranchTarget(step);
    if (VM_CountJump()) [[unlikely]]
        return VM_PumpAtJump(frame, sp, step, target);
    // A loop's jump back runs the loop's first step at once, which spares a turn of the run
    // loop; a jump to a jump goes back to the loop, so that jumps never nest.
    if (target->run == VM_BranchStep) return {sp, target};
    return target->run(sp, target, frame);
}

namespace {

/// bt or bf.
template <bool JumpWhenTrue> VORNAK_VM_STEP(BranchIfStep) {
    const bool truth = VMStack_Load<int32_t>(sp) != 0;
    if (truth == JumpWhenTrue) return VM_JumpStep(frame, sp + 4, step, BranchTarget(step));
    return {sp + 4, step + 1};
}

bool AnyWord(uint32_t, const uint8_t*) {
    return true;
}
template <uint32_t Type> bool TypeIs(uint32_t word, const uint8_t*) {
    return VMWord_Type1(word) == Type;
}
/// popz of a value record; words past 0xFEFFFFFF are its array-index checks.
bool DropsValue(uint32_t word, const uint8_t* operand) {
    return word <= 0xFEFFFFFFu && TypeIs<VM_TYPE_VARIABLE>(word, operand);
}
/// A variable operand whose instance code is in the word, with an index (`Indexed`) or none.
template <bool Indexed> bool LocalOperand(uint32_t, const uint8_t* operand) {
    constexpr uint32_t kForm = vm_var::kCodeInWord | vm_var::kNoIndex;
    return (VM_ReadWord(operand) & kForm) == (Indexed ? vm_var::kCodeInWord : kForm);
}

/// The step of an instruction whose handler is `handler`, `length` bytes long and of a word
/// and operand that `accepts`.
struct FastForm {
    VMHandler handler;
    uint32_t length;
    bool (*accepts)(uint32_t word, const uint8_t* operand);
    VMStepHandler step;
};

constexpr FastForm kFastForms[] = {
    {VM_PushLocal, 8, AnyWord, FastStep<VM_FastPushLocal, 8>},
    {VM_PushArgumentFast, 8, AnyWord, FastStep<VM_FastPushArgument, 8>},
    {Push, 8, TypeIs<VM_TYPE_INT32>, FastStep<VM_FastPushInt32, 8>},
    {Push, 12, TypeIs<VM_TYPE_DOUBLE>, FastStep<VM_FastPushEight, 12>},
    {Push, 12, TypeIs<VM_TYPE_INT64>, FastStep<VM_FastPushEight, 12>},
    {VM_PushImmediate, 4, AnyWord, FastStep<VM_FastPushImmediate, 4>},
    {VM_PushLocalElement, 8, AnyWord, FastStep<VM_FastPushLocalElement, 8>},
    {VM_PushTargetCode, 8, AnyWord, FastStep<VM_FastPushProperty, 8>},
    {DoPopNull, 4, DropsValue, VM_DropValueStep},
    {VM_PopLocalFast, 8, LocalOperand<false>, VM_PopLocalStep},
    {VM_PopLocalFast, 8, LocalOperand<true>, FastStep<VM_FastPopLocalElement, 8>},
    {VM_ConvIntToValueFast, 4, AnyWord, FastStep<VM_FastConvIntToValue, 4>},
    {VM_ConvNumberToIntFast, 4, AnyWord, FastStep<VM_FastConvNumberToInt, 4>},
    {VM_SetNumbersFast, 4, AnyWord, FastStep<VM_FastSetNumbers, 4>},
    {VM_Branch, 4, AnyWord, VM_BranchStep},
    {VM_BranchTrue, 4, AnyWord, BranchIfStep<true>},
    {VM_BranchFalse, 4, AnyWord, BranchIfStep<false>},
    {VM_CallScriptFast, 8, AnyWord, VM_CallScriptStep},
    {VM_Return, 4, TypeIs<VM_TYPE_VARIABLE>, VM_ReturnValueStep},
};

/// A number handler's instruction whose top operand has the type `Top`, then pop.v.v into a
/// local without an index (`s = s + f(x)`, say): both in one step when both take their fast
/// forms, the result going straight into the local; a pop that does not goes its own step's way.
/// `RunOn`: a run (vm_runs.h) follows the pop, and its step runs at once, which spares a turn
/// of the run loop; a run goes on through a chain of runs at most (VM_ChainRuns), so this
/// nests a bounded depth.
template <typename Op, uint32_t Top, bool RunOn> VORNAK_VM_STEP(NumbersThenPopStep) {
    double left;
    double right;
    uint32_t size;
    if (!VM_ReadNumberPairOf<Top>(sp, &left, &right, &size) || !Op::Takes(right)) [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    const RValue result = RValue_MakeReal(Op{}(left, right));
    uint8_t* const out = sp + size;
    const VMRunStep* const pop = step + 1;
    if (RValue* const into = VM_NumberPopSlot(VM_FrameLocalSlotAt(frame, pop[1].localIndex))) [[likely]] {
        *into = result;
        const VMRunStep* const after = pop + 2;
        if constexpr (RunOn)
            return after->run(out + sizeof(RValue), after, frame);
        else
            return {out + sizeof(RValue), after};
    }
    VMStack_Store(out, result);
    return {out, pop};
}

/// The top operand types the number handlers take, in the order of kNumbersThenPopSteps.
constexpr uint32_t kNumberTopTypes[] = {VM_TYPE_VARIABLE, VM_TYPE_INT32, VM_TYPE_DOUBLE};
constexpr size_t kNumberTopTypeCount = std::size(kNumberTopTypes);

/// The steps of the number handlers alone, by vm_number::Operation.
constexpr auto kNumberSteps = []<size_t... I>(std::index_sequence<I...>) {
    return std::array<VMStepHandler, sizeof...(I)>{
        FastStep<VM_FastNumbers<std::tuple_element_t<I, vm_number::Operations>>, 4>...};
}
(std::make_index_sequence<vm_number::kOperationCount>{});

/// The steps of the number handlers followed by a pop, by whether a run follows, top operand
/// type (kNumberTopTypes) and vm_number::Operation.
constexpr size_t kNumbersThenPopPerRunOn = kNumberTopTypeCount * vm_number::kOperationCount;
constexpr auto kNumbersThenPopSteps = []<size_t... I>(std::index_sequence<I...>) {
    return std::array<VMStepHandler, sizeof...(I)>{
        NumbersThenPopStep<std::tuple_element_t<I % vm_number::kOperationCount, vm_number::Operations>,
                           kNumberTopTypes[I % kNumbersThenPopPerRunOn / vm_number::kOperationCount],
                           (I >= kNumbersThenPopPerRunOn)>...};
}
(std::make_index_sequence<2 * kNumbersThenPopPerRunOn>{});

/// The place of the top operand type of `word` in kNumberTopTypes, or -1 for a type the number
/// handlers' fast forms refuse.
int32_t NumberTopTypeOf(uint32_t word) {
    for (size_t i = 0; i < kNumberTopTypeCount; ++i)
        if (kNumberTopTypes[i] == VMWord_Type1(word)) return static_cast<int32_t>(i);
    return -1;
}

/// Whether the instruction at `offset` is a pop that takes VM_PopLocalStep and cannot go on at
/// the code's end.
bool PopsIntoLocalAt(const VMBuffer& buffer, int32_t offset) {
    if (offset >= buffer.size || VM_ContinuesAtEnd(buffer, offset)) return false;
    const uint32_t word = VM_ReadWord(buffer.code + offset);
    return buffer.handlers[buffer.index[offset / 4]] == VM_PopLocalFast && VM_InstructionLength(word) == 8 &&
           LocalOperand<false>(word, buffer.code + offset + 4);
}

} // namespace

bool VM_IsNumbersThenPopStep(VMStepHandler step) {
    return std::find(kNumbersThenPopSteps.begin(), kNumbersThenPopSteps.end(), step) !=
           kNumbersThenPopSteps.end();
}

bool VM_NumbersThenPopAt(const VMBuffer& buffer, int32_t offset) {
    // Only a number handler's instruction can start one; the test spares choosing other steps.
    return vm_number::OperationOf(VM_ReadWord(buffer.code + offset)) >= 0 &&
           VM_IsNumbersThenPopStep(VM_ChooseStep(buffer, offset));
}

bool VM_ContinuesAtEnd(const VMBuffer& buffer, int32_t offset) {
    const uint32_t word = VM_ReadWord(buffer.code + offset);
    const uint8_t opcode = VMWord_Opcode(word);
    if (opcode == vm_op::kRet || opcode == vm_op::kExit) return false;
    if (VM_Layout(opcode) == VMWordLayout::Branch && offset + VMWord_BranchDistance(word) == buffer.size)
        return true;
    return opcode != vm_op::kBranch &&
           offset + static_cast<int32_t>(VM_InstructionLength(word)) == buffer.size;
}

VMStepHandler VM_ChooseStep(const VMBuffer& buffer, int32_t offset) {
    if (VM_ContinuesAtEnd(buffer, offset)) return VM_GeneralStep;
    if (const VMStepHandler run = VM_ChooseRunStep(buffer, offset)) return run;
    if (const VMStepHandler run = VM_ChoosePropertyRun(buffer, offset)) return run;
    if (const VMStepHandler run = VM_ChooseBuiltinRun(buffer, offset)) return run;
    const uint32_t word = VM_ReadWord(buffer.code + offset);
    const uint8_t* const operand = buffer.code + offset + 4;
    const VMHandler handler = buffer.handlers[buffer.index[offset / 4]];
    if (const int32_t operation = vm_number::OperationOf(word);
        operation >= 0 && handler == VM_NumbersHandler(operation)) {
        const int32_t top = NumberTopTypeOf(word);
        if (top >= 0 && PopsIntoLocalAt(buffer, offset + 4)) {
            const bool runOn = VM_ChooseRunStep(buffer, offset + 4 + 8) != nullptr;
            return kNumbersThenPopSteps[(runOn ? kNumbersThenPopPerRunOn : 0) +
                                        static_cast<size_t>(top) * vm_number::kOperationCount +
                                        static_cast<size_t>(operation)];
        }
        return kNumberSteps[static_cast<size_t>(operation)];
    }
    for (const FastForm& form : kFastForms)
        if (form.handler == handler && form.length == VM_InstructionLength(word) &&
            form.accepts(word, operand))
            return form.step;
    return VM_GeneralStep;
}

} // namespace vornak
