#pragma once

#include <cstdint>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/objects/object_base.h"
#include "engine/vm/stack/vm_frame.h"

/// The "Locals" objects that hold a running code level's local variables. Main thread only.
namespace vornak {

/// The game data's largest local-variable count; every locals object has at least that many
/// slots.
void VM_SetGameLocalsCount(int32_t count);
/// A pooled "Locals" object with at least `count` slots.
WZObjectBase* VM_MakeLocals(int32_t count);
/// Releases a locals object the interpreter made (nothing for null); one a function object
/// captured is left to the collector.
void VM_DisposeLocals(WZObjectBase* locals);

/// Makes `locals` (may be null) the frame's locals object.
inline void VM_SetFrameLocals(VMFrame* frame, WZObjectBase* locals) {
    frame->locals = locals;
    const bool direct = locals != nullptr && locals->slots != nullptr;
    frame->localSlots = direct ? locals->slots : nullptr;
    frame->localSlotCount = direct ? static_cast<uint32_t>(locals->slotCount) : 0;
}

/// The index in the slot array of local variable `id`; ids below the script range wrap past
/// every slot array.
constexpr uint32_t VM_LocalIndex(int32_t id) {
    return static_cast<uint32_t>(id - kScriptVariableIdBase);
}

/// Whether the frame's locals object holds the local at `index` (VM_LocalIndex) in its slot
/// array (not so without a locals object, for an id outside the script range or past the
/// array: the general paths look those up).
inline bool VM_FrameHoldsLocal(const VMFrame* frame, uint32_t index) {
    return index < frame->localSlotCount;
}

/// The slot at `index` when the frame holds it (VM_FrameHoldsLocal), else null.
inline RValue* VM_FrameLocalSlotAt(const VMFrame* frame, uint32_t index) {
    return VM_FrameHoldsLocal(frame, index) ? frame->localSlots + index : nullptr;
}

/// VM_FrameLocalSlotAt of local variable `id`.
inline RValue* VM_FrameLocalSlot(const VMFrame* frame, int32_t id) {
    return VM_FrameLocalSlotAt(frame, VM_LocalIndex(id));
}

} // namespace vornak
