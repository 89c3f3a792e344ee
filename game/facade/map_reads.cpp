#include "game/facade/map_reads.h"

#include <mutex>

#include "engine/core/builtin.h"
#include "engine/core/call_path.h"
#include "engine/ds/ds_builtin_support.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_tables.h"
#include "game/facade/direct_reads.h"

namespace vornak::game {

bool MapReads_FindValue(const NameIdRecord& reference, RValue* const* args, RValue* result) {
    // A handle of another kind is converted by the built-in, with its errors.
    if (RValue_Kind(args[0]) != KIND_NUMBER || !DirectReads_Allowed(reference)) return false;
    const CurrentBuiltinScope running(Function_Record(reference.id));
    const std::lock_guard<Mutex> lock(DsMutex());
    // The arguments are side by side, as the built-in reads them.
    const BuiltinArgs arguments(1, args[0]);
    if (const CDS_Map* map = Ds_ArgContainer(DS_MapTable(), arguments, 0)) {
        const DsMapEntry* entry = map->FindEntry(args[1]);
        Ds_SetCopyUnmarked(*result, entry != nullptr ? &entry->value : nullptr);
    }
    return true;
}

} // namespace vornak::game
