#pragma once

#include <cstdint>

/// The instance queries and changes behind the instance built-ins, also called directly by
/// compiled game code with its self and other. Targets: -1 self, -2 other, -3 all, -4 noone,
/// an instance id or an object with its descendants; marked and deactivated instances are
/// skipped. Main thread only.
namespace vornak {

class CInstance;

/// Whether the target names at least one instance.
bool Instance_Exists(CInstance* self, CInstance* other, std::int32_t target);
/// -1 and -2: 1 when that instance exists, else 0; otherwise the instance count of the target.
std::int32_t Instance_Number(CInstance* self, CInstance* other, std::int32_t target);
/// The n-th instance (from 0) of the target in iteration order, or null.
CInstance* Instance_Find(CInstance* self, CInstance* other, std::int32_t target, std::int32_t n);
/// Destroys every instance of the target: with events the Destroy and Clean Up events run;
/// without, only Clean Up. Either way the instance is marked for removal.
void Instance_Destroy(CInstance* self, CInstance* other, std::int32_t target, bool performEvents);
/// The compiled form of instance_activate_object, on the current room.
void Instance_ActivateObject(CInstance* self, CInstance* other, std::int32_t target);
/// place_free for the calling instance; false without one.
bool Place_Free(CInstance* self, float x, float y);

/// Distance from the instance's refreshed bounding box to the point (0 inside it).
double Distance_ToPoint(CInstance* instance, double x, double y);
/// The smallest distance between the instance's box and the boxes of the target's other
/// instances; 1000000 when there is none.
double Distance_ToObject(CInstance* instance, CInstance* other, std::int32_t target);

} // namespace vornak
