#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"
#include "engine/vm/bytecode/vm_buffer.h"
#include "engine/vm/bytecode/vm_instruction.h"

/// The plain run loop's steps (VMStepHandler). A step's fast path keeps the pc in the step
/// pointers it passes on; the frame's pc and current offset are written only where the code
/// leaves that path: the general step, calls and returns, jumps that let the window handle its
/// messages, and the code's end. Main thread only.
namespace vornak {

#define VORNAK_VM_STEP(name) VMNext name(uint8_t* sp, const VMRunStep* step, VMFrame* frame)

/// Runs the step's instruction through its own handler, with the frame's pc and current offset
/// set as the debug loop sets them, then goes on where the frame's pc says (VM_Resume, vm_execute.h). Every
/// fast step that does not apply ends here, so messages and errors stay the handler's own.
VORNAK_VM_STEP(VM_GeneralStep);
/// The step at the code's end: a stopped frame leaves its calls, the entry level ends the run,
/// a called script that ends without ret gives its caller the number 0.
VORNAK_VM_STEP(VM_EndStep);

/// The step preparation stores for the instruction at `offset` of a buffer whose handler and
/// index tables are built: a short run's (vm_runs.h), a fast form of the instruction, or the
/// general step. An instruction that can go on at the code's end, and every run that would
/// contain one, takes the general step: the run then ends with the frame standing at the last
/// instruction it ran, which is where the release of what the level left behind looks.
VMStepHandler VM_ChooseStep(const VMBuffer& buffer, int32_t offset);
/// Whether `step` is the step of a number handler's instruction followed by a pop into a local
/// (`s = s + f(x)`, say), which runs on into a run at most: a run before it may run it at once
/// and still nest a bounded depth (a run goes on through kVMChainDepth runs at most).
bool VM_IsNumbersThenPopStep(VMStepHandler step);
/// Whether the instruction at `offset` (which does not start at the code's end) takes such a step.
bool VM_NumbersThenPopAt(const VMBuffer& buffer, int32_t offset);
/// How a run whose next step is `after` goes on with the stack at `sp`: when `RunOn` (chosen
/// where VM_NumbersThenPopAt answers true), by running that step at once, sparing a turn of the
/// run loop; otherwise by handing it back.
template <bool RunOn>
[[gnu::always_inline]] inline VMNext VM_GoOn(uint8_t* sp, const VMRunStep* after, VMFrame* frame) {
    if constexpr (RunOn)
        return after->run(sp, after, frame);
    else
        return {sp, after};
}
/// Whether the instruction at `offset` can go on at the code's end (falling through or jumping).
bool VM_ContinuesAtEnd(const VMBuffer& buffer, int32_t offset);

/// Counts a jump; every 4096th answers true, and the window then handles its messages.
namespace detail {
inline uint32_t g_vmJumps = 0;
}
inline bool VM_CountJump() {
    return (++detail::g_vmJumps & 4095) == 0;
}
/// The out-of-line side of VM_JumpStep: the frame stands at `from` with its pc at `target`
/// while the window handles its messages, which may stop the run.
VMNext VM_PumpAtJump(VMFrame* frame, uint8_t* sp, const VMRunStep* from, const VMRunStep* target);
/// b: the jump (counted as VM_CountJump says), then the target's step at once.
VORNAK_VM_STEP(VM_BranchStep);
/// `target`, or where it leads when it is a plain jump (b) taking its fast step: a jump onto a
/// jump, as a loop's test that skips to the loop's closing jump makes, then takes one step.
inline const VMRunStep* VM_ThroughBranch(const VMRunStep* target) {
    return target->run == VM_BranchStep ? target + VMWord_BranchDistance(VM_ReadWord(target->at)) / 4
                                        : target;
}
/// A jump taken by the step `from` to the step `target`.
inline VMNext VM_JumpStep(VMFrame* frame, uint8_t* sp, const VMRunStep* from, const VMRunStep* target) {
    if (!VM_CountJump()) [[likely]]
        return {sp, VM_ThroughBranch(target)};
    return VM_PumpAtJump(frame, sp, from, target);
}

/// call.i of a script whose code is prepared, with its arguments on the stack: the callee's
/// first step follows at once. Anything else takes the general call.
VORNAK_VM_STEP(VM_CallScriptStep);
/// popz.v.
VORNAK_VM_STEP(VM_DropValueStep);
/// pop.v.v into a local without an index.
VORNAK_VM_STEP(VM_PopLocalStep);
/// ret.v (VM_ReturnStep of the value record on top).
VORNAK_VM_STEP(VM_ReturnValueStep);
/// ret of `value` by the step `at` with the stack at `sp` (the value already taken off). From a
/// call level whose stack holds nothing more the caller goes on at once, past its popz.v when
/// it drops a value that holds nothing to release and past its pop into a local that takes the
/// value in place; the entry level and a level that leaves values behind take the general
/// return.
VMNext VM_ReturnStep(VMFrame* frame, uint8_t* sp, RValue value, const VMRunStep* at);

} // namespace vornak
