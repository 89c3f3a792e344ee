/*
 * Reads, writes, tests and lists variables by name on the global object, on instances and on
 * structs. A name is first resolved to an id: those below kScriptVariableIdBase are built-in
 * variables, and higher ones are script slots with the base added. Owner arguments go through
 * FindOwner, which separates instances from other objects; instances use the id-based accessors,
 * while structs are reached directly through their slots or variable map. Getters leave undefined
 * when nothing is found.
 */
#include "engine/builtins/variable_builtins.h"

#include "engine/builtins/array_functions.h"
#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/hash/variable_map.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/objects/object_base.h"
#include "engine/core/values/shared_array.h"
#include "engine/core/values/value_convert.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/instances/with_iterator.h"
#include "engine/world/variables/variable_access.h"

namespace vornak {

namespace {

// Unset marks a slot that holds no value; getters turn it into undefined before handing it out.
void SetUndefinedWhenUnset(RValue* result) {
    if (RValue_Kind(result) == KIND_UNSET) *result = RValue_MakeEmpty(KIND_UNDEFINED);
}

/// The variable id of `name` for `object`: a built-in variable's index, else its slot + 100000;
/// -1 when the name is neither (the setters add it instead).
std::int32_t ResolveName(WZObjectBase* object, const char* name, bool add) {
    // Built-in names are looked up first, so a script variable of the same name is not reached
    // through here. Slot 7 becomes id 100007.
    const std::int32_t builtin = Variable_BuiltIn_Find(name);
    if (builtin >= 0) return builtin;
    const std::int32_t slot = add ? CodeVariable_FindOrAdd(object, name) : CodeVariable_Find(object, name);
    return slot >= 0 ? slot + kScriptVariableIdBase : -1;
}

/// What an owner argument names: an instance, a struct, or nothing.
struct Owner {
    CInstance* instance = nullptr;
    WZObjectBase* object = nullptr; ///< the instance itself, a struct or the global object
};

Owner FindOwner(const RValue* owner, bool globalAllowed) {
    if (RValue_Kind(owner) == KIND_OBJECT) {
        WZObjectBase* object = owner->obj;
        if (object == nullptr) return {};
        // The kind check is what makes the downcast valid; other objects leave `instance` null and
        // are treated as structs.
        if (object->objectKind == OBJECT_KIND_INSTANCE) return {static_cast<CInstance*>(object), object};
        return {nullptr, object};
    }
    const std::int32_t id = static_cast<std::int32_t>(RValue_GetInt64(owner));
    // This must come before the lookup by instance id, because the global target is not an
    // instance. Without `globalAllowed` the same number is handled like any other id.
    if (globalAllowed && id == kTargetGlobal) return {nullptr, Variable_GlobalObject()};
    if (id < 0) return {};
    CInstance* instance = Instance_FindById(id);
    // An unknown id gives null in both fields, which callers treat as no owner.
    return {instance, instance};
}

/// A struct's own variable (no built-in variables), null when absent; created when `add`.
RValue* StructSlot(WZObjectBase* object, const char* name, bool add) {
    const std::int32_t slot = add ? CodeVariable_FindOrAdd(object, name) : CodeVariable_Find(object, name);
    if (slot < 0) return nullptr;
    // With `add` the slot pointer comes from WZObjectBase_SlotPtr; the read path below checks
    // bounds instead, so looking up a name does not create storage.
    if (add) return WZObjectBase_SlotPtr(object, slot);
    // A slot number outside the array is not yet a miss: its value may be held in the variable
    // map.
    if (object->slots != nullptr && slot < object->slotCount) return &object->slots[slot];
    return object->variables != nullptr ? object->variables->Find(slot) : nullptr;
}

/// Calls visit(variable id, value) for each own variable of the object that holds a value:
/// the slot array first, then the variable map in its storage order.
template <typename Visit> void ForEachOwnVariable(WZObjectBase* object, Visit&& visit) {
    if (object->slots != nullptr) {
        for (std::int32_t slot = 0; slot < object->slotCount; ++slot) {
            // Both the slot index and the map key lack the id base, so it is added before each
            // visit. Unset entries are skipped, which keeps the name list and the count in
            // agreement.
            if (RValue_Kind(&object->slots[slot]) != KIND_UNSET) visit(slot + kScriptVariableIdBase);
        }
    }
    if (object->variables != nullptr) {
        object->variables->ForEach([&](const CVariableMapEntry& entry) {
            if (RValue_Kind(entry.value) != KIND_UNSET) visit(entry.key + kScriptVariableIdBase);
        });
    }
}

} // namespace

void Variable_GlobalGetByName(const char* name, RValue* result) {
    *result = RValue_MakeEmpty(KIND_UNDEFINED);
    WZObjectBase* global = Variable_GlobalObject();
    const std::int32_t id = ResolveName(global, name, false);
    if (id < 0) return;
    if (id < kScriptVariableIdBase) {
        // Built-ins before the global block are not readable here, so the result stays undefined.
        // Those in the block are read with a null instance.
        if (id < Variable_BuiltIn_GlobalBlockStart()) return;
        Variable_GetOnInstance(nullptr, id, kNoArrayIndex, result);
    } else {
        Variable_GlobalGetById(id, kNoArrayIndex, result);
    }
    SetUndefinedWhenUnset(result);
}

void Variable_GlobalSetByName(const char* name, RValue* value) {
    WZObjectBase* global = Variable_GlobalObject();
    if (global == nullptr) return;
    // Resolving with `add` set registers an unknown name, so a first assignment creates the
    // variable.
    const std::int32_t id = ResolveName(global, name, true);
    if (id < 0) return;
    if (id < kScriptVariableIdBase) {
        // A built-in before the global block is neither written nor reported; the call just
        // returns.
        if (id >= Variable_BuiltIn_GlobalBlockStart())
            Variable_SetOnInstance(nullptr, id, kNoArrayIndex, value);
        return;
    }
    // The slots must exist before the write. The argument is a count, not an index: id 100007 is
    // slot 7 and asks for 8 slots.
    Variable_GlobalEnsureSlots(id - kScriptVariableIdBase + 1);
    Variable_GlobalSetById(id, kNoArrayIndex, value);
}

bool Variable_GlobalExistsByName(const char* name) {
    RValue value = RValue_MakeEmpty(KIND_UNSET);
    const std::int32_t id = ResolveName(Variable_GlobalObject(), name, false);
    bool found = false;
    if (id >= kScriptVariableIdBase) {
        found = Variable_GlobalGetById(id, kNoArrayIndex, &value);
    } else if (id >= Variable_BuiltIn_GlobalBlockStart()) {
        found = Variable_GetOnInstance(nullptr, id, kNoArrayIndex, &value);
    }
    // A successful read is not enough: a slot that exists but is unset counts as absent.
    const bool set = found && RValue_Kind(&value) != KIND_UNSET;
    // The read may have left a value that owns memory, so it is released whether or not the name
    // was found.
    RValue_Free(&value);
    return set;
}

// Answers true as soon as one active instance covered by `target` holds a set variable of that
// name. The iterator receives the addresses of the local `self` and `other`, so the caller's
// pointers are unaffected.
bool Variable_InstanceExistsByName(CInstance* self, CInstance* other, std::int32_t target, const char* name) {
    WithIterator iterator;
    bool found = false;
    if (With_Begin(&iterator, &self, &other, target) > 0) {
        do {
            // In a do-while loop `continue` jumps to the condition, so With_Next still runs and a
            // skipped instance cannot stall the loop.
            if (!Instance_IsActive(self)) continue;
            const std::int32_t id = ResolveName(self, name, false);
            if (id < 0) continue;
            RValue value = RValue_MakeEmpty(KIND_UNSET);
            found =
                Variable_GetOnInstance(self, id, kNoArrayIndex, &value) && RValue_Kind(&value) != KIND_UNSET;
            // Each round has its own `value`, so it is freed before the next one. After a match
            // `!found` fails first and the iterator is not advanced again.
            RValue_Free(&value);
        } while (!found && With_Next(&iterator, &self));
    }
    // The iterator is closed on every path, including when With_Begin found no instance.
    With_End(&iterator, &self, &other);
    return found;
}

void Variable_InstanceGetByName(const RValue* owner, const char* name, RValue* result) {
    *result = RValue_MakeEmpty(KIND_UNDEFINED);
    const Owner found = FindOwner(owner, false);
    if (found.instance != nullptr) {
        const std::int32_t id = ResolveName(found.instance, name, false);
        // A name that resolves to nothing leaves the undefined set at the start.
        if (id >= 0) Variable_GetOnInstance(found.instance, id, kNoArrayIndex, result);
    } else if (found.object != nullptr) {
        // Structs skip the built-in lookup, so a field that shares a built-in's name is found as
        // an ordinary field. The value is copied, because the slot keeps its own.
        if (const RValue* slot = StructSlot(found.object, name, false)) RValue_Copy(result, slot);
    }
    SetUndefinedWhenUnset(result);
}

void Variable_InstanceSetByName(const RValue* owner, const char* name, RValue* value) {
    const Owner found = FindOwner(owner, false);
    if (found.instance != nullptr) {
        const std::int32_t id = ResolveName(found.instance, name, true);
        if (id >= 0) Variable_SetOnInstance(found.instance, id, kNoArrayIndex, value);
    } else if (found.object != nullptr) {
        if (RValue* slot = StructSlot(found.object, name, true)) {
            // The copy is taken before the slot is freed, because `value` may refer to the very
            // data the slot holds. The struct assignment then hands the copy over to the slot, so
            // the local must not be freed as well.
            RValue copy;
            RValue_Copy(&copy, value);
            RValue_Free(slot);
            *slot = copy;
        }
    }
}

void Variable_InstanceGetNames(const RValue* owner, RValue* result) {
    // The array is made before the owner is looked up, so a missing owner yields an empty array.
    Array_Create(result, 0, nullptr);
    const Owner found = FindOwner(owner, true);
    if (found.object == nullptr) return;
    // The kind tells Variable_GetName which set of names the id belongs to; structs are looked up
    // as instances.
    const std::int32_t kind =
        found.object == Variable_GlobalObject() ? kVariableKindGlobal : kVariableKindInstance;
    std::int32_t index = 0;
    ForEachOwnVariable(found.object, [&](std::int32_t id) {
        RValue name = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&name, Variable_GetName(nullptr, kind, id));
        // `index` counts only visited variables, so the array has no gaps where slots are unset.
        // The temporary name is released after each assignment.
        Array_AssignElement(result, &name, index++);
        RValue_Free(&name);
    });
}

std::int32_t Variable_InstanceNamesCount(const RValue* owner) {
    const Owner found = FindOwner(owner, true);
    // -1 means no owner or an owner with no variable storage at all; an object whose storage holds
    // only unset entries gives 0.
    if (found.object == nullptr || (found.object->slots == nullptr && found.object->variables == nullptr)) {
        return -1;
    }
    std::int32_t count = 0;
    ForEachOwnVariable(found.object, [&](std::int32_t) { ++count; });
    return count;
}

} // namespace vornak
