#pragma once

#include <cstdint>

#include "engine/core/gc/gc_pointer_array.h"

namespace vornak {

class WZObjectBase;
struct RValue;

/// Marks `object` and, depth first, everything reachable from it: its prototype, the objects of
/// its variable map and slot array, and for a script reference its bound target and function
/// object. Objects above the current mark limit are not entered unless the force flag is set;
/// the flag applies to this one object only. A marked object gets the current epoch, its bit
/// (when its slot lies below `bitCount`) and a cleared dispose-called flag. Marking uses an
/// explicit stack, so deep graphs cannot exhaust the thread's stack.
void WZObjectBase_Mark(WZObjectBase* object, std::uint32_t* bitset, std::int32_t bitCount);

/// Sets the force flag for the next WZObjectBase_Mark.
void GC_ForceNextMark();

/// Marks the object of a value of kind object or accessor (other values: nothing).
void GC_MarkValue(const RValue* value, std::uint32_t* bitset, std::int32_t bitCount);
/// Appends the object of a value of kind object or accessor to `roots`.
void GC_QueueValue(const RValue* value, GCRootList* roots);

/// Something outside the object graph that holds objects: the room's instances, the
/// data-structure containers. `gather` appends every object it holds to the root list (taking
/// whatever lock guards it); `forget`, when not null, drops its references at shutdown.
struct GCRootSource {
    void (*gather)(GCRootList* roots);
    void (*forget)();
};

/// Adds a source (gathered in the order added); a source already added is not added twice.
void GC_AddRootSource(const GCRootSource& source);
/// Removes the source with this gather function.
void GC_RemoveRootSource(void (*gather)(GCRootList* roots));
/// Appends the roots of every source, in order.
void GC_GatherRoots(GCRootList* roots);
/// Calls every source's forget (GC_Finish).
void GC_ForgetRoots();

} // namespace vornak
