// Script call levels: a call writes its caller's level into a record on the stack above the
// arguments and makes the callee's current; a return reads the record where it lies.
#include <algorithm>
#include <cstring>

#include "engine/core/code/code_record.h"
#include "engine/core/code/script_table.h"
#include "engine/core/report/console.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_fast_forms.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/profiler/profiler.h"
#include "engine/vm/stack/vm_locals.h"
#include "engine/vm/stack/vm_release.h"
#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/stack/vm_stack_pool.h"
#include "engine/vm/steps/vm_steps.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

/// Script calls are call.i words with their function index: the caller's call instruction
/// lies this many bytes before its return pc.
constexpr int32_t kScriptCallLength = 8;

/// The field at `offset` of the call record at `record`, read where it lies: a return that
/// copied the whole record out first would spend more on the copy than on its own work.
template <typename T> T LoadRecordField(const uint8_t* record, size_t offset) {
    return VMStack_Load<T>(record + offset);
}

/// Writes the caller's level (going on at `returnPc`) into a call record below `sp`, which
/// answers. Field by field straight onto the stack: a record assembled first and copied reads
/// back fields just written in pieces, which stalls.
[[gnu::always_inline]] inline uint8_t* PushCallRecord(uint8_t* sp, const VMFrame* frame, int32_t returnPc) {
    uint8_t* const end = frame->StackEnd();
    sp -= kVMCallRecordSize;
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
    return sp;
}

/// Makes the level of `buffer` (named `name`) whose call record is at `record` current.
[[gnu::always_inline]] inline void EnterLevel(VMFrame* frame, uint8_t* record, VMBuffer* buffer,
                                              const char* name, int32_t count, WZObjectBase* locals) {
    frame->callRecord = record;
    frame->name = name;
    frame->arguments = reinterpret_cast<RValue*>(record + kVMCallRecordSize);
    frame->argumentCount = count;
    VM_SetFrameLocals(frame, locals);
    frame->localsSupplied = locals != nullptr ? 0 : 1;
    frame->buffer = buffer;
    ++frame->callDepth;
}

/// Switches `frame` to the prepared `buffer` of `code`, whose `count` arguments lie at `sp`;
/// the caller goes on at `returnPc` when it returns. Answers the stack pointer at the new call
/// record.
uint8_t* EnterScript(uint8_t* sp, VMFrame* frame, VMBuffer* buffer, const CCode* code, int32_t count,
                     int32_t returnPc) {
    if (detail::g_vmTrace)
        DebugConsole().Output("script call = %s\n", code->Name() != nullptr ? code->Name() : "");
    uint8_t* const record =
        PushCallRecord(VM_EnsureStack(sp, frame, VM_RoomForCode(buffer)), frame, returnPc);
    // Code that declares no locals gets no locals object: calls of small scripts stay cheap.
    EnterLevel(frame, record, buffer, code->Name(), count,
               buffer->localsCount != 0 ? VM_MakeLocals(buffer->localsCount) : nullptr);
    if (Profiler_ActiveThisFrame()) Profiler_Push(kProfileCode, code->Index());
    return record;
}

/// The caller's level back from the call record at `at`, whose code is `buffer`. Answers where
/// the caller's stack goes on (above the arguments) and the step of its return pc.
[[gnu::always_inline]] inline VMNext LeaveLevel(VMFrame* frame, uint8_t* at, VMBuffer* buffer) {
    --frame->callDepth;
    uint8_t* const continueAt =
        at + kVMCallRecordSize + sizeof(RValue) * static_cast<size_t>(frame->argumentCount);
    uint8_t* const end = frame->StackEnd();
    const int32_t returnPc = LoadRecordField<int32_t>(at, offsetof(VMCallRecord, returnPc));
    frame->pc = returnPc;
    frame->currentOffset = returnPc - kScriptCallLength;
    frame->self = LoadRecordField<CInstance*>(at, offsetof(VMCallRecord, self));
    frame->other = LoadRecordField<CInstance*>(at, offsetof(VMCallRecord, other));
    frame->name = LoadRecordField<const char*>(at, offsetof(VMCallRecord, name));
    frame->callRecord = end - LoadRecordField<int64_t>(at, offsetof(VMCallRecord, callerRecordDistance));
    VM_SetFrameLocals(frame, LoadRecordField<WZObjectBase*>(at, offsetof(VMCallRecord, locals)));
    frame->localsSupplied = LoadRecordField<int32_t>(at, offsetof(VMCallRecord, localsSupplied));
    frame->arguments = reinterpret_cast<RValue*>(
        end - LoadRecordField<int64_t>(at, offsetof(VMCallRecord, argumentsDistance)));
    frame->argumentCount = LoadRecordField<int32_t>(at, offsetof(VMCallRecord, argumentCount));
    frame->buffer = buffer;
    return {continueAt, buffer->runSteps.get() + static_cast<uint32_t>(returnPc) / 4};
}

