#include "engine/vm/steps/vm_runs.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_compare.h"
#include "engine/vm/handlers/vm_fast_forms.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/handlers/vm_number_ops.h"
#include "engine/vm/stack/vm_frame.h"
#include "engine/vm/stack/vm_locals.h"
#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/steps/vm_steps.h"

namespace vornak {
namespace {

/// Where a push of a run takes its number from.
enum class Source : uint8_t {
    Local,     ///< push.l.v of a local variable (VM_PushLocal)
    Argument,  ///< push.v of an argument of the current call (VM_PushArgumentFast)
    Int32,     ///< push.i of a constant
    Immediate, ///< pushi.e of the word's constant
    Double,    ///< push.d of a constant
    Int64,     ///< push.l of a constant that a double holds exactly
};
constexpr size_t kSourceCount = 6;

template <Source S>
constexpr int32_t kPushLength = S == Source::Immediate                      ? 4
                                : S == Source::Double || S == Source::Int64 ? 12
                                                                            : 8;
/// The stack type the push leaves, which the instruction that takes it names.
constexpr uint32_t PushedType(Source source) {
    switch (source) {
    case Source::Local:
    case Source::Argument:
        return VM_TYPE_VARIABLE;
    case Source::Double:
        return VM_TYPE_DOUBLE;
    case Source::Int64:
        return VM_TYPE_INT64;
    default:
        return VM_TYPE_INT32;
    }
}

/// An instruction of a run: its word and its step.
struct RunAt {
    const uint8_t* at;
    const VMRunStep* step;
    /// The instruction `bytes` further on.
    [[gnu::always_inline]] RunAt After(int32_t bytes) const { return {at + bytes, step + bytes / 4}; }
};

/// The run starting at `step`.
[[gnu::always_inline]] inline RunAt RunFrom(const VMRunStep* step) {
    return {step->at, step};
}

/// Finds the value record that the push of a local or an argument `push` copies; false when
/// the push takes its general path. A local's slot index comes from the step of its operand
/// word, which spares reading and decoding the operand.
template <Source S>
[[gnu::always_inline]] inline bool FindPushedRecord(RunAt push, const VMFrame* frame, const RValue** record) {
    static_assert(S == Source::Local || S == Source::Argument);
    if constexpr (S == Source::Argument) {
        const int32_t argument = static_cast<int32_t>(VM_ReadWord(push.at + 4) & 0xFF);
        if (argument >= frame->argumentCount) return false;
        *record = frame->arguments + argument;
    } else {
        // The count alone decides: a slot found is never null, which the compiler cannot know.
        const uint32_t index = push.step[1].localIndex;
        if (!VM_FrameHoldsLocal(frame, index)) return false;
        *record = frame->localSlots + index;
    }
    return true;
}

/// A copy of the record FindPushedRecord<S> found. An argument's is read as bytes of the stack it
/// lies on, which leaves the compiler freer to keep the frame in registers.
template <Source S> [[gnu::always_inline]] inline RValue LoadRecord(const RValue* record) {
    if constexpr (S == Source::Argument)
        return VMStack_Load<RValue>(reinterpret_cast<const uint8_t*>(record));
    else
        return *record;
}

/// The number value record (flags and all) that the push of a local or an argument `push`
/// would push; false when it would push anything else or take its general path.
template <Source S>
[[gnu::always_inline]] inline bool ReadNumberRecord(RunAt push, const VMFrame* frame, RValue* value) {
    const RValue* record = nullptr;
    if (!FindPushedRecord<S>(push, frame, &record)) return false;
    *value = LoadRecord<S>(record);
    return value->kind == KIND_NUMBER;
}

/// The number that the push `push` would push; false when it would push something else or
/// take its general path.
template <Source S>
[[gnu::always_inline]] inline bool ReadNumber(RunAt push, const VMFrame* frame, double* number) {
    const uint8_t* const at = push.at;
    if constexpr (S == Source::Immediate) {
        *number = VMWord_Immediate(VM_ReadWord(at));
        return true;
    } else if constexpr (S == Source::Int32) {
        *number = static_cast<int32_t>(VM_ReadWord(at + 4));
        return true;
    } else if constexpr (S == Source::Double) {
        *number = VMStack_Load<double>(at + 4);
        return true;
    } else if constexpr (S == Source::Int64) {
        *number = static_cast<double>(VMStack_Load<int64_t>(at + 4));
        return true;
    } else {
        RValue value;
        if (!ReadNumberRecord<S>(push, frame, &value)) return false;
        *number = value.real;
        return true;
    }
}

/// `Op` of `left` and `right`, the number that the push `B` at `push` pushes: a mod by a push.i
/// constant divides with the reciprocal preparation left beside it.
template <Source B, typename Op>
[[gnu::always_inline]] inline double Apply(const VMRunStep* push, double left, double right) {
    if constexpr (B == Source::Int32 && std::is_same_v<Op, vm_number::Mod>) {
        if (const uint64_t reciprocal = push[1].modReciprocal; reciprocal != 0)
            return vm_number::ModByConstant(left, static_cast<int32_t>(right), reciprocal);
    }
    return Op{}(left, right);
}

/// What a run does with the number it computes.
enum class Then : uint8_t {
    Push,        ///< leaves it on the stack
    Pop,         ///< pop.v.v into a local
    Return,      ///< ret.v of it
    PopThenJump, ///< pop.v.v into a local, then b (a loop's last statement)
    /// a push of a constant (push.i, pushi.e or push.d), set (modes 1-6) of the number against
    /// it, then bf or bt
    CompareThenBranchIfFalse,
    CompareThenBranchIfTrue,
    Truncate, ///< conv.v.i of it, which leaves the int32 an index takes
    /// PopThenJump to a compare run (a loop's head), which the run runs at once: that run goes
    /// on through a chain of runs at most (VM_ChainRuns), so this nests a bounded depth
    PopThenJumpToCompare,
    /// Pop, then the run after it at once (VM_ChainRuns)
    PopThenGoOn,
};
constexpr size_t kThenCount = 9;

/// The constant of the push.i, pushi.e or push.d at `at`; `length` gets the push's bytes.
[[gnu::always_inline]] inline double ConstantAt(const uint8_t* at, int32_t* length) {
    const uint32_t word = VM_ReadWord(at);
    if (VMWord_Opcode(word) == vm_op::kPushImmediate) {
        *length = 4;
        return VMWord_Immediate(word);
    }
    if (VMWord_Type1(word) == VM_TYPE_INT32) {
        *length = 8;
        return static_cast<int32_t>(VM_ReadWord(at + 4));
    }
    *length = 12;
    return VMStack_Load<double>(at + 4);
}

constexpr bool IsIntegerConstant(Source source) {
    return source == Source::Int32 || source == Source::Immediate;
}

/// The constant of the push.i or pushi.e at `at`.
template <Source S> [[gnu::always_inline]] inline int32_t IntegerConstant(const uint8_t* at) {
    static_assert(IsIntegerConstant(S));
    if constexpr (S == Source::Immediate)
        return VMWord_Immediate(VM_ReadWord(at));
    else
        return static_cast<int32_t>(VM_ReadWord(at + 4));
}

/// The run's end, with `result` computed; `kLength` bytes of code come before the instruction
/// that follows the run (the ret, for Return).
template <Then T, int32_t kLength>
VMNext Finish(uint8_t* sp, const VMRunStep* step, VMFrame* frame, const RValue& result) {
    if constexpr (T == Then::Return)
        return VM_ReturnStep(frame, sp, result, step + kLength / 4);
    else if constexpr (T == Then::Truncate)
        return {VMStack_Push(sp, static_cast<int32_t>(VM_TruncateReal(result.real))), step + kLength / 4 + 1};
    else
        return {VMStack_PushValue(sp, result), step + kLength / 4};
}

/// Apply of `Op` to `left` and `right`, then Finish.
template <Source B, typename Op, Then T, int32_t kLength>
[[gnu::always_inline]] inline VMNext ApplyAndFinish(uint8_t* sp, const VMRunStep* step, VMFrame* frame,
                                                    const VMRunStep* push, double left, double right) {
    return Finish<T, kLength>(sp, step, frame, RValue_MakeReal(Apply<B, Op>(push, left, right)));
}
/// ApplyAndFinish out of line, for a run whose own path then makes no call.
template <Source B, typename Op, Then T, int32_t kLength>
[[gnu::noinline]] VMNext ApplyAndFinishOutOfLine(uint8_t* sp, const VMRunStep* step, VMFrame* frame,
                                                 const VMRunStep* push, double left, double right) {
    return ApplyAndFinish<B, Op, T, kLength>(sp, step, frame, push, left, right);
}

/// Apply of `Op` to `left` and `right`, then Finish. A mod by a push.i constant that conv.v.i
/// truncates gives the whole remainder of a whole dividend as the int32 it is, without going
/// through a double and back (an index computed by i % n, say); any other dividend goes on out
/// of line, as its mod calls out.
template <Source B, typename Op, Then T, int32_t kLength>
[[gnu::always_inline]] inline VMNext ApplyThenFinish(uint8_t* sp, const VMRunStep* step, VMFrame* frame,
                                                     const VMRunStep* push, double left, double right) {
    if constexpr (T == Then::Truncate && B == Source::Int32 && std::is_same_v<Op, vm_number::Mod>) {
        uint32_t remainder;
        if (const uint64_t reciprocal = push[1].modReciprocal;
            reciprocal != 0 && vm_number::WholeModByConstant(left, static_cast<int32_t>(right), reciprocal,
                                                             &remainder)) [[likely]]
            return {VMStack_Push(sp, static_cast<int32_t>(remainder)), step + kLength / 4 + 1};
        return ApplyAndFinishOutOfLine<B, Op, T, kLength>(sp, step, frame, push, left, right);
    }
    return ApplyAndFinish<B, Op, T, kLength>(sp, step, frame, push, left, right);
}

/// ReadNumber of the right operand, which the push `B` `push` pushes, and whether `Op` takes
/// it: an integer constant is 0 or a whole number away from 0, which the integer tells.
template <Source B, typename Op>
[[gnu::always_inline]] inline bool ReadTakenNumber(RunAt push, const VMFrame* frame, double* number) {
    if constexpr (IsIntegerConstant(B)) {
        const int32_t constant = IntegerConstant<B>(push.at);
        *number = constant;
        return constant != 0 || Op::Takes(0.0);
    } else {
        return ReadNumber<B>(push, frame, number) && Op::Takes(*number);
    }
}

/// push A; push B; an operation of vm_number; then as `T` says.
template <Source A, Source B, typename Op, Then T> VORNAK_VM_STEP(NumberRun) {
    constexpr bool Jump = T == Then::PopThenJump || T == Then::PopThenJumpToCompare;
    constexpr bool Pop = T == Then::Pop || T == Then::PopThenGoOn || Jump;
    constexpr int32_t kOperation = kPushLength<A> + kPushLength<B>;
    const RunAt run = RunFrom(step);
    const uint8_t* const at = run.at;
    double left;
    double right;
    RValue* into = nullptr;
    if (!ReadNumber<A>(run, frame, &left) ||
        !ReadTakenNumber<B, Op>(run.After(kPushLength<A>), frame, &right)) [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    if constexpr (T == Then::Truncate)
        return ApplyThenFinish<B, Op, T, kOperation + 4>(sp, step, frame, step + kPushLength<A> / 4, left,
                                                         right);
    if constexpr (Pop) {
        // The pop moves a number into a slot that holds nothing to release (an array, which
        // it would write into, holds a reference); anything else goes the general way, which
        // keeps the run free of calls.
        const uint32_t index = step[(kOperation + 8) / 4].localIndex;
        if (!VM_FrameHoldsLocal(frame, index) || RValue_NeedsFree(frame->localSlots + index)) [[unlikely]]
            return VM_GeneralStep(sp, step, frame);
        into = frame->localSlots + index;
    }
    const RValue result = RValue_MakeReal(Apply<B, Op>(step + kPushLength<A> / 4, left, right));
    if constexpr (T == Then::CompareThenBranchIfFalse || T == Then::CompareThenBranchIfTrue) {
        // The result is compared, not kept: the set and the branch take it off again.
        int32_t constantLength = 0;
        const uint8_t* const constant = at + kOperation + 4;
        const double against = ConstantAt(constant, &constantLength);
        const uint8_t* const set = constant + constantLength;
        const VMRunStep* const branch = step + (kOperation + 4 + constantLength + 4) / 4;
        if (VM_CompareNumbers(VMWord_Mode(VM_ReadWord(set)), result.real, against) ==
            (T == Then::CompareThenBranchIfTrue))
            return VM_JumpStep(frame, sp, step, branch + VMWord_BranchDistance(VM_ReadWord(set + 4)) / 4);
        return {sp, branch + 1};
    } else if constexpr (Pop) {
        *into = result;
        const VMRunStep* const after = step + (kOperation + 4 + 8) / 4;
        if constexpr (Jump) {
            const VMRunStep* const target = after + VMWord_BranchDistance(VM_ReadWord(after->at)) / 4;
            if constexpr (T == Then::PopThenJumpToCompare) {
                if (!VM_CountJump()) [[likely]]
                    return target->run(sp, target, frame);
                return VM_PumpAtJump(frame, sp, after, target);
            } else {
                return VM_JumpStep(frame, sp, after, target);
            }
        } else {
            return VM_GoOn<T == Then::PopThenGoOn>(sp, after, frame);
        }
    } else {
        return Finish<T, kOperation + 4>(sp, step, frame, result);
    }
}

/// The truth of comparison `mode` (1-6, as set's) between two integers.
constexpr bool CompareIntegers(uint32_t mode, int64_t left, int64_t right) {
    switch (mode) {
    case 1:
        return left < right;
    case 2:
        return left <= right;
    case 3:
        return left == right;
    case 4:
        return left != right;
    case 5:
        return left >= right;
    default:
        return left > right;
    }
}

/// push A; push K; and; push C; set (mode `Mode`); bt or bf, with integer constants K and C
/// (push.i or pushi.e): a bit test. The mask and the comparison are known here, so the run
/// does in integers what NumberRun's And and compare do in doubles, to the same result. The
/// masked number is finite, so the difference from C is never NaN; and while the epsilon is
/// below 1, that difference is 0 exactly when the integers are equal (C is an int32, which a
/// double of another integer never rounds onto) and has their difference's sign otherwise.
template <Source A, Source K, Source C, uint32_t Mode, bool JumpWhenTrue> VORNAK_VM_STEP(BitTestRun) {
    static_assert(IsIntegerConstant(K) && IsIntegerConstant(C));
    constexpr int32_t kConstant = kPushLength<A> + kPushLength<K> + 4;
    constexpr int32_t kSet = kConstant + kPushLength<C>;
    const RunAt run = RunFrom(step);
    const uint8_t* const at = run.at;
    double left;
    if (!ReadNumber<A>(run, frame, &left)) [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    const int64_t masked = VM_TruncateReal(left) & IntegerConstant<K>(at + kPushLength<A>);
    const int32_t against = IntegerConstant<C>(at + kConstant);
    const bool truth =
        MathEpsilon >= 0 && MathEpsilon < 1
            ? CompareIntegers(Mode, masked, against)
            : VM_JudgeDifference(Mode, static_cast<double>(masked) - static_cast<double>(against));
    const VMRunStep* const branch = step + (kSet + 4) / 4;
    if (truth == JumpWhenTrue)
        return VM_JumpStep(frame, sp, step, branch + VMWord_BranchDistance(VM_ReadWord(at + kSet + 4)) / 4);
    return {sp, branch + 1};
}

/// push B; an operation of vm_number, with a number value on top of the stack; then as `T`
/// says (not Pop).
template <Source B, typename Op, Then T> VORNAK_VM_STEP(OperandRun) {
    static_assert(T != Then::Pop);
    const RValue left = VMStack_Load<RValue>(sp);
    double right;
    if (left.kind != KIND_NUMBER || !ReadTakenNumber<B, Op>(RunFrom(step), frame, &right)) [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    return ApplyThenFinish<B, Op, T, kPushLength<B> + 4>(sp + sizeof(RValue), step, frame, step, left.real,
                                                         right);
}

/// The fast form of the push of a value record from `S`.
template <Source S>
[[gnu::always_inline]] inline uint8_t* FastPush(uint32_t word, uint8_t* sp, const uint8_t* operand,
                                                VMFrame* frame) {
    static_assert(S == Source::Local || S == Source::Argument);
    if constexpr (S == Source::Local)
        return VM_FastPushLocal(word, sp, operand, frame);
    else
        return VM_FastPushArgument(word, sp, operand, frame);
}

/// push P of a number value (the sum a loop adds to, say), then NumberRun's push A; push B;
/// operation, whose number is left or truncated above it (`T` is Push or Truncate): a pair of
/// pushes that runs on into the number run. Anything else runs the push of P through its own
/// handler and goes on to the number run's own step.
template <Source P, Source A, Source B, typename Op, Then T> VORNAK_VM_STEP(PushThenNumberRun) {
    static_assert(T == Then::Push || T == Then::Truncate);
    constexpr int32_t kOperation = kPushLength<P> + kPushLength<A> + kPushLength<B>;
    const RunAt run = RunFrom(step);
    RValue pushed;
    double left;
    double right;
    if (!ReadNumberRecord<P>(run, frame, &pushed) ||
        !ReadNumber<A>(run.After(kPushLength<P>), frame, &left) ||
        !ReadTakenNumber<B, Op>(run.After(kPushLength<P> + kPushLength<A>), frame, &right)) [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    return ApplyThenFinish<B, Op, T, kOperation + 4>(VMStack_PushValue(sp, pushed), step, frame,
                                                     step + (kPushLength<P> + kPushLength<A>) / 4, left,
                                                     right);
}

/// push.i or pushi.e of a constant, then conv.i.v: the constant as a number value (an
/// argument of a call, say).
template <Source S> VORNAK_VM_STEP(ConstantValueRun) {
    double constant;
    ReadNumber<S>(RunFrom(step), frame, &constant);
    return {VMStack_PushValue(sp, RValue_MakeReal(constant)), step + (kPushLength<S> + 4) / 4};
}

/// The way of a run that starts with a push from `A` when its value is no number: the push's
/// fast form copies a value of another kind (a container below its key, say), and the next
/// instruction then takes its own step. Out of line, as the copy may call out.
template <Source A> [[gnu::noinline]] VORNAK_VM_STEP(PushFirstOfOtherKind) {
    if (uint8_t* const pushed = FastPush<A>(VM_ReadWord(step->at), sp, step->at + 4, frame))
        return {pushed, step + kPushLength<A> / 4};
    return VM_GeneralStep(sp, step, frame);
}

/// PushPairRun's second push, of a value that is no number, above the first (`above`), as the
/// push's fast form: a set `record` of another kind (an object below its key, say) is copied,
/// and the run goes on at `after`; no record or an unset one takes the push's own step,
/// `second`. Out of line, as the copy may call out.
[[gnu::noinline]] VMNext PushSecondOfOtherKind(uint8_t* above, const RValue* record, const VMRunStep* second,
                                               const VMRunStep* after) {
    if (record == nullptr || RValue_Kind(record) == KIND_UNSET) return {above, second};
    RValue copy;
    RValue_Copy(&copy, record);
    return {VMStack_PushValue(above, copy), after};
}

/// The collector's barrier for the copy of `object` just pushed, then the run goes on at
/// `after` with the stack at `sp`. Out of line, so that the run that pushed it makes no call.
[[gnu::noinline]] VMNext BarrierThenGoOn(WZObjectBase* object, uint8_t* sp, const VMRunStep* after) {
    g_valueObjectHooks.writeBarrier(object);
    return {sp, after};
}

/// push A; push B, of two values that are numbers (the arguments of a call, say), or of a
/// number then an object (a container below its key, say). Values of other kinds go on out of
/// line, so the run saves no registers. `Truncate`: a conv.v.i follows, which makes the second
/// number the int32 an index takes (a sum below the index of the element it adds, say); a
/// second value of another kind leaves the conv its own step.
template <Source A, Source B, bool Truncate> VORNAK_VM_STEP(PushPairRun) {
    const RunAt run = RunFrom(step);
    RValue first;
    RValue second;
    if (!ReadNumberRecord<A>(run, frame, &first)) [[unlikely]]
        return PushFirstOfOtherKind<A>(sp, step, frame);
    // Both are read before either is pushed: the compiler takes a store onto the stack to
    // change what the frame and the locals hold, and would read them all again.
    const RValue* record = nullptr;
    const bool found = FindPushedRecord<B>(run.After(kPushLength<A>), frame, &record);
    if (found) second = LoadRecord<B>(record);
    uint8_t* const above = VMStack_PushValue(sp, first);
    const VMRunStep* const after = step + (kPushLength<A> + kPushLength<B>) / 4;
    if (!found || second.kind != KIND_NUMBER) [[unlikely]] {
        // An object's copy is RValue_Copy's without its switch: the bits, and the collector's
        // barrier, which only records the object.
        if (found && RValue_Kind(&second) == KIND_OBJECT) {
            uint8_t* const pushed = VMStack_PushValue(above, second);
            if (second.obj == nullptr) return {pushed, after};
            return BarrierThenGoOn(second.obj, pushed, after);
        }
        return PushSecondOfOtherKind(above, found ? record : nullptr, step + kPushLength<A> / 4, after);
    }
    if constexpr (Truncate)
        return {VMStack_Push(above, static_cast<int32_t>(VM_TruncateReal(second.real))), after + 1};
    return {VMStack_PushValue(above, second), after};
}

/// push A; conv.v.i, of a number value: the int32 an index takes (a local that indexes an
/// element, say).
template <Source A> VORNAK_VM_STEP(TruncatedPushRun) {
    RValue value;
    if (!ReadNumberRecord<A>(RunFrom(step), frame, &value)) [[unlikely]]
        return PushFirstOfOtherKind<A>(sp, step, frame);
    return {VMStack_Push(sp, static_cast<int32_t>(VM_TruncateReal(value.real))),
            step + kPushLength<A> / 4 + 1};
}

/// VM_CompareNumbers in `mode` of `left` and `right`, which the push `B` pushes. A whole-number
/// constant is finite, so the difference is NaN only for a NaN on the left, which the fixing of
/// equal infinities leaves alone.
template <Source B> [[gnu::always_inline]] inline bool CompareWith(uint32_t mode, double left, double right) {
    if constexpr (IsIntegerConstant(B) || B == Source::Int64)
        return VM_JudgeDifference(mode, left - right);
    else
        return VM_CompareNumbers(mode, left, right);
}

/// push A; push B; set (mode `Mode`, 1-6); bt or bf. The mode is known here, so the compare
/// takes no switch: a loop's head is one. `GoOn`: without the jump, the run after the branch
/// follows at once (VM_ChainRuns).
template <Source A, Source B, uint32_t Mode, bool JumpWhenTrue, bool GoOn> VORNAK_VM_STEP(CompareBranchRun) {
    constexpr int32_t kSet = kPushLength<A> + kPushLength<B>;
    const RunAt run = RunFrom(step);
    const uint8_t* const at = run.at;
    double left;
    double right;
    if (!ReadNumber<A>(run, frame, &left) || !ReadNumber<B>(run.After(kPushLength<A>), frame, &right))
        [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    const VMRunStep* const branch = step + (kSet + 4) / 4;
    if (CompareWith<B>(Mode, left, right) == JumpWhenTrue)
        return VM_JumpStep(frame, sp, step, branch + VMWord_BranchDistance(VM_ReadWord(at + kSet + 4)) / 4);
    return VM_GoOn<GoOn>(sp, branch + 1, frame);
}

/// push B; set (modes 1-6); bt or bf, with a number value on top of the stack (the result of
/// a run before, say).
template <Source B, bool JumpWhenTrue> VORNAK_VM_STEP(OperandCompareBranchRun) {
    constexpr int32_t kSet = kPushLength<B>;
    const RValue left = VMStack_Load<RValue>(sp);
    double right;
    if (left.kind != KIND_NUMBER || !ReadNumber<B>(RunFrom(step), frame, &right)) [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    uint8_t* const above = sp + sizeof(RValue);
    const VMRunStep* const branch = step + (kSet + 4) / 4;
    if (CompareWith<B>(VMWord_Mode(VM_ReadWord(step->at + kSet)), left.real, right) == JumpWhenTrue)
        return VM_JumpStep(frame, above, step,
                           branch + VMWord_BranchDistance(VM_ReadWord(step->at + kSet + 4)) / 4);
    return {above, branch + 1};
}

/// One instruction of a candidate run, decoded.
struct Step {
    int32_t offset = 0;
    uint32_t word = 0;
    const uint8_t* operand = nullptr;
    VMHandler handler = nullptr;
};

/// The push source of `step`, or -1 for any other instruction.
int32_t SourceOf(const Step& step) {
    const uint32_t length = VM_InstructionLength(step.word);
    if (step.handler == VM_PushLocal && length == 8) return static_cast<int32_t>(Source::Local);
    if (step.handler == VM_PushArgumentFast && length == 8) return static_cast<int32_t>(Source::Argument);
    if (step.handler == Push && VMWord_Type1(step.word) == VM_TYPE_INT32 && length == 8)
        return static_cast<int32_t>(Source::Int32);
    if (step.handler == VM_PushImmediate && length == 4) return static_cast<int32_t>(Source::Immediate);
    if (step.handler == Push && VMWord_Type1(step.word) == VM_TYPE_DOUBLE && length == 12)
        return static_cast<int32_t>(Source::Double);
    // Beyond 2^53 the bitwise operations would see the double's rounding, not the integer.
    constexpr int64_t kExact = int64_t{1} << 53;
    if (step.handler == Push && VMWord_Type1(step.word) == VM_TYPE_INT64 && length == 12) {
        const int64_t constant = VMStack_Load<int64_t>(step.operand);
        if (constant >= -kExact && constant <= kExact) return static_cast<int32_t>(Source::Int64);
    }
    return -1;
}

/// The vm_number::Operation of `step` when its top operand has the type `source` pushes, or -1.
/// Shifts refuse an int64 beside a value record.
int32_t OperationOf(const Step& step, int32_t source) {
    if (VMWord_Type1(step.word) != PushedType(static_cast<Source>(source))) return -1;
    const int32_t operation = vm_number::OperationOf(step.word);
    const bool shift = operation == static_cast<int32_t>(vm_number::Operation::Shl) ||
                       operation == static_cast<int32_t>(vm_number::Operation::Shr);
    if (shift && static_cast<Source>(source) == Source::Int64) return -1;
    return operation;
}

/// Whether `step` is a set (modes 1-6) of a number value below what `source` pushes, and
/// `branch` a bt or bf.
bool ComparesThenBranches(const Step& step, int32_t source, const Step& branch) {
    const uint8_t opcode = VMWord_Opcode(branch.word);
    return VMWord_Opcode(step.word) == vm_op::kSet && VMWord_Mode(step.word) >= 1 &&
           VMWord_Mode(step.word) <= 6 && VMWord_Type2(step.word) == VM_TYPE_VARIABLE &&
           VMWord_Type1(step.word) == PushedType(static_cast<Source>(source)) &&
           (opcode == vm_op::kBranchTrue || opcode == vm_op::kBranchFalse);
}

bool PopsIntoLocal(const Step& step) {
    constexpr uint32_t kPlainLocal = vm_var::kCodeInWord | vm_var::kNoIndex;
    return step.handler == VM_PopLocalFast && VM_InstructionLength(step.word) == 8 &&
           (VM_ReadWord(step.operand) & kPlainLocal) == kPlainLocal;
}

using Operations = vm_number::Operations;
constexpr size_t kOperationCount = vm_number::kOperationCount;

/// A table of steps over every combination of template arguments, indexed by the flat
/// position of the combination (the first argument varies slowest).
template <size_t Count, typename Make> constexpr std::array<VMStepHandler, Count> HandlerTableOf(Make make) {
    return [&]<size_t... I>(std::index_sequence<I...>) {
        return std::array<VMStepHandler, Count>{make(std::integral_constant<size_t, I>{})...};
    }
    (std::make_index_sequence<Count>{});
}

// Runs that start with a push of a value record have a local or an argument first.
constexpr size_t kValueSources = 2;

/// By the index NumberRunAt gives, for each Then.
constexpr auto kNumberRuns = HandlerTableOf<kThenCount * kValueSources * kSourceCount *
                                            kOperationCount>([](auto i) {
    constexpr size_t kPerThen = kValueSources * kSourceCount * kOperationCount;
    constexpr size_t A = i % kPerThen / (kSourceCount * kOperationCount);
    constexpr size_t B = i / kOperationCount % kSourceCount;
    return NumberRun<static_cast<Source>(A), static_cast<Source>(B),
                     std::tuple_element_t<i % kOperationCount, Operations>, static_cast<Then>(i / kPerThen)>;
});

/// The ends an operand run takes, in the order of its table.
constexpr Then kOperandThens[] = {Then::Push, Then::Return, Then::Truncate};

/// By end, source and operation.
constexpr auto kOperandRuns =
    HandlerTableOf<std::size(kOperandThens) * kSourceCount * kOperationCount>([](auto i) {
        constexpr size_t kPerThen = kSourceCount * kOperationCount;
        constexpr Then kThen = kOperandThens[i / kPerThen];
        return OperandRun<static_cast<Source>(i % kPerThen / kOperationCount),
                          std::tuple_element_t<i % kOperationCount, Operations>, kThen>;
    });

/// The ends a push-then-number run takes, in the order of its table.
constexpr Then kPushThenNumberThens[] = {Then::Push, Then::Truncate};

/// By end, pushed source, the number run's first source, its second source and operation.
constexpr auto kPushThenNumberRuns =
    HandlerTableOf<std::size(kPushThenNumberThens) * kValueSources * kValueSources * kSourceCount *
                   kOperationCount>([](auto i) {
        constexpr size_t kPerThen = kValueSources * kValueSources * kSourceCount * kOperationCount;
        constexpr size_t P = i % kPerThen / (kValueSources * kSourceCount * kOperationCount);
        constexpr size_t A = i / (kSourceCount * kOperationCount) % kValueSources;
        constexpr size_t B = i / kOperationCount % kSourceCount;
        return PushThenNumberRun<static_cast<Source>(P), static_cast<Source>(A), static_cast<Source>(B),
                                 std::tuple_element_t<i % kOperationCount, Operations>,
                                 kPushThenNumberThens[i / kPerThen]>;
    });

/// By first source, second source, mode (1-6) and branch.
constexpr auto kCompareRuns = HandlerTableOf<kValueSources * kSourceCount * 6 * 2 * 2>([](auto i) {
    return CompareBranchRun<static_cast<Source>(i / (kSourceCount * 24)),
                            static_cast<Source>(i / 24 % kSourceCount), static_cast<uint32_t>(i / 4 % 6 + 1),
                            i / 2 % 2 == 1, i % 2 == 1>;
});

constexpr auto kOperandCompareRuns = HandlerTableOf<kSourceCount * 2>(
    [](auto i) { return OperandCompareBranchRun<static_cast<Source>(i / 2), i % 2 == 1>; });

/// By first source, second source and whether a conv.v.i follows.
constexpr auto kPairRuns = HandlerTableOf<kValueSources * kValueSources * 2>([](auto i) {
    return PushPairRun<static_cast<Source>(i / (kValueSources * 2)),
                       static_cast<Source>(i / 2 % kValueSources), i % 2 == 1>;
});

constexpr auto kTruncatedPushRuns =
    HandlerTableOf<kValueSources>([](auto i) { return TruncatedPushRun<static_cast<Source>(i())>; });

/// By the index BitTestRunAt gives.
constexpr Source IntegerSourceAt(size_t index) {
    return index == 0 ? Source::Int32 : Source::Immediate;
}
constexpr auto kBitTestRuns = HandlerTableOf<kValueSources * 2 * 2 * 6 * 2>([](auto i) {
    return BitTestRun<static_cast<Source>(i / 48), IntegerSourceAt(i / 24 % 2), IntegerSourceAt(i / 12 % 2),
                      static_cast<uint32_t>(i / 2 % 6 + 1), i % 2 == 1>;
});

/// The bit test starting with a push from `first` (a local or an argument) in `steps`, or null
/// when they are no push, push.i or pushi.e mask, and, integer constant, set and branch.
VMStepHandler BitTestRunOf(int32_t first, const Step* steps, int32_t count) {
    const int32_t mask = SourceOf(steps[1]);
    const int32_t constant = count >= 6 ? SourceOf(steps[3]) : -1;
    if (mask < 0 || constant < 0 || !IsIntegerConstant(static_cast<Source>(mask)) ||
        !IsIntegerConstant(static_cast<Source>(constant)) ||
        OperationOf(steps[2], mask) != static_cast<int32_t>(vm_number::Operation::And) ||
        !ComparesThenBranches(steps[4], constant, steps[5]))
        return nullptr;
    const auto integer = [](int32_t source) {
        return static_cast<Source>(source) == Source::Int32 ? 0u : 1u;
    };
    const size_t at = (((static_cast<size_t>(first) * 2 + integer(mask)) * 2 + integer(constant)) * 6 +
                       VMWord_Mode(steps[4].word) - 1) *
                          2 +
                      (VMWord_Opcode(steps[5].word) == vm_op::kBranchTrue ? 1 : 0);
    return kBitTestRuns[at];
}

size_t NumberRunAt(Then then, int32_t first, int32_t second, int32_t operation) {
    return ((static_cast<size_t>(then) * kValueSources + static_cast<size_t>(first)) * kSourceCount +
            static_cast<size_t>(second)) *
               kOperationCount +
           static_cast<size_t>(operation);
}

/// ret.v, which returns the value record on top of the stack.
bool ReturnsValue(const Step& step) {
    return step.handler == VM_Return && VMWord_Type1(step.word) == VM_TYPE_VARIABLE;
}

/// conv.v.i, which truncates the number value on top to an int32.
bool Truncates(const Step& step) {
    return step.handler == VM_ConvNumberToIntFast && VM_InstructionLength(step.word) == 4;
}

/// Whether `source` pushes a constant that ConstantAt reads.
bool IsCompareConstant(int32_t source) {
    const auto pushed = static_cast<Source>(source);
    return pushed == Source::Int32 || pushed == Source::Immediate || pushed == Source::Double;
}

/// What the `count` instructions from `steps` after a computed number do with it.
Then ThenOf(const Step* steps, int32_t count) {
    if (count <= 0) return Then::Push;
    if (PopsIntoLocal(steps[0]))
        return count >= 2 && VMWord_Opcode(steps[1].word) == vm_op::kBranch ? Then::PopThenJump : Then::Pop;
    if (const int32_t constant = SourceOf(steps[0]); count >= 3 && constant >= 0 &&
                                                     IsCompareConstant(constant) &&
                                                     ComparesThenBranches(steps[1], constant, steps[2]))
        return VMWord_Opcode(steps[2].word) == vm_op::kBranchTrue ? Then::CompareThenBranchIfTrue
                                                                  : Then::CompareThenBranchIfFalse;
    if (Truncates(steps[0])) return Then::Truncate;
    return ReturnsValue(steps[0]) ? Then::Return : Then::Push;
}

/// The place in kOperandThens of what the `count` instructions from `steps` after an operand
/// run's number do with it.
size_t OperandThenOf(const Step* steps, int32_t count) {
    if (count <= 0) return 0;
    if (ReturnsValue(steps[0])) return 1;
    return Truncates(steps[0]) ? 2 : 0;
}

/// Whether `push` pushes an int32 constant that `convert`, a conv.i.v, makes a number value.
bool ConvertsConstant(const Step& push, const Step& convert) {
    const auto pushed = static_cast<Source>(SourceOf(push));
    return (pushed == Source::Int32 || pushed == Source::Immediate) &&
           convert.handler == VM_ConvIntToValueFast && VM_InstructionLength(convert.word) == 4;
}

/// The push-then-number run of a push from `pushed` (a local or an argument) then the number
/// run in `steps` (from a local or an argument), or null when they are no such run or it ends
/// other than by leaving or truncating its number.
VMStepHandler PushThenNumberRunOf(int32_t pushed, const Step* steps, int32_t count) {
    const int32_t first = SourceOf(steps[0]);
    const int32_t second = count >= 3 ? SourceOf(steps[1]) : -1;
    if (first < 0 || second < 0 || PushedType(static_cast<Source>(first)) != VM_TYPE_VARIABLE) return nullptr;
    const int32_t operation = OperationOf(steps[2], second);
    if (operation < 0) return nullptr;
    const Then then = ThenOf(&steps[3], count - 3);
    const auto end = std::find(std::begin(kPushThenNumberThens), std::end(kPushThenNumberThens), then);
    if (end == std::end(kPushThenNumberThens)) return nullptr;
    return kPushThenNumberRuns[(((static_cast<size_t>(end - std::begin(kPushThenNumberThens)) *
                                      kValueSources +
                                  static_cast<size_t>(pushed)) *
                                     kValueSources +
                                 static_cast<size_t>(first)) *
                                    kSourceCount +
                                static_cast<size_t>(second)) *
                                   kOperationCount +
                               static_cast<size_t>(operation)];
}

VMStepHandler ConstantValueRunOf(int32_t source) {
    return static_cast<Source>(source) == Source::Int32 ? ConstantValueRun<Source::Int32>
                                                        : ConstantValueRun<Source::Immediate>;
}

using RunSteps = std::array<Step, 6>;

/// The instructions from `offset` that a run may take in (up to six, none that can go on at
/// the code's end); answers how many.
int32_t GatherSteps(const VMBuffer& buffer, int32_t offset, RunSteps* steps) {
    int32_t count = 0;
    for (int32_t at = offset; count < 6 && at < buffer.size && !VM_ContinuesAtEnd(buffer, at); ++count) {
        Step& step = (*steps)[static_cast<size_t>(count)];
        step.offset = at;
        step.word = VM_ReadWord(buffer.code + at);
        step.operand = buffer.code + at + 4;
        step.handler = buffer.handlers[buffer.index[at / 4]];
        at += static_cast<int32_t>(VM_InstructionLength(step.word));
    }
    return count;
}

/// The compare run of `count` gathered steps that push from `first` and `second`, going on
/// without the jump when `goOn`, or null.
VMStepHandler CompareRunOf(const RunSteps& steps, int32_t count, int32_t first, int32_t second, bool goOn) {
    if (count < 4 || !ComparesThenBranches(steps[2], second, steps[3])) return nullptr;
    return kCompareRuns[(((static_cast<size_t>(first) * kSourceCount + static_cast<size_t>(second)) * 6 +
                          VMWord_Mode(steps[2].word) - 1) *
                             2 +
                         (VMWord_Opcode(steps[3].word) == vm_op::kBranchTrue ? 1 : 0)) *
                            2 +
                        (goOn ? 1 : 0)];
}

/// The sources of the two pushes that start `steps` when both push from somewhere and the
/// first pushes a value record, as the runs of two pushed operands need; false otherwise.
bool PushesTwoOperands(const RunSteps& steps, int32_t count, int32_t* first, int32_t* second) {
    *first = count >= 2 ? SourceOf(steps[0]) : -1;
    *second = count >= 3 ? SourceOf(steps[1]) : -1;
    return *first >= 0 && *second >= 0 && PushedType(static_cast<Source>(*first)) == VM_TYPE_VARIABLE;
}

/// Whether the jump `branch` leads to a compare run (a loop's head), which then is that
/// instruction's step.
bool JumpsToCompareRun(const VMBuffer& buffer, const Step& branch) {
    const int32_t target = branch.offset + VMWord_BranchDistance(branch.word);
    if (target < 0 || target >= buffer.size || VM_ContinuesAtEnd(buffer, target)) return false;
    RunSteps steps{};
    const int32_t count = GatherSteps(buffer, target, &steps);
    int32_t first;
    int32_t second;
    return PushesTwoOperands(steps, count, &first, &second) &&
           CompareRunOf(steps, count, first, second, false);
}

/// The run for the instructions at an offset, and what VM_ChainRuns needs of it.
struct RunChoice {
    VMStepHandler run = nullptr;
    /// The run's form that goes on into the run at `goOnAt` at once; null when it has none.
    VMStepHandler goingOn = nullptr;
    int32_t goOnAt = 0;
    /// The run runs the target of its jump at once.
    bool runsTarget = false;
};

/// VM_ChooseRunStep's choice at `offset`.
RunChoice ChooseRun(const VMBuffer& buffer, int32_t offset) {
    RunSteps steps{};
    const int32_t count = GatherSteps(buffer, offset, &steps);
    if (count < 2) return {};
    const int32_t first = SourceOf(steps[0]);
    if (first < 0) return {};
    int32_t second;
    int32_t ignored;
    // Runs that start with a push of a value record: both operands come from pushes.
    if (PushesTwoOperands(steps, count, &ignored, &second)) {
        if (const VMStepHandler compare = CompareRunOf(steps, count, first, second, false))
            return {compare, CompareRunOf(steps, count, first, second, true), steps[3].offset + 4};
        if (const VMStepHandler bitTest = BitTestRunOf(first, steps.data(), count)) return {bitTest};
        const int32_t operation = OperationOf(steps[2], second);
        if (operation >= 0) {
            Then then = ThenOf(&steps[3], count - 3);
            if (then == Then::PopThenJump && JumpsToCompareRun(buffer, steps[4]))
                return {kNumberRuns[NumberRunAt(Then::PopThenJumpToCompare, first, second, operation)],
                        nullptr, 0, true};
            const VMStepHandler run = kNumberRuns[NumberRunAt(then, first, second, operation)];
            if (then != Then::Pop) return {run};
            return {run, kNumberRuns[NumberRunAt(Then::PopThenGoOn, first, second, operation)],
                    steps[3].offset + 8};
        }
        if (PushedType(static_cast<Source>(second)) == VM_TYPE_VARIABLE) {
            if (const VMStepHandler run = PushThenNumberRunOf(first, &steps[1], count - 1)) return {run};
            const bool truncates = count >= 3 && Truncates(steps[2]);
            return {kPairRuns[(static_cast<size_t>(first) * kValueSources + static_cast<size_t>(second)) * 2 +
                              (truncates ? 1 : 0)]};
        }
    }
    if (PushedType(static_cast<Source>(first)) == VM_TYPE_VARIABLE && Truncates(steps[1]))
        return {kTruncatedPushRuns[static_cast<size_t>(first)]};
    if (count >= 3 && ComparesThenBranches(steps[1], first, steps[2]))
        return {kOperandCompareRuns[static_cast<size_t>(first) * 2 +
                                    (VMWord_Opcode(steps[2].word) == vm_op::kBranchTrue ? 1 : 0)]};
    const int32_t operation = OperationOf(steps[1], first);
    if (operation < 0) return {ConvertsConstant(steps[0], steps[1]) ? ConstantValueRunOf(first) : nullptr};
    return {kOperandRuns[(OperandThenOf(&steps[2], count - 2) * kSourceCount + static_cast<size_t>(first)) *
                             kOperationCount +
                         static_cast<size_t>(operation)]};
}

} // namespace

VMStepHandler VM_ChooseRunStep(const VMBuffer& buffer, int32_t offset) {
    return ChooseRun(buffer, offset).run;
}

void VM_ChainRuns(const VMBuffer& buffer, VMRunStep* steps) {
    // How many runs the step at each word goes on through at once; -1: a step that no run goes
    // on into (no run, or one that runs a jump's target at once, where a loop could close).
    std::vector<int8_t> depth(static_cast<size_t>(buffer.size / 4) + 1, -1);
    for (int32_t word = buffer.size / 4 - 1; word >= 0; --word) {
        VMRunStep& step = steps[word];
        // Words inside an instruction have no step.
        if (step.run == nullptr) continue;
        const RunChoice choice = ChooseRun(buffer, word * 4);
        if (choice.run == nullptr || choice.run != step.run || choice.runsTarget) continue;
        depth[static_cast<size_t>(word)] = 0;
        const int8_t next = choice.goingOn != nullptr ? depth[static_cast<size_t>(choice.goOnAt / 4)] : -1;
        if (next < 0 || next >= kVMChainDepth) continue;
        step.run = choice.goingOn;
        depth[static_cast<size_t>(word)] = static_cast<int8_t>(next + 1);
    }
}

} // namespace vornak
