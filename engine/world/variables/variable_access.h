#pragma once

#include <cstdint>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/values/rvalue.h"

/// Variables by id on instances and targets. Ids 0..9999 are built-in variables (through the
/// registry's getters and setters), ids from 100000 script variables (slot id - 100000). The
/// slot-number forms are what compiled game code uses for its own variables. Targets: -1 self,
/// -2 other (resolved by the caller), -3 every active instance of the room, 0..99999 an object
/// index, from 100000 an instance id. Main thread only.
namespace vornak {

class CInstance;

/// The outcome of the last target look-up.
struct VariableLookupState {
    bool instanceNotFound = false;
};
extern VariableLookupState g_variableLookup;

/// For each slot number (modulo the count), the entry of the variable map where an instance last
/// held it (CVariableMap::FindAtHint): checked before use, so any entry may be stale.
constexpr std::int32_t kInstanceSlotHintCount = 2048;
extern std::int32_t g_instanceSlotHints[kInstanceSlotHintCount];

/// The first active instance of the room list, or null.
CInstance* Room_FirstActiveInstance();

/// Reads id on the instance into `value` (set unset first). Without an instance (global code)
/// only the global block of the built-in variables answers.
[[gnu::always_inline]] inline bool Variable_GetOnInstance(CInstance* instance, std::int32_t id,
                                                          std::int32_t arrayIndex, RValue* value);
/// Writes id on the instance; a built-in variable without setter answers false.
[[gnu::always_inline]] inline bool Variable_SetOnInstance(CInstance* instance, std::int32_t id,
                                                          std::int32_t arrayIndex, RValue* value);
/// A variable of an instance that holds a number where it is read (and, for a slot, x, y, the
/// frame, the scales and the angle, written) without a value made for it: a whole script variable's slot
/// holding a number, or a built-in variable reached in place.
struct InstanceNumber {
    RValue* slot;           ///< the script variable's slot; null for a built-in variable
    BuiltinInPlace inPlace; ///< the built-in variable; kNo for a slot
};
/// Finds id on the instance as a number in place, once for a read and a write (`a += b`). False
/// for every other variable, left as it was (a missing one is made unset, as a read makes it):
/// the caller reads and writes it in full.
[[gnu::always_inline]] inline bool Variable_FindNumberOnInstance(CInstance* instance, std::int32_t id,
                                                                 std::int32_t arrayIndex,
                                                                 InstanceNumber* found);
/// The same for a read alone, which reaches the read-only built-in variables in place too.
[[gnu::always_inline]] inline bool Variable_FindNumberToRead(CInstance* instance, std::int32_t id,
                                                             std::int32_t arrayIndex, InstanceNumber* found);
/// The same for a write of a number alone (`a = 1`): a whole script variable's slot that holds
/// nothing to release, which takes the number as the general write stores it (a new instance's
/// first write into its unset slot so too), or a built-in variable written in place.
[[gnu::always_inline]] inline bool Variable_FindNumberToWrite(CInstance* instance, std::int32_t id,
                                                              std::int32_t arrayIndex, InstanceNumber* found);
/// The number, and its record as a read gives it (a slot's flags with it).
[[gnu::always_inline]] inline double Variable_NumberOf(CInstance* instance, const InstanceNumber& number);
[[gnu::always_inline]] inline void Variable_GetNumber(CInstance* instance, const InstanceNumber& number,
                                                      RValue* value);
/// Writes a number's record there, with the write's effects (x and y move the instance, the
/// scales and the angle change its box and drawing shortcut).
[[gnu::always_inline]] inline void Variable_SetNumber(CInstance* instance, const InstanceNumber& number,
                                                      const RValue* value);
/// The general forms of the two (built-in variables, array elements, arrays).
[[gnu::cold]] bool Variable_GetOnInstanceSlow(CInstance* instance, std::int32_t id, std::int32_t arrayIndex,
                                              RValue* value);
[[gnu::cold]] bool Variable_SetOnInstanceSlow(CInstance* instance, std::int32_t id, std::int32_t arrayIndex,
                                              RValue* value);
/// The two on a whole script variable's slot already found, for what the inline paths leave:
/// values to count, arrays.
[[gnu::cold]] bool Variable_GetWholeSlot(RValue* slot, RValue* value);
[[gnu::cold]] bool Variable_SetWholeSlot(RValue* slot, RValue* value);

/// Reads id on the first instance of the target; false (instance-not-found set when no
/// instance matched) otherwise.
bool Variable_GetFromTargetById(std::int32_t target, std::int32_t id, std::int32_t arrayIndex, RValue* value);
/// The same, reporting a failure as a runtime error; `selfObject` is the object index printed
/// for target -1.
bool Variable_GetFromTargetChecked(std::int32_t target, std::int32_t id, std::int32_t arrayIndex,
                                   RValue* value, std::int32_t selfObject = -1);
/// The instance whose slot the slot form of the read below reads for the target: the room's
/// first active one (-3), a live one by id, or the first active instance of exactly the object
/// (its list, then the pending lists); null when none matches.
CInstance* Variable_SlotTargetInstance(std::int32_t target);
/// Slot form of the read: value unchanged and false when nothing matched.
bool Variable_GetFromTarget(std::int32_t target, std::int32_t slot, std::int32_t arrayIndex, RValue* value);
/// Slot form of the write, on every matching instance; false only for a negative target other
/// than -3.
bool Variable_SetInstanceVarOnTargets(std::int32_t target, std::int32_t slot, std::int32_t arrayIndex,
                                      RValue* value);
/// Writes id on every matching instance, reporting a target that matched none; answers the
/// last setter's result.
bool Variable_SetOnTargetsChecked(std::int32_t target, std::int32_t id, std::int32_t arrayIndex,
                                  RValue* value);

/// The built-in variable `inPlace` of the instance read without the registry (the getter's
/// value), and x, y, the frame, its speed, the scales and the angle written so (the setters' effects: the
/// box out of date, the collision lists, the drawing shortcut; a retired instance keeps them all).
/// Both always inline: game code reads and moves instances on every step, and a call would cost
/// more than the read or the move.
[[gnu::always_inline]] inline void Variable_GetInPlace(CInstance* instance, BuiltinInPlace inPlace,
                                                       RValue* value);
[[gnu::always_inline]] inline void Variable_SetInPlace(CInstance* instance, BuiltinInPlace inPlace,
                                                       const RValue* value);

/// The slot of an instance variable, created when missing. An instance keeps its variables in
/// its variable map, made on first use: only pooled plain objects have a slot array. The map is
/// searched from the entry where the slot number was last found (g_instanceSlotHints): instances
/// of one object enter their variables in the same order, so they hold each at the same entry.
[[gnu::always_inline]] inline RValue* Instance_VariableSlot(CInstance* instance, std::int32_t slot);

} // namespace vornak

