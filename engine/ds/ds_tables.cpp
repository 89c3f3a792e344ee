/*
 * Looks containers up by kind and index, destroys those nested in others, and empties the tables
 * at shutdown. The public functions hold DsMutex while they touch the tables. A nested destroy can
 * come back into Ds_DestroyMarked on the same thread, from the destructor of the structure being
 * destroyed, so the mutex has to allow re-entry.
 */
#include "engine/ds/ds_tables.h"

#include <mutex>

#include "engine/core/values/value_convert.h"

namespace vornak {

bool DS_Exists(std::int32_t index, std::int32_t kind) {
    std::lock_guard<Mutex> lock(DsMutex());
    switch (kind) {
    case DS_KIND_MAP:
        return DS_MapTable().Get(index) != nullptr;
    case DS_KIND_LIST:
        return DS_ListTable().Get(index) != nullptr;
    case DS_KIND_STACK:
        return DS_StackTable().Get(index) != nullptr;
    case DS_KIND_QUEUE:
        return DS_QueueTable().Get(index) != nullptr;
    case DS_KIND_GRID:
        return DS_GridTable().Get(index) != nullptr;
    case DS_KIND_PRIORITY:
        return DS_PriorityTable().Get(index) != nullptr;
    default:
        return false;
    }
}

namespace {

// Empties the slot first, then destroys: the destructor's clear follows the structure's own
// marks and finds this slot already empty should a cycle lead back here.
template <typename T> bool DestroyNested(DsHandleTable<T>& table, std::int32_t index) {
    const T* nested = table.Get(index);
    if (nested == nullptr || nested->IsClearing()) {
        return false;
    }
    table.Detach(index).reset();
    return true;
}

} // namespace

void Ds_DestroyMarked(const RValue* item) {
    if (!Ds_HasMark(item)) {
        return;
    }
    std::lock_guard<Mutex> lock(DsMutex());
    // The same number can be live in both tables, and the map mark is tried first: with both marks
    // set, a live map 3 is taken and list 3 is left alone, even when that map is passed over
    // because it is being cleared.
    const std::int32_t index = RValue_GetInt32(item);
    if ((item->kind & DS_MARK_MAP) != 0 && DS_MapTable().Get(index) != nullptr) {
        DestroyNested(DS_MapTable(), index);
    } else if ((item->kind & DS_MARK_LIST) != 0) {
        DestroyNested(DS_ListTable(), index);
    }
}

void DS_FreeAll() {
    std::lock_guard<Mutex> lock(DsMutex());
    DS_MapTable().DestroyAll();
    DS_ListTable().DestroyAll();
    DS_StackTable().DestroyAll();
    DS_QueueTable().DestroyAll();
    DS_GridTable().DestroyAll();
    DS_PriorityTable().DestroyAll();
}

} // namespace vornak
