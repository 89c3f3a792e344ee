/*
 * Reads, writes and deletes variables by id along a chain of objects linked by outerScope.
 * FirstHolder does the lookup for each operation and answers both the slot and the object that
 * owns it. The InScope functions start at the global object, and their reads and writes hand
 * accessor values to replaceable callbacks; the LocalsChain functions start at a given object and
 * treat every slot as plain data. Only Variable_SetInScope creates a variable that was not found.
 */
#include "engine/core/objects/global_scope.h"

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/gc/collector_link.h"
#include "engine/core/hash/variable_map.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/objects/object_base.h"
#include "engine/core/values/shared_array.h"

namespace vornak {
namespace {

constexpr std::uint32_t kFlagDeletable = 1u << 1;
/// Prototype chains are short; a longer one can only be a cycle.
constexpr int kMaxChainLength = 1024;

void NoGetter(WZObjectBase*, RValue* value, const RValue*) {
    *value = RValue_MakeEmpty(KIND_UNDEFINED);
}

void NoSetter(WZObjectBase*, const RValue*, const RValue*) {}

// Both members stay non-null, so callers invoke them without a test.
ScopeAccessorLink g_accessors{NoGetter, NoSetter};

/// The object's slot when it has storage for it, without creating one; null otherwise.
RValue* ExistingSlot(WZObjectBase* object, std::int32_t slot) {
    // Low slot numbers live in the array; the rest, or all of them when there is no array, are
    // looked up in the map.
    if (object->slots != nullptr && slot < object->slotCount) return &object->slots[slot];
    return object->variables != nullptr ? object->variables->Find(slot) : nullptr;
}

bool IsAccessor(const RValue* value) {
    return RValue_Kind(value) == KIND_OBJECT && value->obj != nullptr &&
           value->obj->objectKind == OBJECT_KIND_ACCESSOR;
}

struct Holder {
    WZObjectBase* object = nullptr;
    RValue* slot = nullptr;
};

/// The first object of the chain from `object` outward whose slot is set.
Holder FirstHolder(WZObjectBase* object, std::int32_t id) {
    // Ids below the base are not script variables and find no holder, which also keeps negative
    // slots away from the array.
    const std::int32_t slot = id - kScriptVariableIdBase;
    if (slot < 0) return {};
    for (int depth = 0; object != nullptr && depth < kMaxChainLength; ++depth, object = object->outerScope) {
        RValue* value = ExistingSlot(object, slot);
        // An unset slot does not hide an outer variable, but one holding undefined does.
        if (value != nullptr && RValue_Kind(value) != KIND_UNSET) return {object, value};
    }
    return {};
}

} // namespace

ScopeAccessorLink Variable_SetScopeAccessorLink(const ScopeAccessorLink& link) {
    const ScopeAccessorLink previous = g_accessors;
    // Null restores the default, which reads as undefined or ignores the write.
    g_accessors.callGetter = link.callGetter != nullptr ? link.callGetter : NoGetter;
    g_accessors.callSetter = link.callSetter != nullptr ? link.callSetter : NoSetter;
    return previous;
}

bool Variable_GetInScope(std::int32_t id, std::int32_t arrayIndex, RValue* value) {
    const Holder holder = FirstHolder(Variable_GlobalObject(), id);
    if (holder.slot == nullptr) return false;
    if (IsAccessor(holder.slot)) {
        // Receives the object where the accessor was found, which may be an outer one; the array
        // index plays no part.
        g_accessors.callGetter(holder.object, value, holder.slot);
        return true;
    }
    RValue_GetIndexed(value, holder.slot, arrayIndex);
    return true;
}

bool Variable_SetInScope(std::int32_t id, std::int32_t arrayIndex, RValue* value) {
    Holder holder = FirstHolder(Variable_GlobalObject(), id);
    if (holder.slot == nullptr) {
        holder.object = Variable_GlobalObject();
        // Creation happens on the global object itself, not on an outer scope.
        if (holder.object == nullptr || id < kScriptVariableIdBase) return false;
        holder.slot = WZObjectBase_SlotPtr(holder.object, id - kScriptVariableIdBase);
    }
    if (IsAccessor(holder.slot)) {
        g_accessors.callSetter(holder.object, value, holder.slot);
        return true;
    }
    // Names the slot's actual owner, which may be an outer object, and lasts until the function
    // returns.
    CollectorContainerScope container(holder.object);
    const bool wasUnset = RValue_Kind(holder.slot) == KIND_UNSET;
    const std::uint32_t flags = holder.slot->flags;
    RValue_SetIndexed(holder.slot, value, arrayIndex);
    // An existing variable keeps the flags it had before the store; a slot that was still unset
    // gets those of a newly assigned property.
    holder.slot->flags = wasUnset ? kFlagsAssignedProperty : flags;
    return true;
}

bool Variable_GetInLocalsChain(WZObjectBase* locals, std::int32_t id, std::int32_t arrayIndex,
                               RValue* value) {
    const Holder holder = FirstHolder(locals, id);
    return holder.slot != nullptr && RValue_GetIndexed(value, holder.slot, arrayIndex);
}

bool Variable_SetInLocalsChain(WZObjectBase* locals, std::int32_t id, std::int32_t arrayIndex,
                               RValue* value) {
    const Holder holder = FirstHolder(locals, id);
    // Unlike the global form, nothing is created here, and the caller learns that the chain lacks
    // the variable.
    if (holder.slot == nullptr) return false;
    CollectorContainerScope container(holder.object);
    const std::uint32_t flags = holder.slot->flags;
    RValue_SetIndexed(holder.slot, value, arrayIndex);
    holder.slot->flags = flags;
    return true;
}

bool Variable_DeleteInScope(std::int32_t id, std::int32_t) {
    const Holder holder = FirstHolder(Variable_GlobalObject(), id);
    // Deleting a variable that does not exist counts as success; false is kept for one that may
    // not be deleted.
    if (holder.slot == nullptr) return true;
    if ((holder.slot->flags & kFlagDeletable) == 0) return false;
    // The old value is released before the slot is overwritten. The slot itself remains, and as
    // lookups skip unset slots, an outer variable with the same id becomes visible again.
    RValue_Free(holder.slot);
    *holder.slot = RValue_MakeEmpty(KIND_UNSET);
    return true;
}

} // namespace vornak
