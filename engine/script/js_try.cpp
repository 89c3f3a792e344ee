/*
 * Keeps a linked list of try records for each interpreter call level and uses it to route a throw.
 * JS_TryHook pushes a record and JS_TryUnhook pops and frees it. JS_FindHandler searches the
 * frames and leaves the resume position in the frame's pc and in VM_Unwind.
 */
#include "engine/script/js_try.h"

#include <cstddef>

#include "engine/vm/vm_execute.h"
#include "engine/vm/vm_frame.h"
#include "engine/vm/vm_stack.h"

namespace vornak {
namespace {

struct JSTryRecord {
    JSTryRecord* previous;
    std::int32_t catchOffset;
    std::int32_t finallyOffset;
    std::int64_t resumeDistance; ///< from the stack end, so a moved stack keeps it valid
};

/// The innermost try record of the frame's running call level, kept in its call record.
JSTryRecord* Head(const VMFrame* frame) {
    // Without a call record there is nowhere to keep a list, so it reads as empty.
    if (frame->callRecord == nullptr) return nullptr;
    return static_cast<JSTryRecord*>(
        VMStack_Load<void*>(frame->callRecord + offsetof(VMCallRecord, tryRecord)));
}

void SetHead(VMFrame* frame, JSTryRecord* record) {
    VMStack_Store<void*>(frame->callRecord + offsetof(VMCallRecord, tryRecord), record);
}

} // namespace

void JS_TryHook(std::int32_t catchOffset, std::int32_t finallyOffset) {
    VMFrame* frame = VM_CurrentFrame();
    if (frame == nullptr || frame->callRecord == nullptr) return;
    uint8_t* const resume = frame->builtinStack != nullptr ? frame->builtinStack : frame->callRecord;
    // The old head becomes `previous`, and the list owns the new record until JS_TryUnhook deletes
    // it.
    SetHead(frame, new JSTryRecord{Head(frame), catchOffset, finallyOffset, frame->StackEnd() - resume});
}

void JS_TryUnhook() {
    VMFrame* frame = VM_CurrentFrame();
    if (frame == nullptr) return;
    JSTryRecord* head = Head(frame);
    if (head == nullptr) return;
    SetHead(frame, head->previous);
    delete head;
}

bool JS_FindHandler(const RValue* exception) {
    for (VMFrame* frame = VM_CurrentFrame(); frame != nullptr; frame = frame->outer) {
        // Stops at the outermost level of the frame even when it has no record, so the check below
        // must handle null.
        while (Head(frame) == nullptr && frame->callDepth > 0)
            VM_FrameReturn(frame);
        const JSTryRecord* head = Head(frame);
        if (head == nullptr) continue;
        // Catch wins when both parts exist. The record stays at the head; this search does not pop
        // it.
        const std::int32_t offset = head->catchOffset != -1 ? head->catchOffset : head->finallyOffset;
        if (offset == -1) continue;
        frame->pc = offset;
        VM_Unwind() = VMUnwind{true, frame, head->resumeDistance, exception};
        return true;
    }
    return false;
}

} // namespace vornak
