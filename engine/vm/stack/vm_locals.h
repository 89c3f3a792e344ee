#pragma once

#include <cstdint>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/objects/object_base.h"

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

/// The slot of local variable `id` when `locals` holds it in its slot array, else null (no
/// locals object, an id outside the script range or past the array: the general paths look
/// those up).
inline RValue* VM_DirectLocalSlot(WZObjectBase* locals, int32_t id) {
    // One unsigned compare turns away ids below the script range and past the array.
    const uint32_t index = static_cast<uint32_t>(id - kScriptVariableIdBase);
    if (locals == nullptr || locals->slots == nullptr || index >= static_cast<uint32_t>(locals->slotCount))
        return nullptr;
    return &locals->slots[index];
}

} // namespace vornak
