#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_array.h"

namespace vornak {

class CInstance;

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
/// created or activated during the step). The base class answers nothing; the object table's
/// lists answer until another set is installed. Main thread only.
class TargetLists {
  public:
    virtual ~TargetLists() = default;
    /// Walks the object's instance list in order; nothing for an object without one.
    virtual void Object_ForEachInstance(std::int32_t objectIndex, InstanceVisitFn visit, void* context);
    /// The first instance the walk above visits, or null.
    virtual CInstance* Object_FirstInstance(std::int32_t objectIndex);
    /// How many instances the walk above visits, counted no further than past `limit` (at least
    /// one when there are any); by walking unless the lists keep a count.
    virtual std::int32_t Object_CountInstancesUpTo(std::int32_t objectIndex, std::int32_t limit);
    /// Pending list 0 or 1, or null when empty.
    virtual const InstanceArray* Room_PendingList(std::int32_t which);
};

/// The installed lists; null restores the defaults. Answers the previous ones.
TargetLists* Target_SetLists(TargetLists* lists);
TargetLists& Targets();

/// Neither marked for destroy nor deactivated.
inline bool Instance_IsActive(const CInstance* instance) {
    return (instance->instanceFlags & (kInstanceMarkedForDestroy | kInstanceDeactivated)) == 0;
}
/// The instance's object is `objectIndex` or has it among its ancestors.
bool Instance_IsOfObject(const CInstance* instance, std::int32_t objectIndex);

/// The object's name, "<undefined>" when the index has no object.
const char* Object_GetName(std::int32_t objectIndex);
/// The object name of a target for messages, or "<unknown_object>".
const char* Object_NameOfTarget(std::int32_t target);

/// Calls visit(instance) for the object's instance list and then pending list 0 and, when
/// `bothPending`, list 1, in that order; `match` filters the pending entries. Stops when
/// visit answers false; answers whether it was stopped.
template <typename Visit, typename Match>
bool Target_WalkObject(std::int32_t objectIndex, bool bothPending, Match match, Visit&& visit) {
    struct Context {
        std::remove_reference_t<Visit>* visit;
        bool stopped;
    } context{&visit, false};
    Targets().Object_ForEachInstance(
        objectIndex,
        [](CInstance* instance, void* raw) {
            auto* walk = static_cast<Context*>(raw);
            if ((*walk->visit)(instance)) return true;
            walk->stopped = true;
            return false;
        },
        &context);
    if (context.stopped) return true;
    const std::int32_t lists = bothPending ? 2 : 1;
    for (std::int32_t which = 0; which < lists; ++which) {
        const InstanceArray* pending = Targets().Room_PendingList(which);
        if (pending == nullptr) continue;
        for (std::int32_t i = 0; i < pending->Count(); ++i) {
            CInstance* instance = (*pending)[i];
            if (match(instance) && !visit(instance)) return true;
        }
    }
    return false;
}

} // namespace vornak
