/*
 * Records references from older to younger objects in the remembered sets, and keeps the stack of
 * current containers, all in the shared GCState.
 */
#include "engine/core/gc/gc_barrier.h"

#include "engine/core/gc/gc_state.h"
#include "engine/core/objects/object_base.h"

namespace vornak {

void GC_WriteBarrier(WZObjectBase* container, WZObjectBase* object) {
    GCState& state = GC_State();
    if (!state.enabled || container == nullptr || object == nullptr) return;
    const std::int32_t containerGeneration = container->generation;
    const std::int32_t objectGeneration = object->generation;
    // Collecting a generation also collects the younger ones, so a container no older than its
    // object is covered by the same collection.
    if (containerGeneration <= objectGeneration) return;
    state.generations[objectGeneration].remembered.Add(object);
    // A generation 3 container with a generation 0 object puts the object in set 0 and the
    // container in sets 1 and 2.
    for (std::int32_t g = objectGeneration + 1; g < containerGeneration; ++g)
        state.generations[g].remembered.Add(container);
}

void GC_PushContainer(WZObjectBase* object) {
    GCState& state = GC_State();
    if (state.enabled) state.containerStack.Push(object);
}

void GC_PopContainer() {
    GC_State().containerStack.Pop();
}

WZObjectBase* GC_CurrentContainer() {
    return GC_State().containerStack.Back();
}

void GC_RemoveFromGenerations(WZObjectBase* object) {
    GCState& state = GC_State();
    if (!state.enabled) return;
    for (std::int32_t g = 0; g <= object->generation && g < kGCGenerationCount; ++g)
        state.generations[g].remembered.Remove(object);
}

} // namespace vornak
