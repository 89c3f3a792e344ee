#pragma once

#include <cstdint>

namespace vornak {

class CInstance;

/// Instance flag bits of the life cycle.
constexpr std::uint32_t kInstanceCreateDone = 0x4;
constexpr std::uint32_t kInstanceDestroyDone = 0x80;

/// What destroying leaves for the room: the count of instances marked for removal and whether
/// the active or the deactivated list changed. The room resets it when it frees them.
struct MarkedInstances {
    std::int32_t count = 0;
    bool activeListDirty = false;
    bool deactivatedListDirty = false;
};
MarkedInstances& Instance_Marked();
/// Marks the instance for removal and counts it: the room walks its lists for marked instances
/// only when the count says there are any.
void Instance_MarkForRemoval(CInstance* instance);

/// instance_change: into `objectIndex` (a reported error when it does not exist; nothing when
/// it is the current object). With `performEvents`, Destroy and Clean Up run under the old
/// object (unless already destroyed) and Pre-Create and Create under the new one.
void Instance_Change(CInstance* instance, std::int32_t objectIndex, bool performEvents);
/// Instance_Change for every active-list instance under the point (precise).
void Position_Change(float x, float y, std::int32_t objectIndex, bool performEvents);
/// Runs Destroy and Clean Up once and marks the instance for removal; it stays in every list
/// until the room frees it.
void Instance_DestroyWithEvents(CInstance* instance);
/// Instance_DestroyWithEvents for every active-list instance under the point (precise).
void Position_Destroy(float x, float y);

/// instance_number for -3, an id or an object (counting pending object changes and
/// activations into it).
std::int32_t Instance_Count(std::int32_t target);
/// The active instance of -3 or of an object nearest to / furthest from (x, y); ties go to the
/// first in list order; null for ids and when there is none.
CInstance* Instance_Nearest(float x, float y, std::int32_t target);
CInstance* Instance_Furthest(float x, float y, std::int32_t target);

} // namespace vornak
