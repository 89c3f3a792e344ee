#include "engine/world/instances/instance_collector_roots.h"

#include "engine/core/gc_mark.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {
namespace {

void GatherRoomInstances(GCRootList* roots) {
    const InstanceList* list = Rooms().Room_InstanceList();
    if (list == nullptr) return;
    for (CInstance* instance = list->head; instance != nullptr; instance = instance->listNext)
        roots->Push(instance);
}

} // namespace

void Instance_RegisterCollectorRoots() {
    GC_AddRootSource(GCRootSource{&GatherRoomInstances, nullptr});
}

} // namespace vornak
