#pragma once

#include <cstdint>

#include "engine/core/memory/never_destroyed.h"
#include "engine/ds/ds_grid.h"
#include "engine/ds/ds_handle_table.h"
#include "engine/ds/ds_list.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_priority.h"
#include "engine/ds/ds_queue.h"
#include "engine/ds/ds_stack.h"

/// The six process-wide handle tables. Map table reads and every walk that may reach into
/// another structure hold DsMutex; the other kinds are used from the game thread.
namespace vornak {

/// The numbers that name each kind (ds_exists and the ds_type_* constants).
enum DsKind : std::int32_t {
    DS_KIND_MAP = 1,
    DS_KIND_LIST = 2,
    DS_KIND_STACK = 3,
    DS_KIND_QUEUE = 4,
    DS_KIND_GRID = 5,
    DS_KIND_PRIORITY = 6,
};

namespace detail {
// Constant-initialised, so reaching a table costs nothing, and never destroyed: a structure may
// still be released by a static destructor after the tables would have gone. DS_FreeAll is the
// shutdown's release.
template <typename T> constinit inline NeverDestroyed<DsHandleTable<T>> g_dsTable;
template <typename T> DsHandleTable<T>& DsTableOf() {
    return g_dsTable<T>.value;
}
} // namespace detail

inline DsHandleTable<CDS_Map>& DS_MapTable() {
    return detail::DsTableOf<CDS_Map>();
}
inline DsHandleTable<CDS_List>& DS_ListTable() {
    return detail::DsTableOf<CDS_List>();
}
inline DsHandleTable<CDS_Stack>& DS_StackTable() {
    return detail::DsTableOf<CDS_Stack>();
}
inline DsHandleTable<CDS_Queue>& DS_QueueTable() {
    return detail::DsTableOf<CDS_Queue>();
}
inline DsHandleTable<CDS_Grid>& DS_GridTable() {
    return detail::DsTableOf<CDS_Grid>();
}
inline DsHandleTable<CDS_Priority>& DS_PriorityTable() {
    return detail::DsTableOf<CDS_Priority>();
}

/// True when the table of `kind` has a container at `index`; any other kind gives false.
/// Takes DsMutex.
bool DS_Exists(std::int32_t index, std::int32_t kind);

/// The nested destroy of a list or map clear: when `item` is marked and its index names a live
/// map (DS_MARK_MAP) or else a live list (DS_MARK_LIST), that structure's slot is emptied and
/// the structure destroyed, following its own marks. A structure that is being cleared right
/// now (further up a nesting cycle) is passed over, so every cycle ends. Takes DsMutex.
void Ds_DestroyMarked(const RValue* item);

/// Releases every container of every kind (at shutdown), under DsMutex: maps, lists, stacks,
/// queues, grids, then priority queues. The tables keep their counts and capacities.
void DS_FreeAll();

} // namespace vornak
