#include "engine/vm/vm_execute.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>

#include "engine/core/builtins/arg_scratch.h"
#include "engine/core/code/code_record.h"
#include "engine/core/objects/object_base.h"
#include "engine/core/report/console.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/process_exit.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/core/timing/timing.h"
#include "engine/vm/bytecode/vm_breakpoints.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/bytecode/vm_source_lines.h"
#include "engine/vm/stack/vm_locals.h"
#include "engine/vm/stack/vm_release.h"
#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/stack/vm_stack_pool.h"
#include "engine/vm/steps/vm_steps.h"
#include "engine/vm/verify/vm_verify.h"

namespace vornak {
namespace {

VMFrame* g_currentFrame = nullptr;
int32_t g_nestedFrames = 0;
VMRunLoop g_attachedRunLoop = nullptr;

/// Releases what the entry level holds from `sp` up: its values and its try records.
void ReleaseEntryLevel(VMFrame* frame, uint8_t* sp) {
    VM_ReleaseLevelValues(frame, sp, frame->callRecord);
    VMTryRecord_FreeChain(VMStack_Load<VMTryRecord*>(frame->callRecord + offsetof(VMCallRecord, tryRecord)));
}

/// A run that an exception ends (a fatal error, where an exit handler throws instead of ending
/// the process) leaves every call level as its running instruction found it: a fatal error is
/// reported before the handler releases what it took. Each level is released from there.
void ReleaseUnwoundRun(VMFrame* frame) {
    uint8_t* const sp = VM_StackAtInstruction(frame);
    if (sp == nullptr) return;
    frame->stopped = true;
    ReleaseEntryLevel(frame, VM_LeaveCalls(frame, sp));
}

/// Links a frame into the chain for one VM_Execute and undoes everything on every exit, an
/// exception included: the chain, what an unwound run holds, the arguments' copies, the stack
/// block and a locals object the frame made.
class FrameScope {
  public:
    explicit FrameScope(VMFrame* frame) : m_frame(frame), m_exceptions(std::uncaught_exceptions()) {
        frame->outer = g_currentFrame;
        if (g_currentFrame != nullptr) g_currentFrame->inner = frame;
        g_currentFrame = frame;
        ++g_nestedFrames;
    }
    ~FrameScope() {
        if (std::uncaught_exceptions() > m_exceptions) ReleaseUnwoundRun(m_frame);
        --g_nestedFrames;
        g_currentFrame = m_frame->outer;
        if (g_currentFrame != nullptr) g_currentFrame->inner = nullptr;
        for (int32_t i = 0; i < m_frame->argumentCount; ++i)
            VMStack_FreeValue(reinterpret_cast<uint8_t*>(m_frame->arguments + i));
        if (m_frame->stackBlock != nullptr) VMStackPool_Give(m_frame->stackBlock);
        if (m_frame->localsSupplied == 0) VM_DisposeLocals(m_frame->locals);
        // Only the outermost run empties the argument scratch area: a run that a built-in
        // started must leave the built-in's own arguments and texts there.
        if (g_nestedFrames == 0) ArgScratch_Reset();
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

  private:
    VMFrame* m_frame;
    int m_exceptions;
};

} // namespace

[[noreturn]] void VM_StackOverflow(const VMFrame* frame) {
    {
        SoftErrorScope loud(false);
        Code_RuntimeError("Stack overflow detected - %s", frame->name != nullptr ? frame->name : "");
    }
    Process_Exit(1);
}

uint8_t* VM_CatchOrStop(VMFrame* frame, uint8_t* sp) {
    if (frame != detail::g_vmUnwind.catching) {
        frame->pc = frame->CodeSize();
        frame->stopped = true;
        return sp;
    }
    const uint8_t* const level = frame->StackEnd() - detail::g_vmUnwind.levelDistance;
    while (frame->callRecord != level && frame->callDepth > 0)
        sp = VM_FrameReturn(frame, sp);
    uint8_t* const resume = frame->StackEnd() - detail::g_vmUnwind.resumeDistance;
    // Still unwinding: the levels stand at instructions the exception left partway.
    VM_ReleaseLevelValues(frame, sp, resume);
    detail::g_vmUnwind.active = false;
    frame->pc = detail::g_vmUnwind.handlerOffset;
    RValue thrown;
    RValue_Copy(&thrown, detail::g_vmUnwind.value);
    return VMStack_PushValue(resume, thrown);
}

namespace {

/// Runs the frame's code until it ends at call depth 0; answers the final stack pointer.
uint8_t* RunLoop(VMFrame* frame, uint8_t* sp) {
    VMNext next{sp, frame->StepAt(frame->pc)};
    while (next.step != nullptr) {
#ifndef NDEBUG
        const int32_t offset = next.step->offset;
#endif
        next = next.step->run(next.sp, next.step, frame);
#ifndef NDEBUG
        // Preparation proves that no path pops below the frame's entry; debug builds check.
        if (next.sp > frame->callRecord) {
            VM_Error(frame, "Stack underflow at offset %d of %s", offset, frame->name);
            return frame->callRecord;
        }
#endif
    }
    return next.sp;
}

} // namespace

uint8_t* VM_EndOfCode(VMFrame* frame, uint8_t* sp) {
    // A called script that ends without ret gives its caller the number 0.
    return VMStack_PushValue(VM_FrameReturn(frame, sp), RValue_MakeReal(0.0));
}

uint8_t* VM_LeaveCalls(VMFrame* frame, uint8_t* sp) {
    while (frame->callDepth > 0)
        sp = VM_FrameReturn(frame, sp);
    frame->pc = frame->CodeSize();
    return sp;
}

VORNAK_VM_STEP(VM_GeneralStep) {
    frame->currentOffset = step->offset;
    frame->pc = step->next;
    return VM_Resume(frame, step->handler(VM_ReadWord(step->at), sp, step->at + 4, frame));
}

VORNAK_VM_STEP(VM_EndStep) {
    (void)step;
    if (frame->stopped) return {VM_LeaveCalls(frame, sp), nullptr};
    frame->pc = frame->CodeSize();
    if (frame->callDepth <= 0) return {sp, nullptr};
    return VM_Resume(frame, VM_EndOfCode(frame, sp));
}

VMNext VM_PumpAtJump(VMFrame* frame, uint8_t* sp, const VMRunStep* from, const VMRunStep* target) {
    frame->currentOffset = from->offset;
    frame->pc = target->offset;
    Timing_PumpMessages();
    return VM_Resume(frame, sp);
}

VMFrame* VM_CurrentFrame() {
    return g_currentFrame;
}

void VM_Error(VMFrame* frame, const char* format, ...) {
    if (Code_SoftErrorMode()) {
        Code_RuntimeError("%s", "");
        if (frame != nullptr) {
            frame->pc = frame->CodeSize();
            frame->stopped = true;
        }
        return;
    }
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    Error_ShowFatal(message, true);
    Process_Exit(-1);
}

namespace {

/// VM_ExecuteBuffer with argument i read as `argumentAt(i)`, so that callers holding their
/// arguments in any form copy them straight onto the interpreter stack.
template <typename ArgumentAt>
void ExecuteBuffer(VMBuffer* buffer, const char* name, CInstance* self, CInstance* other, RValue* result,
                   WZObjectBase* locals, int32_t count, ArgumentAt argumentAt) {
    VMFrame frame;
    frame.name = name != nullptr ? name : "";
    if (detail::g_vmTrace) DebugConsole().Output("script = %s\n", frame.name);
    if (g_nestedFrames >= kVMMaxNestedFrames) VM_StackOverflow(&frame);
    if (!VMBuffer_Prepare(buffer)) {
        VM_Error(nullptr, "Bytecode of %s refused: %s", frame.name, buffer->fault.c_str());
        return;
    }
    if (count > kVMMaxCallArguments) {
        VM_Error(nullptr, "%s is called with %d arguments, more than the %d a call may pass", frame.name,
                 count, kVMMaxCallArguments);
        return;
    }
    // The arguments, the entry record and what the code was proven to push.
    const int32_t needed =
        kVMStackHeadroom + static_cast<int32_t>(sizeof(RValue)) * count + VM_RoomForCode(buffer);
    frame.stackSize = std::max(kVMStackBlockSize, needed);
    frame.stackBlock =
        needed <= kVMStackBlockSize ? VMStackPool_Take() : VMStackPool_TakeLarge(frame.stackSize);
    frame.localsSupplied = 1;
    FrameScope scope(&frame);

    uint8_t* top = frame.StackEnd() - kVMStackHeadroom;
    for (int32_t i = count - 1; i >= 0; --i) {
        RValue copy;
        RValue_Copy(&copy, &argumentAt(i));
        top = VMStack_PushValue(top, copy);
    }
    frame.arguments = reinterpret_cast<RValue*>(top);
    frame.argumentCount = count;
    top -= kVMCallRecordSize;
    std::memset(top, 0, kVMCallRecordSize);
    VMStack_Store<int64_t>(top + offsetof(VMCallRecord, callerRecordDistance), -1);
    frame.callRecord = top;
    frame.self = self;
    frame.other = other;
    frame.buffer = buffer;
    if (locals == nullptr) {
        locals = VM_MakeLocals(buffer->localsCount);
        frame.localsSupplied = 0;
    }
    VM_SetFrameLocals(&frame, locals);

    uint8_t* sp = g_attachedRunLoop != nullptr ? g_attachedRunLoop(&frame, top) : RunLoop(&frame, top);
    // Only a value that ret left at the entry level is a whole value record; a frame stopped
    // by an error or ended without ret gives an undefined result.
    const bool hasValue = frame.returnedValue && !frame.stopped && sp + sizeof(RValue) <= frame.callRecord;
    if (result != nullptr) {
        RValue_Free(result);
        *result = RValue_MakeEmpty(KIND_UNDEFINED);
    }
    if (hasValue) {
        if (result != nullptr)
            *result = VMStack_Load<RValue>(sp);
        else
            VMStack_FreeValue(sp);
        sp += sizeof(RValue);
    }
    ReleaseEntryLevel(&frame, sp);
}

/// ExecuteBuffer for a code record that owns bytecode, profiled as that code.
template <typename ArgumentAt>
void ExecuteCode(CCode* code, CInstance* self, CInstance* other, RValue* result, WZObjectBase* locals,
                 int32_t count, ArgumentAt argumentAt) {
    if (code == nullptr || code->Bytecode() == nullptr) return;
    ProfileScope profiled(kProfileCode, code->Index());
    ExecuteBuffer(code->Bytecode(), code->Name(), self, other, result, locals, count, argumentAt);
}

} // namespace

void VM_ExecuteBuffer(VMBuffer* buffer, const char* name, CInstance* self, CInstance* other, RValue* result,
                      WZObjectBase* locals, int32_t count, const RValue* arguments) {
    ExecuteBuffer(buffer, name, self, other, result, locals, count,
                  [arguments](int32_t i) -> const RValue& { return arguments[i]; });
}

void VM_Execute(CCode* code, CInstance* self, CInstance* other, RValue* result, WZObjectBase* locals,
                int32_t count, const RValue* arguments) {
    ExecuteCode(code, self, other, result, locals, count,
                [arguments](int32_t i) -> const RValue& { return arguments[i]; });
}

void VM_Init() {
    VM_ClearBreakpoints();
}

void VM_SetAttachedRunLoop(VMRunLoop loop) {
    g_attachedRunLoop = loop;
}

void VM_SetTrace(bool on) {
    detail::g_vmTrace = on;
}

bool VM_ErrorContext(ErrorBytecodeContext* at) {
    const VMFrame* frame = g_currentFrame;
    if (frame == nullptr) return false;
    at->codeName = frame->name;
    const CodePositionTable* table = frame->LineTable();
    at->hasLineTable = table != nullptr;
    if (table == nullptr) return true;
    const CodePosition* entry = DebugInfo_FindPosition(table, frame->currentOffset);
    char* name = nullptr;
    at->line = SourceLine_GetNumber(entry, frame->Source(), &name);
    if (name != nullptr) at->directiveName = name;
    delete[] name;
    at->sourceLine = SourceLine_GetText(entry, frame->Source());
    return true;
}

void VM_Install() {
    Error_SetBytecodeContext(VM_ErrorContext);
    Code_SetInterpreter(
        [](CCode* code, CInstance* self, CInstance* other, RValue* result, int32_t count, RValue** args) {
            ExecuteCode(code, self, other, result, nullptr, count > 0 ? count : 0,
                        [args](int32_t i) -> const RValue& { return *args[i]; });
        });
}

} // namespace vornak
