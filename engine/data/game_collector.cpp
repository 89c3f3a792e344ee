#include "engine/data/game_collector.h"

#include "engine/core/gc/gc_collector.h"
#include "engine/core/gc/gc_thread.h"
#include "engine/core/objects/global_variables.h"
#include "engine/data/game_header.h"

namespace vornak {

WZObjectBase* GameData_StartCollector(const GameHeader& header, std::int32_t globalSlotCount) {
    if (WZObjectBase* existing = GC_GlobalObject()) return existing;
    GC_Init(header.GarbageCollection());
    Variable_CreateGlobalObject(globalSlotCount);
    WZObjectBase* global = Variable_GlobalObject();
    GC_AdoptGlobalObject(global);
    GC_StartThread();
    return global;
}

void GameData_StopCollector() {
    // The global object goes first: the collector's finish disposes of every object left in the
    // table, and the variables by id must not keep a pointer to a disposed object.
    Variable_FreeGlobalObject();
    GC_Finish();
    GC_WaitForThread();
    GC_AdoptGlobalObject(nullptr);
}

} // namespace vornak
