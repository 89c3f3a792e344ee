#pragma once

#include <cstdint>

#include "engine/vm/bytecode/vm_buffer.h"

/// Steps for short runs of instructions that ordinary code repeats (a number local assigned
/// from two numbers, then perhaps a jump, two numbers pushed and combined, then left, returned,
/// truncated to an index or compared with a constant that branches, or just pushed, the second
/// perhaps truncated to an index, a number pushed truncated to an index, a compare of two
/// numbers that branches).
/// Preparation stores one at the run's first instruction for the plain run loop only; the
/// debug loop keeps dispatching every instruction. A run step does the whole run's work
/// when every value it reads is a number and every slot it writes takes a number in place,
/// which gives the same values, stack and jumps as the run's own handlers. Anything else runs
/// the first instruction through its own handler, so messages and errors stay the same.
namespace vornak {

/// The run step for the instructions at `offset` of a buffer whose per-instruction handler and
/// index tables are built, or null when no run form starts there. No run takes in an
/// instruction that can go on at the code's end (VM_ChooseStep).
VMStepHandler VM_ChooseRunStep(const VMBuffer& buffer, int32_t offset);

/// The most runs a run goes on through at once (VM_ChainRuns).
inline constexpr int8_t kVMChainDepth = 3;
/// Lets runs go on into the run after them at once, which spares turns of the run loop, in the
/// `steps` of a buffer whose steps are chosen (VM_ChooseStep). From the code's end back, a run
/// that assigns a local, or a compare that branches and falls through, takes its going-on form
/// when the run it falls through to runs no jump's target at once and goes on through fewer
/// than kVMChainDepth runs itself. Chains go forward in the code only, so they nest a bounded
/// depth in every build, also one whose compiler keeps each going on as a call.
void VM_ChainRuns(const VMBuffer& buffer, VMRunStep* steps);

} // namespace vornak
