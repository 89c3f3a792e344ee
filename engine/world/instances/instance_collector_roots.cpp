#include "engine/world/instances/instance_collector_roots.h"

#include "engine/core/gc/gc_mark.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/layers/layer.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {
namespace {

void GatherList(const InstanceList* list, GCRootList* roots) {
    if (list == nullptr) return;
    for (CInstance* instance = list->head; instance != nullptr; instance = instance->listNext)
        roots->Push(instance);
}

/// The room's active instances, then its deactivated ones (they come back with their
/// variables), then the instance that runs the layer scripts.
void GatherRoomInstances(GCRootList* roots) {
    GatherList(Rooms().Room_InstanceList(), roots);
    GatherList(Rooms().Room_DeactivatedList(), roots);
    if (CInstance* layerScript = Layer_System().layerScriptInstance.get()) roots->Push(layerScript);
}

} // namespace

void Instance_RegisterCollectorRoots() {
    GC_AddRootSource(GCRootSource{&GatherRoomInstances, nullptr});
}

} // namespace vornak
