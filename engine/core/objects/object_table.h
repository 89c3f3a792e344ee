#pragma once

#include <cstdint>

namespace vornak {

class WZObjectBase;

/// The table of every live script object (plain objects, instances, script references). An
/// object's slot in it is its bit number in the collector's mark bitset. The table starts with
/// room for 128 and grows by half when full; a new object takes the first empty entry found by
/// a circular scan from the free-slot hint. Main thread only.

/// Enters `object` and answers its slot.
std::int32_t ObjectTable_Add(WZObjectBase* object);
/// Clears the slot; the free-slot hint drops to it when it is lower. An empty or out-of-range
/// slot is ignored.
void ObjectTable_Release(std::int32_t slot);

/// Moves every object down into the lowest empty entries, keeping their order, and stores
/// each one's new slot in it; then calls `visit(object, context)` with the object in its final
/// entry. Afterwards the entries from the used count on are empty and the hint points there.
void ObjectTable_Compact(void (*visit)(WZObjectBase* object, void* context), void* context);

/// The object in `slot`, or null.
WZObjectBase* ObjectTable_Get(std::int32_t slot);
std::int32_t ObjectTable_Capacity();
std::int32_t ObjectTable_UsedCount();

} // namespace vornak
