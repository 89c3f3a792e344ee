#pragma once

#include <cstdint>

#include "engine/vm/bytecode/vm_buffer.h"

/// Steps for short runs of instructions that ordinary code repeats (a number local assigned
/// from two numbers, then perhaps a jump, two numbers pushed and combined, then left, returned,
/// truncated to an index or compared with a constant that branches, or just pushed, a compare
/// of two numbers that branches).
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

} // namespace vornak
