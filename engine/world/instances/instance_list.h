#pragma once

#include <cstdint>

namespace vornak {

class CInstance;

/// A room's instance list, linked through the instances' next and previous links, in
/// ascending sort depth from head to tail.
struct InstanceList {
    CInstance* head = nullptr;
    CInstance* tail = nullptr;
    std::int32_t count = 0;
    /// The instance the last insertion by depth placed, while it stays listed and nothing was
    /// appended since: every instance behind it has a greater sort depth, so the next insertion
    /// of its sort depth goes right behind it without the walk from the tail.
    CInstance* lastPlaced = nullptr;
};

/// Inserts after every instance whose sort depth is at or below the instance's depth (so
/// equal depths keep their insertion order), searching from the tail; the instance's sort
/// depth becomes its depth.
void InstanceList_InsertByDepth(InstanceList* list, CInstance* instance);
/// Appends the instance at the tail (the deactivated list keeps the order of deactivation).
void InstanceList_Append(InstanceList* list, CInstance* instance);
/// Unlinks the instance and clears its links.
void InstanceList_Remove(InstanceList* list, CInstance* instance);

} // namespace vornak