/// Releases what a returning level holds besides its stack values: its try records, its
/// locals object and its arguments.
void ReleaseLevel(VMFrame* frame, uint8_t* at) {
    VMTryRecord_FreeChain(LoadRecordField<VMTryRecord*>(at, offsetof(VMCallRecord, tryRecord)));
    if (frame->localsSupplied == 0) VM_DisposeLocals(frame->locals);
    uint8_t* const arguments = at + kVMCallRecordSize;
    for (int32_t i = 0; i < frame->argumentCount; ++i)
        VMStack_FreeValue(arguments + sizeof(RValue) * static_cast<size_t>(i));
}

/// Whether the returning level at `at` holds nothing that ReleaseLevel would release, and no
/// profiler section is open for it.
[[gnu::always_inline]] inline bool HoldsNothing(const VMFrame* frame, const uint8_t* at) {
    if (Profiler_ActiveThisFrame() || frame->localsSupplied == 0 ||
        LoadRecordField<VMTryRecord*>(at, offsetof(VMCallRecord, tryRecord)) != nullptr)
        return false;
    const uint8_t* const arguments = at + kVMCallRecordSize;
    for (int32_t i = 0; i < frame->argumentCount; ++i) {
        RValue argument;
        argument.kind = VMStack_Load<uint32_t>(arguments + sizeof(RValue) * static_cast<size_t>(i) +
                                               offsetof(RValue, kind));
        if (RValue_NeedsFree(&argument)) return false;
    }
    return true;
}

/// VM_ReturnStep of a level that holds something to release.
[[gnu::noinline]] VMNext ReturnReleasing(VMFrame* frame, uint8_t* at, RValue value) {
    if (Profiler_ActiveThisFrame()) Profiler_Pop();
    ReleaseLevel(frame, at);
    const VMNext next = LeaveLevel(frame, at, LoadRecordField<VMBuffer*>(at, offsetof(VMCallRecord, buffer)));
    return {VMStack_PushValue(next.sp, value), next.step};
}

/// VM_CallScriptStep of a call that traces, profiles, makes locals or grows the stack.
[[gnu::noinline]] VMNext CallFully(uint8_t* sp, const VMRunStep* step, VMFrame* frame, VMBuffer* buffer,
                                   const CCode* code, int32_t count) {
    // A report made while the call grows the stack names the call's line.
    frame->currentOffset = step->offset;
    return {EnterScript(sp, frame, buffer, code, count, step->next), buffer->runSteps.get()};
}

} // namespace

uint8_t* VM_FrameReturn(VMFrame* frame, uint8_t* sp) {
    uint8_t* const at = frame->callRecord;
    VMBuffer* const buffer = LoadRecordField<VMBuffer*>(at, offsetof(VMCallRecord, buffer));
    if (buffer == nullptr) return at + kVMCallRecordSize;
    if (Profiler_ActiveThisFrame()) Profiler_Pop();
    if (sp < at) VM_ReleaseLevelValues(frame, sp, at);
    ReleaseLevel(frame, at);
    return LeaveLevel(frame, at, buffer).sp;
}

VMNext VM_ReturnStep(VMFrame* frame, uint8_t* sp, RValue value, const VMRunStep* at) {
    uint8_t* const record = frame->callRecord;
    if (sp != record || frame->callDepth <= 0) [[unlikely]] {
        frame->currentOffset = at->offset;
        return VM_Resume(frame, VM_ReturnValue(frame, sp, value));
    }
    if (!HoldsNothing(frame, record)) [[unlikely]]
        return ReturnReleasing(frame, record, value);
    const VMNext next =
        LeaveLevel(frame, record, LoadRecordField<VMBuffer*>(record, offsetof(VMCallRecord, buffer)));
    // A call statement drops its result: the value need not reach the stack.
    if (next.step->run == VM_DropValueStep && !RValue_NeedsFree(&value)) return {next.sp, next.step + 1};
    uint8_t* const pushed = VMStack_PushValue(next.sp, value);
    // An assignment of the result: the pop follows at once when it takes the value in place.
    if (next.step->run == VM_PopLocalStep)
        if (uint8_t* const popped =
                VM_FastPopLocal(VM_ReadWord(next.step->at), pushed, next.step->at + 4, frame))
            return {popped, next.step + 2};
    return {pushed, next.step};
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
    if (grown > kVMMaxStackSize) VM_StackOverflow(frame);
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
    const CScript* script =
        Script_Get(static_cast<int32_t>(VM_ReadWord(step->at + 4) - kVMCallOperandScriptBase));
    const CCode* const code = script != nullptr ? script->Code() : nullptr;
    VMBuffer* const buffer = code != nullptr ? code->Bytecode() : nullptr;
    // Whatever the general call would report or prepare first goes its way.
    if (buffer == nullptr || buffer->runSteps == nullptr ||
        sp + sizeof(RValue) * static_cast<size_t>(count) > frame->callRecord) [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    if (detail::g_vmTrace || buffer->localsCount != 0 || Profiler_ActiveThisFrame() ||
        sp - frame->stackBlock < VM_RoomForCode(buffer)) [[unlikely]]
        return CallFully(sp, step, frame, buffer, code, count);
    uint8_t* const record = PushCallRecord(sp, frame, step->next);
    EnterLevel(frame, record, buffer, code->Name(), count, nullptr);
    return {record, buffer->runSteps.get()};
}

} // namespace vornak
