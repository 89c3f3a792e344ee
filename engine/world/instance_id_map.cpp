#include "engine/world/instance_id_map.h"

#include "engine/world/instance.h"

namespace vornak {

IntHashMap<CInstance>& InstanceIdMap() {
    // Kept for the process's life: instances may be looked up from static destructors.
    static auto* map = new IntHashMap<CInstance>(512);
    return *map;
}

CInstance* Instance_FindById(std::int32_t id) {
    return InstanceIdMap().Find(id);
}

void Instance_FreeAll() {
    IntHashMap<CInstance>& map = InstanceIdMap();
    // Each node is unlinked by position rather than by the instance's id, which a copy may
    // have changed since it was entered.
    while (CInstance* instance = map.TakeFirst())
        delete instance;
    map.Clear(IntHashRelease::Delete);
}

} // namespace vornak
