#include "engine/vm/stack/vm_release.h"

#include <span>

#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/verify/vm_verify.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

int64_t BytesOf(std::span<const VMSlot> slots) {
    int64_t bytes = 0;
    for (const VMSlot slot : slots)
        bytes += VMSlot_Size(slot);
    return bytes;
}

/// Whether the level's instruction ran to its end: only an error that stops the frame or a
/// script exception on its way to a try block leaves one partway.
bool Completed(const VMFrame* frame) {
    return !frame->stopped && !VM_Unwind().active;
}

/// The slots (top first) that `have` bytes of the level's stack hold; false when no rule fits.
bool MatchSlots(const VMStackShapeAt& shape, int64_t have, bool completed, std::span<const VMSlot>* slots) {
    // An instruction may leave as many bytes as it found, in other slots (a string parsed into
    // a double): once it has completed, only its own result says what lies there.
    if (completed) {
        *slots = shape.after;
        return BytesOf(shape.after) == have;
    }
    if (BytesOf(shape.before) == have) {
        *slots = shape.before;
        return true;
    }
    if (BytesOf(shape.after) == have) {
        *slots = shape.after;
        return true;
    }
    std::span<const VMSlot> rest = shape.before;
    int64_t bytes = BytesOf(rest);
    while (!rest.empty() && bytes > have) {
        bytes -= VMSlot_Size(rest.front());
        rest = rest.subspan(1);
    }
    *slots = rest;
    return bytes == have;
}

void ReleaseSlot(uint8_t* at, VMSlot slot) {
    switch (VMSlot_Layout(slot)) {
    case VMSlotLayout::StringRef:
        SharedString_ReleaseIfAny(VMStack_Load<SharedString*>(at));
        break;
    case VMSlotLayout::Value:
        VMStack_FreeValue(at);
        break;
    case VMSlotLayout::With:
        VM_ReleaseWithRecord(at);
        break;
    case VMSlotLayout::Word:
    case VMSlotLayout::Long:
        break;
    }
}

} // namespace

uint8_t* VM_StackAtInstruction(const VMFrame* frame) {
    VMStackShapeAt shape;
    if (frame->buffer == nullptr || !VM_StackShapeAt(*frame->buffer, frame->currentOffset, &shape))
        return nullptr;
    return frame->callRecord - BytesOf(shape.before);
}

void VM_ReleaseLevelValues(const VMFrame* frame, uint8_t* sp, const uint8_t* limit) {
    if (sp >= limit || frame->buffer == nullptr) return;
    VMStackShapeAt shape;
    std::span<const VMSlot> slots;
    if (!VM_StackShapeAt(*frame->buffer, frame->currentOffset, &shape) ||
        !MatchSlots(shape, frame->callRecord - sp, Completed(frame), &slots))
        return;
    for (const VMSlot slot : slots) {
        if (sp >= limit) break;
        ReleaseSlot(sp, slot);
        sp += VMSlot_Size(slot);
    }
}

} // namespace vornak
