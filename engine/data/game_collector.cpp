#include "engine/data/game_collector.h"

#include "engine/core/gc_collector.h"
#include "engine/core/gc_thread.h"
#include "engine/core/object_base.h"
#include "engine/data/game_header.h"

namespace vornak {

WZObjectBase* GameData_StartCollector(const GameHeader& header, std::int32_t globalSlotCount) {
    if (WZObjectBase* existing = GC_GlobalObject()) return existing;
    GC_Init(header.GarbageCollection());
    WZObjectBase* global = WZObjectBase_AllocFromPool(globalSlotCount, KIND_UNSET, true);
    GC_AdoptGlobalObject(global);
    GC_StartThread();
    return global;
}

} // namespace vornak
