#pragma once

#include <cstdint>

namespace vornak {

class WZObjectBase;

/// One collection of generation `generation` (0 to 3; any other value does nothing) and of
/// every younger one: marks from the generation's remembered set and, with `gatherRoots`, from
/// the root sources; sweeps the slot range of the collected generations; at generations 2 and 3
/// also promotes the remembered sets and compacts the object table. Answers the duration in
/// microseconds. Must not run while game code is on the stack.
std::int64_t GC_Collect(std::int32_t generation, std::int32_t frame, bool gatherRoots);

/// Once per frame, at the start of the step: collects the generation chosen by the previous
/// step and chooses the next one from the statistics. Must not run while game code is on the
/// stack.
void GC_Step();

/// A full, non-generational mark from the global-variables object and the root sources. With
/// an object: answers whether it is unreachable. With null: disposes of every unreachable
/// object in the table (instances excepted) and answers false.
bool GC_Mark(WZObjectBase* object);

} // namespace vornak
