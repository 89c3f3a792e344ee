/*
 * Feeds objects held in containers to the garbage collector. The registered callback locks the
 * tables and walks them one by one, and each container passes its objects through QueueObject to
 * the root list.
 */
#include "engine/ds/ds_collector_roots.h"

#include <mutex>

#include "engine/core/gc/gc_mark.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_tables.h"

namespace vornak {
namespace {

void QueueObject(WZObjectBase* object, void* context) {
    static_cast<GCRootList*>(context)->Push(object);
}

template <typename T> void GatherTable(const DsHandleTable<T>& table, GCRootList* roots) {
    // Count covers empty slots too, for which Get gives null.
    for (std::int32_t index = 0; index < table.Count(); ++index)
        if (const T* container = table.Get(index)) container->VisitObjects(&QueueObject, roots);
}

void GatherContainerObjects(GCRootList* roots) {
    // Held across all six walks, so they see one state of the tables.
    std::lock_guard<Mutex> lock(DsMutex());
    GatherTable(DS_MapTable(), roots);
    GatherTable(DS_ListTable(), roots);
    GatherTable(DS_StackTable(), roots);
    GatherTable(DS_QueueTable(), roots);
    GatherTable(DS_GridTable(), roots);
    GatherTable(DS_PriorityTable(), roots);
}

} // namespace

void DS_RegisterCollectorRoots() {
    GC_AddRootSource(GCRootSource{&GatherContainerObjects, nullptr});
}

} // namespace vornak
