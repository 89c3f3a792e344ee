#include "engine/world/variables/variable_access.h"

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/shared_array.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {

VariableLookupState g_variableLookup;
std::int32_t g_instanceSlotHints[kInstanceSlotHintCount];

namespace {

/// Script variables and the instance block of the built-in variables live in an instance; the
/// global block reads engine state and runs without one.
bool NeedsInstance(std::int32_t id) {
    return id >= kScriptVariableIdBase || id < Variable_BuiltIn_GlobalBlockStart();
}

bool IsObjectIndex(std::int32_t target) {
    return target >= 0 && target < kFirstInstanceId;
}

/// The instance with that id unless missing or marked for destroy (deactivated is accepted).
CInstance* LiveInstanceById(std::int32_t id) {
    CInstance* instance = Instance_FindById(id);
    if (instance == nullptr || (instance->instanceFlags & kInstanceMarkedForDestroy) != 0) return nullptr;
    return instance;
}

template <typename Visit> void ForEachActiveInRoom(Visit&& visit) {
    InstanceList* list = Rooms().Room_InstanceList();
    if (list == nullptr) return;
    for (CInstance* instance = list->head; instance != nullptr;) {
        CInstance* next = instance->listNext;
        if (Instance_IsActive(instance)) visit(instance);
        instance = next;
    }
}

/// The first active instance of the object that `match` accepts: its list first, then the
/// pending lists.
template <typename Match> CInstance* FirstOfObject(std::int32_t objectIndex, Match match) {
    // The walk stops at the list's first instance when that one answers: reads of a handler's
    // variables, made for every draw of a frame, find it without the walk.
    if (CInstance* first = Targets().Object_FirstInstance(objectIndex);
        first != nullptr && Instance_IsActive(first) && match(first))
        return first;
    CInstance* found = nullptr;
    Target_WalkObject(
        objectIndex, true,
        [&](CInstance* instance) { return Instance_IsActive(instance) && match(instance); },
        [&](CInstance* instance) {
            if (!Instance_IsActive(instance) || !match(instance)) return true;
            found = instance;
            return false;
        });
    return found;
}

CInstance* FirstOfTargetById(std::int32_t target) {
    if (target == kTargetAll) return Room_FirstActiveInstance();
    if (target >= kFirstInstanceId) return LiveInstanceById(target);
    if (IsObjectIndex(target)) {
        return FirstOfObject(target, [target](CInstance* i) { return Instance_IsOfObject(i, target); });
    }
    return nullptr;
}

} // namespace

CInstance* Room_FirstActiveInstance() {
    InstanceList* list = Rooms().Room_InstanceList();
    if (list == nullptr) return nullptr;
    for (CInstance* instance = list->head; instance != nullptr; instance = instance->listNext) {
        if (Instance_IsActive(instance)) return instance;
    }
    return nullptr;
}

bool Variable_GetOnInstanceSlow(CInstance* instance, std::int32_t id, std::int32_t arrayIndex,
                                RValue* value) {
    *value = RValue_MakeEmpty(KIND_UNSET);
    if (instance == nullptr && NeedsInstance(id)) return false;
    if (id >= 0 && id <= kBuiltinVariableIdLimit) {
        if (id >= Variable_BuiltIn_Count()) return false;
        return g_builtinVariables[id].getter(instance, arrayIndex, value);
    }
    // Differs from the script: ids 10000-99999 name nothing (there they read a negative slot).
    if (id < kScriptVariableIdBase) return false;
    return RValue_GetIndexed(value, Instance_VariableSlot(instance, id - kScriptVariableIdBase), arrayIndex);
}

bool Variable_SetOnInstanceSlow(CInstance* instance, std::int32_t id, std::int32_t arrayIndex,
                                RValue* value) {
    if (instance == nullptr && NeedsInstance(id)) return false;
    if (id > kBuiltinVariableIdLimit) {
        // Differs from the script: ids 10000-99999 are dropped (there a negative slot was written).
        if (id >= kScriptVariableIdBase) {
            RValue_SetIndexed(Instance_VariableSlot(instance, id - kScriptVariableIdBase), value, arrayIndex);
        }
        return true;
    }
    if (id < 0 || id >= Variable_BuiltIn_Count() || !g_builtinVariables[id].canSet) return false;
    // A retired instance, reachable only through a reference value, keeps its built-in state:
    // the setters would put it back into room, layer and collision lists.
    if (instance != nullptr && instance->IsRetired()) return true;
    return g_builtinVariables[id].setter(instance, arrayIndex, value);
}

bool Variable_GetWholeSlot(RValue* slot, RValue* value) {
    if (RValue_Kind(slot) != KIND_ARRAY) {
        RValue_Copy(value, slot);
        return true;
    }
    *value = RValue_MakeEmpty(KIND_UNSET);
    return RValue_GetIndexed(value, slot, kNoArrayIndex);
}

bool Variable_SetWholeSlot(RValue* slot, RValue* value) {
    if (RValue_Kind(value) == KIND_ARRAY || RValue_Kind(slot) == KIND_ARRAY) {
        RValue_SetIndexed(slot, value, kNoArrayIndex);
        return true;
    }
    // Copied before the old value goes: the value may be the slot itself.
    RValue copy;
    RValue_Copy(&copy, value);
    RValue_Free(slot);
    *slot = copy;
    return true;
}

bool Variable_GetFromTargetById(std::int32_t target, std::int32_t id, std::int32_t arrayIndex,
                                RValue* value) {
    g_variableLookup.instanceNotFound = false;
    CInstance* instance = FirstOfTargetById(target);
    if (instance == nullptr) {
        g_variableLookup.instanceNotFound = true;
        return false;
    }
    return Variable_GetOnInstance(instance, id, arrayIndex, value);
}

bool Variable_GetFromTargetChecked(std::int32_t target, std::int32_t id, std::int32_t arrayIndex,
                                   RValue* value, std::int32_t selfObject) {
    g_arrayOutOfRange.outOfRange = false;
    if (Variable_GetFromTargetById(target, id, arrayIndex, value)) return true;
    if (g_arrayOutOfRange.outOfRange) {
        const ArrayOutOfRangeRecord& r = g_arrayOutOfRange;
        Code_RuntimeError("Variable Index [%d,%d] out of range [%d,%d] - %d.%d(%d,%d)", r.row, r.column,
                          r.rowCount, r.rowLength, target, id, id, arrayIndex);
    } else if (g_variableLookup.instanceNotFound) {
        Code_RuntimeError("Unable to find any instance for object index '%d' name '%s'", target,
                          Object_GetName(target));
    } else {
        Code_RuntimeError("Variable Get %d (%d, %d)", target == kTargetSelf ? selfObject : target, id,
                          arrayIndex);
    }
    return false;
}

CInstance* Variable_SlotTargetInstance(std::int32_t target) {
    if (target == kTargetAll) return Room_FirstActiveInstance();
    if (target >= kFirstInstanceId) return LiveInstanceById(target);
    if (IsObjectIndex(target))
        return FirstOfObject(target, [target](CInstance* i) { return i->GetObjectIndex() == target; });
    return nullptr;
}

bool Variable_GetFromTarget(std::int32_t target, std::int32_t slot, std::int32_t arrayIndex, RValue* value) {
    CInstance* instance = Variable_SlotTargetInstance(target);
    if (instance == nullptr) return false;
    RValue* held = Instance_VariableSlot(instance, slot);
    if (arrayIndex == kNoArrayIndex && RValue_Kind(held) == KIND_NUMBER) [[likely]] {
        // What RValue_GetIndexed does for a number read whole, without the call: the read of
        // another object's number (a handler's queue or switch) runs for every draw of a frame.
        g_arrayOutOfRange.outOfRange = false;
        RValue_Free(value);
        *value = *held;
        return true;
    }
    RValue_GetIndexed(value, held, arrayIndex);
    return true;
}

bool Variable_SetInstanceVarOnTargets(std::int32_t target, std::int32_t slot, std::int32_t arrayIndex,
                                      RValue* value) {
    // The write of the script variable by its id: a whole number stored without a call.
    const std::int32_t id = slot + kScriptVariableIdBase;
    if (target >= kFirstInstanceId) {
        if (CInstance* instance = LiveInstanceById(target))
            Variable_SetOnInstance(instance, id, arrayIndex, value);
        return true;
    }
    auto write = [&](CInstance* instance) { Variable_SetOnInstance(instance, id, arrayIndex, value); };
    if (target == kTargetAll) {
        ForEachActiveInRoom(write);
    } else if (IsObjectIndex(target)) {
        Target_WalkObject(
            target, false,
            [target](CInstance* i) { return Instance_IsActive(i) && i->GetObjectIndex() == target; },
            [&](CInstance* instance) {
                if (Instance_IsActive(instance)) write(instance);
                return true;
            });
    } else {
        return false;
    }
    return true;
}

bool Variable_SetOnTargetsChecked(std::int32_t target, std::int32_t id, std::int32_t arrayIndex,
                                  RValue* value) {
    if (target >= kFirstInstanceId) {
        if (CInstance* instance = LiveInstanceById(target))
            return Variable_SetOnInstance(instance, id, arrayIndex, value);
        Code_RuntimeError("Unable to find any instance for object index '%d'", target);
        return false;
    }
    bool result = false;
    bool written = false;
    auto write = [&](CInstance* instance) {
        result = Variable_SetOnInstance(instance, id, arrayIndex, value);
        written = true;
    };
    if (target == kTargetAll) {
        ForEachActiveInRoom(write);
        if (!written) Code_RuntimeError("Unable to find any instance for object index '%d'", target);
    } else if (IsObjectIndex(target)) {
        Target_WalkObject(
            target, true,
            [target](CInstance* i) { return Instance_IsActive(i) && Instance_IsOfObject(i, target); },
            [&](CInstance* instance) {
                if (Instance_IsActive(instance)) write(instance);
                return true;
            });
        if (!written) {
            const bool exists = Rooms().Object_GetByIndex(target) != nullptr;
            Code_RuntimeError("Unable to find any instance for object index '%d' name '%s'", target,
                              exists ? Object_GetName(target) : "(null)");
        }
    }
    return result;
}

} // namespace vornak
