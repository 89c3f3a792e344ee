/*
 * Makes and disposes of locals objects, each with at least the game-wide slot count that was set
 * when it was made.
 */
#include "engine/vm/stack/vm_locals.h"

#include <algorithm>

#include "engine/core/objects/object_base.h"
#include "engine/core/values/rvalue.h"

namespace vornak {
namespace {

int32_t g_gameLocalsCount = 0;

} // namespace

void VM_SetGameLocalsCount(int32_t count) {
    g_gameLocalsCount = std::max(count, 0);
}

WZObjectBase* VM_MakeLocals(int32_t count) {
    // With a game count of 10, asking for 4 gives 10 slots and asking for 12 gives 12.
    WZObjectBase* locals = WZObjectBase_AllocFromPool(std::max(count, g_gameLocalsCount), KIND_UNSET, true);
    locals->className = "Locals";
    return locals;
}

void VM_DisposeLocals(WZObjectBase* locals) {
    if (locals != nullptr && (locals->flags & kObjectCaptured) == 0) WZObjectBase_Dispose(locals, false);
}

} // namespace vornak
