#pragma once

namespace vornak {

class CInstance;
class InstanceArray;

/// Instances whose depth changed since the deferred work last ran (each listed once).
InstanceArray& Instance_PendingDepthChanges();

/// The image index, first rescaled when the instance's skeleton animation changed its frame
/// count since the last read (the skeleton's own frame follows).
float CInstance_GetImageIndex(CInstance* instance);

/// Run when an instance is destroyed: it leaves the pending activation, depth and object
/// lists and whichever of the current room's lists holds it.
void CInstance_RemoveFromRoomLists(CInstance* instance);

} // namespace vornak
