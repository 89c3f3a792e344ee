#pragma once

#include <cstdint>

#include "engine/world/instances/instance_array.h"

/// Activation and deactivation of instances. The deactivated flag changes at once, so every
/// query skips a deactivated instance from then on; the room's two lists change only when the
/// pending activation list is applied after the current event pass. Main thread only.
namespace vornak {

class CInstance;
class CRoom;
struct InstanceList;

/// The room's active and deactivated lists, as the operations below walk them, and the room
/// whose layers hold their elements (null: no layers to keep in order).
struct RoomInstanceLists {
    InstanceList* active = nullptr;
    InstanceList* deactivated = nullptr;
    CRoom* room = nullptr;
};
/// The current room's lists; both null without a room.
RoomInstanceLists Activation_CurrentRoomLists();

/// The instances whose activation changed in this step, in order of the changes.
InstanceArray& Instance_PendingActivations();

/// Sets or clears the deactivated flag; a reactivated instance is first marked changed for the
/// collision bookkeeping, and a change marks both of the room's lists dirty.
void CInstance_SetDeactivated(CInstance* instance, bool deactivated);

/// Every deactivated instance that is not marked becomes active.
void Instance_ActivateAll(const RoomInstanceLists& lists);
/// -1 and -2: self or other when not marked, whatever its state; -3: every instance; an id:
/// that instance when deactivated and not marked; an object: its deactivated, unmarked
/// instances and those of its descendants.
void Instance_ActivateObject(const RoomInstanceLists& lists, CInstance* self, CInstance* other,
                             std::int32_t target);
/// Activates the deactivated instances touching [left, left + width] x [top, top + height]
/// (inside true) or wholly outside it (inside false); instances without sprite or mask are
/// tested by their position.
void Instance_ActivateRegion(const RoomInstanceLists& lists, float left, float top, float width, float height,
                             bool inside);
/// Deactivates every active instance; with `notme`, self stays active.
void Instance_DeactivateAll(const RoomInstanceLists& lists, CInstance* self, bool notme);
void Instance_DeactivateObject(CInstance* self, CInstance* other, std::int32_t target);
/// Deactivates the active instances whose refreshed box touches the region (inside true) or
/// lies wholly outside it (inside false); with `notme`, self stays active.
void Instance_DeactivateRegion(const RoomInstanceLists& lists, CInstance* self, float left, float top,
                               float width, float height, bool inside, bool notme);

/// Room_ApplyActivation: instances of the deactivated list whose flag is clear move to the
/// active list (by depth) and back into their objects' lists; instances of the active list
/// whose flag is set move to the deactivated list's tail and leave their objects' lists. Each
/// moved instance's layer element follows (active elements first). The pending list is emptied.
void Room_ApplyActivation(const RoomInstanceLists& lists);

} // namespace vornak
