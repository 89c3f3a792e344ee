#pragma once

#include <cstdint>

#include "engine/core/gc/gc_generation.h"

namespace vornak {

class WZObjectBase;

/// The generational garbage collector of script objects: its switch, modes and records.
/// Every operation does nothing while the collector is disabled. Main thread only.

/// Game-data load: sets the switch (the header's collection bit), numbers the four generation
/// records and installs the collector's link, through which the object model and the value
/// copies' write barrier reach it.
void GC_Init(bool enabled);
/// Makes `object` the global-variables object: generation 3 and, while enabled, a member of
/// generation 3's remembered set. It is a root of every collection.
void GC_AdoptGlobalObject(WZObjectBase* object);
WZObjectBase* GC_GlobalObject();

bool GC_IsEnabled();
/// debug_event "MultithreadGCOn" / "MultithreadGCOff": taken into effect by the next collection.
void GC_SetMultithreaded(bool requested);
bool GC_MultithreadedInEffect();

const GCGeneration& GC_Generation(std::int32_t generation);
std::uint32_t GC_Epoch();
/// The generation that the next GC_Step collects.
std::int32_t GC_NextGeneration();

} // namespace vornak
