#include "engine/vm/vm_execute.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/arg_scratch.h"
#include "engine/core/code_record.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/core/object_base.h"
#include "engine/core/process_exit.h"
#include "engine/core/runtime_error.h"
#include "engine/core/script_table.h"
#include "engine/core/timing.h"
#include "engine/vm/debug_link.h"
#include "engine/vm/profiler.h"
#include "engine/vm/vm_breakpoints.h"
#include "engine/vm/vm_handlers.h"
#include "engine/vm/vm_instruction.h"
#include "engine/vm/vm_listing.h"
#include "engine/vm/vm_locals.h"
#include "engine/vm/vm_release.h"
#include "engine/vm/vm_stack.h"
#include "engine/vm/vm_stack_pool.h"
#include "engine/vm/vm_steps.h"
#include "engine/vm/vm_verify.h"

namespace vornak {
namespace {

VMFrame* g_currentFrame = nullptr;
int32_t g_nestedFrames = 0;
bool g_trace = false;
VMUnwind g_unwind;
/// Script calls are call.i words with their function index: the caller's call instruction
/// lies this many bytes before its return pc.
constexpr int32_t kScriptCallLength = 8;
/// Bytes kept free past what code was proven to push: a ret at the entry level widens its
/// value to a whole value record, and handlers that stop the run may push a placeholder.
constexpr int32_t kStackSlack = 64;

/// What a run or call of `buffer` needs below its arguments: its call record and the stack its
/// code was proven to use.
int32_t RoomForCode(const VMBuffer* buffer) {
    return static_cast<int32_t>(kVMCallRecordSize) + buffer->stackBytes + kStackSlack;
}

[[noreturn]] void StackOverflow(const VMFrame* frame) {
    {
        SoftErrorScope loud(false);
        Code_RuntimeError("Stack overflow detected - %s", frame->name != nullptr ? frame->name : "");
    }
    Process_Exit(1);
}

/// Links a frame into the chain for one VM_Execute and undoes everything on every exit, an
/// exception included: the chain, the stack block and a locals object the frame made.
class FrameScope {
  public:
    explicit FrameScope(VMFrame* frame) : m_frame(frame) {
        frame->outer = g_currentFrame;
        if (g_currentFrame != nullptr) g_currentFrame->inner = frame;
        g_currentFrame = frame;
        ++g_nestedFrames;
    }
    ~FrameScope() {
        --g_nestedFrames;
        g_currentFrame = m_frame->outer;
        if (g_currentFrame != nullptr) g_currentFrame->inner = nullptr;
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
};

/// The field at `offset` of the call record at `record`, read where it lies: a return that
/// copied the whole record out first would spend more on the copy than on its own work.
template <typename T> T LoadRecordField(const uint8_t* record, size_t offset) {
    return VMStack_Load<T>(record + offset);
}

} // namespace

uint8_t* VM_CatchOrStop(VMFrame* frame, uint8_t* sp) {
    if (frame != g_unwind.catching) {
        frame->pc = frame->CodeSize();
        frame->stopped = true;
        return sp;
    }
    g_unwind.active = false;
    const uint8_t* const level = frame->StackEnd() - g_unwind.levelDistance;
    while (frame->callRecord != level && frame->callDepth > 0)
        sp = VM_FrameReturn(frame, sp);
    uint8_t* const resume = frame->StackEnd() - g_unwind.resumeDistance;
    VM_ReleaseLevelValues(frame, sp, resume);
    frame->pc = g_unwind.handlerOffset;
    RValue thrown;
    RValue_Copy(&thrown, g_unwind.value);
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

VMNext VM_Resume(VMFrame* frame, uint8_t* sp) {
    if (g_unwind.active) [[unlikely]]
        sp = VM_CatchOrStop(frame, sp);
    return {sp, frame->StepAt(frame->pc)};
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

VMUnwind& VM_Unwind() {
    return g_unwind;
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
    if (g_trace) DebugConsole().Output("script = %s\n", frame.name);
    if (g_nestedFrames >= kVMMaxNestedFrames) StackOverflow(&frame);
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
        kVMStackHeadroom + static_cast<int32_t>(sizeof(RValue)) * count + RoomForCode(buffer);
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
    if (locals != nullptr) {
        frame.locals = locals;
    } else {
        frame.locals = VM_MakeLocals(buffer->localsCount);
        frame.localsSupplied = 0;
    }

    uint8_t* sp = Debugger_IsConnected() ? VM_RunLoopDebug(&frame, top) : RunLoop(&frame, top);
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
    VM_ReleaseLevelValues(&frame, sp, frame.callRecord);
    VMTryRecord_FreeChain(VMStack_Load<VMTryRecord*>(frame.callRecord + offsetof(VMCallRecord, tryRecord)));
    for (int32_t i = 0; i < frame.argumentCount; ++i)
        VMStack_FreeValue(reinterpret_cast<uint8_t*>(frame.arguments + i));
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

namespace {

/// The caller's level back from the call record at `at`, whose code is `buffer`, after the
/// level's own values were released: its try records, locals and arguments go too. Answers
/// where the caller's stack goes on and the step of its return pc.
[[gnu::always_inline]] inline VMNext RestoreCaller(VMFrame* frame, uint8_t* at, VMBuffer* buffer) {
    VMTryRecord_FreeChain(LoadRecordField<VMTryRecord*>(at, offsetof(VMCallRecord, tryRecord)));
    --frame->callDepth;
    if (frame->localsSupplied == 0) VM_DisposeLocals(frame->locals);
    uint8_t* const arguments = at + kVMCallRecordSize;
    uint8_t* const continueAt = arguments + sizeof(RValue) * static_cast<size_t>(frame->argumentCount);
    for (uint8_t* argument = arguments; argument != continueAt; argument += sizeof(RValue))
        VMStack_FreeValue(argument);

    uint8_t* const end = frame->StackEnd();
    const int32_t returnPc = LoadRecordField<int32_t>(at, offsetof(VMCallRecord, returnPc));
    frame->pc = returnPc;
    frame->currentOffset = returnPc - kScriptCallLength;
    frame->self = LoadRecordField<CInstance*>(at, offsetof(VMCallRecord, self));
    frame->other = LoadRecordField<CInstance*>(at, offsetof(VMCallRecord, other));
    frame->name = LoadRecordField<const char*>(at, offsetof(VMCallRecord, name));
    frame->callRecord = end - LoadRecordField<int64_t>(at, offsetof(VMCallRecord, callerRecordDistance));
    frame->locals = LoadRecordField<WZObjectBase*>(at, offsetof(VMCallRecord, locals));
    frame->localsSupplied = LoadRecordField<int32_t>(at, offsetof(VMCallRecord, localsSupplied));
    frame->arguments = reinterpret_cast<RValue*>(
        end - LoadRecordField<int64_t>(at, offsetof(VMCallRecord, argumentsDistance)));
    frame->argumentCount = LoadRecordField<int32_t>(at, offsetof(VMCallRecord, argumentCount));
    frame->buffer = buffer;
    return {continueAt, buffer->runSteps.get() + static_cast<uint32_t>(returnPc) / 4};
}

} // namespace

uint8_t* VM_FrameReturn(VMFrame* frame, uint8_t* sp) {
    uint8_t* const at = frame->callRecord;
    VMBuffer* const buffer = LoadRecordField<VMBuffer*>(at, offsetof(VMCallRecord, buffer));
    if (buffer == nullptr) return at + kVMCallRecordSize;
    if (Profiler_ActiveThisFrame()) Profiler_Pop();
    if (sp < at) VM_ReleaseLevelValues(frame, sp, at);
    return RestoreCaller(frame, at, buffer).sp;
}

VMNext VM_ReturnStep(VMFrame* frame, uint8_t* sp, const RValue& value, const VMRunStep* at) {
    uint8_t* const record = frame->callRecord;
    if (sp != record || frame->callDepth <= 0) [[unlikely]] {
        frame->currentOffset = at->offset;
        return VM_Resume(frame, VM_ReturnValue(frame, sp, value));
    }
    if (Profiler_ActiveThisFrame()) Profiler_Pop();
    const VMNext next =
        RestoreCaller(frame, record, LoadRecordField<VMBuffer*>(record, offsetof(VMCallRecord, buffer)));
    return {VMStack_PushValue(next.sp, value), next.step};
}

VORNAK_VM_STEP(VM_ReturnValueStep) {
    return VM_ReturnStep(frame, sp + sizeof(RValue), VMStack_Load<RValue>(sp), step);
}

uint8_t* VM_GrowStack(uint8_t* sp, VMFrame* frame, int32_t needed) {
    // Doubling keeps deep recursion linear: each growth copies the whole stack.
    const int32_t used = static_cast<int32_t>(frame->StackEnd() - sp);
    int32_t grown = frame->stackSize;
    while (grown - used < needed && grown <= kVMMaxStackSize)
        grown += std::max(16384, grown);
    if (grown > kVMMaxStackSize) StackOverflow(frame);
    uint8_t* block = VMStackPool_TakeLarge(grown);
    const ptrdiff_t shift = grown - frame->stackSize;
    std::memcpy(block + shift, frame->stackBlock, static_cast<size_t>(frame->stackSize));
    const auto move = [&](uint8_t* at) { return block + shift + (at - frame->stackBlock); };
    frame->callRecord = move(frame->callRecord);
    frame->arguments = reinterpret_cast<RValue*>(move(reinterpret_cast<uint8_t*>(frame->arguments)));
    sp = move(sp);
    VMStackPool_Give(frame->stackBlock);
    frame->stackBlock = block;
    frame->stackSize = grown;
    return sp;
}

namespace {

/// Switches `frame` to the prepared `buffer` of `code`, whose `count` arguments lie at `sp`;
/// the caller goes on at `returnPc` when it returns. Answers the stack pointer at the new call
/// record.
[[gnu::always_inline]] inline uint8_t* EnterScript(uint8_t* sp, VMFrame* frame, VMBuffer* buffer,
                                                   const CCode* code, int32_t count, int32_t returnPc) {
    if (g_trace) DebugConsole().Output("script call = %s\n", code->Name() != nullptr ? code->Name() : "");
    sp = VM_EnsureStack(sp, frame, RoomForCode(buffer));
    uint8_t* const end = frame->StackEnd();
    sp -= kVMCallRecordSize;
    // Field by field straight onto the stack: a record assembled first and copied reads back
    // fields just written in pieces, which stalls.
    const auto put = [sp](size_t at, auto value) { VMStack_Store(sp + at, value); };
    put(offsetof(VMCallRecord, buffer), frame->buffer);
    put(offsetof(VMCallRecord, name), frame->name);
    put(offsetof(VMCallRecord, self), frame->self);
    put(offsetof(VMCallRecord, other), frame->other);
    put(offsetof(VMCallRecord, locals), frame->locals);
    put(offsetof(VMCallRecord, tryRecord), static_cast<VMTryRecord*>(nullptr));
    put(offsetof(VMCallRecord, callerRecordDistance), int64_t{end - frame->callRecord});
    put(offsetof(VMCallRecord, argumentsDistance),
        int64_t{end - reinterpret_cast<uint8_t*>(frame->arguments)});
    put(offsetof(VMCallRecord, returnPc), returnPc);
    put(offsetof(VMCallRecord, argumentCount), frame->argumentCount);
    put(offsetof(VMCallRecord, localsSupplied), frame->localsSupplied);

    frame->callRecord = sp;
    frame->name = code->Name();
    frame->arguments = reinterpret_cast<RValue*>(sp + kVMCallRecordSize);
    frame->argumentCount = count;
    // Code that declares no locals gets no locals object: calls of small scripts stay cheap.
    frame->locals = buffer->localsCount != 0 ? VM_MakeLocals(buffer->localsCount) : nullptr;
    frame->localsSupplied = buffer->localsCount != 0 ? 0 : 1;
    frame->buffer = buffer;
    ++frame->callDepth;
    if (Profiler_ActiveThisFrame()) Profiler_Push(kProfileCode, code->Index());
    return sp;
}

} // namespace

uint8_t* VM_CallScript(uint8_t* sp, VMFrame* frame, CCode* code, int32_t count) {
    VMBuffer* buffer = code != nullptr ? code->Bytecode() : nullptr;
    if (buffer == nullptr || (buffer->runSteps == nullptr && !VMBuffer_Prepare(buffer))) {
        for (int32_t i = 0; i < count; ++i)
            VMStack_FreeValue(sp + sizeof(RValue) * static_cast<size_t>(i));
        return VMStack_PushValue(sp + sizeof(RValue) * static_cast<size_t>(count), RValue_MakeReal(0.0));
    }
    sp = EnterScript(sp, frame, buffer, code, count, frame->pc);
    frame->pc = 0;
    return sp;
}

VORNAK_VM_STEP(VM_CallScriptStep) {
    const uint32_t word = VM_ReadWord(step->at);
    const int32_t count = static_cast<int32_t>(word & 0xFFFF);
    const CScript* record =
        Script_Get(static_cast<int32_t>(VM_ReadWord(step->at + 4) - kVMCallOperandScriptBase));
    CCode* const code = record != nullptr ? record->Code() : nullptr;
    VMBuffer* const buffer = code != nullptr ? code->Bytecode() : nullptr;
    // Whatever the general call would report or prepare first goes its way.
    if (buffer == nullptr || buffer->runSteps == nullptr ||
        sp + sizeof(RValue) * static_cast<size_t>(count) > frame->callRecord) [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    // A report made while the call grows the stack names the call's line.
    frame->currentOffset = step->offset;
    return {EnterScript(sp, frame, buffer, code, count, step->next), buffer->runSteps.get()};
}

void VM_Init() {
    VM_ClearBreakpoints();
}

void VM_SetTrace(bool on) {
    g_trace = on;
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
