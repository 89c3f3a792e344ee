/*
 * Keeps a linked list of try records for each interpreter call level and finds where a throw
 * resumes. JS_TryHook pushes a record at the head held in the level's call record, and
 * JS_TryUnhook pops it, so the two must be paired in nesting order. JS_FindHandler only reads
 * these lists and leaves an unwind request for the interpreter.
 */
#include "engine/script/calls/js_try.h"

#include <cstddef>

#include "engine/vm/stack/vm_frame.h"
#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

VMTryRecord* Head(const uint8_t* callRecord) {
    return VMStack_Load<VMTryRecord*>(callRecord + offsetof(VMCallRecord, tryRecord));
}

void SetHead(uint8_t* callRecord, VMTryRecord* record) {
    VMStack_Store(callRecord + offsetof(VMCallRecord, tryRecord), record);
}

/// The record of the level that called the one at `callRecord`, or null at the entry level.
uint8_t* CallerRecord(const VMFrame* frame, const uint8_t* callRecord) {
    // A negative distance marks the entry level; otherwise it is counted back from the end of the
    // frame's stack.
    const auto distance = VMStack_Load<int64_t>(callRecord + offsetof(VMCallRecord, callerRecordDistance));
    return distance < 0 ? nullptr : frame->StackEnd() - distance;
}

} // namespace

void JS_TryHook(std::int32_t catchOffset, std::int32_t finallyOffset) {
    VMFrame* frame = VM_CurrentFrame();
    if (frame == nullptr || frame->callRecord == nullptr) return;
    // Only a hook call that preparation checked may enter a block: its handlers were proven to
    // run with the stack the block starts with.
    const VMTryBlock* block = VMBuffer_FindTryBlock(*frame->buffer, frame->currentOffset);
    if (block == nullptr || block->catchOffset != catchOffset || block->finallyOffset != finallyOffset) {
        VM_Error(frame, "try block at offset %d of %s was not proven by preparation", frame->currentOffset,
                 frame->name);
        return;
    }
    // The resume position is the built-in stack position if the frame has one, else the call
    // record. It is stored as a distance from the stack end, the form the unwind request takes.
    uint8_t* const resume = frame->builtinStack != nullptr ? frame->builtinStack : frame->callRecord;
    // The old head becomes `previous` of the new record, which the list owns until JS_TryUnhook
    // deletes it.
    SetHead(frame->callRecord,
            new VMTryRecord{Head(frame->callRecord), catchOffset, finallyOffset, frame->StackEnd() - resume});
}

void JS_TryUnhook() {
    VMFrame* frame = VM_CurrentFrame();
    if (frame == nullptr || frame->callRecord == nullptr) return;
    VMTryRecord* head = Head(frame->callRecord);
    if (head == nullptr) return;
    SetHead(frame->callRecord, head->previous);
    delete head;
}

bool JS_FindHandler(const RValue* exception) {
    for (VMFrame* frame = VM_CurrentFrame(); frame != nullptr; frame = frame->outer) {
        for (uint8_t* level = frame->callRecord; level != nullptr; level = CallerRecord(frame, level)) {
            const VMTryRecord* head = Head(level);
            if (head == nullptr) continue;
            // A catch part wins over a finally part: offsets 40 and 72 resume at 40, while -1 and
            // 72 resume at 72.
            const std::int32_t offset = head->catchOffset != -1 ? head->catchOffset : head->finallyOffset;
            if (offset == -1) continue;
            VM_Unwind() =
                VMUnwind{true, frame, frame->StackEnd() - level, head->resumeDistance, offset, exception};
            return true;
        }
    }
    return false;
}

} // namespace vornak
