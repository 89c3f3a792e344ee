#pragma once

#include <cstdint>

namespace vornak {

class CInstance;
class InstanceArray;

/// Targets of variable reads, writes and with-statements.
constexpr std::int32_t kTargetSelf = -1;
constexpr std::int32_t kTargetOther = -2;
constexpr std::int32_t kTargetAll = -3;
constexpr std::int32_t kTargetNoone = -4;
constexpr std::int32_t kTargetGlobal = -5;
constexpr std::int32_t kTargetSelfDeclared = -6;
constexpr std::int32_t kTargetLocal = -7;
/// Targets at or above this are instance ids; 0 up to it are object indexes.
constexpr std::int32_t kFirstInstanceId = 100000;

/// Visits an instance; answers false to stop the walk.
using InstanceVisitFn = bool (*)(CInstance* instance, void* context);

/// The instance lists that targets name, kept by the room system: each object's
/// descendant-inclusive instance list and the room's two pending-instance lists (instances
/// created or activated during the step). The defaults are empty. Main thread only.
class TargetLists {
  public:
    virtual ~TargetLists() = default;
    /// Walks the object's instance list in order; nothing for an object without one.
    virtual void Object_ForEachInstance(std::int32_t objectIndex, InstanceVisitFn visit, void* context);
    /// Pending list 0 or 1, or null when empty.
    virtual const InstanceArray* Room_PendingList(std::int32_t which);
};

/// The installed lists; null restores the defaults. Answers the previous ones.
TargetLists* Target_SetLists(TargetLists* lists);
TargetLists& Targets();

/// Neither marked for destroy nor deactivated.
bool Instance_IsActive(const CInstance* instance);
/// The instance's object is `objectIndex` or has it among its ancestors.
bool Instance_IsOfObject(const CInstance* instance, std::int32_t objectIndex);

/// Calls visit(instance) for the object's instance list and then pending list 0 and, when
/// `bothPending`, list 1, in that order; `match` filters the pending entries. Stops when
/// visit answers false; answers whether it was stopped.
template <typename Visit, typename Match>
bool Target_WalkObject(std::int32_t objectIndex, bool bothPending, Match match, Visit&& visit);

/// The object's name, "<undefined>" when the index has no object.
const char* Object_GetName(std::int32_t objectIndex);
/// The object name of a target for messages, or "<unknown_object>".
const char* Object_NameOfTarget(std::int32_t target);

} // namespace vornak

#include "engine/world/instance_targets_walk.h"
