#pragma once

#include "engine/core/report/console.h"

namespace vornak {

/// debug_event("ResourceCounts"): one line per kind of resource with the number that exists now
/// (data structures of each kind, motion grids, the current room's instances, sprites, surfaces,
/// paths, buffers, fonts, rooms, timelines, audio emitters and the particle systems, types and
/// emitters), under a "Resource Counts" heading. Main thread only.
void Debug_PrintResourceCounts(tagIConsole& console);

} // namespace vornak
