/*
 * Puts a generation record back to its starting statistics; both of its containers are emptied but
 * keep their allocated capacity.
 */
#include "engine/core/gc/gc_generation.h"

namespace vornak {

void GCGeneration::Reset() {
    remembered.Clear();
    roots.Clear();
    ResetSlotRange();
    lastFrame = -1;
    referenceLiveCount = 0;
    liveCount = 0;
    freedCount = 0;
    freedRatio = 4096.0f;
    previousMaxAge = 0;
    maxAge = 0;
    oldestCollected = 0;
    duration = 0;
}

} // namespace vornak
