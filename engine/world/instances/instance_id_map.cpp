#include "engine/world/instances/instance_id_map.h"

#include "engine/core/memory/never_destroyed.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_index.h"
#include "engine/world/instances/instance_reference.h"

namespace vornak {
namespace {

// A look-up by id reaches the index with no call or guard; it lives as long as the map it indexes.
constinit NeverDestroyed<InstanceIdIndex> g_idIndex;

InstanceIdIndex& IdIndex() {
    return g_idIndex.value;
}

// Unlinks `node`; another node of its key, if one was entered, becomes the one looked up.
void Unlink(IntHashMap<CInstance*>::Node* node) {
    IntHashMap<CInstance*>& map = InstanceIdMap();
    const std::int32_t key = node->key;
    map.Remove(node);
    auto* next = map.BucketFirst(key);
    while (next != nullptr && next->key != key)
        next = next->next;
    IdIndex().Replace(key, next);
}

} // namespace

IntHashMap<CInstance*>& InstanceIdMap() {
    // Kept for the process's life: instances may be looked up from static destructors.
    static auto* map = new IntHashMap<CInstance*>(512);
    return *map;
}

void InstanceIdMap_Insert(std::int32_t id, CInstance* instance) {
    IdIndex().Insert(InstanceIdMap().Insert(id, instance));
}

bool InstanceIdMap_Remove(std::int32_t id) {
    auto* node = IdIndex().Find(id);
    if (node == nullptr) return false;
    Unlink(node);
    return true;
}

CInstance* Instance_FindById(std::int32_t id) {
    const auto* node = IdIndex().Find(id);
    return node != nullptr ? node->data : nullptr;
}

void Instance_FreeAll() {
    IntHashMap<CInstance*>& map = InstanceIdMap();
    // Differs from the script: each node is unlinked by position rather than by the instance's
    // id, which a copy may have changed since it was entered.
    while (auto* node = map.First()) {
        CInstance* instance = node->data;
        Unlink(node);
        delete instance;
    }
    Instance_FreeRetired();
}

} // namespace vornak
