#pragma once

#include <cstdint>

namespace vornak {

struct VMFrame;

/// The run loop used while a debugger is attached: it reads each instruction word from the code
/// (so breakpoint words take effect), halts in the debugger at breakpoints and steps, and polls
/// the link during long runs. Answers the final stack pointer, as the plain loop does.
uint8_t* VM_RunLoopDebug(VMFrame* frame, uint8_t* sp);

} // namespace vornak
