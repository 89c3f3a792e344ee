#pragma once

#include <cstdint>

#include "engine/vm/stack/vm_frame.h"

/// Releasing what a level of a run leaves on the interpreter stack when it ends early: a
/// return from inside a with body or an expression, a run stopped by an error, a script
/// exception unwinding to its handler. Main thread only.
namespace vornak {

/// Releases (once each) the strings, values and with records that the running level of
/// `frame` holds at addresses from `sp` up to `limit` (at most its call record). The level
/// stands at frame->currentOffset. Unless the frame is stopped or a script exception unwinds,
/// that instruction has completed and the stack is the one it leaves; a handler that stopped
/// the run leaves either the stack its instruction found, or that stack less the values it
/// took, or the stack the instruction leaves when it completes. A stack that fits none of
/// these is left alone: a leak, never a release of something that is not a reference.
void VM_ReleaseLevelValues(const VMFrame* frame, uint8_t* sp, const uint8_t* limit);

/// Where the running level's stack stood when its instruction (frame->currentOffset) started;
/// null when the code never reaches that instruction.
uint8_t* VM_StackAtInstruction(const VMFrame* frame);

/// Frees the instance list of the with record at `at`.
void VM_ReleaseWithRecord(uint8_t* at);

} // namespace vornak
