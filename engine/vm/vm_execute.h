#pragma once

#include <cstdint>

#include "engine/core/report/error_report.h"
#include "engine/core/values/rvalue.h"
#include "engine/vm/stack/vm_frame.h"

/// Running bytecode: the bridge from native code into the interpreter, its frames and the two
/// run loops. Main thread only; the frame chain and the argument globals are plain globals.
namespace vornak {

class CCode;
class CInstance;
class WZObjectBase;

/// Runs `buffer` (prepared here; refused code is a runtime error) as the code named `name`.
/// `result` (may be null) receives the value left on top of the stack; `locals` (may be null)
/// is an existing locals object to use; the `count` values of `arguments` are copied onto the
/// interpreter stack.
void VM_ExecuteBuffer(VMBuffer* buffer, const char* name, CInstance* self, CInstance* other, RValue* result,
                      WZObjectBase* locals, int32_t count, const RValue* arguments);
/// VM_ExecuteBuffer for a code record that owns bytecode.
void VM_Execute(CCode* code, CInstance* self, CInstance* other, RValue* result, WZObjectBase* locals,
                int32_t count, const RValue* arguments);

/// Reports an interpreter runtime error. In soft-error mode: sets the code-error flag and stops
/// the frame's current run after the running instruction. Otherwise: the framed report, then
/// the process ends with exit code -1.
void VM_Error(VMFrame* frame, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// Pops one script call level, whose stack ends at `sp`, and answers where the caller's stack
/// continues. What the level still holds on its stack is released; the caller then stands at
/// its call instruction (frame->currentOffset).
uint8_t* VM_FrameReturn(VMFrame* frame, uint8_t* sp);
/// Bytes kept free past what code was proven to push: a ret at the entry level widens its
/// value to a whole value record, and handlers that stop the run may push a placeholder.
inline constexpr int32_t kVMStackSlack = 64;
/// What a run or call of `buffer` needs below its arguments: its call record and the stack its
/// code was proven to use.
inline int32_t VM_RoomForCode(const VMBuffer* buffer) {
    return static_cast<int32_t>(kVMCallRecordSize) + buffer->stackBytes + kVMStackSlack;
}
/// Reports "Stack overflow detected" (loudly, even in soft-error mode) and ends the process.
[[noreturn]] void VM_StackOverflow(const VMFrame* frame);
/// VM_EnsureStack's move to a larger block.
uint8_t* VM_GrowStack(uint8_t* sp, VMFrame* frame, int32_t needed);
/// Makes room for `needed` bytes below `sp` (a call record and what the callee's code was proven
/// to push), moving the stack to a larger block when fewer are left; answers the (possibly
/// moved) stack pointer.
inline uint8_t* VM_EnsureStack(uint8_t* sp, VMFrame* frame, int32_t needed) {
    return sp - frame->stackBlock >= needed ? sp : VM_GrowStack(sp, frame, needed);
}
/// Switches `frame` to the script `code` whose `count` arguments lie at `sp` (the first on top)
/// and answers the stack pointer at the new call record. A script without bytecode gives the
/// number 0 in place of its arguments.
uint8_t* VM_CallScript(uint8_t* sp, VMFrame* frame, CCode* code, int32_t count);

/// A run loop: runs `frame` from its pc and answers the final stack pointer.
using VMRunLoop = uint8_t* (*)(VMFrame* frame, uint8_t* sp);
/// The loop that runs code in place of the plain one while a debugger is attached (null: the
/// plain one runs). The debugger link installs its own when a debugger connects.
void VM_SetAttachedRunLoop(VMRunLoop loop);
/// Where both loops continue when a called script's code ends without ret (call depth above 0):
/// back in the caller, with the number 0 pushed as the result.
uint8_t* VM_EndOfCode(VMFrame* frame, uint8_t* sp);
/// How both loops end a stopped frame: it returns from every call level, releasing what each
/// holds, and its code stays ended. Answers the entry level's stack pointer.
uint8_t* VM_LeaveCalls(VMFrame* frame, uint8_t* sp);
/// A script exception on its way to a try block. While `active`, after the running instruction
/// the `catching` frame returns from its calls down to the level whose call record lies
/// `levelDistance` from the stack end, releases what that level pushed since the block
/// started (`resumeDistance` from the stack end), pushes a copy of `*value` and goes on at
/// `handlerOffset`; every other frame unwinds its calls and stops, so that its caller sees the
/// exception in turn.
struct VMUnwind {
    bool active = false;
    VMFrame* catching = nullptr;
    int64_t levelDistance = 0;
    int64_t resumeDistance = 0;
    int32_t handlerOffset = 0;
    const RValue* value = nullptr;
};
namespace detail {
inline VMUnwind g_vmUnwind;
}
inline VMUnwind& VM_Unwind() {
    return detail::g_vmUnwind;
}
/// After an instruction that left an unwind active: the catching frame resumes with the
/// exception pushed; any other frame unwinds its calls and stops. Both run loops call it.
uint8_t* VM_CatchOrStop(VMFrame* frame, uint8_t* sp);
/// After the frame's own state changed (a handler ran, a call level ended): a script exception
/// takes effect, then the run goes on at the frame's pc. Inline: every step that leaves its
/// fast path goes on through it.
inline VMNext VM_Resume(VMFrame* frame, uint8_t* sp) {
    if (detail::g_vmUnwind.active) [[unlikely]]
        sp = VM_CatchOrStop(frame, sp);
    return {sp, frame->StepAt(frame->pc)};
}

/// The innermost running frame, or null.
VMFrame* VM_CurrentFrame();

/// Start-up step "VM Init": the breakpoint table and the polling counter.
void VM_Init();
/// While on, every run and script call of the interpreter prints its code's name on the debug
/// console ("-trace").
void VM_SetTrace(bool on);
namespace detail {
inline bool g_vmTrace = false;
}

/// Nested VM_Execute frames allowed before the native stack would run out.
inline constexpr int32_t kVMMaxNestedFrames = 256;
/// The interpreter stack never grows past this many bytes.
inline constexpr int32_t kVMMaxStackSize = 16 * 1024 * 1024;

/// Installs the interpreter into the call path (code records that own bytecode run in it) and
/// into the error report (VM_ErrorContext).
void VM_Install();
/// Where the innermost running frame stands: its code, and with the code's position table the
/// line and its text. False when no bytecode runs.
bool VM_ErrorContext(ErrorBytecodeContext* at);

} // namespace vornak
