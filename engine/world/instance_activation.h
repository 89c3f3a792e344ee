#pragma once

#include "engine/world/instance_array.h"

/// Deactivating and reactivating instances: the flag changes at once, the room moves the
/// instances between its lists after the current pass. Main thread only.
namespace vornak {

class CInstance;

/// Instances whose activation changed since the room last applied the changes.
InstanceArray& Instance_PendingActivations();

/// Sets or clears the deactivated flag; a reactivated instance is first marked changed for the
/// collision bookkeeping, and a change marks both of the room's lists dirty.
void CInstance_SetDeactivated(CInstance* instance, bool deactivated);

} // namespace vornak
