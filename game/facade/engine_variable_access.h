#pragma once

#include <cstdint>

#include "engine/core/objects/global_variables.h"
#include "engine/core/values/rvalue.h"
#include "engine/core/values/shared_array.h"
#include "engine/world/variables/variable_access.h"
#include "game/facade/game_variables_access.h"
#include "game/registry/game_variables.h"

/// Connects the facade's variable access to the engine's variables by slot number: self and
/// other directly, other targets through the room's instances. When the engine's access is
/// installed, a number variable of self or other (and x and y) is reached inline, without a call,
/// and one read of an object's or an instance's after one call that finds the instance; every
/// other access is one call through the installed access.
namespace vornak::game {

/// Installs the engine's access (Game_SetVariableAccess); called once at start-up.
void Game_InstallEngineVariableAccess();

namespace detail {

/// The engine's access to targets other than self and other (global, objects, instance ids, all).
bool Engine_ReadTarget(int32_t target, int32_t id, int32_t arrayIndex, RValue* value);
bool Engine_WriteTarget(int32_t target, int32_t id, int32_t arrayIndex, RValue* value);

/// The engine's access as installed (the members of its GameVariableAccess).
inline bool Engine_Read(CInstance* self, CInstance* other, int32_t target, int32_t id, int32_t arrayIndex,
                        RValue* value) {
    if (target == kTargetSelf) return self != nullptr && Variable_GetOnInstance(self, id, arrayIndex, value);
    if (target == kTargetOther)
        return other != nullptr && Variable_GetOnInstance(other, id, arrayIndex, value);
    return Engine_ReadTarget(target, id, arrayIndex, value);
}

inline bool Engine_Write(CInstance* self, CInstance* other, int32_t target, int32_t id, int32_t arrayIndex,
                         const RValue* value) {
    // Storing may make the value the owner of an ownerless array; the value record itself is
    // only read.
    auto* written = const_cast<RValue*>(value);
    if (target == kTargetSelf)
        return self != nullptr && Variable_SetOnInstance(self, id, arrayIndex, written);
    if (target == kTargetOther)
        return other != nullptr && Variable_SetOnInstance(other, id, arrayIndex, written);
    return Engine_WriteTarget(target, id, arrayIndex, written);
}

} // namespace detail

/// Reads and writes through the installed access, out of line: the facade reaches a number in
/// place without them (Game_FindNumber).
bool Game_ReadVariable(CInstance* self, CInstance* other, int32_t target, int32_t id, int32_t arrayIndex,
                       RValue* value);
bool Game_WriteVariable(CInstance* self, CInstance* other, int32_t target, int32_t id, int32_t arrayIndex,
                        const RValue* value);

/// The instance whose numbers game code reaches in place for self or other (`instance`): itself
/// when the access is the engine's, null otherwise, for every access to read and write in full.
/// Resolved once for each self and other a function runs with (GameCode), not at each access.
[[gnu::always_inline]] inline CInstance* Game_NumberHolder(CInstance* instance) {
    return Game_VariableAccess().engine ? instance : nullptr;
}

/// The built-in variable that a typed reference names (var::BuiltinReference: `inPlace`, kNo
/// for every other), found in place when the registry reaches its resolved id so; false
/// otherwise, for the general find, which asks the registry.
[[gnu::always_inline]] inline bool Game_InPlaceFound(BuiltinInPlace inPlace, int32_t id,
                                                     InstanceNumber* found) {
    if (inPlace == BuiltinInPlace::kNo || Variable_InPlaceKind(id) != inPlace) return false;
    *found = {nullptr, inPlace};
    return true;
}

/// A whole global variable holding a number, as its slot, when the access is the engine's: every
/// effect reads the frame's delta so. False for every other, read in full. The read's record of no
/// index out of range is made as the general read makes it.
[[gnu::always_inline]] inline bool Game_FindGlobalNumber(int32_t id, int32_t arrayIndex,
                                                         InstanceNumber* found) {
    if (!Game_VariableAccess().engine || id < kScriptVariableIdBase || arrayIndex != kNoArrayIndex)
        return false;
    WZObjectBase* globals = Variable_GlobalObject();
    if (globals == nullptr) return false;
    *found = {WZObjectBase_SlotPtr(globals, id - kScriptVariableIdBase), BuiltinInPlace::kNo};
    if (RValue_Kind(found->slot) != KIND_NUMBER) return false;
    g_arrayOutOfRange.outOfRange = false;
    return true;
}

/// A whole script variable holding a number, for a read, of the instance that a target at or above
/// 0 (an object, an instance id) names, when the access is the engine's: the instance the engine's
/// read reads (Variable_SlotTargetInstance), without the general read's calls, for the handlers'
/// queue and switches that effects read on every step. False for every other, read in full; the
/// record of no index out of range is made as the general read makes it.
[[gnu::always_inline]] inline bool Game_FindTargetNumber(int32_t target, int32_t id, int32_t arrayIndex,
                                                         CInstance** instance, InstanceNumber* found) {
    if (!Game_VariableAccess().engine || target < 0 || id < kScriptVariableIdBase ||
        arrayIndex != kNoArrayIndex)
        return false;
    *instance = Variable_SlotTargetInstance(target);
    if (*instance == nullptr || !Variable_FindNumberToRead(*instance, id, arrayIndex, found)) return false;
    g_arrayOutOfRange.outOfRange = false;
    return true;
}

/// The variable as a number in place for a read alone (Variable_FindNumberToRead) and the
/// instance holding it, when the variable is one of `holder`'s (Game_NumberHolder of self or other
/// as the target names it; null for every other target), a global's slot (Game_FindGlobalNumber,
/// the instance null) or a slot of the instance a target names (Game_FindTargetNumber); false
/// otherwise, for the caller to read it in full. `inPlace` is the kind
/// of a built-in variable named by a typed reference (Game_InPlaceFound), else kNo.
[[gnu::always_inline]] inline bool Game_FindNumberToRead(CInstance* holder, int32_t target, int32_t id,
                                                         int32_t arrayIndex, BuiltinInPlace inPlace,
                                                         CInstance** instance, InstanceNumber* found) {
    *instance = holder;
    if (holder == nullptr) {
        return target == kTargetGlobal ? Game_FindGlobalNumber(id, arrayIndex, found)
                                       : Game_FindTargetNumber(target, id, arrayIndex, instance, found);
    }
    return Game_InPlaceFound(inPlace, id, found) ||
           Variable_FindNumberToRead(*instance, id, arrayIndex, found);
}

/// Game_FindNumberToRead once for a read and a write (`a += b`), as Variable_FindNumberOnInstance
/// is to its read: a slot of self or other, or a built-in variable that is written in place too. A
/// global is written in full, which keeps its slot's attributes, and so is another target, whose
/// write reaches every instance it names.
[[gnu::always_inline]] inline bool Game_FindNumber(CInstance* holder, int32_t target, int32_t id,
                                                   int32_t arrayIndex, BuiltinInPlace inPlace,
                                                   CInstance** instance, InstanceNumber* found) {
    return holder != nullptr &&
           Game_FindNumberToRead(holder, target, id, arrayIndex, inPlace, instance, found) &&
           (found->slot != nullptr || Variable_WrittenInPlace(found->inPlace));
}

/// The variable for a write of a number alone (`a = 1`, Variable_FindNumberToWrite), when it is
/// one of `holder`'s (as for Game_FindNumberToRead); false otherwise, for the write in full. A
/// global is written in full, as for Game_FindNumber.
[[gnu::always_inline]] inline bool Game_FindNumberToWrite(CInstance* holder, int32_t id, int32_t arrayIndex,
                                                          BuiltinInPlace inPlace, InstanceNumber* found) {
    if (holder == nullptr) return false;
    if (Game_InPlaceFound(inPlace, id, found)) return Variable_WrittenInPlace(found->inPlace);
    return Variable_FindNumberToWrite(holder, id, arrayIndex, found);
}

} // namespace vornak::game
