#include "engine/vm/debug/vm_debug_loop.h"

#include "engine/core/timing/timing.h"
#include "engine/vm/bytecode/vm_breakpoints.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/debug/debug_link.h"
#include "engine/vm/profiler/profiler.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

/// Instructions between looks at the clock, and the time between polls of the link.
constexpr int32_t kPollInstructions = 20000;
constexpr int64_t kPollMicros = 500000;

int32_t g_instructionCount = 0;
int64_t g_lastPoll = 0;

/// Long runs keep the link answering.
void PollDebugger() {
    if (++g_instructionCount < kPollInstructions) return;
    g_instructionCount = 0;
    const int64_t now = Timing_Time();
    if (now - g_lastPoll <= kPollMicros) return;
    g_lastPoll = now;
    Debug_Tick();
}

/// Stops in the debugger with the breakpoint words taken out, so the instruction at the halt
/// reads as it was compiled.
void Halt() {
    Profiler_SetPaused(true);
    VM_LiftBreakpoints();
    Debug_BreakLoop();
}

} // namespace

uint8_t* VM_RunLoopDebug(VMFrame* frame, uint8_t* sp) {
    for (;;) {
        while (frame->pc < frame->CodeSize()) {
            const int32_t offset = frame->pc;
            frame->currentOffset = offset;
            if (Debugger_IsConnected()) PollDebugger();
            uint32_t word = VM_ReadWord(frame->buffer->code + offset);
            bool halt = Debug_StepEnds(frame);
            if (word == kVMArmedBreakWord && !halt) {
                halt = Debug_BreakpointHolds(frame->buffer->code + offset);
                // A breakpoint whose condition is false runs its own instruction.
                if (!halt) word = VM_FindBreakpoint(frame->buffer->code + offset)->savedWord;
            }
            if (halt) {
                Halt();
                word = VM_ReadWord(frame->buffer->code + offset);
            }
            frame->pc = offset + static_cast<int32_t>(VM_InstructionLength(word));
            sp = frame->StepAt(offset)->handler(word, sp, frame->buffer->code + offset + 4, frame);
            if (halt) VM_ResumeBreakpoints();
            if (VM_Unwind().active) [[unlikely]]
                sp = VM_CatchOrStop(frame, sp);
            if (sp > frame->callRecord) [[unlikely]] {
                VM_Error(frame, "Stack underflow at offset %d of %s", offset, frame->name);
                return frame->callRecord;
            }
        }
        if (frame->stopped) return VM_LeaveCalls(frame, sp);
        if (frame->callDepth <= 0) return sp;
        sp = VM_EndOfCode(frame, sp);
    }
}

} // namespace vornak
