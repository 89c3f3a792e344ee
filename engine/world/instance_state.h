#pragma once

namespace vornak {

class CInstance;
class InstanceArray;

/// Instances whose activation changed in this step, in order; the room applies them after the
/// current event pass (Room_ApplyActivation) and the list is then emptied.
InstanceArray& Instance_PendingActivations();
/// Instances whose depth changed since the deferred work last ran (each listed once).
InstanceArray& Instance_PendingDepthChanges();

/// Sets or clears the deactivated flag. Re-activating a deactivated instance first marks it
/// changed for the collision index; a real change marks both room lists dirty. The instance
/// moves between the room's lists when the room applies the pending activations.
void CInstance_SetDeactivated(CInstance* instance, bool deactivated);

/// The image index, first rescaled when the instance's skeleton animation changed its frame
/// count since the last read (the skeleton's own frame follows).
float CInstance_GetImageIndex(CInstance* instance);

/// Run when an instance is destroyed: it leaves the pending activation, depth and object
/// lists and whichever of the current room's lists holds it.
void CInstance_RemoveFromRoomLists(CInstance* instance);

} // namespace vornak
