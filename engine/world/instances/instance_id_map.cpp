#include "engine/world/instances/instance_id_map.h"

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_reference.h"

namespace vornak {
namespace {

IntHashMap<CInstance*>::Node* FindNode(std::int32_t id) {
    auto* node = InstanceIdMap().BucketFirst(id);
    while (node != nullptr && node->key != id)
        node = node->next;
    return node;
}

} // namespace

IntHashMap<CInstance*>& InstanceIdMap() {
    // Kept for the process's life: instances may be looked up from static destructors.
    static auto* map = new IntHashMap<CInstance*>(512);
    return *map;
}

void InstanceIdMap_Insert(std::int32_t id, CInstance* instance) {
    InstanceIdMap().Insert(id, instance);
}

bool InstanceIdMap_Remove(std::int32_t id) {
    auto* node = FindNode(id);
    if (node == nullptr) return false;
    InstanceIdMap().Remove(node);
    return true;
}

CInstance* Instance_FindById(std::int32_t id) {
    const auto* node = FindNode(id);
    return node != nullptr ? node->data : nullptr;
}

void Instance_FreeAll() {
    IntHashMap<CInstance*>& map = InstanceIdMap();
    // Each node is unlinked by position rather than by the instance's id, which a copy may
    // have changed since it was entered.
    while (auto* node = map.First()) {
        CInstance* instance = node->data;
        map.Remove(node);
        delete instance;
    }
    Instance_FreeRetired();
}

} // namespace vornak