#include "engine/core/hash/variable_map.h"
#include "engine/core/values/shared_array.h"
#include "engine/world/collision/instance_collision.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_state.h"
#include "engine/world/variables/builtin_variable_values.h"

namespace vornak {

/// How the registry says a built-in variable of the instance is reached in place; kNo for
/// every other id. The three below always inline: each is a few instructions where game code
/// reads or writes a variable, less than a call.
[[gnu::always_inline]] inline BuiltinInPlace Variable_InPlaceKind(std::int32_t id) {
    if (static_cast<std::uint32_t>(id) >= static_cast<std::uint32_t>(kBuiltinVariableCapacity))
        return BuiltinInPlace::kNo;
    return g_builtinInPlace[id];
}

/// What the getter of a variable reached in place answers.
[[gnu::always_inline]] inline double Variable_InPlaceNumber(CInstance* instance, BuiltinInPlace inPlace) {
    switch (inPlace) {
    case BuiltinInPlace::kX:
        return instance->GetX();
    case BuiltinInPlace::kY:
        return instance->GetY();
    case BuiltinInPlace::kXPrevious:
        return instance->xprevious;
    case BuiltinInPlace::kYPrevious:
        return instance->yprevious;
    case BuiltinInPlace::kSpriteIndex:
        return instance->GetSpriteIndex();
    case BuiltinInPlace::kImageIndex:
        return CInstance_GetImageIndex(instance);
    case BuiltinInPlace::kImageNumber:
        return CInstance_GetImageNumber(instance);
    case BuiltinInPlace::kImageXScale:
        return instance->GetImageXScale();
    case BuiltinInPlace::kImageYScale:
        return instance->GetImageYScale();
    case BuiltinInPlace::kImageAngle:
        return instance->GetImageAngle();
    case BuiltinInPlace::kImageSpeed:
        return instance->imageSpeed;
    case BuiltinInPlace::kNo:
        break;
    }
    return 0;
}

/// Whether a write reaches the variable in place too: the position, the frame, the scales and
/// the angle, which animated instances drawn scaled or turned write every step, and the
/// animation speed, which every new animated instance sets.
[[gnu::always_inline]] inline bool Variable_WrittenInPlace(BuiltinInPlace inPlace) {
    switch (inPlace) {
    case BuiltinInPlace::kX:
    case BuiltinInPlace::kY:
    case BuiltinInPlace::kImageIndex:
    case BuiltinInPlace::kImageXScale:
    case BuiltinInPlace::kImageYScale:
    case BuiltinInPlace::kImageAngle:
    case BuiltinInPlace::kImageSpeed:
        return true;
    default:
        return false;
    }
}

/// The drawing shortcut: set exactly when the instance draws unscaled, unrotated, unblended
/// and opaque.
inline void Instance_UpdatePlainDrawing(CInstance* instance) {
    const bool plain = instance->GetImageXScale() == 1 && instance->GetImageYScale() == 1 &&
                       instance->GetImageAngle() == 0 && instance->imageBlend == 0xFFFFFF &&
                       instance->imageAlpha == 1;
    Var_SetBits(instance->instanceFlags, kInstancePlainDrawing, plain);
}

inline void Variable_GetInPlace(CInstance* instance, BuiltinInPlace inPlace, RValue* value) {
    *value = RValue_MakeReal(Variable_InPlaceNumber(instance, inPlace));
}

inline void Variable_SetInPlace(CInstance* instance, BuiltinInPlace inPlace, const RValue* value) {
    if (instance->IsRetired()) return;
    const float number = VarIn_Float(value);
    switch (inPlace) {
    case BuiltinInPlace::kX:
        instance->SetPosition(number, instance->GetY());
        return;
    case BuiltinInPlace::kY:
        instance->SetPosition(instance->GetX(), number);
        return;
    case BuiltinInPlace::kImageIndex:
        instance->imageIndex = number;
        return;
    case BuiltinInPlace::kImageSpeed:
        instance->imageSpeed = number;
        return;
    case BuiltinInPlace::kImageXScale:
        instance->SetImageXScale(number);
        break;
    case BuiltinInPlace::kImageYScale:
        instance->SetImageYScale(number);
        break;
    case BuiltinInPlace::kImageAngle:
        instance->SetImageAngle(number);
        break;
    default:
        return;
    }
    Instance_UpdatePlainDrawing(instance);
}

/// Copies a number's record half by half. A value just made is stored as its payload and its
/// kind word apart, and one 16-byte load of the two could not take them from the store buffer: it
/// would wait for both stores to reach the cache.
inline void Variable_CopyNumber(RValue* to, const RValue* from) {
    to->v64 = from->v64;
    to->flags = from->flags;
    to->kind = from->kind;
}

inline RValue* Instance_VariableSlot(CInstance* instance, std::int32_t slot) {
    std::int32_t* hint = &g_instanceSlotHints[slot & (kInstanceSlotHintCount - 1)];
    RValue* found;
    if (instance->variables != nullptr && instance->variables->FindAtHint(slot, *hint, &found)) [[likely]]
        return found;
    return WZObjectBase_GetSlotRemembering(instance, slot, hint);
}

// The common cases inline: a whole script variable, and the position. A number, the commonest
// value, copies bitwise; whatever has a count to take or release goes out of line.

inline bool Variable_GetOnInstance(CInstance* instance, std::int32_t id, std::int32_t arrayIndex,
                                   RValue* value) {
    if (id >= kScriptVariableIdBase && arrayIndex == kNoArrayIndex && instance != nullptr) [[likely]] {
        RValue* slot = Instance_VariableSlot(instance, id - kScriptVariableIdBase);
        if (RValue_Kind(slot) != KIND_NUMBER) [[unlikely]]
            return Variable_GetWholeSlot(slot, value);
        Variable_CopyNumber(value, slot);
        return true;
    }
    if (instance != nullptr) {
        const BuiltinInPlace inPlace = Variable_InPlaceKind(id);
        if (inPlace != BuiltinInPlace::kNo) {
            Variable_GetInPlace(instance, inPlace, value);
            return true;
        }
    }
    return Variable_GetOnInstanceSlow(instance, id, arrayIndex, value);
}

inline bool Variable_SetOnInstance(CInstance* instance, std::int32_t id, std::int32_t arrayIndex,
                                   RValue* value) {
    if (id >= kScriptVariableIdBase && arrayIndex == kNoArrayIndex && instance != nullptr) [[likely]] {
        RValue* slot = Instance_VariableSlot(instance, id - kScriptVariableIdBase);
        if (RValue_Kind(value) != KIND_NUMBER || RValue_NeedsFree(slot)) [[unlikely]]
            return Variable_SetWholeSlot(slot, value);
        Variable_CopyNumber(slot, value);
        return true;
    }
    if (instance != nullptr) {
        const BuiltinInPlace inPlace = Variable_InPlaceKind(id);
        if (Variable_WrittenInPlace(inPlace)) {
            Variable_SetInPlace(instance, inPlace, value);
            return true;
        }
    }
    return Variable_SetOnInstanceSlow(instance, id, arrayIndex, value);
}

inline bool Variable_FindNumberToRead(CInstance* instance, std::int32_t id, std::int32_t arrayIndex,
                                      InstanceNumber* found) {
    if (id >= kScriptVariableIdBase && arrayIndex == kNoArrayIndex) [[likely]] {
        *found = {Instance_VariableSlot(instance, id - kScriptVariableIdBase), BuiltinInPlace::kNo};
        return RValue_Kind(found->slot) == KIND_NUMBER;
    }
    *found = {nullptr, Variable_InPlaceKind(id)};
    return found->inPlace != BuiltinInPlace::kNo;
}

inline bool Variable_FindNumberOnInstance(CInstance* instance, std::int32_t id, std::int32_t arrayIndex,
                                          InstanceNumber* found) {
    return Variable_FindNumberToRead(instance, id, arrayIndex, found) &&
           (found->slot != nullptr || Variable_WrittenInPlace(found->inPlace));
}

inline bool Variable_FindNumberToWrite(CInstance* instance, std::int32_t id, std::int32_t arrayIndex,
                                       InstanceNumber* found) {
    if (id >= kScriptVariableIdBase && arrayIndex == kNoArrayIndex) [[likely]] {
        *found = {Instance_VariableSlot(instance, id - kScriptVariableIdBase), BuiltinInPlace::kNo};
        return !RValue_NeedsFree(found->slot);
    }
    *found = {nullptr, Variable_InPlaceKind(id)};
    return Variable_WrittenInPlace(found->inPlace);
}

inline double Variable_NumberOf(CInstance* instance, const InstanceNumber& number) {
    if (number.slot != nullptr) return number.slot->real;
    return Variable_InPlaceNumber(instance, number.inPlace);
}

inline void Variable_GetNumber(CInstance* instance, const InstanceNumber& number, RValue* value) {
    if (number.slot != nullptr) {
        Variable_CopyNumber(value, number.slot);
    } else {
        Variable_GetInPlace(instance, number.inPlace, value);
    }
}

inline void Variable_SetNumber(CInstance* instance, const InstanceNumber& number, const RValue* value) {
    if (number.slot != nullptr) {
        Variable_CopyNumber(number.slot, value);
    } else {
        Variable_SetInPlace(instance, number.inPlace, value);
    }
}

} // namespace vornak
